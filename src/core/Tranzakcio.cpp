#include "core/Tranzakcio.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <mysql.h>

#include <atomic>

namespace {
// CR_SERVER_LOST: the error handler shows its connection message for it.
constexpr int KapcsolatElveszett = 2013;
// ER_LOCK_DEADLOCK: a deadlock, or a cluster's certification conflict.
constexpr int Utkozes = 1213;

// The connections of this thread that run a transaction now.
thread_local QSet<QString> futok;
std::atomic<int> ujrafuttatasok{0};
} // namespace

bool Tranzakcio::Fut(const QSqlDatabase& db) {
    return futok.contains(db.connectionName());
}

int Tranzakcio::Ujrafuttatasok() {
    return ujrafuttatasok.load();
}

void Tranzakcio::UjrafuttatasSzamol() {
    ++ujrafuttatasok;
}

void Tranzakcio::Ismetel(const QSqlDatabase& db, const std::function<void()>& munka, int kiserlet) {
    const bool egyszer = Fut(db);
    for (int i = 1;; ++i) {
        try {
            munka();
            return;
        } catch (const LapindaHiba& e) {
            if (egyszer || e.hibaszam() != Utkozes || i >= kiserlet) throw;
        }
        ++ujrafuttatasok;
        // The other workstation's transaction is through by now, or nearly: a short, uneven wait
        // keeps two losers from meeting again.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20 * i));
    }
}

void Tranzakcio::Ismetelve(const QSqlDatabase& db, const std::function<void()>& munka, int kiserlet,
                           const std::function<bool()>& tarolva) {
    Ismetel(
        db,
        [&] {
            Tranzakcio t(db);
            munka();
            t.kesz(tarolva);
        },
        kiserlet);
}

QString Tranzakcio::MegszakadtUzenet() {
    return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért a művelet "
                          "egyetlen módosítása sem került mentésre. (%1)")
        .arg(KapcsolatElveszett);
}

QString Tranzakcio::BizonytalanUzenet() {
    return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval a művelet mentése közben, "
                          "ezért nem tudható, hogy a módosítások mentésre kerültek-e. Amikor a kapcsolat "
                          "helyreállt, ellenőrizze az adatokat, mielőtt megismétli a műveletet.");
}

bool Tranzakcio::Bizonytalan(const LapindaHiba& h) {
    return h.hibaszam() == 0 && h.message() == BizonytalanUzenet();
}

Tranzakcio::Tranzakcio(const QSqlDatabase& db) : m_db(db) {
    // START TRANSACTION may still reconnect: a session that timed out while the desk was idle is
    // renewed here, before anything belongs to the transaction.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("START TRANSACTION"))) throw LapindaHiba::sqlbol(q.lastError());
    Kapcsolat::munkamenetOrzes(m_db);
    m_azon = Kapcsolat::munkamenetAzon(m_db);
    m_ujrakapcsolodott = Kapcsolat::setUjrakapcsolodas(m_db, false);
    m_nyitott = true;
    futok.insert(m_db.connectionName());
}

Tranzakcio::~Tranzakcio() {
    if (!m_nyitott) return;
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("ROLLBACK"));
    vege(!ok && Kapcsolat::kapcsolatVesztes(q.lastError().nativeErrorCode().toInt()));
}

void Tranzakcio::vege(bool elveszett) {
    m_nyitott = false;
    futok.remove(m_db.connectionName());
    Kapcsolat::setUjrakapcsolodas(m_db, m_ujrakapcsolodott);
    // The next statement of the program finds a working session again, instead of being the one
    // that discovers the loss.
    if (elveszett && m_ujrakapcsolodott) {
        try {
            Kapcsolat::helyreallit(m_db);
        } catch (const LapindaHiba&) {
            // The next statement reports what is wrong.
        }
    }
}

void Tranzakcio::kesz(const std::function<bool()>& tarolva) {
    if (!m_nyitott) return;
    // A session lost before COMMIT took the transaction with it. Asked first, so that a loss at
    // COMMIT below means the answer was lost, not the work.
    MYSQL* m = Kapcsolat::kezelo(m_db);
    if (Kapcsolat::munkamenetAzon(m_db) != m_azon || (m && mysql_ping(m) != 0)) {
        vege(true);
        throw LapindaHiba(MegszakadtUzenet(), KapcsolatElveszett);
    }
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("COMMIT"));
    const QSqlError hiba = q.lastError();
    const bool elveszett = Kapcsolat::munkamenetAzon(m_db) != m_azon ||
                           (!ok && Kapcsolat::kapcsolatVesztes(hiba.nativeErrorCode().toInt()));
    vege(elveszett);
    if (!elveszett) {
        if (!ok) throw LapindaHiba::sqlbol(hiba);
        return;
    }
    // COMMIT went out and no answer came back: the work may be stored. vege() has connected
    // again when the server answers.
    if (!tarolva || !m_db.isOpen() || Kapcsolat::munkamenetAzon(m_db) == m_azon)
        throw LapindaHiba(BizonytalanUzenet());
    bool megvan = false;
    try {
        megvan = tarolva();
    } catch (const LapindaHiba&) {
        throw LapindaHiba(BizonytalanUzenet());
    }
    if (!megvan) throw LapindaHiba(MegszakadtUzenet(), KapcsolatElveszett);
}
