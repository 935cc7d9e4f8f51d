#pragma once

#include "ui/SzerkesztoAblak.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The member editor (form frm_Szerkeszt, "Szerkesztés"): one row of `ugyfel`, new or existing.
// Tab "Adatok" holds the member's fields in the register's order, tab "Megjegyzés" the remark; both
// have OK and Mégsem.
//
// A new member gets its key when it is stored (the largest key plus 1 at that moment, taken again
// when another workstation was first), and the proposed card number moves on to the next free one
// when another workstation took it meanwhile; a card number the operator typed that is taken is
// refused with a message and the editor stays open, so what was typed is never lost.
//
// Leaving the postal code with an empty town fills the town from `irsz`; the type is chosen with
// the button beside the type box; "Jelszó megadás" stores only the digest of the web password.
class Tfrm_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_Szerkeszt(QWidget* parent = nullptr);

    // -1: a new member. Returns the stored member's key, or -1 when cancelled.
    int megnyit(int ugyfel);

    QTabWidget* PageControl1;
    QLineEdit* edTipus;
    QPushButton* btnUgyfelValaszt;
    QPushButton* btnJelszo;
    QLabel* lblJelszo;
    QPlainTextEdit* DBMemo1;
    QPushButton* btnOK;
    QPushButton* btnMegsem;
    QPushButton* btnOK2;
    QPushButton* btnMegsem2;

    // The field bound to column `mezo` (nullptr when none).
    QWidget* mezo(const QString& oszlop) const;

protected:
    void betoltve() override;
    QVariant tarol() override;
    bool rogzitesHiba(const LapindaHiba& hiba) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnUgyfelValasztClick();
    void btnJelszoClick();
    void irszElhagyva();
    void tipusKiir();
    void jelszoKiir();

    // The card number proposed to a new member; a store may replace it with the next free one.
    QVariant m_ajanlottKartya;
};

// Opens the member editor on member `ugyfel` (-1: a new member); the stored key or -1.
int TagSzerkeszt(int ugyfel, QWidget* parent = nullptr);
