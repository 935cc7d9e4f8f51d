#pragma once

#include "ServerConnection.h"

namespace maint {

// Registers a library database as a profile in the workstation's settings file (Lapinda.ini in
// `dataDir`), the way the first-run dialog would: scrambled, in the first free ConStr key, the file
// readable by its owner only. Nothing is written when a profile for the same database on the same
// server is already there. Returns true when it wrote a profile; `uzenet` says what happened.
bool ProfilRegisztral(const ServerLogin& login, const QString& database, const QString& displayName,
                      const QString& dataDir, QString* uzenet);

} // namespace maint
