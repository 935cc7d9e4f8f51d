#pragma once

#include "reports/TqrAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Items acquired in a period, deleted and discarded ones too, in inventory-number order: day,
// supplier, voucher, number with the title on a second line, volumes, media type and price, with
// the count, the volumes and the value of the period.
class TqrBeszerzes : public TqrAlap {
public:
    // `idoszak`: the period as the subtitle shows it.
    explicit TqrBeszerzes(const QString& idoszak);
};

namespace rpt_Beszerzes {
// Builds and opens the layout for the days `tol` to `ig`, both included.
std::unique_ptr<TqrBeszerzes> Keszit(const QDate& tol, const QDate& ig);
void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent = nullptr);
} // namespace rpt_Beszerzes
