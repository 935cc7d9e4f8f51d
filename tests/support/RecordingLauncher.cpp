/*
 * Records each launch target and answers with the preset result.
 */
#include "RecordingLauncher.h"

namespace testsupport {

bool RecordingLauncher::indit(const QString& target, bool) {
    m_started.append(target);
    return m_result;
}

} // namespace testsupport
