#pragma once

#include <QString>

// Ad-hoc SQL on the program's single connection (Qt's default QSqlDatabase connection).
// Failures reported by the server or the driver throw LapindaHiba with the error number in
// parentheses; nothing is caught here.
namespace KozosDB {

// Runs one statement: the trimmed text after Seged::SortoresVissza; an empty text sends nothing.
void SqlFuttat(const QString& sql);

// First column of the first row as an integer; `alap` when there is no row (or no result set);
// 0 when the value is NULL or not an integer.
int SqlEgesz(const QString& sql, int alap = 0);

// First column of the first row as text (NULL gives ""); `alap` when there is no row.
QString SqlErtek(const QString& sql, const QString& alap = QString());

} // namespace KozosDB
