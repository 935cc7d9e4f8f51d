#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// One member's loan history as the member history window shows it: its rows, filter and order.
class TqrTagKolcs : public TqrAlap {
public:
    TqrTagKolcs();
};

namespace rpt_TagKolcs {
// `sql`: the SQL lines of the open member history window's list.
std::unique_ptr<TqrTagKolcs> Keszit(const QStringList& sql);
void Nyomtat(const QStringList& sql, QWidget* parent = nullptr);
} // namespace rpt_TagKolcs
