// The maintenance program Lapinda_Upd as its users run it: the real executable against the real
// server, its exit codes and messages, and what it leaves in the database.
#include "support/AdatMappa.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Jogok.h"
#include "ui/Login.h"

#include "SchemaLoader.h"
#include "core/Verzio.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QThread>
#include <QElapsedTimer>
#include <QSqlError>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using testsupport::TestDatabase;

namespace {

// One finished run: kod is the exit code, or -1 when the process did not exit normally; ki holds
// standard output and hiba standard error.
struct Futas {
    int kod = -1;
    QString ki;
    QString hiba;
};

QString program() {
    // The environment variable wins over the compiled-in directory, the same way the other test
    // finds the program.
    const QString dir = qEnvironmentVariable("LAPINDA_BIN_DIR", QStringLiteral(LAPINDA_BIN_DIR));
    return dir + QStringLiteral("/Lapinda_Upd");
}

// Host, port and user only; the password never travels on the command line. For example
// kapcsolodas(0) uses the test server's own port, while kapcsolodas(zartPort()) points at a closed
// one.
QStringList kapcsolodas(int port = 0) {
    const maint::ServerLogin l = testsupport::testServer();
    return {QStringLiteral("--host"), l.host, QStringLiteral("--port"), QString::number(port ? port : l.port),
            QStringLiteral("--user"), l.user};
}

// Runs Lapinda_Upd with the test password in LAPINDA_DB_PASSWORD (or `jelszo` when given).
Futas fut(const QStringList& args, const QMap<QString, QString>& env = {}, const QByteArray& bemenet = {},
          const std::optional<QString>& jelszo = std::nullopt) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // The password normally arrives through LAPINDA_DB_PASSWORD; a given jelszo replaces it, for
    // instance a wrong one to test refusal.
    e.insert(QStringLiteral("LAPINDA_DB_PASSWORD"), jelszo.value_or(testsupport::testServer().password));
    for (auto it = env.cbegin(); it != env.cend(); ++it) {
        // A null value in env removes the variable instead of setting it, so
        // {{"LAPINDA_DB_PASSWORD", QString()}} takes away the password set just above.
        if (it.value().isNull())
            e.remove(it.key());
        else
            e.insert(it.key(), it.value());
    }
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(program(), args);
    if (!p.waitForStarted()) qFatal("Lapinda_Upd did not start: %s", qPrintable(program()));
    // Whatever the program reads from standard input is written at once; closing the channel then
    // gives it end of input, so a prompt without enough lines fails instead of waiting.
    if (!bemenet.isEmpty()) p.write(bemenet);
    p.closeWriteChannel();
    // qFatal stops the whole test run, since a program that hangs for five minutes leaves nothing
    // sensible to check.
    if (!p.waitForFinished(300000)) qFatal("Lapinda_Upd did not finish");
    // A crash or kill shows up as kod -1, which no test expects, so it always fails the
    // comparison.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The usual form of a run: the test server's login followed by the command's own arguments.
Futas futK(const QStringList& args, const QMap<QString, QString>& env = {}) {
    return fut(kapcsolodas() + args, env);
}

// A database name of this test process; dropped again at the end of the scope.
class Nev {
public:
    // The static counter makes each name unique within the process and the pid makes it unique
    // across processes; two Nev objects with the prefix upduj give upduj_<pid>_0 and then
    // upduj_<pid>_1.
    explicit Nev(const QString& elotag) {
        static int n = 0;
        m_nev = QStringLiteral("%1_%2_%3").arg(elotag).arg(getpid()).arg(n++);
        // A database left over from an earlier run under the same name is dropped first, so every
        // test starts without one.
        maint::SchemaLoader(testsupport::testServer()).drop(m_nev);
    }
    ~Nev() {
        // Any exception from the drop is swallowed, since an exception leaving a destructor would
        // end the whole process.
        try {
            maint::SchemaLoader(testsupport::testServer()).drop(m_nev);
        } catch (...) {
        }
    }
    // The implicit conversion lets a Nev stand directly in the QStringList argument lists passed
    // to futK.
    operator QString() const { return m_nev; }
    QString str() const { return m_nev; }

private:
    QString m_nev;
};

// A server connection of the test itself, for looking at what the program left behind.
class Szerver {
public:
    // The static counter gives each instance its own connection name, so two Szerver objects never
    // share one connection.
    Szerver() : m_name(QStringLiteral("upd_teszt_%1").arg(m_szamlalo++)) {
        maint::openServer(testsupport::testServer(), QString(), m_name);
    }
    ~Szerver() {
        // Closed first and then removed, so no open handle remains under the name that is removed.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // Without values the statement runs directly; with values it is prepared and the values are
    // bound by position in list order.
    QSqlQuery exec(const QString& sql, const QVariantList& ertekek = {}) const {
        QSqlQuery q(QSqlDatabase::database(m_name));
        bool ok;
        if (ertekek.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql);
            for (const QVariant& v : ertekek)
                q.addBindValue(v);
            // Exec is skipped when prepare already failed, and either failure leads to the
            // exception below.
            ok = ok && q.exec();
        }
        if (!ok)
            throw std::runtime_error((sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
        return q;
    }
    QVariant value(const QString& sql, const QVariantList& ertekek = {}) const {
        QSqlQuery q = exec(sql, ertekek);
        // An invalid QVariant when the query gives no row, which converts to 0 or an empty string
        // in the checks.
        return q.next() ? q.value(0) : QVariant();
    }
    bool letezik(const QString& db) const {
        // The name is bound as a parameter, so names such as the test's own never need quoting
        // here.
        return value(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                     {db})
                   .toInt() == 1;
    }
    int objektumok(const QString& db) const {
        // Counts the tables, views included since information_schema.TABLES lists views too, plus
        // stored routines: 1 for a database holding a single table, 0 for an empty one.
        return value(QStringLiteral(
                         "SELECT (SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?) + "
                         "(SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?)"),
                     {db, db})
            .toInt();
    }

private:
    // Shared by every Szerver of the process and only ever increased.
    static inline int m_szamlalo = 0;
    QString m_name;
};

// The schema scripts plus one more, in a folder of their own.
QString semaMappa(const QTemporaryDir& dir, const QByteArray& pluszSzkript) {
    // Always the compiled-in directory, not the environment variable, so the copies come from the
    // build's own scripts.
    const QDir forras(QStringLiteral(LAPINDA_BIN_DIR) + QStringLiteral("/db"));
    for (const QString& f : forras.entryList({QStringLiteral("*.sql")}, QDir::Files))
        QFile::copy(forras.filePath(f), dir.filePath(f));
    // The extra script sits in the same folder as the copies and is loaded together with them when
    // the folder is given as LAPINDA_DB_DIR.
    QFile extra(dir.filePath(QStringLiteral("05_teszt.sql")));
    extra.open(QIODevice::WriteOnly);
    extra.write(pluszSzkript);
    // The folder stays only as long as the QTemporaryDir passed in, so the caller must keep that
    // object alive for the run.
    return dir.path();
}

int zartPort() {
    QTcpServer s;
    // Port 0 lets the system pick a free port; once the listener is closed nothing listens there,
    // so a connection attempt is refused.
    s.listen(QHostAddress::LocalHost, 0);
    const int port = s.serverPort();
    s.close();
    return port;
}

// Replaces sp_visszavesz with a procedure that always raises SQLSTATE 45000; the DELIMITER lines
// are there because the script goes through the mariadb client, which would otherwise end the
// statement at the first semicolon.
const QByteArray kHibasVisszavetel =
    "DELIMITER $$\n"
    "CREATE OR REPLACE PROCEDURE sp_visszavesz(IN pkonyv INT)\n"
    "BEGIN\n"
    "  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt: a visszavétel tiltva';\n"
    "END$$\n"
    "DELIMITER ;\n";

} // namespace

// Each pair of a _data slot and its test runs once per row added in the _data slot.
class TstLapindaUpd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data();
    void refusals();
    void passwordSources_data();
    void passwordSources();
    void otherVersionNeedsUpgrade();
    void upgradeKeysTheItemImport();
    void newerVersionIsNeverTouched();
    void nonLibraryDatabaseIsRefused();
    void createTwiceIsNoOpAndDropRemoves();
    void failedCreateLeavesNothing_data();
    void failedCreateLeavesNothing();
    void demoLibrary();
    void demoIsDeterministic();
    void failedDemoRemovesWhatItAdded();
    void createWithDemo();
    void generateGivesNItems();
    void failedGenerateRollsBack();
    void killedWhileLoadingLeavesNoPasswordFile();
    void adminCreatedOrResetCanLogIn_data();
    void adminCreatedOrResetCanLogIn();
    void adminRefusals_data();
    void adminRefusals();
};

void TstLapindaUpd::refusals_data() {
    // Exit codes by row: 2 for the command line, 3 for an invalid database name, 4 for an
    // unreachable server, 5 for a refused login and 6 for a missing database.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("port");       // 0: the test server
    QTest::addColumn<QString>("jelszo"); // null: the test password
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("titok"); // must not appear in any output

    // A null QString in the jelszo and titok columns means the test password and no secret to look
    // for.
    const QString nincs;
    QTest::newRow("unknown option") << QStringList{"status", "--database", "lapinda_x", "--frobnicate=1"} << 0
                                    << nincs << 2 << "Ismeretlen kapcsoló: „--frobnicate”" << nincs;
    QTest::newRow("unknown command") << QStringList{"frissit", "--database", "lapinda_x"} << 0 << nincs << 2
                                     << "Ismeretlen parancs" << nincs;
    // A password typed where the command belongs is not repeated.
    QTest::newRow("unknown command is not echoed")
        << QStringList{"Titok-123", "status", "--database", "lapinda_x"} << 0 << nincs << 2
        << "Ismeretlen parancs"
        << "Titok-123";
    QTest::newRow("no command") << QStringList{"--database", "lapinda_x"} << 0 << nincs << 2
                                << "Nincs megadva parancs" << nincs;
    QTest::newRow("missing value") << QStringList{"status", "--database"} << 0 << nincs << 2
                                   << "hiányzik az érték" << nincs;
    // Each way of giving the password as an argument is refused with exit code 2, and the message
    // names an accepted way instead of repeating the password.
    QTest::newRow("--password=") << QStringList{"--password=Titok-123", "status", "--database", "lapinda_x"}
                                 << 0 << nincs << 2 << "LAPINDA_DB_PASSWORD"
                                 << "Titok-123";
    QTest::newRow("--password value")
        << QStringList{"status", "--password", "Titok-123", "--database", "lapinda_x"} << 0 << nincs << 2
        << "--password-prompt"
        << "Titok-123";
    QTest::newRow("-pvalue") << QStringList{"-pTitok-123", "status", "--database", "lapinda_x"} << 0 << nincs
                             << 2 << "--option-file"
                             << "Titok-123";
    // A name holding SQL is refused with code 3 before anything reaches the server.
    QTest::newRow("bad database name") << QStringList{"status", "--database", "x;DROP DATABASE mysql"} << 0
                                       << nincs << 3 << "Érvénytelen adatbázisnév" << nincs;
    QTest::newRow("database name with a line break")
        << QStringList{"status", "--database", "lapinda_x\n"} << 0 << nincs << 3 << "Érvénytelen adatbázisnév"
        << nincs;
    QTest::newRow("drop without --yes")
        << QStringList{"drop", "--database", "lapinda_x"} << 0 << nincs << 2 << "--yes" << nincs;
    QTest::newRow("generate without --items")
        << QStringList{"generate", "--database", "lapinda_x"} << 0 << nincs << 2 << "--items" << nincs;
    QTest::newRow("option of another command")
        << QStringList{"status", "--database", "lapinda_x", "--upgrade"} << 0 << nincs << 2 << "--upgrade"
        << nincs;
    // zartPort runs while the rows are built, so the port is already closed when the test runs.
    QTest::newRow("unreachable server") << QStringList{"status", "--database", "lapinda_x"} << zartPort()
                                        << nincs << 4 << "nem érhető el" << nincs;
    // The wrong password must not appear in the message that reports the refused login.
    QTest::newRow("bad credentials") << QStringList{"status", "--database", "lapinda_x"} << 0
                                     << QStringLiteral("Rossz-Jelszo-987") << 5
                                     << "elutasította a bejelentkezést"
                                     << "Rossz-Jelszo-987";
    // Checks a command other than status against a database that does not exist; its refusal goes
    // to standard error like every other row.
    QTest::newRow("missing database") << QStringList{"demo", "--database", "lapinda_nincs_ilyen_db"} << 0
                                      << nincs << 6 << "nem létezik" << nincs;
}

void TstLapindaUpd::refusals() {
    QFETCH(QStringList, args);
    QFETCH(int, port);
    QFETCH(QString, jelszo);
    QFETCH(int, kod);
    QFETCH(QString, uzenet);
    QFETCH(QString, titok);
    const Futas f =
        fut(kapcsolodas(port) + args, {}, {}, jelszo.isNull() ? std::nullopt : std::optional(jelszo));
    QCOMPARE(f.kod, kod);
    QVERIFY2(f.hiba.contains(uzenet), qPrintable(f.hiba));
    // Every refusal, whichever its exit code, begins with the same prefix on standard error.
    QVERIFY2(f.hiba.startsWith(QStringLiteral("Hiba: ")), qPrintable(f.hiba));
    // The secret is looked for on both standard output and standard error.
    if (!titok.isNull()) QVERIFY2(!f.hiba.contains(titok) && !f.ki.contains(titok), qPrintable(f.hiba));
}

void TstLapindaUpd::passwordSources_data() {
    QTest::addColumn<QString>("forras");
    QTest::newRow("option file") << "option-file";
    QTest::newRow("prompt on standard input") << "prompt";
    QTest::newRow("option file, port overridden") << "option-file-port";
}

// Without the password in the environment, the option file or the prompt must supply it.
void TstLapindaUpd::passwordSources() {
    QFETCH(QString, forras);
    TestDatabase t(QStringLiteral("updjelszo"));
    const maint::ServerLogin l = testsupport::testServer();
    QTemporaryDir dir;
    const QString cnf = dir.filePath(QStringLiteral("lapinda.cnf"));
    {
        QFile f(cnf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file also holds a comment, a [mysqld] group whose port=1 must be ignored, spaces
        // around = and a quoted user; only the [client] group counts.
        f.write(QStringLiteral(
                    "# a comment\n[mysqld]\nport=1\n[client]\nhost = %1\nport=%2\nuser=\"%3\"\npassword=%4\n")
                    .arg(l.host)
                    .arg(l.port)
                    .arg(l.user, l.password)
                    .toUtf8());
        // Owner-only permissions, as an option file holding a password is expected to have.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // A null value removes the password that fut would otherwise put into the environment.
    const QMap<QString, QString> nincsJelszo{{QStringLiteral("LAPINDA_DB_PASSWORD"), QString()}};
    Futas f;
    if (forras == QLatin1String("prompt")) {
        // Only the password and a newline are written to standard input, so the prompt must read
        // exactly one line.
        f = fut(kapcsolodas() + QStringList{"--password-prompt", "status", "--database", t.name()},
                nincsJelszo, l.password.toUtf8() + "\n");
    } else if (forras == QLatin1String("option-file")) {
        // No kapcsolodas here: host, port, user and password all come from the file.
        f = fut({"--option-file", cnf, "status", "--database", t.name()}, nincsJelszo);
    } else {
        // The command line wins over the file: a closed port makes the same login fail.
        f = fut(
            {"--option-file", cnf, "--port", QString::number(zartPort()), "status", "--database", t.name()},
            nincsJelszo);
        // Exit code 4 is the unreachable server, proving that --port replaced the file's port.
        QCOMPARE(f.kod, 4);
        return;
    }
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // A fresh library made from the schema scripts reports this version.
    QVERIFY(f.ki.contains(QStringLiteral("Verzió: 24.0.0.52")));
    // The password from any of the sources never appears in the program's output.
    QVERIFY(!f.hiba.contains(l.password) && !f.ki.contains(l.password));
}

void TstLapindaUpd::otherVersionNeedsUpgrade() {
    TestDatabase t(QStringLiteral("updverzio"));
    // Leaves a single version row holding the older version.
    t.exec(QStringLiteral("DELETE FROM verzio"));
    t.exec(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('24.0.0.6')"));
    // Data in the older database must survive the upgrade.
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (7, 1, 'Régi tétel')"));

    // Without --upgrade an older database is refused with exit code 8, the message names its
    // version and the option, and the version row stays untouched.
    Futas f = futK({"create", "--database", t.name()});
    QCOMPARE(f.kod, 8);
    QVERIFY2(f.hiba.contains(QStringLiteral("24.0.0.6")) && f.hiba.contains(QStringLiteral("--upgrade")),
             qPrintable(f.hiba));
    QCOMPARE(t.value(QStringLiteral("SELECT MAX(verzio) FROM verzio")).toString(),
             QStringLiteral("24.0.0.6"));
    // status gives the same code 8, so a script can detect an upgrade is needed without changing
    // anything.
    f = futK({"status", "--database", t.name()});
    QCOMPARE(f.kod, 8);

    f = futK({"create", "--database", t.name(), "--upgrade"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // The output reports the step from the old version to the new one.
    QVERIFY(f.ki.contains(QStringLiteral("24.0.0.6 → 24.0.0.52")));
    QCOMPARE(t.value(QStringLiteral("SELECT MAX(verzio) FROM verzio")).toString(),
             QStringLiteral("24.0.0.52"));
    // Exactly one version row remains after the upgrade.
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM verzio")).toInt(), 1);
    QCOMPARE(t.value(QStringLiteral("SELECT cim FROM konyv WHERE konyv = 7")).toString(),
             QStringLiteral("Régi tétel"));
    // Once upgraded, status succeeds.
    QCOMPARE(futK({"status", "--database", t.name()}).kod, 0);
}

// A library from before the item import kept each workstation's rows apart: the upgrade adds the
// import key to the staging table (rows staged then are kept) and the procedure that takes it.
void TstLapindaUpd::upgradeKeysTheItemImport() {
    TestDatabase t(QStringLiteral("updimport"));
    // Takes the database back to its shape before the item import: the import key's index and both
    // columns go.
    t.exec(QStringLiteral("ALTER TABLE konyvimp DROP INDEX konyvimp_betoltes, DROP COLUMN betoltes, "
                          "DROP COLUMN betoltes_ideje"));
    t.exec(QStringLiteral("DROP PROCEDURE sp_betoltes"));
    // A one-parameter procedure that empties the whole staging table, as it was before the import
    // key.
    t.exec(QStringLiteral("CREATE PROCEDURE sp_betoltes(IN ptipus INT) DELETE FROM konyvimp"));
    // A row staged before the upgrade, which must survive with no key.
    t.exec(QStringLiteral("INSERT INTO konyvimp (cim) VALUES ('Régen betöltött')"));
    t.exec(QStringLiteral("DELETE FROM verzio"));
    t.exec(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('24.0.0.6')"));

    const Futas f = futK({"create", "--database", t.name(), "--upgrade"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // After the upgrade the procedure takes the type and then the import key, in that order.
    QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(PARAMETER_NAME ORDER BY ORDINAL_POSITION) FROM "
                                    "information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = DATABASE() AND "
                                    "SPECIFIC_NAME = 'sp_betoltes'"))
                 .toString(),
             QStringLiteral("ptipus,pbetoltes"));
    // The old row keeps its title, has a NULL key shown as '-' and gets a filled betoltes_ideje
    // shown as 1.
    QCOMPARE(
        t.value(QStringLiteral("SELECT CONCAT(cim, '/', IFNULL(betoltes, '-'), '/', betoltes_ideje IS NOT "
                               "NULL) FROM konyvimp"))
            .toString(),
        QStringLiteral("Régen betöltött/-/1"));
    // One import's rows become items; the row staged before the upgrade stays for its own call.
    t.exec(QStringLiteral("INSERT INTO konyvimp (cim, betoltes) VALUES ('Új import', 'egy-import')"));
    // Only the rows whose key is egy-import become items and leave the staging table.
    t.exec(QStringLiteral("CALL sp_betoltes(1, 'egy-import')"));
    QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(cim) FROM konyv")).toString(),
             QStringLiteral("Új import"));
    QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(cim) FROM konyvimp")).toString(),
             QStringLiteral("Régen betöltött"));
    // Running the upgrade's scripts again changes nothing.
    t.exec(QStringLiteral("DELETE FROM verzio"));
    t.exec(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('24.0.0.6')"));
    // The upgrade runs a second time from the same old version and must succeed without adding
    // anything.
    QCOMPARE(futK({"create", "--database", t.name(), "--upgrade"}).kod, 0);
    // Still exactly two columns starting with betoltes, so the second run did not add a column
    // twice.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                               "DATABASE() AND TABLE_NAME = 'konyvimp' AND COLUMN_NAME LIKE 'betoltes%'"))
            .toInt(),
        2);
}

void TstLapindaUpd::newerVersionIsNeverTouched() {
    TestDatabase t(QStringLiteral("updujabb"));
    // Numerically newer, though smaller as text than "24.0.0.52".
    t.exec(QStringLiteral("INSERT INTO verzio (verzio) VALUES ('24.0.0.100')"));
    t.exec(QStringLiteral("DELETE FROM verzio WHERE verzio = '24.0.0.52'"));
    const Futas f = futK({"create", "--database", t.name(), "--upgrade"});
    // A newer database is refused with code 8 even with --upgrade, and its version row stays
    // exactly as it was.
    QCOMPARE(f.kod, 8);
    QVERIFY2(f.hiba.contains(QStringLiteral("újabb")), qPrintable(f.hiba));
    QCOMPARE(t.value(QStringLiteral("SELECT GROUP_CONCAT(verzio) FROM verzio")).toString(),
             QStringLiteral("24.0.0.100"));
}

void TstLapindaUpd::nonLibraryDatabaseIsRefused() {
    const Nev nev(QStringLiteral("updidegen"));
    Szerver s;
    // A database that is not a library: a single table with one row.
    s.exec(QStringLiteral("CREATE DATABASE `%1`").arg(nev.str()));
    s.exec(QStringLiteral("CREATE TABLE `%1`.szamla (id INT PRIMARY KEY)").arg(nev.str()));
    s.exec(QStringLiteral("INSERT INTO `%1`.szamla VALUES (1)").arg(nev.str()));

    // Every command, drop --yes included, is refused with exit code 7.
    for (const QStringList& args :
         {QStringList{"create", "--database", nev}, QStringList{"demo", "--database", nev},
          QStringList{"drop", "--database", nev, "--yes"}, QStringList{"status", "--database", nev}}) {
        const Futas f = futK(args);
        QVERIFY2(f.kod == 7, qPrintable(args.first() + QStringLiteral(": ") + f.hiba + f.ki));
    }
    // The database, its single table and its one row are all still there.
    QVERIFY(s.letezik(nev));
    QCOMPARE(s.objektumok(nev), 1);
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.szamla").arg(nev.str())).toInt(), 1);
}

void TstLapindaUpd::createTwiceIsNoOpAndDropRemoves() {
    const Nev nev(QStringLiteral("updketszer"));
    Szerver s;
    Futas f = futK({"create", "--database", nev});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // A row added between two runs must survive the second create.
    s.exec(
        QStringLiteral("INSERT INTO `%1`.konyv (konyv, tipus, cim) VALUES (1, 1, 'Marad')").arg(nev.str()));
    f = futK({"create", "--database", nev});
    QCOMPARE(f.kod, 0);
    // The second create of a current database reports nothing to do and succeeds.
    QVERIFY2(f.ki.contains(QStringLiteral("nincs teendő")), qPrintable(f.ki));
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.konyv").arg(nev.str())).toInt(), 1);

    // At the same version --upgrade loads the scripts again: a procedure mended in this release
    // replaces the old one, a column added to a table comes back, and the rows stay.
    s.exec(QStringLiteral("DROP PROCEDURE `%1`.sp_kolcsonad").arg(nev.str()));
    s.exec(QStringLiteral("ALTER TABLE `%1`.konyvimp DROP COLUMN betoltes").arg(nev.str()));
    // With --upgrade the scripts are loaded again even at the same version, reported as
    // újratöltve.
    f = futK({"create", "--database", nev, "--upgrade"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QVERIFY2(f.ki.contains(QStringLiteral("újratöltve")), qPrintable(f.ki));
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE "
                                    "ROUTINE_SCHEMA = '%1' AND ROUTINE_NAME = 'sp_kolcsonad'")
                         .arg(nev.str()))
                 .toInt(),
             1);
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE "
                                    "TABLE_SCHEMA = '%1' AND TABLE_NAME = 'konyvimp' AND COLUMN_NAME = "
                                    "'betoltes'")
                         .arg(nev.str()))
                 .toInt(),
             1);
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.konyv").arg(nev.str())).toInt(), 1);
    // Reloading keeps a single version row at the program's version.
    QCOMPARE(
        s.value(QStringLiteral("SELECT GROUP_CONCAT(verzio) FROM `%1`.verzio").arg(nev.str())).toString(),
        Lapinda::ProgramVerzio);

