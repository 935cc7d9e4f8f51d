/*
 * Describes the detailed music datasheet as an AdatlapTerv of seven rows, the last holding four
 * loan fields at 0, 72, 110 and 150. TqrAdatlap lays it out. Keszit and Nyomtat hand the subtitle,
 * the list's SQL lines and the item number (-1 for the whole list) to AdatlapKeszit and
 * AdatlapNyomtat.
 */
#include "reports/rpt_Zene2.h"

// terv() is static, so it can be built in the base initializer.
TqrZene2::TqrZene2(const QString& alcim)
    : TqrAdatlap(QStringLiteral("Zenei CD-k (részletes)"), QStringLiteral("QrZene2"), alcim, terv()) {}

AdatlapTerv TqrZene2::terv() {
    AdatlapTerv t;
    t.fejCim = QStringLiteral("Zenei CD-k (részletes)");
    t.pont = 9;
    // The inventory number is read from leltszam here, where the video sheet reads konyv, so the
    // given SQL must provide leltszam.
    t.sorok = {
        {{Mezo("Lelt.szám", "leltszam", 0, true)}},
        {{Mezo("Előadó", "szerzo", 0, true)}},
        {{Mezo("Album", "cim", 0, true)}},
        {{Mezo("Kiadó", "kiado_nev", 0), Mezo("Kiadás", "kiadas", 72)}},
        {{Mezo("Műfaj", "mufaj_nev", 0)}},
        {{Mezo("CD db", "kotetszam", 0), Mezo("Hossz", "hossz", 72)}},
        {{Mezo("Tag", "ugyfel_nev", 0), Mezo("kiadva", "dat_kiadva", 72),
          Mezo("hat.idő", "dat_visszakell", 110), Mezo("visszaérk.", "dat_vissza", 150)}},
    };
    t.tartalomTol = 1;
    t.tartalomIg = 6;
    return t;
}

namespace rpt_Zene2 {

std::unique_ptr<TqrZene2> Keszit(const QString& alcim, const QStringList& sql, int konyv) {
    return AdatlapKeszit<TqrZene2>(alcim, sql, konyv);
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    AdatlapNyomtat<TqrZene2>(alcim, sql, konyv, parent);
}

} // namespace rpt_Zene2
