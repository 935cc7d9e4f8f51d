// The program's start on a large catalogue: from the process's start to a usable main window (the
// books list open with its first screen, the window shown and painted), through the program's own
// start-up (settings file, profile, connection, tabs). One start per process.
//
// Usage: bench_inditas [items] [--bemelegit]   (default 100000; the library bench_lista_<items> of
// bench/run is used, generated when missing). --bemelegit: start once and print nothing.
#include "BenchAdat.h"

#include "Telepites.h"
#include "core/Adathalmaz.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"
#include "ui/SegedUi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

namespace {
// How long this process has been running, in milliseconds (its start time in /proc, in clock ticks).
double folyamatKora() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = stat.readAll();
    // The fields after the command name (which may hold spaces) start after the last ')'.
    const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double indult = f.value(19).toDouble() / double(sysconf(_SC_CLK_TCK));
    const double most = uptime.readAll().split(' ').value(0).toDouble();
    return (most - indult) * 1000.0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer mainota;
    mainota.start();
    Alkalmazas app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const bool csendes = app.arguments().contains(QStringLiteral("--bemelegit"));
    const maint::ServerLogin login = bench::login();
    const QString db = QStringLiteral("bench_lista_%1").arg(items);
    QTextStream out(stdout);
    if (const auto e = bench::kesz(login, db, items))
        out << "generated: " << e->tetelek << " items in " << QString::number(e->masodperc, 'f', 1) << " s\n";

    // A data folder with one profile, as a workstation that has been set up has it.
    QTemporaryDir dir;
    qputenv("LAPINDA_DATA_DIR", dir.path().toUtf8());
    const double elokeszites = bench::ms(mainota.nsecsElapsed());
    QElapsedTimer t;
    t.start();
    Seged::Init();
    Profilok::UjProfilIr(Profilok::ConStrOsszeall(db, login.host, QString::number(login.port), login.user,
                                                  login.password, QStringLiteral("Bench")));
    const double profil = bench::ms(t.nsecsElapsed());
    t.restart();
    Seged::UiTelepit();
    MindentTelepit();
    Tfrm_Main w;
    const double letrehozva = bench::ms(t.nsecsElapsed());
    if (w.inditasSikertelen()) {
        out << "the main window did not start\n";
        return 1;
    }
    QSignalSpy indult(&w, &Tfrm_Main::elindult);
    w.show();
    if (indult.isEmpty() && !indult.wait(30000)) return 1;
    // The first screen painted.
    QCoreApplication::processEvents();
    const double hasznalhato = bench::ms(t.nsecsElapsed());
    const double kor = folyamatKora();
    if (csendes) return 0;
    out << "rows in the books list: " << w.Qry->rekordSzam() << '\n';
    out << "main window made (settings, connection, tabs, first list): "
        << QString::number(letrehozva, 'f', 1) << " ms\n";
    out << "usable (shown and painted), from the start of the start-up: "
        << QString::number(hasznalhato, 'f', 1) << " ms\n";
    out << "usable, from the process's start: " << QString::number(kor, 'f', 0) << " ms (Qt set up in "
        << QString::number(elokeszites, 'f', 1) << " ms, the benchmark's own profile written in "
        << QString::number(profil, 'f', 1) << " ms)\n";
    out.flush();
    // The splash and the online timers are left alone: the process ends here.
    _exit(0);
}
