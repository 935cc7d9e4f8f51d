#pragma once

#include "reports/TqrFizAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Fee payments of a period by member, in name order: every member's payments with day, title,
// expiry and amount and the member's sum, and the total.
class TqrFizLista : public TqrFizAlap {
public:
    // `idoszak`: the period as the header shows it.
    explicit TqrFizLista(const QString& idoszak);
};

namespace rptFizLista {
// Builds and opens the layout for the days `tol` to `ig`; `ugyfel` keeps one member's payments
// (-1: everybody's).
std::unique_ptr<TqrFizLista> Keszit(int ugyfel, const QDate& tol, const QDate& ig);
void Nyomtat(int ugyfel, const QDate& tol, const QDate& ig, QWidget* parent = nullptr);
} // namespace rptFizLista
