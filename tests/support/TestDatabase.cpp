/*
 * Gives each test its own database on the server named by the LAPINDA_TEST_* variables. The
 * constructor drops any database of the same name, creates the schema and opens a Qt SQL
 * connection to it. The destructor closes and removes that connection and then drops the database.
 * Eltakarito drops the databases listed by name.
 */
#include "support/TestDatabase.h"

#include "SchemaLoader.h"

#include "core/Profilok.h"

#include <QCoreApplication>
#include <QSqlError>
#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

// Throws when LAPINDA_TEST_HOST is unset; a missing or non-numeric port reads as 0.
maint::ServerLogin testServer() {
    const QString host = qEnvironmentVariable("LAPINDA_TEST_HOST");
    if (host.isEmpty())
        throw std::runtime_error("LAPINDA_TEST_HOST is not set: run the tests through scripts/test.sh, "
                                 "which starts their MariaDB server");
    maint::ServerLogin login;
    login.host = host;
    login.port = qEnvironmentVariableIntValue("LAPINDA_TEST_PORT");
    login.user = qEnvironmentVariable("LAPINDA_TEST_USER");
    login.password = qEnvironmentVariable("LAPINDA_TEST_PASSWORD");
    return login;
}

namespace {
QString schemaDir() {
    return QStringLiteral(LAPINDA_BIN_DIR) + QStringLiteral("/db");
}
} // namespace

TestDatabase::TestDatabase(const QString& prefix, const QString& connectionName)
    : m_login(testServer()), m_connection(connectionName) {
    // Static, so the count is shared by every instance in the process.
    static std::atomic<int> counter{0};
    // The process id keeps test processes running in parallel apart. A prefix "konyv" in process
    // 4321 gives "konyv_4321_0", then "konyv_4321_1".
    m_name = QStringLiteral("%1_%2_%3").arg(prefix).arg(getpid()).arg(counter++);
    maint::SchemaLoader loader(m_login, schemaDir());
    // Dropping first clears any database left under this name.
    loader.drop(m_name);
    loader.create(m_name, false);
    // An empty connection name means Qt's default connection.
    const QString conn = m_connection.isEmpty() ? QString(QSqlDatabase::defaultConnection) : m_connection;
    maint::openServer(m_login, m_name, conn);
}

TestDatabase::~TestDatabase() {
    const QString conn = m_connection.isEmpty() ? QString(QSqlDatabase::defaultConnection) : m_connection;
    {
        QSqlDatabase d = QSqlDatabase::database(conn, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(conn);
    try {
        // Errors are swallowed so that a destructor never throws.
        maint::SchemaLoader(m_login, schemaDir()).drop(m_name);
    } catch (...) {
        // The server may already be gone at the end of a run; the database dies with it.
    }
}

QSqlDatabase TestDatabase::db() const {
    return m_connection.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(m_connection);
}

// A failed statement throws with the SQL and the server's error text.
QSqlQuery TestDatabase::exec(const QString& sql) const {
    QSqlQuery q(db());
    if (!q.exec(sql))
        throw std::runtime_error(
            (QStringLiteral("SQL failed: ") + sql + QStringLiteral(" -> ") + q.lastError().text())
                .toStdString());
    return q;
}

QString TestDatabase::conStr(const QString& displayName) const {
    return Profilok::ConStrOsszeall(m_name, m_login.host, QString::number(m_login.port), m_login.user,
                                    m_login.password, displayName);
}

// Gives the first column of the first row, or a null QVariant when there is no row.
QVariant TestDatabase::value(const QString& sql) const {
    QSqlQuery q = exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Every listed database is dropped in turn; a failure for one name is ignored and the rest are
// still tried.
Eltakarito::~Eltakarito() {
    for (const QString& n : nevek)
        try {
            maint::SchemaLoader(login).drop(n);
        } catch (...) {
        }
}

} // namespace testsupport
