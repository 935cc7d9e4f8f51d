/*
 * Lists the items currently out (polcon = 'N') with their borrowers, one group per member headed
 * by the name and its own column headings, and a signature block at the end. Keszit either drops
 * the signature summary when listing everyone (-1) or narrows the query to one member before
 * opening. Nyomtat sends the list to the loan-slip printer instead of the general one.
 */
#include "reports/rpt_AktualisKolcs.h"

using namespace Jel;

TqrAktualisKolcs::TqrAktualisKolcs()
    : TqrAlap(QStringLiteral("Aktuális kölcsönzések"), QStringLiteral("QrAktualisKolcs")) {
    // The INNER JOINs leave out any lent item whose member or media type row is missing.
    Qry.setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral("konyv.ugyfel,"), QStringLiteral("ugyfel.ugyfel_nev,"),
        QStringLiteral("konyv.konyv,"), QStringLiteral("konyv.azonosito,"), QStringLiteral("konyv.cim,"),
        QStringLiteral("tipus.tipus_nev,"), QStringLiteral("konyv.dat_kiadva,"),
        QStringLiteral("konyv.dat_vissza,"), QStringLiteral("konyv.dat_visszakell"),
        QStringLiteral("FROM konyv"), QStringLiteral("INNER JOIN ugyfel ON (konyv.ugyfel=ugyfel.ugyfel)"),
        QStringLiteral("INNER JOIN tipus ON (konyv.tipus=tipus.tipus)"),
        QStringLiteral("WHERE (konyv.polcon='N')"),
        QStringLiteral("ORDER BY konyv.ugyfel,konyv.dat_vissza;")});

    const double fej = FejlecCim(QStringLiteral("Kölcsönzés"), QString());
    // The page header holds only the title, since the column headings repeat in every group header
    // instead.
    oldalFej.magassag = fej;
    oldalFej.alsoVonal = true;

    // Each member: the name, then the column headings.
    csoportMezo = QStringLiteral("ugyfel");
    csoportFej.magassag = 11;
    csoportFej.mezo(0, 1.5, Szelesseg, 5.5, QStringLiteral("ugyfel_nev"), BF(11));
    // The headings sit 7 mm down in the 11 mm group header, below the member's name.
    Oszlopfejek(csoportFej, 7,
                {{0, 18, QStringLiteral("Azonosító")},
                 {19, 24, QStringLiteral("Saját azonosító")},
                 {44, 22, QStringLiteral("Médiatípus")},
                 {67, 83, QStringLiteral("Tétel megnevezés")},
                 {151, 19, QStringLiteral("Kölcs.dátum")},
                 {171, 19, QStringLiteral("Lejárat dátum")}});
    csoportFej.alsoVonal = true;

    reszlet.magassag = 5;
    reszlet.alsoVonal = true;
    // The item number is zero-padded to eight digits, so 123 prints as 00000123.
    reszlet.mezo(0, 0.7, 18, 3.6, QStringLiteral("konyv"), B(8), Igazitas::Bal, QStringLiteral("00000000"));
    reszlet.mezo(19, 0.7, 24, 3.6, QStringLiteral("azonosito"), B(8));
    reszlet.mezo(44, 0.7, 22, 3.6, QStringLiteral("tipus_nev"), B(8));
    // Only the title column wraps; its row grows rather than losing words.
    reszlet.mezo(67, 0.7, 83, 3.6, QStringLiteral("cim"), B(8)).tordel = true;
    reszlet.mezo(151, 0.7, 19, 3.6, QStringLiteral("dat_kiadva"), B(8));
    reszlet.mezo(171, 0.7, 19, 3.6, QStringLiteral("dat_visszakell"), B(8));

    // One member's list is signed like a receipt.
    Alairasok(osszegzes, QStringLiteral("átvétel igazolás"));

    LablecEpit();
}

namespace rpt_AktualisKolcs {

std::unique_ptr<TqrAktualisKolcs> Keszit(int ugyfel) {
    auto r = std::make_unique<TqrAktualisKolcs>();
    // With -1 the list covers every member, so the signature block is left out.
    if (ugyfel == -1)
        r->osszegzes.engedelyezett = false;
    else
        TqrAlap::Szukit(r->Qry.sorok(), QStringLiteral(" AND (konyv.ugyfel="), ugyfel);
    r->Nyit();
    return r;
}

void Nyomtat(int ugyfel, QWidget* parent) {
    // The unique_ptr returned by Keszit lives only until Futtat returns.
    Keszit(ugyfel)->Futtat(TqrAlap::Nyomtato::KolcsJegy, parent);
}

} // namespace rpt_AktualisKolcs
