/*
 * Lays out the A4 loan receipt. The header holds the owner block with the loan number and date
 * boxes on the left, and the title with the member box on the right. The column headings sit below
 * whichever side ends lower. Each current loan takes one row, and the summary band holds the
 * signature lines. The data comes from rpt_Kolcsonzes80::Adatok, shared with the roll receipt.
 * Nyomtat switches to the roll when the workstation setting Blokk80 is on.
 */
#include "reports/rpt_Kolcsonzes.h"

#include "core/Beall.h"
#include "reports/rpt_Kolcsonzes80.h"

using namespace Jel;

// The title is left empty here; Adatok later sets it to the loan number.
TqrKolcsonzes::TqrKolcsonzes() : TqrAlap(QString(), QStringLiteral("QrAktualisKolcs")) {
    Sav& f = oldalFej;
    // Left: the owner, and under it the loan number and the day.
    const double bal = 80;
    // TulajdonosBlokk returns the height of the owner lines. The boxes start 1.5 mm below them.
    const double tb = TulajdonosBlokk(
        f, 0, 0, bal, {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("telefon")},
        Igazitas::Kozep);
    const double y = tb + 1.5;
    // Two boxes share the 80 mm left side with a 2 mm gap: (80 - 2) / 2 = 39, so they sit at 0..39
    // and 41..80.
    const double fel = (bal - 2) / 2;
    f.keret(0, y, fel, 10);
    f.felirat(1, y + 0.5, fel - 2, 3.5, QStringLiteral("Sorszám"), B(7));
    f.mezo(0, y + 4.5, fel, 5, QStringLiteral("kolcsonzesstr"), BF(10), Igazitas::Kozep);
    f.keret(fel + 2, y, fel, 10);
    f.felirat(fel + 3, y + 0.5, fel - 2, 3.5, QStringLiteral("Dátum"), B(7));
    // The date is the day the receipt is printed, not a field of the row.
    f.kifejezes(
        fel + 2, y + 4.5, fel, 5, [](const Kornyezet& k) { return Formaz(k.nyomtatva.date(), {}); }, BF(10),
        Igazitas::Kozep);
    // Right: the title, and under it the member.
    const double jx = 100, jw = Szelesseg - jx;
    f.felirat(jx, 0, jw, 8, QStringLiteral("Kölcsönzés"), BF(16), Igazitas::Jobb);
    f.keret(jx, 10, jw, 11);
    f.felirat(jx + 1.5, 11, 28, 4.5, QStringLiteral("Kölcsönző tag"), B(9));
    f.mezo(jx + 30, 11, jw - 31.5, 4.5, QStringLiteral("ugyfel_nev"), BF(10));
    f.felirat(jx + 1.5, 15.8, 28, 4.5, QStringLiteral("Kártyaszám"), B(9));
    f.mezo(jx + 30, 15.8, jw - 31.5, 4.5, QStringLiteral("ugyfelkodstr"), BF(10));

    // The headings start 4 mm below the lower of the left boxes (y + 10) and the member box, whose
    // bottom is at 10 + 11 = 21. For example, tb = 12 gives y = 13.5, so o = max(23.5, 21) + 4 =
    // 27.5.
    const double o = std::max(y + 10, 21.0) + 4;
    const QList<Oszlop> oszlopok{
        {0, 17, QStringLiteral("Azonosító")},     {18, 22, QStringLiteral("Saját azon.")},
        {41, 20, QStringLiteral("Médiatípus")},   {62, 83, QStringLiteral("Tétel megnevezés")},
        {146, 20, QStringLiteral("Kölcs.dátum")}, {167, 23, QStringLiteral("Lejárat dátum")}};
    Oszlopfejek(f, o, oszlopok, 9);
    // The heading row takes 5.5 mm below o.
    f.magassag = o + 5.5;
    f.alsoVonal = true;

    Sav& r = reszlet;
    r.magassag = 5.5;
    r.alsoVonal = true;
    r.mezo(0, 0.8, 17, 4, QStringLiteral("konyv"), B(9), Igazitas::Bal, QStringLiteral("00000000"));
    r.mezo(18, 0.8, 22, 4, QStringLiteral("azonosito"), B(9));
    r.mezo(41, 0.8, 20, 4, QStringLiteral("tipus_nev"), B(9));
    // A long title wraps instead of being cut off at 83 mm.
    r.mezo(62, 0.8, 83, 4, QStringLiteral("cimstr"), B(9)).tordel = true;
    r.mezo(146, 0.8, 20, 4, QStringLiteral("dat_kiadva"), B(9));
    r.mezo(167, 0.8, 23, 4, QStringLiteral("dat_visszakell"), B(9));

    // The signature lines after the last item.
    Alairasok(osszegzes, QStringLiteral("Átvétel igazolás"));

    LablecEpit();
}

namespace rpt_Kolcsonzes {

std::unique_ptr<TqrKolcsonzes> Keszit(int ugyfel) {
    auto r = std::make_unique<TqrKolcsonzes>();
    // Adatok sets the query, opens it and sets the title, so the report is returned ready to run.
    rpt_Kolcsonzes80::Adatok(*r, ugyfel);
    return r;
}

void Nyomtat(int ugyfel, QWidget* parent) {
    // The roll path prints at once. It takes no parent and shows no dialog.
    if (Beall.Blokk80) {
        rpt_Kolcsonzes80::Nyomtat(ugyfel);
        return;
    }
    Keszit(ugyfel)->Futtat(TqrAlap::Nyomtato::KolcsJegy, parent);
}

} // namespace rpt_Kolcsonzes
