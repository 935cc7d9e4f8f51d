#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace testsupport {

// A small web server on the loopback interface for the web service's tests: answers a request
// by its path (the part before '?'), or with the default answer, or never (to test time-outs).
// Records every request target in order.
class HttpSzerver : public QObject {
public:
    HttpSzerver();

    quint16 port() const { return m_szerver.serverPort(); }
    // "http://127.0.0.1:<port>" + `mappa`.
    QString cim(const QString& mappa = QString()) const;

    // The answer for `ut` ("/folder/page.php"); an empty `ut` sets the answer for every other path.
    void valaszol(const QString& ut, int status, const QByteArray& torzs);
    // Requests for `ut` (empty: for every path) get no answer at all.
    void hallgat(const QString& ut = QString());
    // Request targets ("/folder/page.php?key=value"), in order.
    const QStringList& keresek() const { return m_keresek; }
    // How many connections the other side closed before it had an answer.
    int feladott() const { return m_feladott; }

private:
    struct Valasz {
        int status = 404;
        QByteArray torzs;
        bool hallgat = false;
    };
    void olvas(QTcpSocket* s);

    QTcpServer m_szerver;
    QHash<QTcpSocket*, QByteArray> m_pufferek;
    QHash<QString, Valasz> m_valaszok;
    QStringList m_keresek;
    int m_feladott = 0;
};

} // namespace testsupport
