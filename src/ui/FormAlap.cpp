#include "ui/FormAlap.h"

#include "ui/DatumMezo.h"

#include <QPushButton>

FormAlap::FormAlap(const QString& formNev, QWidget* parent, bool meretezheto)
    : FormAlap(parent, meretezheto) {
    setObjectName(formNev);
}

FormAlap::FormAlap(QWidget* parent, bool meretezheto) : QDialog(parent), m_viselkedes(nullptr) {
    if (!meretezheto) setSizeGripEnabled(false);
    m_viselkedes = new FormViselkedes(this, meretezheto);
    connect(m_viselkedes, &FormViselkedes::ctrlEnter, this, [this] { ctrlEnter(); });
}

QPushButton* FormAlap::alapGomb() const {
    // A dialog has one default button; a window with an OK on each tab page has it on one of
    // them, maybe on the page not shown: then the OK of the page shown stands for it.
    QPushButton* alap = nullptr;
    const QList<QPushButton*> gombok = findChildren<QPushButton*>();
    for (QPushButton* b : gombok)
        if (b->isDefault() && b->window() == this) alap = b;
    if (!alap || alap->isVisibleTo(this)) return alap;
    for (QPushButton* b : gombok)
        if (b->window() == this && b->isVisibleTo(this) && b->text() == alap->text()) return b;
    return alap;
}

void FormAlap::done(int r) {
    if (r == QDialog::Accepted && !DatumMezo::mindLezar(this)) return;
    QDialog::done(r);
}

void FormAlap::ctrlEnter() {
    QPushButton* gomb = alapGomb();
    if (!gomb) {
        accept();
        return;
    }
    if (gomb->isEnabled() && gomb->isVisible()) gomb->click();
}
