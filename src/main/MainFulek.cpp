// The main window's tabs, list panels and the availability of actions.
#include "main/Main.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kozos.h"
#include "core/KozosDB.h"
#include "core/TetelKereses.h"
#include "main/Ikonok.h"
#include "main/Racsok.h"
#include "main/ReszletPanel.h"
#include "ui/ListaNezet.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char* const kFulNevek[] = {"Könyvek", "Zenék", "Videók", "Kotta", "Folyóirat", "Tagok"};
const char* const kPanelNevek[] = {"p0", "p2", "p3", "p9", "p4", "p8"};
const char* const kAblakMuveletek[] = {"aKonyvek", "aCDZene", "aCDVideo", "aKotta", "aFolyoirat", "aTagok"};
} // namespace

// Returns -1 while the tab bar has not been built yet, so callers such as fulSlot and tagokFul get
// "no tab" instead of dereferencing null.
int Tfrm_Main::aktivFul() const {
    return m_tabControl ? m_tabControl->currentIndex() : -1;
}

int Tfrm_Main::fulSzam() const {
    return int(m_fulSlotok.size());
}

// Tabs exist only for enabled media types, so a tab index and a slot differ once a type is
// missing: with slot 1 disabled m_fulSlotok is {0,2,3,4,5}, and tab 1 maps to slot 2. An
// out-of-range index gives -1.
int Tfrm_Main::fulSlot(int tabIndex) const {
    return tabIndex >= 0 && tabIndex < m_fulSlotok.size() ? m_fulSlotok[tabIndex] : -1;
}

bool Tfrm_Main::tagokFul(int tabIndex) const {
    return fulSlot(tabIndex) == TagokSlot;
}

void Tfrm_Main::alsoPanelHozzaad(QWidget* w) {
    m_kozepElrendezes->addWidget(w);
}

// No bounds check: slot must be 0–5, a slot and not a tab index.
QTableView* Tfrm_Main::racs(int slot) const {
    return m_listak[size_t(slot)]->racs();
}

