/*
 * Draws the main window's pictures into transparent pixmaps at run time, using antialiased
 * QPainter calls. Every shape is sized as a fraction of the requested side, so one routine serves
 * any size. Ful picks a tab picture by slot, using the private book and disc helpers. Elojegyzes
 * draws the reservation mark, and Betus draws a fixed 32-pixel letter icon. No state is kept
 * between calls: each call builds its own pixmap and painter.
 */
#include "main/Ikonok.h"

#include <QPainter>
#include <QPainterPath>

namespace Ikonok {

namespace {
// Draws a book in `r`: a cover in `c` with a darker outline, then a cream page block starting 12%
// in, then a spine strip 14% wide drawn last, so it overlaps the page's left 2% and hides its
// edge.
void konyv(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(QPen(c.darker(170), r.width() * 0.03));
    p.setBrush(c);
    p.drawRoundedRect(r, r.width() * 0.06, r.width() * 0.06);
    p.setBrush(QColor(250, 246, 230));
    p.drawRect(
        QRectF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.08, r.width() * 0.8, r.height() * 0.84));
    p.setBrush(c);
    p.drawRect(QRectF(r.left(), r.top(), r.width() * 0.14, r.height()));
}

// Draws a disc filling `r`: a radial gradient from light at the centre to dark at the rim, with a
// white hole whose radius is 10% of the width.
void lemez(QPainter& p, const QRectF& r) {
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(230, 230, 240));
    g.setColorAt(0.6, QColor(160, 170, 200));
    g.setColorAt(1, QColor(90, 100, 140));
    p.setPen(QPen(QColor(60, 60, 90), r.width() * 0.02));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setBrush(Qt::white);
    p.drawEllipse(r.center(), r.width() * 0.1, r.width() * 0.1);
}
} // namespace

