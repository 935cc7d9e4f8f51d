#pragma once

#include "reports/TqrCsoportos.h"

class QWidget;

// The grouped list of books: every item of the type, grouped as the option dialog chose.
class TqrKonyv3 : public TqrCsoportos {
public:
    TqrKonyv3();
};

namespace rpt_Konyv3 {
// The option dialog, then the list; nothing when the dialog is cancelled.
void Nyomtat(QWidget* parent = nullptr);
// Builds and opens the layout on the dialog's tail and group column (no dialog, no output).
std::unique_ptr<TqrKonyv3> Keszit(const QString& farok, const QString& csoportMezo);
} // namespace rpt_Konyv3
