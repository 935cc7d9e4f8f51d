#pragma once

// Registers the main window's loan reports: "Aktuális kölcsönzések (egy tag)", "Aktuális
// kölcsönzések (összes)", "Lejárt tételek", "Összes kölcsönzés időszakra".
void KolcsJelentesTelepit();
