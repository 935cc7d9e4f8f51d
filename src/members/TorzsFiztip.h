#pragma once

#include "catalogue/Torzsadat.h"

// The fee titles (form frm_TorzsFiztip, "Jogcímek"): every live title with its validity period in
// days and its default amount. A new title proposes 365 days; "Sor törlése" removes the row. The
// payments take their title from it in pick mode.
class Tfrm_TorzsFiztip : public Tfrm_Torzsadat {
    Q_OBJECT
public:
    explicit Tfrm_TorzsFiztip(QWidget* parent = nullptr);

protected:
    QVariant sorSzerkeszt(const QVariant& kulcs) override;
    bool forditando() const override { return false; }
};

// The accepted title of the fee-title window.
struct Jogcim {
    int fiztip = -1; // -1: closed without choosing
    int ido = 0;     // validity period in days (0 when NULL)
    int osszeg = 0;  // default amount (0 when NULL)
};

// Opens the fee titles on title `kulcs` (-1: the first row), in pick mode when `valasztas`.
Jogcim FiztipValaszt(int kulcs, bool valasztas, QWidget* parent = nullptr);
