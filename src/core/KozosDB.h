#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Adathalmaz;
class SorForras;
class QSqlDatabase;
class QSqlError;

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

// ---- Keys, names, lists --------------------------------------------------------------------
// Table and column names below come from the program's own code, never from the operator; they
// must be plain identifiers (letters, digits, '_'), otherwise LapindaHiba is thrown.

// The largest `kulcsMezo` of `tabla` (default: the table named like the column) plus 1; 1 for an
// empty table.
int KovetkezoAzon(const QString& kulcsMezo, const QString& tabla = QString());
// Inserts a row under a key the program computes (KovetkezoAzon at the moment of use): `beszur`
// runs the INSERT with the key it is given and returns the server's error (NoError when stored).
// When another workstation took the key first (duplicate key, 1062; or, on a cluster node and
// outside a transaction, a certification conflict, 1213) a fresh key is taken and the insert tried
// again, at most `kiserlet` times. Returns the key stored; throws LapindaHiba with
// the server's message otherwise.
int KulccsalBeszur(const QString& kulcsMezo, const QString& tabla,
                   const std::function<QSqlError(int kulcs)>& beszur, int kiserlet = 10);
// `tabla`_nev of the row whose key `tabla` is `id`; `alap` when there is no such row.
QString NevKeres(int id, const QString& tabla, const QString& alap = QString());
// The server's MD5() of the text: 32 lower-case hexadecimal digits of its UTF-8 bytes.
QString Md5(const QString& szoveg);
// Appends the first column of every row of `sql` (NULL as "") to `lista`, which is not cleared.
void ListaFeltolt(QStringList& lista, const QString& sql);
// "<record count>: <current record number>", for example "120: 7"; "0: 0" when empty or closed.
QString PozicioSzoveg(const SorForras& forras);
// `sablon` with <f>, [f], {f} and %f% of every field f of the current row (names ignoring case)
// replaced by the field's text (NULL as ""), fields taken in their order. `ertekbol`, when given,
// turns each text into what is put in (escaping for the template's language).
QString SablonKitolt(const SorForras& adathalmaz, const QString& sablon,
                     const std::function<QString(const QString&)>& ertekbol = {});

// ---- Delimited text ------------------------------------------------------------------------

// The text of an import file: UTF-8 (with or without a byte-order mark) when the bytes are valid
// UTF-8, otherwise Windows-1250 (an older export; stray UTF-8 letters in it are repaired through
// Seged::Utf8Javit). A leading byte-order mark is dropped.
QString FajlSzoveg(const QByteArray& bajtok);

// Imports a delimited text file into `tabla` (the item import's staging table): the first line
// names the columns (';', '|' or TAB between them, mixed freely, at most 50, compared in lower
// case; empty names dropped), every further non-blank line is one row whose n-th field goes to
// the n-th name. Names that are no column of the table are skipped. A field that is empty after
// trimming leaves its column unset; otherwise VARCHAR/CHAR columns take the trimmed text, integer
// columns Seged::SzovegbolEgesz, decimal and floating columns Seged::SzovegbolValos (0 when
// unreadable), date columns Seged::SzovegbolDatum; other kinds (TEXT, BLOB, TIME ...) stay unset.
// The file is read as UTF-8, or as Windows-1250 (through Seged::Utf8Javit) when it is not valid
// UTF-8. Rows are inserted with bound values; the first failing row throws LapindaHiba and the
// rows before it stay inserted. Returns the number of rows inserted.
int HataroltBetolt(const QString& fajlNev, const QString& tabla);

// The rows of `adathalmaz`, any row source (first to last; its current row is not moved), as
// delimited lines appended to `sorok`. With `fejleccel` a first line of the field names, each
// followed by the separator; then per row: with `sorszammal` the row number (from 1) and the
// separator, then every field's text (SorForras::szoveg) with ';' replaced by ',', each followed by
// the separator.
// `kihagyott` is a ';'-separated list of field names left out. The lines are Unicode text either
// way; `utf8` tells the caller's writer to save them as UTF-8 rather than Windows-1250 and changes
// nothing here.
void HataroltSorok(const SorForras& adathalmaz, QStringList& sorok, bool fejleccel, bool sorszammal,
                   bool utf8, const QString& elvalaszto, const QString& kihagyott);

// ---- SQL dump ------------------------------------------------------------------------------

// Progress of a long job: the position and the maximum (the number of tables for the dump).
using Haladas = std::function<void(int pozicio, int maximum)>;

// Writes an SQL text dump of every base table of the database open on `db`: "SET NAMES utf8mb4;",
// then per table (in name order) "TRUNCATE <table>;" and the text of TablaScript (an empty line
// for an empty table). Loaded by the mariadb client into a database with the same tables it gives
// back every value. `haladas` gets (i, tables) before the i-th table and (0, tables) at the end;
// pending events are processed between tables and during long tables. A MariaDB connection is
// read through a connection of its own to the same database, without the protocol's compression.
// The file is replaced only when the whole dump succeeded; file errors and server errors throw
// LapindaHiba.
void AdatbazisMent(const QSqlDatabase& db, const QString& fajlNev, const Haladas& haladas = {});
// The INSERT IGNORE statements that give back the rows of `tabla` (in the order the server reads
// them: primary-key order for the InnoDB tables of the library): a first
// line "INSERT IGNORE INTO <table> (<lower-cased columns joined by ','>) VALUES", one line per row
// "(<values>)," and, before every 100th row, the last line's final ',' turned into ';' and a new
// first line, so statements carry 99, 100, 100 ... rows; the last line ends in ';'. "" for an empty
// table. Lines are joined with '\n'. Values: NULL; numbers, dates and times as the server's exact
// text (dates and times quoted); texts quoted with backslash, quote, CR, LF, NUL and Ctrl-Z
// escaped; binary strings as 0x... hex. A table or column name that is not plain or is a keyword
// of the server is written in backticks.
QString TablaScript(const QSqlDatabase& db, const QString& tabla);

} // namespace KozosDB
