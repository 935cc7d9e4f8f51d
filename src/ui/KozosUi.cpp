/*
 * Fills combo boxes from the first column of a query and capitalises the first letter typed into
 * an empty edit control. Both fillers build the whole item list with ListaFeltolt before they
 * clear the box, then set the shown text depending on whether the box is editable. NagyKezdobetu
 * decides the case of one keystroke from whether the control is empty. NagyKezdobetuBeallit
 * attaches an event filter that applies it to each key press, replacing the press with an
 * upper-case copy that carries Shift.
 */
#include "ui/KozosUi.h"

#include "core/KozosDB.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace KozosDB {

namespace {

// The leading item comes first and the query rows follow; an empty elsoElem adds nothing.
QStringList elemek(const QString& sql, const QString& elsoElem) {
    QStringList l;
    if (!elsoElem.isEmpty()) l << elsoElem;
    ListaFeltolt(l, sql);
    return l;
}

} // namespace

void ComboFeltolt(QComboBox* combo, const QString& sql, const QString& elsoElem) {
    const QStringList l = elemek(sql, elsoElem); // reads everything before touching the box
    combo->clear();
    combo->addItems(l);
    if (combo->isEditable()) {
        // Qt selects the first item added; here the text is the first item only when one was given.
        combo->setCurrentIndex(-1);
        combo->setEditText(elsoElem);
    } else if (combo->count() > 0) {
        combo->setCurrentIndex(0);
    }
}

void DbComboFeltolt(QComboBox* combo, const QString& sql, const QString& elsoElem) {
    const QStringList l = elemek(sql, elsoElem);
    // Read before the box is cleared and refilled, so the column's value can be put back as the
    // edit text.
    const QString szoveg = combo->currentText();
    combo->clear();
    combo->addItems(l);
    if (combo->isEditable()) {
        combo->setCurrentIndex(-1);
        combo->setEditText(szoveg);
    } else if (combo->count() > 0) {
        combo->setCurrentIndex(0);
    }
}

QString NagyKezdobetu(const QWidget* control, const QString& billentyu) {
    bool ures = false;
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        ures = e->text().isEmpty();
    else if (const auto* c = qobject_cast<const QComboBox*>(control))
        ures = c->currentText().isEmpty();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(control))
        ures = p->document()->isEmpty();
    else if (const auto* t = qobject_cast<const QTextEdit*>(control))
        ures = t->document()->isEmpty();
    return ures ? billentyu.toUpper() : billentyu;
}

namespace {

class NagyKezdobetuSzuro : public QObject {
public:
    // The filter's parent is the control, so the filter is deleted with it.
    explicit NagyKezdobetuSzuro(QWidget* control) : QObject(control), m_control(control) {}

protected:
    bool eventFilter(QObject* obj, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const QString szoveg = k->text();
        // m_kuld is set while the replacement press is being sent; sendEvent passes that press
        // through this filter again, and the check lets it through instead of recursing.
        if (szoveg.isEmpty() || !szoveg.at(0).isLetter() || m_kuld) return false;
        const QString uj = NagyKezdobetu(m_control, szoveg);
        if (uj == szoveg) return false;
        QKeyEvent masik(QEvent::KeyPress, k->key(), k->modifiers() | Qt::ShiftModifier, uj, k->isAutoRepeat(),
                        ushort(k->count()));
        m_kuld = true;
        QCoreApplication::sendEvent(obj, &masik);
        m_kuld = false;
        // The original press is swallowed. For example, 'k' typed into an empty line edit arrives
        // as 'K' with Shift added, while an already upper-case 'K' is let through unchanged by the
        // check above.
        return true;
    }

private:
    QWidget* m_control;
    bool m_kuld = false;
};

} // namespace

void NagyKezdobetuBeallit(QWidget* control) {
    control->installEventFilter(new NagyKezdobetuSzuro(control));
}

} // namespace KozosDB
