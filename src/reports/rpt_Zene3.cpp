/*
 * Defines the grouped music list as a TqrCsoportos with eight columns ending at 177 + 13 = 190.
 * Keszit builds it on the dialog's query tail and group column, and Nyomtat runs the NyomZene3
 * dialog and then the list through CsoportosNyomtat.
 */
#include "reports/rpt_Zene3.h"

#include "reports/NyomZene3.h"

// The Előadó/szerző column reads szerkeszto and Hordozó reads nyelv_nev, so the query must supply
// those columns.
TqrZene3::TqrZene3()
    : TqrCsoportos(QStringLiteral("Hanganyagok"), QStringLiteral("QrZene3"), QStringLiteral("Hanganyagok"),
                   {SzamOszlop("Lelt.szám", 0, 16), SzovegOszlop("Előadó/szerző", "szerkeszto", 17, 30),
                    SzovegOszlop("Album/cím", "cim", 48, 40), SzovegOszlop("Szerző", "szerzo", 89, 25),
                    SzovegOszlop("Műfaj", "mufaj_nev", 115, 18),
                    SzovegOszlop("Hordozó", "nyelv_nev", 134, 14),
                    SzovegOszlop("Kiadó", "kiado_nev", 149, 27), ArOszlop("ár", "ar_elad", 177, 13)}) {}

namespace rpt_Zene3 {

std::unique_ptr<TqrZene3> Keszit(const QString& farok, const QString& csoportMezo) {
    return CsoportosKeszit<TqrZene3>(farok, csoportMezo);
}

void Nyomtat(QWidget* parent) {
    CsoportosNyomtat<TqrZene3, Tfrm_NyomZene3>(parent);
}

} // namespace rpt_Zene3
