#pragma once

#include "ui/FormAlap.h"

#include <QStringList>

class Adathalmaz;
class ListaModell;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolBar;
class SorForras;
class SqlSzerkeszto;
class SqlTablaForras;

// The free SQL window (form frm_SQL, "SQL lekérdezés"): an administrator types or loads SQL and runs
// it on the program's connection. A query shows its rows in the grid, a script runs statement by
// statement, "table:<name>" opens a table for editing in place. Results can be exported, copied
// and searched.
class Tfrm_SQL : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_SQL(QWidget* parent = nullptr);
    ~Tfrm_SQL() override;

    // The window's run operation: opens it modally and frees it when closed.
    static void Futtat(QWidget* parent = nullptr);

    // The row source the grid shows (the table when one was opened last, else the query); nullptr
    // before the first result.
    SorForras* eredmeny() const;
    const QString& fajlNev() const { return m_fajlNev; }

    // The window's controls and actions, by the names the window description gives them.
    SqlSzerkeszto* Memo1;
    QTableView* DBGrid1;
    QLineEdit* Edit1;
    QPushButton* btnKovetkezo;
    QListWidget* ListBox1;
    QTabWidget* PageControl1;
    QProgressBar* ProgressBar1;
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Panel0;
    Adathalmaz* Qry;
    SqlTablaForras* Tbl;

    QAction* aUj;
    QAction* aMegnyit;
    QAction* aMent;
    QAction* aExport;
    QAction* aMasol;
    QAction* aBezar;
    QAction* aFuttat;
    QAction* aEredmeny;
    QAction* aTablak;
    QAction* aTab;

public Q_SLOTS:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // Ctrl+Enter runs the editor's SQL (it does not close the window).
    void ctrlEnter() override;

private:
    QAction* ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyors = {});
    void menukLetrehoz(QMenuBar* menu, QToolBar* eszkoztar);

    void aUjExecute();
    void aMegnyitExecute();
    void aMentExecute();
    void aExportExecute();
    void aMasolExecute();
    void aFuttatExecute();
    void aEredmenyExecute();
    void aTablakExecute();
    void aTabExecute();
    void btnKovetkezoClick();
    void ListBox1DblClick();

    // The table name when the editor's first line asks for table mode, else a null string.
    QString tablaKeres() const;
    void tablaNyit(const QString& tabla);
    // The input of a run: the selection as one line, or every line of the editor.
    QStringList bemenet() const;
    // Writes the table's edits and closes both results; false when the edits could not be written.
    bool eredmenyZar();
    // Opens `sql` as the query; false (after "SQL hiba:" and the server's message) on failure.
    bool lekerdezes(const QString& sql);
    void szkript(const QStringList& sorok);
    // Shows `forras` in the grid (the query's read-only model or the table's editable one).
    void racsra(SorForras* forras);
    enum class Szelesseg { Mind100, Legfeljebb100 };
    void oszlopSzelessegek(Szelesseg mod);
    // The tab "Eredmény" with the columns set by `mod`, the grid focused.
    void eredmenyMutat(Szelesseg mod);
    void allapotFrissit();
    // Writes the table's edits before the window closes; false when the librarian chose to stay.
    bool bezarhato();
    QString sqlMappa() const;

    QString m_fajlNev;
    ListaModell* m_qryModell;
    SorForras* m_mutatott = nullptr;
    bool m_fut = false;
};

// Registers the main window's aSQL (the rights check is the main window's).
void SqlTelepit();
