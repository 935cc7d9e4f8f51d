/*
 * Creates, classifies, upgrades and drops Lapinda databases on a MySQL-compatible server, reading
 * information_schema to tell the cases apart. allapot sorts a database into missing, empty,
 * foreign, or same, older or newer version. create and dropLibrary switch on that result.
 * loadScripts joins every *.sql file of the schema folder in name order and hands the text to
 * runClientScript in one call. Each method opens its own Kapcsolat from the stored login, so the
 * login and the schema folder are the only state the methods share.
 */
#include "SchemaLoader.h"

#include "core/Verzio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>

namespace maint {

namespace {
// A short-lived server connection with a unique name, removed when it goes out of scope.
void exec(QSqlDatabase& db, const QString& sql) {
    // Runs a single statement on the given connection and turns any driver failure into a
    // MaintError carrying the driver's text.
    QSqlQuery q(db);
    if (!q.exec(sql)) throw MaintError(q.lastError().text());
}
} // namespace

SchemaLoader::SchemaLoader(ServerLogin login, QString schemaDir)
    : m_login(std::move(login)), m_schemaDir(std::move(schemaDir)) {}

QString SchemaLoader::defaultSchemaDir() {
    // A set LAPINDA_DB_DIR is returned unchecked, even when it holds no scripts; schemaFiles
    // reports that case later.
    const QString env = qEnvironmentVariable("LAPINDA_DB_DIR");
    if (!env.isEmpty()) return env;
    // The build folder keeps the scripts beside the programs; an installed package keeps them
    // under share/, found relative to the program so that a package unpacked anywhere works too.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString mellette = program.filePath(QStringLiteral("db"));
    // LAPINDA_SEMA_TELEPITVE is a path relative to the program folder; cleanPath collapses its
    // ".." parts.
    const QString telepitve = QDir::cleanPath(program.filePath(QStringLiteral(LAPINDA_SEMA_TELEPITVE)));
    for (const QString& hely : {mellette, telepitve})
        if (!QDir(hely).entryList({QStringLiteral("*.sql")}, QDir::Files).isEmpty()) return hely;
    // Neither holds scripts: the error names the place this kind of copy should have them in.
    return QDir(mellette).exists() ? mellette : telepitve;
}

QStringList SchemaLoader::schemaFiles() const {
    QDir dir(m_schemaDir);
    // QDir::Name sorts by plain name, so "10_x.sql" runs before "2_y.sql"; the order of the files
    // is the order of execution.
    const QStringList names = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString& n : names)
        paths << dir.filePath(n);
    // An empty folder is an error here, so loadScripts never sends an empty script.
    if (paths.isEmpty())
        throw MaintError(QStringLiteral("Nem találhatók az adatbázis parancsfájljai: %1").arg(m_schemaDir));
    return paths;
}

