#pragma once

#include "reports/NyomCsoport.h"

// The option dialog of the grouped list of sheet music (form frm_NyomKotta3, "Kották nyomtatás").
class Tfrm_NyomKotta3 : public Tfrm_NyomCsoport {
public:
    explicit Tfrm_NyomKotta3(QWidget* parent = nullptr);
    static CsoportTerv Terv();
    // The dialog's run: the SQL tail (empty when cancelled) and the group column.
    static CsoportValasztas Valaszt(QWidget* parent = nullptr);
};
