// The simple item list as a report on a large catalogue: the list's rows read into the report's
// data set, every page laid out and written as PDF, as "PDF mentése" of the preview does. Prints
// the read and the drawing time, the pages, the file's size, how often the progress window got a
// chance to move, and the peak memory.
//
// Usage: bench_jelentes [items] [rounds]   (defaults 10000 and 3; the database
// bench_jelentes_<items> is kept for the next run, generated with the maintenance program's
// generator when missing)
#include "BenchAdat.h"
#include "Generalo.h"
#include "SchemaLoader.h"
#include "ServerConnection.h"

#include "core/Kapcsolat.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "reports/rpt_Konyv.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {
QTextStream out(stdout);

void sor(const QString& figure, double value, const char* unit) {
    out << figure << ": " << QString::number(value, 'f', 2) << ' ' << unit << '\n';
    out.flush();
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    const int rounds = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 3;
    const maint::ServerLogin login = bench::login();
    const QString db = QStringLiteral("bench_jelentes_%1").arg(items);

    if (const auto e = bench::kesz(login, db, items))
        out << "generated: " << e->tetelek << " items in " << QString::number(e->masodperc, 'f', 1) << " s\n";

    QTemporaryDir dir;
    bench::programKapcsolat(login, db, dir.path());

    // The main window's list with every item (the filter "all"): the view in title order.
    const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE (1=1)"),
                          QStringLiteral("ORDER BY cim;")};
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QList<double> olvasasok, rajzolasok;
    int oldalak = 0, sorok = 0, jelzesek = 0;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        auto rep = rpt_Konyv::Keszit(QStringLiteral("Sorrend: Cím"), sql, -1);
        olvasasok << bench::ms(t.nsecsElapsed());
        sorok = rep->Qry.rekordSzam();
        jelzesek = 0;
        t.restart();
        oldalak = rep->pdfbe(pdf, [&jelzesek](int, int) {
            ++jelzesek;
            return true;
        });
        rajzolasok << bench::ms(t.nsecsElapsed());
    }
    std::sort(olvasasok.begin(), olvasasok.end());
    std::sort(rajzolasok.begin(), rajzolasok.end());
    out << "rows: " << sorok << "\npages: " << oldalak << "\nprogress calls: " << jelzesek << '\n';
    sor(QStringLiteral("read (median)"), olvasasok[olvasasok.size() / 2], "ms");
    sor(QStringLiteral("pdf (median)"), rajzolasok[rajzolasok.size() / 2], "ms");
    sor(QStringLiteral("pdf (max)"), rajzolasok.last(), "ms");
    sor(QStringLiteral("pdf size"), QFileInfo(pdf).size() / 1048576.0, "MiB");
    sor(QStringLiteral("peak rss"), bench::csucsRss() / 1048576.0, "MiB");
    return 0;
}
