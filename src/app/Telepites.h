#pragma once

// Every subsystem hooks its windows into the main window here (its actions' handlers, the login
// step) before the main window is made. main() calls it once.
void MindentTelepit();
