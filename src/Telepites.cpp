#include "Telepites.h"

#include "ui/Belepes.h"
#include "main/Main.h"

#include "catalogue/KonyvBetolt.h"
#include "catalogue/Megj.h"
#include "catalogue/TetelMuveletek.h"
#include "catalogue/TorzsTipus.h"
#include "circulation/KolcsonzesTelepit.h"
#include "members/TagokTelepit.h"
#include "members/TorzsFiztip.h"
#include "members/TorzsUgyfel.h"
#include "reports/KolcsJelentesTelepit.h"
#include "reports/TetelJelentesTelepit.h"
#include "reports/DijJelentesTelepit.h"
#include "reports/HataroltTelepit.h"
#include "reports/CimkeTelepit.h"
#include "admin/AdminTelepit.h"
#include "online/OnlineTelepit.h"

// One line per subsystem that registers handlers with Tfrm_Main::KezeloRegisztral.
void MindentTelepit() {
    Tfrm_Main::Belepes() = [](QWidget* parent) { return Belepes(parent); };
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFelhasznalo"), [](Tfrm_Main& m) { FelhasznaloAblak(&m); });
    CsatoltTelepit();
    MediatipusTelepit();
    TetelMuveletekTelepit();
    KonyvBetoltTelepit();
    TagokTelepit();
    // Lending and reservation pick their member in the member register.
    Kolcson::TagValaszto() = [](QWidget* parent) { return TagValaszt(-1, true, parent); };
    KolcsonzesTelepit();
    KolcsJelentesTelepit();
    TetelJelentesTelepit();
    // The fee reports take their title from the fee titles.
    DijJelentes::JogcimValaszto() = [](QWidget* parent) { return FiztipValaszt(-1, true, parent).fiztip; };
    DijJelentesTelepit();
    HataroltTelepit();
    CimkeTelepit();
    AdminTelepit();
    OnlineTelepit();
}