    // drop --yes removes the database, afterwards status exits with 6 and reports the missing
    // database on standard output.
    f = futK({"drop", "--database", nev, "--yes"});
    QCOMPARE(f.kod, 0);
    QVERIFY(!s.letezik(nev));
    f = futK({"status", "--database", nev});
    QCOMPARE(f.kod, 6);
    QVERIFY(f.ki.contains(QStringLiteral("nem létezik")));
}

void TstLapindaUpd::failedCreateLeavesNothing_data() {
    // Whether the database already existed, empty, before the failing create.
    QTest::addColumn<bool>("uresVolt");
    QTest::newRow("new database") << false;
    QTest::newRow("empty database made beforehand") << true;
}

void TstLapindaUpd::failedCreateLeavesNothing() {
    QFETCH(bool, uresVolt);
    const Nev nev(QStringLiteral("updhibas"));
    Szerver s;
    if (uresVolt) s.exec(QStringLiteral("CREATE DATABASE `%1`").arg(nev.str()));
    QTemporaryDir dir;
    // A script with a syntax error, loaded among the real ones.
    const QString sema = semaMappa(dir, "CREATE TABLE hibas (;\n");

    const Futas f = futK({"create", "--database", nev}, {{QStringLiteral("LAPINDA_DB_DIR"), sema}});
    // Exit code 1 with the server's SQL error in the message.
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(QStringLiteral("SQL")), qPrintable(f.hiba));
    // A database the create made itself is gone afterwards; one that existed before stays, and
    // stays empty.
    QCOMPARE(s.letezik(nev), uresVolt);
    if (uresVolt) QCOMPARE(s.objektumok(nev), 0);

    // The SchemaLoader itself behaves the same way.
    maint::SchemaLoader loader(testsupport::testServer(), sema);
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, loader.create(nev, false));
    QCOMPARE(s.letezik(nev), uresVolt);
}