// Builds the search bar, the tab bar, one panel per slot and the status bar labels. It must run
// before fulekEpit, which fills m_tabControl, and before alsoPanelHozzaad, which needs
// m_kozepElrendezes.
void Tfrm_Main::panelekLetrehoz() {
    auto* kozep = new QWidget(this);
    auto* fo = new QVBoxLayout(kozep);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    // Search bar: the active tab's caption, the three search modes and the search box.
    auto* kereso = new QWidget(kozep);
    kereso->setObjectName(QStringLiteral("pKereso"));
    auto* ks = new QHBoxLayout(kereso);
    ks->setContentsMargins(6, 4, 6, 4);
    m_keresoCim = new QLabel(kereso);
    m_keresoCim->setObjectName(QStringLiteral("lblKeresoCim"));
    QFont bold = m_keresoCim->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_keresoCim->setFont(bold);
    m_keresoCim->setMinimumWidth(110);
    ks->addWidget(m_keresoCim);
    // Buttons appear in the order 2, 0, 1; each takes over the action named after its mode number,
    // for example "aKeres2", so checking and enabling come from the action.
    for (int mod : {2, 0, 1}) {
        auto* gomb = new QToolButton(kereso);
        gomb->setDefaultAction(muvelet(QStringLiteral("aKeres%1").arg(mod)));
        gomb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        gomb->setAutoRaise(false);
        ks->addWidget(gomb);
    }
    m_edit1 = new QLineEdit(kereso);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setPlaceholderText(QStringLiteral("Keresés…"));
    m_edit1->setClearButtonEnabled(true);
    ks->addWidget(m_edit1, 1);
    fo->addWidget(kereso);

    m_tabControl = new QTabBar(kozep);
    m_tabControl->setObjectName(QStringLiteral("TabControl1"));
    m_tabControl->setIconSize(QSize(20, 20));
    m_tabControl->setExpanding(false);
    m_tabControl->setDrawBase(true);
    // removeTab/addTab in fulekEpit emit currentChanged while m_fulSlotok is half rebuilt;
    // m_fulEpites suppresses FulValt until the rebuild is done.
    connect(m_tabControl, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && !m_fulEpites) FulValt(i);
    });
    fo->addWidget(m_tabControl);

    m_panelek = new QStackedWidget(kozep);
    // Panel 0 shows each list's state and the loading row count, panel 2 the sort caption written
    // by Rendez; only panel 3 stretches.
    for (int i = 0; i < 4; ++i) {
        m_allapot[size_t(i)] = new QLabel(this);
        m_allapot[size_t(i)]->setObjectName(QStringLiteral("StatusBarPanel%1").arg(i));
        m_allapot[size_t(i)]->setMinimumWidth(i == 0 ? 140 : 40);
        if (i == 0) m_allapot[0]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(m_allapot[size_t(i)], i == 3 ? 1 : 0);
    }

    // A panel is made for every slot, even for a media type that later gets no tab, so m_listak,
    // m_reszletek and m_panelSlot can be indexed by slot directly.
    for (int slot = 0; slot < 6; ++slot) {
        const bool tagok = slot == TagokSlot;
        const RacsLeiras& l = RacsLeirasa(slot);
        auto* panel = new QWidget(m_panelek);
        panel->setObjectName(QString::fromLatin1(kPanelNevek[slot]));
        auto* pl = new QVBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->setSpacing(0);
        // Every tab's list shares the search bar's box and status panel 0; only the active tab's
        // list follows its data set and reacts to them.
        Adathalmaz* ds = tagok ? QryUgyf : Qry;
        auto* lista = new ListaNezet(ds, l.nev, panel);
        lista->setKeresoMezo(m_edit1);
        lista->setAllapotCimke(m_allapot[0]);
        // Lists start detached; FulValt makes only the active slot's list follow its data set,
        // since the item slots share Qry.
        lista->kovet(false);
        lista->setOszlopok(l.oszlopok, l.levonas, l.utolsoMarad);
        if (l.tetel) {
            lista->setSorFesto(TetelSzinek::festo(ds));
            lista->setKepesOszlop(QStringLiteral("elojegyez"), Ikonok::Elojegyzes(true, 16),
                                  Ikonok::Elojegyzes(false, 16));
        } else {
            lista->setSorFesto(TagSzinek::festo(ds));
        }
        QTableView* racs = lista->racs();
        racs->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is chosen by the captured tagok flag, so member grids pop up m_tagMenu and item
        // grids m_tetelMenu.
        connect(racs, &QWidget::customContextMenuRequested, this, [this, racs, tagok](const QPoint& p) {
            (tagok ? m_tagMenu : m_tetelMenu)->popup(racs->viewport()->mapToGlobal(p));
        });
        connect(lista, &ListaNezet::keresoValtozott, this, [this] { Edit1Change(); });
        connect(lista, &ListaNezet::enter, this, [this](bool dobozban) {
            if (dobozban) keresoEnter();
        });
        // A header click sorts the active tab, not this panel's slot; this is only right because
        // only the visible list can be clicked.
        connect(lista, &ListaNezet::cimKattintas, this,
                [this, lista](int, const QString& mezo, const QString& cim) {
                    Rendez(mezo, cim, aktivFul());
                    m_edit1->setFocus();
                    lista->rendezettOszlop(mezo);
                });
        // Double click goes through the edit action, so it obeys the same enabled state as the
        // menu and toolbar.
        connect(lista, &ListaNezet::duplaKattintas, this, [this] {
            if (QAction* a = muvelet(QStringLiteral("aSzerkeszt")); a->isEnabled()) a->trigger();
        });
        pl->addWidget(lista, 1);
        auto* reszlet = new ReszletPanel(slot, ds, panel);
        pl->addWidget(reszlet);
        m_listak[size_t(slot)] = lista;
        m_reszletek[size_t(slot)] = reszlet;
        m_panelSlot[size_t(slot)] = panel;
        m_panelek->addWidget(panel);
    }
    fo->addWidget(m_panelek, 1);
    // Kept so that alsoPanelHozzaad appends widgets below the stacked panels in the same column.
    m_kozepElrendezes = fo;
    setCentralWidget(kozep);

    for (Adathalmaz* ds : {Qry, QryUgyf})
        connect(ds, &Adathalmaz::toltesHalad, this, [this](qint64 sorok) {
            m_allapot[0]->setText(QStringLiteral("Betöltés: %L1 sor…").arg(sorok));
        });
    // A close is treated like a move so the detail panel and row actions drop to the empty state;
    // listaMozgott ignores the data set that the active tab does not show.
    connect(Qry, &Adathalmaz::mozgott, this, [this] { listaMozgott(false); });
    connect(QryUgyf, &Adathalmaz::mozgott, this, [this] { listaMozgott(true); });
    connect(Qry, &Adathalmaz::bezarva, this, [this] { listaMozgott(false); });
    connect(QryUgyf, &Adathalmaz::bezarva, this, [this] { listaMozgott(true); });
}

void Tfrm_Main::fulekEpit() {
    // 3. One tab per enabled media type, in type order; the names are fixed, not tipus_nev.
    m_fulEpites = true;
    while (m_tabControl->count() > 0)
        m_tabControl->removeTab(0);
    m_fulSlotok.clear();
    for (int slot = 0; slot < 6; ++slot) {
        QAction* a = muvelet(QString::fromLatin1(kAblakMuveletek[slot]));
        // m_lehet is indexed by media type number, which starts at 1, hence slot + 1: slot 0 reads
        // m_lehet[1]. The members tab is always present, so at least one tab exists.
        const bool van = slot == TagokSlot || m_lehet[size_t(slot + 1)];
        if (van) {
            const int i =
                m_tabControl->addTab(QIcon(Ikonok::Ful(slot, 32)), QString::fromUtf8(kFulNevek[slot]));
            m_fulSlotok.append(slot);
            // m_fulIndex is the reverse map, slot to tab index, with NincsFul for a slot without a
            // tab.
            m_fulIndex[size_t(slot)] = i;
            // Only the first tab's window action starts checked.
            a->setChecked(i == 0);
        } else {
            m_fulIndex[size_t(slot)] = NincsFul;
        }
        a->setVisible(van);
        a->setEnabled(van);
    }
    // The first addTab already made index 0 current while the guard was on, so setCurrentIndex(0)
    // emits nothing; FulValt(0) is therefore called directly.
    m_fulEpites = false;
    // 5.
    m_tabControl->setCurrentIndex(0);
    FulValt(0);
}

