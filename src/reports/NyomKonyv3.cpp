/*
 * Describes the option dialog of the grouped book list as a plan for the Tfrm_NyomCsoport base,
 * and runs it in one call. Each of the five groupings gives its label, its ORDER BY tail, its sort
 * column, a konyv column and a caption. The %1 in the condition template takes a konyv column
 * name.
 */
#include "reports/NyomKonyv3.h"

Tfrm_NyomKonyv3::Tfrm_NyomKonyv3(QWidget* parent) : Tfrm_NyomCsoport(Terv(), parent) {}

CsoportTerv Tfrm_NyomKonyv3::Terv() {
    // Each grouping sorts first by its lookup table's name column and then by konyv.cim, so the
    // items inside one group come in title order.
    return {QStringLiteral("frm_NyomKonyv3"),
            QStringLiteral("Könyvek nyomtatás"),
            1,
            QStringLiteral("WHERE (konyv.tipus="),
            QStringLiteral(" and (konyv.%1 = "),
            {
                {QStringLiteral("Műfaj"), QStringLiteral("ORDER BY mufaj.mufaj_nev,konyv.cim"),
                 QStringLiteral("mufaj_nev"), QStringLiteral("mufaj"), QStringLiteral("Műfaj")},
                {QStringLiteral("Kiadó"), QStringLiteral("ORDER BY kiado.kiado_nev,konyv.cim"),
                 QStringLiteral("kiado_nev"), QStringLiteral("kiado"), QStringLiteral("Kiadó")},
                {QStringLiteral("Tárgykör"), QStringLiteral("ORDER BY targykor.targykor_nev,konyv.cim"),
                 QStringLiteral("targykor_nev"), QStringLiteral("targykor"), QStringLiteral("Tárgykör")},
                {QStringLiteral("Sorozat"), QStringLiteral("ORDER BY sorozat.sorozat_nev,konyv.cim"),
                 QStringLiteral("sorozat_nev"), QStringLiteral("sorozat"), QStringLiteral("Sorozat")},
                {QStringLiteral("Nyelv"), QStringLiteral("ORDER BY nyelv.nyelv_nev,konyv.cim"),
                 QStringLiteral("nyelv_nev"), QStringLiteral("nyelv"), QStringLiteral("Nyelv")},
            }};
}

// The dialog is built on the stack and is destroyed once Futtat's result has been returned.
CsoportValasztas Tfrm_NyomKonyv3::Valaszt(QWidget* parent) {
    Tfrm_NyomKonyv3 d(parent);
    return d.Futtat();
}
