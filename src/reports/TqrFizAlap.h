#pragma once

#include "reports/TqrAlap.h"

// What the fee layouts share: payments grouped by member or by fee title, every group headed by
// its name and closed with "összesen" and its own sum, "Mindösszesen" with the sum of every
// printed payment at the end, and the fee reports' footer.
class TqrFizAlap : public TqrAlap {
public:
    struct Csoport {
        QString mezo;           // a new group starts when it changes ("ugyfel", "fiztip")
        QString nevMezo;        // the group's name in its header
        QString masodikMezo;    // the detail column after the day
        QString masodikFelirat; // its heading
    };
    struct Terv {
        QString fejCim;
        QList<FejSor> alcimek;
        QStringList tulajMezok;
        Csoport csoport;
        bool felkoverOsszeg = false; // the amounts of the payments in bold
        double lablecPont = 6;
    };

    TqrFizAlap(const QString& cim, const QString& kod, const Terv& terv);

    // The payments with their member and title: SELECT and FROM of every fee layout, then
    // `where` and `order` on lines of their own. `fiztipOszlop` adds the payment's title key.
    // A payment whose title was removed from the title list is still a payment: it stays in the
    // list, under "(törölt jogcím)", and in every sum.
    static QStringList Sql(bool fiztipOszlop, const QString& where, const QString& order);
};
