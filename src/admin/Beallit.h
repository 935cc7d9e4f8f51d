#pragma once

#include "ui/SzerkesztoAblak.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The settings window (form frm_Beallit, "Beállítások"): the library's settings in the one row
// of `beallit`, shared by every workstation, and this workstation's own settings (pictures
// folder, printers, label printing, full screen) from Beall. Five pages, each with its own
// "OK" and "Mégsem". OK stores the row, then copies the workstation values into Beall and writes
// the record to the settings file at once; Mégsem (Esc) leaves both as they were.
class Tfrm_Beallit : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_Beallit(QWidget* parent = nullptr);

    // The label printing methods offered under "Típus", in CimkeTipus order.
    static QStringList cimkeTipusok();

    // Loads the settings row (a new one when the table is empty) and shows the window modally;
    // true after OK.
    bool megnyit();

    QTabWidget* PageControl1;
    // Általános
    QCheckBox* DBCheckBox1;      // vanbelep
    QCheckBox* cbTeljesKepernyo; // FullScreen
    QLineEdit* edKepek;          // Pictures
    QPushButton* btnKepek;
    // Weblap
    QCheckBox* DBCheckBox2; // vanwebjelszo
    // Nyomtatás
    QComboBox* cbEgyebNyomtato;
    QComboBox* cbKolcsJegyNyomtato;
    QComboBox* cbPdfNyomtato;
    QLineEdit* edPdfUtvonal;
    QPushButton* btnPdfUtvonal;
    QCheckBox* cbBlokk80;
    // Alapértékek
    QLineEdit* DBEdit1; // alapkolcsido
    QLabel* lbTagiTipus;
    QPushButton* btnTagiTipus;
    // Címke nyomtatás
    QComboBox* cbCimkeNyomtato;
    QLineEdit* edCimkeFile;
    QPushButton* btnCimkeFile;
    QGroupBox* rgCimkeTipus;
    QButtonGroup* CimkeTipus;

protected:
    void betoltve() override;
    bool ellenoriz() override;
    QVariant tarol() override;

private:
    QWidget* lap(const QString& cim, const QString& csoport, QWidget*& tartalom);
    void tagiTipusValaszt();
    void tagiTipusMutat();
};

// Opens the settings window (the main window's "Beállítások"; the rights check is the main
// window's).
void BeallitasSzerkeszt(QWidget* parent = nullptr);

// Registers the main window's aBeallit.
void BeallitTelepit();
