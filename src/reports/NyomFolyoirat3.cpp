/*
 * Describes the option dialog of the grouped periodical list as a plan for the Tfrm_NyomCsoport
 * base, and runs it in one call. Terv builds the plan, the constructor hands it to the base, and
 * Valaszt builds a dialog, runs Futtat on it and passes the result on.
 */
#include "reports/NyomFolyoirat3.h"

Tfrm_NyomFolyoirat3::Tfrm_NyomFolyoirat3(QWidget* parent) : Tfrm_NyomCsoport(Terv(), parent) {}

// Four groupings. The "Cím" entry alone fills the last two fields: the konyv column "kiado" and
// the caption "Kiadó". The other three entries leave both empty.
CsoportTerv Tfrm_NyomFolyoirat3::Terv() {
    // Only "Cím" takes one group: the periodicals of one publisher, grouped by title.
    return {QStringLiteral("frm_NyomFolyoirat3"),
            QStringLiteral("Folyóiratok nyomtatás"),
            5,
            QStringLiteral("WHERE (konyv.tipus="),
            QStringLiteral(" and (konyv.%1 = "),
            {
                {QStringLiteral("Kiadó"), QStringLiteral("ORDER BY kiado.kiado_nev,konyv.cim"),
                 QStringLiteral("kiado_nev"), QString(), QString()},
                {QStringLiteral("Cím"), QStringLiteral("ORDER BY konyv.cim"), QStringLiteral("cim"),
                 QStringLiteral("kiado"), QStringLiteral("Kiadó")},
                {QStringLiteral("Évfolyam"), QStringLiteral("ORDER BY konyv.kiadas,konyv.cim"),
                 QStringLiteral("kiadas"), QString(), QString()},
                {QStringLiteral("Év"), QStringLiteral("ORDER BY konyv.kotetszam,konyv.cim"),
                 QStringLiteral("kotetszam"), QString(), QString()},
            }};
}

// The dialog lives only for this call, and the result is returned by value, so nothing refers to
// the dialog afterwards.
CsoportValasztas Tfrm_NyomFolyoirat3::Valaszt(QWidget* parent) {
    Tfrm_NyomFolyoirat3 d(parent);
    return d.Futtat();
}
