#include "ui/FormViselkedes.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

namespace {

const char* const EnterMaradProp = "lapinda_enterMarad";
const char* const MuveletProp = "lapinda_muveletFigyelt";

// The widget that shows the focus colour for focus widget `w`: the combo or spin box around an
// inner line edit, the memo around its viewport.
QWidget* festendo(QWidget* w) {
    if (!w) return nullptr;
    QWidget* szulo = w->parentWidget();
    if (qobject_cast<QLineEdit*>(w) && szulo &&
        (qobject_cast<QComboBox*>(szulo) || qobject_cast<QAbstractSpinBox*>(szulo)))
        return szulo;
    if (szulo && (qobject_cast<QPlainTextEdit*>(szulo) || qobject_cast<QTextEdit*>(szulo))) return szulo;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return w;
    return nullptr;
}

bool memo(const QWidget* w) {
    return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

bool enterGomb(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

QColor FormViselkedes::fokuszSzin() {
    return QColor(166, 202, 240);
}

FormViselkedes::FormViselkedes(QWidget* ablak, bool meretezheto)
    : QObject(ablak), m_ablak(ablak), m_meretezheto(meretezheto) {
    m_ablak->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FormViselkedes::fokuszValtozott);
    betumeretAlkalmaz();
}

FormViselkedes::~FormViselkedes() {
    if (m_fokusz) m_fokusz->removeEventFilter(this);
}

void FormViselkedes::betumeretAlkalmaz() {
    if (Beall.FontSize <= 0) return;
    QFont f = m_ablak->font();
    if (f.pointSize() != Beall.FontSize) {
        f.setPointSize(Beall.FontSize);
        m_ablak->setFont(f);
    }
}

void FormViselkedes::enterMarad(QWidget* widget, bool marad) {
    widget->setProperty(EnterMaradProp, marad);
}

void FormViselkedes::muveletFigyel(QAction* action) {
    if (!m_muveletNaplo || action->property(MuveletProp).toBool()) return;
    action->setProperty(MuveletProp, true);
    QWidget* ablak = m_ablak;
    connect(action, &QAction::triggered, this,
            [ablak, action] { UtolsoMuvelet::rogzit(ablak->objectName(), action->objectName()); });
}

void FormViselkedes::muveletekFelkeres() {
    m_felkeresVar = false;
    if (!m_muveletNaplo) return;
    for (QAction* a : m_ablak->findChildren<QAction*>())
        muveletFigyel(a);
    for (QAction* a : m_ablak->actions())
        muveletFigyel(a);
}

bool FormViselkedes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ablak) {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous()) megjelenik();
            break;
        case QEvent::Hide:
            if (!event->spontaneous()) eltunik();
            break;
        case QEvent::ChildAdded:
        case QEvent::ActionAdded:
            // Children are announced before they are fully built: look at them once the
            // current work is done.
            if (m_muveletNaplo && !m_felkeresVar) {
                m_felkeresVar = true;
                QMetaObject::invokeMethod(this, &FormViselkedes::muveletekFelkeres, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }

    if (event->type() == QEvent::KeyPress && (watched == m_ablak || watched == m_fokusz)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (enterGomb(ke)) {
            const Qt::KeyboardModifiers mod = ke->modifiers() & ~Qt::KeypadModifier;
            if (mod == Qt::ControlModifier) {
                Q_EMIT ctrlEnter();
                return true;
            }
            if (mod == Qt::NoModifier && watched == m_fokusz && enterLep(m_fokusz)) {
                kovetkezoFokusz(m_fokusz);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

bool FormViselkedes::enterLep(QWidget* w) const {
    for (QWidget* p = w; p && p != m_ablak; p = p->parentWidget())
        if (p->property(EnterMaradProp).toBool()) return false;
    QWidget* cel = festendo(w);
    if (cel) return !memo(cel);
    // Check boxes and radio buttons are fields too; other buttons are pressed by Enter, and
    // lists and grids leave it to the window (default button, editing).
    return qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

void FormViselkedes::kovetkezoFokusz(QWidget* w) {
    // The next control in tab order, as Tab would choose it; not Tab itself, because a date
    // field uses Tab to step between its day, month and year.
    QWidget* n = w;
    for (;;) {
        n = n->nextInFocusChain();
        if (!n || n == w) return;
        if (n->window() == m_ablak && (n->focusPolicy() & Qt::TabFocus) && !n->focusProxy() &&
            n->isVisibleTo(m_ablak) && n->isEnabled() && !w->isAncestorOf(n)) {
            n->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FormViselkedes::fokuszValtozott(QWidget* regi, QWidget* uj) {
    Q_UNUSED(regi);
    if (m_fokusz) {
        m_fokusz->removeEventFilter(this);
        m_fokusz = nullptr;
    }
    festesVissza();
    if (!uj || uj->window() != m_ablak) return;
    m_fokusz = uj;
    uj->installEventFilter(this);
    festes(festendo(uj));
}

void FormViselkedes::festes(QWidget* w) {
    if (!w) return;
    m_festett = w;
    m_sajatPaletta = w->testAttribute(Qt::WA_SetPalette);
    m_eredetiPaletta = w->palette();
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fokuszSzin());
    p.setColor(QPalette::Button, fokuszSzin());
    w->setPalette(p);
}

void FormViselkedes::festesVissza() {
    if (!m_festett) return;
    // A widget that had no palette of its own goes back to inheriting the window's.
    m_festett->setPalette(m_sajatPaletta ? m_eredetiPaletta : QPalette());
    m_festett = nullptr;
}

void FormViselkedes::megjelenik() {
    betumeretAlkalmaz();
    muveletekFelkeres();
    if (!m_geometria) return;
    if (!m_meretezheto && m_ablak->layout()) m_ablak->layout()->setSizeConstraint(QLayout::SetFixedSize);
    const QString szakasz = m_ablak->objectName();
    if (m_meretezheto) {
        if (!m_alapMeret.isValid()) m_alapMeret = m_ablak->size();
        int left = 10, top = 10;
        int width = m_alapMeret.width(), height = m_alapMeret.height();
        Seged::MeretOlvas(szakasz, left, top, height, width);
        m_ablak->resize(width, height);
        if (!m_kozepre) m_ablak->move(left, top);
    } else {
        int left = 10, top = 10;
        Seged::HelyOlvas(szakasz, left, top);
        if (!m_kozepre) m_ablak->move(left, top);
    }
    if (m_kozepre) {
        const QScreen* kepernyo = m_ablak->screen();
        if (kepernyo) {
            QRect r = m_ablak->frameGeometry();
            r.moveCenter(kepernyo->availableGeometry().center());
            m_ablak->move(r.topLeft());
        }
    }
}

void FormViselkedes::eltunik() {
    festesVissza();
    if (!m_geometria) return;
    const QString szakasz = m_ablak->objectName();
    const QPoint hely = m_ablak->pos();
    if (m_meretezheto)
        Seged::MeretIr(szakasz, hely.x(), hely.y(), m_ablak->height(), m_ablak->width());
    else
        Seged::HelyIr(szakasz, hely.x(), hely.y());
}
