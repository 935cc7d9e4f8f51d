/*
 * Lets a test act on a modal dialog that a later, blocking call will open. amikorNyitva starts a 5
 * ms timer owned by the application. Each tick checks the active modal widget, and once it is a
 * visible QDialog with the wanted object name (any name when `nev` is empty), it stops the timer,
 * activates the dialog and runs `lepesek`. A dialog still open afterwards fails the test and is
 * rejected. The Allapot shared with the returned Varakozas records whether the dialog appeared and
 * lets leallit stop the timer early.
 */
#include "support/ModalVezerlo.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace modal {

struct Varakozas::Allapot {
    QPointer<QTimer> idozito;
    bool megjelent = false;
};

bool Varakozas::megjelent() const {
    return m_allapot && m_allapot->megjelent;
}

void Varakozas::leallit() {
    // The QPointer turns null once the timer has deleted itself, so a late leallit does nothing.
    if (!m_allapot || !m_allapot->idozito) return;
    m_allapot->idozito->stop();
    m_allapot->idozito->deleteLater();
}

Varakozas amikorNyitva(const QString& nev, std::function<void(QDialog*)> lepesek) {
    auto allapot = std::make_shared<Varakozas::Allapot>();
    auto* idozito = new QTimer(qApp);
    allapot->idozito = idozito;
    auto probak = std::make_shared<int>(0);
    QObject::connect(idozito, &QTimer::timeout, idozito, [=] {
        // Gives up silently after 1000 ticks, at least five seconds. megjelent stays false, for
        // the test to check.
        if (++*probak > 1000) {
            idozito->stop();
            idozito->deleteLater();
            return;
        }
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || (!nev.isEmpty() && d->objectName() != nev) || !d->isVisible()) return;
        idozito->stop();
        idozito->deleteLater();
        allapot->megjelent = true;
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        // Notices whether `lepesek` deleted the dialog, so it is not touched afterwards.
        QPointer<QDialog> orzo(d);
        lepesek(d);
        if (orzo && orzo->isVisible()) {
            // An earlier failure is kept as the reported one, but the dialog is still rejected so
            // the blocked call returns.
            if (!QTest::currentTestFailed())
                QTest::qFail(
                    qPrintable(QStringLiteral("%1 left open").arg(nev.isEmpty() ? d->objectName() : nev)),
                    __FILE__, __LINE__);
            orzo->reject();
        }
    });
    idozito->start(5);
    return Varakozas(allapot);
}

void gepel(QWidget* w, const QString& szoveg) {
    // Each character goes as text with Qt::Key_unknown, so the widget sees the character itself
    // and no key code.
    for (QChar c : szoveg)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace modal
