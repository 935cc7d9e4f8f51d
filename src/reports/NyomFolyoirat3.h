#pragma once

#include "reports/NyomCsoport.h"

// The option dialog of the grouped list of periodicals (form frm_NyomFolyoirat3, "Folyóiratok nyomtatás").
class Tfrm_NyomFolyoirat3 : public Tfrm_NyomCsoport {
public:
    explicit Tfrm_NyomFolyoirat3(QWidget* parent = nullptr);
    static CsoportTerv Terv();
    // The dialog's run: the SQL tail (empty when cancelled) and the group column.
    static CsoportValasztas Valaszt(QWidget* parent = nullptr);
};
