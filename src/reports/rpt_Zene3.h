#pragma once

#include "reports/TqrCsoportos.h"

class QWidget;

// The grouped list of music recordings: every item of the type, grouped as the option dialog chose.
class TqrZene3 : public TqrCsoportos {
public:
    TqrZene3();
};

namespace rpt_Zene3 {
// The option dialog, then the list; nothing when the dialog is cancelled.
void Nyomtat(QWidget* parent = nullptr);
// Builds and opens the layout on the dialog's tail and group column (no dialog, no output).
std::unique_ptr<TqrZene3> Keszit(const QString& farok, const QString& csoportMezo);
} // namespace rpt_Zene3
