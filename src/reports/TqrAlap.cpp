/*
 * Implements the base every report layout shares. A layout sets Qry's SQL, which the parameter
 * helpers may rewrite first. It then calls Nyit, which opens the query, binds it as the report's
 * data and loads the owner record into tulaj, and finally Futtat. Futtat asks for the output type
 * and passes the report to the current JelentesKimenet or to the CSV export. The header,
 * owner-block, column-heading, signature and footer helpers add elements to a band in millimetres.
 * The header and owner-block helpers return the height used, so callers can stack the next element
 * below it.
 */
#include "reports/TqrAlap.h"

#include "core/Beall.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"
#include "core/Verzio.h"
#include "reports/JelentesKimenet.h"
#include "reports/Hatarolt.h"
#include "reports/NyomValaszt.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Jel;

QString TqrAlap::WebCim() {
    return QStringLiteral("www.lapinda.hu");
}

TqrAlap::TqrAlap(const QString& cim_, const QString& kod_) {
    cim = cim_;
    kod = kod_;
}

// The query is opened and bound before the owner record is read, so a failing query throws before
// the owner view is touched. tulaj is cleared first, so a second Nyit leaves no stale owner
// fields.
void TqrAlap::Nyit() {
    Qry.nyit();
    setAdat(&Qry);
    tulaj.clear();
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    // Field names are stored in lower case, so lookups such as "tulajdonos" match whatever case
    // the view reports. Only the first row is read; if the view has no rows, tulaj stays empty.
    if (!q.exec(QStringLiteral("SELECT * FROM vw_tulajdonos;"))) throw LapindaHiba::sqlbol(q.lastError());
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            tulaj.insert(r.fieldName(i).toLower(), q.value(i));
    }
}

void TqrAlap::Futtat(Nyomtato beallitas, QWidget* parent) {
    // A local copy of the configured printer is used. The dialog may replace it, but the setting
    // itself is not written back here.
    QString nyomtato = beallitas == Nyomtato::KolcsJegy ? Beall.KolcsJegyNyomtato : Beall.EgyebNyomtato;
    const int valasztas = Tfrm_NyomValaszt::Valaszt(nyomtato, parent);
    JelentesKimenet& ki = JelentesKimenet::aktualis();
    switch (valasztas) {
    case Tfrm_NyomValaszt::Elonezet:
        ki.elonezet(*this, nyomtato, parent);
        break;
    case Tfrm_NyomValaszt::Nyomtatas:
        ki.nyomtat(*this, nyomtato);
        break;
    case Tfrm_NyomValaszt::Excelbe:
        // Every column of the query, not only the printed ones.
        Hatarolt::Export(Qry, parent);
        break;
    // Megsem (cancel) lands here, and nothing is shown, printed or exported.
    default:
        break;
    }
}

// The height starts with 1 mm of top padding. Each "tulajdonos" line adds 5 mm and every other
// field adds 4.2 mm, then 1 mm of bottom padding follows. With the default three fields that is 1
// + 5 + 4.2 + 4.2 + 1 = 15.4 mm. The text is inset 1.5 mm on each side, and the box, when drawn,
// covers the full height.
double TqrAlap::TulajdonosBlokk(Sav& s, double x, double y, double w, const QStringList& tulajMezok,
                                Igazitas ig, bool keret) {
    double h = 1;
    for (const QString& m : tulajMezok) {
        const bool fo = m == QStringLiteral("tulajdonos");
        s.tulajMezo(x + 1.5, y + h, w - 3, fo ? 5 : 4.2, m, fo ? BF(10) : B(9), ig);
        h += fo ? 5 : 4.2;
    }
    h += 1;
    if (keret) s.keret(x, y, w, h);
    return h;
}

// An empty subtitle passes no lines at all, rather than an empty line that would still take 5 mm.
double TqrAlap::FejlecCim(const QString& fejCim, const QString& alcim, const QStringList& tulajMezok) {
    return FejlecCim(fejCim, alcim.isEmpty() ? QList<FejSor>{} : QList<FejSor>{{alcim, BF(10)}}, tulajMezok);
}

