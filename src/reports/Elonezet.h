#pragma once

#include "ui/FormAlap.h"

class QLabel;
class QPagedPaintDevice;
class QPrintPreviewWidget;
class QPrinter;
namespace Jel {
class Jelentes;
}

// Draws a report on a printer or PDF writer with a progress window ("Megállít" stops it) once the
// work takes longer than a moment. Returns the pages drawn, -1 when stopped.
int JelentesRajzolas(Jel::Jelentes& j, QPagedPaintDevice& eszkoz, QWidget* parent);

// The preview of a report (form frm_Elonezet): the pages as they will print, zoom, paging,
// printing on the chosen printer and saving as PDF (proposed in the PdfUtvonal folder).
class Tfrm_Elonezet : public FormAlap {
    Q_OBJECT
public:
    Tfrm_Elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget* parent = nullptr);
    ~Tfrm_Elonezet() override;

    QPrintPreviewWidget* elonezet() const { return m_nezet; }
    // Saves the report as PDF to `fajl` (throws LapindaHiba); the "PDF mentése" action asks for it.
    void pdfMent(const QString& fajl);

private:
    void allapotFrissit();
    void nyomtat();
    void pdfMentes();

    Jel::Jelentes& m_j;
    QString m_nyomtato;
    QPrinter* m_printer;
    QPrintPreviewWidget* m_nezet;
    QLabel* m_oldal;
};
