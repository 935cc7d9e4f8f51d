#include "app/Telepites.h"

// One line per subsystem that registers handlers with Tfrm_Main::KezeloRegisztral.
void MindentTelepit() {
}
