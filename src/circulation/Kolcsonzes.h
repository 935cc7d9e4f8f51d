#pragma once

#include "ui/ListaAblak.h"

class QLabel;

// The lending desk for one member (form frm_Kolcsonzes, caption "Kölcsönzés"): the member's
// loans and the items pending in this window in one list, the entry box `Edit1` for the scanner
// ("Leltári szám, majd ENTER"), and the actions of lending, return, renewal and due-date change.
// "Kész" (Ctrl+Enter) turns the pending items into loans; any other way out releases them.
//
// Scanning: each code and Enter adds the item (or takes back one the member already has), puts
// the list on it and leaves the box ready for the next code with its text selected. What the
// librarian should know but need not answer (who had the item, who reserved it) appears in the
// notice line under the box, and so does an unknown code or an item that may not be lent: the
// scanner's next code is never swallowed by a message box. Leaving without "Kész" while items are
// pending asks first.
class Tfrm_Kolcsonzes : public ListaAblak {
    Q_OBJECT
public:
    explicit Tfrm_Kolcsonzes(int ugyfel, QWidget* parent = nullptr);

    int ugyfel() const { return m_ugyfel; }
    // Opens the list, adds item `konyv` (-1: none) and shows the window modally.
    void megnyit(int konyv);

    // "Kész" lost the server on the way and cannot tell whether the lending was stored.
    static QString IsmeretlenKiadasUzenet();

    // The window's actions, by their names.
    QAction* aUj;
    QAction* aVisszavesz;
    QAction* aHosszabbit;
    QAction* aKolcsIdo;
    QAction* aAdatlap;
    QAction* aNyomtat;
    QAction* aKesz;
    QLabel* lblTag;    // the member's name under "Kölcsönző tag"
    QLabel* lblUzenet; // the notice line

    // What Enter in the entry box does.
    void beolvas();

protected:
    void enterLenyomva(bool dobozban) override;
    void Edit1Change() override {}
    void ctrlEnter() override;
    void done(int r) override;

private:
    void aUjExecute();
    void aVisszaveszExecute();
    void aHosszabbitExecute(bool lejaratbol);
    void aAdatlapExecute();
    void aKeszExecute();
    // The current row's item; throws when the list is empty.
    int aktualisTetel() const;
    void frissit(int konyv);
    void uzen(const QString& szoveg);
    // Nothing pending, or the librarian agrees to give the pending items back.
    bool kiadasNelkulBezarhato();

    int m_ugyfel;
    bool m_kesz = false;
    bool m_ismeretlenKiirva = false; // the notice line names an unknown code
};

// The lending window's entry: member `ugyfel`, item `konyv` added at once (-1: none). A member
// who may not borrow (nobody, deleted) gets an error and no window.
void Kolcsonzes(int ugyfel, int konyv, QWidget* parent = nullptr);
