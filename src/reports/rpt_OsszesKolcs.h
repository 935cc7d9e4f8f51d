#pragma once

#include "reports/TqrAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Every loan made in a period (by the day of lending), in loan order, with its return day when the
// item has come back, and their number.
class TqrOsszesKolcs : public TqrAlap {
public:
    explicit TqrOsszesKolcs(const QString& idoszak);
};

namespace rpt_OsszesKolcs {
std::unique_ptr<TqrOsszesKolcs> Keszit(const QDate& tol, const QDate& ig);
void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent = nullptr);
} // namespace rpt_OsszesKolcs
