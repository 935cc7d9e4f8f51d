#include "core/Kapcsolat.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QFileInfo>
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

// The servers of each connection opened on a list of them, and the one it is on now; the moves
// not yet told.
struct Lista {
    QList<Kiszolgalo> elemek;
    qsizetype aktualis = 0;
};
QMutex listaZar;
QHash<QString, Lista> listak;
QHash<QString, Atkapcsolas> atkapcsolasok;

std::optional<Lista> listaja(const QString& nev) {
    QMutexLocker zar(&listaZar);
    const auto it = listak.constFind(nev);
    if (it == listak.constEnd()) return std::nullopt;
    return it.value();
}

void listaBeir(const QString& nev, const std::optional<Lista>& l) {
    QMutexLocker zar(&listaZar);
    if (l)
        listak.insert(nev, *l);
    else
        listak.remove(nev);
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
    switch (a.tls.mod) {
    case TlsMod::Nincs:
        break;
    case TlsMod::Kotelezo:
        // Qt 6.4's driver asks for TLS when any SSL_ option is given; "DEFAULT" is the TLS
        // library's own cipher list, so this asks for TLS and changes nothing else.
        o << QStringLiteral("SSL_CIPHER=DEFAULT");
        break;
    case TlsMod::Ellenoriz:
        // With a CA file the client library checks in the handshake that this CA signed the
        // server's certificate. (The host name is checked in tlsEllenoriz().)
        o << QStringLiteral("SSL_CA=") + a.tls.caFajl;
        break;
    }
    return o.join(QLatin1Char(';'));
}

// The TLS mode a connection was opened with, read back from its connect options (so a copy made
// by QSqlDatabase::cloneDatabase, a worker's, is checked like the original).
TlsMod opciokbolTls(const QString& opciok) {
    TlsMod mod = TlsMod::Nincs;
    for (const QString& o : opciok.split(QLatin1Char(';'))) {
        const QString nev = o.section(QLatin1Char('='), 0, 0).trimmed();
        if (nev == QLatin1String("SSL_CA")) return TlsMod::Ellenoriz;
        if (nev == QLatin1String("SSL_CIPHER")) mod = TlsMod::Kotelezo;
    }
    return mod;
}

QSqlError tlsHiba(const QString& szoveg) {
    return QSqlError(QString(), szoveg, QSqlError::ConnectionError, QString::number(TlsHibaszam));
}

// The client library's refusal, said in Hungarian with the library's own words kept.
QSqlError tlsKudarc(const QSqlDatabase& db, TlsMod mod, const QString& ok) {
    QString szoveg =
        QStringLiteral("A titkosított kapcsolat (TLS) nem jött létre a(z) %1 kiszolgálóval (%2).")
            .arg(db.hostName(), ok.trimmed());
    if (mod == TlsMod::Ellenoriz)
        szoveg += QStringLiteral(" Ellenőrizze, hogy a kiszolgáló tanúsítványát a megadott CA-fájl "
                                 "kiadója írta-e alá, és hogy a tanúsítvány erre a névre (%1) szól-e.")
                      .arg(db.hostName());
    return tlsHiba(szoveg);
}

// What can be said before connecting: the CA file must be there, and its path must reach the
// driver unchanged (Qt splits the options at ';' and simplifies the white space of a value).
QSqlError tlsElofeltetel(const Tls& tls) {
    if (tls.mod != TlsMod::Ellenoriz) return QSqlError();
    if (tls.caFajl.trimmed().isEmpty())
        return tlsHiba(QStringLiteral("Nincs megadva a CA-fájl, amellyel a kiszolgáló tanúsítványát "
                                      "ellenőrizni kell."));
    if (tls.caFajl.contains(QLatin1Char(';')) || tls.caFajl != tls.caFajl.simplified())
        return tlsHiba(QStringLiteral("A CA-fájl útvonalában nem lehet pontosvessző, sem egymás melletti "
                                      "vagy szélső szóköz: %1")
                           .arg(tls.caFajl));
    const QFileInfo f(tls.caFajl);
    if (!f.isFile() || !f.isReadable())
        return tlsHiba(QStringLiteral("A CA-fájl nem olvasható: %1").arg(tls.caFajl));
    return QSqlError();
}

// Right after the driver opened a connection that asked for TLS, before anything is sent on it.
QSqlError tlsEllenoriz(QSqlDatabase& db, TlsMod mod) {
    MYSQL* m = kezelo(db);
    if (!m) return tlsHiba(QStringLiteral("A kapcsolat titkosítása nem ellenőrizhető."));
    my_bool be = 1;
    // The library's own reconnects (the program's connection) keep to the same: never without
    // TLS, and with a CA file with the full check of the certificate.
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &be);
    if (mod == TlsMod::Ellenoriz) {
        mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &be);
        // Qt 6.4 has no connect option for that check and makes the handle only while it
        // connects, so its session was checked against the CA only, not the host name. The
        // library logs in again on the same handle with the full check, as it would have with
        // the option from the start; the first session is closed unused either way.
        // (mariadb_reconnect() only runs on a handle that may reconnect.)
        my_bool ujra = 0;
        mysql_get_optionv(m, MYSQL_OPT_RECONNECT, &ujra);
        mysql_optionsv(m, MYSQL_OPT_RECONNECT, &be);
        const bool sikertelen = mariadb_reconnect(m) != 0;
        mysql_optionsv(m, MYSQL_OPT_RECONNECT, &ujra);
        if (sikertelen) return tlsKudarc(db, mod, QString::fromUtf8(mysql_error(m)));
    }
    // The client's own side of the connection: a server without TLS makes the library go on
    // unencrypted without a word.
    if (!mysql_get_ssl_cipher(m))
        return tlsHiba(QStringLiteral("A kiszolgáló (%1) nem titkosítja a kapcsolatot, pedig a profil "
                                      "titkosított kapcsolatot (TLS) kér.")
                           .arg(db.hostName()));
    return QSqlError();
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

