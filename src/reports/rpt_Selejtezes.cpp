/*
 * Lays out the list of items discarded between two days, ordered by title. The constructor sets
 * the query, the header, a one-line detail band and a summary with the count and the total
 * purchase price. Keszit binds the days and opens the query, and Nyomtat runs the result on the
 * Egyeb printer kind.
 */
#include "reports/rpt_Selejtezes.h"

using namespace Jel;

// The title in the footer and of the print job is this list's own: a discard list that called
// itself "Beszerzések időszakra" would be filed with the acquisitions.
TqrSelejtezes::TqrSelejtezes(const QString& idoszak)
    : TqrAlap(QStringLiteral("Selejtezések időszakra"), QStringLiteral("QrBeszerzes")) {
    // Only items marked selejt='I' with a discard day in the period are listed. The media type is
    // an inner join, so an item without a type is left out, while a missing reason is a left join
    // and only leaves its column empty.
    Qry.setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral("konyv.konyv,"), QStringLiteral("konyv.dat_selejt,"),
        QStringLiteral("konyv.cim,"), QStringLiteral("tipus.tipus_nev,"), QStringLiteral("konyv.ar_vesz,"),
        QStringLiteral("selejtok.selejtok_nev"), QStringLiteral("FROM konyv"),
        QStringLiteral("JOIN tipus ON (konyv.tipus = tipus.tipus)"),
        QStringLiteral("LEFT JOIN selejtok ON (konyv.selejtok = selejtok.selejtok)"),
        QStringLiteral("WHERE (konyv.dat_selejt BETWEEN :d1 AND :d2) AND (konyv.selejt='I')"),
        QStringLiteral("ORDER BY konyv.cim;")});

    const double fej = FejlecCim(QStringLiteral("Selejtezések időszakra"), idoszak);
    // The left edges and widths match the detail fields below. Beszerzési ár is right aligned,
    // like its field.
    const QList<Oszlop> o{{0, 18, QStringLiteral("Dátum")},
                          {19, 17, QStringLiteral("Azonosító")},
                          {37, 58, QStringLiteral("Tétel megnevezés")},
                          {97, 23, QStringLiteral("Médiatípus")},
                          {121, 24, QStringLiteral("Beszerzési ár"), Igazitas::Jobb},
                          {149, 41, QStringLiteral("Selejtezés oka")}};
    // The extra 9 passed here matches the 9 given to the detail and summary fonts; the loan lists
    // leave it out.
    Oszlopfejek(oldalFej, fej, o, 9);
    oldalFej.magassag = fej + 5.5;
    oldalFej.alsoVonal = true;

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.5, 18, 4, QStringLiteral("dat_selejt"), B(9));
    reszlet.mezo(19, 0.5, 17, 4, QStringLiteral("konyv"), B(9), Igazitas::Bal, QStringLiteral("00000000"));
    reszlet.mezo(37, 0.5, 58, 4, QStringLiteral("cim"), B(9)).tordel = true;
    reszlet.mezo(97, 0.5, 23, 4, QStringLiteral("tipus_nev"), B(9));
    reszlet.mezo(121, 0.5, 24, 4, QStringLiteral("ar_vesz"), B(9), Igazitas::Jobb,
                 QStringLiteral("### ### ##0"));
    reszlet.mezo(149, 0.5, 41, 4, QStringLiteral("selejtok_nev"), B(9));

    // Two summary rows, with the label at 97 and the value at 141: at 1.5 (to 5.5) and at 6 (to
    // 10), both inside the band's height of 11.
    osszegzes.magassag = 11;
    osszegzes.felirat(97, 1.5, 40, 4, QStringLiteral("Tételek száma"), BF(9));
    // darab and the osszeg below both take the Jelentes scope, so the count and the value are
    // taken over the same rows.
    osszegzes.darab(141, 1.5, 49, 4, Hatokor::Jelentes, BF(9));
    osszegzes.felirat(97, 6, 40, 4, QStringLiteral("Selejtezési érték"), BF(9));
    osszegzes.osszeg(141, 6, 49, 4, QStringLiteral("ar_vesz"), Hatokor::Jelentes, BF(9));

    LablecEpit(Lablec::Normal, false);
}

namespace rpt_Selejtezes {

std::unique_ptr<TqrSelejtezes> Keszit(const QDate& tol, const QDate& ig) {
    auto r = std::make_unique<TqrSelejtezes>(TqrAlap::Idoszak(tol, ig));
    r->IdoszakParameter(tol, ig);
    r->Nyit();
    return r;
}

void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent) {
    auto r = Keszit(tol, ig);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_Selejtezes
