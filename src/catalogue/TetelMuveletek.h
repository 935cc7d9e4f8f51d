#pragma once

#include <functional>

class Tfrm_Main;
class QWidget;

// The main window's record actions on the catalogue: new item, further copies, edit, delete or
// discard, restore. On the members tab delete marks the member deleted; new and edit go to the
// member editor when one is installed.
namespace TetelMuveletek {

// The most copies "További példányok ebből" makes at once (one call locks the rows it copies).
inline constexpr int TobbPeldanyLegfeljebb = 1000;

// The media type of the main window's current tab (its slot 0..4 is type 1..5); 0 on the members
// tab.
int AktivTipus(const Tfrm_Main& m);

void aUjExecute(Tfrm_Main& m);
void aUj2Execute(Tfrm_Main& m);
void aSzerkesztExecute(Tfrm_Main& m);
void aTorolExecute(Tfrm_Main& m);
void aHelyreallitExecute(Tfrm_Main& m);

// The member editor (member number or -1 -> stored number or -1), set by the members subsystem.
// While it is not set, "Új sor" and "Szerkeszt" do nothing on the members tab.
std::function<int(int ugyfel, QWidget* parent)>& TagSzerkeszto();

} // namespace TetelMuveletek

// Registers the handlers above with the main window.
void TetelMuveletekTelepit();
