/*
 * Builds the print-type dialog and returns the user's choice. The radio buttons' ids match the
 * Valasztas values, so checkedId can be returned as the choice. valasztasValtozott keeps the rest
 * of the dialog in step with the chosen button: it shows that button's picture and enables the
 * printer field only for printing. Valaszt fills and proposes the printer before exec. It writes
 * the printer back only on OK.
 */
#include "reports/NyomValaszt.h"

#include "reports/JelentesKimenet.h"
#include "ui/GombSor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

Tfrm_NyomValaszt::Tfrm_NyomValaszt(QWidget* parent)
    : FormAlap(QStringLiteral("frm_NyomValaszt"), parent, false) {
    setWindowTitle(QStringLiteral("Nyomtatás típusa"));

    auto* csoport = new QGroupBox(QStringLiteral("Nyomtatás típusa"), this);
    csoport->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(this);
    auto* rl = new QVBoxLayout(csoport);
    // The captions, the pictures and the loop index share one order. Index i becomes the button id
    // i, so 0, 1 and 2 stand for Elonezet, Nyomtatas and Excelbe.
    const QString feliratok[3] = {QStringLiteral("Nyomtatási kép"), QStringLiteral("Nyomtatás"),
                                  QStringLiteral("Excelbe (CSV)")};
    const QStyle::StandardPixmap kepek[3] = {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton,
                                             QStyle::SP_FileDialogDetailedView};
    auto* kepSor = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(feliratok[i], csoport);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        RadioGroup1->addButton(r, i);
        rl->addWidget(r);
        // Each picture sits in its own label beside the group box. Only the chosen button's
        // picture is shown at a time.
        m_kepek[i] = new QLabel(this);
        m_kepek[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        m_kepek[i]->setPixmap(style()->standardIcon(kepek[i]).pixmap(48, 48));
        kepSor->addWidget(m_kepek[i]);
    }

    Label1 = new QLabel(QStringLiteral("Nyomtató"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a printer name that is not in the installed list can still be typed in and
    // returned.
    ComboBox1->setEditable(true);
    ComboBox1->setMinimumWidth(260);
    Label1->setBuddy(ComboBox1);

    const GombSor::Gombok gombok = GombSor::elfogadElvet(this);

    auto* fent = new QHBoxLayout;
    fent->addWidget(csoport, 1);
    fent->addLayout(kepSor);
    auto* l = new QVBoxLayout(this);
    l->addLayout(fent);
    l->addWidget(Label1);
    l->addWidget(ComboBox1);
    l->addLayout(GombSor::sor(gombok));

    // setChecked does not emit idClicked, so the start state is applied by calling the slot
    // directly. Otherwise the printer field would stay enabled and all three pictures would show
    // until the first click.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &Tfrm_NyomValaszt::valasztasValtozott);
    RadioGroup1->button(Elonezet)->setChecked(true);
    valasztasValtozott(Elonezet);
    RadioGroup1->button(Elonezet)->setFocus();
}

// For example, melyik 1 (Nyomtatas) enables the label and the combo and shows only the second
// picture. Any other id disables both and shows that id's picture alone.
void Tfrm_NyomValaszt::valasztasValtozott(int melyik) {
    Label1->setEnabled(melyik == Nyomtatas);
    ComboBox1->setEnabled(melyik == Nyomtatas);
    for (int i = 0; i < 3; ++i)
        m_kepek[i]->setVisible(i == melyik);
}

// The list is cleared before it is filled, and the edit text is set after the items are added. The
// proposal wins over the combo's own first item: a configured name is kept even when it is not
// installed. An empty name with no printers installed proposes nothing.
int Tfrm_NyomValaszt::Valaszt(QString& nyomtato, QWidget* parent) {
    Tfrm_NyomValaszt d(parent);
    const QStringList nyomtatok = JelentesKimenet::aktualis().nyomtatok();
    d.ComboBox1->clear();
    d.ComboBox1->addItems(nyomtatok);
    QString javasolt = nyomtato;
    if (javasolt.isEmpty() && !nyomtatok.isEmpty()) javasolt = nyomtatok.first();
    d.ComboBox1->setEditText(javasolt);
    // Any close other than OK returns Megsem and leaves nyomtato as the caller passed it.
    if (d.exec() != QDialog::Accepted) return Megsem;
    nyomtato = d.ComboBox1->currentText();
    // The constructor checks a button and the group allows only one, so on OK this is 0, 1 or 2.
    return d.RadioGroup1->checkedId();
}
