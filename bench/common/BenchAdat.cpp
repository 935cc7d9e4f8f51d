/*
 * Provides the setup the benchmarks share: a server login taken from an option file or from
 * environment variables, and a throwaway library database. The database is built from the schema
 * and filled on the server by INSERT … SELECT statements over sequence tables. kesz keeps a
 * database whose version matches and otherwise rebuilds it with the maintenance generator.
 * programKapcsolat opens the program's own default connection, and the remaining helpers turn
 * timings and memory into numbers. generate and kesz each work on a named connection of their own
 * and remove it before they return.
 */
#include "BenchAdat.h"

#include "SchemaLoader.h"

#include "core/Kapcsolat.h"
#include "core/Profilok.h"
#include "core/Seged.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

maint::ServerLogin login() {
    const QString optionFile = qEnvironmentVariable("LAPINDA_BENCH_OPTION_FILE");
    // An option file takes precedence, and the environment variables are then not read.
    if (!optionFile.isEmpty()) return maint::ServerLogin::fromOptionFile(optionFile);
    // Only the host is checked. An unset port gives 0 through qEnvironmentVariableIntValue, and an
    // unset user or password gives empty strings.
    if (qEnvironmentVariable("LAPINDA_TEST_HOST").isEmpty())
        throw std::runtime_error("set LAPINDA_BENCH_OPTION_FILE, or LAPINDA_TEST_HOST/PORT/USER/PASSWORD");
    maint::ServerLogin l;
    l.host = qEnvironmentVariable("LAPINDA_TEST_HOST");
    l.port = qEnvironmentVariableIntValue("LAPINDA_TEST_PORT");
    l.user = qEnvironmentVariable("LAPINDA_TEST_USER");
    l.password = qEnvironmentVariable("LAPINDA_TEST_PASSWORD");
    return l;
}

