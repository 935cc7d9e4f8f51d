#pragma once

#include "ServerConnection.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A MariaDB server of one test, in a temporary folder, started by scripts/mariadb-private.sh with
// extra mariadbd options (for example a server-wide sql_mode) and stopped again when the object
// goes. It has the account lapinda_test@127.0.0.1 with every right.
class SajatSzerver {
public:
    explicit SajatSzerver(const QStringList& mariadbdOpciok = {});
    ~SajatSzerver();
    SajatSzerver(const SajatSzerver&) = delete;
    SajatSzerver& operator=(const SajatSzerver&) = delete;

    // Empty when the server runs; what went wrong otherwise.
    QString hiba() const { return m_hiba; }
    maint::ServerLogin login() const { return m_login; }
    // Points LAPINDA_TEST_HOST/PORT/USER/PASSWORD at this server, so TestDatabase makes its
    // databases here.
    void tesztSzerverkent() const;
    // Runs SQL as root through the socket; the client's output.
    QString rootSql(const QString& sql) const;

private:
    QTemporaryDir m_mappa;
    QString m_adat;
    maint::ServerLogin m_login;
    QString m_hiba;
};

} // namespace testsupport
