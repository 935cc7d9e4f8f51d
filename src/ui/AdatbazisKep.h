#pragma once

#include <QPixmap>

// The picture of the database chooser and the set-up dialog: a database drum with an open book
// in front of it, drawn at run time.
namespace AdatbazisKep {
QPixmap kep(int meret);
} // namespace AdatbazisKep
