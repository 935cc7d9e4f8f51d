#pragma once

#include "ui/ImportAblak.h"

class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QToolBar;

// The member import (form frm_UgyfelBetolt, "Ügyfelek betöltése"): "File megnyitása" shows a
// delimited text file (UTF-8 or Windows-1250) as editable text and lists its header's columns with
// tick boxes; "Betöltés indítása" stores every line whose card number is not known yet as a new
// member and shows the result in "Napló". A long file shows its progress.
class Tfrm_UgyfelBetolt : public ImportAblak {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelBetolt(QWidget* parent = nullptr);

    QAction* aMegnyit;
    QAction* aBetolt;
    QAction* aBezar;
    QListWidget* CheckListBox1;

    // Shows `szoveg` as the file's text and builds the column list from its first line.
    void szovegBetolt(const QString& szoveg);

private:
    void aMegnyitExecute();
    void aBetoltExecute();
};

// Opens the member import.
void UgyfelBetoltAblak(QWidget* parent = nullptr);
