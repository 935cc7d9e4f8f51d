/*
 * Detailed sheet-music data sheet: nine rows of labelled fields in 9-point type, handed to
 * TqrAdatlap. In this sheet targykor_nev is shown under the label "Típus". Keszit and Nyomtat go
 * through the shared AdatlapKeszit and AdatlapNyomtat templates.
 */
#include "reports/rpt_Kotta2.h"

TqrKotta2::TqrKotta2(const QString& alcim)
    : TqrAdatlap(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrKotta2"), alcim, terv()) {}

AdatlapTerv TqrKotta2::terv() {
    AdatlapTerv t;
    t.fejCim = QStringLiteral("Kották listája (részletes)");
    t.pont = 9;
    // The last row holds four fields, so the loan dates sit at 60, 95 and 130.
    t.sorok = {
        {{Mezo("Lelt.szám", "konyv", 0, true), Mezo("ISBN", "isbn", 60, true)}},
        {{Mezo("Szerző(k)", "szerzo", 0)}},
        {{Mezo("Szerkesztő", "szerkeszto", 0)}},
        {{Mezo("Cím", "cim", 0, true), Mezo("Nyelv", "nyelv_nev", 130)}},
        {{Mezo("Alcím", "alcim", 0), Mezo("Sor.", "sorozat_nev", 130)}},
        {{Mezo("Kiadó", "kiado_nev", 0), Mezo("Kiadás", "kiadas", 130)}},
        {{Mezo("Műfaj", "mufaj_nev", 0), Mezo("Típus", "targykor_nev", 130)}},
        {{Mezo("Kötetszám", "kotetszam", 0), Mezo("Terjedelem", "hossz", 60), ArMezo("ár", "ar", 130)}},
        {{Mezo("Tag", "ugyfel_nev", 0), Mezo("kiadva", "dat_kiadva", 60),
          Mezo("hat.idő", "dat_visszakell", 95), Mezo("visszaérk.", "dat_vissza", 130)}},
    };
    // Rows 1 to 3, counted from 1: the number and ISBN, the authors, and the editor.
    t.tartalomTol = 1;
    t.tartalomIg = 3;
    return t;
}

namespace rpt_Kotta2 {

// Passes the screen's SQL and item number unchanged to the shared builder.
std::unique_ptr<TqrKotta2> Keszit(const QString& alcim, const QStringList& sql, int konyv) {
    return AdatlapKeszit<TqrKotta2>(alcim, sql, konyv);
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    AdatlapNyomtat<TqrKotta2>(alcim, sql, konyv, parent);
}

} // namespace rpt_Kotta2
