#pragma once

#include "catalogue/Torzsadat.h"

// The member types (form frm_TorzsUgyfTipus, "Tagság típusok"): every live type (`torolve` = 'N')
// in name order with its membership fee. Types are added and changed in
// Tfrm_TorzsUgyfTipus_Szerkeszt; "Sor törlése" only marks a type removed, so members of that type
// keep it. The search box moves to the first type whose name begins with the typed text.
class Tfrm_TorzsUgyfTipus : public Tfrm_Torzsadat {
    Q_OBJECT
public:
    explicit Tfrm_TorzsUgyfTipus(QWidget* parent = nullptr);

protected:
    QVariant sorSzerkeszt(const QVariant& kulcs) override;
    bool forditando() const override { return false; }
    // Accepting an empty list is allowed: it means "no type" (key 0).
    bool elfogadhato() override { return true; }
};

// Opens the member types on type `kulcs` (-1 or 0: the first row). In pick mode returns the
// accepted type's key (0 on an empty list) and puts its name into `nev`; otherwise, or when closed
// without accepting, -1 with `nev` unchanged.
int UgyfTipusValaszt(int kulcs, bool valasztas, QString& nev, QWidget* parent = nullptr);
