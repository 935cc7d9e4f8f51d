#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class SorForras;

// Writes the rows of any row source as delimited text, as the export window and the clipboard
// copy need it. No widgets: the window passes its choices in and gets the result back.
namespace HataroltIro {

// How a column is written: a number as it is, a text on one line, a memo (long text) that may be
// written with its line breaks folded, or a binary value that is written as the word "BLOB".
enum class MezoFajta { Szam, Egyszeru, Memo, Blob };
MezoFajta fajta(const SorForras& forras, int oszlop);

struct Beallitas {
    // Per column of the source: exported or not. Shorter than the column count: the rest are not.
    QList<bool> kivalasztott;
    QChar elvalaszto = QLatin1Char(';');
    // The text marker around every value; a null QChar writes none.
    QChar jelolo;
    // Memos written folded onto one line; unticked they give "BLOB".
    bool tobbsoros = true;
    // The header names the columns by their field names rather than their display labels.
    bool eredetiNevek = false;
    bool fejlecNelkul = false;
    // Display labels per column; a missing or empty one is the field name.
    QStringList feliratok;
};

// Called before each row with the row (from 0) and the row count; false stops the run: the rows
// collected so far are kept.
using Haladas = std::function<bool(int sor, int osszes)>;

struct Eredmeny {
    QStringList sorok; // header (unless left out) and the data lines, without line ends
    int adatSorok = 0;
    bool megallitva = false;
};

// A text that a spreadsheet would take for a formula (it begins with =, +, -, @, a tab or a CR)
// with an apostrophe before it, which the spreadsheet shows as text and does not run.
QString kepletVedelem(const QString& szoveg);

// The header of column `oszlop`: its display label, or its field name when asked for or when it
// has no label.
QString fejlecNev(const SorForras& forras, const Beallitas& b, int oszlop);

// Every row of the source (first to last; the source's current row does not move). Texts (the
// header too) pass kepletVedelem(); numbers are written as they are. A value that contains the
// marker has it doubled. Without a marker, a value that contains the separator, or begins with a
// double quote, is put in double quotes (a quote inside doubled), so that it stays one column.
Eredmeny sorok(const SorForras& forras, const Beallitas& b, const Haladas& haladas = {});

// sorok() saved to `fajlNev` in Windows-1250, every line ended by CR LF. The file is replaced only
// when the whole write succeeded (a refused or failed run leaves the old file, or none); a stopped
// run saves the rows collected so far. Throws LapindaHiba.
Eredmeny fajlba(const SorForras& forras, const QString& fajlNev, const Beallitas& b,
                const Haladas& haladas = {});

// The clipboard form: tab separator and no marker whatever `b` says, tabs in memos turned into
// ",", the lines joined with CR LF.
QString vagolapSzoveg(const SorForras& forras, Beallitas b, const Haladas& haladas = {},
                      Eredmeny* eredmeny = nullptr);

// `s` with every character XML cannot hold (control characters other than tab, LF and CR, lone
// surrogates, U+FFFE, U+FFFF) replaced by U+FFFD.
QString xmlSzoveg(QString s);

// Every column and row of the source as an XML data packet in UTF-8:
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype=".."/>...</FIELDS>
//   </METADATA><ROWDATA><ROW name="value" .../>...</ROWDATA></DATAPACKET>
// fieldtype is one of i4, i8, r8, date, time, dateTime, bin.hex, string; dates are written as
// yyyyMMdd, times as hh:mm:ss, date-times as yyyyMMddThh:mm:ss, bytes as hexadecimal; a NULL value
// leaves its attribute out; texts pass xmlSzoveg(). A field name that is no valid, unique XML name
// ("a b", "1st", a name twice) gets one (characters as "_", a leading "_", a "_2" ...) as its
// attrname, and keeps its own name as fieldname. Replaced only on success; throws LapindaHiba.
void xmlbe(const SorForras& forras, const QString& fajlNev, const Haladas& haladas = {});

} // namespace HataroltIro
