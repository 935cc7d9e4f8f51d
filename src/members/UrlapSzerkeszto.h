#pragma once

#include "ui/SzerkesztoAblak.h"

class QFormLayout;
class QLineEdit;
class QPushButton;

// The small row editors of the members subsystem (member types, fee titles): labelled line edits
// bound to columns, one under the other, and the OK / Mégsem row. A window adds its fields in
// order with mezoSor(); the first field has the focus when the editor opens.
class UrlapSzerkeszto : public SzerkesztoAblak {
    Q_OBJECT
public:
    UrlapSzerkeszto(const QString& formNev, const QString& tabla, const QString& kulcsMezo,
                    QWidget* parent = nullptr);

    QPushButton* btnOK;
    QPushButton* btnMegsem;

protected:
    // A line edit named `nev` bound to `mezo`, under the label `cimke` (which names it for
    // Alt+letter), appended to the form.
    QLineEdit* mezoSor(const QString& cimke, const QString& mezo, const QString& nev);
    void betoltve() override;

private:
    QFormLayout* m_urlap;
    QLineEdit* m_elso = nullptr;
};
