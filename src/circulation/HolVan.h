#pragma once

#include "ui/FormAlap.h"

class Adathalmaz;
class QLineEdit;
class QPushButton;

// Where the current item of the items list is (form frm_HolVan, caption "Hol van?"): its author
// and title, who holds it since when and until when, and who reserved it on which day. It reads
// nothing itself: the texts are the list row's as the list last read it.
class Tfrm_HolVan : public FormAlap {
    Q_OBJECT
public:
    // `tetelek` is the items list, on the row to show.
    explicit Tfrm_HolVan(const Adathalmaz& tetelek, QWidget* parent = nullptr);

    // The texts, under the names of the columns they show.
    QLineEdit* szerzo;
    QLineEdit* cim;
    QLineEdit* ugyfel_nev;
    QLineEdit* dat_kiadva;
    QLineEdit* dat_visszakell;
    QLineEdit* elojegyeztag_nev;
    QLineEdit* elojegyezdatum;
    QPushButton* btnBezar;
};

// Shows where the current row of `tetelek` is, modally.
void HolVan(const Adathalmaz& tetelek, QWidget* parent = nullptr);
