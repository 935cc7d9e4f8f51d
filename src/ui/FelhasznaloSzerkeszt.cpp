/*
 * Edits one row of the felhasznalo table: the code, the name and the administrator and editing
 * rights, each bound to its column with kot, with OK and cancel buttons from GombSor. The reset
 * button writes the digest of the default password into the row's jelszomd5 value, and the default
 * password itself is shown in the dialog. ellenoriz refuses an empty code and the removal of the
 * administrator right from the last administrator. rogzitesHiba reports any save error as
 * incomplete data.
 */
#include "ui/FelhasznaloSzerkeszt.h"

#include "core/Jelszo.h"
#include "core/Jogok.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/GombSor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_FelhasznaloSzerkeszt::Tfrm_FelhasznaloSzerkeszt(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_FelhasznaloSzerkeszt"), QStringLiteral("felhasznalo"),
                      QStringLiteral("felhasznalo"), parent) {
    setWindowTitle(QStringLiteral("Felhasználó adatainak szerkesztése"));

    auto* csoport1 = new QGroupBox(QStringLiteral("Felhasználó"), this);
    csoport1->setObjectName(QStringLiteral("GroupBox1"));
    DBEdit1 = new QLineEdit(csoport1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit2 = new QLineEdit(csoport1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMinimumWidth(260);
    // Selectable, so the default password can be copied from the dialog.
    lblInduloJelszo = new QLabel(Jelszo::AlapJelszo(), csoport1);
    lblInduloJelszo->setObjectName(QStringLiteral("lblInduloJelszo"));
    lblInduloJelszo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnVisszaallit = new QPushButton(QStringLiteral("Visszaállítás"), csoport1);
    btnVisszaallit->setObjectName(QStringLiteral("btnVisszaallit"));
    // Without auto-default, focusing this button does not make it the default, so Enter still goes
    // to OK rather than resetting the password.
    btnVisszaallit->setAutoDefault(false);
    auto* jelszoSor = new QHBoxLayout;
    jelszoSor->addWidget(lblInduloJelszo);
    jelszoSor->addStretch(1);
    jelszoSor->addWidget(btnVisszaallit);
    auto* f1 = new QFormLayout(csoport1);
    f1->addRow(QStringLiteral("Kód"), DBEdit1);
    f1->addRow(QStringLiteral("Felhasználó neve"), DBEdit2);
    f1->addRow(QStringLiteral("Induló jelszó"), jelszoSor);

    auto* csoport2 = new QGroupBox(QStringLiteral("Egyéb jogok"), this);
    csoport2->setObjectName(QStringLiteral("GroupBox2"));
    DBCheckBox1 = new QCheckBox(QStringLiteral("Rendszergazda"), csoport2);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox2 = new QCheckBox(QStringLiteral("Törzsadattárakat szerkesztheti"), csoport2);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    auto* f2 = new QVBoxLayout(csoport2);
    f2->addWidget(DBCheckBox1);
    f2->addWidget(DBCheckBox2);

    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    auto* l = new QVBoxLayout(this);
    l->addWidget(csoport1);
    l->addWidget(csoport2);
    l->addLayout(GombSor::sor(g));

    kot(DBEdit1, QStringLiteral("felhasznalo"));
    kot(DBEdit2, QStringLiteral("felhasznalo_nev"));
    kot(DBCheckBox1, QStringLiteral("rendszergazda"));
    kot(DBCheckBox2, QStringLiteral("iras"));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
    connect(btnVisszaallit, &QPushButton::clicked, this, &Tfrm_FelhasznaloSzerkeszt::btnVisszaallitClick);
}

void Tfrm_FelhasznaloSzerkeszt::btnVisszaallitClick() {
    // Only the digest is set in the row; none of the dialog's fields changes.
    sor()->setErtek(QStringLiteral("jelszomd5"), Jelszo::Md5(Jelszo::AlapJelszo()));
}

bool Tfrm_FelhasznaloSzerkeszt::ellenoriz() {
    // A user without a code could not be told apart at login.
    if (Seged::VarSzoveg(sor()->ertek(QStringLiteral("felhasznalo"))).trimmed().isEmpty()) {
        Seged::HibaUzenet(QStringLiteral("Hiányos adat megadás"), this);
        return false;
    }
    // The key the row was loaded with: the code itself may have been changed here.
    const QVariant tarolt = sor()->kulcs();
    // A new row has no stored key and skips this. For example, editing the only administrator and
    // clearing Rendszergazda gives a value other than "I". UtolsoRendszergazda is then true for
    // his stored code, and saving is refused.
    if (tarolt.isValid() &&
        Seged::VarSzoveg(sor()->ertek(QStringLiteral("rendszergazda"))) != QLatin1String("I") &&
        Jogok::UtolsoRendszergazda(tarolt.toString())) {
        Seged::HibaUzenet(QStringLiteral("Az utolsó rendszergazdától nem vehető el a rendszergazda jog: "
                                         "nélküle senki sem tudna rendszergazdaként belépni. Előbb adjon "
                                         "rendszergazda jogot egy másik felhasználónak."),
                          this);
        return false;
    }
    return true;
}

// The error itself is not shown; every save failure reads as incomplete data.
bool Tfrm_FelhasznaloSzerkeszt::rogzitesHiba(const LapindaHiba&) {
    Seged::HibaUzenet(QStringLiteral("Hiányos adat megadás"), this);
    return true;
}

void Tfrm_FelhasznaloSzerkeszt::showEvent(QShowEvent* e) {
    // The base's show handling runs first, then the code field takes the focus.
    SzerkesztoAblak::showEvent(e);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}
