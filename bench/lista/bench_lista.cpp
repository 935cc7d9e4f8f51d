// The main window's item list on a large catalogue, through the program's own code (the item
// search and the data set the main window runs, without a window): opening the books list, one
// keystroke of a two-word search in mode "Szűr", a sort by title, and the resident memory with the
// list open. The same statements written literally (the twelve-field LIKE clause)
// go through the plain `mariadb` client as the reference.
//
// Usage: bench_lista [items]   (default 100000; the database bench_lista_<items> is kept for the
// next run, generated with the maintenance program's generator when missing)
#include "BenchAdat.h"
#include "Generalo.h"
#include "SchemaLoader.h"
#include "ServerConnection.h"

#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {
QTextStream out(stdout);

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Wall time of the statement through the mariadb client, rows delivered to /dev/null.
double kliens(const maint::ServerLogin& login, const QString& db, const QString& sql) {
    maint::ClientOptionFile opts(login);
    QList<double> times;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(QStandardPaths::findExecutable(QStringLiteral("mariadb")),
                {QStringLiteral("--defaults-extra-file=") + opts.path(), QStringLiteral("--batch"),
                 QStringLiteral("--database=") + db, QStringLiteral("-e"), sql});
        p.waitForFinished(-1);
        times << bench::ms(t.nsecsElapsed());
    }
    return median(times);
}

void sor(const char* figure, double value, const char* unit, double floor = -1) {
    if (floor > 0)
        out << figure << ": " << QString::number(value, 'f', 1) << ' ' << unit << " floor "
            << QString::number(floor, 'f', 1) << ' ' << unit << " ratio "
            << QString::number(value / floor, 'f', 3) << '\n';
    else
        out << figure << ": " << QString::number(value, 'f', 1) << ' ' << unit << '\n';
    out.flush();
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const maint::ServerLogin login = bench::login();
    const QString db = QStringLiteral("bench_lista_%1").arg(items);

    if (const auto e = bench::kesz(login, db, items))
        out << "generated: " << e->tetelek << " items in " << QString::number(e->masodperc, 'f', 1) << " s\n";

    QTemporaryDir dir;
    bench::programKapcsolat(login, db, dir.path(), true);

    const qint64 rssBefore = bench::rss();
    // The main window's item list: its data set, read in the background, and its search.
    Adathalmaz qry;
    qry.setSql(QStringList{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE konyv > 0"),
                           QStringLiteral("ORDER BY konyv;")});
    qry.setKulcsMezo(QStringLiteral("konyv"));
    qry.setHatterben(true);
    TetelKereses kereses(&qry);
    // Opening the books list as a tab change does: filter 0, sorted by inventory number.
    QList<double> open;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        kereses.nyit(1, QString());
        open << bench::ms(t.nsecsElapsed());
    }
    const int rows = qry.rekordSzam();
    const qint64 rssOpen = bench::rss();
    const QString nyit =
        QStringLiteral("SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N') ORDER BY 1;");
    sor("open", median(open), "ms", kliens(login, db, nyit));
    out << "rows: " << rows << '\n';

    // One keystroke: the last letter of the second word, until the list is re-opened and positioned.
    const QStringList words{QStringLiteral("kék szi"), QStringLiteral("arany hol"),
                            QStringLiteral("fehér tany"), QStringLiteral("sziget ké"),
                            QStringLiteral("tavaszi haj")};
    QList<double> key;
    int found = 0;
    for (const QString& wd : words) {
        kereses.keres(1, wd);
        kereses.befejez();
        QElapsedTimer t;
        t.start();
        kereses.keres(1, wd + QStringLiteral("g"));
        kereses.befejez();
        key << bench::ms(t.nsecsElapsed());
        found += qry.rekordSzam();
    }
    const QString literal =
        QStringLiteral("SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N')") +
        Seged::KeresoFeltetel(QStringLiteral("konyvstr;azonosito;szerzo;szerkeszto;isbn;cim;alcim;kiado_nev;"
                                             "sorozat_nev;mufaj_nev;targykor_nev;rakjel"),
                              QStringLiteral("kék szig"), true) +
        QStringLiteral(" ORDER BY 1;");
    const double floorKey = kliens(login, db, literal);
    sor("keystroke", median(key), "ms", floorKey);
    out << "rows found per search (mean): " << found / words.size() << '\n';

    // The same keystroke when there is no earlier result to narrow (the first search after a pause
    // or a refresh): the whole catalogue's search table is read.
    QList<double> keyFull;
    for (const QString& wd : words) {
        kereses.keres(1, wd);
        kereses.befejez();
        kereses.elfelejt();
        QElapsedTimer t;
        t.start();
        kereses.keres(1, wd + QStringLiteral("g"));
        kereses.befejez();
        keyFull << bench::ms(t.nsecsElapsed());
    }
    sor("keystroke without an earlier result", median(keyFull), "ms", floorKey);

    // The same without the last letter, so that every search has rows to show (with the "g" most
    // of them find nothing, which the word index tells at once): the words as typed so far, each
    // searched in the whole catalogue.
    QList<double> keyFirst;
    int foundFirst = 0;
    for (const QString& wd : words) {
        kereses.elfelejt();
        QElapsedTimer t;
        t.start();
        kereses.keres(1, wd);
        kereses.befejez();
        keyFirst << bench::ms(t.nsecsElapsed());
        foundFirst += qry.rekordSzam();
    }
    sor("keystroke without an earlier result, rows found", median(keyFirst), "ms", floorKey);
    out << "slowest of them: " << QString::number(*std::max_element(keyFirst.begin(), keyFirst.end()), 'f', 1)
        << " ms; rows found per search (mean): " << foundFirst / words.size() << '\n';

    // Sorting the whole list by title.
    kereses.nyit(1, QString());
    // As the main window sorts: the ORDER BY line rewritten, the list read again, back on its row.
    auto rendez = [&qry](const QString& mezo) {
        const QVariant kulcs = qry.mezo(QStringLiteral("konyv"));
        qry.zar();
        qry.rendezes(mezo);
        qry.nyit();
        qry.keres(QStringLiteral("konyv"), kulcs);
    };
    QList<double> sort;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        rendez(QStringLiteral("cim"));
        sort << bench::ms(t.nsecsElapsed());
        rendez(QStringLiteral("konyv"));
    }
    sor("sort", median(sort), "ms",
        kliens(login, db,
               QStringLiteral("SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N') ORDER BY cim;")));
    sor("rss with the list open", double(rssOpen) / (1024.0 * 1024.0), "MB");
    sor("rss growth for the list", double(rssOpen - rssBefore) / (1024.0 * 1024.0), "MB");
    return 0;
}
