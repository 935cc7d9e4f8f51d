#pragma once

// Registers the main window's label action (aCimke).
void CimkeTelepit();
