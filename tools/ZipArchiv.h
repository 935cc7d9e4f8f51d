#pragma once

#include <QString>

// The backups' zip archives (libzip): one dump file per archive, deflated at the highest level.
namespace maint::ZipArchiv {

// Writes `zipFajl` (an existing file of that name is replaced only once the new archive is
// complete) holding `fajl` under the name `nevBenne`. Throws MaintError with libzip's message.
void keszit(const QString& zipFajl, const QString& fajl, const QString& nevBenne);

// Unpacks the archive's dump into folder `mappa`: the first entry whose name ends in ".sql"
// (ignoring case), or the only entry. Returns the path of the unpacked file. Throws MaintError
// when the archive cannot be read or holds no dump.
QString kibont(const QString& zipFajl, const QString& mappa);

} // namespace maint::ZipArchiv
