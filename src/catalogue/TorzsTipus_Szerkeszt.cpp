/*
 * Builds the row editor of one media type: a name field and a show checkbox above the OK/Cancel
 * row. Each control is bound to its column of `tipus` through the base editor, and the buttons are
 * handed to it as its OK and cancel buttons.
 */
#include "catalogue/TorzsTipus_Szerkeszt.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "ui/GombSor.h"
#include "ui/SorKotes.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_TorzsTipus_Szerkeszt::Tfrm_TorzsTipus_Szerkeszt(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_TorzsTipus_Szerkeszt"), QStringLiteral("tipus"),
                      QStringLiteral("tipus"), parent) {
    setWindowTitle(QStringLiteral("Tipus szerkesztés"));

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMinimumWidth(260);
    auto* cim = new QLabel(QStringLiteral("Médiatípus"), this);
    cim->setObjectName(QStringLiteral("Label1"));
    cim->setBuddy(DBEdit1);
    DBCheckBox1 = new QCheckBox(QStringLiteral("Megjelenítés"), this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    auto* urlap = new QVBoxLayout;
    urlap->addWidget(cim);
    urlap->addWidget(DBEdit1);
    urlap->addSpacing(6);
    urlap->addWidget(DBCheckBox1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(urlap);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g));

    kot(DBEdit1, QStringLiteral("tipus_nev"));
    kotes()->kotJelolo(DBCheckBox1, QStringLiteral("lehet"));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
}

// Once the row is loaded, the cursor starts in the name field.
void Tfrm_TorzsTipus_Szerkeszt::betoltve() {
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

bool Tfrm_TorzsTipus_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    // A failed save shows the fixed heading followed by the base editor's text for the error, and
    // returns true after the message.
    Seged::HibaUzenet(
        QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n") + SzerkesztoAblak::hibaSzoveg(hiba), this);
    return true;
}
