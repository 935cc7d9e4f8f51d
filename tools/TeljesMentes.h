#pragma once

#include "ServerConnection.h"

#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace maint {

// The full backup of a library database through the server's own dump tool (mariadb-dump):
// structure and data. The login reaches the tool through a private option file (see
// ClientOptionFile), never on its command line; the tool is started directly (no shell, no
// script file) and waited for while the event loop keeps running. The tool writes into a
// temporary file beside the chosen one, which takes the chosen name only when the tool succeeded:
// a failed run leaves no file behind.
class TeljesMentes {
public:
    struct Eredmeny {
        bool siker = false;
        QString hiba;     // Hungarian, with the tool's own message
        qint64 meret = 0; // bytes of the finished backup
    };

    // `eszkoz`: the tool's path; empty: mariadb-dump found on PATH.
    TeljesMentes(ServerLogin login, QString adatbazis, QString celFajl, QString eszkoz = QString());

    // mariadb-dump (or mysqldump) on PATH; "" when neither is installed.
    static QString alapEszkoz();

    // The tool's arguments: the option file first, then the options, the database and the file.
    QStringList argumentumok(const QString& opcioFajl, const QString& kimenet) const;

    // Runs the tool; `haladas` gets the bytes written so far, a few times a second.
    Eredmeny futtat(const std::function<void(qint64 bajt)>& haladas = {});

    // Called once the tool has started, with its process and the option file's path (tests look
    // at both while the tool runs).
    std::function<void(const QProcess&, const QString& opcioFajl)> inditva;

private:
    ServerLogin m_login;
    QString m_adatbazis;
    QString m_cel;
    QString m_eszkoz;
};

} // namespace maint
