// The item import ("Tételek betöltése") of the generator's items: a library generated like
// `Lapinda_Upd generate --items N` (kept as bench_import_<N> for the next run) is written as an
// import file (UTF-8, ';' between fields, quoted where a value holds a separator or a line break),
// which is then read, staged into `konyvimp` of an empty library (TetelBetoltes::Bejegyez) and
// turned into items by "UPDATE konyvimp SET tipus = 1 WHERE betoltes = <key>;" and
// "CALL sp_betoltes(1, <key>);" (the staged import's key), each timed on its own.
// Usage: bench_import [items]   (default 100000)
#include "BenchAdat.h"

#include "SchemaLoader.h"
#include "core/HataroltOlvaso.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "catalogue/TetelBetoltes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

// Same output format as the other benchmarks, but the note is taken as a QString.
void figure(const char* name, double value, const char* unit, const QString& note = QString()) {
    std::printf("%s: %.1f %s %s\n", name, value, unit, qPrintable(note));
    std::fflush(stdout);
}

// Both the file's header line and the SELECT list are built from this array, so every header name
// lines up with its value.
const char* const Oszlopok[] = {
    "azonosito",    "isbn",          "szerzo",         "szerkeszto",  "cim",       "alcim",     "kiado_nev",
    "targykor_nev", "mufaj_nev",     "minoseg_nev",    "sorozat_nev", "polc_nev",  "nyelv_nev", "kiadas",
    "kolcsido",     "kolcsonozheto", "megvasarolhato", "szakjel",     "kotetszam", "hossz",     "ar_vesz",
    "ar_elad",      "rakjel",        "tartalom"};

// The generated items as an import file.
QByteArray importFajl(const QString& kapcsolat, int tetelek, int& idezett) {
    // The whole file is built in memory: the header first, then one CR LF-terminated line per
    // item, ordered by konyv and limited to `tetelek` rows.
    QStringList nevek;
    for (const char* o : Oszlopok)
        nevek << QString::fromLatin1(o);
    QString s = nevek.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    QSqlQuery q(QSqlDatabase::database(kapcsolat));
    // Forward-only, so the query does not keep rows it has already passed.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM vw_konyv ORDER BY konyv LIMIT %2")
                    .arg(nevek.join(QLatin1Char(',')))
                    .arg(tetelek)))
        qFatal("%s", qPrintable(q.lastError().text()));
    idezett = 0;
    while (q.next()) {
        for (int i = 0; i < nevek.size(); ++i) {
            if (i > 0) s += QLatin1Char(';');
            // A NULL becomes an empty field.
            const QString v = q.value(i).isNull() ? QString() : q.value(i).toString();
            const QString f = HataroltOlvaso::Idez(v);
            // Counts values, not rows, that Idez changed in length, meaning values that came out
            // quoted.
            if (f.size() != v.size()) ++idezett;
            s += f;
        }
        s += QStringLiteral("\r\n");
    }
    return s.toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // A missing or non-positive first argument gives 100000 items.
    const int items = !args.isEmpty() && args.first().toInt() > 0 ? args.first().toInt() : 100000;
    const maint::ServerLogin login = bench::login();
    // The source name has no process id, so the generated library is kept and reused by the next
    // run with the same item count.
    const QString forras = QStringLiteral("bench_import_%1").arg(items);
    if (const auto e = bench::kesz(login, forras, items))
        std::printf("generated: %lld items in %.1f s\n", e->tetelek, e->masodperc);

    QTemporaryDir dir;
    const QString fajl = dir.filePath(QStringLiteral("tetelek.csv"));
    int idezett = 0;
    {
        maint::openServer(login, forras, QStringLiteral("forras"));
        QElapsedTimer t;
        t.start();
        const QByteArray b = importFajl(QStringLiteral("forras"), items, idezett);
        QFile f(fajl);
        // A short write is treated like a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
            qFatal("cannot write %s", qPrintable(fajl));
        figure("file_written", bench::ms(t.nsecsElapsed()), "ms",
               QStringLiteral("(%1 bytes, %2 quoted values)").arg(b.size()).arg(idezett));
        // The connection is closed here and removed only after the block.
        QSqlDatabase::database(QStringLiteral("forras")).close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("forras"));

    // The target name carries the process id and is created empty, so the import starts with no
    // items at all.
    const QString cel = QStringLiteral("lapinda_bench_imp_%1").arg(getpid());
    maint::SchemaLoader loader(login);
    loader.create(cel, false);
    int rc = 0;
    {
        bench::programKapcsolat(login, cel, dir.path());
        QElapsedTimer t;
        t.start();
        QFile f(fajl);
        if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(fajl));
        const QString szoveg = TetelBetoltes::FajlSzoveg(f.readAll());
        figure("file_read", bench::ms(t.nsecsElapsed()), "ms");
        t.restart();
        const TetelBetoltes::Eredmeny e = TetelBetoltes::Bejegyez(szoveg);
        const double msStaging = bench::ms(t.nsecsElapsed());
        figure("staging", msStaging, "ms", QStringLiteral("(%1 rows)").arg(e.bejegyzett));
        figure("staging_rate", e.bejegyzett / (msStaging / 1000.0), "rows/s");
        t.restart();
        // The import's key goes through SqlSzoveg before it is pasted into both statements.
        const QString betoltes = Seged::SqlSzoveg(e.betoltes);
        KozosDB::SqlFuttat(QStringLiteral("UPDATE konyvimp SET tipus = 1 WHERE betoltes = ") + betoltes +
                           QLatin1Char(';'));
        figure("update_tipus", bench::ms(t.nsecsElapsed()), "ms");
        t.restart();
        // A QSqlQuery without a database uses the default connection, which programKapcsolat
        // opened.
        QSqlQuery q;
        if (!q.exec(QStringLiteral("CALL sp_betoltes(1, ") + betoltes + QStringLiteral(");")))
            qFatal("%s", qPrintable(q.lastError().text()));
        int letrejott = 0;
        // Adds up the third column of every result row to get the number of items the procedure
        // created.
        while (q.next())
            letrejott += q.value(2).toInt();
        // Releases the call's result before the counts below run on the same connection.
        q.finish();
        const double msEljaras = bench::ms(t.nsecsElapsed());
        figure("sp_betoltes", msEljaras, "ms",
               QStringLiteral("(%1 items created; target 10000 ms)").arg(letrejott));
        const int konyv = KozosDB::SqlEgesz(QStringLiteral("SELECT COUNT(*) FROM konyv"));
        const int bentMaradt = KozosDB::SqlEgesz(QStringLiteral("SELECT COUNT(*) FROM konyvimp"));
        std::printf("items_in_library: %d, left_staged: %d\n", konyv, bentMaradt);
        // The run fails with exit code 1 on any error text, when any of the three counts differs
        // from items, or when any row is left in konyvimp.
        if (!e.hiba.isEmpty() || e.bejegyzett != items || letrejott != items || konyv != items ||
            bentMaradt != 0) {
            std::printf("unexpected: %s\n", qPrintable(e.hiba));
            rc = 1;
        }
        QSqlDatabase::database().close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(QSqlDatabase::defaultConnection));
    // Only the target is dropped; the source library is kept for the next run.
    loader.drop(cel);
    return rc;
}
