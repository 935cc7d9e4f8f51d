#include "core/Letolto.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

int g_idokorlat = 20000;
qint64 g_meretkorlat = 16 * 1024 * 1024;

class ValodiLetolto : public Letolto {
public:
    bool letolt(const QString& url, QByteArray& data, QString& error) override {
        const QUrl address(url, QUrl::TolerantMode);
        if (!address.isValid() || address.scheme().isEmpty()) {
            error = QStringLiteral("Érvénytelen cím: %1").arg(url);
            return false;
        }
        if (!QCoreApplication::instance()) {
            error = QStringLiteral("Nincs futó alkalmazás a letöltéshez");
            return false;
        }
        QNetworkAccessManager manager;
        QNetworkRequest request(address);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(g_idokorlat);
        QNetworkReply* reply = manager.get(request);

        // The whole request, not only silence on the line, is bounded: a server that trickles
        // bytes must not keep the program waiting.
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
        bool tulNagy = false;
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [reply, &tulNagy](qint64 megjott, qint64 osszes) {
                             if (tulNagy || (megjott <= g_meretkorlat && osszes <= g_meretkorlat)) return;
                             tulNagy = true;
                             reply->abort();
                         });
        guard.start(g_idokorlat);
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        const bool timedOut = !guard.isActive();
        guard.stop();

        bool ok = false;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (tulNagy)
            error = QStringLiteral("Túl nagy válasz (több mint %L1 bájt): %2").arg(g_meretkorlat).arg(url);
        else if (timedOut && reply->error() == QNetworkReply::OperationCanceledError)
            error = QStringLiteral("Időtúllépés: %1").arg(url);
        else if (reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
        else if (status >= 400)
            error = QStringLiteral("HTTP %1: %2").arg(status).arg(url);
        else {
            data = reply->readAll();
            ok = true;
        }
        delete reply;
        return ok;
    }
};

ValodiLetolto g_valodi;

} // namespace

Letolto& Letolto::alapertelmezett() {
    return g_valodi;
}

void Letolto::setIdokorlat(int ms) {
    g_idokorlat = ms > 0 ? ms : 20000;
}

int Letolto::idokorlat() {
    return g_idokorlat;
}

void Letolto::setMeretkorlat(qint64 bajt) {
    g_meretkorlat = bajt > 0 ? bajt : 16 * 1024 * 1024;
}

qint64 Letolto::meretkorlat() {
    return g_meretkorlat;
}
