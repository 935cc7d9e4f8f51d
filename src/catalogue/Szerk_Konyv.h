#pragma once

#include "catalogue/Szerk_Tetel.h"

// The item editor of media type 1 (form frm_Szerk_Konyv).
class Tfrm_Szerk_Konyv : public Tfrm_Szerk_Tetel {
public:
    explicit Tfrm_Szerk_Konyv(QWidget* parent = nullptr) : Tfrm_Szerk_Tetel(1, parent) {}
};

// Edits item `konyv` (-1: a new item of this type). The stored item number, -1 when cancelled.
int KonyvSzerkeszt(int konyv, QWidget* parent = nullptr);
