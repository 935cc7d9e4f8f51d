// The export window's work on a long list: every row of the books list (all columns of vw_konyv)
// written as delimited text (Windows-1250, ";" with the '"' marker) and as an .xlsx workbook, as
// "Export" of the export window does, with the progress callback the window uses. Prints the read
// time, each export's time (median and max of the rounds), how often progress was reported, the
// time from a stop request to the end of a run, the files' sizes and the peak memory.
//
// Usage: bench_export [items] [rounds]   (defaults 100000 and 3; the database
// bench_export_<items> is kept for the next run, generated with the maintenance program's
// generator when missing)
#include "BenchAdat.h"

#include "core/Adathalmaz.h"
#include "core/HataroltIro.h"
#include "core/Kapcsolat.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/XlsxIro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {
QTextStream out(stdout);

void sor(const QString& figure, double value, const char* unit) {
    out << figure << ": " << QString::number(value, 'f', 2) << ' ' << unit << '\n';
    out.flush();
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 3;
    const maint::ServerLogin login = bench::login();
    const QString db = QStringLiteral("bench_export_%1").arg(items);

    if (const auto e = bench::kesz(login, db, items))
        out << "generated: " << e->tetelek << " items in " << QString::number(e->masodperc, 'f', 1) << " s\n";

    QTemporaryDir dir;
    bench::programKapcsolat(login, db, dir.path());

    QElapsedTimer t;
    t.start();
    Adathalmaz q;
    q.setSql(QStringLiteral("SELECT * FROM vw_konyv\nWHERE (1=1)\nORDER BY cim;"));
    q.nyit();
    sor(QStringLiteral("read"), bench::ms(t.nsecsElapsed()), "ms");
    out << "rows: " << q.rekordSzam() << "\ncolumns: " << q.mezoSzam() << '\n';

    QList<bool> mind(q.mezoSzam(), true);
    HataroltIro::Beallitas b;
    b.kivalasztott = mind;
    b.jelolo = QLatin1Char('"');
    const QString csv = dir.filePath(QStringLiteral("lista.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("lista.xlsx"));

    // The window updates its progress bar from the callback; here it is counted.
    int jelzesek = 0;
    const HataroltIro::Haladas szamlal = [&jelzesek](int, int) {
        ++jelzesek;
        return true;
    };
    const std::function<void()> futasok[2] = {[&] { HataroltIro::fajlba(q, csv, b, szamlal); },
                                              [&] { XlsxIro::munkalap(q, xlsx, b, szamlal); }};
    const char* nevek[2] = {"delimited", "xlsx"};
    for (int k = 0; k < 2; ++k) {
        QList<double> idok;
        for (int r = 0; r < rounds; ++r) {
            jelzesek = 0;
            t.restart();
            futasok[k]();
            idok << bench::ms(t.nsecsElapsed());
        }
        sor(QStringLiteral("%1 (median)").arg(QLatin1String(nevek[k])), median(idok), "ms");
        sor(QStringLiteral("%1 (max)").arg(QLatin1String(nevek[k])),
            *std::max_element(idok.begin(), idok.end()), "ms");
        out << nevek[k] << " progress calls: " << jelzesek << '\n';
        sor(QStringLiteral("%1 size").arg(QLatin1String(nevek[k])),
            QFileInfo(k == 0 ? csv : xlsx).size() / 1048576.0, "MiB");
    }

    // "Megállít" half-way: how long the run goes on after the request.
    for (int k = 0; k < 2; ++k) {
        QElapsedTimer keres;
        bool kert = false;
        const HataroltIro::Haladas megallit = [&](int sor, int osszes) {
            if (sor >= osszes / 2 && !kert) {
                kert = true;
                keres.start();
            }
            return !kert;
        };
        if (k == 0)
            HataroltIro::fajlba(q, csv, b, megallit);
        else
            XlsxIro::munkalap(q, xlsx, b, megallit);
        sor(QStringLiteral("%1 stop to end").arg(QLatin1String(nevek[k])), bench::ms(keres.nsecsElapsed()),
            "ms");
    }
    sor(QStringLiteral("peak rss"), bench::csucsRss() / 1048576.0, "MiB");
    return 0;
}
