#pragma once

#include "ui/ListaAblak.h"

// The media types (form frm_TorzsTipus, "Tipusok"): every row of `tipus` with its name and
// whether the main window shows its tab; a type is renamed in Tfrm_TorzsTipus_Szerkeszt and
// shown or hidden with "Megjelenít". Types are neither added nor removed here.
class Tfrm_TorzsTipus : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_TorzsTipus(QWidget* parent = nullptr);

    QAction* aSzerkeszt;
    QAction* aLatszik;

protected:
    void DBGrid1TitleClick(int oszlop) override;

private:
    void aSzerkesztExecute();
    void aLatszikExecute();
};

// Opens the media types on type `tipus` (-1: the first). In pick mode returns the accepted type
// number; otherwise, or when closed without accepting, -1. Whatever the result the tab positions
// are numbered again (TipusokSorszamoz).
int TipusValaszt(int tipus, bool valasztas, QWidget* parent = nullptr);

// Gives the shown types (`lehet` = "I") `tabindex` 0, 1, 2 ... in `tipus` order and every other
// type -1.
void TipusokSorszamoz();

// Registers the main window's "Médiatípusok" (aMediatipus).
void MediatipusTelepit();
