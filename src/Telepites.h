#pragma once

// The program's start wires the subsystems together here: every subsystem's window handlers and
// the login step are hooked into the main window before it is made. main() calls it once.
void MindentTelepit();
