#pragma once

#include "reports/TqrAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// Items discarded in a period, by title: day, number, title, media type, purchase price and the
// reason, with the count and the value discarded.
class TqrSelejtezes : public TqrAlap {
public:
    // `idoszak`: the period as the subtitle shows it.
    explicit TqrSelejtezes(const QString& idoszak);
};

namespace rpt_Selejtezes {
// Builds and opens the layout for the days `tol` to `ig`, both included.
std::unique_ptr<TqrSelejtezes> Keszit(const QDate& tol, const QDate& ig);
void Nyomtat(const QDate& tol, const QDate& ig, QWidget* parent = nullptr);
} // namespace rpt_Selejtezes
