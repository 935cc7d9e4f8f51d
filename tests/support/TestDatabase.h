#pragma once

#include "ServerConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

// The throwaway server that scripts/test.sh started (LAPINDA_TEST_HOST/PORT/USER/PASSWORD).
maint::ServerLogin testServer();

// A fresh library database made from db/*.sql for one test, dropped again afterwards.
// When `connectionName` is empty, the connection is Qt's default one, as the program uses it.
class TestDatabase {
public:
    explicit TestDatabase(const QString& prefix = QStringLiteral("t"),
                          const QString& connectionName = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString name() const { return m_name; }
    QSqlDatabase db() const;
    maint::ServerLogin login() const { return m_login; }

    // A connection string (database;host;port;user;password;display name) for this database, as a
    // profile of the settings file holds it.
    QString conStr(const QString& displayName) const;

    // Runs one statement and fails loudly (throws) when the server refuses it.
    QSqlQuery exec(const QString& sql) const;
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant value(const QString& sql) const;

private:
    maint::ServerLogin m_login;
    QString m_name;
    QString m_connection;
};

// Drops the databases a test made, also when it fails.
struct Eltakarito {
    maint::ServerLogin login;
    QStringList nevek;
    ~Eltakarito();
};

} // namespace testsupport
