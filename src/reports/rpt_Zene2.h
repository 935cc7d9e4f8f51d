#pragma once

#include "reports/TqrAdatlap.h"

// The detailed list of music recordings: one datasheet block per item of the list on screen, in its order
// and with its filters, or the datasheet of one item.
class TqrZene2 : public TqrAdatlap {
public:
    explicit TqrZene2(const QString& alcim);
    static AdatlapTerv terv();
};

namespace rpt_Zene2 {
// `sql`: the SQL lines of the list on screen (the main window's item query); `konyv` narrows it
// to one item (-1: the whole list).
void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent = nullptr);
// Builds and opens the layout (the run without the dialog and the output).
std::unique_ptr<TqrZene2> Keszit(const QString& alcim, const QStringList& sql, int konyv);
} // namespace rpt_Zene2
