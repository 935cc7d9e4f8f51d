/*
 * Grouped sheet-music list: six columns, from number to sale price, with instruments and genre.
 * Nyomtat shows Tfrm_NyomKotta3 first, and Keszit builds on its tail and group column.
 */
#include "reports/rpt_Kotta3.h"

#include "reports/NyomKotta3.h"

TqrKotta3::TqrKotta3()
    : TqrCsoportos(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrKotta3"),
                   QStringLiteral("Kották listája"),
                   {SzamOszlop("Lelt.szám", 0, 16), SzovegOszlop("Szerző", "szerzo", 17, 40),
                    SzovegOszlop("Cím", "cim", 58, 55), SzovegOszlop("Hangszer(ek)", "hangszer", 114, 30),
                    SzovegOszlop("Műfaj", "mufaj_nev", 145, 31), ArOszlop("ár", "ar_elad", 177, 13)}) {}

namespace rpt_Kotta3 {

// The dialog-free path, taking the tail and group column directly.
std::unique_ptr<TqrKotta3> Keszit(const QString& farok, const QString& csoportMezo) {
    return CsoportosKeszit<TqrKotta3>(farok, csoportMezo);
}

void Nyomtat(QWidget* parent) {
    CsoportosNyomtat<TqrKotta3, Tfrm_NyomKotta3>(parent);
}

} // namespace rpt_Kotta3
