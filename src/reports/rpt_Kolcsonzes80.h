#pragma once

#include "reports/TqrAlap.h"

#include <memory>

// The loan receipt on the 80 mm roll of a receipt printer: one narrow column, two lines per item,
// the signature lines and the footer texts at the end; the paper is cut where the receipt ends.
class TqrKolcsonzes80 : public TqrAlap {
public:
    TqrKolcsonzes80();
};

namespace rpt_Kolcsonzes80 {
// The receipts' data: the member's current loans (sp_kolcsonzes), opened with the owner record;
// the report title becomes the loan number of the first row ("" when there is none).
void Adatok(TqrAlap& r, int ugyfel);
// Builds and opens the receipt of member `ugyfel`.
std::unique_ptr<TqrKolcsonzes80> Keszit(int ugyfel);
// Prints it at once on the receipt printer (KolcsJegyNyomtato; the default printer when that is
// empty or not installed): no print-type dialog, no preview.
void Nyomtat(int ugyfel);
} // namespace rpt_Kolcsonzes80