void TstLapindaUpd::demoLibrary() {
    TestDatabase t(QStringLiteral("upddemo"));
    const Futas f = futK({"demo", "--database", t.name()});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QVERIFY(f.ki.contains(QStringLiteral("Bemutató könyvtár betöltve")));

    // At least ten items of each type 1 to 5 that are not deleted.
    for (int tipus = 1; tipus <= 5; ++tipus)
        QVERIFY2(
            t.value(
                 QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus = %1 AND torolve = 'N'").arg(tipus))
                    .toInt() >= 10,
            qPrintable(QString::number(tipus)));
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv").toInt() >= 200);

    // Current, overdue and returned loans, all recorded by the procedures.
    QVERIFY(
        t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N' AND dat_visszakell >= CURDATE()").toInt() >=
        10);
    // Overdue loans, due before today.
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N' AND dat_visszakell < CURDATE()").toInt() >=
            5);
    QVERIFY(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE dat_vissza IS NOT NULL").toInt() >= 100);
    // Loans spread over at least twelve different months.
    QVERIFY(t.value("SELECT COUNT(DISTINCT DATE_FORMAT(dat_kiadva, '%Y-%m')) FROM kolcsonzes").toInt() >= 12);
    // No loan date lies in the future and no return comes before its lending.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE dat_vissza > CURDATE() OR dat_kiadva > CURDATE() "
                     "OR dat_vissza < dat_kiadva")
                 .toInt(),
             0);
    // Every item that is out has exactly one open history row of the same member and day.
    QCOMPARE(
        t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'").toInt(),
        t.value(
             "SELECT COUNT(*) FROM kolcsonzes z JOIN konyv k ON k.konyv = z.konyv WHERE z.dat_vissza IS NULL "
             "AND k.polcon = 'N' AND k.ugyfel = z.ugyfel AND k.dat_kiadva = z.dat_kiadva")
            .toInt());
    // The counts are equal as well, so there is no open history row without an item that is out.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE dat_vissza IS NULL").toInt(),
             t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'").toInt());
    // No item was out twice at the same time.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes a JOIN kolcsonzes b ON a.konyv = b.konyv "
                     "AND a.kolcsonzes < b.kolcsonzes AND b.dat_kiadva <= COALESCE(a.dat_vissza, CURDATE()) "
                     "AND a.dat_kiadva <= COALESCE(b.dat_vissza, CURDATE())")
                 .toInt(),
             0);
    // An item on the shelf has no holder.
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE ugyfel > 0 AND polcon = 'I'").toInt() == 0);
    // An item on the shelf carries no loan dates, or the detail area shows a due date and the
    // editor a lending day for it; an item that is out has its holder and both dates.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'I' "
                     "AND (dat_kiadva IS NOT NULL OR dat_visszakell IS NOT NULL)")
                 .toInt(),
             0);
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N' AND (ugyfel <= 0 OR dat_kiadva IS NULL "
                     "OR dat_visszakell IS NULL OR dat_visszakell <= dat_kiadva OR dat_kiadva > CURDATE())")
                 .toInt(),
             0);

    // At least three reservations, each with a member's name and a date no later than today.
    QVERIFY(t.value("SELECT COUNT(*) FROM vw_konyv WHERE elojegyez = 'I' AND elojegyeztag_nev IS NOT NULL "
                    "AND elojegyezdatum <= CURDATE()")
                .toInt() >= 3);
    // At least one discarded item with a reason and a date, and at least one deleted but not
    // discarded.
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE torolve = 'I' AND selejt = 'I' AND selejtok > 0 "
                    "AND dat_selejt IS NOT NULL")
                .toInt() >= 1);
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE torolve = 'I' AND selejt = 'N'").toInt() >= 1);

    // Members, fees and lookups.
    QVERIFY(t.value("SELECT COUNT(*) FROM ugyfel").toInt() >= 50);
    QVERIFY(t.value("SELECT COUNT(*) FROM ugyfel WHERE osztaly1 > 0 AND osztaly2 <> ''").toInt() >= 5);
    QVERIFY(t.value("SELECT COUNT(*) FROM ugyfel_fiz f JOIN fiztip t ON t.fiztip = f.fiztip").toInt() >= 30);
    QVERIFY(t.value("SELECT COUNT(*) FROM ugyftipus WHERE tagdij > 0").toInt() >= 3);
    // Every item's publisher exists with the same type as the item.
    QCOMPARE(
        t.value("SELECT COUNT(*) FROM konyv k LEFT JOIN kiado x ON x.kiado = k.kiado AND x.tipus = k.tipus "
                "WHERE x.kiado IS NULL")
            .toInt(),
        0);
    // Each lookup table has at least one row.
    for (const char* tabla : {"targykor", "mufaj", "minoseg", "nyelv", "szerzo", "polc", "beszallito",
                              "selejtok", "szakjel", "irsz", "fiztip"})
        QVERIFY2(t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt() > 0,
                 tabla);

    // Each lookup holds its own kind of names. Music shows its nyelv as "Hordozó": carriers, and
    // not one of the books' languages; the films' carrier (minoseg) is no language either.
    const QStringList hordozok{"CD", "LP (bakelit)", "Kazetta", "DVD-Audio", "Digitális letöltés"};
    QSqlQuery zene = t.exec(QStringLiteral(
        "SELECT n.nyelv_nev, COUNT(*) FROM konyv k LEFT JOIN nyelv n ON n.nyelv = k.nyelv AND n.tipus = 2 "
        "WHERE k.tipus = 2 GROUP BY n.nyelv_nev"));
    QStringList zeneHordozok;
    while (zene.next()) {
        QVERIFY2(hordozok.contains(zene.value(0).toString()), qPrintable(zene.value(0).toString()));
        zeneHordozok << zene.value(0).toString();
    }
    QVERIFY2(zeneHordozok.size() >= 3, qPrintable(zeneHordozok.join(", ")));
    // No type-2 name equals a type-1 name; GROUP_CONCAT over no rows gives NULL, which reads as an
    // empty QString.
    QCOMPARE(
        t.value("SELECT GROUP_CONCAT(z.nyelv_nev) FROM nyelv z JOIN nyelv k ON k.nyelv_nev = z.nyelv_nev "
                "AND k.tipus = 1 WHERE z.tipus = 2")
            .toString(),
        QString());
    // No film's minoseg name equals any nyelv name.
    QCOMPARE(t.value("SELECT GROUP_CONCAT(DISTINCT m.minoseg_nev) FROM konyv k JOIN minoseg m ON m.minoseg = "
                     "k.minoseg JOIN nyelv n ON n.nyelv_nev = m.minoseg_nev WHERE k.tipus = 3")
                 .toString(),
             QString());
    // Every film has a minoseg of type 3.
    QCOMPARE(
        t.value("SELECT COUNT(*) FROM konyv k LEFT JOIN minoseg m ON m.minoseg = k.minoseg AND m.tipus = 3 "
                "WHERE k.tipus = 3 AND m.minoseg IS NULL")
            .toInt(),
        0);
    // The books keep their languages.
    QCOMPARE(
        t.value("SELECT GROUP_CONCAT(DISTINCT n.nyelv_nev ORDER BY n.nyelv_nev) FROM konyv k JOIN nyelv n "
                "ON n.nyelv = k.nyelv AND n.tipus = 1 WHERE k.tipus = 1")
            .toString(),
        QStringLiteral("angol,magyar,német"));

    // Names with every accented letter, stored as UTF-8 bytes.
    QString nevek;
    // All member names joined into one string, so each accented letter only has to appear
    // somewhere.
    QSqlQuery q = t.exec(QStringLiteral("SELECT ugyfel_nev FROM ugyfel"));
    while (q.next())
        nevek += q.value(0).toString();
    for (const QChar c : QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"))
        QVERIFY2(nevek.contains(c), qPrintable(QString(c)));
    // Compares the stored bytes in hex, which the character set conversions of the connection
    // cannot hide.
    QCOMPARE(t.value("SELECT HEX(ugyfel_nev) FROM ugyfel WHERE ugyfel_nev LIKE 'Űrhegyi%'").toString(),
             QStringLiteral("C5B07268656779692042656E6564656B"));

    // Every view gives rows.
    for (const char* view : {"vw_konyv", "vw_ugyfel", "vw_tulajdonos"})
        QVERIFY2(t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(view))).toInt() > 0,
                 view);
    // The owner view reports the demo library's name.
    QCOMPARE(t.value("SELECT tulajdonos FROM vw_tulajdonos").toString(),
             QStringLiteral("Bemutató Községi Könyvtár"));
    QVERIFY(t.value("SELECT COUNT(*) FROM vw_ugyfel WHERE db > 0").toInt() >= 5);

    // A library that holds items is left alone.
    const int tetelek = t.value("SELECT COUNT(*) FROM konyv").toInt();
    const Futas ujra = futK({"demo", "--database", t.name()});
    // A second demo on a library that holds items ends with exit code 9 and adds nothing.
    QCOMPARE(ujra.kod, 9);
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), tetelek);
}

