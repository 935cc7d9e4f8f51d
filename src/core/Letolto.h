#pragma once

#include <QByteArray>
#include <QString>

// Fetches the content of a web address. Replaceable for tests.
class Letolto {
public:
    virtual ~Letolto() = default;
    // True with the body in `data`; false with a message in `error` (network failure, HTTP
    // error status, time-out).
    virtual bool letolt(const QString& url, QByteArray& data, QString& error) = 0;

    // The instance in use; the real one (QNetworkAccessManager with a time-out) unless one was
    // installed.
    static Letolto& aktualis();
    // Installs `uj` (not owned; nullptr restores the real one) and returns the previous one.
    static Letolto* beallit(Letolto* uj);

    // Time-out of the real downloader for one request, in milliseconds (default 20000).
    static void setIdokorlat(int ms);
    static int idokorlat();
};
