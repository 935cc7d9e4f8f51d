#pragma once

#include "ui/SzerkesztoAblak.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "Felhasználó adatainak szerkesztése": one user's code, name, rights, and the reset of his
// password to the default one.
class Tfrm_FelhasznaloSzerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_FelhasznaloSzerkeszt(QWidget* parent = nullptr);

    QLineEdit* DBEdit1; // felhasznalo
    QLineEdit* DBEdit2; // felhasznalo_nev
    QLabel* lblInduloJelszo;
    QPushButton* btnVisszaallit;
    QCheckBox* DBCheckBox1; // rendszergazda
    QCheckBox* DBCheckBox2; // iras
    QPushButton* btnOK;
    QPushButton* btnMegsem;

    void btnVisszaallitClick();

protected:
    bool ellenoriz() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;
    void showEvent(QShowEvent* e) override;
};