namespace {
// Throws with both the statement and the server's error text, so a failed fill stops the benchmark
// instead of timing a half-filled database.
void exec(QSqlQuery& q, const QString& sql) {
    if (!q.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
}
} // namespace

std::optional<maint::Generalo::Eredmeny> kesz(const maint::ServerLogin& login, const QString& database,
                                              int items) {
    std::optional<maint::Generalo::Eredmeny> e;
    maint::SchemaLoader loader(login);
    // Any state other than a matching version, including a missing database, leads to a drop and a
    // fresh create.
    if (loader.allapot(database) != maint::SchemaLoader::Allapot::AzonosVerzio) {
        loader.drop(database);
        loader.create(database, false);
        QSqlDatabase c = maint::openServer(login, database, QStringLiteral("gen"));
        // e is set only on this branch, so an empty optional tells the caller that the existing
        // database was kept.
        e = maint::Generalo::general(c, items, maint::Generalo::alapTagszam(items));
        c.close();
    }
    // Runs even when no "gen" connection was added; c has already gone out of scope with the if
    // block.
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
    return e;
}

void generate(const maint::ServerLogin& login, const QString& database, int items) {
    maint::SchemaLoader loader(login);
    // Dropping first replaces any leftover database of the same name before the schema is created.
    loader.drop(database);
    loader.create(database, false);
    const QString conn = QStringLiteral("bench_generate");
    {
        QSqlDatabase db = maint::openServer(login, database, conn);
        QSqlQuery q(db);
        // An empty sql_mode turns off strict mode, so the server adjusts values that do not fit
        // instead of rejecting the statement.
        exec(q, QStringLiteral("SET SESSION sql_mode = ''"));
        // Each of the seven lookup tables gets 500 rows, with tipus cycling through 1 to 5. The
        // item columns below use 1 + seq % 500, which stays in 1..500; for example, seq 1000 gives
        // 1. So every reference points to an existing lookup row.
        for (const char* lookup : {"kiado", "targykor", "mufaj", "minoseg", "sorozat", "nyelv", "szerzo"})
            exec(q, QStringLiteral("INSERT INTO %1 (%1_nev, tipus) SELECT CONCAT('%1 ő ', seq), 1 + seq % 5 "
                                   "FROM seq_1_to_500")
                        .arg(QLatin1String(lookup)));
        exec(q, QStringLiteral("INSERT INTO polc (polc_nev) SELECT CONCAT('Polc ', seq) FROM seq_1_to_200"));
        // The member count is items / 10 but at least 1. Every seventh member gets a note
        // containing doubled quotes, a backslash and CR LF.
        exec(q, QStringLiteral(
                    "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, ugyftipus, dat_szul, telefon, "
                    "cim_irsz, cim_varos, cim_cim, dat_belep, megjegyzes) "
                    "SELECT seq, CONCAT(ELT(1 + seq % 5, 'Kovács', 'Szabó', 'Tóth', 'Őri', 'Ürge'), ' ', "
                    "ELT(1 + seq % 4, 'Ödön', 'Éva', 'Ádám', 'Zsófia'), ' ', seq), seq, seq % 3, "
                    "DATE_ADD('1940-01-01', INTERVAL seq % 25000 DAY), CONCAT('+36 1 ', seq), '1011', "
                    "'Budapest', CONCAT('Fő utca ', seq % 200), '2010-01-01', "
                    "IF(seq % 7 = 0, 'megjegyzés ''idézet'' \\\\ sor\\r\\nsor', NULL) "
                    "FROM seq_1_to_%1")
                    .arg(qMax(1, items / 10)));
        // The key konyv is seq, from 1 to items. polc uses 1 + seq % 200, which matches the 200
        // shelves inserted above, and ugyfel is -1 for every item.
        exec(q,
             QStringLiteral(
                 "INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, kiado, targykor, mufaj, "
                 "minoseg, sorozat, nyelv, polc, ugyfel, kiadas, kolcsido, datum, szakjel, isbn, ar_vesz, "
                 "ar_elad, dat_beszerzes, polcon, tartalom, azonosito, rakjel) "
                 "SELECT seq, 1 + seq % 5, CONCAT('Szerző ', seq % 5000, ' Árvíztűrő'), "
                 "IF(seq % 3 = 0, NULL, 'Szerkesztő Ödön'), "
                 "CONCAT('Cím ', seq, ' – a ''kis'' herceg \\\\ ', REPEAT('x', seq % 40)), "
                 "IF(seq % 2 = 0, CONCAT('Alcím ', seq), NULL), 1 + seq % 500, 1 + seq % 500, 1 + seq % 500, "
                 "1 + seq % 500, 1 + seq % 500, 1 + seq % 500, 1 + seq % 200, -1, 1990 + seq % 30, 21, "
                 "DATE_ADD('2000-01-01', INTERVAL seq % 8000 DAY), '84', CONCAT('963-', seq), "
                 "(seq % 100000) / 100, (seq % 7000) / 100, DATE_ADD('2005-01-01', INTERVAL seq % 6000 DAY), "
                 "'I', IF(seq % 10 = 0, CONCAT(REPEAT('Tartalom sor ő ű\\n', 20), seq), NULL), "
                 "CONCAT('A', seq), CONCAT('R-', seq % 999) FROM seq_1_to_%1")
                 .arg(items));
        // One loan per item, made by member 1 + seq % members. With 1000 items there are 100
        // members, so seq 250 goes to member 51. Every ninth loan has no return date.
        exec(q, QStringLiteral(
                    "INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, "
                    "dat_vissza) SELECT seq, 1 + seq % %2, seq, DATE_ADD('2015-01-01', INTERVAL seq % 3000 "
                    "DAY), DATE_ADD('2015-01-22', INTERVAL seq % 3000 DAY), IF(seq % 9 = 0, NULL, "
                    "DATE_ADD('2015-01-20', INTERVAL seq % 3000 DAY)) FROM seq_1_to_%1")
                    .arg(items)
                    .arg(qMax(1, items / 10)));
    }
    // Removed after the block so that db and q are destroyed first.
    QSqlDatabase::removeDatabase(conn);
}

double ms(qint64 nsec) {
    return double(nsec) / 1e6;
}

// The second field of statm is the count of resident pages, which is multiplied by the page size.
// For example, 25000 pages × 4096 gives 102400000 bytes. Returns 0 if the file cannot be read or
// has fewer than two fields.
qint64 rss() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 csucsRss() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    // On Linux ru_maxrss is given in kilobytes, hence the factor of 1024.
    return qint64(r.ru_maxrss) * 1024;
}

void programKapcsolat(const maint::ServerLogin& login, const QString& database, const QString& adatMappa,
                      bool ujrakapcsolodik) {
    qputenv("LAPINDA_DATA_DIR", adatMappa.toUtf8());
    Seged::Init(adatMappa + QStringLiteral("/program"));
    // Builds the connection string from the login the way profiles assemble it and parses it back
    // into Adatok, so the connection is opened from the same data the program uses.
    Kapcsolat::Adatok a =
        Kapcsolat::conStrbol(Profilok::ConStrOsszeall(database, login.host, QString::number(login.port),
                                                      login.user, login.password, QStringLiteral("Bench")));
    a.ujrakapcsolodik = ujrakapcsolodik;
    Kapcsolat::nyit(QLatin1String(QSqlDatabase::defaultConnection), a);
}

} // namespace bench
