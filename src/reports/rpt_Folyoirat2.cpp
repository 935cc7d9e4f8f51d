/*
 * Describes the detailed periodical sheet as an AdatlapTerv: six rows of labelled fields at fixed
 * x positions, in 9-point type, handed to TqrAdatlap through the constructor. Periodical data sits
 * in columns named for books: the ISSN is in isbn, the volume in kiadas, the year in kotetszam,
 * the issue number in hossz and the appearance in alcim. Keszit and Nyomtat pass the screen's SQL
 * and the item number to the shared AdatlapKeszit and AdatlapNyomtat templates.
 */
#include "reports/rpt_Folyoirat2.h"

TqrFolyoirat2::TqrFolyoirat2(const QString& alcim)
    : TqrAdatlap(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrFolyoirat2"), alcim, terv()) {}

// Called in the constructor's initializer, so the plan is ready before TqrAdatlap lays it out.
AdatlapTerv TqrFolyoirat2::terv() {
    AdatlapTerv t;
    t.fejCim = QStringLiteral("Folyóiratok listája (részletes)");
    t.pont = 9;
    t.sorok = {
        {{Mezo("Lelt.szám", "konyv", 0, true), Mezo("ISSN", "isbn", 72, true)}},
        {{Mezo("Cím", "cim", 0, true), Mezo("Nyelv", "nyelv_nev", 84)}},
        {{Mezo("Kiadó", "kiado_nev", 0), Mezo("évfolyam", "kiadas", 84)}},
        {{Mezo("év", "kotetszam", 0), Mezo("Szám", "hossz", 84)}},
        {{{QStringLiteral("ár"), QStringLiteral("ar"), 0, false, Jel::Igazitas::Bal,
           QStringLiteral("### ### ##0")},
          Mezo("Megjelenés", "alcim", 84)}},
        {{Mezo("Tag", "ugyfel_nev", 0), Mezo("kiadva", "dat_kiadva", 84),
          Mezo("hat.idő", "dat_visszakell", 120), Mezo("visszaérk.", "dat_vissza", 155)},
         2},
    };
    // Rows are counted from 1, as in the book sheet, where row 6 is the publisher's. This range is
    // the first two rows, with the number, ISSN, title and language.
    t.tartalomTol = 1;
    t.tartalomIg = 2;
    return t;
}

namespace rpt_Folyoirat2 {

std::unique_ptr<TqrFolyoirat2> Keszit(const QString& alcim, const QStringList& sql, int konyv) {
    return AdatlapKeszit<TqrFolyoirat2>(alcim, sql, konyv);
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    AdatlapNyomtat<TqrFolyoirat2>(alcim, sql, konyv, parent);
}

} // namespace rpt_Folyoirat2
