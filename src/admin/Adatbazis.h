#pragma once

#include "admin/ProfilTabla.h"
#include "ui/FormAlap.h"

class ListaNezet;
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;

// The database list (form frm_Adatbazis, caption "Tárhelyek"): the profiles of the settings file
// (written to it at every change), a connection test, the backups (the program's own dump as .sql
// or .zip, the full dump through mariadb-dump) and the restore of a backup into a new database.
// It works on connections of its own, never on the program's.
class Tfrm_Adatbazis : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Adatbazis(QWidget* parent = nullptr);
    ~Tfrm_Adatbazis() override;

    QToolBar* ToolBar1;
    QAction* aUj;
    QAction* aSzerkeszt;
    QAction* aTorol;
    QAction* aTeszt;
    QToolButton* btnMentes;
    QAction* aMentes;
    QAction* aTeljesMentes;
    QAction* aVisszaallit;
    QAction* aBezar;
    QLabel* Panel1;
    QWidget* pnlTeljes;
    QLineEdit* edMysqlDump;
    QPushButton* btnTallozas;
    QPushButton* btnTeljesFuttat;
    QPushButton* btnPanelBezar;
    ListaNezet* Lista;
    QTableView* DBGrid1;
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Panel0;
    QLabel* lblMunka;
    QProgressBar* ProgressBar1;
    ProfilTabla* Tbl;

    // Whether a backup or a restore is running now.
    bool fut() const { return m_fut; }

    // Closes the window (Esc, "Bezár", Ctrl+Enter); refused while a backup or restore runs.
    void reject() override;

protected:
    void ctrlEnter() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void aUjExecute();
    void aSzerkesztExecute();
    void aTorolExecute();
    void aTesztExecute();
    void aMentesExecute();
    void aTeljesMentesExecute();
    void btnTeljesFuttatClick();
    void btnTallozasClick();
    void aVisszaallitExecute();
    void profilokIr();
    void eszkozIr();
    // Locks the window while a long task runs (the event loop keeps it painted) and unlocks it.
    void munka(bool fut, const QString& szoveg = QString());
    void haladas(qint64 pozicio, qint64 maximum, const QString& szoveg);
    QString javasoltNev(const ProfilSor& sor) const;

    bool m_fut = false;
};

// The window's entry: runs it modally.
void AdatbazisAblak(QWidget* parent);

// Registers the main-window action aAdatbazis "Adatbázisok" (administrators only).
void AdatbazisTelepit();
