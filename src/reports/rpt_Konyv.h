#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// The simple book list: what the main window's books tab shows, in its order and with its
// filters, one line (and a second one for genre and series) per book, with count and price total.
class TqrKonyv : public TqrAlap {
public:
    explicit TqrKonyv(const QString& alcim);
};

namespace rpt_Konyv {
// `sql`: the SQL lines of the list on screen (the main window's item query); `konyv` narrows it
// to one item (-1: the whole list).
void Nyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent = nullptr);
// Builds and opens the layout (the run without the dialog and the output).
std::unique_ptr<TqrKonyv> Keszit(const QString& alcim, QStringList sql, int konyv);
} // namespace rpt_Konyv
