/*
 * Describes the option dialog of the grouped sheet-music list as a plan for the Tfrm_NyomCsoport
 * base, and runs it in one call. The plan matches the book list's, with five groupings that each
 * name an ORDER BY tail, a sort column, a konyv column and a caption. It differs only in its form
 * name, its title, its number and one grouping's label.
 */
#include "reports/NyomKotta3.h"

Tfrm_NyomKotta3::Tfrm_NyomKotta3(QWidget* parent) : Tfrm_NyomCsoport(Terv(), parent) {}

CsoportTerv Tfrm_NyomKotta3::Terv() {
    // "Típus" sorts and filters on the targykor table's columns, the same ones the book list's
    // "Tárgykor" uses, but under its own label and caption.
    return {QStringLiteral("frm_NyomKotta3"),
            QStringLiteral("Kották nyomtatás"),
            4,
            QStringLiteral("WHERE (konyv.tipus="),
            QStringLiteral(" and (konyv.%1 = "),
            {
                {QStringLiteral("Műfaj"), QStringLiteral("ORDER BY mufaj.mufaj_nev,konyv.cim"),
                 QStringLiteral("mufaj_nev"), QStringLiteral("mufaj"), QStringLiteral("Műfaj")},
                {QStringLiteral("Kiadó"), QStringLiteral("ORDER BY kiado.kiado_nev,konyv.cim"),
                 QStringLiteral("kiado_nev"), QStringLiteral("kiado"), QStringLiteral("Kiadó")},
                {QStringLiteral("Típus"), QStringLiteral("ORDER BY targykor.targykor_nev,konyv.cim"),
                 QStringLiteral("targykor_nev"), QStringLiteral("targykor"), QStringLiteral("Típus")},
                {QStringLiteral("Sorozat"), QStringLiteral("ORDER BY sorozat.sorozat_nev,konyv.cim"),
                 QStringLiteral("sorozat_nev"), QStringLiteral("sorozat"), QStringLiteral("Sorozat")},
                {QStringLiteral("Nyelv"), QStringLiteral("ORDER BY nyelv.nyelv_nev,konyv.cim"),
                 QStringLiteral("nyelv_nev"), QStringLiteral("nyelv"), QStringLiteral("Nyelv")},
            }};
}

// The dialog lives only for this call; what Futtat returns is passed back by value.
CsoportValasztas Tfrm_NyomKotta3::Valaszt(QWidget* parent) {
    Tfrm_NyomKotta3 d(parent);
    return d.Futtat();
}
