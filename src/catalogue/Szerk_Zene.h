#pragma once

#include "catalogue/Szerk_Tetel.h"

// The item editor of media type 2 (form frm_Szerk_Zene).
class Tfrm_Szerk_Zene : public Tfrm_Szerk_Tetel {
public:
    explicit Tfrm_Szerk_Zene(QWidget* parent = nullptr) : Tfrm_Szerk_Tetel(2, parent) {}
};

// Edits item `konyv` (-1: a new item of this type). The stored item number, -1 when cancelled.
int ZeneSzerkeszt(int konyv, QWidget* parent = nullptr);
