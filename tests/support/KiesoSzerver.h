#pragma once

#include "support/Kozvetito.h"
#include "support/TestDatabase.h"

#include <QString>
#include <memory>

namespace testsupport {

// A library database of one test that the program reaches through a relay (Kozvetito), so the
// test can take the server away in the middle of a piece of work and bring it back. The program's
// own connection (Qt's default one, opened as the program opens it) goes through the relay; the
// test's connection `ellenor` goes straight to the server, to look at what was stored.
class KiesoSzerver {
public:
    explicit KiesoSzerver(const QString& prefix);
    ~KiesoSzerver();

    TestDatabase& db() { return *m_db; }
    Kozvetito& kozvetito() { return *m_kozvetito; }
    // The connection string of the database through the relay.
    QString conStr() const;
    // The login of the relay, for the maintenance program's work and the client programs.
    maint::ServerLogin login() const;

    // The test's own look at the database.
    QVariant ertek(const QString& sql) const { return m_db->value(sql); }
    int egesz(const QString& sql) const { return m_db->value(sql).toInt(); }

    // The server comes back; the program finds it at its next statement.
    void vissza();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Kozvetito> m_kozvetito;
};

} // namespace testsupport