// The same library every time: a fixed seed, no clock beyond the server's today.
void TstLapindaUpd::demoIsDeterministic() {
    // Two databases with the same prefix on separate connections a and b, so both stay open
    // together.
    TestDatabase a(QStringLiteral("upddet"), QStringLiteral("a"));
    TestDatabase b(QStringLiteral("upddet"), QStringLiteral("b"));
    QCOMPARE(futK({"demo", "--database", a.name()}).kod, 0);
    QCOMPARE(futK({"demo", "--database", b.name()}).kod, 0);
    // Each query hashes its table's chosen columns joined in key order, so equal hashes mean equal
    // rows in both databases.
    const QStringList lekerdezesek{
        "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', konyv, tipus, szerzo, cim, alcim, kiado, polc, isbn, "
        "ar_vesz, "
        "dat_beszerzes, ugyfel, polcon, dat_kiadva, dat_visszakell, elojegyez, elojegyeztag, torolve, "
        "selejt) "
        "ORDER BY konyv)) FROM konyv",
        "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, "
        "dat_vissza) "
        "ORDER BY kolcsonzes)) FROM kolcsonzes",
        "SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', ugyfel, ugyfel_nev, ugyfelkod, dat_szul, cim_cim, emil, "
        "dat_dijfizetve) ORDER BY ugyfel)) FROM ugyfel"};
    for (const QString& sql : lekerdezesek)
        QCOMPARE(a.value(sql).toString(), b.value(sql).toString());
}

