#include "reports/TetelJelentesTelepit.h"

#include "core/Adathalmaz.h"
#include "main/Main.h"
#include "reports/rpt_Folyoirat2.h"
#include "reports/rpt_Folyoirat3.h"
#include "reports/rpt_Konyv.h"
#include "reports/rpt_Konyv2.h"
#include "reports/rpt_Konyv3.h"
#include "reports/rpt_Kotta2.h"
#include "reports/rpt_Kotta3.h"
#include "reports/rpt_Video2.h"
#include "reports/rpt_Video3.h"
#include "reports/rpt_Zene2.h"
#include "reports/rpt_Zene3.h"
#include "reports/rptGridPrint.h"

namespace {

// The layouts of each media type, in the order of the tab slots (books, music, video, sheet
// music, periodicals).
struct TetelJelentesek {
    void (*reszletes)(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent);
    void (*csoportos)(QWidget* parent);
};
const TetelJelentesek kJelentesek[] = {
    {rpt_Konyv2::Nyomtat, rpt_Konyv3::Nyomtat},         {rpt_Zene2::Nyomtat, rpt_Zene3::Nyomtat},
    {rpt_Video2::Nyomtat, rpt_Video3::Nyomtat},         {rpt_Kotta2::Nyomtat, rpt_Kotta3::Nyomtat},
    {rpt_Folyoirat2::Nyomtat, rpt_Folyoirat3::Nyomtat},
};
constexpr int kKonyvSlot = 0;

// The active item tab's layouts; none on the members tab.
const TetelJelentesek* jelentesek(const Tfrm_Main& m) {
    const int slot = m.fulSlot(m.aktivFul());
    if (slot < 0 || slot >= int(std::size(kJelentesek))) return nullptr;
    return &kJelentesek[slot];
}

// The subtitle: the list's order as the status bar shows it ("Sorrend: ...").
QString alcim(const Tfrm_Main& m) {
    return m.allapotSzoveg(2);
}

// The list exactly as it stands: a search the box has asked for runs first.
QStringList sql(Tfrm_Main& m) {
    m.keresesBefejez();
    return m.Qry->sorok();
}

// The titles of the grid prints of the tabs after the books (music, video, sheet music,
// periodicals, members).
const char* const kRacsCimek[] = {"Zene", "Video", "Kották", "Folyóiratok", "Tagok"};

void aNyomtat(Tfrm_Main& m) {
    const int slot = m.fulSlot(m.aktivFul());
    if (slot < 0) return;
    if (slot == kKonyvSlot) {
        const QStringList s = sql(m);
        rpt_Konyv::Nyomtat(alcim(m), s, -1, &m);
        return;
    }
    // The other tabs print their grid as it stands: the members without a subtitle, the items
    // with the list's order; font size 8, the row count as the total.
    m.keresesBefejez();
    const bool tagok = slot == Tfrm_Main::TagokSlot;
    rptGridPrint::Nyomtat(*m.racs(slot), QString::fromUtf8(kRacsCimek[slot - 1]), 8, QStringLiteral("COUNT"),
                          tagok ? QString() : alcim(m), &m);
}

void aReszletes(Tfrm_Main& m) {
    const TetelJelentesek* j = jelentesek(m);
    if (!j) return;
    const QStringList s = sql(m);
    j->reszletes(alcim(m), s, -1, &m);
}

void aAktualis(Tfrm_Main& m) {
    const TetelJelentesek* j = jelentesek(m);
    if (!j) return;
    const QStringList s = sql(m);
    // An empty list has no current item to print.
    if (!m.Qry->aktiv() || m.Qry->ures()) return;
    j->reszletes(alcim(m), s, m.Qry->mezo(QStringLiteral("konyv")).toInt(), &m);
}

void aNyomCsop(Tfrm_Main& m) {
    if (const TetelJelentesek* j = jelentesek(m)) j->csoportos(&m);
}

} // namespace

void TetelJelentesTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomtat"), aNyomtat);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aReszletes"), aReszletes);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aAktualis"), aAktualis);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aNyomCsop"), aNyomCsop);
}
