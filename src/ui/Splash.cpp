/*
 * Shows the start-up picture centred on the primary screen's work area, in a translucent,
 * frameless window that stays on top. unnepi(today) picks the picture and its size. The fade timer
 * starts one second after the first show, and each tick of halvanyit lowers the opacity and
 * repaints. When the fade ends, the window closes and WA_DeleteOnClose frees it.
 */
#include "ui/Splash.h"

#include "ui/Kepek.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

Tfrm_Splash::Tfrm_Splash(const QDate& today) : QWidget(nullptr), m_unnepi(unnepi(today)) {
    setObjectName(QStringLiteral("frm_Splash"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    const int size = m_unnepi ? 300 : 512;
    setFixedSize(size, size);
    m_kep = m_unnepi ? Kepek::UnnepiNyitokep(size) : Kepek::Nyitokep(size);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_fade.setInterval(21);
    connect(&m_fade, &QTimer::timeout, this, &Tfrm_Splash::halvanyit);
}

void Tfrm_Splash::showEvent(QShowEvent*) {
    QTimer::singleShot(1000, this, [this] { m_fade.start(); });
}

void Tfrm_Splash::halvanyit() {
    // Each 21 ms tick takes 10 off. Starting from 255, the value is 35 after 22 ticks and 25 after
    // 23, so the window closes at the 23rd tick, about 0.48 s into the fade.
    m_alpha -= 10;
    if (m_alpha <= 33) {
        m_fade.stop();
        close();
        return;
    }
    setWindowOpacity(m_alpha / 255.0);
    update();
}

void Tfrm_Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(m_alpha / 255.0);
    p.drawPixmap(0, 0, m_kep);
}
