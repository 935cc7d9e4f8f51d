#pragma once

#include <QString>

class QWidget;

// The hand-over to the maintenance program: it upgrades and repairs the database while this
// program is closed.
namespace Karbantart {

// The maintenance program beside this one.
QString ProgramUtvonal();

// Tells the operator that the program will close, starts the maintenance program and closes
// `ablak` (the main window), which ends the program. When the maintenance program cannot be
// started, says so before closing.
void Atadas(QWidget* ablak);

} // namespace Karbantart

// Registers the main window's aKarbantart.
void KarbantartTelepit();
