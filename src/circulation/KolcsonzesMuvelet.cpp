#include "circulation/KolcsonzesMuvelet.h"

#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/Tranzakcio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace Kolcson {

namespace {

thread_local QString kapcsolatNev;

// Each statement and procedure stands alone (the procedures run their own transactions), so one
// that lost a conflict with another workstation and was rolled back runs again.
QSqlQuery futtat(const QString& sql, const QVariantList& ertekek) {
    const QSqlDatabase db =
        kapcsolatNev.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(kapcsolatNev);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    Tranzakcio::Ismetel(db, [&] {
        if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    });
    return q;
}

struct Allapot {
    bool van = false;
    bool polcon = true;
    int ugyfel = -1;
    QString ugyfelNev;
    QString tiltas; // why the item may not be lent (deleted, discarded)
};

Allapot allapot(int konyv) {
    QSqlQuery q =
        futtat(QStringLiteral("SELECT k.polcon, k.ugyfel, u.ugyfel_nev, k.torolve, k.selejt FROM konyv k "
                              "LEFT JOIN ugyfel u ON u.ugyfel = k.ugyfel WHERE k.konyv = ?"),
               {konyv});
    Allapot a;
    if (!q.next()) return a;
    a.van = true;
    a.polcon = q.value(0).toString() != QLatin1String("N");
    a.ugyfel = q.value(1).isNull() ? -1 : q.value(1).toInt();
    a.ugyfelNev = q.value(2).toString();
    a.tiltas = TetelTiltas(q.value(3).toString(), q.value(4).toString());
    return a;
}

// Takes the item for the member only while nobody else has it: two workstations adding the same
// item at once cannot both get it. Nor can an item deleted or a member deleted meanwhile.
bool lefoglal(int ugyfel, int konyv, Lejarat lejarat) {
    const QString ido =
        lejarat == Lejarat::AlapIdoval ? QStringLiteral("COALESCE(kolcsido, ?)") : QStringLiteral("kolcsido");
    QVariantList ertekek{ugyfel};
    if (lejarat == Lejarat::AlapIdoval) ertekek << Beall.alapkolcsido;
    ertekek << konyv << ugyfel << ugyfel;
    QSqlQuery q = futtat(
        QStringLiteral(
            "UPDATE konyv SET ugyfel = ?, dat_kiadva = CURDATE(), dat_visszakell = ADDDATE(CURDATE(), ") +
            ido +
            QStringLiteral(
                ") WHERE konyv = ? AND polcon = 'I' AND (ugyfel IS NULL OR ugyfel <= 0 OR ugyfel = ?) "
                "AND COALESCE(torolve, 'N') <> 'I' AND COALESCE(selejt, 'N') <> 'I' "
                "AND EXISTS (SELECT 1 FROM ugyfel u WHERE u.ugyfel = ? AND u.ugyfel > 0 "
                "AND COALESCE(u.torolve, 'N') <> 'I')"),
        ertekek);
    return q.numRowsAffected() > 0;
}

QString nev(const QString& n) {
    return n.isEmpty() ? QStringLiteral("egy másik tag") : n;
}

} // namespace

Kapcsolatban::Kapcsolatban(const QString& nev) : m_elozo(kapcsolatNev) {
    kapcsolatNev = nev;
}

Kapcsolatban::~Kapcsolatban() {
    kapcsolatNev = m_elozo;
}

