#pragma once

#include "ui/ImportAblak.h"

#include <QSet>
#include <optional>
#include <utility>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolBar;

// The item import (form frm_KonyvBetolt, "Tételek betöltése") of one media type: a delimited text
// from a file, from the clipboard or converted from the earlier version's konyv.DB is checked
// against the staging table, shown for correction and loaded ("Betöltés"); the librarian is told
// how many items were created. Loading a text this window has already loaded asks first.
class Tfrm_KonyvBetolt : public ImportAblak {
    Q_OBJECT
public:
    Tfrm_KonyvBetolt(int tipus, QWidget* parent = nullptr);

    int tipus() const { return m_tipus; }
    // Called after every load that created items (the main window reads its list again).
    void setBetoltesUtan(std::function<void()> f) { m_betoltesUtan = std::move(f); }

    QAction* aMegnyit;
    QAction* aVagolap;
    QAction* aBetolt;
    QAction* aKorabbi;
    QAction* aBezar;
    QTabWidget* PageControl1;
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QListWidget* ListBox1;

    // Reads a text as a file or the clipboard gives it: checks its header, fills the column list
    // and shows the text. An empty text or first line does nothing; an unknown column name is
    // reported and the text is not shown.
    void szovegOlvas(const QString& szoveg);

private:
    void aMegnyitExecute();
    void aVagolapExecute();
    void aBetoltExecute();
    void aKorabbiExecute();
    void dolgozik(bool igen) override;

    int m_tipus;
    QSet<QString> m_betoltott; // texts this window has loaded
    // The import key of a load whose outcome the lost server kept, removed before the next load.
    std::optional<QString> m_maradek;
    std::function<void()> m_betoltesUtan;
};

// Opens the item import for media type `tipus` after removing the staged rows that lost imports
// left long ago (RegiekTakaritasa); another workstation's rows stay. `betoltesUtan`
// runs after each load that created items.
void TetelekBetoltese(int tipus, QWidget* parent = nullptr, std::function<void()> betoltesUtan = {});

// Registers the main window's "Tételek betöltése" (aTetelBetolt) for the media-type tabs.
void KonyvBetoltTelepit();