// (Qt 6 names the handle's type after the struct behind the typedef, "st_mysql*", not "MYSQL*":
// the name is taken from the type itself.)
MYSQL* kezelo(const QSqlDatabase& db) {
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), QMetaType::fromType<MYSQL*>().name()) == 0)
        return *static_cast<MYSQL* const*>(h.constData());
    return nullptr;
}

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
    a.tls = tlsConStrbol(conStr);
    return a;
}

Tls tlsConStrbol(const QString& conStr) {
    const QString mod = Seged::Mezo(QStringLiteral(";"), conStr, 8);
    Tls t;
    if (mod == tlsModSzoveg(TlsMod::Kotelezo))
        t.mod = TlsMod::Kotelezo;
    else if (mod == tlsModSzoveg(TlsMod::Ellenoriz))
        t.mod = TlsMod::Ellenoriz;
    else if (!mod.isEmpty())
        throw LapindaHiba(QStringLiteral("Ismeretlen titkosítási mód a profilban: ") + mod);
    if (t.mod == TlsMod::Ellenoriz) t.caFajl = Seged::Mezo(QStringLiteral(";"), conStr, 9);
    return t;
}

QString tlsModSzoveg(TlsMod mod) {
    switch (mod) {
    case TlsMod::Nincs:
        break;
    case TlsMod::Kotelezo:
        return QStringLiteral("kotelezo");
    case TlsMod::Ellenoriz:
        return QStringLiteral("ellenoriz");
    }
    return QString();
}

// Opens `db` and starts its session; closed again when either fails.
static QSqlError megnyit(QSqlDatabase& db) {
    const TlsMod tls = opciokbolTls(db.connectOptions());
    if (!db.open()) {
        const QSqlError e = db.lastError();
        if (tls != TlsMod::Nincs && e.nativeErrorCode().toInt() == TlsHibaszam)
            return tlsKudarc(db, tls, e.databaseText());
        return e;
    }
    if (tls != TlsMod::Nincs) {
        const QSqlError e = tlsEllenoriz(db, tls);
        if (e.type() != QSqlError::NoError) {
            db.close();
            return e;
        }
    }
    const QSqlError hiba = munkamenet(db);
    if (hiba.type() != QSqlError::NoError) {
        db.close();
        return hiba;
    }
    szol(db);
    return hiba;
}

