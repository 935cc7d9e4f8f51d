#include "app/Telepites.h"

#include "app/Belepes.h"
#include "main/Main.h"

#include "catalogue/Megj.h"
#include "catalogue/TetelMuveletek.h"
#include "catalogue/TorzsTipus.h"

// One line per subsystem that registers handlers with Tfrm_Main::KezeloRegisztral.
void MindentTelepit() {
    BelepesTelepit();
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFelhasznalo"), [](Tfrm_Main& m) { FelhasznaloAblak(&m); });
    CsatoltTelepit();
    MediatipusTelepit();
    TetelMuveletekTelepit();
}
