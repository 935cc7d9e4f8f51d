#include "SchemaLoader.h"

#include "app/Verzio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace maint {

namespace {
// A short-lived server connection with a unique name, removed when it goes out of scope.
class ScopedConnection {
public:
    ScopedConnection(const ServerLogin& login, const QString& database)
        : m_name(QStringLiteral("maint-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        m_db = openServer(login, database, m_name);
    }
    ~ScopedConnection() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase& db() { return m_db; }

private:
    QString m_name;
    QSqlDatabase m_db;
};

void exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw MaintError(q.lastError().text());
}
} // namespace

SchemaLoader::SchemaLoader(ServerLogin login, QString schemaDir)
    : m_login(std::move(login)), m_schemaDir(std::move(schemaDir)) {}

QString SchemaLoader::defaultSchemaDir() {
    const QString env = qEnvironmentVariable("LAPINDA_DB_DIR");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/db");
}

QStringList SchemaLoader::schemaFiles() const {
    QDir dir(m_schemaDir);
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString& n : names)
        paths << dir.filePath(n);
    if (paths.isEmpty())
        throw MaintError(QStringLiteral("Nem találhatók az adatbázis parancsfájljai: %1").arg(m_schemaDir));
    return paths;
}

SchemaLoader::Allapot SchemaLoader::allapot(const QString& database, QString* foundVersion) const {
    if (!ervenyesAdatbazisNev(database))
        throw MaintError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(database));
    ScopedConnection c(m_login, QString());
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"));
    q.addBindValue(database);
    if (!q.exec() || !q.next())
        throw MaintError(q.lastError().text());
    if (q.value(0).toInt() == 0)
        return Allapot::Hianyzik;
    q.prepare(QStringLiteral("SELECT COUNT(*), SUM(TABLE_NAME = 'verzio') FROM information_schema.TABLES "
                             "WHERE TABLE_SCHEMA = ?"));
    q.addBindValue(database);
    if (!q.exec() || !q.next())
        throw MaintError(q.lastError().text());
    if (q.value(0).toInt() == 0)
        return Allapot::Ures;
    if (q.value(1).toInt() == 0)
        return Allapot::Idegen;
    QSqlQuery v(c.db());
    if (!v.exec(QStringLiteral("SELECT MAX(verzio) FROM `%1`.verzio").arg(database)) || !v.next())
        throw MaintError(v.lastError().text());
    const QString version = v.value(0).toString();
    if (foundVersion)
        *foundVersion = version;
    return version == Lapinda::ProgramVerzio ? Allapot::AzonosVerzio : Allapot::EltereVerzio;
}

void SchemaLoader::loadScripts(const QString& database) const {
    QByteArray script;
    for (const QString& path : schemaFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw MaintError(QStringLiteral("Nem olvasható: %1").arg(path));
        script += f.readAll();
        script += "\n";
    }
    runClientScript(m_login, database, script);
}

bool SchemaLoader::create(const QString& database, bool upgrade) {
    QString version;
    const Allapot a = allapot(database, &version);
    switch (a) {
    case Allapot::AzonosVerzio:
        return false;
    case Allapot::Idegen:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis nem Lapinda adatbázis, nem módosítom.").arg(database));
    case Allapot::EltereVerzio:
        if (!upgrade)
            throw MaintError(QStringLiteral("A(z) %1 adatbázis verziója %2, a programé %3. "
                                            "Frissítéshez adja meg az --upgrade kapcsolót.")
                                 .arg(database, version.isEmpty() ? QStringLiteral("(üres)") : version,
                                      Lapinda::ProgramVerzio));
        loadScripts(database);
        {
            // The version check compares the largest text, so older rows would keep failing it.
            ScopedConnection c(m_login, database);
            exec(c.db(), QStringLiteral("DELETE FROM verzio WHERE verzio <> '%1'").arg(Lapinda::ProgramVerzio));
        }
        return true;
    case Allapot::Hianyzik:
    case Allapot::Ures: {
        const bool created = a == Allapot::Hianyzik;
        if (created) {
            ScopedConnection c(m_login, QString());
            exec(c.db(), QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_hungarian_ci")
                             .arg(database));
        }
        try {
            loadScripts(database);
        } catch (...) {
            if (created)
                drop(database);
            throw;
        }
        return true;
    }
    }
    return false;
}

void SchemaLoader::drop(const QString& database) {
    if (!ervenyesAdatbazisNev(database))
        throw MaintError(QStringLiteral("Érvénytelen adatbázisnév: %1").arg(database));
    ScopedConnection c(m_login, QString());
    exec(c.db(), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
}

} // namespace maint
