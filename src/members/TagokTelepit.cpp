/*
 * Wires the members subsystem into the main window: it installs the member editor as the
 * catalogue's member-editing hook and registers three actions by name. The fee-payment action
 * reads the selected member from the main window's member query. The payment and import actions
 * refresh the member list once their window closes.
 */
#include "members/TagokTelepit.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "catalogue/TetelMuveletek.h"
#include "main/Main.h"
#include "members/Befizet.h"
#include "members/Szerkeszt.h"
#include "members/TorzsFiztip.h"
#include "members/UgyfelBetolt.h"

void TagokTelepit() {
    TetelMuveletek::TagSzerkeszto() = [](int ugyfel, QWidget* parent) {
        return TagSzerkeszt(ugyfel, parent);
    };
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aFizJogcim"),
                                [](Tfrm_Main& m) { FiztipValaszt(-1, false, &m); });
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aTagdijFizet"), [](Tfrm_Main& m) {
        Adathalmaz* ds = m.QryUgyf;
        // An inactive or empty query gives 0, which the check below turns into an error message.
        const int ugyfel =
            ds->aktiv() && !ds->ures() ? Seged::VarEgesz(ds->mezo(QStringLiteral("ugyfel"))) : 0;
        // Payments of nobody would only be lost rows.
        if (ugyfel <= 0) {
            Seged::HibaUzenet(QStringLiteral("Nincs tag kiválasztva."), &m);
            return;
        }
        BefizetAblak(ugyfel, &m);
        // The paid-until date may have moved.
        m.listaFrissit(ugyfel);
    });
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aUgyfelBetolt"), [](Tfrm_Main& m) {
        UgyfelBetoltAblak(&m);
        m.listaFrissit();
    });
}
