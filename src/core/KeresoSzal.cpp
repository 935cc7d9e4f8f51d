#include "core/KeresoSzal.h"

#include "core/Kapcsolat.h"
#include "core/KeresoIndex.h"
#include "core/LapindaHiba.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// Lives in the worker thread; owns the worker's connection (a connection may only be used in the
// thread that made it).
class KeresoSzal::Munkas : public QObject {
public:
    explicit Munkas(KeresoSzal* szal) : m_szal(szal) {}
    ~Munkas() override {
        if (!m_nev.isEmpty()) {
            QSqlDatabase::database(m_nev, false).close();
            QSqlDatabase::removeDatabase(m_nev);
        }
    }

    void keres(int szam, const QString& feltetel, const QStringList& indexSzavak) {
        // Only the newest request is worth running.
        if (szam != m_szal->m_utolso.load()) return;
        QStringList kulcsok;
        bool tul = false;
        QString hiba;
        if (!kapcsolat(hiba)) {
            Q_EMIT m_szal->kesz(szam, {}, false, hiba, feltetel);
            return;
        }
        const QSqlDatabase db = QSqlDatabase::database(m_nev);
        QString f = feltetel;
        m_szal->m_fut = true;
        const bool ok =
            (indexSzavak.isEmpty() || KeresoIndex::feltetel(db, indexSzavak, feltetel, f, hiba)) &&
            kulcsokOlvas(db, f, kulcsok, tul, hiba);
        m_szal->m_fut = false;
        if (szam == m_szal->m_utolso.load())
            Q_EMIT m_szal->kesz(szam, kulcsok, tul, ok ? QString() : hiba, f);
    }

private:
    bool kapcsolat(QString& hiba) {
        if (!m_nev.isEmpty() && QSqlDatabase::database(m_nev, false).isOpen()) return true;
        if (m_nev.isEmpty())
            m_nev = QStringLiteral("kereso-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        else
            QSqlDatabase::removeDatabase(m_nev); // a copy that lost its server is made again
        QSqlDatabase db;
        try {
            // The program's connection's options and session, on a connection of this thread.
            db = Kapcsolat::masol(QLatin1String(QSqlDatabase::defaultConnection), m_nev);
        } catch (const LapindaHiba& e) {
            hiba = e.message();
            return false;
        }
        QSqlQuery id(db);
        if (id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next())
            m_szal->m_kapcsolatAzon = id.value(0).toLongLong();
        return true;
    }

    KeresoSzal* m_szal;
    QString m_nev;
};

bool KeresoSzal::kulcsokOlvas(const QSqlDatabase& db, const QString& feltetel, QStringList& kulcsok,
                              bool& tul, QString& hiba) {
    kulcsok.clear();
    tul = false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT konyv FROM konyv_kereso WHERE ") + feltetel +
                QStringLiteral(" LIMIT ") + QString::number(KulcsLista + 1))) {
        hiba = q.lastError().text();
        return false;
    }
    while (q.next())
        kulcsok << q.value(0).toString();
    tul = kulcsok.size() > KulcsLista;
    return true;
}

KeresoSzal::KeresoSzal() {
    m_szal.setObjectName(QStringLiteral("KeresoSzal"));
    m_munkas = new Munkas(this);
    m_munkas->moveToThread(&m_szal);
    connect(&m_szal, &QThread::finished, m_munkas, &QObject::deleteLater);
    connect(
        this, &KeresoSzal::keresKell, m_munkas,
        [this](int szam, const QString& f, const QStringList& szavak) { m_munkas->keres(szam, f, szavak); },
        Qt::QueuedConnection);
    m_szal.start();
}

KeresoSzal::~KeresoSzal() {
    m_szal.quit();
    m_szal.wait();
}

int KeresoSzal::keres(const QString& feltetel, const QStringList& indexSzavak) {
    const int szam = ++m_utolso;
    // A search still running on the server is of no use any more: stop it there, so the new one
    // does not wait behind it. Sent on the program's own connection (same user).
    if (m_fut.load() && m_kapcsolatAzon.load() > 0) {
        QSqlQuery kill;
        kill.exec(QStringLiteral("KILL QUERY ") + QString::number(m_kapcsolatAzon.load()));
    }
    Q_EMIT keresKell(szam, feltetel, indexSzavak);
    return szam;
}
