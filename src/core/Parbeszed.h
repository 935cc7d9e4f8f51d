#pragma once

#include "core/Varrat.h"

#include <QString>

class QWidget;

// Everything that asks the operator something or tells him something in a modal box: message
// boxes, file and folder dialogs and the one-line input box. The program talks to the current
// instance only (through the Seged routines), so tests can install a scripted one.
class Parbeszed : public Varrat<Parbeszed> {
public:
    // The real one (used while nothing else is installed).
    static Parbeszed& alapertelmezett();
    enum class Ikon { Nincs, Kerdes, Informacio, Figyelmeztetes, Hiba };
    // The OK-only boxes: HibaUzenet ("Hiba"), Figyelmeztet ("Figyelmeztetés"), Tajekoztat ("Üzenet").
    enum class Fajta { Hiba, Figyelmeztetes, Tajekoztatas };
    // The button Enter presses in a question: "Nem" where a stray Enter (a scanner's) must not
    // throw work away.
    enum class Alap { Igen, Nem };

    virtual ~Parbeszed() = default;

    // Yes/No box; true when Yes was pressed.
    virtual bool kerdes(QWidget* owner, const QString& caption, const QString& text, Ikon ikon,
                        Alap alap) = 0;
    // OK box of the given kind with its caption.
    virtual void uzenet(QWidget* owner, Fajta fajta, const QString& caption, const QString& text) = 0;

    // File dialogs; "" when cancelled. `dir` may name a folder or a proposed file; `filter` is in
    // Qt's "Leírás (*.txt);;Minden fájl (*)" form.
    virtual QString megnyitandoFajl(QWidget* owner, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    virtual QString mentendoFajl(QWidget* owner, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString mappa(QWidget* owner, const QString& caption, const QString& dir) = 0;

    // One-line input box ("OK" / "Mégsem"); `mask` is a QLineEdit input mask ("" for none).
    // On OK `value` receives the text and the result is true; otherwise `value` is unchanged.
    virtual bool szovegBeker(const QString& caption, const QString& prompt, const QString& mask,
                             QString& value) = 0;
};
