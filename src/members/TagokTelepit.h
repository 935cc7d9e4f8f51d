#pragma once

// Registers the members subsystem with the main window: the member editor behind the members
// tab's "Új sor" / "Szerkeszt" (and double click), "Fizetési jogcímek", "Tagdíj" and
// "Tagok listája import".
void TagokTelepit();
