#include "ui/FormAlap.h"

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
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == this) return b;
    return nullptr;
}

void FormAlap::ctrlEnter() {
    QPushButton* gomb = alapGomb();
    if (!gomb) {
        accept();
        return;
    }
    if (gomb->isEnabled() && gomb->isVisible()) gomb->click();
}