// The lending procedures commit on their own; a demo that fails among them must still take back
// everything it added and nothing that was there before.
void TstLapindaUpd::failedDemoRemovesWhatItAdded() {
    TestDatabase t(QStringLiteral("upddemohiba"));
    // Rows that existed before the demo: a publisher, member 1 and szakjel 82, which the demo must
    // keep as they are.
    t.exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Saját kiadó', 1)"));
    t.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Meglévő Olvasó')"));
    t.exec(QStringLiteral("INSERT INTO szakjel (szakjel, szakjel_nev) VALUES ('82', 'Saját név')"));
    // A return procedure that always fails, so the demo breaks among the lending procedures.
    t.exec(QStringLiteral(
        "CREATE OR REPLACE PROCEDURE sp_visszavesz(IN pkonyv INT) "
        "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt: a visszavétel tiltva'; END"));

    const Futas f = futK({"demo", "--database", t.name()});
    // Exit code 1; the message holds the procedure's error and reports that the demo's rows were
    // removed.
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(QStringLiteral("teszt: a visszavétel tiltva")), qPrintable(f.hiba));
    QVERIFY2(f.hiba.contains(QStringLiteral("eltávolítottam")), qPrintable(f.hiba));

    // Every table the demo fills is empty again.
    for (const char* tabla :
         {"konyv", "kolcsonzes", "ugyfel_fiz", "ugyftipus", "fiztip", "targykor", "mufaj", "minoseg",
          "sorozat", "nyelv", "szerzo", "polc", "beszallito", "selejtok", "irsz"})
        QVERIFY2(t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt() == 0,
                 tabla);
    // Only the rows that existed before remain, with their own values, so szakjel 82 keeps its own
    // name.
    QCOMPARE(t.value("SELECT GROUP_CONCAT(ugyfel_nev) FROM ugyfel").toString(),
             QStringLiteral("Meglévő Olvasó"));
    QCOMPARE(t.value("SELECT GROUP_CONCAT(kiado_nev) FROM kiado").toString(), QStringLiteral("Saját kiadó"));
    QCOMPARE(t.value("SELECT GROUP_CONCAT(CONCAT(szakjel, '=', szakjel_nev)) FROM szakjel").toString(),
             QStringLiteral("82=Saját név"));
    // The owner table holds only Könyvtár again and beallit's defugyftipus is 0 again.
    QCOMPARE(t.value("SELECT GROUP_CONCAT(tulajdonos) FROM tulajdonos").toString(),
             QStringLiteral("Könyvtár"));
    QCOMPARE(t.value("SELECT defugyftipus FROM beallit").toInt(), 0);
}

