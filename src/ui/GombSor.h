#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QWidget;

// The "OK" / "Mégsem" pair most dialogs end with. OK is the default button (Enter in the dialog's
// fields presses it), and Mégsem does not become the default when it gets the focus. The buttons
// are named btnOK and btnMegsem (tests find them by these names).
namespace GombSor {

struct Gombok {
    QPushButton* ok = nullptr;
    QPushButton* megsem = nullptr;
};

// The two buttons on `ablak`, in no layout yet (a window that places them by hand takes them so).
// A few windows caption or name their OK button otherwise ("Rendben", btnOk).
Gombok letrehoz(QWidget* ablak, const QString& okFelirat = QStringLiteral("OK"),
                const QString& okNev = QStringLiteral("btnOK"));

// OK runs `okSlot` and Mégsem `megsemSlot` of `cel`.
template <typename Cel, typename OkSlot, typename MegsemSlot>
void kot(const Gombok& g, const Cel* cel, OkSlot okSlot, MegsemSlot megsemSlot) {
    QObject::connect(g.ok, &QPushButton::clicked, cel, okSlot);
    QObject::connect(g.megsem, &QPushButton::clicked, cel, megsemSlot);
}

// The buttons of a plain dialog: OK accepts it, Mégsem rejects it.
Gombok elfogadElvet(QDialog* ablak);

// The row under the dialog: the `bal` widgets at the left edge, then OK and Mégsem at the right.
QHBoxLayout* sor(const Gombok& g, std::initializer_list<QWidget*> bal = {});

} // namespace GombSor
