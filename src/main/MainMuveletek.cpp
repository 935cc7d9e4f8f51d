// The main window's actions, menus, toolbars and context menus.
#include "main/Main.h"

#include "core/Beall.h"
#include "core/Jogok.h"
#include "ui/FormViselkedes.h"
#include "ui/Nevjegy.h"
#include "core/Seged.h"
#include "main/Ikonok.h"

#include <QAction>
#include <algorithm>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {
// Registry of action handlers, keyed by action name. It is a function-local static, so it is built
// on first use and is ready whenever the first KezeloRegisztral call comes. Handlers registered
// here are wired to their actions only once, in muveletekLetrehoz. The exception is the
// administrator-only names, whose handlers are looked up each time the action runs.
QHash<QString, Tfrm_Main::Kezelo>& kezelok() {
    static QHash<QString, Tfrm_Main::Kezelo> k;
    return k;
}

// Per-action availability conditions, keyed by action name. Each one gets a tab slot and returns
// the reason the action cannot be used there, or an empty string when it can.
QHash<QString, Tfrm_Main::FulFeltetel>& fulFeltetelLista() {
    static QHash<QString, Tfrm_Main::FulFeltetel> f;
    return f;
}

// Handlers run by megjelenesKezelokFuttat in the order they were appended.
QList<Tfrm_Main::Kezelo>& megjelenesKezelok() {
    static QList<Tfrm_Main::Kezelo> k;
    return k;
}

// These four actions are wired through rendszergazdaMuvelet. The generic handler loop in
// muveletekLetrehoz skips them, so the rights check cannot be bypassed by a direct connection.
const char* const kRendszergazda[] = {"aBeallit", "aSQL", "aAdatbazis", "aMediatipus"};
} // namespace

// QHash::insert replaces any handler already stored under the same name, so the last registration
// wins. For ordinary actions it must happen before muveletekLetrehoz runs.
void Tfrm_Main::KezeloRegisztral(const QString& muvelet, Kezelo kezelo) {
    kezelok().insert(muvelet, std::move(kezelo));
}

// Appends without checking for duplicates, so a handler registered twice runs twice.
void Tfrm_Main::MegjelenesKezeloRegisztral(Kezelo kezelo) {
    megjelenesKezelok().append(std::move(kezelo));
}

void Tfrm_Main::megjelenesKezelokFuttat() {
    for (const Kezelo& k : std::as_const(megjelenesKezelok()))
        k(*this);
}

// A second condition for the same action replaces the first.
void Tfrm_Main::FulFeltetelRegisztral(const QString& muvelet, FulFeltetel feltetel) {
    fulFeltetelLista().insert(muvelet, std::move(feltetel));
}

// Re-evaluates every registered condition for the tab slot being shown. An empty reason enables
// the action and restores its plain tooltip. A non-empty reason disables it and appends the reason
// in brackets.
void Tfrm_Main::fulFeltetelek(int slot) {
    for (auto it = fulFeltetelLista().cbegin(); it != fulFeltetelLista().cend(); ++it) {
        QAction* a = muvelet(it.key());
        // Actions that do not exist or have no handler are left alone. They keep the disabled
        // state and the "not available" tooltip set in muveletekLetrehoz.
        if (!a || !a->property("kezelt").toBool()) continue;
        // The original tooltip is saved on the first pass, so repeated calls never stack reasons.
        // Example: with "Kölcsönad" and reason "x" the tip becomes "Kölcsönad (x)"; when a later
        // slot gives no reason, it goes back to "Kölcsönad".
        if (!a->property("alapTipp").isValid()) a->setProperty("alapTipp", a->toolTip());
        const QString alap = a->property("alapTipp").toString();
        // A condition holding an empty function counts as giving no reason, so its action is
        // enabled.
        const QString miert = it.value() ? it.value()(slot) : QString();
        a->setEnabled(miert.isEmpty());
        a->setToolTip(miert.isEmpty() ? alap : alap + QStringLiteral(" (") + miert + QLatin1Char(')'));
        a->setStatusTip(a->toolTip());
    }
}

// Returns nullptr for a name that uj never created.
QAction* Tfrm_Main::muvelet(const QString& nev) const {
    return m_muveletek.value(nev);
}

