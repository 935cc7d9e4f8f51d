#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// The items out on loan now, member by member. For one member it ends with the signature lines,
// so it can be handed over as a receipt; the list of all members has none.
class TqrAktualisKolcs : public TqrAlap {
public:
    TqrAktualisKolcs();
};

namespace rpt_AktualisKolcs {
// Builds and opens the list of member `ugyfel` (-1: all members).
std::unique_ptr<TqrAktualisKolcs> Keszit(int ugyfel);
void Nyomtat(int ugyfel, QWidget* parent = nullptr);
} // namespace rpt_AktualisKolcs
