#pragma once

#include "ui/SzerkesztoAblak.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// Row editor of a media type (form frm_TorzsTipus_Szerkeszt, "Tipus szerkesztés"): its name
// (`DBEdit1`) and whether its tab shows (`DBCheckBox1`, "I" / "N").
class Tfrm_TorzsTipus_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_TorzsTipus_Szerkeszt(QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QCheckBox* DBCheckBox1;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

protected:
    void betoltve() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;
};
