#pragma once

#include "catalogue/Szerk_Tetel.h"

// The item editor of media type 5 (form frm_Szerk_Folyoirat).
class Tfrm_Szerk_Folyoirat : public Tfrm_Szerk_Tetel {
public:
    explicit Tfrm_Szerk_Folyoirat(QWidget* parent = nullptr) : Tfrm_Szerk_Tetel(5, parent) {}
};

// Edits item `konyv` (-1: a new item of this type). The stored item number, -1 when cancelled.
int FolyoiratSzerkeszt(int konyv, QWidget* parent = nullptr);
