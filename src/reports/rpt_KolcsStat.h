#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// The loans per month and media type that the loan statistics window prepared for this session
// (kolcsstat), with the sum of every column.
class TqrKolcsStat : public TqrAlap {
public:
    // `tipusok`: the six column headings, the names of media types 1 to 6.
    TqrKolcsStat(const QString& alcim, const QStringList& tipusok);
};

namespace rpt_KolcsStat {
// The names of the first six media types, in key order: the headings of the figures t1..t6.
// Throws LapindaHiba when the database has fewer than six.
QStringList TipusNevek();
std::unique_ptr<TqrKolcsStat> Keszit(const QString& alcim);
void Nyomtat(const QString& alcim, QWidget* parent = nullptr);
} // namespace rpt_KolcsStat
