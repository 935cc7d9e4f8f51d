#pragma once

// Registers the main window's export action (aExcelbe).
void HataroltTelepit();
