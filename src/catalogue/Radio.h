#pragma once

#include "ui/FormAlap.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// One choice among a few options (form frm_Radio): a radio group in columns, a picture, "OK"
// and "Mégsem". The height follows the number of rows; the width and position are kept.
class Tfrm_Radio : public FormAlap {
    Q_OBJECT
public:
    static constexpr int MaxOpcio = 20;

    explicit Tfrm_Radio(QWidget* parent = nullptr);

    // Caption of the window and the group, the options (separated by ',' or ';'; the first 20
    // fields, empty ones left out) and the number of columns.
    void beallit(const QString& caption, const QString& opciok, int oszlopok);
    // Selects option `index` (from 0); any other value selects none.
    void setValasztott(int index);
    // The selected option from 0, -1 when none.
    int valasztott() const;
    int opcioSzam() const;
    // The window height for the options: rows (options / columns, rounded up) * 48 + 120.
    int tervezettMagassag() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void igazit();

    QGroupBox* m_csoport;
    QGridLayout* m_racs;
    QButtonGroup* m_gombok;
    QLabel* m_kep;
    QPushButton* m_ok;
    QPushButton* m_megsem;
    int m_oszlopok = 1;
};

// Offers the options of `opciok` (separated by ',' or ';') with `index` preselected. The
// chosen option's index from 0, or -1 when cancelled.
int OpcioValasztas(int index, const QString& opciok, const QString& caption, int oszlopok,
                   QWidget* parent = nullptr);
