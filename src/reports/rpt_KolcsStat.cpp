/*
 * Prints the monthly loan figures from kolcsstat: a month column, then six equal columns t1..t6
 * headed by the names of the first six media types, with each column summed at the end. TipusNevek
 * reads those names and refuses to continue when fewer than six exist. Keszit passes them to the
 * constructor and opens the query.
 */
#include "reports/rpt_KolcsStat.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"

using namespace Jel;

namespace {
// The count of figure columns, t1 to t6, fixed in the kolcsstat layout.
constexpr int Tipusok = 6;
constexpr double HonapW = 24;
} // namespace

TqrKolcsStat::TqrKolcsStat(const QString& alcim, const QStringList& tipusok)
    : TqrAlap(QStringLiteral("Kölcsönzések statisztika"), QStringLiteral("QrKolcsStat")) {
    Qry.setSql(QStringList{QStringLiteral("SELECT * FROM kolcsstat"), QStringLiteral("ORDER BY 1;")});

    const double fej = FejlecCim(QStringLiteral("Kölcsönzések statisztika"), alcim);
    // The six columns share what the month column leaves. With a 190 mm width, each one gets (190
    // - 24) / 6 ≈ 27.7 mm.
    const double w = (Szelesseg - HonapW) / Tipusok;
    auto x = [w](int i) { return HonapW + i * w; };
    // The month column is 1 mm narrower than its slot, which leaves a gap before t1.
    QList<Oszlop> o{{0, HonapW - 1, QStringLiteral("Hónap")}};
    for (int i = 0; i < Tipusok; ++i)
        o.append({x(i), w, tipusok.value(i), Igazitas::Kozep});
    Oszlopfejek(oldalFej, fej, o);
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    reszlet.mezo(0, 0.7, HonapW - 1, 3.6, QStringLiteral("honap"), B(9));
    for (int i = 0; i < Tipusok; ++i)
        reszlet.mezo(x(i), 0.7, w, 3.6, QStringLiteral("t%1").arg(i + 1), B(9), Igazitas::Kozep);

    osszegzes.magassag = 7;
    osszegzes.felsoVonal = true;
    for (int i = 0; i < Tipusok; ++i)
        osszegzes.osszeg(x(i), 1.5, w, 4, QStringLiteral("t%1").arg(i + 1), Hatokor::Jelentes, BF(9),
                         Igazitas::Kozep);

    LablecEpit();
}

namespace rpt_KolcsStat {

QStringList TipusNevek() {
    QStringList nevek;
    KozosDB::ListaFeltolt(nevek, QStringLiteral("SELECT tipus_nev FROM tipus ORDER BY tipus;"));
    if (nevek.size() < Tipusok)
        throw LapindaHiba(QStringLiteral("A kölcsönzési statisztikához legalább hat médiatípus kell, "
                                         "az adatbázisban csak %1 van.")
                              .arg(nevek.size()));
    // With more than six types, only the first six by key are kept, matching t1..t6.
    return nevek.mid(0, Tipusok);
}

std::unique_ptr<TqrKolcsStat> Keszit(const QString& alcim) {
    auto r = std::make_unique<TqrKolcsStat>(alcim, TipusNevek());
    r->Nyit();
    return r;
}

void Nyomtat(const QString& alcim, QWidget* parent) {
    // The temporary report lives until the end of this statement, so it exists for the whole run.
    Keszit(alcim)->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rpt_KolcsStat
