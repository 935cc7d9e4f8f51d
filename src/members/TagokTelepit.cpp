#include "members/TagokTelepit.h"

#include "catalogue/TetelMuveletek.h"
#include "main/Main.h"
#include "members/Szerkeszt.h"
#include "members/TorzsFiztip.h"

void TagokTelepit() {
    TetelMuveletek::TagSzerkeszto() = [](int ugyfel, QWidget* parent) { return TagSzerkeszt(ugyfel, parent); };
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFizJogcim"), [](Tfrm_Main& m) { FiztipValaszt(-1, false, &m); });
}
