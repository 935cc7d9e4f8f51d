/*
 * Turns the date spin box into a field that takes a date as one typed text. keyPressEvent catches
 * date characters, Backspace and Delete, builds the new text from eleje() and hands it to gepelt,
 * which writes it with the line edit's signals blocked and sets m_gepel. While m_gepel is set,
 * validate and fixup keep the spin box's section reading out. beolvas turns the text into a date
 * through szovegbol and clears m_gepel only on success. lezar and mindLezar read a pending text on
 * demand, which lets a window stay open.
 */
#include "ui/DatumMezo.h"

#include "core/Seged.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>

namespace {

bool datumJel(QChar c) {
    return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('/');
}

} // namespace

DatumMezo::DatumMezo(QWidget* parent) : QDateEdit(parent) {
    setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    // The filter lets eventFilter see the calendar's Show event.
    calendarWidget()->installEventFilter(this);
}

QDate DatumMezo::szovegbol(const QString& szoveg, const QDate& legkorabbi) {
    QString s = szoveg.trimmed();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // Only the program's own order: a year of four digits, then month and day.
    static const QRegularExpression forma(
        QStringLiteral("^(\\d{4})(?:(\\d{2})(\\d{2})|[.\\-](\\d{1,2})[.\\-](\\d{1,2}))$"));
    const QRegularExpressionMatch m = forma.match(s);
    if (!m.hasMatch()) return QDate();
    // Group 4 is filled only by the separated form: "2027.1.5" gives 2027-01-05 from groups 4 and
    // 5, and "20270120" gives 2027-01-20 from groups 2 and 3.
    const bool tagolt = !m.captured(4).isEmpty();
    const QDate d(m.captured(1).toInt(), m.captured(tagolt ? 4 : 2).toInt(),
                  m.captured(tagolt ? 5 : 3).toInt());
    // An impossible day or month, as in 2027.02.30, makes an invalid QDate and is refused like a
    // date before legkorabbi.
    if (!d.isValid() || d < legkorabbi) return QDate();
    return d;
}

bool DatumMezo::lehetUres() const {
    return !specialValueText().isEmpty();
}

bool DatumMezo::ures() const {
    return lehetUres() && date() == minimumDate();
}

QString DatumMezo::eleje() const {
    const QLineEdit* e = lineEdit();
    // An empty field shows the special value text, which must not become the start of the new
    // typing.
    if (!m_gepel && ures()) return QString();
    const int hol = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return e->text().left(hol);
}

void DatumMezo::gepelt(const QString& szoveg) {
    m_gepel = true;
    {
        // The spin box must not read the text section by section while it is typed.
        const QSignalBlocker csend(lineEdit());
        lineEdit()->setText(szoveg);
        lineEdit()->setCursorPosition(int(szoveg.size()));
    }
    // A complete date is taken at once, so that what the window holds follows the typing.
    const QString s = szoveg.trimmed();
    // Read at ten characters or at eight digits only: "2027.01.2" waits, while "2027.01.20" and
    // "20270120" are read. A failed read leaves the typing going on.
    if (s.size() >= 10 || (s.size() == 8 && !s.contains(QRegularExpression(QStringLiteral("\\D")))))
        beolvas();
}

bool DatumMezo::beolvas() {
    const QString szoveg = lineEdit()->text().trimmed();
    if (szoveg.isEmpty() && lehetUres()) {
        m_gepel = false;
        setDate(minimumDate());
        return true;
    }
    // In a nullable field the minimum date stands for empty, so the earliest typed date is one day
    // later.
    const QDate legkorabbi = lehetUres() ? minimumDate().addDays(1) : minimumDate();
    const QDate d = szovegbol(szoveg, legkorabbi);
    // m_gepel stays set on failure, so lezar and the focus handlers still see an unread text.
    if (!d.isValid() || d > maximumDate()) return false;
    m_gepel = false;
    setDate(d);
    // The same date as before changes nothing, so the text is put back in the usual form here.
    const QString forma = textFromDateTime(dateTime());
    if (lineEdit()->text() != forma) {
        const QSignalBlocker csend(lineEdit());
        lineEdit()->setText(forma);
    }
    return true;
}

bool DatumMezo::lezar() {
    if (!m_gepel) return true;
    if (beolvas()) return true;
    Seged::HibaUzenet(QStringLiteral("Érvénytelen dátum: ") + lineEdit()->text().trimmed() +
                          QStringLiteral("\r\nA dátum formája: éééé.hh.nn"),
                      window());
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool DatumMezo::mindLezar(QWidget* ablak) {
    // Stops at the first refused field, so only one message is shown and the later fields stay
    // unread.
    for (DatumMezo* d : ablak->findChildren<DatumMezo*>())
        if (!d->lezar()) return false;
    return true;
}

QValidator::State DatumMezo::validate(QString& input, int& pos) const {
    if (m_gepel) return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatumMezo::fixup(QString& input) const {
    if (!m_gepel) QDateEdit::fixup(input);
}

void DatumMezo::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad flag are ignored, so keypad digits and shifted characters count as
    // typing; Ctrl or Alt combinations go on to the spin box.
    const Qt::KeyboardModifiers mod = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString t = event->text();
    if (mod == Qt::NoModifier && t.size() == 1 && datumJel(t.at(0))) {
        QString s = eleje() + t;
        if (s.size() > 10) s = s.left(10);
        gepelt(s);
        event->accept();
        return;
    }
    if (mod == Qt::NoModifier && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        QString s = eleje();
        const QLineEdit* e = lineEdit();
        // Backspace without a selection also drops the character before the cursor; otherwise only
        // what lies from the cursor or the selection onward goes.
        if (event->key() == Qt::Key_Backspace && !e->hasSelectedText() && !s.isEmpty()) s.chop(1);
        gepelt(s);
        event->accept();
        return;
    }
    if (m_gepel) {
        // Stepping or anything else works on a date, not on a half-typed text.
        if (!beolvas()) {
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DatumMezo::focusOutEvent(QFocusEvent* event) {
    if (m_gepel && !beolvas()) {
        // Left as typed: the window refuses to accept it (lezar()) rather than reading it otherwise.
        QWidget::focusOutEvent(event);
        return;
    }
    QDateEdit::focusOutEvent(event);
}

bool DatumMezo::focusNextPrevChild(bool next) {
    // Returning true without moving keeps the focus in the field while its text is no date.
    if (m_gepel && !beolvas()) return true;
    return QDateEdit::focusNextPrevChild(next);
}

bool DatumMezo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == calendarWidget() && ures())
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    return QDateEdit::eventFilter(watched, event);
}
