#include "members/TagBetoltes.h"

#include "core/HataroltOlvaso.h"
#include "core/ImportErtek.h"
#include "core/Jelszo.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/SzerkesztoAblak.h"
#include "members/UjTag.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace TagBetoltes {

namespace {

constexpr int KotegMeret = 500;
constexpr int FejlecMezok = 50;

using ImportErtek::Cel;

bool md5Kivonat(const QString& s) {
    static const QRegularExpression minta(QStringLiteral("^[0-9a-f]{32}$"));
    return minta.match(s).hasMatch();
}

QVariant ertek(const Cel& c, const QString& mezo) {
    const QVariant v = ImportErtek::Ertek(c, mezo);
    // The web password column holds a digest; a password in the file is stored as its digest.
    if (c.fajta == SorSzerkeszto::MezoFajta::Szoveg && c.oszlop == QLatin1String("webpwd") &&
        !md5Kivonat(mezo))
        return Jelszo::Md5(mezo);
    return v;
}

} // namespace

const QString& Elvalasztok() {
    return HataroltOlvaso::Elvalasztok();
}

QList<Oszlop> Fejlec(const QString& fejlec, const QStringList& tablaOszlopok) {
    QList<Oszlop> lista;
    for (int i = 1; i <= FejlecMezok; ++i) {
        const QString nev = Seged::Mezo(Elvalasztok(), fejlec, i).toLower().trimmed();
        if (nev.isEmpty()) continue;
        const bool van = tablaOszlopok.contains(nev, Qt::CaseInsensitive);
        lista.append({nev, i, van && nev != QLatin1String("ugyfel")});
    }
    return lista;
}

Eredmeny Betolt(const QStringList& sorok, const QList<Oszlop>& oszlopok, int kartyaPozicio,
                const Haladas& haladas) {
    Eredmeny e;
    SorSzerkeszto tabla(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    std::vector<Cel> celok;
    for (const Oszlop& o : oszlopok) {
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
    int kovetkezoKartya = KozosDB::KovetkezoAzon(QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel"));

    UjTag uj;
    uj.setKotegben(true);
    // The new members committed so far. A batch not committed goes with a lost session: the
    // result then counts and lists only those before it.
    int tarolt = 0;
    auto veglegesit = [&](bool vege) {
        try {
            if (vege)
                uj.setKotegben(false);
            else
                uj.veglegesit();
            tarolt = e.uj;
            return true;
        } catch (const LapindaHiba& h) {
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
        if (!kartya.isEmpty() && ismert.contains(Seged::SzovegbolEgesz(kartya))) {
            ++e.kihagyott;
            continue;
        }
        QVariantMap ertekek{{QStringLiteral("ugyfelkod"), kovetkezoKartya},
                            {QStringLiteral("torolve"), QStringLiteral("N")}};
        bool kartyaFajlbol = false;
        try {
            for (const Cel& c : celok) {
                const QString mezo = Seged::Mezo(Elvalasztok(), sor, c.pozicio);
                if (mezo.isEmpty()) continue; // a blank field keeps the column's default
                const QVariant v = ertek(c, mezo);
                if (!v.isValid()) continue;
                ertekek.insert(c.oszlop, v);
                if (c.oszlop == QLatin1String("ugyfelkod")) kartyaFajlbol = true;
            }
        } catch (const ImportErtek::Hiba& h) {
            e.hiba = ImportErtek::SorHiba(n + 1, h);
            break;
        }
        UjTag::Eredmeny r;
        try {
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
