// The program's SQL dump (KozosDB::AdatbazisMent) against mariadb-dump on the same generated
// database, then the round trip: our dump restored (maint::Visszaallitas) into a fresh database,
// its time, and whether every table came back identical (CHECKSUM TABLE and row counts).
// Usage: bench_dump [items] [--keep]   (default 300000 items; --keep leaves the database)
#include "BenchAdat.h"

#include "SchemaLoader.h"
#include "Visszaallitas.h"
#include "core/KozosDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {
// Every base table's row count and checksum.
QMap<QString, QString> ellenorzoOsszegek(const maint::ServerLogin& login, const QString& database) {
    // Base tables only, so views are left out.
    maint::Kapcsolat c(login, database);
    QSqlQuery q(c.db());
    q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_TYPE = 'BASE TABLE'"));
    QMap<QString, QString> m;
    while (q.next()) {
        const QString t = q.value(0).toString();
        QSqlQuery e(c.db());
        e.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t));
        e.next();
        // The row count is stored together with the checksum, so two tables count as equal only
        // when both numbers match.
        const QString db = e.value(0).toString();
        // EXTENDED makes the server read every row to compute the checksum.
        e.exec(QStringLiteral("CHECKSUM TABLE `%1` EXTENDED").arg(t));
        e.next();
        // Column 1 of CHECKSUM TABLE's result is the checksum itself.
        m.insert(t, db + QLatin1Char(' ') + e.value(1).toString());
    }
    return m;
}

void figure(const char* name, double value, const char* unit, const char* note = "") {
    std::printf("%s: %.1f %s %s\n", name, value, unit, note);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // --keep is accepted anywhere, but the item count is read only from the first argument, so
    // "--keep 5000" still runs with 300000 items.
    const bool keep = args.contains(QStringLiteral("--keep"));
    const int items = !args.isEmpty() && args.first().toInt() > 0 ? args.first().toInt() : 300000;
    const maint::ServerLogin login = bench::login();
    const QString database = QStringLiteral("lapinda_bench_dump_%1").arg(getpid());
    // The directory and both dump files are deleted when main returns.
    QTemporaryDir dir;

    QElapsedTimer t;
    t.start();
    bench::generate(login, database, items);
    figure("generate", bench::ms(t.nsecsElapsed()), "ms",
           qPrintable(QStringLiteral("(%1 items)").arg(items)));

    int rows = 0;
    {
        QSqlDatabase db = maint::openServer(login, database, QStringLiteral("bench"));
        QSqlQuery q(db);
        // For InnoDB, TABLE_ROWS is an estimate, which is why the rate below is marked "(about)".
        q.exec(QStringLiteral(
            "SELECT SUM(TABLE_ROWS) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
        rows = q.next() ? q.value(0).toInt() : 0;

        const QString ours = dir.filePath(QStringLiteral("lapinda.sql"));
        t.restart();
        KozosDB::AdatbazisMent(db, ours);
        const double msOurs = bench::ms(t.nsecsElapsed());
        figure("lapinda_dump_time", msOurs, "ms");
        // For example, 600000 rows dumped in 3000 ms gives 200000 rows/s.
        figure("lapinda_dump_rate", rows / (msOurs / 1000.0), "rows/s", "(about)");
        figure("lapinda_dump_size", QFileInfo(ours).size() / 1048576.0, "MiB");
        figure("lapinda_dump_peak_rss", bench::csucsRss() / 1048576.0, "MiB", "(whole process)");

        // When mariadb-dump is not on the PATH, the comparison is skipped and the round trip still
        // runs.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
        if (tool.isEmpty()) {
            std::printf("mariadb-dump: not installed\n");
        } else {
            const QString theirs = dir.filePath(QStringLiteral("mariadb-dump.sql"));
            maint::ClientOptionFile options(login);
            QProcess p;
            t.restart();
            // The login comes from an option file, so the password is not passed as an argument.
            // --defaults-extra-file has to be the first option, and the other options dump only
            // the rows, without CREATE statements or triggers.
            p.start(tool, {QStringLiteral("--defaults-extra-file=") + options.path(),
                           QStringLiteral("--no-create-info"), QStringLiteral("--skip-triggers"),
                           QStringLiteral("--result-file=") + theirs, database});
            // Waits without a time limit, and the measured time includes starting the process.
            p.waitForFinished(-1);
            const double msTheirs = bench::ms(t.nsecsElapsed());
            if (p.exitCode() != 0) {
                std::printf("mariadb-dump failed: %s\n", p.readAllStandardError().constData());
            } else {
                figure("mariadb_dump_time", msTheirs, "ms");
                figure("mariadb_dump_size", QFileInfo(theirs).size() / 1048576.0, "MiB");
                // For example, 4000 ms against 2000 ms prints 2.0 x, meaning our dump took twice
                // as long.
                figure("lapinda_vs_mariadb_dump", msOurs / msTheirs, "x", "(time ratio, lower is better)");
            }
        }

        // The round trip: our dump into a fresh database (made from db/ first).
        const QString target = database + QStringLiteral("_restore");
        // Any leftover target from an earlier run is dropped before the restore.
        maint::SchemaLoader(login).drop(target);
        maint::Visszaallitas restore(login);
        t.restart();
        // The restore time includes parsing the dump file as well as restoring it.
        const maint::Visszaallitas::Mentes backup = restore.elemez(ours);
        restore.visszaallit(backup, target, QString());
        figure("lapinda_restore_time", bench::ms(t.nsecsElapsed()), "ms",
               "(create from db/, load, count rows)");
        // The source is still there at this point, so both databases can be checksummed the same
        // way.
        const bool same = ellenorzoOsszegek(login, target) == ellenorzoOsszegek(login, database);
        std::printf("restore_identical: %s\n", same ? "yes" : "NO");
        maint::SchemaLoader(login).drop(target);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    // With --keep the database's name is printed and the database stays; otherwise it is dropped.
    if (keep)
        std::printf("database: %s\n", qPrintable(database));
    else
        maint::SchemaLoader(login).drop(database);
    return 0;
}
