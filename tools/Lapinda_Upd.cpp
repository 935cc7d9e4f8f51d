// Lapinda_Upd: the maintenance program installed beside lapinda. It creates, upgrades and drops
// library databases and loads the demo library or benchmark data; see Parancssor for its commands.
// Started without arguments on a display (as the program's "Adatbázis karbantartás" starts it) it
// opens its window instead.
#include "KarbantartoAblak.h"
#include "Parancssor.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "ui/Alkalmazas.h"
#include "ui/SegedUi.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int ablakkal(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lapinda_Upd"));
    try {
        Seged::Init();
        Seged::UiTelepit();
        // The workstation's font size and the window's last place.
        Beall.beallitasokOlvas();
    } catch (const std::exception& e) {
        Alkalmazas::hibaKezeles(QString::fromUtf8(e.what()));
        return 1;
    }
    Tfrm_Karbantarto ablak;
    ablak.show();
    QObject::connect(&ablak, &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 1 && maint::vanKepernyo()) return ablakkal(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lapinda_Upd"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = maint::Parancssor::futtat(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
