#pragma once

#include "reports/NyomCsoport.h"

// The option dialog of the grouped list of books (form frm_NyomKonyv3, "Könyvek nyomtatás").
class Tfrm_NyomKonyv3 : public Tfrm_NyomCsoport {
public:
    explicit Tfrm_NyomKonyv3(QWidget* parent = nullptr);
    static CsoportTerv Terv();
    // The dialog's run: the SQL tail (empty when cancelled) and the group column.
    static CsoportValasztas Valaszt(QWidget* parent = nullptr);
};
