#pragma once

// The main window's item list printouts: "Nyomtat" (the simple book list), "Részletes lista
// nyomtatás", "Aktuális tétel adatlapja" and "Csoportosított lista", each for the active tab's
// media type.
void TetelJelentesTelepit();
