#include "admin/Karbantart.h"

#include "core/Seged.h"
#include "main/Main.h"

#include <QCoreApplication>
#include <QWidget>

namespace Karbantart {

QString ProgramUtvonal() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Lapinda_Upd");
}

void Atadas(QWidget* ablak) {
    Seged::Figyelmeztet(QStringLiteral("Az adatbázis karbantartó indításához a programot be kell zárni."),
                        ablak);
    const QString program = ProgramUtvonal();
    // Started without arguments: it opens its own window and asks for nothing on a command line.
    if (!Seged::Indit(program, true))
        Seged::HibaUzenet(QStringLiteral("Az adatbázis karbantartó nem indítható: %1").arg(program), ablak);
    if (ablak) ablak->close();
}

} // namespace Karbantart

void KarbantartTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aKarbantart"), [](Tfrm_Main& m) { Karbantart::Atadas(&m); });
}
