#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class Adathalmaz;
class FormViselkedes;
class ListaNezet;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolButton;
class QVBoxLayout;
class ReszletPanel;
class TetelKereses;

// The main window: created once at start, owns the program's only database connection and the
// shared data sets, lives until the program ends. Its constructor runs the start-up stages; a
// failed stage shows its message and the window closes itself 250 ms after it is shown.
//
// One tab per enabled media type and one for the members; each tab has a grid and a detail area.
// All commands are actions (objectName = action name) on the toolbars, menus and context menus.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // The one main window, for the windows that use its shared data sets.
    static Tfrm_Main* Peldany();

    // The login step of the start-up; returns true when a user logged in. Set by the login window.
    static std::function<bool(QWidget*)>& Belepes();
    // What an action does, registered by the subsystem that owns its window (before the main
    // window is made). An action without a handler stays disabled.
    using Kezelo = std::function<void(Tfrm_Main&)>;
    // Tab slots: 0..4 media types 1..5, TagokSlot the members; NincsFul: the slot has no tab.
    static constexpr int TagokSlot = 5;
    static constexpr int NincsFul = 99;
    static void KezeloRegisztral(const QString& muvelet, Kezelo kezelo);
    // For a registered action that works on some tabs only: why it cannot run on the tab of
    // `slot` (added to its hint while that tab is active, the action then disabled), or an empty
    // text where it can.
    using FulFeltetel = std::function<QString(int slot)>;
    static void FulFeltetelRegisztral(const QString& muvelet, FulFeltetel feltetel);
    // What runs once when the window is first shown after a successful start, after the one-shot
    // timers of the online services were started (the services connect to them here).
    static void MegjelenesKezeloRegisztral(Kezelo kezelo);

    // Opens `conStr` (database;host;port;user;password;...) on the program's connection (Qt's
    // default). Throws LapindaHiba with the driver's message when it fails.
    static void Kapcsolodik(const QString& conStr);

    bool inditasSikertelen() const { return m_sikertelen; }
    bool letrehozva() const { return m_letrehozva; }
    bool megjelent() const { return m_megjelent; }
    int keresesiMod() const;
    int szuro() const;

    // ---- tabs ----
    int aktivFul() const;
    int fulSzam() const;
    // Tab slot (0..4 media types 1..5, 5 members) of a tab index; -1 when none.
    int fulSlot(int tabIndex) const;
    bool tagokFul(int tabIndex) const;
    // Activates tab i (as the tab strip and the window actions do).
    void FulValt(int tabIndex);
    // The tab index of a slot (NincsFul when the slot has no tab).
    int fulIndex(int slot) const { return m_fulIndex[size_t(qBound(0, slot, TagokSlot))]; }
    // Whether media type `tipus` (1..9) is enabled in `tipus.lehet`.
    bool tipusLathato(int tipus) const {
        return tipus >= 0 && tipus < int(m_lehet.size()) && m_lehet[size_t(tipus)];
    }

    // ---- lists ----
    void ListaNyit(int tabIndex, int filter);
    void Rendez(const QString& mezo, const QString& felirat, int tabIndex);
    void setKeresesiMod(int mod);
    // Runs a search the search box has asked for and not run yet (the box coalesces keystrokes),
    // and waits until the list shows its result.
    void keresesBefejez();
    void setSzuro(int filter);
    // F5: each open list is read again; the item list's search words are looked up again.
    void frissites();
    // After a change made from this window (an editor stored a row, a row was deleted ...): the
    // active tab's list is read again as F5 does and goes to the row with key `kulcs` (invalid:
    // the row that was current).
    void listaFrissit(const QVariant& kulcs = QVariant());
    TetelKereses* tetelKereses() const { return m_kereses; }
    void betuNovel();
    void betuCsokkent();

    QAction* muvelet(const QString& nev) const;
    QLineEdit* keresoMezo() const { return m_edit1; }
    ListaNezet* lista(int slot) const { return m_listak[size_t(slot)]; }
    QTableView* racs(int slot) const;
    ReszletPanel* reszlet(int slot) const { return m_reszletek[size_t(slot)]; }
    QTabBar* fulsav() const { return m_tabControl; }
    QString allapotSzoveg(int panel) const;
    // Puts `w` at the bottom of the window, under the tabs and above the status line (the message
    // banner lives there).
    void alsoPanelHozzaad(QWidget* w);

    // Shared data sets other windows use by name.
    Adathalmaz* Qry = nullptr;
    Adathalmaz* QryUgyf = nullptr;
    Adathalmaz* QryTmp = nullptr;

    QTimer Timer1;
    QTimer TimerVerzio;
    QTimer TimerHirek;

    // Sort field and caption per tab slot.
    std::array<QString, 11> rendezesMezo;
    std::array<QString, 11> rendezesFelirat;

