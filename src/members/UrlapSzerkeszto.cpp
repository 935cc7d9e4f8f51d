/*
 * Base for simple row editors. The constructor lays out an empty form above the OK/Cancel row and
 * hands both buttons to SzerkesztoAblak. Each mezoSor call adds a labelled line edit bound to one
 * column. The first field is remembered so that betoltve can put the focus on it.
 */
#include "members/UrlapSzerkeszto.h"

#include "ui/GombSor.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UrlapSzerkeszto::UrlapSzerkeszto(const QString& formNev, const QString& tabla, const QString& kulcsMezo,
                                 QWidget* parent)
    : SzerkesztoAblak(formNev, tabla, kulcsMezo, parent), m_urlap(new QFormLayout) {
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(m_urlap);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
}

QLineEdit* UrlapSzerkeszto::mezoSor(const QString& cimke, const QString& mezo, const QString& nev) {
    auto* e = new QLineEdit(this);
    e->setObjectName(nev);
    e->setMinimumWidth(260);
    auto* c = new QLabel(cimke, this);
    c->setBuddy(e);
    m_urlap->addRow(c, e);
    kot(e, mezo);
    // Fields follow each other in the order they were added, the buttons after them.
    if (m_elso) {
        // rowCount() - 2 is the row before the one just added, so its field comes just before the
        // new one in tab order.
        QWidget* elozo = m_urlap->itemAt(m_urlap->rowCount() - 2, QFormLayout::FieldRole)->widget();
        setTabOrder(elozo, e);
    } else {
        m_elso = e;
    }
    setTabOrder(e, btnOK);
    setTabOrder(btnOK, btnMegsem);
    return e;
}

void UrlapSzerkeszto::betoltve() {
    if (m_elso) m_elso->setFocus(Qt::OtherFocusReason);
}
