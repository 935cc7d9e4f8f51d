#pragma once

#include "ui/ListaAblak.h"

// The catalogue counted by media type (form frm_Statisztika, caption "Statisztika"): items in
// stock, discarded, deleted and lent, one row per media type that has items.
class Tfrm_Statisztika : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_Statisztika(QWidget* parent = nullptr);

    QAction* aVagolapra;

    // Reads the counts and shows the window modally until it is closed.
    void megnyit();
};

// The item statistics entry.
void Statisztika(QWidget* parent = nullptr);
