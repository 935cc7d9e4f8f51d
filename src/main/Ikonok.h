#pragma once

#include <QIcon>
#include <QPixmap>

// The main window's pictures, drawn at run time: one per tab (media type or members), the
// reservation marks of the item grids, and small action icons.
namespace Ikonok {
// Tab slot 0..4 = media types 1..5, 5 = members; `size` pixels square.
QPixmap Ful(int slot, int size);
// The reservation column: reserved (a red exclamation mark) or not (an empty hollow mark).
QPixmap Elojegyzes(bool foglalt, int size = 16);
// A toolbar icon: a rounded square in `szin` with one or two letters.
QIcon Betus(const QString& betuk, const QColor& szin);
} // namespace Ikonok
