#pragma once

#include "catalogue/Szerk_Tetel.h"

// The item editor of media type 4 (form frm_Szerk_Kotta).
class Tfrm_Szerk_Kotta : public Tfrm_Szerk_Tetel {
public:
    explicit Tfrm_Szerk_Kotta(QWidget* parent = nullptr) : Tfrm_Szerk_Tetel(4, parent) {}
};

// Edits item `konyv` (-1: a new item of this type). The stored item number, -1 when cancelled.
int KottaSzerkeszt(int konyv, QWidget* parent = nullptr);
