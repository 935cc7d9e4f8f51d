/*
 * Lays out one member's loan history. Unlike the period lists it has no query of its own: Keszit
 * sets the caller's SQL lines on Qry, opens it and returns the layout, and Nyomtat runs that on
 * the Egyeb printer kind. The fields read kolcsonzesid, konyv, tipus_nev, cim, dat_kiadva,
 * dat_vissza and ugyfel_nev, so the given SQL must supply them.
 */
#include "reports/rpt_TagKolcs.h"

using namespace Jel;

TqrTagKolcs::TqrTagKolcs() : TqrAlap(QStringLiteral("Tag kölcsönzései"), QStringLiteral("QrTagKolcs")) {
    // The subtitle is empty because there is no period here; the member's name is printed under
    // the title instead.
    const double fej = FejlecCim(QStringLiteral("Tag kölcsönzései"), QString());
    // The member, from the first row printed on the page.
    oldalFej.mezo(0, 9, 115, 5, QStringLiteral("ugyfel_nev"), BF(9));
    const QList<Oszlop> o{
        {0, 18, QStringLiteral("Kölcsönzés")},    {19, 18, QStringLiteral("Azonosító")},
        {38, 22, QStringLiteral("Típus")},        {61, 87, QStringLiteral("Tétel megnevezés")},
        {149, 20, QStringLiteral("Kölcs.dátum")}, {170, 20, QStringLiteral("Visszaérkezés")}};
    Oszlopfejek(oldalFej, fej, o);
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.7, 18, 3.6, QStringLiteral("kolcsonzesid"), B(8), Igazitas::Bal,
                 QStringLiteral("00000"));
    reszlet.mezo(19, 0.7, 18, 3.6, QStringLiteral("konyv"), B(8), Igazitas::Bal, QStringLiteral("00000000"));
    reszlet.mezo(38, 0.7, 22, 3.6, QStringLiteral("tipus_nev"), B(8));
    reszlet.mezo(61, 0.7, 87, 3.6, QStringLiteral("cim"), B(8)).tordel = true;
    reszlet.mezo(149, 0.7, 20, 3.6, QStringLiteral("dat_kiadva"), B(8));
    reszlet.mezo(170, 0.7, 20, 3.6, QStringLiteral("dat_vissza"), B(8));

    // osszegzes is not set here, so unlike the other lists this one ends without a count.
    LablecEpit();
}

namespace rpt_TagKolcs {

std::unique_ptr<TqrTagKolcs> Keszit(const QStringList& sql) {
    auto r = std::make_unique<TqrTagKolcs>();
    // setSql must come before Nyit, which opens the query on these lines.
    r->Qry.setSql(sql);
    r->Nyit();
    return r;
}

void Nyomtat(const QStringList& sql, QWidget* parent) {
    Keszit(sql)->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_TagKolcs