double TqrAlap::FejlecCim(const QString& fejCim, const QList<FejSor>& sorok, const QStringList& tulajMezok) {
    oldalFej.felirat(0, 0, 110, 8, fejCim, BF(16));
    double h = 9;
    for (const FejSor& s : sorok) {
        const double sm = std::max(4.0, s.betu.pont * 0.5);
        oldalFej.felirat(0, h, 115, sm, s.szoveg, s.betu);
        h += sm;
    }
    const double tb = TulajdonosBlokk(oldalFej, Szelesseg - 72, 0, 72, tulajMezok);
    return std::max(h, tb) + 2;
}

// Every heading uses the same row height, half the point size: at the default 8 pt it is 4 mm.
void TqrAlap::Oszlopfejek(Sav& s, double y, const QList<Oszlop>& oszlopok, double pont) {
    for (const Oszlop& o : oszlopok)
        s.felirat(o.x, y, o.w, pont * 0.5, o.felirat, BD(pont), o.igazitas);
}

// The two signature lines are drawn at 20 mm, from x 5 to 70 and from 120 to 185, with their
// captions centred 0.5 mm below them, 65 mm wide. The band is 28 mm high.
void TqrAlap::Alairasok(Sav& s, const QString& jobb) {
    s.magassag = 28;
    s.vonal(5, 20, 70, 20);
    s.felirat(5, 20.5, 65, 4.5, QStringLiteral("Könyvtáros"), B(9), Igazitas::Kozep);
    s.vonal(120, 20, 185, 20);
    s.felirat(120, 20.5, 65, 4.5, jobb, B(9), Igazitas::Kozep);
}

// The old elements are cleared first, so a second call replaces the footer instead of adding to
// it. The height is 1 mm plus three rows of half the point size each. At 6 pt each row is 3 mm,
// the footer is 10 mm and the thirds are 190 / 3 ≈ 63.3 mm. The kifejezes entries take their text
// from the print context (date, page, row count, title, code) rather than from fixed strings.
void TqrAlap::LablecEpit(Lablec fajta, bool vonal, double pont, double szelesseg) {
    Sav& s = oldalLab;
    s.elemek.clear();
    s.felsoVonal = vonal;
    const double sor = pont * 0.5;
    s.magassag = 1 + 3 * sor;
    const double w3 = szelesseg / 3;
    const Betu b = B(pont);
    auto datum = [](const Kornyezet& k) { return DatumIdo(k.nyomtatva); };
    auto oldal = [](const QString& elo) {
        return [elo](const Kornyezet& k) { return elo + QString::number(k.oldal); };
    };
    auto sorok = [](const Kornyezet& k) {
        return QStringLiteral("sorok száma: ") + QString::number(k.reszletSzam);
    };
    auto c = [](const Kornyezet& k) { return k.cim; };
    auto kd = [](const Kornyezet& k) { return k.kod; };
    const double y1 = 1, y2 = 1 + sor, y3 = 1 + 2 * sor;
    // In the first two rows, the left entries span two thirds from 0, and the right-aligned title
    // and code span two thirds from w3. The two overlap in the middle third. The early return
    // keeps the normal rows out of this footer.
    if (fajta == Lablec::Csoportos) {
        s.kifejezes(
            0, y1, w3 * 2, sor,
            [](const Kornyezet& k) { return QStringLiteral("nyomtatva: ") + DatumIdo(k.nyomtatva); }, b);
        s.kifejezes(w3, y1, w3 * 2, sor, c, b, Igazitas::Jobb);
        s.kifejezes(0, y2, w3 * 2, sor, sorok, b);
        s.kifejezes(w3, y2, w3 * 2, sor, kd, b, Igazitas::Jobb);
        s.kifejezes(0, y3, w3, sor, oldal(QStringLiteral("oldal: ")), b);
        s.felirat(w3, y3, w3, sor, WebCim(), b, Igazitas::Kozep);
        s.felirat(2 * w3, y3, w3, sor, QStringLiteral("Lapinda"), b, Igazitas::Jobb);
        return;
    }
    // The first row holds the application title (from the database name setting) and the date. The
    // title goes in the second row, and the page, web address and code in the third.
    if (fajta == Lablec::Racs) {
        s.felirat(0, y1, w3, sor, Lapinda::AlkalmazasCim(Beall.AdatbazisNev), b);
        s.kifejezes(2 * w3, y1, w3, sor, datum, b, Igazitas::Jobb);
        s.kifejezes(w3, y2, 2 * w3, sor, c, b, Igazitas::Jobb);
        s.kifejezes(0, y3, w3, sor, oldal(QStringLiteral("oldal: ")), b);
        s.felirat(w3, y3, w3, sor, WebCim(), b, Igazitas::Kozep);
        s.kifejezes(2 * w3, y3, w3, sor, kd, b, Igazitas::Jobb);
        return;
    }
    // The normal and fee footers differ only in this first text. Both print the date twice:
    // right-aligned in the first row and left-aligned in the third.
    s.felirat(0, y1, w3, sor,
              fajta == Lablec::Dij ? QStringLiteral("Lapinda") : QStringLiteral("Lapinda.Net"), b);
    s.kifejezes(2 * w3, y1, w3, sor, datum, b, Igazitas::Jobb);
    s.kifejezes(0, y2, w3, sor, oldal(QStringLiteral("oldal: ")), b);
    s.kifejezes(w3, y2, 2 * w3, sor, c, b, Igazitas::Jobb);
    s.kifejezes(0, y3, w3, sor, datum, b);
    s.felirat(w3, y3, w3, sor, WebCim(), b, Igazitas::Kozep);
    s.kifejezes(2 * w3, y3, w3, sor, kd, b, Igazitas::Jobb);
}

