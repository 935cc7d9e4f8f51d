#pragma once

#include "ui/ListaAblak.h"

// The member picker (form frm_TorzsUgyfel, "Tagok"): every member of vw_ugyfel in name order.
// The search box narrows the list to the members who match every typed word in their name,
// type, class, phone or card number, and moves to the first name that begins with the text; a
// click on a column title sorts by that column. Accepting a row without a member says
// "Nincs tag kiválasztva." and the window stays.
class Tfrm_TorzsUgyfel : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUgyfel(QWidget* parent = nullptr);

protected:
    bool elfogadhato() override;
};

// Opens the member picker on member `kulcs` (-1 or a key not in the list: the first row).
// Returns the chosen member's key, or -1 when closed without choosing.
int TagValaszt(int kulcs, bool valasztas = true, QWidget* parent = nullptr);
