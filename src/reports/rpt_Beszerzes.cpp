/*
 * Builds the acquisitions report for a period. The query takes every item whose dat_beszerzes
 * falls between :d1 and :d2, with its media type name and supplier name, ordered by the first
 * selected column. The header carries the title, the period as a subtitle and the owner lines,
 * then the column headings. Each item takes a two-line detail row, and the summary gives the
 * count, the volumes and the purchase value. Keszit sets the period and opens the query before
 * Nyomtat hands the layout to the print dialog.
 */
#include "reports/rpt_Beszerzes.h"

using namespace Jel;

namespace {

// The media type whose `kotetszam` holds the year of the issue, not a number of volumes.
constexpr int Folyoirat = 5;
// The volumes an item adds to the total: its `kotetszam`, except a periodical's year.
const QString KotetMezo = QStringLiteral("kotetek");

} // namespace

TqrBeszerzes::TqrBeszerzes(const QString& idoszak)
    : TqrAlap(QStringLiteral("Beszerzések időszakra"), QStringLiteral("QrBeszerzes")) {
    // The only filter is the acquisition date. The inner join drops items whose type has no row in
    // tipus. The outer join keeps items without a supplier, and their beszallito_nev stays empty.
    Qry.setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral("konyv.*,"), QStringLiteral("tipus.tipus_nev,"),
        QStringLiteral("beszallito.beszallito_nev"), QStringLiteral("FROM konyv"),
        QStringLiteral("INNER JOIN tipus ON (konyv.tipus = tipus.tipus)"),
        QStringLiteral("LEFT OUTER JOIN beszallito ON (konyv.beszallito=beszallito.beszallito)"),
        QStringLiteral("WHERE dat_beszerzes BETWEEN :d1 AND :d2"), QStringLiteral("ORDER BY 1;")});

    // FejlecCim returns the height its title, subtitle and owner lines take up. The column
    // headings start at that height.
    const double fej =
        FejlecCim(QStringLiteral("Beszerzések időszakra"), {{idoszak, BF(12)}},
                  {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("cim")});
    // The item's number heads a column whose second line, the title, runs on under the columns
    // that follow it.
    const QList<Oszlop> o{{0, 18, QStringLiteral("Dátum")},
                          {19, 44, QStringLiteral("Beszállító")},
                          {64, 27, QStringLiteral("Bizonylatszám")},
                          {92, 24, QStringLiteral("Tétel lsz/megnev.")},
                          {117, 16, QStringLiteral("Kötetszám"), Igazitas::Jobb},
                          {136, 31, QStringLiteral("Médiatípus")},
                          {168, 22, QStringLiteral("ár"), Igazitas::Jobb}};
    // The heading row takes 5 mm below the title block, so the header band ends at fej + 5.
    Oszlopfejek(oldalFej, fej, o);
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    // Two lines fit in 8.5 mm. The first runs from 0.5 to 4, and the title below it runs from 4.3
    // to 7.8.
    reszlet.magassag = 8.5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.5, 18, 3.5, QStringLiteral("dat_beszerzes"), B(8));
    reszlet.mezo(19, 0.5, 44, 3.5, QStringLiteral("beszallito_nev"), B(8));
    reszlet.mezo(64, 0.5, 27, 3.5, QStringLiteral("szamla"), B(8));
    reszlet.mezo(92, 0.5, 24, 3.5, QStringLiteral("konyv"), BF(8), Igazitas::Bal, QStringLiteral("00000000"));
    reszlet.mezo(117, 0.5, 16, 3.5, QStringLiteral("kotetszam"), B(8), Igazitas::Jobb);
    reszlet.mezo(136, 0.5, 31, 3.5, QStringLiteral("tipus_nev"), B(8));
    reszlet.mezo(168, 0.5, 22, 3.5, QStringLiteral("ar_vesz"), B(8), Igazitas::Jobb,
                 QStringLiteral("### ### ##0"));
    // The title runs from the number column's left edge to the right margin and wraps instead of
    // being cut off.
    reszlet.mezo(92, 4.3, Szelesseg - 92, 3.5, QStringLiteral("cim"), B(8)).tordel = true;

    osszegzes.magassag = 15;
    osszegzes.felirat(92, 1.5, 40, 4, QStringLiteral("Tételek száma"), BF(9));
    osszegzes.darab(136, 1.5, 54, 4, Hatokor::Jelentes, BF(9));
    osszegzes.felirat(92, 6, 40, 4, QStringLiteral("Kötetszám"), BF(9));
    // Sums the computed field, not kotetszam. A 3-volume book and a periodical whose kotetszam
    // holds a year therefore count 3 here.
    osszegzes.osszeg(136, 6, 54, 4, KotetMezo, Hatokor::Jelentes, BF(9));
    osszegzes.felirat(92, 10.5, 40, 4, QStringLiteral("Besz.érték"), BF(9));
    osszegzes.osszeg(136, 10.5, 54, 4, QStringLiteral("ar_vesz"), Hatokor::Jelentes, BF(9));

    // A periodical (type 5) yields an empty value. Every other item yields its own kotetszam.
    szamoltMezok.insert(KotetMezo, [](const Kornyezet& k) {
        return k.ertek(QStringLiteral("tipus")).toInt() == Folyoirat ? QVariant()
                                                                     : k.ertek(QStringLiteral("kotetszam"));
    });

    LablecEpit();
}

namespace rpt_Beszerzes {

// The period string is built for the subtitle in the constructor. The parameters are set before
// Nyit, so the query opens on that period.
std::unique_ptr<TqrBeszerzes> Keszit(const QDate& tol, const QDate& ig) {
    auto r = std::make_unique<TqrBeszerzes>(TqrAlap::Idoszak(tol, ig));
    r->IdoszakParameter(tol, ig);
    r->Nyit();
    return r;
}

// The report is owned here and destroyed when Futtat returns. Egyeb is the kind of printer
// proposed in the dialog.
void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent) {
    auto r = Keszit(tol, ig);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_Beszerzes
