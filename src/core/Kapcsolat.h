#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QList>
#include <functional>
#include <optional>

typedef struct st_mysql MYSQL;

// Opens every connection to the server: the program's own, the profile test, the background
// workers' and the maintenance program's. They all get the same options (compression, 30 s
// time-outs) and start the same session: utf8mb4 with the Hungarian collation and a known
// sql_mode (never NO_BACKSLASH_ESCAPES: SqlSzoveg escapes with backslashes). The session is set
// through the client library's init command, so the library runs it again whenever it reconnects.
// (After such a reconnect the library itself sends "SET NAMES utf8mb4" last, which puts
// collation_connection back to utf8mb4_general_ci; character set and sql_mode stay. The data set
// and KozosDB notice the new session after their statement (munkamenetOrzes) and send the whole
// set-up again, so only the statement that reconnected ran with that collation; comparisons with
// columns follow the columns' collation anyway, and the item search names its own.)
namespace Kapcsolat {

// Encryption (TLS) of the connection, as the profile asks for it.
enum class TlsMod {
    Nincs,    // none: the connection is made as before TLS could be asked for, unencrypted
    Kotelezo, // encrypted or not at all; the server's certificate is not checked
    Ellenoriz // encrypted or not at all, and the server's certificate is checked: signed by the CA
              // in the CA file and issued for the host name (or IP address) connected to
};

struct Tls {
    TlsMod mod = TlsMod::Nincs;
    QString caFajl; // Ellenoriz: the CA certificate (PEM) that signed the server's certificate
};

// Where to connect, and the two ways a connection may differ from the rest.
struct Adatok {
    QString adatbazis; // empty: the server only
    // One server, or the servers of a cluster separated by commas (see kiszolgalok()).
    QString kiszolgalo;
    int port = 3306;
    QString felhasznalo;
    QString jelszo;
    Tls tls;
    // The client library connects again by itself after the session was lost (the program's own
    // connection, and so the workers' copies of it).
    bool ujrakapcsolodik = false;
    // No read/write time-out: the maintenance program's loads and the data generator run single
    // statements that take longer than 30 s.
    bool hosszuUtasitasok = false;
};

// One server of a profile: its host and port.
struct Kiszolgalo {
    QString gep;
    int port = 3306;
    // "host:port", as messages name the server.
    QString szoveg() const;
    bool operator==(const Kiszolgalo&) const = default;
};

// The servers a profile's server field names. Several nodes of one cluster (MariaDB Galera) are
// separated by commas, each with a port of its own after a colon or the profile's `port`:
// "node1, node2:3307, 192.168.1.12". An IPv6 address takes its port in brackets: "[fd00::2]:3307".
// An empty field is one server with an empty host (the client library's default). Throws
// LapindaHiba("Érvénytelen port: ...") for a port that is not a number in 1..65535.
QList<Kiszolgalo> kiszolgalok(const QString& mezo, int port);

// The server `db` is connected to now ("host:port").
QString kiszolgalo(const QSqlDatabase& db);
// Whether `db` was opened on a list of several servers.
bool tobbKiszolgalo(const QSqlDatabase& db);

// A connection whose profile names several servers moved to another one (see helyreallit).
struct Atkapcsolas {
    QString honnan; // the server that was lost
    QString hova;   // the server it works with now
};
// The move of connection `nev` since the last call, taken once (the error handler says it to the
// librarian); nothing when it did not move.
std::optional<Atkapcsolas> atkapcsolas(const QString& nev);

// The sql_mode every session runs with (MariaDB's own default).
inline constexpr const char* SqlMod =
    "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";

// The statement that sets up each session.
QString MunkamenetSql();

// Fields 1..5 of a "database;host;port;user;password;name" connection string, and the TLS
// settings of fields 8 and 9 (see tlsConStrbol). Throws LapindaHiba("Érvénytelen port: ...") when
// the port is not a number in 1..65535.
Adatok conStrbol(const QString& conStr);

// A profile that asks for TLS has three more fields after the display name: field 7 (empty, the
// database list's own), field 8 the mode ("kotelezo" or "ellenoriz") and field 9 the CA file. A
// profile without them (every profile written before) means no TLS. Throws LapindaHiba for a
// mode it does not know: a profile that asked for encryption is never opened without it.
Tls tlsConStrbol(const QString& conStr);
// The text of field 8 for `mod` ("" for Nincs).
QString tlsModSzoveg(TlsMod mod);

// The error number of every refused encrypted connection: the client library's own number for
// TLS failures (CR_SSL_CONNECTION_ERROR), also when this helper refuses the connection.
inline constexpr int TlsHibaszam = 2026;

// Opens connection `nev` (reused when it is registered already; closed first). Throws LapindaHiba
// with the server's message and error number; a connection registered here is removed again.
// With several servers they are tried in their order; a cluster node that is not synced with the
// rest (wsrep_ready OFF) counts as unreachable. The connection remembers the list: its copies
// (masol) and helyreallit() use it.
// A connection that asked for TLS is refused (error TlsHibaszam, Hungarian message) unless it is
// encrypted and, with Ellenoriz, the server's certificate passed the client library's full check;
// no statement is sent on it before that.
QSqlDatabase nyit(const QString& nev, const Adatok& a);
// The same without the exception, for callers that word the failure themselves: the driver's
// error, or a QSqlError of type NoError when the connection is open.
QSqlError probal(const QString& nev, const Adatok& a);

// A connection `nev` of its own for the calling thread, with the options and session of
// connection `forras` (a connection may only be used in the thread that made it). Throws
// LapindaHiba like nyit(); the caller closes and removes the copy when done.
QSqlDatabase masol(const QString& forras, const QString& nev);

// The client library's handle of an open MariaDB connection; nullptr for any other.
MYSQL* kezelo(const QSqlDatabase& db);

// The server's id of the session the client library holds for `db` now; 0 for a connection
// that is not open or not MariaDB's.
unsigned long munkamenetAzon(const QSqlDatabase& db);

// When the client library connected again by itself since the session was set up, sends the
// session set-up again and returns true; false when the session is the one set up (or `db` is not
// a MariaDB connection). Throws LapindaHiba when the set-up fails.
bool munkamenetOrzes(QSqlDatabase& db);

// After a lost session: connects again now (when the library's reconnect is on) and sets the
// session up; false when the server cannot be reached. Throws LapindaHiba when the set-up fails.
// A connection to one of several servers that cannot reach its own (or finds it out of the
// cluster) opens again on the next one that answers, and records the move (atkapcsolas()).
// Statements prepared on the lost session fail from then on; prepare them again.
bool helyreallit(QSqlDatabase& db);

// Whether a statement failed because the session is gone (error numbers 2006, 2013, 1927).
bool kapcsolatVesztes(int hibaszam);

// Switches the client library's automatic reconnect of `db` on or off; returns whether it was on.
// A transaction switches it off while it runs (see Tranzakcio).
bool setUjrakapcsolodas(QSqlDatabase& db, bool be);

// Called with every connection right after it opened, in the thread that opened it, so that tests
// can look at the session of connections they cannot reach otherwise. Empty: nothing is called.
using Figyelo = std::function<void(QSqlDatabase&)>;
void setFigyelo(Figyelo figyelo);

} // namespace Kapcsolat
