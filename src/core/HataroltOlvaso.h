#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading the delimited text files of the imports. Fields are separated by ';', '|' or TAB, mixed
// freely. A field may be quoted as spreadsheets write it ("a;b", "say ""hi""", a line break
// inside): such a field starts with '"' and its closing '"' is followed by a separator or the end
// of the line. A '"' anywhere else is plain text, so unquoted files read as before.
namespace HataroltOlvaso {

// The separators of the imports: '|', ';' and TAB.
const QString& Elvalasztok();

// One record: the number of the line it starts on (from 1) and its fields, each trimmed (the
// text inside quotes too).
struct Rekord {
    int sor = 0;
    QStringList mezok;
};

// The records of `szoveg` (line ends LF, CRLF or CR; a line break inside quotes becomes LF). A
// line whose fields are all empty is no record; the line numbers still count it.
QList<Rekord> Rekordok(const QString& szoveg, const QString& elvalasztok = Elvalasztok());

// `ertek` as a field that reads back unchanged (but for blanks at its ends, which the reader
// trims): quoted, inner quotes doubled, when it holds a separator, a quote or a line break.
QString Idez(const QString& ertek, const QString& elvalasztok = Elvalasztok());

} // namespace HataroltOlvaso
