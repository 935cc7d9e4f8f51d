/*
 * Builds the row editor of a text-keyed lookup row: a narrow code field and a wide name field in a
 * form above the OK/Cancel row, bound to columns x and x_nev of table x. TorzsadatStrSorSzerkeszt
 * opens it on a code, or on a new row when the code is empty. It hands back the stored code, or an
 * empty string when nothing was stored.
 */
#include "catalogue/TorzsadatStr_Szerkeszt.h"

#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/GombSor.h"
#include "catalogue/Torzsadat_Szerkeszt.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_TorzsadatStr_Szerkeszt::Tfrm_TorzsadatStr_Szerkeszt(const QString& tabla, const QString& felirat,
                                                         QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_TorzsadatStr_Szerkeszt"), tabla, tabla, parent) {
    setWindowTitle(felirat);

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaximumWidth(140);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMinimumWidth(360);
    auto* kodCim = new QLabel(QStringLiteral("Kód"), this);
    kodCim->setObjectName(QStringLiteral("Label1"));
    kodCim->setBuddy(DBEdit1);
    auto* nevCim = new QLabel(felirat, this);
    nevCim->setObjectName(QStringLiteral("Label2"));
    nevCim->setBuddy(DBEdit2);
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    auto* urlap = new QFormLayout;
    urlap->addRow(kodCim, DBEdit1);
    urlap->addRow(nevCim, DBEdit2);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(urlap);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g));

    kot(DBEdit1, tabla);
    kot(DBEdit2, tabla + QStringLiteral("_nev"));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
    // The name field gets TorzsadatSeged::NagyKezdobetu; the code field does not.
    TorzsadatSeged::NagyKezdobetu(DBEdit2);
}

void Tfrm_TorzsadatStr_Szerkeszt::betoltve() {
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

bool Tfrm_TorzsadatStr_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    Seged::HibaUzenet(TorzsadatSeged::HibaSzoveg(hiba, QStringLiteral("kódú")), this);
    // After the message, focus returns to the code field, where the editor also starts on load.
    DBEdit1->setFocus(Qt::OtherFocusReason);
    return true;
}

void TorzsadatStrSorSzerkeszt(const QString& kod, const QString& tabla, QString& kiKod,
                              const QString& felirat, QWidget* parent) {
    Tfrm_TorzsadatStr_Szerkeszt w(tabla, felirat, parent);
    // An empty code opens a new row as an invalid key; the editor returns the stored code or an
    // invalid value.
    const QVariant k = w.szerkeszt(kod.isEmpty() ? QVariant() : QVariant(kod));
    // A cancel leaves `kiKod` empty, which Tfrm_TorzsadatStr::sorSzerkeszt reads as no change.
    kiKod = k.isValid() ? Seged::VarSzoveg(k) : QString();
}