// Compares dotted versions part by part, numerically when both parts parse as numbers and as text
// otherwise; a missing part counts as "0". Examples: "1.10" vs "1.9" gives 1, "1.2" vs "1.2.0"
// gives 0, and "1.2a" vs "1.2" compares "2a" with "2" as text.
int SchemaLoader::verzioHasonlit(const QString& a, const QString& b) {
    const QStringList pa = a.trimmed().split('.');
    const QStringList pb = b.trimmed().split('.');
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa[i] : QStringLiteral("0");
        const QString y = i < pb.size() ? pb[i] : QStringLiteral("0");
        bool okx = false, oky = false;
        const qlonglong nx = x.toLongLong(&okx);
        const qlonglong ny = y.toLongLong(&oky);
        const int c = okx && oky ? (nx < ny ? -1 : nx > ny ? 1 : 0) : x.compare(y);
        // QString::compare may return any magnitude, so the sign is reduced to -1 or 1.
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

SchemaLoader::Allapot SchemaLoader::allapot(const QString& database, QString* foundVersion) const {
    // The name is validated first because it is later spliced into a backquoted query, not bound.
    if (!ervenyesAdatbazisNev(database))
        throw MaintError(
            QStringLiteral("Érvénytelen adatbázisnév: „%1”. Csak betűk, számjegyek és aláhúzásjel "
                           "állhatnak benne (legfeljebb 64).")
                .arg(database),
            Hibafajta::AdatbazisNev);
    // A null database name connects without a default schema, so a missing database can still be
    // examined.
    Kapcsolat c(m_login, QString());
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"));
    q.addBindValue(database);
    if (!q.exec() || !q.next()) throw MaintError(q.lastError().text());
    if (q.value(0).toInt() == 0) return Allapot::Hianyzik;
    q.prepare(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?), "
                       "(SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                       "AND TABLE_NAME = 'verzio' AND TABLE_TYPE = 'BASE TABLE'), "
                       "(SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?)"));
    q.addBindValue(database);
    q.addBindValue(database);
    q.addBindValue(database);
    if (!q.exec() || !q.next()) throw MaintError(q.lastError().text());
    // No tables and no routines mean an empty schema that create may fill.
    if (q.value(0).toInt() == 0 && q.value(2).toInt() == 0) return Allapot::Ures;
    // Anything else that lacks a base table named verzio is treated as foreign and left alone.
    if (q.value(1).toInt() == 0) return Allapot::Idegen;
    // The program checks the largest text; whether it is newer than us is a numeric question.
    QSqlQuery v(c.db());
    if (!v.exec(QStringLiteral("SELECT verzio FROM `%1`.verzio").arg(database)))
        throw MaintError(v.lastError().text());
    QString textMax;
    QString newest;
    while (v.next()) {
        const QString row = v.value(0).toString();
        // Two maxima are kept: textMax by string order, newest by verzioHasonlit. With rows "1.9"
        // and "1.10", textMax is "1.9" and newest is "1.10".
        if (textMax.isNull() || row > textMax) textMax = row;
        if (newest.isNull() || verzioHasonlit(row, newest) > 0) newest = row;
    }
    // The caller sees the text maximum unless the newer-version case replaces it.
    if (foundVersion) *foundVersion = textMax;
    if (textMax == Lapinda::ProgramVerzio) return Allapot::AzonosVerzio;
    // An empty verzio table leaves newest null, which falls through to EltereVerzio with an empty
    // version.
    if (!newest.isEmpty() && verzioHasonlit(newest, Lapinda::ProgramVerzio) > 0) {
        if (foundVersion) *foundVersion = newest;
        return Allapot::UjabbVerzio;
    }
    return Allapot::EltereVerzio;
}

void SchemaLoader::loadScripts(const QString& database) const {
    QByteArray script;
    for (const QString& path : schemaFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw MaintError(QStringLiteral("Nem olvasható: %1").arg(path));
        script += f.readAll();
        // The newline keeps a file without a final line break from merging its last statement into
        // the first line of the next file.
        script += "\n";
    }
    runClientScript(m_login, database, script);
}

void SchemaLoader::upgradeScripts(const QString& database) const {
    try {
        // The original message is kept and appended to the wrapped one.
        loadScripts(database);
    } catch (const MaintError& e) {
        // Table changes cannot be rolled back; the scripts are written to run again safely.
        throw MaintError(QStringLiteral("A(z) %1 adatbázis frissítése nem sikerült; a hiba elhárítása után "
                                        "a frissítés újra futtatható. %2")
                             .arg(database, e.message()));
    }
}

void SchemaLoader::removeObjectsOf(const QString& database) const {
    Kapcsolat c(m_login, QString());
    auto quoted = [](const QString& name) {
        // Backquotes inside a name are doubled, so a name such as a`b becomes `a``b`.
        return QLatin1Char('`') + QString(name).replace('`', "``") + '`';
    };
    QStringList drops;
    QSqlQuery q(c.db());
    q.prepare(QStringLiteral(
        "SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"));
    q.addBindValue(database);
    if (!q.exec()) throw MaintError(q.lastError().text());
    while (q.next())
        drops << QStringLiteral("DROP %1 IF EXISTS %2.%3")
                     .arg(q.value(1).toString() == QLatin1String("VIEW") ? QStringLiteral("VIEW")
                                                                         : QStringLiteral("TABLE"),
                          quoted(database), quoted(q.value(0).toString()));
    q.prepare(QStringLiteral("SELECT ROUTINE_NAME, ROUTINE_TYPE FROM information_schema.ROUTINES "
                             "WHERE ROUTINE_SCHEMA = ?"));
    q.addBindValue(database);
    if (!q.exec()) throw MaintError(q.lastError().text());
    while (q.next())
        drops << QStringLiteral("DROP %1 IF EXISTS %2.%3")
                     .arg(q.value(1).toString() == QLatin1String("FUNCTION") ? QStringLiteral("FUNCTION")
                                                                             : QStringLiteral("PROCEDURE"),
                          quoted(database), quoted(q.value(0).toString()));
    // Views first: a table under a view drops either way, but this keeps the order tidy.
    std::stable_sort(drops.begin(), drops.end(), [](const QString& a, const QString& b) {
        // The comparator is true only for a view before a non-view, which keeps a strict weak
        // order.
        return a.startsWith(QLatin1String("DROP VIEW")) && !b.startsWith(QLatin1String("DROP VIEW"));
    });
    for (const QString& sql : drops)
        exec(c.db(), sql);
}

