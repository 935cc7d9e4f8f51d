#pragma once

#include "reports/NyomCsoport.h"

// The option dialog of the grouped list of music recordings (form frm_NyomZene3, "Zenei CD-k nyomtatás").
class Tfrm_NyomZene3 : public Tfrm_NyomCsoport {
public:
    explicit Tfrm_NyomZene3(QWidget* parent = nullptr);
    static CsoportTerv Terv();
    // The dialog's run: the SQL tail (empty when cancelled) and the group column.
    static CsoportValasztas Valaszt(QWidget* parent = nullptr);
};