// A cluster node answers before it takes work; until it is synced with the others (or when it lost
// them) it refuses every statement.
static QSqlError furtbenKesz(QSqlDatabase& db) {
    QSqlQuery q(db);
    // (A server without replication says wsrep_ready OFF too.)
    if (!q.exec(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'"))) return q.lastError();
    if (!q.next() || q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
        return QSqlError();
    if (!q.exec(QStringLiteral("SHOW STATUS LIKE 'wsrep_ready'"))) return q.lastError();
    if (q.next() && q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0)
        return QSqlError(QString(),
                         QStringLiteral("A(z) %1 kiszolgáló nem dolgozik együtt a fürt többi tagjával "
                                        "(wsrep_ready = %2).")
                             .arg(kiszolgalo(db), q.value(1).toString()),
                         QSqlError::ConnectionError, QStringLiteral("1047"));
    return QSqlError();
}

// Opens `db` on the servers of `l`, from the one at `kezdo` on, until one of them takes work;
// `l.aktualis` becomes that one. The error names every server tried.
static QSqlError listanNyit(QSqlDatabase& db, Lista& l, qsizetype kezdo) {
    QStringList hibak;
    QSqlError utolso;
    for (qsizetype i = 0; i < l.elemek.size(); ++i) {
        const qsizetype k = (kezdo + i) % l.elemek.size();
        db.close();
        db.setHostName(l.elemek[k].gep);
        db.setPort(l.elemek[k].port);
        QSqlError e = megnyit(db);
        if (e.type() == QSqlError::NoError) {
            e = furtbenKesz(db);
            if (e.type() != QSqlError::NoError) db.close();
        }
        if (e.type() == QSqlError::NoError) {
            l.aktualis = k;
            return e;
        }
        utolso = e;
        hibak << l.elemek[k].szoveg() + QStringLiteral(": ") + e.text().trimmed();
    }
    return QSqlError(utolso.driverText(),
                     QStringLiteral("Egyik adatbázis-kiszolgáló sem érhető el.\n") +
                         hibak.join(QLatin1Char('\n')),
                     utolso.type(), utolso.nativeErrorCode());
}

QSqlError probal(const QString& nev, const Adatok& a) {
    const QString driver = QStringLiteral("QMYSQL");
    QList<Kiszolgalo> kiszolgalok;
    try {
        kiszolgalok = Kapcsolat::kiszolgalok(a.kiszolgalo, a.port);
    } catch (const LapindaHiba& e) {
        return QSqlError(QString(), QString::fromUtf8(e.what()), QSqlError::ConnectionError);
    }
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
        db.setHostName(kiszolgalok.first().gep);
        db.setPort(kiszolgalok.first().port);
        db.setUserName(a.felhasznalo);
        db.setPassword(a.jelszo);
        db.setConnectOptions(opciok(a));
        hiba = tlsElofeltetel(a.tls);
        std::optional<Lista> lista;
        if (kiszolgalok.size() > 1) lista = Lista{kiszolgalok, 0};
        if (hiba.type() == QSqlError::NoError) hiba = lista ? listanNyit(db, *lista, 0) : megnyit(db);
        if (hiba.type() == QSqlError::NoError) {
            listaBeir(nev, lista);
            return hiba;
        }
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
        // A copy starts on the server its source works with now, and moves on like it.
        std::optional<Lista> lista = listaja(forras);
        hiba = lista ? listanNyit(db, *lista, lista->aktualis) : megnyit(db);
        if (hiba.type() == QSqlError::NoError) {
            listaBeir(nev, lista);
            return db;
        }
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
    const std::optional<Lista> lista = listaja(db.connectionName());
    const bool tobb = lista && lista->elemek.size() > 1;
    MYSQL* m = kezelo(db);
    // Its own server first: a ping that finds the session gone is sent once more, and that one
    // connects again (when the library may). A cluster node must also take work.
    if (m && db.isOpen() && mysql_ping(m) == 0 && (!tobb || furtbenKesz(db).type() == QSqlError::NoError)) {
        munkamenetOrzes(db);
        return true;
    }
    if (!tobb) return false;
    // Then the next of its servers that answers and takes work.
    Lista l = *lista;
    const QString regi = l.elemek[l.aktualis].szoveg();
    if (listanNyit(db, l, l.aktualis + 1).type() != QSqlError::NoError) return false;
    listaBeir(db.connectionName(), l);
    const QString uj = l.elemek[l.aktualis].szoveg();
    if (uj != regi) {
        QMutexLocker zar(&listaZar);
        atkapcsolasok.insert(db.connectionName(), Atkapcsolas{regi, uj});
    }
    return true;
}

std::optional<Atkapcsolas> atkapcsolas(const QString& nev) {
    QMutexLocker zar(&listaZar);
    const auto it = atkapcsolasok.find(nev);
    if (it == atkapcsolasok.end()) return std::nullopt;
    const Atkapcsolas a = it.value();
    atkapcsolasok.erase(it);
    return a;
}

QString Kiszolgalo::szoveg() const {
    const QString g = gep.contains(QLatin1Char(':')) ? QLatin1Char('[') + gep + QLatin1Char(']') : gep;
    return g + QLatin1Char(':') + QString::number(port);
}

QList<Kiszolgalo> kiszolgalok(const QString& mezo, int port) {
    QList<Kiszolgalo> lista;
    for (const QString& resz : mezo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString r = resz.trimmed();
        if (r.isEmpty()) continue;
        Kiszolgalo k{r, port};
        QString portSzoveg;
        if (r.startsWith(QLatin1Char('['))) {
            const qsizetype z = r.indexOf(QLatin1Char(']'));
            if (z > 0) {
                k.gep = r.mid(1, z - 1);
                const QString maradek = r.mid(z + 1).trimmed();
                if (maradek.startsWith(QLatin1Char(':')))
                    portSzoveg = maradek.mid(1).trimmed();
                else if (!maradek.isEmpty())
                    portSzoveg = maradek;
            }
        } else if (r.count(QLatin1Char(':')) == 1) {
            // More than one colon is an IPv6 address without a port.
            k.gep = r.section(QLatin1Char(':'), 0, 0).trimmed();
            portSzoveg = r.section(QLatin1Char(':'), 1).trimmed();
        }
        if (!portSzoveg.isNull()) {
            bool ok = false;
            const int p = portSzoveg.toInt(&ok);
            if (!ok || p <= 0 || p > 65535)
                throw LapindaHiba(QStringLiteral("Érvénytelen port: ") + portSzoveg);
            k.port = p;
        }
        lista << k;
    }
    if (lista.isEmpty()) lista << Kiszolgalo{mezo.trimmed(), port};
    return lista;
}

bool tobbKiszolgalo(const QSqlDatabase& db) {
    const std::optional<Lista> l = listaja(db.connectionName());
    return l && l->elemek.size() > 1;
}

QString kiszolgalo(const QSqlDatabase& db) {
    return Kiszolgalo{db.hostName(), db.port()}.szoveg();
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
