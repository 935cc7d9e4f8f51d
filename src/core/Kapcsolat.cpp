#include "core/Kapcsolat.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

#include <mysql.h>

namespace Kapcsolat {

namespace {

QMutex figyeloZar;
Figyelo figyelo;

// The session id each open handle started its session in: a different id means the client
// library connected again by itself (see munkamenetOrzes).
QMutex azonZar;
QHash<const MYSQL*, unsigned long> munkamenetek;

MYSQL* kezelo(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type after the client library's struct.
    if (!h.isValid() || (qstrcmp(h.typeName(), "MYSQL*") != 0 && qstrcmp(h.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL* const*>(h.constData());
}

void szol(QSqlDatabase& db) {
    Figyelo f;
    {
        QMutexLocker zar(&figyeloZar);
        f = figyelo;
    }
    if (f) f(db);
}

QString opciok(const Adatok& a) {
    QStringList o{QStringLiteral("CLIENT_COMPRESS"), QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=30")};
    if (!a.hosszuUtasitasok)
        o << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=30") << QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=30");
    if (a.ujrakapcsolodik) o << QStringLiteral("MYSQL_OPT_RECONNECT=1");
    return o.join(QLatin1Char(';'));
}

// Qt's driver has no connect option for the init command, and it makes the client library's
// handle only while it opens. So the command is registered on the open handle (for every
// reconnect of the library) and run once here for the session that is already open.
QSqlError munkamenet(QSqlDatabase& db) {
    MYSQL* m = kezelo(db);
    if (m) mysql_options(m, MYSQL_INIT_COMMAND, MunkamenetSql().toUtf8().constData());
    QSqlQuery q(db);
    if (!q.exec(MunkamenetSql())) return q.lastError();
    if (m) {
        QMutexLocker zar(&azonZar);
        munkamenetek.insert(m, mysql_thread_id(m));
    }
    return QSqlError();
}

} // namespace

QString MunkamenetSql() {
    return QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci, SESSION sql_mode = '%1'")
        .arg(QLatin1String(SqlMod));
}

Adatok conStrbol(const QString& conStr) {
    auto mezo = [&conStr](int n) { return Seged::Mezo(QStringLiteral(";"), conStr, n); };
    const QString portSzoveg = mezo(3);
    bool ok = false;
    const int port = portSzoveg.toInt(&ok);
    if (!ok || port <= 0 || port > 65535)
        throw LapindaHiba(QStringLiteral("Érvénytelen port: ") + portSzoveg);
    Adatok a;
    a.adatbazis = mezo(1);
    a.kiszolgalo = mezo(2);
    a.port = port;
    a.felhasznalo = mezo(4);
    a.jelszo = mezo(5);
    return a;
}

// Opens `db` and starts its session; closed again when either fails.
static QSqlError megnyit(QSqlDatabase& db) {
    if (!db.open()) return db.lastError();
    const QSqlError hiba = munkamenet(db);
    if (hiba.type() != QSqlError::NoError) {
        db.close();
        return hiba;
    }
    szol(db);
    return hiba;
}

QSqlError probal(const QString& nev, const Adatok& a) {
    const QString driver = QStringLiteral("QMYSQL");
    bool regi = QSqlDatabase::contains(nev);
    QSqlError hiba;
    {
        QSqlDatabase db = regi ? QSqlDatabase::database(nev, false) : QSqlDatabase();
        if (db.driverName() == driver) {
            db.close();
        } else {
            db = QSqlDatabase::addDatabase(driver, nev);
            regi = false;
        }
        db.setDatabaseName(a.adatbazis);
        db.setHostName(a.kiszolgalo);
        db.setPort(a.port);
        db.setUserName(a.felhasznalo);
        db.setPassword(a.jelszo);
        db.setConnectOptions(opciok(a));
        hiba = megnyit(db);
        if (hiba.type() == QSqlError::NoError) return hiba;
    }
    // No half-made connection stays behind a failure.
    if (!regi) QSqlDatabase::removeDatabase(nev);
    return hiba;
}

QSqlDatabase nyit(const QString& nev, const Adatok& a) {
    const QSqlError hiba = probal(nev, a);
    if (hiba.type() != QSqlError::NoError) throw LapindaHiba::sqlbol(hiba);
    return QSqlDatabase::database(nev, false);
}

QSqlDatabase masol(const QString& forras, const QString& nev) {
    QSqlError hiba;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(forras, nev);
        hiba = megnyit(db);
        if (hiba.type() == QSqlError::NoError) return db;
    }
    QSqlDatabase::removeDatabase(nev);
    throw LapindaHiba::sqlbol(hiba);
}

unsigned long munkamenetAzon(const QSqlDatabase& db) {
    MYSQL* m = kezelo(db);
    return m ? mysql_thread_id(m) : 0;
}

bool munkamenetOrzes(QSqlDatabase& db) {
    MYSQL* m = kezelo(db);
    if (!m) return false;
    const unsigned long most = mysql_thread_id(m);
    {
        QMutexLocker zar(&azonZar);
        auto it = munkamenetek.find(m);
        if (it != munkamenetek.end() && it.value() == most) return false;
    }
    // The library's reconnect ran the init command and then "SET NAMES utf8mb4", which leaves the
    // connection collation at utf8mb4_general_ci: the whole set-up is sent again.
    QSqlQuery q(db);
    if (!q.exec(MunkamenetSql())) throw LapindaHiba::sqlbol(q.lastError());
    QMutexLocker zar(&azonZar);
    munkamenetek.insert(m, mysql_thread_id(m));
    return true;
}

bool helyreallit(QSqlDatabase& db) {
    MYSQL* m = kezelo(db);
    if (!m) return false;
    // A ping that finds the session gone is sent once more, and that one connects again.
    if (mysql_ping(m) != 0) return false;
    munkamenetOrzes(db);
    return true;
}

bool kapcsolatVesztes(int hibaszam) {
    // 2006 server gone away, 2013 lost during a query, 1927 the session was killed.
    return hibaszam == 2006 || hibaszam == 2013 || hibaszam == 1927;
}

bool setUjrakapcsolodas(QSqlDatabase& db, bool be) {
    MYSQL* m = kezelo(db);
    if (!m) return false;
    my_bool regi = 0;
    mysql_get_optionv(m, MYSQL_OPT_RECONNECT, &regi);
    const my_bool uj = be ? 1 : 0;
    mysql_optionsv(m, MYSQL_OPT_RECONNECT, &uj);
    return regi != 0;
}

void setFigyelo(Figyelo f) {
    QMutexLocker zar(&figyeloZar);
    figyelo = std::move(f);
}

} // namespace Kapcsolat
