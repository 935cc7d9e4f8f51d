#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// The loan receipt on an A4 sheet: the owner, the member and card number, the loan number and
// the day, the member's current loans, and the signature lines of the librarian and the member.
class TqrKolcsonzes : public TqrAlap {
public:
    TqrKolcsonzes();
};

namespace rpt_Kolcsonzes {
// Builds and opens the A4 receipt of member `ugyfel`.
std::unique_ptr<TqrKolcsonzes> Keszit(int ugyfel);
// The lending window's receipt: on the 80 mm roll without asking when the workstation is set so
// (Blokk80), otherwise the A4 receipt through the print-type dialog (receipt printer proposed).
void Nyomtat(int ugyfel, QWidget* parent = nullptr);
} // namespace rpt_Kolcsonzes
