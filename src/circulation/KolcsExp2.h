#pragma once

#include "circulation/KolcsTortenetAblak.h"

// Everyone who ever borrowed one item (form frm_KolcsExp2, caption "Tag kölcsönzései"); the header
// shows the item's title and number.
class Tfrm_KolcsExp2 : public KolcsTortenetAblak {
    Q_OBJECT
public:
    explicit Tfrm_KolcsExp2(int konyv, QWidget* parent = nullptr);

protected:
    QString fejlec() const override;
    void nyomtat() override;
};

// The item history entry: shows item `konyv`'s loans.
void TetelKolcsonzesei(int konyv, QWidget* parent = nullptr);