void TstLapindaUpd::createWithDemo() {
    const Nev nev(QStringLiteral("upduj"));
    Szerver s;
    // --demo loads the demo library into the database just created.
    Futas f = futK({"create", "--database", nev, "--demo"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    const int tetelek = s.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.konyv").arg(nev.str())).toInt();
    QVERIFY(tetelek >= 200);
    // The start script runs it every time: the second run changes nothing and succeeds.
    f = futK({"create", "--database", nev, "--demo"});
    QCOMPARE(f.kod, 0);
    QVERIFY2(f.ki.contains(QStringLiteral("nem töltöm be")), qPrintable(f.ki));
    QCOMPARE(s.value(QStringLiteral("SELECT COUNT(*) FROM `%1`.konyv").arg(nev.str())).toInt(), tetelek);

    // create --demo is one step: when the demo fails, the database made for it goes too.
    const Nev masik(QStringLiteral("upduj"));
    QTemporaryDir dir;
    // The broken return procedure is loaded with the schema scripts, so the demo step of create
    // fails.
    f = futK({"create", "--database", masik, "--demo"},
             {{QStringLiteral("LAPINDA_DB_DIR"), semaMappa(dir, kHibasVisszavetel)}});
    QCOMPARE(f.kod, 1);
    // Exit code 1, and the database made for the run is gone.
    QVERIFY(!s.letezik(masik));
}

void TstLapindaUpd::generateGivesNItems() {
    TestDatabase t(QStringLiteral("updgen"));
    // Exactly the requested counts: 3000 items and 120 members.
    Futas f = futK({"generate", "--database", t.name(), "--items", "3000", "--members", "120"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), 3000);
    QCOMPARE(t.value("SELECT COUNT(*) FROM ugyfel").toInt(), 120);
    for (int tipus = 1; tipus <= 5; ++tipus)
        QVERIFY(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus = %1").arg(tipus)).toInt() >
                100);
    // Every reference leads somewhere.
    QCOMPARE(
        t.value("SELECT COUNT(*) FROM konyv k LEFT JOIN kiado x ON x.kiado = k.kiado AND x.tipus = k.tipus "
                "LEFT JOIN polc p ON p.polc = k.polc LEFT JOIN nyelv n ON n.nyelv = k.nyelv "
                "WHERE x.kiado IS NULL OR p.polc IS NULL OR n.nyelv IS NULL")
            .toInt(),
        0);
    // Every item that is out has a member name in the view.
    QCOMPARE(t.value("SELECT COUNT(*) FROM vw_konyv WHERE polcon = 'N' AND ugyfel_nev IS NULL").toInt(), 0);
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N' AND dat_visszakell < CURDATE()").toInt() >
            0);
    QVERIFY(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N' AND dat_visszakell >= CURDATE()").toInt() >
            0);
    // Open loans match the items that are out one to one.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE dat_vissza IS NULL").toInt(),
             t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'").toInt());
    // No return date today or later.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE dat_vissza >= CURDATE()").toInt(), 0);

    // A second run adds after the existing keys.
    f = futK({"generate", "--database", t.name(), "--items", "500", "--members", "0"});
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // 3500 items with 3500 as the largest key means the new keys follow on at 3001 to 3500.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), 3500);
    QCOMPARE(t.value("SELECT MAX(konyv) FROM konyv").toInt(), 3500);
    QCOMPARE(t.value("SELECT COUNT(*) FROM ugyfel").toInt(), 120);
    // None of the items from the second run is out.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv WHERE konyv > 3000 AND polcon = 'N'").toInt(), 0);
    // Both runs left every item searchable: its search text and its words in the word index.
    QCOMPARE(t.value("SELECT COUNT(*) FROM vw_konyv_kereso v LEFT JOIN konyv_kereso k ON k.konyv = v.konyv "
                     "WHERE NOT (BINARY k.kereso <=> BINARY v.kereso)")
                 .toInt(),
             0);
    // A word's entry is keyed by the CRC32 of its text together with the item.
    QCOMPARE(t.value("SELECT COUNT(*) FROM vw_kereso_szavak v LEFT JOIN kereso_elofordulas e ON e.szo = "
                     "CRC32(v.szoveg) AND e.konyv = v.konyv WHERE e.konyv IS NULL")
                 .toInt(),
             0);
    // Every one of the 3500 items has at least one word in the index.
    QVERIFY(t.value("SELECT COUNT(DISTINCT konyv) FROM kereso_elofordulas").toInt() == 3500);
}

void TstLapindaUpd::failedGenerateRollsBack() {
    TestDatabase t(QStringLiteral("updgenhiba"));
    // A first successful run of 200 items and 10 members, whose row counts are the baseline.
    QCOMPARE(futK({"generate", "--database", t.name(), "--items", "200", "--members", "10"}).kod, 0);
    const QStringList tablak{"konyv", "ugyfel", "kolcsonzes", "kiado", "polc", "ugyftipus"};
    QMap<QString, int> elotte;
    for (const QString& tabla : tablak)
        elotte[tabla] = t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt();
    // The server refuses one row near the end of the run.
    t.exec(QStringLiteral(
        "CREATE TRIGGER konyv_teszt BEFORE INSERT ON konyv FOR EACH ROW "
        "IF NEW.konyv = 1150 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt: tele'; END IF"));
    // Removes one shelf, and the expected count drops by one: the failed run must not leave that
    // shelf recreated.
    t.exec(QStringLiteral("DELETE FROM polc WHERE polc_nev = 'R Raktár'"));
    --elotte["polc"];

    // Exit code 1 with the trigger's message, and every table back at its count from before the
    // run.
    const Futas f = futK({"generate", "--database", t.name(), "--items", "1000", "--members", "50"});
    QCOMPARE(f.kod, 1);
    QVERIFY2(f.hiba.contains(QStringLiteral("teszt: tele")), qPrintable(f.hiba));
    for (const QString& tabla : tablak)
        QVERIFY2(t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt() == elotte[tabla],
                 qPrintable(tabla));
}

// The schema is loaded through the mariadb client with the login in a temporary option file. A
// maintenance program killed meanwhile removes that file: the password does not stay behind.
void TstLapindaUpd::killedWhileLoadingLeavesNoPasswordFile() {
    // A database name that the program creates while the test watches, dropped again at the end of
    // the scope.
    Nev nev(QStringLiteral("lapinda_kill"));
    QTemporaryDir tmp;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("LAPINDA_DB_PASSWORD"), testsupport::testServer().password);
    // TMPDIR sends the program's temporary files into a folder the test can watch.
    e.insert(QStringLiteral("TMPDIR"), tmp.path());
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(program(), kapcsolodas() + QStringList{"create", "--database", nev.str()});
    QVERIFY(p.waitForStarted());
    // The option file lives in a private folder of its own: lapinda-XXXXXX/kliens.cnf.
    const QStringList minta{QStringLiteral("lapinda-*")};
    // True when any lapinda-* folder holds kliens.cnf, that is, while the client is loading the
    // schema.
    auto opcioFajlVan = [&] {
        for (const QString& m : QDir(tmp.path()).entryList(minta, QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(QDir(tmp.path()).filePath(m + QStringLiteral("/kliens.cnf")))) return true;
        return false;
    };
    QElapsedTimer t;
    t.start();
    // Polls every 2 ms for up to 30 s, stopping early when the program exits first.
    while (!opcioFajlVan() && p.state() == QProcess::Running && t.elapsed() < 30000)
        QThread::msleep(2);
    QVERIFY2(opcioFajlVan(), "no option file was seen");
    // On Unix terminate sends SIGTERM, which the program can catch to remove the file.
    p.terminate();
    QVERIFY(p.waitForFinished(30000));
    // Neither the file nor its folder stays behind.
    QCOMPARE(QDir(tmp.path()).entryList(minta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TstLapindaUpd::adminCreatedOrResetCanLogIn_data() {
    // Tuples of felhasznalo rows for an INSERT's VALUES clause, or empty for none.
    QTest::addColumn<QString>("elotte"); // users before the command
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("dbPrompt"); // the server's password asked first on standard input
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("sor"); // the row afterwards: name, administrator, deleted
    QTest::addColumn<int>("felhasznalok");

    QTest::newRow("new library without users")
        << "" << QStringList{"--code", "gazda", "--full-name", "Fő Gazda"} << false
        << "A(z) gazda rendszergazda létrehozva"
        << "Fő Gazda|I|N" << 1;
    QTest::newRow("default name") << "" << QStringList{"--code", "gazda"} << false
                                  << "A(z) gazda rendszergazda létrehozva"
                                  << "Rendszergazda|I|N" << 1;
    // A deleted administrator comes back as administrator under its old name, and the other user
    // stays, so there are two users.
    QTest::newRow("a deleted administrator comes back")
        << "('gazda', 'Régi Gazda', 'I', MD5('elfelejtett'), 'I'), ('eva', 'Éva', 'N', MD5('x'), 'N')"
        << QStringList{"--code", "gazda"} << false << "A(z) gazda felhasználó rendszergazda lett"
        << "Régi Gazda|I|N" << 2;
    // An existing user written GAZDA gets the rights when --code gazda is given.
    QTest::newRow("a user becomes administrator, code taken as given")
        << "('GAZDA', 'Kis Gazda', 'N', MD5('x'), 'N')" << QStringList{"--code", "gazda"} << false
        << "A(z) gazda felhasználó rendszergazda lett"
        << "Kis Gazda|I|N" << 1;
    // The server's password is read from standard input before the new administrator password.
    QTest::newRow("after the server's password") << "" << QStringList{"--password-prompt", "--code", "gazda"}
                                                 << true << "A(z) gazda rendszergazda létrehozva"
                                                 << "Rendszergazda|I|N" << 1;
}

// The way back in when no administrator can log in: the real program against the real server,
// then the program's own login dialog with the new password.
void TstLapindaUpd::adminCreatedOrResetCanLogIn() {
    QFETCH(QString, elotte);
    QFETCH(QStringList, args);
    QFETCH(bool, dbPrompt);
    QFETCH(QString, uzenet);
    QFETCH(QString, sor);
    QFETCH(int, felhasznalok);
    // The login dialog reads the workstation's settings from this data folder.
    QTemporaryDir adatMappa;
    testsupport::UjAdatMappa(adatMappa.path());
    TestDatabase t(QStringLiteral("updadmin"));
    if (!elotte.isEmpty())
        t.exec(
            QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, rendszergazda, jelszomd5, "
                           "torolve) VALUES ") +
            elotte);
    const QString jelszo = QStringLiteral("Új jelszó, ékezettel");
    const maint::ServerLogin l = testsupport::testServer();
    // The new administrator password, one line on standard input.
    QByteArray bemenet = jelszo.toUtf8() + "\n";
    QMap<QString, QString> env;
    if (dbPrompt) {
        // The server's password goes first; a null value removes it from the environment.
        bemenet = l.password.toUtf8() + "\n" + bemenet;
        env.insert(QStringLiteral("LAPINDA_DB_PASSWORD"), QString());
    }
    const Futas f = fut(kapcsolodas() + QStringList{"admin", "--database", t.name()} + args, env, bemenet);
    QVERIFY2(f.kod == 0, qPrintable(f.hiba));
    // Standard output begins with the message expected for the row.
    QVERIFY2(f.ki.startsWith(uzenet), qPrintable(f.ki));
    // The new password appears in neither output.
    QVERIFY(!f.ki.contains(jelszo) && !f.hiba.contains(jelszo));
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM felhasznalo")).toInt(), felhasznalok);
    // The administrator's row as name, administrator flag and deleted flag joined by |.
    QCOMPARE(t.value(QStringLiteral("SELECT CONCAT_WS('|', felhasznalo_nev, rendszergazda, torolve) FROM "
                                    "felhasznalo WHERE felhasznalo = 'gazda'"))
                 .toString(),
             sor);

    testsupport::ScriptedDialogs dialogs;
    // Cleared first, so the check after the login proves that the login set it.
    Jogok::setRendszergazda(false);
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(QStringLiteral("gazda"));
    login.edJelszo->setText(jelszo);
    // The program's own login dialog with the new password must accept it without showing any
    // message.
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(Jogok::rendszergazda());
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(Jogok::BelepoRendszergazdak() >= 1);
}

void TstLapindaUpd::adminRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bemenet");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("hiba");
    // Empty standard input means an empty password, which is refused.
    QTest::newRow("no password on standard input")
        << QStringList{"--code", "gazda"} << QByteArray() << 2 << "Üres jelszót nem fogadok el";
    QTest::newRow("no code") << QStringList{} << QByteArray("titok\n") << 2 << "--code KÓD";
    // A sixteen-character code is refused with the usage line of --code.
    QTest::newRow("code too long") << QStringList{"--code", "tizenhatkarakter"} << QByteArray("titok\n") << 2
                                   << "--code KÓD";
    QTest::newRow("password as an argument")
        << QStringList{"--code", "gazda", "--password=titok"} << QByteArray() << 2 << "nem fogadok el";
    // --yes is not an option of admin, so it is refused.
    QTest::newRow("code belongs to admin only")
        << QStringList{"--code", "gazda", "--yes"} << QByteArray("titok\n") << 2 << "--yes";
}

void TstLapindaUpd::adminRefusals() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bemenet);
    QFETCH(int, kod);
    QFETCH(QString, hiba);
    TestDatabase t(QStringLiteral("updadminx"));
    const Futas f = fut(kapcsolodas() + QStringList{"admin", "--database", t.name()} + args, {}, bemenet);
    QCOMPARE(f.kod, kod);
    QVERIFY2(f.hiba.contains(hiba), qPrintable(f.hiba));
    // The password from standard input or the arguments is never echoed.
    QVERIFY(!f.hiba.contains(QStringLiteral("titok")) && !f.ki.contains(QStringLiteral("titok")));
    // After every refusal the table has no user at all.
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM felhasznalo")).toInt(), 0);
}

// QTEST_MAIN builds a QApplication and runs every test slot in order.
QTEST_MAIN(TstLapindaUpd)
#include "tst_lapinda_upd.moc"
