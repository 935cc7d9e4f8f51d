#pragma once

#include "catalogue/Torzsadat.h"

// The texts of the members' web pages (form frm_TorzsWebSzoveg, "Webáruház szövegezése"): every
// row of `web_szoveg` but the one keyed 0, with its key for the web pages, its title and whether
// it is a menu item of the page footer (a picture, and the row painted light blue). The key and
// title columns sort by a click on their title; "Másol" copies a key or title.
class Tfrm_TorzsWebSzoveg : public Tfrm_Torzsadat {
    Q_OBJECT
public:
    explicit Tfrm_TorzsWebSzoveg(QWidget* parent = nullptr);

    QAction* aFrissit;
    QAction* aMasol;

    // The background of a footer row's cells (neither selected nor in the sort column).
    static QColor lableSzin();

protected:
    QVariant sorSzerkeszt(const QVariant& kulcs) override;
    void DBGrid1TitleClick(int oszlop) override;

private:
    void aFrissitExecute();
};

// Opens the web texts on row `kezdo` (-1: the first row). In pick mode ("Elfogad" visible)
// returns the accepted row's `web_szoveg`; -1 when the window was closed without accepting.
int WebSzovegValaszt(int kezdo, bool valaszt, QWidget* parent = nullptr);

// Registers the main window's action aWebSzoveg ("Webes belépés szövegezés").
void WebSzovegTelepit();
