#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>
#include <array>
#include <functional>

class Adathalmaz;
class FormViselkedes;
class QLabel;

// The main window: created once at start, owns the program's only database connection and the
// shared data sets, lives until the program ends. Its constructor runs the start-up stages; a
// failed stage shows its message and the window closes itself 250 ms after it is shown.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // The one main window, for the windows that use its shared data sets.
    static Tfrm_Main* Peldany();

    bool inditasSikertelen() const { return m_sikertelen; }
    bool letrehozva() const { return m_letrehozva; }
    bool megjelent() const { return m_megjelent; }
    int keresesiMod() const { return m_keresesiMod; }
    int szuro() const { return m_szuro; }

    // The login step of the start-up; returns true when a user logged in. Set by the login window.
    static std::function<bool(QWidget*)>& Belepes();

    // Opens `conStr` (database;host;port;user;password;...) on the program's connection (Qt's
    // default). Throws LapindaHiba with the driver's message when it fails.
    static void Kapcsolodik(const QString& conStr);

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
    void FormCreate();
    void FormShow();
    void FormClose();
    bool inditasAdatbazis();
    bool verzioEllenorzes();
    void konyvtarBeallitasok();
    void mukodesElokeszit();
    void ablakElhelyez();
    void muveletekLetrehoz();
    void aNevjegyExecute();
    void TimerVerzioTimer();
    void TimerHirekTimer();

    bool m_sikertelen = false;
    bool m_letrehozva = false;
    bool m_megjelent = false;
    bool m_bezarva = false;
    int m_keresesiMod = 2;
    int m_szuro = 0;
    FormViselkedes* m_viselkedes = nullptr;
    QLabel* m_allapot = nullptr;
};
