/*
 * Sets LAPINDA_DATA_DIR to `path`, runs Seged::Init on its "program" subfolder, then replaces
 * Beall with a default-constructed TBeall.
 */
#include "support/AdatMappa.h"

#include "core/Beall.h"
#include "core/Seged.h"

namespace testsupport {

void UjAdatMappa(const QString& path) {
    qputenv("LAPINDA_DATA_DIR", path.toUtf8());
    Seged::Init(path + QStringLiteral("/program"));
    Beall = TBeall();
}

} // namespace testsupport
