#pragma once

#include "core/Kapcsolat.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace maint {

// What kind of failure it was: the maintenance program turns it into its exit code.
enum class Hibafajta {
    Altalanos,      // the operation itself failed
    Parancssor,     // bad command line
    AdatbazisNev,   // not a usable database name
    Elerhetetlen,   // the server cannot be reached
    Bejelentkezes,  // the server refused the login
    NincsAdatbazis, // no such library database (or it is still empty)
    Idegen,         // the database is not a library database
    MasVerzio,      // a library database of another version
    VannakTetelek   // the library already holds items
};

// A failure the maintenance program explains to its user; the text is Hungarian.
class MaintError : public std::runtime_error {
public:
    explicit MaintError(const QString& message, Hibafajta fajta = Hibafajta::Altalanos)
        : std::runtime_error(message.toStdString()), m_fajta(fajta) {}
    QString message() const { return QString::fromStdString(what()); }
    Hibafajta fajta() const { return m_fajta; }

private:
    Hibafajta m_fajta;
};

struct ServerLogin {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString user = QStringLiteral("root");
    QString password;
    ::Kapcsolat::Tls tls;

    // Reads host, port, user and password from the [client] group of a MariaDB option file, and
    // TLS: "ssl" asks for it; "ssl-ca" (with or without "ssl-verify-server-cert") for it with the
    // server's certificate checked against that CA file (made absolute here); a later "skip-ssl"
    // or "ssl=0" for none. `found` receives the names of the options the file set.
    static ServerLogin fromOptionFile(const QString& path, QStringList* found = nullptr);
};

// A database name goes into CREATE/DROP statements as an identifier: letters, digits and '_' only.
bool ervenyesAdatbazisNev(const QString& name);

// A private option file (mode 0600, in a folder of its own with mode 0700) holding the login, so that the
// client tools we start never see the password on their command line, and the login's TLS settings: "ssl",
// and with a CA file also "ssl-ca" and "ssl-verify-server-cert" (then the client refuses a server without TLS
// or with a certificate that is not this CA's or not issued for the host). Removed when this object goes.
// (Removed also when the program is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT.)
class ClientOptionFile {
public:
    explicit ClientOptionFile(const ServerLogin& login);
    ~ClientOptionFile();
    ClientOptionFile(const ClientOptionFile&) = delete;
    ClientOptionFile& operator=(const ClientOptionFile&) = delete;
    QString path() const { return m_path; }

    // Quotes one option value the way the MariaDB option-file reader reads it back.
    static QByteArray quoteValue(const QString& value);

private:
    void torol();

    QString m_path;
    QString m_mappa;
    int m_hely = -1; // its place among the files a signal removes
};

// Opens a Qt connection to the server (and to `database` when it is not empty), with the options
// and session of every connection (core/Kapcsolat) but no read/write time-out: loads and the data
// generator run long statements.
QSqlDatabase openServer(const ServerLogin& login, const QString& database, const QString& connectionName);

// A connection of its own (a unique name) for the length of a scope; closed and removed at its end.
class Kapcsolat {
public:
    Kapcsolat(const ServerLogin& login, const QString& database);
    ~Kapcsolat();
    Kapcsolat(const Kapcsolat&) = delete;
    Kapcsolat& operator=(const Kapcsolat&) = delete;
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Feeds an SQL script to the `mariadb` client on its standard input; throws with the client's
// own message when it fails.
void runClientScript(const ServerLogin& login, const QString& database, const QByteArray& sql);

} // namespace maint
