#pragma once

#include "members/UrlapSzerkeszto.h"

// Row editor of a fee title (form frm_TorzsFiztip_Szerkeszt, "Fizetési típus szerkesztése"):
// "Jogcím" (`DBEdit1`), "Időtartam" in days (`DBEdit2`) and "Összeg" (`DBEdit3`).
class Tfrm_TorzsFiztip_Szerkeszt : public UrlapSzerkeszto {
    Q_OBJECT
public:
    explicit Tfrm_TorzsFiztip_Szerkeszt(QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit3;
};
