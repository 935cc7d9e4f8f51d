/*
 * Supplies the default report output, which lists printers through QPrinterInfo, opens the preview
 * dialog and prints directly. telepitett matches a printer name case-insensitively and is used by
 * both the preview and the printing path.
 */
#include "reports/JelentesKimenet.h"

#include "core/Jelentes.h"
#include "core/LapindaHiba.h"
#include "reports/Elonezet.h"

#include <QPrinter>
#include <QPrinterInfo>

// "hp laserjet" finds an installed "HP LaserJet" and returns the installed spelling. An empty or
// unmatched name returns "", which means the default printer.
QString JelentesKimenet::telepitett(const QString& nev) {
    if (nev.isEmpty()) return {};
    for (const QString& n : nyomtatok())
        if (n.compare(nev, Qt::CaseInsensitive) == 0) return n;
    return {};
}

namespace {

class ValodiKimenet : public JelentesKimenet {
public:
    QStringList nyomtatok() override { return QPrinterInfo::availablePrinterNames(); }

    void elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget* parent) override {
        Tfrm_Elonezet ablak(j, telepitett(nyomtato), parent);
        ablak.exec();
    }

    void nyomtat(Jel::Jelentes& j, const QString& nyomtato) override {
        // Without any printer Qt would quietly write a PDF nobody asked for, or nothing at all.
        if (nyomtatok().isEmpty())
            throw LapindaHiba(QStringLiteral("Nincs telepített nyomtató. A jelentést a nyomtatási képből PDF "
                                             "fájlba mentheti."));
        QPrinter p(QPrinter::HighResolution);
        const QString nev = telepitett(nyomtato);
        if (!nev.isEmpty()) p.setPrinterName(nev);
        p.setDocName(j.cim);
        p.setCopyCount(1);
        // With no parent widget, the progress window has no window to reactivate afterwards.
        const int oldalak = JelentesRajzolas(j, p, nullptr);
        // A stopped drawing (-1) raises no error; only a completed drawing is checked for the
        // printer's error state.
        if (oldalak >= 0 && p.printerState() == QPrinter::Error)
            throw LapindaHiba(QStringLiteral("A nyomtató nem fogadta el a nyomtatást: %1")
                                  .arg(nev.isEmpty() ? QStringLiteral("alapértelmezett nyomtató") : nev));
    }
};

} // namespace

JelentesKimenet& JelentesKimenet::alapertelmezett() {
    // Created on the first call and kept for the rest of the program.
    static ValodiKimenet k;
    return k;
}
