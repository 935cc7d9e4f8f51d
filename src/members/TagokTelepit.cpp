#include "members/TagokTelepit.h"

#include "main/Main.h"
#include "members/TorzsFiztip.h"

void TagokTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFizJogcim"), [](Tfrm_Main& m) { FiztipValaszt(-1, false, &m); });
}
