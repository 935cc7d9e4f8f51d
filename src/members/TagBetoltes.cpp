/*
 * Imports new members from text lines, skipping the first line as a header. `Betolt` maps the
 * ticked columns to `ugyfel` fields and skips lines whose card number is already known or is taken
 * while storing. It stores the rest through one `UjTag` in batches of `KotegMeret`, collecting a
 * count, a card-and-name log and an error. `NaploSorok` turns that result into the lines of a
 * report.
 */
#include "members/TagBetoltes.h"

#include "core/HataroltOlvaso.h"
#include "core/ImportErtek.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/SzerkesztoAblak.h"
#include "members/UjTag.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace TagBetoltes {

namespace {

// The batch is committed after every 500th new member, for example after the 500th and the 1000th.
constexpr int KotegMeret = 500;

using ImportErtek::Cel;

} // namespace

Eredmeny Betolt(const QStringList& sorok, const QList<Oszlop>& oszlopok, int kartyaPozicio,
                const Haladas& haladas) {
    Eredmeny e;
    SorSzerkeszto tabla(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    std::vector<Cel> celok;
    for (const Oszlop& o : oszlopok) {
        // The key column is never imported, and columns with no `ugyfel` field are dropped.
        if (!o.bejelolt || o.nev == QLatin1String("ugyfel") || !tabla.vanMezo(o.nev)) continue;
        celok.push_back(ImportErtek::TablaCel(tabla, o.nev, o.pozicio));
    }

    // The card numbers known now; another workstation's new ones are caught when storing.
    QSet<int> ismert;
    {
        QSqlQuery q(QSqlDatabase::database());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ugyfelkod FROM ugyfel WHERE ugyfelkod IS NOT NULL")))
            throw LapindaHiba::sqlbol(q.lastError());
        while (q.next())
            ismert.insert(q.value(0).toInt());
    }
    // The card number given to lines that bring none of their own.
    int kovetkezoKartya = KozosDB::KovetkezoAzon(QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel"));

    UjTag uj;
    uj.setKotegben(true);
    // The new members committed so far. A batch not committed goes with a lost session: the
    // result then counts and lists only those before it.
    int tarolt = 0;
    // `vege` leaves batch mode; otherwise the current batch is committed. On failure the result is
    // cut back to the members committed before. For example, a failed commit at the 1000th member
    // leaves `uj` at 500 and the first 500 log lines.
    auto veglegesit = [&](bool vege) {
        try {
            if (vege)
                uj.setKotegben(false);
            else
                uj.veglegesit();
            tarolt = e.uj;
            return true;
        } catch (const LapindaHiba& h) {
            // An earlier error is kept unless this one leaves the commit's outcome uncertain.
            if (e.hiba.isEmpty() || Tranzakcio::Bizonytalan(h)) e.hiba = h.message();
            e.uj = tarolt;
            e.naplo = e.naplo.mid(0, tarolt);
            return false;
        }
    };
    const int osszes = int(sorok.size());
    for (int n = 1; n < osszes; ++n) {
        if (haladas && n % 100 == 0) haladas(n, osszes);
        const QString& sor = sorok[n];
        if (sor.trimmed().isEmpty()) continue;
        const QString kartya = Seged::Mezo(Elvalasztok(), sor, kartyaPozicio);
        // Defaults that the file's own values overwrite.
        QVariantMap ertekek{{QStringLiteral("ugyfelkod"), kovetkezoKartya},
                            {QStringLiteral("torolve"), QStringLiteral("N")}};
        bool kartyaFajlbol = false;
        try {
            // A card number that does not fit is the line's error, never another member's 0.
            if (!kartya.isEmpty() &&
                ismert.contains(ImportErtek::Ertek(QStringLiteral("ugyfelkod"),
                                                   SorSzerkeszto::MezoFajta::Egesz, 0, kartya)
                                    .toInt())) {
                ++e.kihagyott;
                continue;
            }
            const QVariantMap fajlbol = SorErtekei(sor, celok);
            for (auto it = fajlbol.cbegin(); it != fajlbol.cend(); ++it)
                ertekek.insert(it.key(), it.value());
            kartyaFajlbol = fajlbol.contains(QStringLiteral("ugyfelkod"));
        } catch (const ImportErtek::Hiba& h) {
            e.hiba = ImportErtek::SorHiba(n + 1, h);
            break;
        }
        UjTag::Eredmeny r;
        try {
            // Only a card number not taken from the file may be moved on to a free one.
            r = uj.beszur(ertekek, !kartyaFajlbol);
        } catch (const LapindaHiba& h) {
            e.hiba = ImportErtek::SzerverHiba(n + 1, h.message(), SzerkesztoAblak::hibaSzoveg(h));
            break;
        }
        if (r.kartyaFoglalt) { // another workstation stored this card number meanwhile
            ++e.kihagyott;
            continue;
        }
        const int kod = Seged::VarEgesz(r.ugyfelkod);
        ismert.insert(kod);
        // The next proposal always lies past any stored card: storing 120 while the next is 100
        // makes it 121.
        kovetkezoKartya = qMax(kovetkezoKartya, kod + 1);
        ++e.uj;
        e.naplo << Seged::VarSzoveg(r.ugyfelkod) + QLatin1Char(';') +
                       Seged::VarSzoveg(ertekek.value(QStringLiteral("ugyfel_nev")));
        if (e.uj % KotegMeret == 0 && !veglegesit(false)) break;
    }
    veglegesit(true);
    if (haladas) haladas(osszes, osszes);
    return e;
}

QStringList NaploSorok(const Eredmeny& e, const QDate& ma) {
    // Only new members are imported, so the updated count is always 0.
    QStringList s{ma.toString(QStringLiteral("yyyy.MM.dd")), QString(), QStringLiteral("Frissítve:  0"),
                  QStringLiteral("Új ügyfél:  %1").arg(e.uj), QString()};
    if (e.hiba.isEmpty()) {
        s << QStringLiteral("Kész");
    } else {
        s << QStringLiteral("Megszakítva: ") + e.hiba;
    }
    s << QString();
    s += e.naplo;
    return s;
}

} // namespace TagBetoltes
