#pragma once

#include "reports/TqrAlap.h"

#include <QDate>
#include <memory>

class QWidget;

// The items out on loan whose due date has come, media type by media type.
class TqrLejart : public TqrAlap {
public:
    TqrLejart();
};

namespace rpt_Lejart {
// Builds and opens the list of the items due on `ma` or earlier (an item due today is overdue).
std::unique_ptr<TqrLejart> Keszit(const QDate& ma = QDate::currentDate());
void Nyomtat(QWidget* parent = nullptr);
} // namespace rpt_Lejart
