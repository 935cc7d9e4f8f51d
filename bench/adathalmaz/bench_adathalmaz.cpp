// The data set on the item list of a large library: open, refresh, locate, memory.
// Usage: bench_adathalmaz [items]   (default 1000000)
#include "BenchAdat.h"

#include "SchemaLoader.h"
#include "core/Adathalmaz.h"
#include "core/ListaModell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <cstdio>
#include <unistd.h>

namespace {
// Prints one figure as "name: value unit note", with the value at one decimal place, and flushes
// stdout at once so that each figure shows up even when the output is piped and a later step fails
// or runs long.
void figure(const char* name, double value, const char* unit, const char* note = "") {
    std::printf("%s: %.1f %s %s\n", name, value, unit, note);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The first argument is used only when it parses to a positive integer. So "500" gives 500,
    // while "0", "-3", "abc" or no argument give 1000000.
    const int items = !args.isEmpty() && args.first().toInt() > 0 ? args.first().toInt() : 1000000;
    const maint::ServerLogin login = bench::login();
    // The process id in the name keeps two runs on one server from dropping or filling each
    // other's database.
    const QString database = QStringLiteral("lapinda_bench_adh_%1").arg(getpid());

    QElapsedTimer t;
    t.start();
    bench::generate(login, database, items);
    figure("generate", bench::ms(t.nsecsElapsed()), "ms",
           qPrintable(QStringLiteral("(%1 items)").arg(items)));

    maint::openServer(login, database, QString(QLatin1String(QSqlDatabase::defaultConnection)));
    {
        // The data set and its model live in this block so that they are destroyed before the
        // default connection is removed after it.
        Adathalmaz ds;
        ListaModell model(&ds);
        ds.setKulcsMezo(QStringLiteral("konyv"));
        ds.setSql(QStringList{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE konyv > 0"),
                              QStringLiteral("ORDER BY 1;")});
        // Resident size taken just before opening, so open_rss_after reports only the growth
        // caused by reading the rows.
        const qint64 elotte = bench::rss();
        t.restart();
        ds.nyit();
        figure("open_time", bench::ms(t.nsecsElapsed()), "ms",
               qPrintable(QStringLiteral("(%1 rows x %2 columns)").arg(ds.rekordSzam()).arg(ds.mezoSzam())));
        figure("open_rss_after", (bench::rss() - elotte) / 1048576.0, "MiB", "(kept by the data set)");
        // csucsRss is the peak of the whole process since it started, not just of the open.
        figure("open_peak_rss", bench::csucsRss() / 1048576.0, "MiB", "(whole process, while reading)");
        figure("model_rows", model.rowCount(), "rows");

        // Moves to the last row before refreshing, so the refresh note shows which row the data
        // set is on afterwards.
        ds.utolso();
        t.restart();
        ds.frissit();
        figure("refresh_time", bench::ms(t.nsecsElapsed()), "ms",
               qPrintable(QStringLiteral("(back on row %1)").arg(ds.pozicio())));

        t.restart();
        // generate gives konyv the values 1 to items, so `items` is the highest key and sits on
        // the last row in ORDER BY 1.
        const bool talalt = ds.keres(QStringLiteral("konyv"), items);
        figure("locate_key_last_row", bench::ms(t.nsecsElapsed()), "ms", talalt ? "" : "(not found!)");

        t.restart();
        // Every generated title starts with "Cím ", so this prefix matches no row and the search
        // has to go through all of them.
        const bool nincs = ds.keresElotag(QStringLiteral("cim"), QStringLiteral("Nincs ilyen cím"));
        figure("locate_prefix_no_match", bench::ms(t.nsecsElapsed()), "ms",
               nincs ? "(found?!)" : "(text scan of every row)");

        t.restart();
        qint64 osszeg = 0;
        // Reads "kiado" on each row from elso until eof. The sum only makes the loop read the
        // field and is never printed.
        for (ds.elso(); !ds.eof(); ds.kovetkezo())
            osszeg += ds.mezo(QStringLiteral("kiado")).toInt();
        figure("walk_all_rows_one_field", bench::ms(t.nsecsElapsed()), "ms");
        ds.zar();
    }
    // Removed only after the block, once the data set is gone, and the database is dropped
    // afterwards.
    QSqlDatabase::removeDatabase(QString(QLatin1String(QSqlDatabase::defaultConnection)));
    maint::SchemaLoader(login).drop(database);
    return 0;
}
