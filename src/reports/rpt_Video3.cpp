/*
 * Defines the grouped video list as a TqrCsoportos with a fixed set of columns: the number, six
 * text columns and a price, one unit apart and ending at 177 + 13 = 190. Keszit builds it on the
 * dialog's query tail and group column, and Nyomtat shows the NyomVideo3 dialog first through the
 * shared CsoportosNyomtat template.
 */
#include "reports/rpt_Video3.h"

#include "reports/NyomVideo3.h"

TqrVideo3::TqrVideo3()
    : TqrCsoportos(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrVideo3"),
                   QStringLiteral("Video anyagok listája"),
                   {SzamOszlop("Azon.", 0, 16), SzovegOszlop("Cím", "cim", 17, 42),
                    SzovegOszlop("Főszereplők", "szerzo", 60, 32),
                    SzovegOszlop("Rendezte", "targykor_nev", 93, 25),
                    SzovegOszlop("Nyelvi típus", "nyelv_nev", 119, 17),
                    SzovegOszlop("Hordozó", "minoseg_nev", 137, 16),
                    SzovegOszlop("Műfaj", "mufaj_nev", 154, 22), ArOszlop("ár", "ar_elad", 177, 13)}) {}

namespace rpt_Video3 {

std::unique_ptr<TqrVideo3> Keszit(const QString& farok, const QString& csoportMezo) {
    return CsoportosKeszit<TqrVideo3>(farok, csoportMezo);
}

void Nyomtat(QWidget* parent) {
    CsoportosNyomtat<TqrVideo3, Tfrm_NyomVideo3>(parent);
}

} // namespace rpt_Video3