// Creates an action, stores it under its name and parents it to the window. An empty tooltip falls
// back to the caption, and the status bar text always mirrors the tooltip.
QAction* Tfrm_Main::uj(const QString& nev, const QString& felirat, const QString& tipp,
                       const QKeySequence& gyors) {
    auto* a = new QAction(felirat, this);
    a->setObjectName(nev);
    a->setToolTip(tipp.isEmpty() ? felirat : tipp);
    a->setStatusTip(a->toolTip());
    if (!gyors.isEmpty()) {
        a->setShortcut(gyors);
        // WindowShortcut makes the key work anywhere inside the main window, whichever child has
        // focus.
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Every action records itself in the last-action trace before it runs.
    m_viselkedes->muveletFigyel(a);
    m_muveletek.insert(nev, a);
    return a;
}

// Shows or hides an action. Showing enables it only if something is connected to it, so
// elerheto(nev, true) cannot enable an action that would do nothing.
void Tfrm_Main::elerheto(const QString& nev, bool igen) {
    QAction* a = muvelet(nev);
    if (!a) return;
    a->setVisible(igen);
    // An action whose window this version does not have yet stays disabled, never silently idle.
    a->setEnabled(igen && a->property("kezelt").toBool());
}

// Creates every action, then connects the built-in handlers, then the registered ones, and finally
// disables whatever is still unhandled. The menus and toolbars look actions up by name, so this
// has to run before menukLetrehoz and eszkoztarakLetrehoz.
void Tfrm_Main::muveletekLetrehoz() {
    using K = QKeySequence;
    // Records
    uj("aUj", "Új sor", {}, K(Qt::Key_Insert));
    uj("aUj2", "További példányok ebből", {}, K(Qt::SHIFT | Qt::Key_Insert));
    uj("aSzerkeszt", "Szerkeszt", {}, K(Qt::Key_F2));
    uj("aTorol", "Sor törlése", {}, K(Qt::CTRL | Qt::Key_Delete));
    uj("aHelyreallit", "Helyreállít");
    uj("aCsatolt", "Csatolt dokumentumok", "Képek, egyebek", K(Qt::Key_F3));
    uj("aTetelBetolt", "Tételek betöltése");
    uj("aUgyfelBetolt", "Tagok listája import");
    uj("aFrissit", "Frissít", {}, K(Qt::Key_F5));
    uj("aKilep", "Kilépés a programból");
    // Loans
    uj("aKolcsonzes", "Kölcsönzés", {}, K(Qt::Key_F9));
    uj("aKolcsonad", "Kölcsönad", {}, K(Qt::Key_F6));
    uj("aHosszabbit", "Hosszabbít", {}, K(Qt::SHIFT | Qt::Key_F6));
    uj("aVisszavesz", "Visszavesz", {}, K(Qt::CTRL | Qt::Key_F6));
    uj("aElojegyez", "Előjegyzés", {}, K(Qt::Key_F8));
    uj("aKolcsBong", "Történet");
    uj("aAktualisKolcsonzes", "Aktuális kölcsönzések (egy tag)");
    uj("aHolVan", "Hol van?", {}, K(Qt::SHIFT | Qt::Key_F4));
    uj("aStatisztika", "Statisztika");
    uj("aKolcsStat", "Kölcsönzések statisztika");
    // Fees
    uj("aFizJogcim", "Fizetési jogcímek");
    uj("aTagdijFizet", "Tagdíj", "Tagdíj fizetések", K(Qt::Key_F7));
    // Printing
    uj("aNyomtat", "Nyomtat", "Egyszerű lista nyomtatás", K(Qt::CTRL | Qt::Key_P));
    uj("aReszletes", "Részletes lista nyomtatás");
    uj("aAktualis", "Aktuális tétel adatlapja");
    uj("aNyomCsop", "Csoportosított lista", {}, K(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // Ctrl+F9 is the members tab's; this one has no shortcut so that neither is ambiguous.
    uj("aAktualisKolcsonzesOsszes", "Aktuális kölcsönzések (összes)");
    uj("aNyomLejart", "Lejárt tételek");
    uj("aOsszesKolcs", "Összes kölcsönzés időszakra");
    uj("aNyomBefizet1", "Tagok befizetései név szerint");
    uj("aNyomEgyJogcim", "Egy jogcímre érkezett befizetések");
    uj("aNyomJogcim2", "Összes jogcím befizetései");
    uj("aNyomEgyTagFizet", "Egy tag befizetései");
    uj("aNyomTagdijHatralek", "Tagdíj hátralékok");
    uj("aBeszerzesek", "Beszerzések időszakra");
    uj("aSelejtez", "Selejtezések időszakra");
    uj("aCimke", "Vonalkód", {}, K(Qt::Key_F4));
    uj("aExcelbe", "Excelbe...");
    // System
    uj("aBeallit", "Beállítások");
    uj("aAdatbazis", "Adatbázisok");
    uj("aSQL", "Szabad lekérdezés (SQL)");
    uj("aKarbantart", "Adatbázis karbantartás");
    uj("aMediatipus", "Médiatípusok");
    uj("aFelhasznalo", "Felhasználók");
    uj("aWebSzoveg", "Webes belépés szövegezés");
    // Help
    uj("aSugo", "Súgó", {}, K(Qt::Key_F1));
    uj("aHonlap", "Brenor honlapja");
    uj("aLevel", "Levélküldés Brenornak");
    uj("aNevjegy", "Névjegy", {}, K(Qt::ALT | Qt::Key_F1));
    // Font size
    uj("aBetuNovel", "Betűméret növelése", {}, K(Qt::Key_F11));
    uj("aBetuCsokkent", "Betűméret csökkentése", {}, K(Qt::Key_F12));

    // Windows: one radio group.
    m_ablakCsoport = new QActionGroup(this);
    // One entry per main-window list. The index is the tab slot used by Ikonok::Ful, by
    // m_fulSlotok and by the window lambdas in sajatKezelok. The empty key sequence leaves the
    // periodicals window without a shortcut.
    const struct {
        const char* nev;
        const char* felirat;
        QKeySequence gyors;
    } ablakok[] = {{"aKonyvek", "Könyvek", K(Qt::CTRL | Qt::Key_F1)},
                   {"aCDZene", "Zene", K(Qt::CTRL | Qt::Key_F3)},
                   {"aCDVideo", "Video", K(Qt::CTRL | Qt::Key_F4)},
                   {"aKotta", "Kották", K(Qt::CTRL | Qt::Key_F5)},
                   {"aFolyoirat", "Folyóiratok", K()},
                   {"aTagok", "Tagok", K(Qt::CTRL | Qt::Key_F9)}};
    // The count of 6 must match the number of entries in ablakok.
    for (int slot = 0; slot < 6; ++slot) {
        QAction* a = uj(QString::fromLatin1(ablakok[slot].nev), QString::fromUtf8(ablakok[slot].felirat), {},
                        ablakok[slot].gyors);
        a->setCheckable(true);
        a->setIcon(QIcon(Ikonok::Ful(slot, 32)));
        // The window actions start hidden and disabled; elerheto turns on the ones this
        // installation has.
        a->setVisible(false);
        a->setEnabled(false);
        m_ablakCsoport->addAction(a);
    }

    // Filters: one radio group.
    m_szuroCsoport = new QActionGroup(this);
    // An empty second string makes uj use the caption as the tooltip. The position i becomes the
    // name suffix ("aSzur0" … "aSzur5") and the value passed to setSzuro.
    const char* const szurok[][2] = {{"Összes tétel", ""},
                                     {"Kikölcsönzött tételek", "Csak kikölcsönzött tételek"},
                                     {"Lejárt tételek", "Csak lejárt tételek"},
                                     {"Előjegyzett tételek", "Csak előjegyzett tételek"},
                                     {"Selejtezett tételek", ""},
                                     {"Törölt tételek", ""}};
    for (int i = 0; i < 6; ++i) {
        QAction* a = uj(QStringLiteral("aSzur%1").arg(i), QString::fromUtf8(szurok[i][0]),
                        QString::fromUtf8(szurok[i][1]));
        a->setCheckable(true);
        // "Összes tétel" is the filter checked at start.
        a->setChecked(i == 0);
        m_szuroCsoport->addAction(a);
    }

    // Search modes: one radio group, shown as three buttons.
    m_keresCsoport = new QActionGroup(this);
    // The position becomes the search mode passed to setKeresesiMod; mode 2 ("Szűr") is checked at
    // start.
    const char* const modok[] = {"Azonnal", "Enter után", "Szűr"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = uj(QStringLiteral("aKeres%1").arg(i), QString::fromUtf8(modok[i]));
        a->setCheckable(true);
        a->setChecked(i == 2);
        m_keresCsoport->addAction(a);
    }

    // Icons of the upper toolbar (the lower one shows captions).
    QStyle* st = style();
    // These lookups cannot return null, since every one of these names was created above.
    muvelet("aFrissit")->setIcon(st->standardIcon(QStyle::SP_BrowserReload));
    muvelet("aKilep")->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    muvelet("aSugo")->setIcon(st->standardIcon(QStyle::SP_DialogHelpButton));
    muvelet("aHonlap")->setIcon(Ikonok::Betus(QStringLiteral("www"), QColor(40, 120, 170)));
    muvelet("aBeallit")->setIcon(Ikonok::Betus(QStringLiteral("B"), QColor(110, 110, 110)));
    muvelet("aBetuNovel")->setIcon(Ikonok::Betus(QStringLiteral("A+"), QColor(60, 130, 80)));
    muvelet("aBetuCsokkent")->setIcon(Ikonok::Betus(QStringLiteral("A-"), QColor(60, 130, 80)));

    // The built-in handlers are connected first. A registered handler under one of their names is
    // connected as well by the loop below, so both would run.
    sajatKezelok();
    // Handlers registered by other subsystems.
    for (auto it = kezelok().cbegin(); it != kezelok().cend(); ++it) {
        // The administrator-only ones run through their rights check (rendszergazdaMuvelet).
        if (std::find_if(std::begin(kRendszergazda), std::end(kRendszergazda), [&](const char* n) {
                return it.key() == QLatin1String(n);
            }) != std::end(kRendszergazda))
            continue;
        // Registered names with no matching action are ignored.
        if (QAction* a = muvelet(it.key())) {
            // The handler is copied into the connection, so later changes to the registry do not
            // affect an action already wired.
            const Kezelo k = it.value();
            connect(a, &QAction::triggered, this, [this, k] { k(*this); });
            a->setProperty("kezelt", true);
        }
    }
    // Admin actions and built-in ones are already marked handled by this point, so only actions
    // with no handler at all end up disabled here.
    for (QAction* a : std::as_const(m_muveletek))
        if (!a->property("kezelt").toBool()) {
            a->setEnabled(false);
            a->setToolTip(a->toolTip() + QStringLiteral(" (ebben a változatban még nem elérhető)"));
        }
}

// Connects an administrator action to a closure that checks the right on every trigger. The
// closure then looks the handler up in the registry at that moment, so a handler registered after
// startup is still found.
void Tfrm_Main::rendszergazdaMuvelet(const QString& nev) {
    // Administrator-only: the right is checked when the action runs.
    QAction* a = muvelet(nev);
    connect(a, &QAction::triggered, this, [this, nev] {
        if (!Jogok::rendszergazda()) {
            Seged::HibaUzenet(QStringLiteral("Nincs jogosultság a művelethez."), this);
            return;
        }
        const auto k = kezelok().find(nev);
        if (k != kezelok().end())
            k.value()(*this);
        else
            // The right is checked first, so these stay enabled; their windows come later.
            Seged::Tajekoztat(QStringLiteral("A(z) „%1” funkció ebben a változatban még nem érhető el.")
                                  .arg(muvelet(nev)->text()),
                              this);
    });
    // Marking the action handled keeps it enabled. The rights check and the "not available" notice
    // then tell the user why nothing opened.
    a->setProperty("kezelt", true);
}

// Reads the base address from the "Web"/"Cim" setting with surrounding spaces removed. It appends
// the path unchanged: the home page passes an empty path and opens the base itself. With no base
// set, it only shows a notice.
void Tfrm_Main::webCim(const QString& ut) {
    const QString base = Seged::IniOlvas(QStringLiteral("Web"), QStringLiteral("Cim")).trimmed();
    if (base.isEmpty()) {
        Seged::Tajekoztat(QStringLiteral("A Lapinda webes szolgáltatásának címe nincs beállítva."), this);
        return;
    }
    Seged::Indit(base + ut, true);
}

void Tfrm_Main::sajatKezelok() {
    // Connects one built-in action and marks it handled. The name is turned into a QString at
    // once, so the temporary byte arrays built in the loops below live long enough.
    auto sajat = [this](const char* nev, auto f) {
        QAction* a = muvelet(QString::fromLatin1(nev));
        connect(a, &QAction::triggered, this, f);
        a->setProperty("kezelt", true);
    };
    sajat("aKilep", [this] { close(); });
    sajat("aNevjegy", [this] { Tfrm_Nevjegy::Mutat(this); });
    sajat("aSugo", [this] { webCim(QStringLiteral("/prgdocs/index.php?prg=22")); });
    sajat("aHonlap", [this] { webCim(QString()); });
    sajat("aLevel",
          [] { Seged::Indit(QStringLiteral("mailto:info@lapinda.hu?subject=Lapinda%20program"), true); });
    sajat("aFrissit", [this] { frissites(); });
    sajat("aBetuNovel", [this] { betuNovel(); });
    sajat("aBetuCsokkent", [this] { betuCsokkent(); });
    // The loop index is captured by value, so each filter action passes its own number.
    for (int i = 0; i < 6; ++i)
        sajat(QStringLiteral("aSzur%1").arg(i).toLatin1().constData(), [this, i] { setSzuro(i); });
    for (int i = 0; i < 3; ++i)
        sajat(QStringLiteral("aKeres%1").arg(i).toLatin1().constData(), [this, i] { setKeresesiMod(i); });
    const char* const ablakok[] = {"aKonyvek", "aCDZene", "aCDVideo", "aKotta", "aFolyoirat", "aTagok"};
    for (int slot = 0; slot < 6; ++slot)
        sajat(ablakok[slot], [this, slot] {
            // m_fulSlotok maps tab index to slot. A slot with no tab gives -1, and the action then
            // does nothing.
            const int i = m_fulSlotok.indexOf(slot);
            if (i < 0) return;
            // The tab widget's signals are blocked while the index changes, so any handler on them
            // does not also run. FulValt is then called explicitly, once.
            m_tabControl->blockSignals(true);
            m_tabControl->setCurrentIndex(i);
            m_tabControl->blockSignals(false);
            FulValt(i);
        });
    for (const char* nev : kRendszergazda)
        rendszergazdaMuvelet(QString::fromLatin1(nev));
}

void Tfrm_Main::menukLetrehoz() {
    // An empty name adds a separator; any other name adds the shared action. One QAction appears
    // in several menus and toolbars, so its enabled and visible state changes everywhere at once.
    auto add = [this](QMenu* m, std::initializer_list<const char*> nevek) {
        for (const char* n : nevek) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(muvelet(QString::fromLatin1(n)));
        }
    };
    // Every menu opens with its Alt letter: the desk is worked from the keyboard.
    QMenuBar* mb = menuBar();
    QMenu* rekordok = mb->addMenu(QStringLiteral("&Rekordok"));
    add(rekordok, {"aUj", "aSzerkeszt", "aTorol", ""});
    QMenu* szures = rekordok->addMenu(QStringLiteral("Szűrés"));
    add(szures, {"aSzur0", "aSzur1", "aSzur2", "aSzur3", "", "aSzur4", "aSzur5"});
    add(rekordok, {"aCsatolt", "", "aNyomtat", "aExcelbe", "", "aTetelBetolt", "aUgyfelBetolt", "",
                   "aFrissit", "", "aKilep"});
    add(mb->addMenu(QStringLiteral("&Kölcsön")),
        {"aKolcsonad", "aHosszabbit", "aVisszavesz", "", "aAktualisKolcsonzes"});
    add(mb->addMenu(QStringLiteral("&Tagdíj")),
        {"aFizJogcim", "", "aTagdijFizet", "", "aNyomBefizet1", "aNyomEgyJogcim", "aNyomJogcim2",
         "aNyomEgyTagFizet", "aNyomTagdijHatralek"});
    add(mb->addMenu(QStringLiteral("&Web")), {"aWebSzoveg"});
    QMenu* nyomtatas = mb->addMenu(QStringLiteral("&Nyomtatás"));
    add(nyomtatas, {"aNyomtat", "aReszletes", "aAktualis", "aNyomCsop", "", "aCimke", ""});
    add(nyomtatas->addMenu(QStringLiteral("Kölcsönzések")),
        {"aKolcsBong", "", "aAktualisKolcsonzesOsszes", "aNyomLejart", "aOsszesKolcs", "", "aKolcsStat"});
    add(nyomtatas, {"", "aBeszerzesek", "aSelejtez", "", "aStatisztika"});
    add(mb->addMenu(QStringLiteral("R&endszer")),
        {"aFelhasznalo", "aSQL", "aKarbantart", "aAdatbazis", "", "aMediatipus", "aBeallit"});
    // This menu lists four of the six window actions; aKotta and aFolyoirat are reached from the
    // upper toolbar.
    add(mb->addMenu(QStringLiteral("&Ablak")), {"aKonyvek", "aCDZene", "aCDVideo", "aTagok"});
    add(mb->addMenu(QStringLiteral("&Súgó")), {"aSugo", "", "aHonlap", "aLevel", "", "aNevjegy"});
    // The "Rekordok" title stands out while it is open or under the mouse.
    mb->setStyleSheet(
        QStringLiteral("QMenuBar::item:selected { background: #DEAA8D; border: 1px solid grey; }"));

    // Context menus for the item tabs and for the member tab. They reuse the same actions, so they
    // follow the same enabling rules.
    m_tetelMenu = new QMenu(this);
    add(m_tetelMenu, {"aUj", "aSzerkeszt", "aTorol", "", "aNyomtat", "aExcelbe", "", "aKolcsonad",
                      "aHosszabbit", "aVisszavesz", "", "aKolcsonzes", "", "aCimke"});
    m_tagMenu = new QMenu(this);
    add(m_tagMenu, {"aUj", "aSzerkeszt", "aTorol", "", "aKolcsBong", "", "aTagdijFizet"});
}

// Builds two fixed toolbars: an upper one of 24-pixel icons (refresh, windows, font size,
// settings, help, exit) and a lower one of text-only buttons.
void Tfrm_Main::eszkoztarakLetrehoz() {
    QToolBar* felso = addToolBar(QStringLiteral("Eszközök"));
    felso->setObjectName(QStringLiteral("ToolBarFelso"));
    felso->setMovable(false);
    felso->setIconSize(QSize(24, 24));
    felso->addAction(muvelet("aFrissit"));
    felso->addSeparator();
    for (const char* n : {"aKonyvek", "aCDZene", "aCDVideo", "aKotta", "aFolyoirat", "aTagok"})
        felso->addAction(muvelet(QString::fromLatin1(n)));
    felso->addSeparator();
    felso->addAction(muvelet("aBetuNovel"));
    felso->addAction(muvelet("aBetuCsokkent"));
    felso->addSeparator();
    felso->addAction(muvelet("aBeallit"));
    felso->addSeparator();
    felso->addAction(muvelet("aSugo"));
    felso->addAction(muvelet("aHonlap"));
    felso->addSeparator();
    felso->addAction(muvelet("aKilep"));

    // The break puts the lower toolbar on its own row beneath the upper one.
    addToolBarBreak();
    QToolBar* also = addToolBar(QStringLiteral("Műveletek"));
    also->setObjectName(QStringLiteral("ToolBarAlso"));
    also->setMovable(false);
    also->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Builds a text button that opens a menu of the named actions at once when clicked; an empty
    // name adds a separator. The menu is parented to the button, so it is deleted with it.
    auto menuGomb = [also, this](const QString& felirat, std::initializer_list<const char*> nevek) {
        auto* gomb = new QToolButton(also);
        gomb->setText(felirat);
        gomb->setPopupMode(QToolButton::InstantPopup);
        auto* m = new QMenu(gomb);
        for (const char* n : nevek) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(muvelet(QString::fromLatin1(n)));
        }
        gomb->setMenu(m);
        also->addWidget(gomb);
    };
    // Unlike the menu bar's filter submenu, this popup has no separator before the last two
    // filters.
    menuGomb(QStringLiteral("Szűrés"), {"aSzur0", "aSzur1", "aSzur2", "aSzur3", "aSzur4", "aSzur5"});
    menuGomb(QStringLiteral("Új sor"), {"aUj", "aUj2"});
    for (const char* n : {"aSzerkeszt", "aTorol", "aHelyreallit"})
        also->addAction(muvelet(QString::fromLatin1(n)));
    also->addSeparator();
    also->addAction(muvelet("aKolcsonzes"));
    also->addSeparator();
    for (const char* n : {"aKolcsonad", "aHosszabbit", "aVisszavesz"})
        also->addAction(muvelet(QString::fromLatin1(n)));
    also->addSeparator();
    also->addAction(muvelet("aElojegyez"));
    also->addSeparator();
    menuGomb(QStringLiteral("Nyomtat"),
             {"aCimke", "", "aNyomtat", "aReszletes", "aAktualis", "aNyomCsop", "", "aExcelbe"});
    // aCimke appears both in the "Nyomtat" popup and as a separate button.
    for (const char* n : {"aCimke", "aTagdijFizet", "aKolcsBong", "aHolVan"})
        also->addAction(muvelet(QString::fromLatin1(n)));
}
