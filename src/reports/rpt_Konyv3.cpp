/*
 * Grouped book list: seven columns, from number to sale price (ar_elad), given to TqrCsoportos.
 * Nyomtat asks through Tfrm_NyomKotta3's sibling Tfrm_NyomKonyv3 for the options first, and Keszit
 * builds on the chosen tail and group column.
 */
#include "reports/rpt_Konyv3.h"

#include "reports/NyomKonyv3.h"

TqrKonyv3::TqrKonyv3()
    : TqrCsoportos(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrKonyv3"),
                   QStringLiteral("Könyvek listája"),
                   {SzamOszlop("Lelt.szám", 0, 16), SzovegOszlop("Szerző", "szerzo", 17, 38),
                    SzovegOszlop("Cím", "cim", 56, 50), SzovegOszlop("Műfaj", "mufaj_nev", 107, 22),
                    SzovegOszlop("Kiadó", "kiado_nev", 130, 25),
                    SzovegOszlop("Sorozat", "sorozat_nev", 156, 20), ArOszlop("Ár", "ar_elad", 177, 13)}) {}

namespace rpt_Konyv3 {

// The dialog-free path, taking the tail and group column directly.
std::unique_ptr<TqrKonyv3> Keszit(const QString& farok, const QString& csoportMezo) {
    return CsoportosKeszit<TqrKonyv3>(farok, csoportMezo);
}

void Nyomtat(QWidget* parent) {
    CsoportosNyomtat<TqrKonyv3, Tfrm_NyomKonyv3>(parent);
}

} // namespace rpt_Konyv3
