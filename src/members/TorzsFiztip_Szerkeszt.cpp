/*
 * Builds the fee-title row editor. The base class supplies the buttons, and each mezoSor call adds
 * a labelled line edit bound to one fiztip column, in the tab order name, period, amount.
 */
#include "members/TorzsFiztip_Szerkeszt.h"

#include <QLineEdit>

Tfrm_TorzsFiztip_Szerkeszt::Tfrm_TorzsFiztip_Szerkeszt(QWidget* parent)
    : UrlapSzerkeszto(QStringLiteral("frm_TorzsFiztip_Szerkeszt"), QStringLiteral("fiztip"),
                      QStringLiteral("fiztip"), parent) {
    setWindowTitle(QStringLiteral("Fizetési típus szerkesztése"));
    DBEdit1 = mezoSor(QStringLiteral("&Jogcím"), QStringLiteral("fiztip_nev"), QStringLiteral("DBEdit1"));
    DBEdit2 = mezoSor(QStringLiteral("&Időtartam"), QStringLiteral("ido"), QStringLiteral("DBEdit2"));
    DBEdit3 = mezoSor(QStringLiteral("Ö&sszeg"), QStringLiteral("osszeg"), QStringLiteral("DBEdit3"));
}