void Tfrm_Main::FulValt(int i) {
    const int slot = fulSlot(i);
    if (slot < 0) return;
    const bool tagok = slot == TagokSlot;
    // 1. The key of the current row of the list open now, kept for tab i.
    int kulcs = 0;
    if (tagok)
        kulcs = QryUgyf->aktiv() && !QryUgyf->ures() ? QryUgyf->mezo(QStringLiteral("ugyfel")).toInt() : 0;
    else
        kulcs = Qry->aktiv() && !Qry->ures() ? Qry->mezo(QStringLiteral("konyv")).toInt() : 0;
    m_sorKulcs[size_t(i)] = kulcs;
    // 2.
    m_keresoCim->setText(m_tabControl->tabText(i));
    // Before the first show, focus is not moved; elsoMegjelenes focuses the box itself.
    if (m_megjelent) m_edit1->setFocus();
    // 3.
    for (ListaNezet* l : m_listak)
        l->kovet(false);
    QryUgyf->zar();
    Qry->zar();
    // 4.
    fulFuggoMuveletek(tagok);
    fulFeltetelek(slot);
    // 5-6.
    m_panelek->setCurrentWidget(m_panelSlot[size_t(slot)]);
    m_listak[size_t(slot)]->kovet(true);
    // The list is read once, already in the tab's order (step 7 then finds nothing to change).
    if (!rendezesMezo[size_t(i)].isEmpty() && (m_letrehozva || !tagok))
        (tagok ? QryUgyf : Qry)->rendezes(rendezesMezo[size_t(i)]);
    if (tagok) {
        // The search box keeps its text across tabs: the member list opens searched by it too.
        QryUgyf->feltetel(tagFeltetel(m_edit1->text()), true);
        QryUgyf->nyit();
    } else {
        ListaNyit(i, szuro());
    }
    muvelet(QString::fromLatin1(kAblakMuveletek[slot]))->setChecked(true);
    // 7. The tab's sort, then back to the remembered row.
    if (m_letrehozva) {
        Rendez(rendezesMezo[size_t(i)], rendezesFelirat[size_t(i)], i);
        if (kulcs > 0)
            (tagok ? QryUgyf : Qry)->keres(tagok ? QStringLiteral("ugyfel") : QStringLiteral("konyv"), kulcs);
    }
    // 8.
    m_listak[size_t(slot)]->szelessegek();
}

// Item-only actions are off on the members tab and the fee action is on only there.
void Tfrm_Main::fulFuggoMuveletek(bool tagok) {
    for (const char* n :
         {"aUj2", "aCsatolt", "aKolcsonad", "aElojegyez", "aHosszabbit", "aVisszavesz", "aHolVan"})
        elerheto(QString::fromLatin1(n), !tagok);
    elerheto(QStringLiteral("aTagdijFizet"), tagok);
}

void Tfrm_Main::listaMozgott(bool tagok) {
    // Either data set may move while another tab is shown; only the active tab's kind refreshes
    // its details and actions.
    if (tagok != tagokFul(aktivFul())) return;
    const int slot = fulSlot(aktivFul());
    if (slot >= 0) m_reszletek[size_t(slot)]->frissit();
    sorFuggoMuveletek();
}

void Tfrm_Main::sorFuggoMuveletek() {
    Adathalmaz* ds = tagokFul(aktivFul()) ? QryUgyf : Qry;
    // The torolve flag "I" enables restore and "N" enables delete. An empty list, a closed list or
    // any other value disables both.
    const bool van = ds->aktiv() && !ds->ures();
    const QString torolve = van ? ds->mezo(QStringLiteral("torolve")).toString() : QString();
    elerheto(QStringLiteral("aHelyreallit"), van && torolve == QLatin1String("I"));
    elerheto(QStringLiteral("aTorol"), van && torolve == QLatin1String("N"));
    // The loan actions of an item tab work on its current row: none on an empty list.
    if (!tagokFul(aktivFul()))
        for (const char* n : {"aKolcsonad", "aElojegyez", "aHosszabbit", "aVisszavesz", "aHolVan"})
            if (QAction* a = muvelet(QString::fromLatin1(n)))
                a->setEnabled(van && a->isVisible() && a->property("kezelt").toBool());
}
