#pragma once

#include <QString>

// Table and column names in SQL text the program builds. Values never go this way (they are bound
// or pass through Seged::SqlSzoveg); names do, and only names the program itself chose or read from
// the server.
namespace SqlAzonosito {

// True for a plain name: letters, digits and '_', 1 to 64 characters.
bool egyszeru(const QString& nev);
// Throws LapindaHiba unless `nev` is a plain name (a wrong name is a fault in the program).
void ellenoriz(const QString& nev);
// The name in backticks, inner backticks doubled: safe for any name the server reported.
QString idez(const QString& nev);

} // namespace SqlAzonosito
