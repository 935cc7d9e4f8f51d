/*
 * Inserts new ugyfel rows through prepared INSERT statements, with one statement cached per column
 * set. KozosDB::KulccsalBeszur supplies each key and asks for a retry when an insert fails. In
 * batch mode, kezd opens a transaction that stays open across rows until veglegesit,
 * setKotegben(false) or the destructor commits it. On a duplicate error, a card number held by
 * another row is either replaced or the insert is abandoned; otherwise the error goes back for a
 * new key.
 */
#include "members/UjTag.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"
#include "core/SqlAzonosito.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace {

// How many card numbers one key is tried with before the last error goes back to the key helper.
constexpr int KartyaKiserlet = 10;

// The card number clashed and may not change: leaves the key helper's retry loop.
struct KartyaUtkozes {};

} // namespace

UjTag::~UjTag() {
    // Whatever was stored stays stored (veglegesit() is the way that reports a failure).
    if (m_tranzakcio) {
        try {
            m_tranzakcio->kesz();
        } catch (const LapindaHiba&) {
        }
    }
}

void UjTag::setKotegben(bool igen) {
    if (!igen) veglegesit();
    m_kotegben = igen;
}

void UjTag::kezd() {
    if (m_kotegben && !m_tranzakcio) m_tranzakcio = std::make_unique<Tranzakcio>();
}

void UjTag::veglegesit() {
    if (!m_tranzakcio) return;
    // Moving the transaction out first leaves m_tranzakcio empty even when kesz throws, so the
    // destructor does not commit it again.
    const std::unique_ptr<Tranzakcio> t = std::move(m_tranzakcio);
    t->kesz();
}

bool UjTag::kartyaFoglalt(const QVariant& kod, int kiveve) {
    // An absent or NULL card number never counts as taken.
    if (!kod.isValid() || kod.isNull()) return false;
    QSqlQuery q(QSqlDatabase::database());
    // A locking read sees what other workstations committed, also inside a batch.
    q.prepare(
        QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfelkod = ? AND ugyfel <> ? LOCK IN SHARE MODE"));
    q.addBindValue(kod);
    q.addBindValue(kiveve);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    return q.next();
}

QSqlQuery& UjTag::utasitas(const QStringList& oszlopok) {
    // The joined names are the cache key. QVariantMap keys come sorted, so the same column set
    // always reuses one prepared statement.
    const QString kulcs = oszlopok.join(QLatin1Char(','));
    auto it = m_utasitasok.find(kulcs);
    if (it != m_utasitasok.end()) return it->second;
    QStringList nevek{QStringLiteral("ugyfel")};
    QStringList jelek{QStringLiteral("?")};
    for (const QString& o : oszlopok) {
        // Each name is checked before it goes into the SQL text, because column names cannot be
        // bound.
        SqlAzonosito::ellenoriz(o);
        nevek << o;
        jelek << QStringLiteral("?");
    }
    QSqlQuery q(QSqlDatabase::database());
    if (!q.prepare(QStringLiteral("INSERT INTO ugyfel (%1) VALUES (%2)")
                       .arg(nevek.join(QLatin1Char(',')), jelek.join(QLatin1Char(',')))))
        throw LapindaHiba::sqlbol(q.lastError());
    return m_utasitasok.emplace(kulcs, std::move(q)).first->second;
}

UjTag::Eredmeny UjTag::beszur(QVariantMap ertekek, bool kartyaValtozhat) {
    ertekek.remove(QStringLiteral("ugyfel"));
    const QStringList oszlopok = ertekek.keys();
    QSqlQuery& q = utasitas(oszlopok);
    const QString kartya = QStringLiteral("ugyfelkod");
    kezd();
    Eredmeny e;
    try {
        e.ugyfel = KozosDB::KulccsalBeszur(QStringLiteral("ugyfel"), QString(), [&](int kulcs) {
            QSqlError hiba;
            for (int k = 0; k < KartyaKiserlet; ++k) {
                q.bindValue(0, kulcs);
                for (int i = 0; i < oszlopok.size(); ++i)
                    q.bindValue(i + 1, ertekek.value(oszlopok[i]));
                if (q.exec()) return QSqlError();
                hiba = q.lastError();
                // MySQL error 1062 is a duplicate entry; any other failure goes straight back.
                if (hiba.nativeErrorCode() != QLatin1String("1062")) return hiba;
                // Another workstation was first: its rows must be visible to the next look.
                if (m_tranzakcio) {
                    veglegesit();
                    kezd();
                }
                if (!kartyaFoglalt(ertekek.value(kartya))) return hiba; // the key: take the next one
                if (!kartyaValtozhat) throw KartyaUtkozes{};
                // The next card number replaces the clashing one, and the same key is tried again
                // on the next pass.
                ertekek.insert(kartya, KozosDB::KovetkezoAzon(kartya, QStringLiteral("ugyfel")));
            }
            return hiba;
        });
    } catch (const KartyaUtkozes&) {
        e.ugyfel = -1;
        e.kartyaFoglalt = true;
    }
    e.ugyfelkod = ertekek.value(kartya);
    return e;
}