bool SchemaLoader::create(const QString& database, bool upgrade) {
    QString version;
    const Allapot a = allapot(database, &version);
    // The return value tells whether anything was changed: false means the database was left as it
    // was.
    switch (a) {
    case Allapot::AzonosVerzio:
        // A release may mend a table or a procedure without a new version number: --upgrade loads
        // the scripts again (they are written to run again safely), without it there is nothing to do.
        if (!upgrade) return false;
        upgradeScripts(database);
        return true;
    case Allapot::Idegen:
        throw MaintError(
            QStringLiteral("A(z) %1 adatbázis nem Lapinda adatbázis, nem módosítom.").arg(database),
            Hibafajta::Idegen);
    case Allapot::UjabbVerzio:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis verziója %2, újabb a program %3 verziójánál. "
                                        "Ezt az adatbázist egy újabb karbantartó program kezelheti.")
                             .arg(database, version, Lapinda::ProgramVerzio),
                         Hibafajta::MasVerzio);
    case Allapot::EltereVerzio:
        if (!upgrade)
            throw MaintError(QStringLiteral("A(z) %1 adatbázis verziója %2, a programé %3. "
                                            "Frissítéshez adja meg az --upgrade kapcsolót.")
                                 .arg(database, version.isEmpty() ? QStringLiteral("(üres)") : version,
                                      Lapinda::ProgramVerzio),
                             Hibafajta::MasVerzio);
        upgradeScripts(database);
        {
            // The version check compares the largest text, so older rows would keep failing it.
            Kapcsolat c(m_login, database);
            QSqlQuery q(c.db());
            q.prepare(QStringLiteral("DELETE FROM verzio WHERE verzio <> ?"));
            q.addBindValue(Lapinda::ProgramVerzio);
            if (!q.exec()) throw MaintError(q.lastError().text());
        }
        return true;
    case Allapot::Hianyzik:
    case Allapot::Ures: {
        // Cleanup after a failed load depends on who made the schema: a database created here is
        // dropped whole, while a schema that was already empty only loses the objects the scripts
        // made.
        const bool created = a == Allapot::Hianyzik;
        if (created) {
            Kapcsolat c(m_login, QString());
            exec(c.db(),
                 QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_hungarian_ci")
                     .arg(database));
        }
        try {
            loadScripts(database);
        } catch (...) {
            try {
                if (created)
                    drop(database);
                else
                    removeObjectsOf(database);
            } catch (...) {
                // The original failure is the one worth reporting.
            }
            // The bare throw rethrows the load failure, not any cleanup error.
            throw;
        }
        return true;
    }
    }
    // Reached only for an Allapot value that none of the cases above handles.
    return false;
}

bool SchemaLoader::dropLibrary(const QString& database) {
    // Every known Lapinda state, whatever its version, is dropped; a missing database yields
    // false, and a foreign one is refused.
    switch (allapot(database)) {
    case Allapot::Hianyzik:
        return false;
    case Allapot::Idegen:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis nem Lapinda adatbázis, nem törlöm.").arg(database),
                         Hibafajta::Idegen);
    default:
        drop(database);
        return true;
    }
}

void SchemaLoader::drop(const QString& database) {
    // The name is checked here too because drop can be called directly and puts the name into
    // backquoted SQL.
    if (!ervenyesAdatbazisNev(database))
        throw MaintError(QStringLiteral("Érvénytelen adatbázisnév: „%1”.").arg(database),
                         Hibafajta::AdatbazisNev);
    Kapcsolat c(m_login, QString());
    // IF EXISTS makes dropping an already missing database succeed silently.
    exec(c.db(), QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
}

} // namespace maint
