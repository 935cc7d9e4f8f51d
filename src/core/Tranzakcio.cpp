#include "core/Tranzakcio.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// CR_SERVER_LOST: the error handler shows its connection message for it.
constexpr int KapcsolatElveszett = 2013;
} // namespace

QString Tranzakcio::MegszakadtUzenet() {
    return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért a művelet "
                          "egyetlen módosítása sem került mentésre. (%1)")
        .arg(KapcsolatElveszett);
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
}

Tranzakcio::~Tranzakcio() {
    if (!m_nyitott) return;
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("ROLLBACK"));
    vege(!ok && Kapcsolat::kapcsolatVesztes(q.lastError().nativeErrorCode().toInt()));
}

void Tranzakcio::vege(bool elveszett) {
    m_nyitott = false;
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

void Tranzakcio::kesz() {
    if (!m_nyitott) return;
    if (Kapcsolat::munkamenetAzon(m_db) != m_azon) {
        vege(true);
        throw LapindaHiba(MegszakadtUzenet(), KapcsolatElveszett);
    }
    QSqlQuery q(m_db);
    const bool ok = q.exec(QStringLiteral("COMMIT"));
    const QSqlError hiba = q.lastError();
    const bool elveszett = Kapcsolat::munkamenetAzon(m_db) != m_azon ||
                           (!ok && Kapcsolat::kapcsolatVesztes(hiba.nativeErrorCode().toInt()));
    vege(elveszett);
    if (elveszett) throw LapindaHiba(MegszakadtUzenet(), KapcsolatElveszett);
    if (!ok) throw LapindaHiba::sqlbol(hiba);
}
