/*
 * Shows every loan of one item through the shared loan-history window. The item is fixed by the
 * WHERE line handed to the base, together with Ctrl+E as the export shortcut. The header combines
 * the title with the item number formatted like the list column. TetelKolcsonzesei builds the
 * window and opens it modally.
 */
#include "circulation/KolcsExp2.h"

#include "core/Adathalmaz.h"
#include "reports/rptTetelKolcs.h"

Tfrm_KolcsExp2::Tfrm_KolcsExp2(int konyv, QWidget* parent)
    : KolcsTortenetAblak(QStringLiteral("frm_KolcsExp2"), QStringLiteral("(kolcsonzes.konyv=%1)").arg(konyv),
                         QKeySequence(Qt::CTRL | Qt::Key_E), parent) {
    // Unlike the member window this adds the borrower's name; the column widths add up to 1.00.
    setOszlopok({{QStringLiteral("kolcsonzesid"), QStringLiteral("Kölcsönzés"), 0.10, 0},
                 {QStringLiteral("ugyfel_nev"), QStringLiteral("Tag neve"), 0.25, 0},
                 {QStringLiteral("konyv"), QStringLiteral("Azonosító"), 0.10, 0},
                 {QStringLiteral("cim"), QStringLiteral("Cím"), 0.25, 0},
                 {QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 0.10, 0},
                 {QStringLiteral("dat_kiadva"), QStringLiteral("Kiadva"), 0.10, 0},
                 {QStringLiteral("dat_vissza"), QStringLiteral("Visszaérkezés"), 0.10, 0}},
                44);
}

QString Tfrm_KolcsExp2::fejlec() const {
    // Title 'Abc' and item 42 give a header like "Abc (00000042)", the number formatted as in the
    // list.
    return QStringLiteral("%1 (%2)").arg(Qry->mezo(QStringLiteral("cim")).toString(),
                                         tetelSzam(Qry->mezo(QStringLiteral("konyv"))));
}

void Tfrm_KolcsExp2::nyomtat() {
    rptTetelKolcs::Nyomtat(Qry->sorok(), this);
}

void TetelKolcsonzesei(int konyv, QWidget* parent) {
    Tfrm_KolcsExp2 ablak(konyv, parent);
    ablak.megnyit();
}
