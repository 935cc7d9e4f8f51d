#pragma once

#include "ui/ListaAblak.h"

// The payments of one member (form frm_Befizet, "Befizetések"): number, title, day, expiry and
// amount of each payment, newest last. "Új bef." takes a title from the fee titles and records a
// payment (which moves the member's paid-until date); "Szerkeszt" and "Töröl" change or remove a
// payment without touching that date; "Nyomtat" prints the member's payments of a period. The
// title panel shows the member's name and card number.
class Tfrm_Befizet : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_Befizet(int ugyfel, QWidget* parent = nullptr);

    QAction* aUj;
    QAction* aSzerkeszt;
    QAction* aTorol;
    QAction* aNyomtat;

    int ugyfel() const { return m_ugyfel; }

private:
    void aUjExecute();
    void aSzerkesztExecute();
    void aTorolExecute();
    void aNyomtatExecute();

    int m_ugyfel;
};

// Opens the payments of member `ugyfel`.
void BefizetAblak(int ugyfel, QWidget* parent = nullptr);
