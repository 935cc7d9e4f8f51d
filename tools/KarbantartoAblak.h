#pragma once

#include "SchemaLoader.h"
#include "ServerConnection.h"
#include "ui/FormAlap.h"

#include <QList>
#include <QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

// The maintenance program's window (form frm_Karbantarto), opened when Lapinda_Upd starts without
// arguments on a display: the profiles of this workstation's settings file with each database's
// version beside the program's, and the maintenance jobs on the chosen one — upgrade to the
// program's version, check and repair the tables — or on a new library database, optionally with
// the demo library. The jobs are the command line's own routines; they run in the background
// with progress, their messages go to the log at the bottom.
class Tfrm_Karbantarto : public FormAlap {
    Q_OBJECT
public:
    // One registered profile and what was found of its database.
    struct Profil {
        int kulcs = 0; // n of ConStr + n
        QString nev;
        QString adatbazis;
        maint::ServerLogin login;
        bool olvasva = false; // its database was looked at
        maint::SchemaLoader::Allapot allapot = maint::SchemaLoader::Allapot::Hianyzik;
        QString verzio;
        QString hiba; // the server could not be asked
    };

    explicit Tfrm_Karbantarto(QWidget* parent = nullptr);
    ~Tfrm_Karbantarto() override;

    // Reads the profiles again and looks up their databases (in the background).
    void profilokOlvas();
    // True while a job runs (the buttons are disabled then).
    bool fut() const { return m_szal != nullptr; }
    const QList<Profil>& profilok() const { return m_profilok; }
    QString naplo() const;

    // The buttons' jobs on the chosen profile.
    void frissites();
    void ellenorzes();
    // Asks for the new database in its dialog, creates it and registers it.
    void ujAdatbazis();

    QLabel* lbVerzio;
    QTableWidget* tblProfilok;
    QPushButton* btnFrissit;
    QPushButton* btnEllenoriz;
    QPushButton* btnUj;
    QPushButton* btnUjraolvas;
    QPushButton* btnBezar;
    QProgressBar* pbFolyamat;
    QPlainTextEdit* memNaplo;

Q_SIGNALS:
    // A job has ended and the window shows its outcome.
    void kesz();

protected:
    // Closing (Bezárás, Esc, the title bar) waits for the running job.
    void done(int r) override;

private:
    using Jelzo = std::function<void(int kesz, int osszes, const QString& sor)>;
    // Runs `feladat` in the background; its text (or its failure) goes to the log, then `utana`
    // runs here with whether it succeeded.
    void munka(const QString& cim, std::function<QString(const Jelzo&)> feladat,
               std::function<void(bool)> utana = {});
    void naploba(const QString& sor);
    void tablaMutat();
    void gombokAllit();
    const Profil* kivalasztott() const;

    QList<Profil> m_profilok;
    QThread* m_szal = nullptr;
};

// The new library database's dialog (form frm_UjAdatbazis): where (server, port, user, password),
// its name, the display name for the settings file, demo data, registration.
class Tfrm_UjAdatbazis : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_UjAdatbazis(const maint::ServerLogin& alap, QWidget* parent = nullptr);

    maint::ServerLogin login() const;
    QString adatbazis() const;
    QString nev() const;
    bool bemutato() const;
    bool bejegyez() const;

    QLineEdit* edKiszolgalo;
    QLineEdit* edPort;
    QLineEdit* edFelhasznalo;
    QLineEdit* edJelszo;
    QLineEdit* edAdatbazis;
    QLineEdit* edNev;
    QCheckBox* cbBemutato;
    QCheckBox* cbBejegyez;
    QPushButton* btnOK;

private:
    void rendben();
    maint::ServerLogin m_alap;
};

namespace maint {
// Whether Lapinda_Upd without arguments may open its window: a display is there (DISPLAY or
// WAYLAND_DISPLAY) or a Qt platform is named (QT_QPA_PLATFORM).
bool vanKepernyo();
} // namespace maint
