#pragma once

#include "core/Varrat.h"

#include <QByteArray>
#include <QString>

// Fetches the content of a web address. Replaceable for tests.
class Letolto : public Varrat<Letolto> {
public:
    // The real one (used while nothing else is installed).
    static Letolto& alapertelmezett();
    virtual ~Letolto() = default;
    // True with the body in `data`; false with a message in `error` (network failure, HTTP
    // error status, time-out).
    virtual bool letolt(const QString& url, QByteArray& data, QString& error) = 0;

    // Time-out of the real downloader for one request, in milliseconds (default 20000).
    static void setIdokorlat(int ms);
    static int idokorlat();
    // The largest answer the real downloader takes, in bytes (default 16 MiB): a larger one is
    // dropped as it arrives, never held whole in memory.
    static void setMeretkorlat(qint64 bajt);
    static qint64 meretkorlat();
};
