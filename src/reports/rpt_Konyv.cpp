/*
 * Simple book list built on the caller's SQL, which is optionally narrowed to one item. There are
 * five columns: number, author, title, publisher and price. Genre and series go on a second line
 * under the title and publisher. The summary gives the count and the total purchase price.
 */
#include "reports/rpt_Konyv.h"

using namespace Jel;

TqrKonyv::TqrKonyv(const QString& alcim)
    : TqrAlap(QStringLiteral("Egyszerű lista nyomtatás"), QStringLiteral("QrKonyv")) {
    const double fej = FejlecCim(QStringLiteral("Könyvek listája"), alcim);
    const QList<Oszlop> o{{0, 18, QStringLiteral("Lelt.szám")},
                          {19, 45, QStringLiteral("Szerző")},
                          {65, 60, QStringLiteral("Cím")},
                          {126, 44, QStringLiteral("Kiadó")},
                          {171, 19, QStringLiteral("Ár"), Igazitas::Jobb}};
    Oszlopfejek(oldalFej, fej, o);
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    reszlet.magassag = 8;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.5, 18, 3.5, QStringLiteral("konyv"), B(8));
    reszlet.mezo(19, 0.5, 45, 3.5, QStringLiteral("szerzo"), B(8));
    // The title is bold. The genre in 7-point type goes below it in the same column.
    reszlet.mezo(65, 0.5, 60, 3.5, QStringLiteral("cim"), BF(8));
    reszlet.mezo(65, 4, 60, 3.5, QStringLiteral("mufaj_nev"), B(7));
    reszlet.mezo(126, 0.5, 44, 3.5, QStringLiteral("kiado_nev"), B(8));
    reszlet.mezo(126, 4, 44, 3.5, QStringLiteral("sorozat_nev"), B(7));
    reszlet.mezo(171, 0.5, 19, 3.5, QStringLiteral("ar_vesz"), B(8), Igazitas::Jobb,
                 QStringLiteral("### ### ##0"));

    // The count sits under the publisher column. The price total covers 160..190, so it ends where
    // the price column ends.
    osszegzes.magassag = 7;
    osszegzes.felirat(0, 1.5, 40, 4, QStringLiteral("Összesen"), BF(9));
    osszegzes.darab(126, 1.5, 30, 4, Hatokor::Jelentes, BF(9));
    osszegzes.osszeg(160, 1.5, 30, 4, QStringLiteral("ar_vesz"), Hatokor::Jelentes, BF(9));

    LablecEpit();
}

namespace rpt_Konyv {

// sql is a copy, so Szukit's narrowing changes only this list, never the caller's.
std::unique_ptr<TqrKonyv> Keszit(const QString& alcim, QStringList sql, int konyv) {
    auto r = std::make_unique<TqrKonyv>(alcim);
    // Narrows the query to item konyv with an added "AND (konyv=" condition.
    TqrAlap::Szukit(sql, QStringLiteral(" AND (konyv="), konyv);
    r->Qry.setSql(sql);
    r->Nyit();
    return r;
}

void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    auto r = Keszit(alcim, sql, konyv);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_Konyv
