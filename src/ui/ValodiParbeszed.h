#pragma once

#include "core/Parbeszed.h"

// The real boxes: QMessageBox with the caption and icon of each routine, QFileDialog, and the
// input box built at run time.
class ValodiParbeszed : public Parbeszed {
public:
    bool kerdes(QWidget* owner, const QString& caption, const QString& text, Ikon ikon, Alap alap) override;
    void uzenet(QWidget* owner, Fajta fajta, const QString& caption, const QString& text) override;
    QString megnyitandoFajl(QWidget* owner, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString mentendoFajl(QWidget* owner, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString mappa(QWidget* owner, const QString& caption, const QString& dir) override;
    bool szovegBeker(const QString& caption, const QString& prompt, const QString& mask,
                     QString& value) override;
};
