#pragma once

#include "core/HataroltIro.h"

#include <QList>
#include <QString>

class SorForras;

// Writes a row source as an Excel workbook (.xlsx) with one worksheet.
namespace XlsxIro {

// The ticked columns (by position, as HataroltIro::Beallitas::kivalasztott) with a bold header row
// of field names, then one row per record: numbers as numbers, dates and date-times as dates,
// NULL as an empty cell, everything else as text. The file is written to a temporary name and
// moved into place only when complete; a stopped run keeps the rows written so far. Throws
// LapindaHiba.
void munkalap(const SorForras& forras, const QString& fajlNev, const QList<bool>& kivalasztott,
              const HataroltIro::Haladas& haladas = {});

} // namespace XlsxIro
