#include "online/OnlineTelepit.h"

#include "main/Main.h"
#include "online/Hirfolyam.h"
#include "online/UzenetSav.h"
#include "online/Verziokovetes.h"
#include "online/WebSzoveg.h"

namespace {

// The news and the version notice each run once per start, from the main window's one-shot
// timers; the banner shows when the window does.
void Szolgaltatasok(Tfrm_Main& m) {
    QObject::connect(&m.TimerHirek, &QTimer::timeout, &m, [&m] { HirfolyamFuttat(&m); });
    QObject::connect(&m.TimerVerzio, &QTimer::timeout, &m, [&m] { VerzioFuttat(&m); });
    UzenetMutat(m);
}

} // namespace

// One line per window: each window's unit registers its own part.
void OnlineTelepit() {
    Tfrm_Main::MegjelenesKezeloRegisztral(Szolgaltatasok);
    WebSzovegTelepit();
}
