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
    // Opening the books list as a tab change does: filter 0, sorted by inventory number. The list is
    // paged: the figure is the time until its first screen and its row count are there.
    QList<double> open;
    QList<double> keysAfter;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        kereses.nyit(1, QString());
        open << bench::ms(t.nsecsElapsed());
        // The keys of every row follow in the background.
        while (!qry.elerheto(qry.rekordSzam() - 1))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        keysAfter << bench::ms(t.nsecsElapsed());
    }
    const int rows = qry.rekordSzam();
    const qint64 rssOpen = bench::rss();
    const QString nyit =
        QStringLiteral("SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N') ORDER BY 1;");
    sor("open", median(open), "ms", kliens(login, db, nyit));
    out << "rows: " << rows << '\n';
    sor("keys of every row read in the background, from the start of the open", median(keysAfter), "ms");

    // Going to a row far down (a scroll bar dragged, Ctrl+End) and reading a screenful there.
    QList<double> jump;
    for (int i = 1; i <= 5; ++i) {
        QElapsedTimer t;
        t.start();
        const int cel = int(qint64(rows) * i / 6);
        qry.ugrik(cel);
        for (int r = cel; r < qMin(rows, cel + 40); ++r)
            qry.szoveg(r, qry.mezoIndex(QStringLiteral("cim")));
        jump << bench::ms(t.nsecsElapsed());
    }
    sor("jump to a far row and read a screenful", median(jump), "ms");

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

    // Sorting the whole list by title, as the main window sorts: the ORDER BY line rewritten, the
    // list opened again on the row that was current.
    kereses.nyit(1, QString());
    auto rendez = [&qry](const QString& mezo) {
        const QVariant kulcs = qry.mezo(QStringLiteral("konyv"));
        qry.zar();
        qry.rendezes(mezo);
        qry.nyit(kulcs);
    };
    auto kulcsokra = [&qry] {
        while (!qry.elerheto(qry.rekordSzam() - 1))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    QList<double> sort;
    for (int i = 0; i < 3; ++i) {
        kulcsokra();
        qry.ugrik(1 + rows / (3 + i));
        QElapsedTimer t;
        t.start();
        rendez(QStringLiteral("cim"));
        sort << bench::ms(t.nsecsElapsed());
        kulcsokra();
        rendez(QStringLiteral("konyv"));
    }
    sor("sort", median(sort), "ms",
        kliens(login, db,
               QStringLiteral("SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N') ORDER BY cim;")));

    // Type-ahead in the title order: the first row whose title begins with the typed letters. Right
    // after the sort the keys are still on their way: the row's place is counted by the server.
    rendez(QStringLiteral("cim"));
    {
        QElapsedTimer t;
        t.start();
        qry.keresElotag(QStringLiteral("cim"), QStringLiteral("a régi"));
        const bool elotte = !qry.elerheto(rows - 1);
        sor(elotte ? "type-ahead right after the sort, before the keys arrived"
                   : "type-ahead right after the sort (the keys had arrived)",
            bench::ms(t.nsecsElapsed()), "ms");
    }
    kulcsokra();
    // Title beginnings of the generated catalogue, typed as a librarian types them (any case).
    const QStringList elotagok{QStringLiteral("a kék k"), QStringLiteral("Az első"),
                               QStringLiteral("a nagy ka"), QStringLiteral("A régi"),
                               QStringLiteral("a zöld d")};
    QList<double> ahead;
    int talalt = 0;
    for (const QString& e : elotagok) {
        qry.elso();
        QElapsedTimer t;
        t.start();
        talalt += qry.keresElotag(QStringLiteral("cim"), e) ? 1 : 0;
        ahead << bench::ms(t.nsecsElapsed());
    }
    sor("type-ahead", median(ahead), "ms",
        kliens(login, db,
               QStringLiteral(
                   "SELECT * FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N') AND cim LIKE 'a kék k%' "
                   "ORDER BY cim, konyv LIMIT 1;")));
    out << "type-ahead prefixes found: " << talalt << " of " << elotagok.size() << '\n';
    rendez(QStringLiteral("konyv"));
    kulcsokra();

    sor("rss with the list open", double(rssOpen) / (1024.0 * 1024.0), "MB");
    sor("rss growth for the list", double(rssOpen - rssBefore) / (1024.0 * 1024.0), "MB");
    return 0;
}
