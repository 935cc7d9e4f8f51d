#pragma once

#include <QString>

// The last-action trace: window name, "." and action name of the action that ran most recently
// in any window (for example "frm_Main.aKolcsonad"). Windows record it before an action's handler
// runs; the error handler puts it in front of the message of a failure. It is never cleared, so a
// failure outside any action names the previous one.
namespace UtolsoMuvelet {

QString szoveg();
void beallit(const QString& szoveg);
// Records `ablak` + "." + `muvelet`.
void rogzit(const QString& ablak, const QString& muvelet);

} // namespace UtolsoMuvelet
