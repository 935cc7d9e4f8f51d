#include "Telepites.h"

#include "ui/Belepes.h"
#include "main/Main.h"

#include "catalogue/Megj.h"
#include "catalogue/TetelMuveletek.h"
#include "catalogue/TorzsTipus.h"
<<<<<<< HEAD
#include "circulation/KolcsonzesTelepit.h"
=======
#include "members/TagokTelepit.h"
>>>>>>> tagok

// One line per subsystem that registers handlers with Tfrm_Main::KezeloRegisztral.
void MindentTelepit() {
    Tfrm_Main::Belepes() = [](QWidget* parent) { return Belepes(parent); };
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFelhasznalo"), [](Tfrm_Main& m) { FelhasznaloAblak(&m); });
    CsatoltTelepit();
    MediatipusTelepit();
    TetelMuveletekTelepit();
<<<<<<< HEAD
    KolcsonzesTelepit();
=======
    TagokTelepit();
>>>>>>> tagok
}
