#pragma once

#include "circulation/KolcsTortenetAblak.h"

// One member's loans, old and current (form frm_KolcsExp, caption "Tag kölcsönzései"); the header
// shows the member's name.
class Tfrm_KolcsExp : public KolcsTortenetAblak {
    Q_OBJECT
public:
    explicit Tfrm_KolcsExp(int ugyfel, QWidget* parent = nullptr);

protected:
    QString fejlec() const override;
    void nyomtat() override;
};

// The member history entry: shows member `ugyfel`'s loans.
void TagKolcsonzesei(int ugyfel, QWidget* parent = nullptr);
