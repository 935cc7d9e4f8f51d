#pragma once

#include "support/SeamCsere.h"
#include "core/Letolto.h"

#include <QHash>
#include <QStringList>

namespace testsupport {

// Serves prepared bodies by URL instead of the network; installed while it lives. A URL that
// was not prepared, or was prepared to fail, fails like an unreachable host.
class ScriptedDownloader : public Letolto {
public:
    ScriptedDownloader() = default;
    ~ScriptedDownloader() override = default;
    ScriptedDownloader(const ScriptedDownloader&) = delete;
    ScriptedDownloader& operator=(const ScriptedDownloader&) = delete;

    void serve(const QString& url, const QByteArray& body);
    void fail(const QString& url, const QString& error = QStringLiteral("Host not found"));

    bool letolt(const QString& url, QByteArray& data, QString& error) override;
    // Every URL asked for, in order.
    const QStringList& requested() const { return m_requested; }

private:
    QHash<QString, QByteArray> m_bodies;
    QHash<QString, QString> m_failures;
    QStringList m_requested;
    SeamCsere<Letolto> m_csere{this};
};

} // namespace testsupport