int TetelKeres(const QString& kod) {
    const QString k = kod.trimmed();
    if (k.isEmpty()) return 0;
    auto szammal = [](int szam) {
        if (szam == 0) return 0;
        QSqlQuery q = futtat(QStringLiteral("SELECT konyv FROM konyv WHERE konyv = ?"), {szam});
        return q.next() ? q.value(0).toInt() : 0;
    };
    auto azonositoval = [&k] {
        QSqlQuery q =
            futtat(QStringLiteral("SELECT konyv FROM konyv WHERE azonosito = ? ORDER BY konyv LIMIT 1"), {k});
        return q.next() ? q.value(0).toInt() : 0;
    };
    // A code of digits only is an inventory number first. Any other code is the library's own
    // identifier first: "BKK00012" must not find item 12 just because its digits make 12.
    bool szamjegyek = true;
    for (const QChar c : k)
        szamjegyek = szamjegyek && c.isDigit();
    if (szamjegyek) {
        const int talalt = szammal(Seged::SzovegbolEgesz(k));
        return talalt != 0 ? talalt : azonositoval();
    }
    const int talalt = azonositoval();
    return talalt != 0 ? talalt : szammal(Seged::SzovegbolEgesz(k));
}

QString TagTiltas(int ugyfel) {
    if (ugyfel > 0) {
        QSqlQuery q = futtat(QStringLiteral("SELECT torolve FROM ugyfel WHERE ugyfel = ?"), {ugyfel});
        if (q.next())
            return q.value(0).toString() == QLatin1String("I")
                       ? QStringLiteral("Ez a tag törölve van, nem kölcsönözhet.")
                       : QString();
    }
    return QStringLiteral("Nincs tag kiválasztva.");
}

QString TetelTiltas(const QString& torolve, const QString& selejt) {
    if (selejt == QLatin1String("I")) return QStringLiteral("Ez a tétel selejtezve van, nem kölcsönözhető.");
    if (torolve == QLatin1String("I")) return QStringLiteral("Ez a tétel törölve van, nem kölcsönözhető.");
    return QString();
}

Hozzaadas Hozzaad(int ugyfel, int konyv, Lejarat lejarat, bool visszaveszHaNala) {
    Hozzaadas h;
    auto tiltott = [&h](const QString& miert) {
        h.eredmeny = Hozzaadas::Eredmeny::Tiltott;
        h.uzenet = miert;
        return h;
    };
    // Nobody (0, -1) is never a holder to add to or take back from.
    if (ugyfel <= 0) return tiltott(TagTiltas(ugyfel));
    Allapot a = allapot(konyv);
    if (!a.van) return h;
    if (a.ugyfel == ugyfel && visszaveszHaNala) {
        // Whatever became of the item or the member, what the member has may come back.
        Visszavesz(konyv);
        h.eredmeny = Hozzaadas::Eredmeny::Visszaveve;
        h.uzenet = QStringLiteral("Visszavéve.");
        return h;
    }
    QStringList uzenetek;
    bool visszaveve = false;
    for (int kor = 0;; ++kor) {
        if (kor == 20) {
            h.eredmeny = Hozzaadas::Eredmeny::Foglalt;
            h.uzenet = QStringLiteral("A tétel állapota közben folyamatosan változott; próbáld újra.");
            return h;
        }
        if (!a.tiltas.isEmpty()) return tiltott(a.tiltas);
        if (const QString t = TagTiltas(ugyfel); !t.isEmpty()) return tiltott(t);
        if (lefoglal(ugyfel, konyv, lejarat)) {
            h.eredmeny = Hozzaadas::Eredmeny::Hozzaadva;
            const QString elojegyzes = ElojegyzesMasnak(konyv, ugyfel);
            if (!elojegyzes.isEmpty()) uzenetek << elojegyzes;
            h.uzenet = uzenetek.join(QLatin1Char(' '));
            return h;
        }
        a = allapot(konyv);
        if (!a.van) return h;
        if (!a.tiltas.isEmpty()) return tiltott(a.tiltas);
        if (!a.polcon && a.ugyfel == ugyfel) {
            // Already lent to this member (chosen in the picker): nothing to add.
            h.eredmeny = Hozzaadas::Eredmeny::Hozzaadva;
            h.uzenet = QStringLiteral("Ez a tétel már ennél a tagnál van.");
            return h;
        }
        if (a.polcon && a.ugyfel > 0 && a.ugyfel != ugyfel) {
            h.eredmeny = Hozzaadas::Eredmeny::Foglalt;
            h.uzenet = QStringLiteral("Ezt a tételt éppen %1 számára adják ki egy másik kölcsönzésben.")
                           .arg(nev(a.ugyfelNev));
            return h;
        }
        if (!a.polcon) {
            if (visszaveve) {
                // Taken back once and lent out again by another desk meanwhile: that loan stays.
                h.eredmeny = Hozzaadas::Eredmeny::Foglalt;
                h.uzenet = QStringLiteral("Ezt a tételt közben %1 kölcsönözte ki.").arg(nev(a.ugyfelNev));
                return h;
            }
            // It is physically here, so the other member has brought it back: that loan is
            // closed as a return before the item goes to this member.
            Visszavesz(konyv);
            visszaveve = true;
            uzenetek
                << QStringLiteral("A tétel %1 tagnál volt kikölcsönözve: visszavéve.").arg(nev(a.ugyfelNev));
        }
        // Otherwise it became free again between the two statements: try once more.
    }
}

