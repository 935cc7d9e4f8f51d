/*
 * Fetches the content of a web address with Qt's network module, either waiting for it in a local
 * event loop or in the background with a callback. Each request is a Keres object that owns its
 * own network manager, bounds the whole request with a single-shot timer, aborts once the answer
 * passes the size cap, reports once through its Kesz callback and then queues its own deletion.
 * ValodiLetolto checks the address first, then waits for a Keres or passes its result on through a
 * zero-delay timer bound to the receiver. The time and size limits are process-wide values changed
 * through the static setters.
 */
#include "core/Letolto.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// Read when a request starts (letolt, or letoltHatterben without a limit of its own), so a change
// applies only to later requests.
int g_idokorlat = 20000;
// Read by every progress callback, so a change also reaches requests already running.
qint64 g_meretkorlat = 16 * 1024 * 1024;

// One request in flight: its own network manager, a guard on the whole request (a server that
// trickles bytes must not keep anyone waiting) and a cap on the answer's size. It reports once
// and then frees itself.
class Keres : public QObject {
public:
    // The request starts here. Redirects are followed except from HTTPS to plain HTTP.
    Keres(const QUrl& cim, int idokorlatMs, Letolto::Kesz kesz)
        : m_url(cim.toString()), m_idokorlat(idokorlatMs), m_kesz(std::move(kesz)) {
        QNetworkRequest request(cim);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        // The transfer time-out fires only when no bytes arrive for that long; m_orszem below
        // bounds the whole request even while bytes keep trickling in.
        request.setTransferTimeout(idokorlatMs);
        m_reply = m_manager.get(request);
        connect(m_reply, &QNetworkReply::finished, this, &Keres::vege);
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 megjott, qint64 osszes) {
            // Aborts when either the bytes received or the announced total passes the cap. With a
            // 16 MiB cap, an answer announcing 20 MiB is dropped at its first progress report; an
            // unknown total arrives as -1 and never trips it alone.
            if (m_tulNagy || (megjott <= g_meretkorlat && osszes <= g_meretkorlat)) return;
            m_tulNagy = true;
            m_reply->abort();
        });
        m_orszem.setSingleShot(true);
        connect(&m_orszem, &QTimer::timeout, this, [this] {
            // Set before abort() so that vege() reports a time-out, not a failure.
            m_lejart = true;
            m_reply->abort();
        });
        m_orszem.start(idokorlatMs);
    }

private:
    // Runs on finished, which an abort also emits. The order of the checks matters: an abort
    // leaves a cancelled reply, so the size flag is tested first, and any other cancellation is
    // reported as a time-out.
    void vege() {
        m_orszem.stop();
        bool ok = false;
        QByteArray data;
        QString error;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_tulNagy)
            error = QStringLiteral("Túl nagy válasz (több mint %L1 bájt): %2").arg(g_meretkorlat).arg(m_url);
        else if (m_lejart || m_reply->error() == QNetworkReply::OperationCanceledError)
            error = QStringLiteral("Időtúllépés (%L1 ms): %2").arg(m_idokorlat).arg(m_url);
        else if (m_reply->error() != QNetworkReply::NoError)
            error = m_reply->errorString();
        else if (status >= 400)
            error = QStringLiteral("HTTP %1: %2").arg(status).arg(m_url);
        else {
            data = m_reply->readAll();
            ok = true;
        }
        // The callback is taken out before deletion is queued; deleteLater waits for the event
        // loop, so the object is still alive while the callback runs.
        const Letolto::Kesz kesz = std::move(m_kesz);
        deleteLater();
        if (kesz) kesz(ok, data, error);
    }

    QString m_url;
    int m_idokorlat;
    Letolto::Kesz m_kesz;
    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    QTimer m_orszem;
    bool m_tulNagy = false;
    bool m_lejart = false;
};

// Checks what every request needs before it may start; the message otherwise.
QString elofeltetel(const QString& url, QUrl& cim) {
    // A text without a scheme, such as a bare host and path, is refused here rather than sent.
    cim = QUrl(url, QUrl::TolerantMode);
    if (!cim.isValid() || cim.scheme().isEmpty()) return QStringLiteral("Érvénytelen cím: %1").arg(url);
    // Without an application object there is no event loop to deliver the reply's signals.
    if (!QCoreApplication::instance()) return QStringLiteral("Nincs futó alkalmazás a letöltéshez");
    return {};
}

class ValodiLetolto : public Letolto {
public:
    bool letolt(const QString& url, QByteArray& data, QString& error) override {
        QUrl cim;
        error = elofeltetel(url, cim);
        if (!error.isEmpty()) return false;
        // The same request as in the background, waited for here.
        bool kesz = false;
        bool ok = false;
        QEventLoop loop;
        // The callback captures these locals by reference; that holds because this call does not
        // return before the callback has run and quit the loop.
        new Keres(cim, g_idokorlat, [&](bool siker, const QByteArray& d, const QString& e) {
            kesz = true;
            ok = siker;
            if (siker) data = d;
            error = e;
            loop.quit();
        });
        // Painting and timers go on while keyboard and mouse input waits, as the header promises.
        if (!kesz) loop.exec(QEventLoop::ExcludeUserInputEvents);
        return ok;
    }

    void letoltHatterben(const QString& url, int idokorlatMs, QObject* kontextus, Kesz kesz) override {
        if (!kontextus) kontextus = QCoreApplication::instance();
        QUrl cim;
        const QString error = elofeltetel(url, cim);
        // Becomes null when the receiver is destroyed, so a result that arrives later is dropped.
        QPointer<QObject> figyelt(kontextus);
        if (!error.isEmpty()) {
            // Even a refused address is reported from the event loop, so that kesz never runs
            // before this call returns.
            QTimer::singleShot(0, kontextus, [kesz, error] { kesz(false, {}, error); });
            return;
        }
        auto* keres =
            new Keres(cim, idokorlatMs > 0 ? idokorlatMs : g_idokorlat,
                      [figyelt, kesz](bool ok, const QByteArray& d, const QString& e) {
                          // Reported from an event of its own, outside the network
                          // code: a failure of the receiver must not unwind through it.
                          if (figyelt)
                              QTimer::singleShot(0, figyelt.data(), [kesz, ok, d, e] { kesz(ok, d, e); });
                      });
        // The request goes with its owner.
        if (kontextus) QObject::connect(kontextus, &QObject::destroyed, keres, &QObject::deleteLater);
    }
};

ValodiLetolto g_valodi;

} // namespace

// The time-out is ignored here. The zero-delay timer is bound to kontextus, so a receiver
// destroyed before it fires never gets kesz.
void Letolto::letoltHatterben(const QString& url, int idokorlatMs, QObject* kontextus, Kesz kesz) {
    Q_UNUSED(idokorlatMs);
    if (!kontextus) kontextus = QCoreApplication::instance();
    QTimer::singleShot(0, kontextus, [this, url, kesz] {
        QByteArray data;
        QString error;
        const bool ok = letolt(url, data, error);
        kesz(ok, data, error);
    });
}

Letolto& Letolto::alapertelmezett() {
    return g_valodi;
}

void Letolto::setIdokorlat(int ms) {
    // Zero or a negative value restores the default instead of disabling the limit.
    g_idokorlat = ms > 0 ? ms : 20000;
}

int Letolto::idokorlat() {
    return g_idokorlat;
}

void Letolto::setMeretkorlat(qint64 bajt) {
    // Zero or a negative value restores the 16 MiB default.
    g_meretkorlat = bajt > 0 ? bajt : 16 * 1024 * 1024;
}

qint64 Letolto::meretkorlat() {
    return g_meretkorlat;
}
