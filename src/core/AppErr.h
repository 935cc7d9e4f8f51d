#pragma once

#include <QString>

// The error handler: every failure that no window handles itself ends here. It logs one line,
// explains the failures it recognises in Hungarian and offers an error report for the rest.
namespace AppErr {

// `t` is the last-action trace, "-" and the message; `aktivAblak` the name of the active window.
// `sajatUzenet` is the program's own Hungarian explanation of the failure, when it has one: it is
// shown instead of asking for an error report (a failure the table below recognises keeps its
// own message).
void Hiba(const QString& t, const QString& aktivAblak, const QString& sajatUzenet = QString());

// The form names of the report preview: this program's and the one the table was written for.
bool ElonezetAblak(const QString& ablak);

// `t` with its secrets hidden ("***"): the current connection's password and connection string,
// and passwords written in SQL (IDENTIFIED BY '…', PASSWORD('…'), PASSWORD = '…'). What the log
// and the question box get.
QString TitokNelkul(const QString& t);
// What an error report may carry of `t`: TitokNelkul, and the SQL text a server message quotes
// ("… near '<statement text>' at line N") left out.
QString JelentesSzoveg(const QString& t);

// The log file: the data folder + the executable's name + ".log".
QString NaploFajl();

// The error-report address, or "" when no web service is configured (section "Web", key "Cim").
QString JelentesCim(const QString& t, const QString& aktivAblak);

} // namespace AppErr
