#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

namespace maint {

// A failure the maintenance program explains to its user; the text is Hungarian.
class MaintError : public std::runtime_error {
public:
    explicit MaintError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct ServerLogin {
    QString host = QStringLiteral("127.0.0.1");
    int port = 3306;
    QString user = QStringLiteral("root");
    QString password;

    // Reads host, port, user and password from the [client] group of a MariaDB option file.
    static ServerLogin fromOptionFile(const QString& path);
};

// A database name goes into CREATE/DROP statements as an identifier: letters, digits and '_' only.
bool ervenyesAdatbazisNev(const QString& name);

// A private option file (mode 0600) holding the login, so that the client tools we start never
// see the password on their command line. Removed when this object goes.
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
    QString m_path;
};

// Opens a Qt connection to the server (and to `database` when it is not empty).
QSqlDatabase openServer(const ServerLogin& login, const QString& database, const QString& connectionName);

// Feeds an SQL script to the `mariadb` client on its standard input; throws with the client's
// own message when it fails.
void runClientScript(const ServerLogin& login, const QString& database, const QByteArray& sql);

} // namespace maint
