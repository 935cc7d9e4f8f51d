#pragma once

#include "ui/SzerkesztoAblak.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

// One payment (form frm_Befizet_Szerkeszt, "Befizetés"): the fee title (`edJogcim`, read-only,
// chosen with `btnJogcim`), the day paid (`dtDatum`), the day the payment runs out (`dtLejarat`),
// the amount (`DBEdit1`) and the member's name (`edTag`, read-only).
//
// Choosing another title takes its amount and recomputes the expiry from the payment's day. Storing
// a new payment also moves the member's paid-until date to today plus the payment's title period,
// in the same transaction: either both are written or neither.
class Tfrm_Befizet_Szerkeszt : public SzerkesztoAblak {
    Q_OBJECT
public:
    explicit Tfrm_Befizet_Szerkeszt(QWidget* parent = nullptr);

    QLineEdit* edJogcim;
    QPushButton* btnJogcim;
    QDateEdit* dtDatum;
    QDateEdit* dtLejarat;
    QLineEdit* DBEdit1;
    QLineEdit* edTag;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

    // The paid-until date a new payment of a title with `ido` days recorded on `ma` gives.
    static QDate dijfizetve(const QDate& ma, int ido);

protected:
    void betoltve() override;
    QVariant tarol() override;

private:
    void btnJogcimClick();
    void jogcimKiir();
    // Whether the payment with key `kulcs` of this member is stored.
    bool megvan(const QVariant& kulcs) const;

    // A new payment whose storing could not be told (its COMMIT lost with the server): the next
    // OK looks for it before storing it again.
    QVariant m_bizonytalanKulcs;
};
