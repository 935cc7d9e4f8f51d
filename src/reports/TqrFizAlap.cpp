/*
 * Lays out the shared fee report: a page header with title, subtitles, owner fields and four
 * column headings, a group header with the group's name, detail rows, a group footer with its sum,
 * and a final total. The Terv alone picks the grouping field, the second column, bold amounts and
 * the footer size, so derived reports differ only in their Terv and query. Sql builds the matching
 * query. It must yield datum, lejarat, osszeg and every field the Terv names.
 */
#include "reports/TqrFizAlap.h"

using namespace Jel;

TqrFizAlap::TqrFizAlap(const QString& cim_, const QString& kod_, const Terv& t) : TqrAlap(cim_, kod_) {
    const double fej = FejlecCim(t.fejCim, t.alcimek, t.tulajMezok);
    // These x and width pairs (0/22, 25/85, 115/22, 150/40) match the detail fields below; change
    // both together.
    const QList<Oszlop> o{{0, 22, QStringLiteral("Dátum")},
                          {25, 85, t.csoport.masodikFelirat},
                          {115, 22, QStringLiteral("Lejárat")},
                          {150, 40, QStringLiteral("összeg"), Igazitas::Jobb}};
    Oszlopfejek(oldalFej, fej, o, 10);
    oldalFej.magassag = fej + 6;
    oldalFej.alsoVonal = true;

    // A group starts whenever this field changes, so the query's ORDER BY must keep equal values
    // together.
    csoportMezo = t.csoport.mezo;
    csoportFej.magassag = 7;
    csoportFej.mezo(0, 1.5, 150, 5, t.csoport.nevMezo, BF(11));

    const QString penz = QStringLiteral("### ### ##0");
    const Betu b = B(9);
    const Betu osszegBetu = t.felkoverOsszeg ? BF(9) : B(9);
    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.5, 22, 4, QStringLiteral("datum"), b);
    reszlet.mezo(25, 0.5, 85, 4, t.csoport.masodikMezo, b);
    reszlet.mezo(115, 0.5, 22, 4, QStringLiteral("lejarat"), b);
    reszlet.mezo(150, 0.5, 40, 4, QStringLiteral("osszeg"), osszegBetu, Igazitas::Jobb, penz);

    csoportLab.magassag = 7;
    csoportLab.felirat(115, 1, 30, 4.5, QStringLiteral("összesen"), BF(9));
    // The group footer sums within its group, while the final total sums over the whole report.
    csoportLab.osszeg(150, 1, 40, 4.5, QStringLiteral("osszeg"), Hatokor::Csoport, BF(9));

    osszegzes.magassag = 9;
    osszegzes.felsoVonal = true;
    osszegzes.felirat(115, 2, 35, 5, QStringLiteral("Mindösszesen"), BF(10));
    osszegzes.osszeg(150, 2, 40, 5, QStringLiteral("osszeg"), Hatokor::Jelentes, BF(10));

    LablecEpit(Lablec::Dij, true, t.lablecPont);
}

QStringList TqrFizAlap::Sql(bool fiztipOszlop, const QString& where, const QString& order) {
    QStringList s{QStringLiteral("SELECT"), QStringLiteral("ugyfel.ugyfel,"),
                  QStringLiteral("ugyfel.ugyfel_nev,")};
    // The title key is added only on request; the by-title layout needs it as its group field
    // "fiztip".
    if (fiztipOszlop) s << QStringLiteral("ugyfel_fiz.fiztip,");
    // Every selected field but the last ends with a comma, which lets the optional column slot in
    // without breaking the list.
    s << QStringLiteral("CASE WHEN fiztip.fiztip IS NULL THEN '(törölt jogcím)' ELSE fiztip.fiztip_nev END "
                        "AS fiztip_nev,")
      << QStringLiteral("ugyfel_fiz.datum,") << QStringLiteral("ugyfel_fiz.lejarat,")
      << QStringLiteral("ugyfel_fiz.osszeg") << QStringLiteral("FROM ugyfel")
      << QStringLiteral("INNER JOIN ugyfel_fiz ON (ugyfel.ugyfel = ugyfel_fiz.ugyfel)")
      << QStringLiteral("LEFT JOIN fiztip ON (ugyfel_fiz.fiztip = fiztip.fiztip)") << where << order;
    return s;
}
