/*
 * Builds the modal About dialog. The emblem sits on the left; beside it are the program name with
 * ProgramVerzio in a larger bold font and the contact text, which the mouse can select. OK accepts
 * the dialog. Mutat shows a temporary instance and destroys it once the box is closed.
 */
#include "ui/Nevjegy.h"

#include "ui/Kepek.h"
#include "core/Verzio.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Tfrm_Nevjegy::Tfrm_Nevjegy(QWidget* parent) : FormAlap(QStringLiteral("frm_Nevjegy"), parent) {
    setWindowTitle(QStringLiteral("Névjegy"));

    auto* kep = new QLabel(this);
    kep->setPixmap(Kepek::Emblema(96));
    kep->setAlignment(Qt::AlignTop);

    auto* nev = new QLabel(QStringLiteral("Lapinda\r\nV") + Lapinda::ProgramVerzio, this);
    nev->setObjectName(QStringLiteral("lblNev"));
    QFont f = nev->font();
    f.setBold(true);
    // The name is shown at 1.4 times the label's own point size.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    nev->setFont(f);

    auto* kapcsolat = new QLabel(Lapinda::KapcsolatSzoveg, this);
    kapcsolat->setObjectName(QStringLiteral("lblKapcsolat"));
    kapcsolat->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* gombok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(gombok, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* szoveg = new QVBoxLayout;
    szoveg->addWidget(nev);
    szoveg->addSpacing(8);
    szoveg->addWidget(kapcsolat);
    szoveg->addStretch();
    auto* felso = new QHBoxLayout;
    felso->addWidget(kep);
    felso->addSpacing(12);
    felso->addLayout(szoveg);
    auto* fo = new QVBoxLayout(this);
    fo->addLayout(felso);
    fo->addWidget(gombok);
    // A fixed size constraint makes the dialog exactly as large as its contents and not resizable.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Tfrm_Nevjegy::Mutat(QWidget* parent) {
    // The box lives on the stack and is destroyed when exec returns.
    Tfrm_Nevjegy box(parent);
    box.exec();
}
