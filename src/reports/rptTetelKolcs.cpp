/*
 * Lays out one item's loan history: the title block, the item's title in the page header, and four
 * columns of loan id, borrower, loan day and return day. The layout has no query of its own.
 * Keszit sets the caller's SQL lines and opens the result, so those lines must yield cim,
 * kolcsonzesid, ugyfel_nev, dat_kiadva and dat_vissza.
 */
#include "reports/rptTetelKolcs.h"

using namespace Jel;

TqrTetelKolcs::TqrTetelKolcs() : TqrAlap(QStringLiteral("Tag kölcsönzései"), QStringLiteral("QrTagKolcs")) {
    const double fej = FejlecCim(QStringLiteral("Tétel kölcsönzései"), QString());
    // The item's title, from the first row printed on the page.
    oldalFej.mezo(0, 9, 115, 5, QStringLiteral("cim"), BF(9));
    const QList<Oszlop> o{{0, 20, QStringLiteral("Kölcsönzés")},
                          {22, 100, QStringLiteral("Kölcsönző tag")},
                          {125, 30, QStringLiteral("Kölcs.dátum")},
                          {158, 32, QStringLiteral("Vissza dátum")}};
    Oszlopfejek(oldalFej, fej, o);
    // The page header ends 5 mm below the point where the column headings start.
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.7, 20, 3.6, QStringLiteral("kolcsonzesid"), B(8), Igazitas::Bal,
                 QStringLiteral("00000"));
    reszlet.mezo(22, 0.7, 100, 3.6, QStringLiteral("ugyfel_nev"), B(8));
    reszlet.mezo(125, 0.7, 30, 3.6, QStringLiteral("dat_kiadva"), B(8));
    reszlet.mezo(158, 0.7, 32, 3.6, QStringLiteral("dat_vissza"), B(8));

    LablecEpit();
}

namespace rptTetelKolcs {

std::unique_ptr<TqrTetelKolcs> Keszit(const QStringList& sql) {
    auto r = std::make_unique<TqrTetelKolcs>();
    r->Qry.setSql(sql);
    r->Nyit();
    return r;
}

void Nyomtat(const QStringList& sql, QWidget* parent) {
    // The layout is a temporary here, destroyed as soon as Futtat returns.
    Keszit(sql)->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rptTetelKolcs
