#pragma once

#include "ui/FormAlap.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one line of text (form frm_InpStr): plain, upper case only, or masked with '*'.
// The window is 297 pixels high whatever its width; position and size are kept.
class Tfrm_InpStr : public FormAlap {
    Q_OBJECT
public:
    static constexpr int Magassag = 297;

    explicit Tfrm_InpStr(QWidget* parent = nullptr);

    // Caption, prompt, starting text, shortest accepted length and longest (-1 = no limit).
    void beallit(const QString& caption, const QString& prompt, const QString& szoveg, int minHossz,
                 int maxHossz);
    // Upper case only: what is typed (and the starting text) is turned into capitals.
    void setNagybetus(bool igen);
    // Masked entry: every character shows as '*'; the check box "Látszanak a karakterek"
    // appears and switches the mask.
    void setRejtett(bool igen);

    QString szoveg() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void igazit();
    void btnOKClick();
    void latszikValtozott(bool latszik);

    QLabel* m_label;
    QLineEdit* m_edit;
    QCheckBox* m_latszik;
    QLabel* m_kep;
    QPushButton* m_ok;
    QPushButton* m_megsem;
    int m_minHossz = 0;
};

// Asks for a text. `megtartKis` false turns it into upper case. True when accepted; `szoveg`
// is updated only then.
bool SzovegMegadas(const QString& caption, const QString& prompt, QString& szoveg, int minHossz, int maxHossz,
                   bool megtartKis, QWidget* parent = nullptr);
// Asks for a text that is shown as '*' when `rejtett` (a check box shows it). True when
// accepted; `szoveg` is updated only then.
bool RejtettSzovegMegadas(const QString& caption, const QString& prompt, bool rejtett, int minHossz,
                          int maxHossz, QString& szoveg, QWidget* parent = nullptr);
