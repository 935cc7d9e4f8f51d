#pragma once

#include "core/CimkeIv.h"
#include "ui/FormAlap.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class SorForras;

// The built-in labels' window (form frm_Cimke, "Vonalkód címkék"): which items (the current one
// in copies, or every item of the list), the label sheet in millimetres, the barcode kind, the
// first free place on a partly used sheet, the printer; preview or print.
class Tfrm_Cimke : public FormAlap {
    Q_OBJECT
public:
    // `lista` is the main window's item list; its current row is "the current item".
    explicit Tfrm_Cimke(const SorForras& lista, QWidget* parent = nullptr);

    // The labels as the window's fields stand (no check).
    Cimke::Lap lap() const;
    std::unique_ptr<Cimke::Iv> iv() const;

    // The window's run; the chosen sheet, barcode and printer are kept in the settings.
    static void Nyomtat(const SorForras& lista, QWidget* parent = nullptr);

private:
    void lapValasztva(int index);
    // The sheet's sizes into the fields; the list shows the offered sheet they match.
    void lapBeir(const Cimke::Lap& l);
    void meretValtozott();
    // The labels as the fields stand, checked; null after telling the librarian what is wrong.
    std::unique_ptr<Cimke::Iv> rendben();
    void elonezet();
    void nyomtatas();
    void beallitasMent();

    const SorForras& m_lista;
    QRadioButton* rbAktualis;
    QRadioButton* rbMind;
    QSpinBox* sePeldany;
    QComboBox* cbLap;
    QDoubleSpinBox* m_szel;
    QDoubleSpinBox* m_mag;
    QSpinBox* m_sorok;
    QSpinBox* m_oszlopok;
    QDoubleSpinBox* m_felso;
    QDoubleSpinBox* m_bal;
    QDoubleSpinBox* m_vizKoz;
    QDoubleSpinBox* m_fuggKoz;
    QDoubleSpinBox* m_lapSzel;
    QDoubleSpinBox* m_lapMag;
    QComboBox* cbKod;
    QSpinBox* seKezdo;
    QLabel* lblKezdo;
    QComboBox* cbNyomtato;
    bool m_tolt = false;
};
