#pragma once

#include "core/Varrat.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

// Fetches the content of a web address. Replaceable for tests.
class Letolto : public Varrat<Letolto> {
public:
    // The real one (used while nothing else is installed).
    static Letolto& alapertelmezett();
    virtual ~Letolto() = default;
    // True with the body in `data`; false with a message in `error` (network failure, HTTP
    // error status, time-out). Waits for the answer; the window repaints meanwhile but takes no
    // input.
    virtual bool letolt(const QString& url, QByteArray& data, QString& error) = 0;

    // The outcome of a background download: ok with the body, or the failure's message.
    using Kesz = std::function<void(bool ok, const QByteArray& data, const QString& error)>;
    // Fetches without holding anyone up: `kesz` runs later on this thread from the event loop
    // (never before this call returns), at most `idokorlatMs` after the start. When `kontextus`
    // is destroyed first, the request is dropped and `kesz` never runs. The default runs letolt()
    // on the next turn of the event loop (enough for a replacement that answers at once).
    virtual void letoltHatterben(const QString& url, int idokorlatMs, QObject* kontextus, Kesz kesz);

    // Time-out of the real downloader for one request, in milliseconds (default 20000).
    static void setIdokorlat(int ms);
    static int idokorlat();
    // The largest answer the real downloader takes, in bytes (default 16 MiB): a larger one is
    // dropped as it arrives, never held whole in memory.
    static void setMeretkorlat(qint64 bajt);
    static qint64 meretkorlat();
};
