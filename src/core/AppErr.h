#pragma once

#include <QString>

// The error handler: every failure that no window handles itself ends here. It logs one line,
// explains the failures it recognises in Hungarian and offers an error report for the rest.
namespace AppErr {

// `t` is the last-action trace, "-" and the message; `aktivAblak` the name of the active window.
void Hiba(const QString& t, const QString& aktivAblak);

// The log file: the data folder + the executable's name + ".log".
QString NaploFajl();

// The error-report address, or "" when no web service is configured (section "Web", key "Cim").
QString JelentesCim(const QString& t, const QString& aktivAblak);

} // namespace AppErr
