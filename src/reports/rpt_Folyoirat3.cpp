/*
 * Grouped periodical list: four columns (number, publisher, title, ISSN) given to TqrCsoportos.
 * Nyomtat shows Tfrm_NyomFolyoirat3 first, and Keszit builds the list on that dialog's tail and
 * group column.
 */
#include "reports/rpt_Folyoirat3.h"

#include "reports/NyomFolyoirat3.h"

// Its footer carries the music list's layout code "QrZene3".
TqrFolyoirat3::TqrFolyoirat3()
    : TqrCsoportos(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrZene3"),
                   QStringLiteral("Folyóiratok listája"),
                   {SzamOszlop("Lelt.szám", 0, 16), SzovegOszlop("Kiadó", "kiado_nev", 17, 50),
                    SzovegOszlop("Cím", "cim", 68, 85), SzovegOszlop("ISSN", "isbn", 154, 36)}) {}

namespace rpt_Folyoirat3 {

// Takes no dialog, so a caller can build the list directly from a tail and a group column.
std::unique_ptr<TqrFolyoirat3> Keszit(const QString& farok, const QString& csoportMezo) {
    return CsoportosKeszit<TqrFolyoirat3>(farok, csoportMezo);
}

void Nyomtat(QWidget* parent) {
    CsoportosNyomtat<TqrFolyoirat3, Tfrm_NyomFolyoirat3>(parent);
}

} // namespace rpt_Folyoirat3
