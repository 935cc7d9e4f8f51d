#include "SchemaLoader.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    err << "Lapinda_Upd: parancs nincs megadva\n";
    return 2;
}
