#pragma once

#include "support/SeamCsere.h"
#include "core/Indito.h"

#include <QStringList>

namespace testsupport {

// Records what would have been opened instead of opening it; installed while it lives.
class RecordingLauncher : public Indito {
public:
    RecordingLauncher() = default;
    ~RecordingLauncher() override = default;
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    bool indit(const QString& target, bool visible) override;
    const QStringList& started() const { return m_started; }
    // What indit() answers (default true).
    void setResult(bool ok) { m_result = ok; }

private:
    QStringList m_started;
    bool m_result = true;
    SeamCsere<Indito> m_csere{this};
};

} // namespace testsupport
