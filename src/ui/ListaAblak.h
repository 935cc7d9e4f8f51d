#pragma once

#include "ui/FormAlap.h"
#include "ui/ListaNezet.h"

#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QSqlRecord>
#include <QVariant>

class Adathalmaz;
class ListaModell;
class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;
class QToolBar;

// Base of every list window (lookup lists, pickers, member types, fee titles, payments, users,
// web texts, loan histories): a tool bar above the list view (ListaNezet: search box `Edit1`,
// beside it an optional title panel, the grid `DBGrid1` over the data set `Qry`) and a status bar
// whose first panel (`StatusBar1Panel0`, the view's status line) shows KozosDB::PozicioSzoveg.
//
// A window derived from it, in its constructor:
// - sets Qry's SQL (SELECT, WHERE and ORDER BY each on a line of its own) and its key field;
// - names its columns with setOszlopok() (field, title, share of the width);
// - says how the search box searches (setKereso(), setKeresesMezo()) and the first sort field
//   (setRendezesMezo());
// - adds its actions with ujMuvelet() and connects them with muvelet();
// - chooses pick mode with setValasztas(true) ("Elfogad" visible and enabled).
// The entry is Valaszt(key): opens the list on that row, shows the window modally and returns
// the accepted row's key, or -1 when the window was closed without accepting.
//
// The keys between box and grid and the type-ahead are the list view's. The window adds: a click
// on a column title sorts by that column (the ORDER BY line is rewritten and the list read again on
// the same row), marks it in the sort colour and focuses the search box; a double click or Enter (in
// the grid or the search box) accepts in pick mode and runs "Szerkeszt" (aSzerkeszt) otherwise.
class ListaAblak : public FormAlap {
    Q_OBJECT
public:
    using Oszlop = ListaOszlop;

    explicit ListaAblak(const QString& formNev, QWidget* parent = nullptr);
    ~ListaAblak() override;

    // Controls and data, under the names the windows and tests use.
    QToolBar* ToolBar1;
    ListaNezet* Lista;
    QLineEdit* Edit1;
    QLabel* Panel1; // title panel beside the search box (hidden while empty)
    QTableView* DBGrid1;
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Panel0;
    Adathalmaz* Qry;
    ListaModell* modell;
    QAction* aKeres;
    QAction* aElfogad;
    QAction* aBezar;

    // ---- Set-up (constructor of the derived window) ----

    // Columns and the pixels left out of the grid's width before it is shared (scroll bar,
    // fixed columns, borders): a column with share p gets (grid width - levonas) * p, a column
    // with share 0 its fixed width. Applied whenever the grid changes size.
    void setOszlopok(const QList<Oszlop>& oszlopok, int levonas);
    // The field's column shows a picture instead of its text: the first of the window's two
    // pictures when the value is `igen`, the second otherwise.
    void setKepesOszlop(const QString& mezo, const QString& igen = QStringLiteral("I"));
    // The two pictures of picture columns (a tick and an empty box by default).
    static QPixmap igenKep();
    static QPixmap nemKep();

    // How the search box searches. With `keresoMezok` (';'-separated fields) the WHERE line
    // becomes "WHERE " + alapFeltetel + Seged::KeresoFeltetel(keresoMezok, text, withAnd) and the
    // list is read again; without it the list stays and only the cursor moves.
    void setKereso(const QString& alapFeltetel, const QString& keresoMezok);
    // The field whose beginning the cursor is moved to; "" (default) means the sort field.
    void setKeresesMezo(const QString& mezo) { m_keresesMezo = mezo; }
    // The remembered sort field (painted in the sort colour when shown).
    void setRendezesMezo(const QString& mezo) { m_rendezesMezo = mezo; }
    QString rendezesMezo() const { return m_rendezesMezo; }
    // Text of the title panel beside the search box.
    void setCimPanel(const QString& szoveg);

    // Pick mode: "Elfogad" (aElfogad) visible and enabled; double click and Enter accept.
    void setValasztas(bool valasztas);
    bool valasztas() const { return m_valasztas; }
    // The error shown when accepting on an empty list.
    void setNincsSorUzenet(const QString& uzenet) { m_nincsSorUzenet = uzenet; }

    // A new action (objectName `nev`) on the tool bar before the shared ones and in the grid's
    // context menu. Connect it with muvelet(). `sugo` is the tool tip (the caption when empty).
    QAction* ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyorsbillentyu = {},
                       const QString& sugo = QString());
    // The copy action "Másol" (aMasol, Ctrl+C) of the lists whose values are worth copying (codes,
    // keys): with the grid focused it copies the current row's value in the column of the last
    // clicked cell (the sort column before any click), with the search box focused the box's
    // selected text.
    QAction* masolMuvelet();
    // The grid column a copy takes its value from.
    int masolandoOszlop() const;

    // ---- Entry ----

    // Opens Qry (when not open), moves to the row whose key field equals `kulcs` (none: first
    // row), shows the window modally, closes Qry. Returns the accepted row's key (0 for a NULL
    // key), or -1 when the window was closed without accepting. The accepted row's fields stay
    // available in valasztottRekord().
    int Valaszt(int kulcs);
    // The same for any key type: the accepted key, or an invalid QVariant.
    QVariant valaszt(const QVariant& kulcs);
    QSqlRecord valasztottRekord() const { return m_valasztott; }

    // The action that Enter and a double click run now: aElfogad in pick mode, otherwise the
    // action named "aSzerkeszt" (nullptr when the window has none).
    QAction* alapMuvelet() const;

protected:
    // On every change of the search box's text.
    virtual void Edit1Change();
    // A click on column title `oszlop`.
    virtual void DBGrid1TitleClick(int oszlop);
    // Enter without modifiers in the search box (`dobozban`) or the grid, or a double click
    // (dobozban false). By default the action of alapMuvelet() runs.
    virtual void enterLenyomva(bool dobozban);
    // "Elfogad": true when the current row may be accepted. By default an empty list is refused
    // with the error of setNincsSorUzenet().
    virtual bool elfogadhato();
    // Reads the list again and moves to `kulcs` (after an editor stored a row).
    void frissitKulcsra(const QVariant& kulcs);

    void showEvent(QShowEvent* e) override;
    void ctrlEnter() override;

private:
    void aElfogadExecute();
    void aMasolExecute();

    QString m_alapFeltetel;
    QString m_keresoMezok;
    QString m_keresesMezo;
    QString m_rendezesMezo;
    QString m_nincsSorUzenet = QStringLiteral("Nincs kiválasztott sor.");
    bool m_valasztas = false;
    QAction* m_elvalaszto = nullptr;
    QAction* m_masol = nullptr;
    int m_kattintottOszlop = -1;
    QSqlRecord m_valasztott;
};
