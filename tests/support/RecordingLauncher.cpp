#include "RecordingLauncher.h"

namespace testsupport {

RecordingLauncher::RecordingLauncher() : m_previous(Indito::beallit(this)) {}

RecordingLauncher::~RecordingLauncher() {
    Indito::beallit(m_previous);
}

bool RecordingLauncher::indit(const QString& target, bool) {
    m_started.append(target);
    return m_result;
}

} // namespace testsupport
