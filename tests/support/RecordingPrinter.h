#pragma once

#include "support/SeamCsere.h"
#include "core/NyersNyomtato.h"

#include <QList>

namespace testsupport {

// Keeps raw print jobs instead of printing them; installed while it lives.
class RecordingPrinter : public NyersNyomtato {
public:
    struct Job {
        QString printer;
        QString title;
        QByteArray data;
    };

    RecordingPrinter() = default;
    ~RecordingPrinter() override = default;
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    bool nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) override;
    const QList<Job>& jobs() const { return m_jobs; }
    // What nyomtat() answers (default true).
    void setResult(bool ok) { m_result = ok; }

private:
    QList<Job> m_jobs;
    bool m_result = true;
    SeamCsere<NyersNyomtato> m_csere{this};
};

} // namespace testsupport
