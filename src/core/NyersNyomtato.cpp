/*
 * Sends a byte buffer to a printer as one raw CUPS job on the default server connection. The job
 * is created, one raw document is started as its last one, the bytes are written and the document
 * is finished. A failing step returns false and cancels the job once it exists.
 */
#include "core/NyersNyomtato.h"

#include <cups/cups.h>

namespace {

// One CUPS job of type raw: the bytes reach the printer unfiltered.
class CupsNyomtato : public NyersNyomtato {
public:
    bool nyomtat(const QString& printerName, const QString& jobTitle, const QByteArray& data) override {
        // A blank printer name is refused before CUPS is contacted.
        if (printerName.trimmed().isEmpty()) return false;
        const QByteArray name = printerName.toUtf8();
        const QByteArray title = jobTitle.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), 0, nullptr);
        if (job <= 0) return false;
        // The last argument marks this document as the job's only one.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW,
                              1) != HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return false;
        }
        if (!data.isEmpty() &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), static_cast<size_t>(data.size())) !=
                HTTP_STATUS_CONTINUE) {
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return false;
        }
        // True only when CUPS accepts the finished document.
        return cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) == IPP_STATUS_OK;
    }
};

CupsNyomtato g_valodi;

} // namespace

NyersNyomtato& NyersNyomtato::alapertelmezett() {
    return g_valodi;
}
