#include "app/Telepites.h"

#include "catalogue/Megj.h"

// One line per subsystem that registers handlers with Tfrm_Main::KezeloRegisztral.
void MindentTelepit() {
    CsatoltTelepit();
}
