#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// Linear barcodes of the labels, encoded by zint and drawn as vector bars, so that they stay
// sharp on any printer and in a PDF.
namespace Vonalkod {

enum class Tipus { Code128, Code39 };

// The kind's name as the settings file keeps it and the label window shows it.
QString Nev(Tipus t);
// "Code 39" (any case, blanks ignored) → Code39; anything else → Code128.
Tipus NevbolTipus(const QString& nev);

struct Jelkep {
    QVector<QRectF> savok; // the bars, in modules (x, width) over a height of 1
    double szelesseg = 0;  // the symbol's width in modules, without quiet zones
    QString hiba;          // why the data cannot be encoded ("" when it could)
    bool ures() const { return savok.isEmpty(); }
};

// Encodes `adat`. Code 39 takes digits, capitals, blanks and "-.$/+%"; Code 128 any ASCII text.
Jelkep Kodol(const QString& adat, Tipus t);

// Draws the symbol centred in `terulet` (its own quiet zones of ten modules inside it), the module
// at most `maxModul` wide (in the painter's units); false when it did not fit or could not be
// encoded, and then nothing is drawn.
bool Rajzol(QPainter& p, const QRectF& terulet, const Jelkep& jel, double maxModul);

} // namespace Vonalkod
