#include "catalogue/TetelBetoltes.h"

#include "core/HataroltOlvaso.h"
#include "core/ImportErtek.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "core/SqlAzonosito.h"
#include "core/Tranzakcio.h"
#include "core/Kapcsolat.h"
#include "ui/SzerkesztoAblak.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <optional>

#include <vector>

namespace TetelBetoltes {

namespace {

const QString Tabla = QStringLiteral("konyvimp");
// The import each staged row belongs to, and when it was staged: the table's own, never a file's.
const QString ImportKulcs = QStringLiteral("betoltes");
const QString ImportIdo = QStringLiteral("betoltes_ideje");
// Placeholders in one INSERT stay well below the server's limit of 65,535.
constexpr int KotegHelyek = 12000;
constexpr int KotegSorok = 500;

using ImportErtek::Cel;

// The server names the row of a multi-row INSERT it refused: "... at row 3".
int hibasSor(const QString& uzenet) {
    static const QRegularExpression minta(QStringLiteral("at row (\\d+)"));
    const auto m = minta.match(uzenet);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString beszuras(const std::vector<Cel>& celok, int sorok) {
    QStringList nevek;
    for (const Cel& c : celok)
        nevek << SqlAzonosito::idez(c.oszlop);
    nevek << ImportKulcs;
    const QString egy = QLatin1Char('(') +
                        QStringList(qsizetype(celok.size() + 1), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    QString sql =
        QStringLiteral("INSERT INTO konyvimp (") + nevek.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
    for (int i = 0; i < sorok; ++i) {
        if (i > 0) sql += QLatin1Char(',');
        sql += egy;
    }
    return sql;
}

} // namespace

QStringList Oszlopok() {
    QStringList o = SorSzerkeszto(Tabla, Tabla).mezok();
    o.removeAll(ImportKulcs);
    o.removeAll(ImportIdo);
    return o;
}

int Eredmeny::letrejottOsszesen() const {
    int n = 0;
    for (const Tipusonkent& t : letrejott)
        n += t.darab;
    return n;
}

namespace {
// How many rows of import `betoltes` are staged now.
int stagedSorok(const QString& betoltes, QSqlDatabase db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM konyvimp WHERE betoltes = ?"));
    q.addBindValue(betoltes);
    if (!q.exec() || !q.next()) throw LapindaHiba::sqlbol(q.lastError());
    return q.value(0).toInt();
}
} // namespace

Eredmeny Bejegyez(const QString& szoveg, const Haladas& haladas, QSqlDatabase db) {
    Eredmeny e;
    const QList<HataroltOlvaso::Rekord> rekordok = HataroltOlvaso::Rekordok(szoveg);
    if (rekordok.isEmpty() || rekordok.first().sor != 1) return e; // no header: nothing to do

    SorSzerkeszto tabla(Tabla, Tabla);
    const Fejlec fejlec = FejlecOlvas(szoveg, Oszlopok());
    if (!fejlec.ismeretlen.isEmpty()) {
        e.hiba = fejlec.hiba();
        return e;
    }
    std::vector<Cel> celok;
    for (int i = 0; i < fejlec.nevek.size(); ++i) {
        const QString& nev = fejlec.nevek[i];
        // The staging key is the table's own; a column named twice is taken from its first place.
        if (nev == Tabla || tabla.mezoFajta(nev) == SorSzerkeszto::MezoFajta::Egyeb) continue;
        if (std::any_of(celok.begin(), celok.end(), [&](const Cel& c) { return c.oszlop == nev; })) continue;
        celok.push_back(ImportErtek::TablaCel(tabla, nev, fejlec.poziciok[i]));
    }
    const int osszes = int(rekordok.size()) - 1;
    if (celok.empty() || osszes == 0) return e;

    const int kotegSorok = qMax(1, qMin(KotegSorok, KotegHelyek / (int(celok.size()) + 1)));
    // Every workstation stages into the same table: this import's rows are those of its own key,
    // which no other import and no later text of this window shares.
    const QString betoltes = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Tranzakcio tranzakcio(db);
    QSqlQuery teljes(db);
    if (!teljes.prepare(beszuras(celok, kotegSorok))) throw LapindaHiba::sqlbol(teljes.lastError());

    std::vector<int> kotegSorszamok; // the line of each row of the batch
    QVariantList kotegErtekek;
    auto kuld = [&]() {
        const int n = int(kotegSorszamok.size());
        if (n == 0) return true;
        QSqlQuery maradek(db);
        QSqlQuery* q = &teljes;
        if (n != kotegSorok) {
            if (!maradek.prepare(beszuras(celok, n))) throw LapindaHiba::sqlbol(maradek.lastError());
            q = &maradek;
        }
        for (int i = 0; i < kotegErtekek.size(); ++i)
            q->bindValue(i, kotegErtekek[i]);
        if (!q->exec()) {
            const LapindaHiba h = LapindaHiba::sqlbol(q->lastError());
            const int sor = hibasSor(h.message());
            const int sorszam =
                sor >= 1 && sor <= n ? kotegSorszamok[size_t(sor - 1)] : kotegSorszamok.front();
            e.hiba = ImportErtek::SzerverHiba(sorszam, h.message(), SzerkesztoAblak::hibaSzoveg(h));
            return false;
        }
        e.betoltes = betoltes;
        e.bejegyzett += n;
        kotegSorszamok.clear();
        kotegErtekek.clear();
        if (haladas) haladas(e.bejegyzett, osszes);
        return true;
    };

    for (int r = 1; r < rekordok.size(); ++r) {
        const HataroltOlvaso::Rekord& rek = rekordok[r];
        try {
            kotegErtekek += RekordErtekei(rek, celok);
            kotegErtekek += betoltes;
        } catch (const ImportErtek::Hiba& h) {
            e.hiba = ImportErtek::SorHiba(rek.sor, h);
            break;
        }
        kotegSorszamok.push_back(rek.sor);
        if (int(kotegSorszamok.size()) == kotegSorok && !kuld()) break;
    }
    if (e.hiba.isEmpty()) kuld();
    if (!e.hiba.isEmpty()) {
        // Nothing of this text stays staged (the transaction is rolled back on leaving).
        e.bejegyzett = 0;
        e.betoltes.clear();
        return e;
    }
    try {
        // A COMMIT whose answer was lost: the rows are there, or none of them.
        tranzakcio.kesz([&] { return stagedSorok(e.betoltes, db) == e.bejegyzett; });
    } catch (const LapindaHiba& h) {
        if (!Tranzakcio::Bizonytalan(h)) throw;
        e.bizonytalan = true;
        e.hiba = BizonytalanUzenet();
    }
    return e;
}

QList<Tipusonkent> Feldolgoz(int tipus, const QString& betoltes, QSqlDatabase db) {
    QSqlQuery u(db);
    u.prepare(QStringLiteral("UPDATE konyvimp SET tipus = ? WHERE betoltes = ?"));
    u.addBindValue(tipus);
    u.addBindValue(betoltes);
    if (!u.exec()) throw LapindaHiba::sqlbol(u.lastError());
    // The procedure answers with what it created; a CALL with a result set runs unprepared.
    // It rolls back whole when another workstation stored items under the same numbers first (a
    // cluster's certification conflict): then it runs again with the next free numbers.
    QSqlQuery q(db);
    Tranzakcio::Ismetel(db, [&] {
        if (!q.exec(QStringLiteral("CALL sp_betoltes(") + QString::number(tipus) + QLatin1Char(',') +
                    Seged::SqlSzoveg(betoltes) + QStringLiteral(");")))
            throw LapindaHiba::sqlbol(q.lastError());
    });
    QList<Tipusonkent> lista;
    while (q.next())
        lista.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return lista;
}

QString BizonytalanUzenet() {
    return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval a betöltés közben, ezért nem "
                          "tudható, hogy a tételek létrejöttek-e. Amikor a kapcsolat helyreállt, nézze meg "
                          "a katalógusban, mielőtt újra betölti a szöveget.");
}

void Takarit(const QString& betoltes, QSqlDatabase db) {
    // Rows left staged would only take room: no later import has their key.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM konyvimp WHERE betoltes = ?"));
    q.addBindValue(betoltes);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
}

void RegiekTakaritasa(QSqlDatabase db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DELETE FROM konyvimp WHERE betoltes_ideje < NOW() - INTERVAL 1 DAY")))
        throw LapindaHiba::sqlbol(q.lastError());
}

Eredmeny Betolt(const QString& szoveg, int tipus, const Haladas& haladas, QSqlDatabase db) {
    Eredmeny e = Bejegyez(szoveg, haladas, db);
    if (!e.hiba.isEmpty() || e.bejegyzett == 0) return e;
    // After a failure of the procedure; the failure that matters is the procedure's.
    const auto takaritHibaUtan = [&e, &db] {
        try {
            Takarit(e.betoltes, db);
        } catch (const LapindaHiba&) {
        }
    };
    try {
        e.letrejott = Feldolgoz(tipus, e.betoltes, db);
    } catch (const LapindaHiba& h) {
        if (Kapcsolat::kapcsolatVesztes(h.hibaszam())) {
            // The procedure takes the staged rows when it creates the items, all in one.
            std::optional<int> maradt;
            try {
                if (Kapcsolat::helyreallit(db)) maradt = stagedSorok(e.betoltes, db);
            } catch (const LapindaHiba&) {
            }
            if (!maradt) {
                e.bizonytalan = true;
                e.hiba = BizonytalanUzenet();
                return e;
            }
            if (*maradt == 0) {
                e.osszesitesNelkul = true;
                return e;
            }
        }
        takaritHibaUtan();
        throw;
    } catch (...) {
        takaritHibaUtan();
        throw;
    }
    return e;
}

QString Uzenet(const Eredmeny& e) {
    if (e.osszesitesNelkul)
        return QStringLiteral("A betöltés kész: a szöveg %1 sora a katalógusba került.").arg(e.bejegyzett);
    if (e.letrejottOsszesen() == 0) return QStringLiteral("A betöltés kész, új tétel nem jött létre.");
    QStringList s{QStringLiteral("A betöltés kész, %1 új tétel jött létre:").arg(e.letrejottOsszesen())};
    for (const Tipusonkent& t : e.letrejott)
        s << QStringLiteral("%1: %2 db").arg(t.nev.isEmpty() ? QString::number(t.tipus) : t.nev).arg(t.darab);
    return s.join(QLatin1Char('\n'));
}

} // namespace TetelBetoltes
