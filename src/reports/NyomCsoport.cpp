/*
 * Builds a grouped list's option dialog from a CsoportTerv and turns the user's choice into an SQL
 * tail. The constructor lays out one radio item per opciok entry in two columns. Futtat shows the
 * dialog modally and reads the chosen id. When "Csak egy csoport nyomtatása" is ticked and the
 * item has a lookup table, it asks TorzsadatValasztMind for an entry. Farok then joins the media
 * type condition, the optional group condition and the order clause. An empty tail returned by
 * Futtat means cancel.
 */
#include "reports/NyomCsoport.h"

#include "catalogue/Torzsadat.h"
#include "ui/GombSor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_NyomCsoport::Tfrm_NyomCsoport(const CsoportTerv& terv, QWidget* parent)
    : FormAlap(terv.formNev, parent, false), m_terv(terv) {
    setWindowTitle(terv.cim);

    auto* csoport = new QGroupBox(QStringLiteral("Sorrend (csoport)"), this);
    csoport->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(this);
    auto* racs = new QGridLayout(csoport);
    // Two columns, filled top to bottom.
    const int sorok = int((terv.opciok.size() + 1) / 2);
    for (int i = 0; i < terv.opciok.size(); ++i) {
        auto* r = new QRadioButton(terv.opciok[i].felirat, csoport);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        RadioGroup1->addButton(r, i);
        racs->addWidget(r, i % sorok, i / sorok);
    }
    // With no options no button is checked; Futtat then returns empty because checkedId is -1.
    if (!terv.opciok.isEmpty()) RadioGroup1->button(0)->setChecked(true);

    CheckBox1 = new QCheckBox(QStringLiteral("Csak egy csoport nyomtatása"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    const GombSor::Gombok g =
        GombSor::letrehoz(this, QStringLiteral("Nyomtat"), QStringLiteral("btnNyomtat"));
    g.megsem->setText(QStringLiteral("Bezár"));
    g.megsem->setObjectName(QStringLiteral("btnBezar"));
    GombSor::kot(g, this, &QDialog::accept, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    l->addWidget(csoport);
    l->addWidget(CheckBox1);
    l->addLayout(GombSor::sor(g));
    if (!terv.opciok.isEmpty()) RadioGroup1->button(0)->setFocus();
}

// With tipusFeltetel "WHERE (konyv.tipus=" and tipus 2, the tail starts "WHERE (konyv.tipus=2)".
// Group 7 then appends egyCsoportFeltetel filled with the table, followed by "7)". at() requires
// opcio to be in range.
QString Tfrm_NyomCsoport::Farok(const CsoportTerv& terv, int opcio, int csoport) {
    const CsoportOpcio& o = terv.opciok.at(opcio);
    QString farok = terv.tipusFeltetel + QString::number(terv.tipus) + QLatin1Char(')');
    if (csoport != -1 && !o.tabla.isEmpty())
        farok += terv.egyCsoportFeltetel.arg(o.tabla) + QString::number(csoport) + QLatin1Char(')');
    return farok + QStringLiteral("\r\n") + o.rendezes;
}

CsoportValasztas Tfrm_NyomCsoport::Futtat() {
    if (exec() != QDialog::Accepted) return {};
    const int opcio = RadioGroup1->checkedId();
    if (opcio < 0) return {};
    const CsoportOpcio& o = m_terv.opciok.at(opcio);
    int csoport = -1;
    if (CheckBox1->isChecked() && !o.tabla.isEmpty()) {
        // Any entry of the media type's list, removed ones too; none proposed.
        csoport = TorzsadatValasztMind(-1, true, o.tabla, QStringLiteral("tipus"), m_terv.tipus,
                                       o.tablaFelirat, parentWidget());
        // A picker result of -1 is treated as cancel, not as "every group".
        if (csoport == -1) return {};
    }
    return {Farok(m_terv, opcio, csoport), o.csoportMezo};
}
