/*
 * Describes the option dialog of the grouped video list as a plan for the Tfrm_NyomCsoport base,
 * and runs it in one call. It has four groupings: genre, format (the minoseg table), director (the
 * targykor table) and language type. Each entry gives its ORDER BY tail, its sort column, a konyv
 * column and a caption.
 */
#include "reports/NyomVideo3.h"

Tfrm_NyomVideo3::Tfrm_NyomVideo3(QWidget* parent) : Tfrm_NyomCsoport(Terv(), parent) {}

CsoportTerv Tfrm_NyomVideo3::Terv() {
    // A video's director is kept in the subject list (targykor), as its editor shows it.
    return {QStringLiteral("frm_NyomVideo3"),
            QStringLiteral("Video CD-k nyomtatás"),
            3,
            QStringLiteral("WHERE (konyv.tipus="),
            QStringLiteral(" and (konyv.%1 = "),
            {
                {QStringLiteral("Műfaj"), QStringLiteral("ORDER BY mufaj.mufaj_nev,konyv.cim"),
                 QStringLiteral("mufaj_nev"), QStringLiteral("mufaj"), QStringLiteral("Műfaj")},
                {QStringLiteral("Formátum"), QStringLiteral("ORDER BY minoseg.minoseg_nev,konyv.cim"),
                 QStringLiteral("minoseg_nev"), QStringLiteral("minoseg"), QStringLiteral("Formátum")},
                {QStringLiteral("Rendező"), QStringLiteral("ORDER BY targykor.targykor_nev,konyv.cim"),
                 QStringLiteral("targykor_nev"), QStringLiteral("targykor"), QStringLiteral("Rendező")},
                {QStringLiteral("Nyelvi típus"), QStringLiteral("ORDER BY nyelv.nyelv_nev,konyv.cim"),
                 QStringLiteral("nyelv_nev"), QStringLiteral("nyelv"), QStringLiteral("Nyelvi típus")},
            }};
}

// The dialog is a local, so it is destroyed when the result of Futtat is returned.
CsoportValasztas Tfrm_NyomVideo3::Valaszt(QWidget* parent) {
    Tfrm_NyomVideo3 d(parent);
    return d.Futtat();
}
