#pragma once

#include <QString>

namespace testsupport {

// Points the program's data folder (settings file, log, pictures) at `path` and starts from a
// fresh settings record, as a new workstation would.
void UjAdatMappa(const QString& path);

} // namespace testsupport
