#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the free SQL window cuts a script into the statements it sends one by one. No widgets and no
// connection: the window runs what this returns.
namespace SqlSzkript {

struct Utasitas {
    QString szoveg;          // the statement without its delimiter
    int utolsoSor = 0;       // the input line (from 1) that ended it
    bool lezaratlan = false; // the script ended before its delimiter came
};

// Every line is trimmed and an empty one skipped. A line beginning with "delimiter" (written in
// lower case) makes its second blank-separated word the delimiter and is dropped; the delimiter is
// ";" at first. Other lines are gathered until one ends with the delimiter: the statement is the
// gathered lines joined with CR LF, trimmed, without the delimiter at its end. Statements that are
// empty then (a lone ";") are left out. What is still gathered after the last line is the last
// statement, marked `lezaratlan` (it is run as well: a script must not end as done with its last
// statement silently dropped). A delimiter line without a second word throws LapindaHiba.
QList<Utasitas> feloszt(const QStringList& sorok);

} // namespace SqlSzkript
