#pragma once

#include "core/HataroltIro.h"

#include <QString>
#include <QStringList>

class SorForras;

// Writes a row source as an Excel workbook (.xlsx) with one worksheet.
namespace XlsxIro {

// The ticked columns of `b` with a bold header row (HataroltIro::fejlecNev), then one row per
// record: numbers as numbers, dates and date-times as dates, NULL as an empty cell, everything else
// as text (never a formula). Characters a cell cannot hold are replaced (HataroltIro::xmlSzoveg);
// a text longer than a cell's 32,767 characters is cut to them and named in the warnings returned.
// Every cell's write is checked. The file is written to a temporary name and moved into place
// only when complete; a stopped run keeps the rows written so far. Throws LapindaHiba.
QStringList munkalap(const SorForras& forras, const QString& fajlNev, const HataroltIro::Beallitas& b,
                     const HataroltIro::Haladas& haladas = {});

} // namespace XlsxIro
