/*
 * Serves canned HTTP answers to tests from a QTcpServer on a free loopback port. Each accepted
 * socket belongs to the server object and gathers its bytes in m_pufferek until the header ends.
 * olvas then records the target, picks an answer by path and writes it with "Connection: close". A
 * socket that disconnects without its "valaszolt" property set counts in m_feladott, which is how
 * time-out tests see the client give up.
 */
#include "support/HttpSzerver.h"

#include <QTcpSocket>

namespace testsupport {

HttpSzerver::HttpSzerver() {
    connect(&m_szerver, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several sockets, so the queue is drained.
        while (QTcpSocket* s = m_szerver.nextPendingConnection()) {
            s->setParent(this);
            s->setProperty("valaszolt", false);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { olvas(s); });
            connect(s, &QTcpSocket::disconnected, this, [this, s] {
                if (!s->property("valaszolt").toBool()) ++m_feladott;
                m_pufferek.remove(s);
                s->deleteLater();
            });
        }
    });
    // Port 0 lets the system choose; port() reads it back.
    if (!m_szerver.listen(QHostAddress::LocalHost, 0)) qFatal("the test web server cannot listen");
}

QString HttpSzerver::cim(const QString& mappa) const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port()) + mappa;
}

void HttpSzerver::valaszol(const QString& ut, int status, const QByteArray& torzs) {
    m_valaszok.insert(ut, Valasz{status, torzs, false});
}

void HttpSzerver::hallgat(const QString& ut) {
    // operator[] creates a default Valasz (404, empty body) for a path that had no answer yet.
    m_valaszok[ut].hallgat = true;
}

void HttpSzerver::olvas(QTcpSocket* s) {
    QByteArray& puffer = m_pufferek[s];
    puffer += s->readAll();
    // The request's body is never read; the header alone decides the answer.
    if (!puffer.contains("\r\n\r\n")) return;
    // Example: "GET /a/b.php?x=1 HTTP/1.1" splits on spaces, and element 1 is the target
    // "/a/b.php?x=1".
    const QList<QByteArray> elso = puffer.left(puffer.indexOf("\r\n")).split(' ');
    const QString cel = QString::fromLatin1(elso.value(1));
    m_keresek << cel;
    m_pufferek.remove(s);
    const QString ut = cel.section(QLatin1Char('?'), 0, 0);
    // Falls back to the empty path's answer, and without that to a default 404.
    const Valasz v = m_valaszok.value(ut, m_valaszok.value(QString()));
    // The socket stays open and unmarked, so the client's later close is counted.
    if (v.hallgat) return;
    s->setProperty("valaszolt", true);
    QByteArray valasz = "HTTP/1.1 " + QByteArray::number(v.status) + " X\r\n";
    valasz += "Content-Type: text/plain; charset=utf-8\r\n";
    valasz += "Content-Length: " + QByteArray::number(v.torzs.size()) + "\r\n";
    valasz += "Connection: close\r\n\r\n" + v.torzs;
    s->write(valasz);
    s->disconnectFromHost();
}

} // namespace testsupport
