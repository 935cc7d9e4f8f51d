#pragma once

#include "members/UrlapSzerkeszto.h"

// Row editor of a member type (form frm_TorzsUgyfTipus_Szerkeszt, "Tagság típusok"): its name
// (`DBEdit1`, "Típus") and membership fee (`DBEdit2`, "Tagdíj"). A row the server refuses is
// explained with the server's reason, and the editor stays open.
class Tfrm_TorzsUgyfTipus_Szerkeszt : public UrlapSzerkeszto {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUgyfTipus_Szerkeszt(QWidget* parent = nullptr);

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;

protected:
    bool rogzitesHiba(const LapindaHiba& hiba) override;
};
