/*
 * Describes the detailed video datasheet as an AdatlapTerv: a title, point size 9 and ten rows of
 * labelled fields, at most two per row, with the second at 72. TqrAdatlap builds the layout from
 * it. Keszit and Nyomtat hand the subtitle, the SQL lines and the item number to the shared
 * AdatlapKeszit and AdatlapNyomtat templates.
 */
#include "reports/rpt_Video2.h"

// terv() is static, so it can be called in the base initializer before the object exists.
TqrVideo2::TqrVideo2(const QString& alcim)
    : TqrAdatlap(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrVideo2"), alcim, terv()) {}

AdatlapTerv TqrVideo2::terv() {
    AdatlapTerv t;
    t.fejCim = QStringLiteral("CD - Filmek (részletes)");
    t.pont = 9;
    // A video keeps its director in the subject list (targykor) and its subtitles in `szerkeszto`,
    // as its editor and the video tab show them.
    t.sorok = {
        {{Mezo("Lelt.szám", "konyv", 0, true), Mezo("Beszerzés", "dat_beszerzes", 72, true)}},
        {{Mezo("Főszereplő", "szerzo", 0, true)}},
        {{Mezo("Cím", "cim", 0, true)}},
        {{Mezo("Rendezte", "targykor_nev", 0), Mezo("Kiadás", "kiadas", 72)}},
        {{Mezo("Formátum", "minoseg_nev", 0), Mezo("Műfaj", "mufaj_nev", 72)}},
        {{Mezo("CD db", "kotetszam", 0), Mezo("Méret", "hossz", 72)}},
        {{Mezo("Nyelv.tip", "nyelv_nev", 0)}},
        {{Mezo("Feliratok", "szerkeszto", 0)}},
        {{Mezo("Tag", "ugyfel_nev", 0), Mezo("kiadva", "dat_kiadva", 72)}},
        {{Mezo("hat.idő", "dat_visszakell", 0), Mezo("visszaérk.", "dat_vissza", 72)}},
    };
    t.tartalomTol = 1;
    t.tartalomIg = 8;
    return t;
}

namespace rpt_Video2 {

std::unique_ptr<TqrVideo2> Keszit(const QString& alcim, const QStringList& sql, int konyv) {
    return AdatlapKeszit<TqrVideo2>(alcim, sql, konyv);
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    AdatlapNyomtat<TqrVideo2>(alcim, sql, konyv, parent);
}

} // namespace rpt_Video2
