#include "ui/FormViselkedes.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QToolButton>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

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
            m_keretVar = false;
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

    if (event->type() == QEvent::ShortcutOverride && watched == m_fokusz &&
        ablakParancs(static_cast<QKeyEvent*>(event))) {
        // Not taken by the field: the window's shortcut runs.
        event->ignore();
        return true;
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

bool FormViselkedes::ablakParancs(const QKeyEvent* e) const {
    // Typing stays typing: a character, and the keys that move in or delete from a text, without
    // Ctrl or Alt.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mod == Qt::NoModifier) {
        if (!e->text().isEmpty() && e->text().at(0).isPrint()) return false;
        switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (!(e->modifiers() & Qt::ShiftModifier) || e->key() != Qt::Key_Delete) return false;
            break;
        default:
            break;
        }
    }
    const QKeySequence billentyu(e->keyCombination());
    // Actions and shortcuts of this window, not of a dialog it owns.
    auto sajat = [this](const QObject* o) {
        for (o = o->parent(); o; o = o->parent())
            if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window() == m_ablak;
        return false;
    };
    // A widget shortcut counts where it was given to the focused field itself (a search box that
    // copies the list's row on Ctrl+C), not where it belongs to another widget.
    auto ittEl = [this](const QAction* a) {
        return a->shortcutContext() != Qt::WidgetShortcut ||
               (m_fokusz && m_fokusz->actions().contains(const_cast<QAction*>(a)));
    };
    auto egyezik = [&](const QAction* a) {
        return a->isEnabled() && ittEl(a) && a->shortcuts().contains(billentyu) && sajat(a);
    };
    for (const QAction* a : m_ablak->actions())
        if (egyezik(a)) return true;
    for (const QAction* a : m_ablak->findChildren<QAction*>())
        if (egyezik(a)) return true;
    for (const QShortcut* s : m_ablak->findChildren<QShortcut*>())
        if (s->isEnabled() && (s->context() != Qt::WidgetShortcut || s->parent() == m_fokusz) &&
            s->keys().contains(billentyu) && sajat(s))
            return true;
    return false;
}

