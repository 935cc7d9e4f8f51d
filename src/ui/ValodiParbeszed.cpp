/*
 * Implements Parbeszed with real Qt dialogs: message boxes with Hungarian button texts, Qt's file
 * and folder pickers, and a text prompt laid out by hand from font metrics. Each method that runs
 * its own exec() first puts an AktivVisszaallit on the stack. Whichever window was active is then
 * activated again when the call returns, by any path. The file and folder pickers return Qt's
 * result directly and do not restore activation.
 */
#include "ui/ValodiParbeszed.h"

#include "ui/GombSor.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace {

// Nincs, like any value not listed, reaches the final return and gives NoIcon.
QMessageBox::Icon qtIkon(Parbeszed::Ikon ikon) {
    switch (ikon) {
    case Parbeszed::Ikon::Kerdes:
        return QMessageBox::Question;
    case Parbeszed::Ikon::Informacio:
        return QMessageBox::Information;
    case Parbeszed::Ikon::Figyelmeztetes:
        return QMessageBox::Warning;
    case Parbeszed::Ikon::Hiba:
        return QMessageBox::Critical;
    case Parbeszed::Ikon::Nincs:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window that was active before a box is active again after it.
class AktivVisszaallit {
public:
    // Captured at construction, before the box exists and takes activation.
    AktivVisszaallit() : m_window(QApplication::activeWindow()) {}
    ~AktivVisszaallit() {
        // The QPointer turns null if that window is deleted while the box is open, so a destroyed
        // window is never touched; a hidden one is skipped too.
        if (m_window && m_window->isVisible()) m_window->activateWindow();
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

bool ValodiParbeszed::kerdes(QWidget* owner, const QString& caption, const QString& text, Ikon ikon,
                             Alap alap) {
    AktivVisszaallit visszaallit;
    // NoButton leaves the box empty, so the two buttons below can carry Hungarian texts with the
    // Yes and No roles.
    QMessageBox box(qtIkon(ikon), caption, text, QMessageBox::NoButton, owner);
    QPushButton* igen = box.addButton(QStringLiteral("Igen"), QMessageBox::YesRole);
    QPushButton* nem = box.addButton(QStringLiteral("Nem"), QMessageBox::NoRole);
    box.setDefaultButton(alap == Alap::Nem ? nem : igen);
    box.exec();
    // Only a press of Igen returns true; Nem, Esc or closing the box all answer false.
    return box.clickedButton() == igen;
}

void ValodiParbeszed::uzenet(QWidget* owner, Fajta fajta, const QString& caption, const QString& text) {
    AktivVisszaallit visszaallit;
    // Every kind other than Hiba and Figyelmeztetes gets the information icon.
    const QMessageBox::Icon icon = fajta == Fajta::Hiba             ? QMessageBox::Critical
                                   : fajta == Fajta::Figyelmeztetes ? QMessageBox::Warning
                                                                    : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, owner);
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}

QString ValodiParbeszed::megnyitandoFajl(QWidget* owner, const QString& caption, const QString& dir,
                                         const QString& filter) {
    // Qt returns an empty string when the picker is cancelled; the same holds for the two pickers
    // below.
    return QFileDialog::getOpenFileName(owner, caption, dir, filter);
}

QString ValodiParbeszed::mentendoFajl(QWidget* owner, const QString& caption, const QString& dir,
                                      const QString& filter) {
    return QFileDialog::getSaveFileName(owner, caption, dir, filter);
}

QString ValodiParbeszed::mappa(QWidget* owner, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(owner, caption, dir);
}

bool ValodiParbeszed::szovegBeker(const QString& caption, const QString& prompt, const QString& mask,
                                  QString& value) {
    AktivVisszaallit visszaallit;
    // Parented on the active window, since this call is given no owner widget, and centred on the
    // primary screen further down.
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFont(QApplication::font());

    // Measured in quarters of the average letter width and eighths of the text height.
    const QFontMetrics fm(dialog.font());
    // The average width of these 52 letters sets the horizontal unit, kept at least 1 so that no
    // size collapses to zero.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int cx = std::max(1, fm.horizontalAdvance(letters) / int(letters.size()));
    const int cy = fm.height();

    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    // Example: with an average letter of 8 pixels, cx is 8, so the label is 164*8/4 = 328 pixels
    // wide, 16 pixels from the left and one text height from the top.
    const int labelWidth = 164 * cx / 4;
    // heightForWidth lets a wrapped prompt grow downward instead of being cut off.
    label->setGeometry(8 * cx / 4, 8 * cy / 8, labelWidth, label->heightForWidth(labelWidth));

    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("Edit"));
    if (!mask.isEmpty()) edit->setInputMask(mask);
    // Input is capped at 255 characters. The starting value is selected, so typing replaces it.
    edit->setMaxLength(255);
    edit->setText(value);
    edit->selectAll();
    // bottom() is the label's last pixel row, so +1 is the first row below it, and the edit sits 5
    // pixels under that.
    edit->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, labelWidth, edit->sizeHint().height());

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    // Buttons are 50 quarter-letters wide and 14 eighths of a line tall, at 38 and 92 quarters
    // from the left. With cx 8 they are 100 pixels wide, at x 76 and 184.
    const QSize buttonSize(50 * cx / 4, 14 * cy / 8);
    const GombSor::Gombok g = GombSor::elfogadElvet(&dialog);
    // In this box a focused Mégsem becomes the default button, as Qt's dialog buttons do.
    g.megsem->setAutoDefault(true);
    g.ok->setGeometry(QRect(QPoint(38 * cx / 4, buttonTop), buttonSize));
    g.megsem->setGeometry(QRect(QPoint(92 * cx / 4, buttonTop), buttonSize));

    // Fixed width of 180 quarters (360 pixels at cx 8), and 13 pixels of margin under the buttons.
    dialog.setFixedSize(180 * cx / 4, buttonTop + buttonSize.height() + 13);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    edit->setFocus();

    // On rejection, `value` keeps what the caller passed in.
    if (dialog.exec() != QDialog::Accepted) return false;
    value = edit->text();
    return true;
}
