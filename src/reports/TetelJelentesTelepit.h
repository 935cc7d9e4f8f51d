#pragma once

// The main window's list printouts: "Nyomtat" (the simple book list on the books tab, the grid
// print of the tab's grid on every other tab, members included), "Részletes lista nyomtatás",
// "Aktuális tétel adatlapja" and "Csoportosított lista", each for the active tab's media type.
void TetelJelentesTelepit();
