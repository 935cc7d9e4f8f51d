#pragma once

#include "ui/ListaAblak.h"

// "Felhasználók adatai": the program's users (rows of `felhasznalo` not marked deleted), with
// new, edit and delete. A list window without choosing.
class Tfrm_Felhasznalo : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_Felhasznalo(QWidget* parent = nullptr);

    QAction* aUj;
    QAction* aSzerkeszt;
    QAction* aTorol;

    void aUjExecute();
    void aSzerkesztExecute();
    void aTorolExecute();
};