void Visszavesz(int konyv) {
    futtat(QStringLiteral("CALL sp_visszavesz(?)"), {konyv});
}

void Hosszabbit(int konyv, const QDate& datum) {
    futtat(QStringLiteral("CALL sp_hosszabbit(?, ?)"), {konyv, datum});
}

void Kiad(int ugyfel) {
    futtat(QStringLiteral("CALL sp_kolcsonad(?)"), {ugyfel});
}

KiadasSorsa KiadasUtan(int ugyfel) {
    QSqlDatabase db =
        kapcsolatNev.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(kapcsolatNev);
    try {
        if (!Kapcsolat::helyreallit(db)) return KiadasSorsa::Ismeretlen;
        return FuggoDarab(ugyfel) == 0 ? KiadasSorsa::Kiadva : KiadasSorsa::NincsKiadva;
    } catch (const LapindaHiba&) {
        return KiadasSorsa::Ismeretlen;
    }
}

int FuggoDarab(int ugyfel) {
    QSqlQuery q =
        futtat(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE ugyfel = ? AND polcon = 'I'"), {ugyfel});
    return q.next() ? q.value(0).toInt() : 0;
}

void Felszabadit(int ugyfel) {
    futtat(QStringLiteral("UPDATE konyv SET ugyfel = -1, dat_kiadva = NULL, dat_visszakell = NULL "
                          "WHERE ugyfel = ? AND polcon = 'I'"),
           {ugyfel});
}

void Elojegyez(int konyv, int ugyfel) {
    futtat(QStringLiteral("UPDATE konyv SET elojegyez = 'I', elojegyezdatum = CURDATE(), elojegyeztag = ? "
                          "WHERE konyv = ?"),
           {ugyfel, konyv});
}

void ElojegyzesTorol(int konyv) {
    futtat(QStringLiteral("UPDATE konyv SET elojegyez = 'N', elojegyezdatum = NULL, elojegyeztag = -1 "
                          "WHERE konyv = ?"),
           {konyv});
}

QString ElojegyzesMasnak(int konyv, int ugyfel) {
    QSqlQuery q = futtat(QStringLiteral("SELECT u.ugyfel_nev, k.elojegyezdatum FROM konyv k "
                                        "LEFT JOIN ugyfel u ON u.ugyfel = k.elojegyeztag "
                                        "WHERE k.konyv = ? AND k.elojegyez = 'I' AND k.elojegyeztag > 0 "
                                        "AND k.elojegyeztag <> ?"),
                         {konyv, ugyfel});
    if (!q.next()) return QString();
    const QDate d = q.value(1).toDate();
    return QStringLiteral("Előjegyezte: %1%2.")
        .arg(nev(q.value(0).toString()),
             d.isValid() ? QStringLiteral(" (%1)").arg(d.toString(QStringLiteral("yyyy.MM.dd"))) : QString());
}

} // namespace Kolcson
