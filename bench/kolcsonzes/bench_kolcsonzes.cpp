// The lending desk's scan on a large catalogue: the real lending window (offscreen) for one member,
// a code typed into its entry box and Enter, until the list shows the item as its current row.
// Items are scanned by inventory number and by the library's own identifier, then a few of them
// again (the member already has them: taken back). The same statements with their values written
// literally run as the reference, twice: as one file through the plain `mariadb` client (wall time
// less the client's start, per scan) and scan by scan through a bare QSqlQuery on the same driver.
//
// Usage: bench_kolcsonzes [items] [scans] [rounds]   (defaults 100000, 200 and 3; the database
// bench_kolcsonzes_<items> is kept for the next run, generated with the maintenance program's
// generator when missing; every run gives the pending items back at its end)
#include "BenchAdat.h"
#include "Generalo.h"
#include "SchemaLoader.h"
#include "ServerConnection.h"

#include "circulation/Kolcsonzes.h"
#include "circulation/KolcsonzesMuvelet.h"
#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/Profilok.h"
#include "core/Seged.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
QTextStream out(stdout);

struct Olvasas {
    int konyv = 0;
    QString kod; // what the scanner types
    bool azonosito = false;
    bool visszavesz = false; // the member already has it
};

struct Szamok {
    double median = 0, p95 = 0, max = 0, atlag = 0;
};

