/*
 * Detailed book sheet: ten rows of labelled fields in 8-point type, described in terv and laid out
 * by TqrAdatlap. Each row lists its fields with their x positions, and the price uses ArMezo.
 * Keszit and Nyomtat go through the shared AdatlapKeszit and AdatlapNyomtat templates with the
 * screen's SQL and item number.
 */
#include "reports/rpt_Konyv2.h"

TqrKonyv2::TqrKonyv2(const QString& alcim)
    : TqrAdatlap(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrKonyv2"), alcim, terv()) {}

// A static plan, built before the base class constructor uses it.
AdatlapTerv TqrKonyv2::terv() {
    AdatlapTerv t;
    t.fejCim = QStringLiteral("Könyvek listája (részletes)");
    t.pont = 8;
    t.sorok = {
        {{Mezo("Lelt.szám", "konyv", 0, true), Mezo("ISBN", "isbn", 100, true),
          Mezo("Szakjel", "szakjel", 145, true)}},
        {{Mezo("Szerző(k)", "szerzo", 0), Mezo("hat.idő", "dat_visszakell", 100),
          Mezo("visszaérk.", "dat_vissza", 145)}},
        {{Mezo("Szerkesztő", "szerkeszto", 0), Mezo("Nyelv", "nyelv_nev", 100),
          Mezo("Sor.", "sorozat_nev", 145)}},
        {{Mezo("Cím", "cim", 0, true)}},
        {{Mezo("Alcím", "alcim", 0)}},
        {{Mezo("Kiadó", "kiado_nev", 0), Mezo("Kiadás", "kiadas", 60)}},
        {{Mezo("Műfaj", "mufaj_nev", 0), Mezo("Tárgykör", "targykor_nev", 60)}},
        {{Mezo("Kötetszám", "kotetszam", 0), Mezo("Terjedelem", "hossz", 60), ArMezo("ár", "ar", 92)}},
        {{Mezo("Tag", "ugyfel_nev", 0), Mezo("kiadva", "dat_kiadva", 60)}},
        {{Mezo("Beszállító", "beszallito_nev", 0), Mezo("Számlaszám", "szamla", 60)}},
    };
    // From the publisher's row down.
    t.tartalomTol = 6;
    // Rows are counted from 1. The range runs from row 6, the publisher's, to row 10, the
    // supplier's, which is the last row.
    t.tartalomIg = 10;
    return t;
}

namespace rpt_Konyv2 {

std::unique_ptr<TqrKonyv2> Keszit(const QString& alcim, const QStringList& sql, int konyv) {
    return AdatlapKeszit<TqrKonyv2>(alcim, sql, konyv);
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    AdatlapNyomtat<TqrKonyv2>(alcim, sql, konyv, parent);
}

} // namespace rpt_Konyv2