Q_SIGNALS:
    // After the first show of a successful start (tests and the online services wait for it).
    void elindult();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // start-up (MainInditas.cpp)
    void FormCreate();
    void inditasLepesek();
    void FormShow();
    void elsoMegjelenes();
    void FormClose();
    bool inditasAdatbazis();
    bool verzioEllenorzes();
    void konyvtarBeallitasok();
    void mukodesElokeszit();
    void ablakElhelyez();
    // actions, menus, toolbars (MainMuveletek.cpp)
    void muveletekLetrehoz();
    void menukLetrehoz();
    void eszkoztarakLetrehoz();
    QAction* uj(const QString& nev, const QString& felirat, const QString& tipp = QString(),
                const QKeySequence& gyors = QKeySequence());
    void elerheto(const QString& nev, bool igen);
    void sajatKezelok();
    void rendszergazdaMuvelet(const QString& nev);
    void megjelenesKezelokFuttat();
    void webCim(const QString& ut);
    // tabs and panels (MainFulek.cpp)
    void panelekLetrehoz();
    void fulekEpit();
    void fulFuggoMuveletek(bool tagok);
    // The registered actions' tab conditions for the tab of `slot`.
    void fulFeltetelek(int slot);
    void sorFuggoMuveletek();
    void listaMozgott(bool tagok);
    // search (MainLista.cpp)
    void Edit1Change();
    void keresesFuttat();
    void keresoEnter();
    // The member list's condition for the search box's text (searched in every mode).
    static QString tagFeltetel(const QString& szoveg);
    void keresesElotag(const QString& szoveg);
    void szelessegek();

    bool m_sikertelen = false;
    bool m_letrehozva = false;
    bool m_megjelent = false;
    bool m_bezarva = false;
    TetelKereses* m_kereses = nullptr;
    FormViselkedes* m_viselkedes = nullptr;

    QHash<QString, QAction*> m_muveletek;
    QActionGroup* m_ablakCsoport = nullptr;
    QActionGroup* m_szuroCsoport = nullptr;
    QActionGroup* m_keresCsoport = nullptr;
    QMenu* m_tetelMenu = nullptr;
    QMenu* m_tagMenu = nullptr;

    QLabel* m_keresoCim = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QTabBar* m_tabControl = nullptr;
    QStackedWidget* m_panelek = nullptr;
    QVBoxLayout* m_kozepElrendezes = nullptr;
    std::array<QWidget*, 6> m_panelSlot{};
    std::array<ListaNezet*, 6> m_listak{};
    std::array<ReszletPanel*, 6> m_reszletek{};
    std::array<QLabel*, 4> m_allapot{};
    // Tab index -> slot, in the order the tabs were built; slot -> tab index.
    QList<int> m_fulSlotok;
    std::array<int, 6> m_fulIndex{NincsFul, NincsFul, NincsFul, NincsFul, NincsFul, NincsFul};
    // Media types that get a tab, indexed by the type number (0 unused).
    std::array<bool, 10> m_lehet{};
    // Key of the current row saved per tab index.
    std::array<int, 11> m_sorKulcs{};
    bool m_fulEpites = false;
    // Keystrokes that arrive while a search runs are not each searched: the search runs once, for
    // the text the box holds when the pending events are done.
    QTimer m_keresIdozito;
};
