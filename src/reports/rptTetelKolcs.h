#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// Everyone who borrowed one item, as the item history window shows it: its rows, filter and order.
class TqrTetelKolcs : public TqrAlap {
public:
    TqrTetelKolcs();
};

namespace rptTetelKolcs {
// `sql`: the SQL lines of the open item history window's list.
std::unique_ptr<TqrTetelKolcs> Keszit(const QStringList& sql);
void Nyomtat(const QStringList& sql, QWidget* parent = nullptr);
} // namespace rptTetelKolcs
