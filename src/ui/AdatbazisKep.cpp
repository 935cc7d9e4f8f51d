/*
 * Draws the program's database picture at any square size. The painter is scaled so that every
 * coordinate lies in a 100 by 100 box. Three shaded discs are drawn from the bottom up, then an
 * open book with ruled pages is painted over their lower right. The pixmap starts transparent, so
 * only the drawn shapes show.
 */
#include "ui/AdatbazisKep.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace AdatbazisKep {

QPixmap kep(int meret) {
    QPixmap pm(meret, meret);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // For example, meret 96 gives a scale of 0.96, so the book's right edge at 96 lands at about
    // 92 pixels.
    p.scale(meret / 100.0, meret / 100.0);

    // The drum: three stacked discs.
    const QColor perem(40, 70, 120);
    QLinearGradient test(15, 0, 75, 0);
    test.setColorAt(0, QColor(90, 140, 210));
    test.setColorAt(0.5, QColor(160, 200, 245));
    test.setColorAt(1, QColor(70, 115, 185));
    p.setPen(QPen(perem, 1.5));
    // Drawing starts with the lowest disc (i = 2, top at y = 48) and ends with i = 0 (y = 12), so
    // each higher disc is painted over the one under it.
    for (int i = 2; i >= 0; --i) {
        const double y = 12 + i * 18;
        QPainterPath palast;
        palast.moveTo(15, y + 6);
        palast.lineTo(15, y + 20);
        // The lower half of the 60 by 12 ellipse (from 180 degrees, sweeping 180) closes the side
        // at its bottom, from x 15 to 75 at y + 20.
        palast.arcTo(15, y + 14, 60, 12, 180, 180);
        palast.lineTo(75, y + 6);
        palast.closeSubpath();
        p.setBrush(test);
        p.drawPath(palast);
        p.setBrush(QColor(185, 215, 250));
        p.drawEllipse(QRectF(15, y, 60, 12));
    }

    // The open book in front, lower right.
    const QColor lap(252, 250, 240);
    const QColor kotes(150, 40, 40);
    p.setPen(QPen(kotes.darker(130), 1.5));
    p.setBrush(kotes);
    QPainterPath borito;
    borito.moveTo(38, 66);
    borito.quadTo(64, 58, 67, 70);
    borito.quadTo(70, 58, 96, 66);
    borito.lineTo(96, 94);
    borito.quadTo(70, 86, 67, 97);
    borito.quadTo(64, 86, 38, 94);
    borito.closeSubpath();
    p.drawPath(borito);
    p.setBrush(lap);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    QPainterPath bal, jobb;
    bal.moveTo(41, 65);
    bal.quadTo(63, 58, 67, 68);
    bal.lineTo(67, 94);
    bal.quadTo(63, 84, 41, 91);
    bal.closeSubpath();
    jobb.moveTo(93, 65);
    jobb.quadTo(71, 58, 67, 68);
    jobb.lineTo(67, 94);
    jobb.quadTo(71, 84, 93, 91);
    jobb.closeSubpath();
    p.drawPath(bal);
    p.drawPath(jobb);
    p.setPen(QPen(QColor(150, 150, 160), 1));
    // Four pairs of page lines, 5 apart from y = 70, each rising 2 units towards the spine at 67.
    for (int i = 0; i < 4; ++i) {
        const double y = 70 + i * 5;
        p.drawLine(QPointF(46, y), QPointF(62, y - 2));
        p.drawLine(QPointF(72, y - 2), QPointF(88, y));
    }
    return pm;
}

} // namespace AdatbazisKep
