#pragma once

#include "core/HataroltIro.h"
#include "ui/FormAlap.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class SorForras;

// The export window (form frm_Hatarolt, "Határolt szöveg export"): writes a row source to a
// delimited text file, a spreadsheet, an XML data packet or the clipboard.
class Tfrm_Hatarolt : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Hatarolt(SorForras& forras, QWidget* parent = nullptr);

    // The choices of the window as the writer takes them.
    HataroltIro::Beallitas beallitas() const;

private:
    void tallozas();
    void exportIndit();
    void vagolapra();
    void osszesJelol(bool jelolve);
    // The progress of a run; false once "Megállít" was pressed.
    bool halad(int sor, int osszes);
    // The run's start and end: "Megállít" enabled, the progress bar reset.
    void futasKezd();
    void futasVege();
    // Opens the written file when asked to, then closes the window.
    void utana(const QString& fajl);

    SorForras& m_forras;
    bool m_megallit = false;

    QListWidget* CheckListBox1;
    QButtonGroup* RadioGroup2;
    QButtonGroup* RadioGroup1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QLineEdit* Edit1;
    QPushButton* btnExport;
    QPushButton* btnMegallit;
    QProgressBar* ProgressBar1;
};

namespace Hatarolt {
// Opens the export window modally on `forras` (every field ticked).
void Export(SorForras& forras, QWidget* parent = nullptr);
} // namespace Hatarolt
