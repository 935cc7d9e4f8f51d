#pragma once

#include "catalogue/Szerk_Tetel.h"

// The item editor of media type 3 (form frm_Szerk_Video).
class Tfrm_Szerk_Video : public Tfrm_Szerk_Tetel {
public:
    explicit Tfrm_Szerk_Video(QWidget* parent = nullptr) : Tfrm_Szerk_Tetel(3, parent) {}
};

// Edits item `konyv` (-1: a new item of this type). The stored item number, -1 when cancelled.
int VideoSzerkeszt(int konyv, QWidget* parent = nullptr);
