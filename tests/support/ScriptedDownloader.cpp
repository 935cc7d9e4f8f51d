/*
 * Answers downloads from prepared tables keyed by URL. serve and fail each take the URL out of the
 * other table, so the last call for a URL wins.
 */
#include "ScriptedDownloader.h"

namespace testsupport {

void ScriptedDownloader::serve(const QString& url, const QByteArray& body) {
    m_failures.remove(url);
    m_bodies.insert(url, body);
}

void ScriptedDownloader::fail(const QString& url, const QString& error) {
    m_bodies.remove(url);
    m_failures.insert(url, error);
}

bool ScriptedDownloader::letolt(const QString& url, QByteArray& data, QString& error) {
    // Every request is recorded, including failed ones.
    m_requested.append(url);
    const auto body = m_bodies.constFind(url);
    if (body != m_bodies.constEnd()) {
        data = *body;
        return true;
    }
    // An unknown URL fails with "Host not found".
    error = m_failures.value(url, QStringLiteral("Host not found"));
    return false;
}

} // namespace testsupport
