/*
 * Handles the acquisition, discard and fee reports, each registered under its main-window action
 * name. Each handler asks for a period that starts 30 days or one month back and ends today, or
 * for a single day; cancelling prints nothing. `JogcimValaszto` is a hook assigned from outside,
 * and while it is empty the single-title report prints nothing.
 */
#include "reports/DijJelentesTelepit.h"

#include "catalogue/Datumbe.h"
#include "catalogue/Idoszak.h"
#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "reports/rptFizHiany.h"
#include "reports/rptFizLista.h"
#include "reports/rptFizLista2.h"
#include "reports/rpt_Beszerzes.h"
#include "reports/rpt_Selejtezes.h"

#include <QAction>
#include <QDate>

namespace DijJelentes {

// A function-local static exists from the first call whatever the order of start-up; it is
// returned by reference so the caller can assign it.
std::function<int(QWidget*)>& JogcimValaszto() {
    static std::function<int(QWidget*)> f;
    return f;
}

namespace {

// The period dialog proposing `javasolt` to today; false when cancelled.
bool idoszak(const QDate& javasolt, QDate& tol, QDate& ig, Tfrm_Main& m) {
    // `tol` and `ig` are in-out: the dialog starts from these values and may return others.
    tol = javasolt;
    ig = QDate::currentDate();
    return IdoszakMegadas(tol, ig, QString(), &m);
}

// The last thirty days, or the last calendar month.
QDate harmincNapja() {
    return QDate::currentDate().addDays(-30);
}
QDate egyHonapja() {
    // Qt clamps to the month's last day: 31 March gives the last day of February.
    return QDate::currentDate().addMonths(-1);
}

void aBeszerzesek(Tfrm_Main& m) {
    QDate tol, ig;
    if (idoszak(harmincNapja(), tol, ig, m)) rpt_Beszerzes::Nyomtat(tol, ig, &m);
}

void aSelejtez(Tfrm_Main& m) {
    QDate tol, ig;
    if (idoszak(harmincNapja(), tol, ig, m)) rpt_Selejtezes::Nyomtat(tol, ig, &m);
}

void aNyomBefizet1(Tfrm_Main& m) {
    QDate tol, ig;
    if (idoszak(egyHonapja(), tol, ig, m)) rptFizLista::Nyomtat(-1, tol, ig, &m);
}

void aNyomJogcim2(Tfrm_Main& m) {
    QDate tol, ig;
    if (idoszak(egyHonapja(), tol, ig, m)) rptFizLista2::Nyomtat(-1, tol, ig, &m);
}

void aNyomEgyJogcim(Tfrm_Main& m) {
    QDate tol, ig;
    if (!idoszak(egyHonapja(), tol, ig, m)) return;
    // With no hook set, or with the picker closed, `fiztip` is -1 and no report runs, even though
    // the period was already given.
    const int fiztip = JogcimValaszto() ? JogcimValaszto()(&m) : -1;
    if (fiztip != -1) rptFizLista2::Nyomtat(fiztip, tol, ig, &m);
}

// The payments of the members list's current member; on another tab (or with no member to
// take) the members tab comes forward instead.
void aNyomEgyTagFizet(Tfrm_Main& m) {
    // The member is checked before the period dialog, so no period is asked for when there is no
    // member.
    const bool tagok = m.tagokFul(m.aktivFul());
    if (!tagok || !m.QryUgyf->aktiv() || m.QryUgyf->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs tag kiválasztva."), &m);
        if (!tagok) m.muvelet(QStringLiteral("aTagok"))->trigger();
        return;
    }
    // A key that is not an integer becomes -1.
    const int ugyfel = Seged::VarEgesz(m.QryUgyf->mezo(QStringLiteral("ugyfel")), -1);
    QDate tol, ig;
    if (idoszak(egyHonapja(), tol, ig, m)) rptFizLista::Nyomtat(ugyfel, tol, ig, &m);
}

void aNyomTagdijHatralek(Tfrm_Main& m) {
    QDate datum = QDate::currentDate();
    // Asks for one day, today by default, and runs the arrears report for that day.
    if (DatumMegadas(datum, QString(), &m)) rptFizHiany::Nyomtat(-1, datum, &m);
}

} // namespace
} // namespace DijJelentes

void DijJelentesTelepit() {
    using namespace DijJelentes;
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aBeszerzesek"), aBeszerzesek);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aSelejtez"), aSelejtez);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomBefizet1"), aNyomBefizet1);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomJogcim2"), aNyomJogcim2);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomEgyJogcim"), aNyomEgyJogcim);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomEgyTagFizet"), aNyomEgyTagFizet);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomTagdijHatralek"), aNyomTagdijHatralek);
}
