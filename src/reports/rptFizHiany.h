#pragma once

#include "reports/TqrFizAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Fee arrears at a date: every payment of a member still on the register whose validity ended
// on or before that date, renewed ones too, by member in name order, with each member's sum and
// the total.
class TqrFizHiany : public TqrFizAlap {
public:
    // `datum`: the day as the header shows it.
    explicit TqrFizHiany(const QString& datum);
};

namespace rptFizHiany {
// Builds and opens the layout for day `datum`; `ugyfel` keeps one member's payments (-1:
// everybody's).
std::unique_ptr<TqrFizHiany> Keszit(int ugyfel, const QDate& datum);
void Nyomtat(int ugyfel, const QDate& datum, QWidget* parent = nullptr);
} // namespace rptFizHiany
