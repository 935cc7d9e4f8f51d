#include "RecordingPrinter.h"

namespace testsupport {

RecordingPrinter::RecordingPrinter() : m_previous(NyersNyomtato::beallit(this)) {}

RecordingPrinter::~RecordingPrinter() {
    NyersNyomtato::beallit(m_previous);
}

bool RecordingPrinter::nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) {
    m_jobs.append({printerName, jobTitle, data});
    return m_result;
}

} // namespace testsupport
