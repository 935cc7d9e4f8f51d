/*
 * Appends each raw job with its printer, title and bytes, then answers the preset result.
 */
#include "RecordingPrinter.h"

namespace testsupport {

bool RecordingPrinter::nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) {
    m_jobs.append({printerName, jobTitle, data});
    return m_result;
}

} // namespace testsupport