bool FormViselkedes::enterLep(QWidget* w) const {
    // A grid's cell editor takes Enter itself: it writes the cell and stays on the row.
    for (QWidget* p = w; p && p != m_ablak; p = p->parentWidget())
        if (p->property(EnterMaradProp).toBool() || (p != w && qobject_cast<QAbstractItemView*>(p)))
            return false;
    QWidget* cel = festendo(w);
    if (cel) return !memo(cel);
    // Check boxes and radio buttons are fields too; other buttons are pressed by Enter, and
    // lists and grids leave it to the window (default button, editing).
    return qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

namespace {

// Radio buttons of one choice are one field: Enter leaves the choice, it does not walk its options.
bool egyValasztas(const QWidget* a, const QWidget* b) {
    const auto* ra = qobject_cast<const QRadioButton*>(a);
    const auto* rb = qobject_cast<const QRadioButton*>(b);
    if (!ra || !rb) return false;
    if (ra->group() || rb->group()) return ra->group() == rb->group();
    return ra->autoExclusive() && rb->autoExclusive() && ra->parentWidget() == rb->parentWidget();
}

} // namespace

void FormViselkedes::kovetkezoFokusz(QWidget* w) {
    // The next field in tab order, as Tab would choose it; not Tab itself, because a date field
    // uses Tab to step between its day, month and year. Buttons are passed by: Enter on the last
    // field accepts the dialog at once (its default button), rather than stopping on a button
    // where a second Enter would press whichever button that is.
    QWidget* n = w;
    bool korbe = false; // passed the window's start: what follows comes before `w`
    for (;;) {
        n = n->nextInFocusChain();
        if (!n || n == w) return;
        if (n == m_ablak) korbe = true;
        if (n->window() != m_ablak || !(n->focusPolicy() & Qt::TabFocus) || n->focusProxy() ||
            !n->isVisibleTo(m_ablak) || !n->isEnabled() || w->isAncestorOf(n) || egyValasztas(w, n))
            continue;
        const auto* gomb = qobject_cast<const QPushButton*>(n);
        if (gomb && gomb->isDefault()) break;
        if (gomb || qobject_cast<const QToolButton*>(n)) continue;
        if (korbe) break;
        n->setFocus(Qt::TabFocusReason);
        return;
    }
    if (qobject_cast<QDialog*>(m_ablak)) Q_EMIT ctrlEnter();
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
    // A focused button is painted as well: where Enter or Space goes must be seen at a glance.
    QWidget* cel = festendo(uj);
    if (!cel && qobject_cast<QPushButton*>(uj)) cel = uj;
    festes(cel);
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
    if (!m_meretezheto && m_ablak->layout()) {
        m_ablak->layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Its final size now, so that the work area holds all of it.
        m_ablak->layout()->activate();
    }
    const QString szakasz = m_ablak->objectName();
    int left = 10, top = 10;
    if (m_meretezheto) {
        if (!m_alapMeret.isValid()) m_alapMeret = m_ablak->size();
        int width = m_alapMeret.width(), height = m_alapMeret.height();
        Seged::MeretOlvas(szakasz, left, top, height, width);
        m_ablak->resize(width, height);
    } else {
        Seged::HelyOlvas(szakasz, left, top);
    }
    if (m_kozepre) {
        const QScreen* kepernyo = m_ablak->screen();
        if (kepernyo) {
            QRect r = m_ablak->frameGeometry();
            r.moveCenter(kepernyo->availableGeometry().center());
            m_ablak->move(r.topLeft());
        }
        return;
    }
    keretHelyre(QPoint(left, top));
}

QRect FormViselkedes::kepernyonBelul(const QRect& keret, const QRect& terulet) {
    QRect r = keret;
    if (terulet.isEmpty()) return r;
    // A window larger than the area keeps its top left corner in it.
    if (r.width() <= terulet.width() && r.right() > terulet.right()) r.moveRight(terulet.right());
    if (r.height() <= terulet.height() && r.bottom() > terulet.bottom()) r.moveBottom(terulet.bottom());
    if (r.left() < terulet.left() || r.left() > terulet.right()) r.moveLeft(terulet.left());
    if (r.top() < terulet.top() || r.top() > terulet.bottom()) r.moveTop(terulet.top());
    return r;
}

QRect FormViselkedes::munkaTerulet(const QPoint& hely) const {
    QRect terulet = Seged::MunkaTerulet();
    if (terulet.isEmpty()) {
        const QScreen* kepernyo = QGuiApplication::screenAt(hely);
        if (!kepernyo) kepernyo = m_ablak->screen();
        if (kepernyo) terulet = kepernyo->availableGeometry();
    }
    return terulet;
}

void FormViselkedes::kepernyoreIgazit() {
    // Once the window manager has framed the window. A window resized after it was placed (in
    // its own show handler, or by its layout) loses the placement's "this is the frame's
    // position" and would come up a title bar lower (and, clamped, off the top): now that the
    // frame is known, the frame goes where it was meant to be, inside the work area.
    if (!m_keretVar || !m_ablak->isVisible()) return;
    const QRect keret = m_ablak->frameGeometry();
    if (keret == m_ablak->geometry()) {
        // Not framed yet: look again shortly (a window that no manager frames stops being
        // looked at after a second).
        if (++m_keretProba < 40) QTimer::singleShot(25, this, &FormViselkedes::kepernyoreIgazit);
        return;
    }
    m_keretVar = false;
    const QRect cel = kepernyonBelul(QRect(m_keretCel, keret.size()), munkaTerulet(m_keretCel));
    if (cel.topLeft() != keret.topLeft()) m_ablak->move(cel.topLeft());
}

void FormViselkedes::keretHelyre(const QPoint& hely) {
    // The stored position is the frame's (what pos() gives once the window manager has framed the
    // window). Before the window is first mapped its frame is unknown and move() would place the
    // client area there, a title bar lower on every opening; the native window is told that the
    // position includes the frame.
    const QRect kliens = m_ablak->geometry();
    const QRect keret = m_ablak->frameGeometry();
    const QMargins margo(kliens.left() - keret.left(), kliens.top() - keret.top(),
                         keret.right() - kliens.right(), keret.bottom() - kliens.bottom());
    const QRect cel = kepernyonBelul(QRect(hely, m_ablak->size().grownBy(margo)), munkaTerulet(hely));
    m_ablak->move(cel.topLeft());
    QWindow* ablak = m_ablak->windowHandle();
    if (ablak && margo.isNull() && !m_ablak->testAttribute(Qt::WA_Mapped))
        ablak->setFramePosition(cel.topLeft());
    // Checked again when the frame is known (kepernyoreIgazit).
    m_keretCel = cel.topLeft();
    m_keretVar = margo.isNull();
    m_keretProba = 0;
    if (m_keretVar) QTimer::singleShot(0, this, &FormViselkedes::kepernyoreIgazit);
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
