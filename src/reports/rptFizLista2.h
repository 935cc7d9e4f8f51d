#pragma once

#include "reports/TqrFizAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Fee payments of a period by fee title: every title's payments with day, member, expiry and
// amount and the title's sum, and the total.
class TqrFizLista2 : public TqrFizAlap {
public:
    // `idoszak`: the period as the header shows it.
    explicit TqrFizLista2(const QString& idoszak);
};

namespace rptFizLista2 {
// Builds and opens the layout for the days `tol` to `ig`; `fiztip` keeps the payments of one
// title (-1: of every title).
std::unique_ptr<TqrFizLista2> Keszit(int fiztip, const QDate& tol, const QDate& ig);
void Nyomtat(int fiztip, const QDate& tol, const QDate& ig, QWidget* parent = nullptr);
} // namespace rptFizLista2