Szamok szamok(QList<double> v) {
    Szamok s;
    if (v.isEmpty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[qMax(0, int(std::ceil(0.95 * v.size())) - 1)];
    s.max = v.last();
    for (double x : v)
        s.atlag += x;
    s.atlag /= v.size();
    return s;
}

void sor(const QString& figure, double value, const char* unit, double floor = -1) {
    out << figure << ": " << QString::number(value, 'f', 2) << ' ' << unit;
    if (floor > 0)
        out << " floor " << QString::number(floor, 'f', 2) << ' ' << unit << " ratio "
            << QString::number(value / floor, 'f', 2);
    out << '\n';
    out.flush();
}

QString terheles() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

QSqlQuery futtat(QSqlDatabase db, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
    return q;
}

// The statements one scan sends, values written in: the lookup (inventory number, then own
// identifier), the item's state, the conditional take (or the return), the reservation check and
// the window's list read again.
QStringList utasitasok(const Olvasas& o, int ugyfel, const QString& lista) {
    QStringList s;
    const int szam = Seged::SzovegbolEgesz(o.kod);
    s << QStringLiteral("SELECT konyv FROM konyv WHERE konyv = %1").arg(szam);
    if (o.azonosito)
        s << QStringLiteral("SELECT konyv FROM konyv WHERE azonosito = '%1' ORDER BY konyv LIMIT 1")
                 .arg(o.kod);
    s << QStringLiteral("SELECT k.polcon, k.ugyfel, u.ugyfel_nev, k.torolve, k.selejt FROM konyv k LEFT JOIN "
                        "ugyfel u ON u.ugyfel = k.ugyfel WHERE k.konyv = %1")
             .arg(o.konyv);
    if (o.visszavesz) {
        s << QStringLiteral("CALL sp_visszavesz(%1)").arg(o.konyv);
    } else {
        s << QStringLiteral("SELECT torolve FROM ugyfel WHERE ugyfel = %1").arg(ugyfel);
        s << QStringLiteral(
                 "UPDATE konyv SET ugyfel = %1, dat_kiadva = CURDATE(), dat_visszakell = "
                 "ADDDATE(CURDATE(), kolcsido) WHERE konyv = %2 AND polcon = 'I' AND (ugyfel IS "
                 "NULL OR ugyfel <= 0 OR ugyfel = %1) AND COALESCE(torolve, 'N') <> 'I' AND "
                 "COALESCE(selejt, 'N') <> 'I' AND EXISTS (SELECT 1 FROM ugyfel u WHERE u.ugyfel = %1 "
                 "AND u.ugyfel > 0 AND COALESCE(u.torolve, 'N') <> 'I')")
                 .arg(ugyfel)
                 .arg(o.konyv);
        s << QStringLiteral("SELECT u.ugyfel_nev, k.elojegyezdatum FROM konyv k LEFT JOIN ugyfel u ON "
                            "u.ugyfel = k.elojegyeztag WHERE k.konyv = %1 AND k.elojegyez = 'I' AND "
                            "k.elojegyeztag > 0 AND k.elojegyeztag <> %2")
                 .arg(o.konyv)
                 .arg(ugyfel);
    }
    s << lista;
    return s;
}

// What closing the window without "Kész" does: the pending items go back to the shelf.
QString felszabadit(int ugyfel) {
    return QStringLiteral("UPDATE konyv SET ugyfel = -1, dat_kiadva = NULL, dat_visszakell = NULL "
                          "WHERE ugyfel = %1 AND polcon = 'I'")
        .arg(ugyfel);
}

// Wall time of `sql` through the mariadb client in one process, rows to /dev/null.
double kliens(const maint::ClientOptionFile& opts, const QString& db, const QString& sql) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStandardPaths::findExecutable(QStringLiteral("mariadb")),
            {QStringLiteral("--defaults-extra-file=") + opts.path(), QStringLiteral("--batch"),
             QStringLiteral("--database=") + db});
    p.waitForStarted(-1);
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double ido = bench::ms(t.nsecsElapsed());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("mariadb: " + p.readAllStandardError().toStdString());
    return ido;
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int scans = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    const int korok = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 3;
    const int bemelegito = 5, visszavetelek = 10;
    const maint::ServerLogin login = bench::login();
    const QString db = QStringLiteral("bench_kolcsonzes_%1").arg(items);

    if (const auto e = bench::kesz(login, db, items))
        out << "generated: " << e->tetelek << " items, " << e->tagok << " members in "
            << QString::number(e->masodperc, 'f', 1) << " s\n";

    QTemporaryDir dir;
    bench::programKapcsolat(login, db, dir.path(), true);
    QSqlDatabase kapcs = QSqlDatabase::database();

    // The member with the most items out on loan, and free items spread over the catalogue. The
    // generated own identifiers carry the inventory number ("G<number>"), which the lookup by
    // number finds first; the items scanned by identifier get one whose digits name no item, so
    // their scans take the identifier lookup as a label the number does not match would.
    QSqlQuery q = futtat(kapcs, QStringLiteral("SELECT ugyfel FROM konyv WHERE polcon = 'N' AND ugyfel > 0 "
                                               "GROUP BY ugyfel ORDER BY COUNT(*) DESC, ugyfel LIMIT 1"));
    const int ugyfel = q.next() ? q.value(0).toInt() : 1;
    futtat(kapcs, felszabadit(ugyfel));
    q = futtat(kapcs, QStringLiteral("SELECT konyv FROM konyv WHERE polcon = 'I' AND (ugyfel IS NULL OR "
                                     "ugyfel <= 0) AND torolve = 'N' AND selejt = 'N' "
                                     "ORDER BY (konyv * 7919) % 100003 LIMIT %1")
                          .arg(bemelegito + scans));
    QList<Olvasas> sorrend;
    while (q.next()) {
        Olvasas o;
        o.konyv = q.value(0).toInt();
        o.azonosito = sorrend.size() % 3 == 2;
        o.kod = o.azonosito ? QStringLiteral("V%1").arg(10000000 + o.konyv) : QString::number(o.konyv);
        if (o.azonosito)
            futtat(
                kapcs,
                QStringLiteral("UPDATE konyv SET azonosito = '%1' WHERE konyv = %2").arg(o.kod).arg(o.konyv));
        sorrend << o;
    }
    if (sorrend.size() < bemelegito + scans) throw std::runtime_error("not enough free items");
    for (int i = 0; i < visszavetelek; ++i) {
        Olvasas o = sorrend[bemelegito + i * (scans / visszavetelek)];
        o.kod = QString::number(o.konyv);
        o.azonosito = false;
        o.visszavesz = true;
        sorrend << o;
    }
    q = futtat(kapcs,
               QStringLiteral("SELECT COUNT(*) FROM konyv WHERE ugyfel = %1 AND polcon = 'N'").arg(ugyfel));
    out << "library: " << items << " items, member " << ugyfel << " with "
        << (q.next() ? q.value(0).toInt() : 0) << " items on loan; " << scans << " scans ("
        << std::count_if(sorrend.begin() + bemelegito, sorrend.end(),
                         [](const Olvasas& o) { return o.azonosito; })
        << " by own identifier), " << visszavetelek << " takes-back, after " << bemelegito
        << " warm-up scans\n";
    out << "load average at start: " << terheles() << '\n';
    out.flush();

    // Rounds of window, client, bare statements and lending calls one after the other, so that a
    // change of the machine's load falls on every way of running alike.
    QList<double> ablakSzam, ablakAzon, ablakVissza, ablakGepeles, ablakFestes;
    // The list grows by one row a scan: the first and the last twenty scans apart.
    QList<double> ablakEleje, ablakVege;
    int elejeSorok = 0, vegeSorok = 0;
    QString lista;
    int hibak = 0;
    const maint::ClientOptionFile opts(login);
    double kliensOsszes = 0;
    QList<double> csupaszSzam, csupaszAzon, csupaszVissza;
    QList<double> hivasok;
    for (int kor = 0; kor < korok; ++kor) {
        // ---- The window ----
        {
            Tfrm_Kolcsonzes ablak(ugyfel);
            ablak.resize(1018, 654);
            QTimer::singleShot(0, &ablak, [&] {
                lista = ablak.Qry->sql().trimmed();
                if (lista.endsWith(QLatin1Char(';'))) lista.chop(1);
                for (int i = 0; i < sorrend.size(); ++i) {
                    const Olvasas& o = sorrend[i];
                    QElapsedTimer t;
                    t.start();
                    QTest::keyClicks(ablak.Edit1, o.kod);
                    const double gepeles = bench::ms(t.nsecsElapsed());
                    QTest::keyClick(ablak.Edit1, Qt::Key_Return);
                    const double enter = bench::ms(t.nsecsElapsed());
                    // Until the list has painted with the item as its current row.
                    QCoreApplication::processEvents();
                    const double ido = bench::ms(t.nsecsElapsed());
                    const bool rendben =
                        o.visszavesz ? true
                                     : ablak.Qry->mezo(QStringLiteral("konyv")).toInt() == o.konyv &&
                                           ablak.DBGrid1->currentIndex().row() == ablak.Qry->aktualisSor();
                    if (!rendben) ++hibak;
                    if (i < bemelegito) continue;
                    ablakGepeles << gepeles;
                    ablakFestes << ido - enter;
                    if (i < bemelegito + 20) {
                        ablakEleje << ido;
                        elejeSorok = ablak.Qry->rekordSzam();
                    } else if (i >= bemelegito + scans - 20 && i < bemelegito + scans) {
                        ablakVege << ido;
                        vegeSorok = ablak.Qry->rekordSzam();
                    }
                    (o.visszavesz ? ablakVissza : o.azonosito ? ablakAzon : ablakSzam) << ido;
                }
                // The pending items go back first, so that Esc has nothing to ask about.
                Kolcson::Felszabadit(ugyfel);
                QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
            });
            ablak.megnyit(-1);
        }
        if (hibak > 0) out << "WARNING: " << hibak << " scans did not end on their item\n";

        // ---- The plain client: the whole sequence as one file through mariadb ----
        futtat(kapcs, felszabadit(ugyfel));
        QList<double> indulas;
        for (int i = 0; i < 3; ++i)
            indulas << kliens(opts, db, QStringLiteral("SELECT 1;\n"));
        QString fajl;
        for (int i = bemelegito; i < sorrend.size(); ++i)
            fajl += utasitasok(sorrend[i], ugyfel, lista).join(QStringLiteral(";\n")) + QStringLiteral(";\n");
        QString bemeleg;
        for (int i = 0; i < bemelegito; ++i)
            bemeleg +=
                utasitasok(sorrend[i], ugyfel, lista).join(QStringLiteral(";\n")) + QStringLiteral(";\n");
        kliens(opts, db, bemeleg);
        kliensOsszes += kliens(opts, db, fajl) - szamok(indulas).median;
        futtat(kapcs, felszabadit(ugyfel));

        // ---- The same statements scan by scan through a bare QSqlQuery ----
        for (int i = 0; i < sorrend.size(); ++i) {
            const Olvasas& o = sorrend[i];
            QElapsedTimer t;
            t.start();
            for (const QString& s : utasitasok(o, ugyfel, lista)) {
                QSqlQuery r = futtat(kapcs, s);
                const int oszlopok = r.record().count();
                while (r.next())
                    for (int c = 0; c < oszlopok; ++c)
                        r.value(c);
            }
            const double ido = bench::ms(t.nsecsElapsed());
            if (i < bemelegito) continue;
            (o.visszavesz ? csupaszVissza : o.azonosito ? csupaszAzon : csupaszSzam) << ido;
        }
        futtat(kapcs, felszabadit(ugyfel));

        // ---- Where the window's time goes: the program's lending calls and its data set, no window ----
        {
            Adathalmaz lista2;
            lista2.setSql(lista);
            lista2.setKulcsMezo(QStringLiteral("konyv"));
            lista2.nyit();
            for (int i = 0; i < sorrend.size(); ++i) {
                const Olvasas& o = sorrend[i];
                QElapsedTimer t;
                t.start();
                const int konyv = Kolcson::TetelKeres(o.kod);
                Kolcson::Hozzaad(ugyfel, konyv, Kolcson::Lejarat::SajatIdo, true);
                lista2.frissit();
                lista2.keres(QStringLiteral("konyv"), konyv);
                const double ido = bench::ms(t.nsecsElapsed());
                if (i >= bemelegito && !o.visszavesz) hivasok << ido;
            }
        }
        futtat(kapcs, felszabadit(ugyfel));
    }

    const Szamok ab = szamok(ablakSzam + ablakAzon), cs = szamok(csupaszSzam + csupaszAzon);
    sor(QStringLiteral("scan median"), ab.median, "ms", cs.median);
    sor(QStringLiteral("scan p95"), ab.p95, "ms", cs.p95);
    sor(QStringLiteral("scan max"), ab.max, "ms", cs.max);
    sor(QStringLiteral("scan mean"), ab.atlag, "ms", cs.atlag);
    const Szamok hv = szamok(hivasok);
    sor(QStringLiteral("scan median, lending calls and data set without the window"), hv.median, "ms",
        cs.median);
    sor(QStringLiteral("scan p95, lending calls and data set without the window"), hv.p95, "ms", cs.p95);
    sor(QStringLiteral("of a scan, typing the code (median)"), szamok(ablakGepeles).median, "ms");
    sor(QStringLiteral("of a scan, painting after Enter's handling (median)"), szamok(ablakFestes).median,
        "ms");
    sor(QStringLiteral("first 20 scans median (list of up to %1 rows)").arg(elejeSorok),
        szamok(ablakEleje).median, "ms");
    sor(QStringLiteral("last 20 scans median (list of up to %1 rows)").arg(vegeSorok),
        szamok(ablakVege).median, "ms");
    // The mariadb client gives one time for the whole sequence (take-backs too): compared per scan.
    double ablakOsszes = 0;
    for (double x : ablakSzam + ablakAzon + ablakVissza)
        ablakOsszes += x;
    const int kliensOlvasasok = (sorrend.size() - bemelegito) * korok;
    sor(QStringLiteral("scan mean against the mariadb client"), ablakOsszes / kliensOlvasasok, "ms",
        kliensOsszes / kliensOlvasasok);
    sor(QStringLiteral("scan by inventory number median"), szamok(ablakSzam).median, "ms",
        szamok(csupaszSzam).median);
    sor(QStringLiteral("scan by own identifier median"), szamok(ablakAzon).median, "ms",
        szamok(csupaszAzon).median);
    sor(QStringLiteral("take-back median"), szamok(ablakVissza).median, "ms", szamok(csupaszVissza).median);
    sor(QStringLiteral("take-back max"), szamok(ablakVissza).max, "ms", szamok(csupaszVissza).max);
    out << "load average at end: " << terheles() << '\n';
    return hibak > 0 ? 1 : 0;
}
