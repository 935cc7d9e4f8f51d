/*
 * Creates the OK and Mégsem button pair most dialogs end with. letrehoz makes the two buttons,
 * elfogadElvet ties them to a dialog's accept and reject, and sor places them in a row.
 */
#include "ui/GombSor.h"

#include <QDialog>
#include <QHBoxLayout>

namespace GombSor {

Gombok letrehoz(QWidget* ablak, const QString& okFelirat, const QString& okNev) {
    Gombok g;
    g.ok = new QPushButton(okFelirat, ablak);
    g.ok->setObjectName(okNev);
    g.ok->setDefault(true);
    g.megsem = new QPushButton(QStringLiteral("Mégsem"), ablak);
    g.megsem->setObjectName(QStringLiteral("btnMegsem"));
    // Without this, Mégsem would become the default button whenever it got the focus.
    g.megsem->setAutoDefault(false);
    return g;
}

Gombok elfogadElvet(QDialog* ablak) {
    const Gombok g = letrehoz(ablak);
    kot(g, ablak, &QDialog::accept, &QDialog::reject);
    return g;
}

QHBoxLayout* sor(const Gombok& g, std::initializer_list<QWidget*> bal) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : bal)
        l->addWidget(w);
    l->addStretch(1);
    l->addWidget(g.ok);
    l->addWidget(g.megsem);
    return l;
}

} // namespace GombSor
