/*
 * Lays out the loan receipt for a 74 mm roll. The header stacks the title, the member box, the
 * owner block, and the loan number and date boxes, then two heading lines. Each item takes two
 * lines. The summary band carries the signature lines and the small footer texts, because the page
 * footer is switched off. Adatok fills the report, whether roll or A4, from sp_kolcsonzes and sets
 * its title. Nyomtat sends the receipt straight to the receipt printer through JelentesKimenet.
 */
#include "reports/rpt_Kolcsonzes80.h"

#include "core/Beall.h"
#include "reports/JelentesKimenet.h"

using namespace Jel;

namespace {
// The roll's width; the content keeps 1 mm from both edges.
constexpr double Tekercs = 74.0;
constexpr double X = 1.0;
// 74 - 2 × 1 = 72 mm usable width.
constexpr double W = Tekercs - 2 * X;
} // namespace

TqrKolcsonzes80::TqrKolcsonzes80() : TqrAlap(QString(), QStringLiteral("QrAktualisKolcs")) {
    // A single tall page of 1000 mm stands for the roll. Margins are 1 mm at the top and 10 mm at
    // the bottom.
    lapMeret = QPageSize(QSizeF(Tekercs, 1000), QPageSize::Millimeter, QStringLiteral("Blokk 80 mm"),
                         QPageSize::ExactMatch);
    margok = QMarginsF(0, 1, 0, 10);
    tekercs = true;

    Sav& f = oldalFej;
    f.keret(X, 0, W, 9);
    f.felirat(X, 0.5, W, 8, QStringLiteral("Kölcsönzés"), BF(16), Igazitas::Kozep);
    f.keret(X, 10, W, 10);
    f.felirat(X + 1, 10.7, 24, 4.2, QStringLiteral("Kölcsönző tag"), B(9));
    f.mezo(X + 25, 10.7, W - 26, 4.2, QStringLiteral("ugyfel_nev"), B(9));
    f.felirat(X + 1, 15.1, 24, 4.2, QStringLiteral("Kártyaszám"), B(9));
    f.mezo(X + 25, 15.1, W - 26, 4.2, QStringLiteral("ugyfelkodstr"), B(9));
    // Starts at 21, 1 mm below the member box, which ends at 10 + 10 = 20.
    const double tb = TulajdonosBlokk(
        f, X, 21, W, {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("telefon")},
        Igazitas::Kozep);
    // tb is the owner block's height, so the boxes start 1 mm below it: 21 + tb + 1.
    const double y = 22 + tb;
    // (72 - 1) / 2 = 35.5. The boxes run from 1 to 36.5 and from 37.5 to 73, with a 1 mm gap.
    const double fel = (W - 1) / 2;
    f.keret(X, y, fel, 10);
    f.felirat(X + 1, y + 0.5, fel - 2, 3.5, QStringLiteral("Sorszám"), B(7));
    f.mezo(X, y + 4.5, fel, 5, QStringLiteral("kolcsonzesstr"), BF(10), Igazitas::Kozep);
    f.keret(X + fel + 1, y, fel, 10);
    f.felirat(X + fel + 2, y + 0.5, fel - 2, 3.5, QStringLiteral("Dátum"), B(7));
    f.kifejezes(
        X + fel + 1, y + 4.5, fel, 5, [](const Kornyezet& k) { return Formaz(k.nyomtatva.date(), {}); },
        BF(10), Igazitas::Kozep);
    // The headings start 1 mm below the 10 mm boxes.
    const double o = y + 11;
    Oszlopfejek(f, o,
                {{X, 20, QStringLiteral("Azonosító")}, {X + 21, W - 21, QStringLiteral("Tétel megnevezés")}},
                8);
    // The second line's heading, at the right.
    f.felirat(X, o + 4, W, 4, QStringLiteral("Lejárat dátum"), BD(8), Igazitas::Jobb);
    // Two heading lines of 4 mm each, plus 0.5 mm.
    f.magassag = o + 8.5;
    f.alsoVonal = true;

    // Two lines an item; a long title wraps and takes the second line down with it.
    Sav& r = reszlet;
    // The lines start at 0.5 and 4.4 and are 3.8 mm tall each, so the band ends at 8.2, inside
    // 8.6.
    r.magassag = 8.6;
    r.alsoVonal = true;
    r.mezo(X, 0.5, 20, 3.8, QStringLiteral("konyv"), B(8), Igazitas::Bal, QStringLiteral("00000000"));
    r.mezo(X + 21, 0.5, W - 21, 3.8, QStringLiteral("cimstr"), B(8)).tordel = true;
    r.mezo(X + 3, 4.4, 40, 3.8, QStringLiteral("tipus_nev"), B(8)).alul = true;
    r.mezo(X + 44, 4.4, W - 44, 3.8, QStringLiteral("dat_visszakell"), B(8), Igazitas::Jobb).alul = true;

    // Signature lines, then the footer's texts: a roll has no page footer.
    Sav& s = osszegzes;
    // The signature line is at 13, with captions down to 17. The footer texts follow at 19 and
    // 21.5, ending at 24.
    s.magassag = 24;
    const double al = 13;
    s.vonal(X + 2, al, X + fel - 2, al);
    s.felirat(X + 2, al + 0.5, fel - 4, 3.5, QStringLiteral("Könyvtáros"), B(8), Igazitas::Kozep);
    s.vonal(X + fel + 3, al, X + W - 2, al);
    s.felirat(X + fel + 3, al + 0.5, fel - 4, 3.5, QStringLiteral("átvétel igazolás"), B(8), Igazitas::Kozep);
    const Betu kicsi = B(5);
    // The footer is split in halves (36 mm) on its first line and in thirds (24 mm) on its second.
    s.felirat(X, 19, W / 2, 2.5, QStringLiteral("Lapinda.Net"), kicsi);
    s.kifejezes(
        X + W / 2, 19, W / 2, 2.5, [](const Kornyezet& k) { return k.cim; }, kicsi, Igazitas::Jobb);
    s.kifejezes(
        X, 21.5, W / 3, 2.5, [](const Kornyezet& k) { return DatumIdo(k.nyomtatva); }, kicsi);
    s.felirat(X + W / 3, 21.5, W / 3, 2.5, WebCim(), kicsi, Igazitas::Kozep);
    s.kifejezes(
        X + 2 * W / 3, 21.5, W / 3, 2.5, [](const Kornyezet& k) { return k.kod; }, kicsi, Igazitas::Jobb);
    // Without this, a page footer would be added after the summary on the roll.
    oldalLab.engedelyezett = false;
}

namespace rpt_Kolcsonzes80 {

void Adatok(TqrAlap& r, int ugyfel) {
    // A procedure that returns rows: the data set runs its CALL unprepared. The member is our own
    // integer key.
    r.Qry.setSql(QStringLiteral("CALL sp_kolcsonzes(%1);").arg(ugyfel));
    // The query must be opened before the title is read, because the title comes from the opened
    // rows.
    r.Nyit();
    // The title is the first row's kolcsonzesstr. It is empty when the member has no current
    // loans.
    r.cim = r.Qry.ures() ? QString() : r.Qry.szoveg(0, r.Qry.mezoIndex(QStringLiteral("kolcsonzesstr")));
}

std::unique_ptr<TqrKolcsonzes80> Keszit(int ugyfel) {
    auto r = std::make_unique<TqrKolcsonzes80>();
    Adatok(*r, ugyfel);
    return r;
}

void Nyomtat(int ugyfel) {
    auto r = Keszit(ugyfel);
    // Prints at once, with no dialog and no preview. The report is destroyed when Nyomtat returns.
    JelentesKimenet::aktualis().nyomtat(*r, Beall.KolcsJegyNyomtato);
}

} // namespace rpt_Kolcsonzes80