// The name is regex-escaped and followed by \b, so ":d1" is replaced but ":d10" is not. Every
// match in every line becomes the same literal.
void TqrAlap::DatumParameter(QStringList& sorok, const QString& nev, const QDate& d) {
    // ":d1" but not ":d10"
    const QRegularExpression re(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(nev)));
    const QString ertek = Seged::SqlDatum(false, d);
    for (QString& s : sorok)
        s.replace(re, ertek);
}

// Qry.sorok() binds to a non-const reference here, so the query's own SQL lines are edited in
// place.
void TqrAlap::IdoszakParameter(const QDate& tol, const QDate& ig) {
    DatumParameter(Qry.sorok(), QStringLiteral("d1"), tol);
    DatumParameter(Qry.sorok(), QStringLiteral("d2"), ig);
}

// No check is made that tol is not after ig. An invalid QDate formats as an empty string, which
// leaves only " - " on its side.
QString TqrAlap::Idoszak(const QDate& tol, const QDate& ig) {
    return tol.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ") +
           ig.toString(QStringLiteral("yyyy.MM.dd"));
}

// -1 removes any earlier filter. The filter captures the column name and the id by value and looks
// up the column for each row it tests.
void TqrAlap::SzuroBeallit(const QString& mezo, int id) {
    if (id == -1) {
        szuro = nullptr;
        return;
    }
    // A row passes only if the column exists, its value is not null and that value, read as a
    // 64-bit integer, equals id. If the column is missing, every row is rejected.
    szuro = [mezo, id](const SorForras& s, int sor) {
        const int o = s.mezoIndex(mezo);
        return o >= 0 && !s.ertek(sor, o).isNull() && s.ertek(sor, o).toLongLong() == id;
    };
}

// Example: elotag " AND (konyv=" with id 42 appends " AND (konyv=42)". The opening parenthesis
// comes from elotag and the closing one from this call. -1 leaves the lines unchanged.
void TqrAlap::Szukit(QStringList& sorok, const QString& elotag, int id) {
    if (id == -1) return;
    Seged::SqlFeltetelHozzafuz(sorok, elotag + QString::number(id) + QStringLiteral(")"));
}
