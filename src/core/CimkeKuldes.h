#pragma once

#include <QByteArray>
#include <QString>

class SorForras;

// Labels for label printers that do their own layout: a printer-language template filled with the
// current item and sent as a raw job, or the DYMO label program started through a command file.
namespace CimkeKuldes {

// A value as a template takes it: it stays data whatever it holds. Control characters (CR and LF
// among them, which would end the command line) and ^ and ~ (which start ZPL commands) become
// blanks; outside ZPL (`zpl` false: EPL and its kin, whose texts stand in double quotes) a double
// quote or a backslash gets a backslash before it.
QString SablonErtek(const QString& ertek, bool zpl);

// The template file `fajl` filled with the current row of `adat` (every line ended by CR LF), in
// the file's own encoding: UTF-8 when the file is valid UTF-8, Windows-1250 otherwise. The values
// pass SablonErtek(), as ZPL when the template holds ^XA. Throws LapindaHiba when the file cannot
// be read.
QByteArray Sablon(const SorForras& adat, const QString& fajl);

// One value as a single word of the shell: in single quotes, a quote inside written as '\''.
// Control characters become blanks, so that a value stays on its line.
QString Idez(const QString& ertek);

// The DYMO command file for the current row of `adat`: it changes to `mappa` and calls
// printlabel there (the folder is searched first, then PATH) with the printer, the tray, one
// copy, one /objdata word per label object and last the layout file.
QByteArray DymoSzkript(const SorForras& adat, const QString& nyomtato, const QString& cimkeFajl,
                       const QString& mappa);

// Writes "Dymo.sh" in `mappa` anew and runs its commands in the background; returns the file's
// path. Throws LapindaHiba when the file cannot be written or the shell cannot be started.
QString DymoIndit(const SorForras& adat, const QString& nyomtato, const QString& cimkeFajl,
                  const QString& mappa);

} // namespace CimkeKuldes
