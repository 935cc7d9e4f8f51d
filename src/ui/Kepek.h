#pragma once

#include <QPixmap>

// The program's own pictures, drawn at run time (no image files to ship or license).
namespace Kepek {
// The splash picture: books on a shelf with the program's name; size x size pixels.
QPixmap Nyitokep(int size);
// The seasonal splash picture (from 15 December): a snowy fir tree under the night sky.
QPixmap UnnepiNyitokep(int size);
// A small emblem for dialogs: a stack of books.
QPixmap Emblema(int size);
} // namespace Kepek
