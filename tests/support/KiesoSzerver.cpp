/*
 * Builds a test database that the program reaches through a Kozvetito relay. The database is
 * created first, because the relay takes the server's host and port from its login. The program's
 * default connection is then opened with a connection string that points at the relay. The
 * destructor closes and removes that connection before the relay and the database go.
 */
#include "support/KiesoSzerver.h"

#include "core/Profilok.h"
#include "main/Main.h"

#include <QSqlDatabase>

namespace testsupport {

KiesoSzerver::KiesoSzerver(const QString& prefix)
    : m_db(std::make_unique<TestDatabase>(prefix, QStringLiteral("ellenor"))) {
    const maint::ServerLogin l = m_db->login();
    m_kozvetito = std::make_unique<Kozvetito>(l.host, l.port);
    Tfrm_Main::Kapcsolodik(conStr());
}

KiesoSzerver::~KiesoSzerver() {
    {
        // The inner scope drops this handle before removeDatabase, which expects no live copies of
        // the connection.
        QSqlDatabase d = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        d.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    m_kozvetito.reset();
    m_db.reset();
}

QString KiesoSzerver::conStr() const {
    const maint::ServerLogin l = m_db->login();
    return Profilok::ConStrOsszeall(m_db->name(), QStringLiteral("127.0.0.1"),
                                    QString::number(m_kozvetito->port()), l.user, l.password,
                                    QStringLiteral("Kiesés"));
}

maint::ServerLogin KiesoSzerver::login() const {
    maint::ServerLogin l = m_db->login();
    // Clients get the relay's address, so a cut reaches them too.
    l.host = QStringLiteral("127.0.0.1");
    l.port = m_kozvetito->port();
    return l;
}

void KiesoSzerver::vissza() {
    m_kozvetito->helyreallit();
}

} // namespace testsupport
