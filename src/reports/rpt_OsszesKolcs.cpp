/*
 * Lays out the list of every loan made between two days: the constructor sets the query, the page
 * header with its column titles, a two-line detail band per loan and a closing count. Keszit binds
 * the period to :d1 and :d2 and opens the query before returning the layout. Nyomtat builds the
 * layout that way and runs it on the Egyeb printer kind.
 */
#include "reports/rpt_OsszesKolcs.h"

using namespace Jel;

// The loans are joined to their member and item with inner joins, so a loan whose member or item
// row is missing is left out. The media type is a left join, so an item without one still appears,
// with an empty type.
TqrOsszesKolcs::TqrOsszesKolcs(const QString& idoszak)
    : TqrAlap(QStringLiteral("Aktuális kölcsönzések"), QStringLiteral("QrOsszesKolcs")) {
    // An item without an author is listed by its title alone, not after a lone ": ".
    Qry.setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral("kolcsonzes.kolcsonzes,"),
        QStringLiteral("kolcsonzes.dat_kiadva,"), QStringLiteral("kolcsonzes.dat_visszakell,"),
        QStringLiteral("kolcsonzes.dat_vissza,"), QStringLiteral("kolcsonzes.torolve,"),
        QStringLiteral("ugyfel.ugyfel_nev,"),
        QStringLiteral("CONCAT_WS(': ',NULLIF(TRIM(konyv.szerzo),''),COALESCE(konyv.cim,'')) AS cimstr,"),
        QStringLiteral("konyv.konyv,"), QStringLiteral("konyv.azonosito,"), QStringLiteral("tipus.tipus_nev"),
        QStringLiteral("FROM kolcsonzes"),
        QStringLiteral("INNER JOIN ugyfel ON (kolcsonzes.ugyfel = ugyfel.ugyfel)"),
        QStringLiteral("INNER JOIN konyv ON (kolcsonzes.konyv = konyv.konyv)"),
        QStringLiteral("LEFT JOIN tipus ON (konyv.tipus = tipus.tipus)"),
        QStringLiteral("WHERE kolcsonzes.dat_kiadva BETWEEN :d1 AND :d2"),
        QStringLiteral("ORDER BY kolcsonzes.kolcsonzes;")});

    // The height FejlecCim returns is where the column titles start. Plus 5, it is also the page
    // header's height.
    const double fej =
        FejlecCim(QStringLiteral("Összes kölcsönzés időszakra"), idoszak,
                  {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("cim")});
    // Each column is {left, width, title}. The detail fields below use the same left edges and
    // widths (0/17, 18/59 … 173/17), so a column moved here must be moved in reszlet as well.
    Oszlopfejek(oldalFej, fej,
                {{0, 17, QStringLiteral("Leltári szám")},
                 {18, 59, QStringLiteral("Tétel megnevezés")},
                 {78, 18, QStringLiteral("Médiatípus")},
                 {97, 37, QStringLiteral("Tag")},
                 {135, 17, QStringLiteral("Kölcs.dátum")},
                 {153, 19, QStringLiteral("Lejárat dátum")},
                 {173, 17, QStringLiteral("Visszaérk?")}});
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    // Two lines: the inventory number with the library's own identifier under it.
    reszlet.magassag = 8;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.5, 17, 3.5, QStringLiteral("konyv"), B(8), Igazitas::Bal, QStringLiteral("00000000"));
    // The second line starts at 4, just under the first (0.5 + 3.5), and ends at 7.5, inside the
    // band's height of 8.
    reszlet.mezo(0, 4, 17, 3.5, QStringLiteral("azonosito"), B(7));
    reszlet.mezo(18, 0.5, 59, 3.5, QStringLiteral("cimstr"), B(8)).tordel = true;
    reszlet.mezo(78, 0.5, 18, 3.5, QStringLiteral("tipus_nev"), B(8));
    reszlet.mezo(97, 0.5, 37, 3.5, QStringLiteral("ugyfel_nev"), B(8));
    reszlet.mezo(135, 0.5, 17, 3.5, QStringLiteral("dat_kiadva"), B(8));
    reszlet.mezo(153, 0.5, 19, 3.5, QStringLiteral("dat_visszakell"), B(8));
    reszlet.mezo(173, 0.5, 17, 3.5, QStringLiteral("dat_vissza"), B(8));

    osszegzes.magassag = 8;
    // The count is an expression over the layout's environment: k.reszletSzam is the number of
    // detail rows, so 37 loans print "Kölcsönzések száma: 37".
    osszegzes.kifejezes(
        0, 2, 100, 4.5,
        [](const Kornyezet& k) {
            return QStringLiteral("Kölcsönzések száma: ") + QString::number(k.reszletSzam);
        },
        BF(9));

    LablecEpit(Lablec::Normal, false);
}

namespace rpt_OsszesKolcs {

std::unique_ptr<TqrOsszesKolcs> Keszit(const QDate& tol, const QDate& ig) {
    // The subtitle's period text comes from the same two days that are bound as parameters, so the
    // heading and the rows cover the same days.
    auto r = std::make_unique<TqrOsszesKolcs>(TqrAlap::Idoszak(tol, ig));
    r->IdoszakParameter(tol, ig);
    // Nyit opens the query, after IdoszakParameter has set its parameters.
    r->Nyit();
    return r;
}

void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent) {
    // The temporary returned by Keszit lives until the end of this full expression, so Futtat runs
    // before the layout is destroyed.
    Keszit(tol, ig)->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_OsszesKolcs
