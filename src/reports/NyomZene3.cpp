/*
 * Describes the option dialog of the grouped music list as a plan for the Tfrm_NyomCsoport base,
 * and runs it in one call. It offers only two groupings, genre and publisher.
 */
#include "reports/NyomZene3.h"

Tfrm_NyomZene3::Tfrm_NyomZene3(QWidget* parent) : Tfrm_NyomCsoport(Terv(), parent) {}

CsoportTerv Tfrm_NyomZene3::Terv() {
    // The WHERE prefix starts with a space and the condition template uses "AND" with no space
    // before "=", unlike the other lists' plans. The ORDER BY tails also put a space after the
    // comma.
    return {QStringLiteral("frm_NyomZene3"),
            QStringLiteral("Zenei CD-k nyomtatás"),
            2,
            QStringLiteral(" WHERE (konyv.tipus="),
            QStringLiteral(" AND (konyv.%1="),
            {
                {QStringLiteral("Műfaj"), QStringLiteral("ORDER BY mufaj.mufaj_nev, konyv.cim"),
                 QStringLiteral("mufaj_nev"), QStringLiteral("mufaj"), QStringLiteral("Műfaj")},
                {QStringLiteral("Kiadó"), QStringLiteral("ORDER BY kiado.kiado_nev, konyv.cim"),
                 QStringLiteral("kiado_nev"), QStringLiteral("kiado"), QStringLiteral("Kiadó")},
            }};
}

// A stack dialog; only Futtat's result outlives this call.
CsoportValasztas Tfrm_NyomZene3::Valaszt(QWidget* parent) {
    Tfrm_NyomZene3 d(parent);
    return d.Futtat();
}