QPixmap Ful(int slot, int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves an 8% margin on each side; for size 32 the picture area starts at 2.56 and is 26.88
    // pixels square.
    const QRectF r(size * 0.08, size * 0.08, size * 0.84, size * 0.84);
    switch (slot) {
    // The book starts 18% in and is 64% wide, which leaves 18% on the right and centres it.
    case 0: // books
        konyv(p, QRectF(r.left() + r.width() * 0.18, r.top(), r.width() * 0.64, r.height()),
              QColor(170, 40, 40));
        break;
    case 1: { // music: a disc and a note
        lemez(p, r);
        // The stem stands 0.12·size right of the centre and the head is centred 0.04·size right
        // with a 0.08·size radius, so the stem meets the head's right edge.
        p.setPen(QPen(QColor(20, 20, 60), size * 0.06));
        p.drawLine(QPointF(r.center().x() + size * 0.12, r.top() + size * 0.18),
                   QPointF(r.center().x() + size * 0.12, r.center().y() + size * 0.12));
        p.setBrush(QColor(20, 20, 60));
        p.drawEllipse(QPointF(r.center().x() + size * 0.04, r.center().y() + size * 0.14), size * 0.08,
                      size * 0.06);
        break;
    }
    case 2: { // video: a film strip
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        // The strip is the area with 15% cut off at the top and bottom. Each edge gets five holes,
        // stepping 19% from 6%, so the last hole starts at 82% and ends at 92%.
        p.drawRoundedRect(r.adjusted(0, r.height() * 0.15, 0, -r.height() * 0.15), size * 0.05, size * 0.05);
        p.setBrush(Qt::white);
        for (int i = 0; i < 5; ++i) {
            const qreal x = r.left() + r.width() * (0.06 + i * 0.19);
            p.drawRect(QRectF(x, r.top() + r.height() * 0.19, r.width() * 0.1, r.height() * 0.07));
            p.drawRect(QRectF(x, r.bottom() - r.height() * 0.26, r.width() * 0.1, r.height() * 0.07));
        }
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.32, r.width() * 0.84,
                          r.height() * 0.36));
        break;
    }
    case 3: { // sheet music: a staff with notes
        p.setBrush(QColor(252, 250, 240));
        p.setPen(QPen(QColor(120, 110, 90), size * 0.02));
        p.drawRect(r);
        // qMax keeps the staff lines at least one pixel wide at small sizes. The five lines lie
        // 10% apart, from 30% to 70% of the height.
        p.setPen(QPen(Qt::black, qMax(1.0, size * 0.015)));
        for (int i = 0; i < 5; ++i) {
            const qreal y = r.top() + r.height() * (0.3 + i * 0.1);
            p.drawLine(QPointF(r.left() + r.width() * 0.08, y), QPointF(r.right() - r.width() * 0.08, y));
        }
        p.setBrush(Qt::black);
        for (int i = 0; i < 3; ++i) {
            // The notes rise left to right: x is 30, 50 and 70%, y is 65, 55 and 45%. Each stem
            // goes up 0.2·size from near the head's right edge.
            const QPointF c(r.left() + r.width() * (0.3 + i * 0.2), r.top() + r.height() * (0.65 - i * 0.1));
            p.drawEllipse(c, size * 0.05, size * 0.035);
            p.drawLine(c + QPointF(size * 0.045, 0), c + QPointF(size * 0.045, -size * 0.2));
        }
        break;
    }
    case 4: { // periodicals: a folded newspaper
        p.setPen(QPen(QColor(90, 90, 90), size * 0.02));
        p.setBrush(QColor(245, 245, 240));
        p.drawRect(r.adjusted(r.width() * 0.05, 0, -r.width() * 0.05, 0));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.1, r.width() * 0.7,
                          r.height() * 0.12));
        p.setPen(QPen(QColor(130, 130, 130), qMax(1.0, size * 0.02)));
        // Six text lines in two columns, split by a gap of 4% of the width on each side of the
        // centre.
        for (int i = 0; i < 6; ++i) {
            const qreal y = r.top() + r.height() * (0.32 + i * 0.1);
            p.drawLine(QPointF(r.left() + r.width() * 0.15, y),
                       QPointF(r.center().x() - r.width() * 0.04, y));
            p.drawLine(QPointF(r.center().x() + r.width() * 0.04, y),
                       QPointF(r.right() - r.width() * 0.15, y));
        }
        break;
    }
    // Any slot other than 0..4 lands here. The two figures are centred at 35% and 65% of the
    // width.
    default: { // members: two people
        const QColor colors[] = {QColor(60, 110, 170), QColor(200, 120, 50)};
        for (int i = 0; i < 2; ++i) {
            const qreal cx = r.left() + r.width() * (0.35 + i * 0.3);
            p.setPen(Qt::NoPen);
            p.setBrush(colors[i]);
            p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.3), r.width() * 0.14, r.width() * 0.14);
            QPainterPath body;
            body.addRoundedRect(
                QRectF(cx - r.width() * 0.2, r.top() + r.height() * 0.48, r.width() * 0.4, r.height() * 0.45),
                r.width() * 0.15, r.width() * 0.15);
            p.drawPath(body);
        }
        break;
    }
    }
    return pix;
}

QPixmap Elojegyzes(bool foglalt, int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Reserved: a red disc inset by one pixel with a white bar and dot on it. Otherwise a light
    // grey hollow circle, 40% of the size, centred.
    if (foglalt) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(size * 0.42, size * 0.18, size * 0.16, size * 0.44), 1, 1);
        p.drawEllipse(QRectF(size * 0.41, size * 0.68, size * 0.18, size * 0.18));
    } else {
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(size * 0.3, size * 0.3, size * 0.4, size * 0.4));
    }
    return pix;
}

// Always 32×32 pixels, whatever size it is shown at. Two or more characters get 13-pixel text, and
// a single character gets 17.
QIcon Betus(const QString& betuk, const QColor& szin) {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(szin.darker(150), 1.5));
    p.setBrush(szin);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(betuk.size() > 1 ? 13 : 17);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, betuk);
    return QIcon(pix);
}

} // namespace Ikonok
