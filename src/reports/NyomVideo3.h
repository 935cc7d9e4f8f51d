#pragma once

#include "reports/NyomCsoport.h"

// The option dialog of the grouped list of videos (form frm_NyomVideo3, "Video CD-k nyomtatás").
class Tfrm_NyomVideo3 : public Tfrm_NyomCsoport {
public:
    explicit Tfrm_NyomVideo3(QWidget* parent = nullptr);
    static CsoportTerv Terv();
    // The dialog's run: the SQL tail (empty when cancelled) and the group column.
    static CsoportValasztas Valaszt(QWidget* parent = nullptr);
};
