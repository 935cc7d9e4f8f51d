/*
 * Builds and shows the per-media-type count window. The constructor sets the grouped query, its
 * columns, the number formatting of the counts and a clipboard export action; megnyit then reads
 * the rows and shows the window. Statisztika keeps the window on its own stack, so it lives only
 * while megnyit runs.
 */
#include "circulation/Statisztika.h"

#include "catalogue/Inp.h"
#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "reports/Hatarolt.h"

#include <QAction>

Tfrm_Statisztika::Tfrm_Statisztika(QWidget* parent) : ListaAblak(QStringLiteral("frm_Statisztika"), parent) {
    setWindowTitle(QStringLiteral("Statisztika"));
    // Deleted items are counted apart from the stock: discarded ones under "Selejtezve", the
    // others under "Törölve"; "Kölcsönözve" counts only items still in the catalogue.
    Qry->setSql(QStringLiteral("SELECT\n"
                               " konyv.tipus,\n"
                               " tipus.tipus_nev,\n"
                               " SUM(IF(torolve = 'I', 0, 1)) darab,\n"
                               " SUM(IF((torolve = 'I') AND (selejt = 'I'), 1, 0)) selejtdarab,\n"
                               " SUM(IF((torolve = 'I') AND (selejt = 'N'), 1, 0)) torolvedarab,\n"
                               " SUM(IF((torolve = 'N') AND (polcon = 'N'), 1, 0)) kolcsondarab\n"
                               "FROM konyv\n"
                               " JOIN tipus ON (konyv.tipus = tipus.tipus)\n"
                               "GROUP BY konyv.tipus, tipus.tipus_nev\n"
                               "ORDER BY 1;"));
    Qry->setKulcsMezo(QStringLiteral("tipus"));
    // The widths are fractions of the grid and add up to the whole: 0.40 + 4 × 0.15 = 1.00.
    setOszlopok({{QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 0.40, 0},
                 {QStringLiteral("darab"), QStringLiteral("Darab"), 0.15, 0},
                 {QStringLiteral("selejtdarab"), QStringLiteral("Selejtezve"), 0.15, 0},
                 {QStringLiteral("torolvedarab"), QStringLiteral("Törölve"), 0.15, 0},
                 {QStringLiteral("kolcsondarab"), QStringLiteral("Kölcsönözve"), 0.15, 0}},
                44);
    setRendezesMezo(QStringLiteral("tipus_nev"));
    // The four count columns share one formatter, which takes each SUM result as a 64-bit integer
    // before formatting it.
    const auto darab = [](const QVariant& v) {
        return SzamFormaz(v.toLongLong(), QStringLiteral("### ### ##0"));
    };
    for (const char* mezo : {"darab", "selejtdarab", "torolvedarab", "kolcsondarab"})
        modell->setFormazo(QString::fromLatin1(mezo), darab);

    aVagolapra = ujMuvelet(QStringLiteral("aVagolapra"), QStringLiteral("Excelbe"),
                           QKeySequence(Qt::CTRL | Qt::Key_E), QStringLiteral("Vágólapra"));
    // The export works from the query's rows, not from the grid's formatted text.
    muvelet(aVagolapra, [this] { Hatarolt::Export(*Qry, this); });
    resize(760, 360);
}

void Tfrm_Statisztika::megnyit() {
    Qry->nyit();
    // An invalid key is passed because there is no earlier row to return to.
    valaszt(QVariant());
}

void Statisztika(QWidget* parent) {
    // The window is a local object, so it is destroyed as soon as megnyit returns.
    Tfrm_Statisztika ablak(parent);
    ablak.megnyit();
}
