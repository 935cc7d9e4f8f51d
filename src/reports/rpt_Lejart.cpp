/*
 * Lists overdue loans. These are items not on the shelf (polcon 'N') whose due date is on or
 * before :pdat, with the member and type names, grouped by type name and ordered by due date
 * within each type. Keszit binds the date and opens the query, and Nyomtat prints through the
 * dialog.
 */
#include "reports/rpt_Lejart.h"

using namespace Jel;

TqrLejart::TqrLejart() : TqrAlap(QStringLiteral("Lejárt kölcsönzések"), QStringLiteral("QrLejart")) {
    // An item without an author is listed by its title alone, not after a lone ": ".
    Qry.setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral("konyv.konyv,"),
        QStringLiteral("CONCAT_WS(': ',NULLIF(TRIM(konyv.szerzo),''),COALESCE(konyv.cim,'')) AS cimstr,"),
        QStringLiteral("konyv.dat_kiadva,"), QStringLiteral("konyv.dat_visszakell,"),
        QStringLiteral("ugyfel.ugyfel_nev,"), QStringLiteral("tipus.tipus_nev"), QStringLiteral("FROM konyv"),
        QStringLiteral("LEFT OUTER JOIN ugyfel ON (konyv.ugyfel = ugyfel.ugyfel)"),
        QStringLiteral("LEFT OUTER JOIN tipus ON (konyv.tipus = tipus.tipus)"),
        QStringLiteral("WHERE (konyv.polcon='N') AND (konyv.dat_visszakell<=:pdat)"),
        QStringLiteral("ORDER BY konyv.tipus, konyv.dat_visszakell;")});

    // An empty subtitle: the report has no period or filter to show.
    const double fej = FejlecCim(QStringLiteral("Lejárt kölcsönzések"), QString());
    Oszlopfejek(oldalFej, fej,
                {{0, 18, QStringLiteral("Leltári szám")},
                 {19, 86, QStringLiteral("Tétel megnevezés")},
                 {106, 19, QStringLiteral("Kölcs.dátum")},
                 {126, 19, QStringLiteral("Lejárat dátum")},
                 {146, 44, QStringLiteral("Tag")}});
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    // The query orders by media type but delivers only its name: the groups follow the name.
    csoportMezo = QStringLiteral("tipus_nev");
    csoportFej.magassag = 7;
    // Each group opens with its type name in bold, across the full width.
    csoportFej.mezo(0, 1.5, Szelesseg, 5.5, QStringLiteral("tipus_nev"), BF(11));

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.7, 18, 3.6, QStringLiteral("konyv"), B(8), Igazitas::Bal, QStringLiteral("00000000"));
    // A long author and title wraps within its 86 mm column.
    reszlet.mezo(19, 0.7, 86, 3.6, QStringLiteral("cimstr"), B(8)).tordel = true;
    reszlet.mezo(106, 0.7, 19, 3.6, QStringLiteral("dat_kiadva"), B(8));
    reszlet.mezo(126, 0.7, 19, 3.6, QStringLiteral("dat_visszakell"), B(8));
    reszlet.mezo(146, 0.7, 44, 3.6, QStringLiteral("ugyfel_nev"), B(8));

    LablecEpit();
}

namespace rpt_Lejart {

std::unique_ptr<TqrLejart> Keszit(const QDate& ma) {
    auto r = std::make_unique<TqrLejart>();
    // The due-date limit must be set on the query lines before Nyit opens them.
    TqrAlap::DatumParameter(r->Qry.sorok(), QStringLiteral("pdat"), ma);
    r->Nyit();
    return r;
}

void Nyomtat(QWidget* parent) {
    // Uses Keszit's default date, since no date is passed.
    Keszit()->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_Lejart
