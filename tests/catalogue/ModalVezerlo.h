#pragma once

// Driving the modal dialogs of the catalogue tests: the entry operations run exec() themselves,
// so the steps run from a timer once the dialog is on screen.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace modal {

// Runs `lepesek` on the modal dialog named `nev` as soon as it is shown and active. A dialog the
// steps left open fails the test and is cancelled, so a failed check cannot hang the run; a
// dialog that never comes stops the wait after five seconds.
inline void amikorNyitva(const QString& nev, std::function<void(QDialog*)> lepesek) {
    auto* idozito = new QTimer(qApp);
    auto probak = std::make_shared<int>(0);
    QObject::connect(idozito, &QTimer::timeout, idozito, [=] {
        if (++*probak > 1000) {
            idozito->deleteLater();
            idozito->stop();
            return;
        }
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d->objectName() != nev || !d->isVisible()) return;
        idozito->stop();
        idozito->deleteLater();
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        QPointer<QDialog> orzo(d);
        lepesek(d);
        if (orzo && orzo->isVisible()) {
            if (!QTest::currentTestFailed())
                QTest::qFail(qPrintable(QStringLiteral("%1 left open").arg(nev)), __FILE__, __LINE__);
            orzo->reject();
        }
    });
    idozito->start(5);
}

// Types `szoveg` into `w` one character at a time, Hungarian letters included.
inline void gepel(QWidget* w, const QString& szoveg) {
    for (QChar c : szoveg)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

template <class T> T* elem(QWidget* d, const char* nev) {
    return d->findChild<T*>(QString::fromLatin1(nev));
}

} // namespace modal
