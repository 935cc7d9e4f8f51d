/*
 * Draws the program's pictures with QPainter onto transparent square pixmaps. konyvGerinc paints
 * one book spine, and konyvsor lines up six spines on a shelf. Nyitokep puts that row above the
 * name and version, and Emblema shows the row alone. UnnepiNyitokep paints a night scene with a
 * tree, baubles, a star and snow. Most coordinates are fractions of `size`, so the pictures scale
 * with the requested pixel size.
 */
#include "ui/Kepek.h"

#include "core/Verzio.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace Kepek {

namespace {
void konyvGerinc(QPainter& p, const QRectF& r, const QColor& color) {
    // The horizontal gradient has darker edges and a lighter band at 40%, which gives the spine a
    // rounded look.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, color.darker(130));
    g.setColorAt(0.4, color.lighter(115));
    g.setColorAt(1, color.darker(140));
    p.setPen(QPen(color.darker(180), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    // Bands on the spine.
    p.setPen(QPen(QColor(240, 210, 120), r.width() * 0.06));
    p.drawLine(QPointF(r.left() + 3, r.top() + r.height() * 0.15),
               QPointF(r.right() - 3, r.top() + r.height() * 0.15));
    p.drawLine(QPointF(r.left() + 3, r.bottom() - r.height() * 0.15),
               QPointF(r.right() - 3, r.bottom() - r.height() * 0.15));
}

void konyvsor(QPainter& p, const QRectF& area) {
    const QColor colors[] = {QColor(166, 38, 38),  QColor(35, 90, 150),  QColor(40, 120, 70),
                             QColor(200, 140, 30), QColor(110, 60, 130), QColor(30, 110, 120)};
    // The width is split into nine units. Books 0 and 3 are 1.25 units wide and the rest 1 unit,
    // and with the 0.12-unit gaps the row uses about 7.1 units.
    const qreal unit = area.width() / 9.0;
    qreal x = area.left();
    for (int i = 0; i < 6; ++i) {
        const qreal w = unit * (i % 3 == 0 ? 1.25 : 1.0);
        // The heights vary with no randomness: (i*7)%5 for i=0..5 gives 0,2,4,1,3,0, so the
        // heights are 78%, 86%, 94%, 82%, 90% and 78% of the area.
        const qreal h = area.height() * (0.78 + 0.04 * ((i * 7) % 5));
        if (i == 5) {
            // The last book leans on its neighbour.
            p.save();
            // The origin moves to the book's foot on the shelf so the 14-degree rotation pivots
            // there; the rectangle is then drawn upward from y = 0.
            p.translate(x + w * 0.2, area.bottom());
            p.rotate(14);
            konyvGerinc(p, QRectF(0, -h, w, h), colors[i]);
            p.restore();
        } else {
            konyvGerinc(p, QRectF(x, area.bottom() - h, w, h), colors[i]);
        }
        x += w + unit * 0.12;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 45));
    p.drawRect(
        QRectF(area.left() - unit * 0.3, area.bottom(), area.width() + unit * 0.6, area.height() * 0.06));
}
} // namespace

QPixmap Nyitokep(int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, size);
    bg.setColorAt(0, QColor(250, 246, 235));
    bg.setColorAt(1, QColor(225, 214, 190));
    p.setPen(QPen(QColor(120, 90, 60), 3));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), size * 0.06, size * 0.06);
    konyvsor(p, QRectF(size * 0.14, size * 0.16, size * 0.72, size * 0.42));

    QFont title(QStringLiteral("DejaVu Serif"));
    // Font sizes are set in pixels so the text keeps its proportion to the picture; for example, a
    // 260-pixel picture gets a 32-pixel title.
    title.setPixelSize(size / 8);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(70, 45, 25));
    p.drawText(QRectF(0, size * 0.63, size, size * 0.16), Qt::AlignCenter, QStringLiteral("Lapinda"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(size / 26);
    p.setFont(sub);
    p.setPen(QColor(90, 70, 50));
    p.drawText(QRectF(0, size * 0.79, size, size * 0.07), Qt::AlignCenter,
               QStringLiteral("Könyvtári kölcsönzés"));
    p.drawText(QRectF(0, size * 0.86, size, size * 0.07), Qt::AlignCenter,
               QStringLiteral("V") + Lapinda::ProgramVerzio);
    return pix;
}

QPixmap UnnepiNyitokep(int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(12, 24, 64));
    sky.setColorAt(1, QColor(40, 70, 130));
    p.setPen(QPen(QColor(200, 210, 240), 3));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, size - 4, size - 4), size * 0.06, size * 0.06);

    // Snow on the ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 245, 255));
    p.drawEllipse(QRectF(-size * 0.2, size * 0.78, size * 1.4, size * 0.5));

    // The fir tree: three layers and a trunk.
    p.setBrush(QColor(90, 55, 30));
    p.drawRect(QRectF(size * 0.46, size * 0.70, size * 0.08, size * 0.12));
    const QColor green(30, 110, 55);
    for (int i = 0; i < 3; ++i) {
        // Each layer starts 16% lower and spreads 6% wider per side than the one above it. Every
        // layer is 28% tall, so the layers overlap.
        const qreal top = size * (0.14 + i * 0.16);
        const qreal half = size * (0.14 + i * 0.06);
        QPainterPath tri;
        tri.moveTo(size * 0.5, top);
        tri.lineTo(size * 0.5 - half, top + size * 0.28);
        tri.lineTo(size * 0.5 + half, top + size * 0.28);
        tri.closeSubpath();
        p.setBrush(green.lighter(100 + i * 10));
        p.drawPath(tri);
    }
    // Baubles and the star.
    const QColor baubles[] = {QColor(220, 40, 40), QColor(250, 200, 40), QColor(80, 160, 230)};
    // With a fixed seed, a given size produces the same baubles and snowflakes on every call.
    QRandomGenerator rng(1215);
    for (int i = 0; i < 9; ++i) {
        const qreal y = size * (0.3 + 0.045 * i);
        const qreal spread = size * (0.05 + 0.02 * i);
        // bounded(2001)/1000 - 1 gives an offset from -1 to 1, scaled by a spread that widens down
        // the tree.
        const qreal x = size * 0.5 + (rng.bounded(2001) / 1000.0 - 1.0) * spread;
        p.setBrush(baubles[i % 3]);
        p.drawEllipse(QPointF(x, y), size * 0.018, size * 0.018);
    }
    QPainterPath star;
    // Ten points alternate between an outer radius of 5% and an inner radius of 2%, 36 degrees
    // apart, starting straight up. This makes a five-pointed star at 13% height.
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? size * 0.05 : size * 0.02;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(size * 0.5 + r * std::cos(a), size * 0.13 + r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(QColor(255, 215, 60));
    p.drawPath(star);

    // Snowflakes.
    p.setBrush(Qt::white);
    // The radii are 1.2 or 2.2 pixels whatever the size, since integer bounded(2) returns 0 or 1.
    // The flakes stay in the upper 80%.
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(QPointF(rng.bounded(size), rng.bounded(size * 0.8)), 1.2 + rng.bounded(2),
                      1.2 + rng.bounded(2));

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(size / 14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(150, 30, 30));
    p.drawText(QRectF(0, size * 0.84, size, size * 0.12), Qt::AlignCenter,
               QStringLiteral("Boldog ünnepeket!"));
    return pix;
}

QPixmap Emblema(int size) {
    QPixmap pix(size, size);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    konyvsor(p, QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.75));
    return pix;
}

} // namespace Kepek
