/*
 * Shows one member's loans through the shared loan-history window. The member is fixed by the
 * WHERE line given to the base, with no export shortcut; the columns, the header text and the
 * printed report are what this class adds. TagKolcsonzesei builds the window and opens it modally.
 */
#include "circulation/KolcsExp.h"

#include "core/Adathalmaz.h"
#include "reports/rpt_TagKolcs.h"

Tfrm_KolcsExp::Tfrm_KolcsExp(int ugyfel, QWidget* parent)
    : KolcsTortenetAblak(QStringLiteral("frm_KolcsExp"), QStringLiteral("(kolcsonzes.ugyfel=%1)").arg(ugyfel),
                         QKeySequence(), parent) {
    setOszlopok({{QStringLiteral("kolcsonzesid"), QStringLiteral("Kölcsönzés"), 0.10, 0},
                 {QStringLiteral("konyv"), QStringLiteral("Azonosító"), 0.15, 0},
                 {QStringLiteral("cim"), QStringLiteral("Cím"), 0.30, 0},
                 {QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 0.15, 0},
                 {QStringLiteral("dat_kiadva"), QStringLiteral("Kiadva"), 0.15, 0},
                 {QStringLiteral("dat_vissza"), QStringLiteral("Visszaérkezés"), 0.15, 0}},
                44);
}

QString Tfrm_KolcsExp::fejlec() const {
    // Read from the current row; the base asks for it only when rows were found.
    return Qry->mezo(QStringLiteral("ugyfel_nev")).toString();
}

void Tfrm_KolcsExp::nyomtat() {
    rpt_TagKolcs::Nyomtat(Qry->sorok(), this);
}

void TagKolcsonzesei(int ugyfel, QWidget* parent) {
    Tfrm_KolcsExp ablak(ugyfel, parent);
    ablak.megnyit();
}
