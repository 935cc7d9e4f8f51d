#include "reports/KolcsJelentesTelepit.h"

#include "catalogue/Idoszak.h"
#include "circulation/KolcsonzesTelepit.h"
#include "core/Adathalmaz.h"
#include "main/Main.h"
#include "reports/rpt_AktualisKolcs.h"
#include "reports/rpt_Lejart.h"
#include "reports/rpt_OsszesKolcs.h"

#include <QDate>

namespace {

// The member of "Aktuális kölcsönzések (egy tag)": on the members tab the current member, on the
// other tabs the one picked in the member register; -1 when there is none.
int aktualisTag(Tfrm_Main& m) {
    if (m.tagokFul(m.aktivFul()))
        return m.QryUgyf->aktiv() && !m.QryUgyf->ures() ? m.QryUgyf->mezo(QStringLiteral("ugyfel")).toInt()
                                                        : -1;
    return Kolcson::TagValaszto() ? Kolcson::TagValaszto()(&m) : -1;
}

void aAktualisKolcsonzes(Tfrm_Main& m) {
    const int ugyfel = aktualisTag(m);
    if (ugyfel == -1) return;
    rpt_AktualisKolcs::Nyomtat(ugyfel, &m);
}

void aOsszesKolcs(Tfrm_Main& m) {
    QDate ig = QDate::currentDate();
    QDate tol = ig.addMonths(-1);
    if (!IdoszakMegadas(tol, ig, QString(), &m)) return;
    rpt_OsszesKolcs::Nyomtat(tol, ig, &m);
}

} // namespace

void KolcsJelentesTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aAktualisKolcsonzes"), aAktualisKolcsonzes);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aAktualisKolcsonzesOsszes"),
                                [](Tfrm_Main& m) { rpt_AktualisKolcs::Nyomtat(-1, &m); });
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomLejart"), [](Tfrm_Main& m) { rpt_Lejart::Nyomtat(&m); });
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aOsszesKolcs"), aOsszesKolcs);
}
