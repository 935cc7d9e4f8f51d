// Lapinda_Upd: the maintenance program installed beside lapinda. It creates, upgrades and drops
// library databases and loads the demo library or benchmark data; see Parancssor for its commands.
#include "Parancssor.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lapinda_Upd"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = maint::Parancssor::futtat(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return code;
}
