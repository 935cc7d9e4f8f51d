#pragma once

#include "ui/FormAlap.h"

class Adathalmaz;
class ListaModell;
class ListaNezet;
class QAction;
class QLabel;
class QStatusBar;
class QTableView;
class QToolBar;

// The documents attached to one item (form frm_Megj, caption "Képek, egyebek"): a short
// description and the full path of each file, which stays where the operator keeps it. The
// header shows the item's number and title; the grid the descriptions and dates.
//
// Rows are written at once. The files themselves are never copied, moved or deleted.
class Tfrm_Megj : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Megj(int konyv, QWidget* parent = nullptr);
    ~Tfrm_Megj() override;

    // Reads the item's documents (an item without any gives one row whose document columns are
    // NULL, so the header still has the title).
    void Megnyit();
    int konyv() const { return m_konyv; }

    QLabel* lblKonyv;
    QLabel* lblCim;
    QToolBar* ToolBar1;
    ListaNezet* Lista;
    QTableView* DBGrid1;
    QStatusBar* StatusBar1;
    QLabel* StatusBar1Panel0; // "rows : current row"
    QLabel* StatusBar1Panel1; // the current document's path
    Adathalmaz* Qry;
    ListaModell* modell;

    QAction* aUj;
    QAction* aTorol;
    QAction* aMegnyit;
    QAction* aBezar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void aUjExecute();
    void aTorolExecute();
    void aMegnyitExecute();
    void QryMozgott();
    QAction* ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyors, int ikon);

    int m_konyv;
};

// Shows the documents of item `konyv` modally.
void CsatoltDokumentumok(int konyv, QWidget* parent = nullptr);

// Hooks the window into the main window: "Csatolt dokumentumok" (aCsatolt) for the current item.
void CsatoltTelepit();
