#pragma once

#include "ui/FormAlap.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

// The print-type dialog (form frm_NyomValaszt, "Nyomtatás típusa"): preview, print on a chosen
// printer, or export as delimited text.
class Tfrm_NyomValaszt : public FormAlap {
    Q_OBJECT
public:
    enum Valasztas { Megsem = -1, Elonezet = 0, Nyomtatas = 1, Excelbe = 2 };
    explicit Tfrm_NyomValaszt(QWidget* parent = nullptr);

    // The dialog's run: the printer list filled from the installed printers, `nyomtato` proposed
    // (the first installed one when empty). On OK returns the choice and `nyomtato` takes the
    // list's text; otherwise returns Megsem and leaves `nyomtato` alone.
    static int Valaszt(QString& nyomtato, QWidget* parent = nullptr);

private:
    void valasztasValtozott(int melyik);

    QButtonGroup* RadioGroup1;
    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* m_kepek[3];
};
