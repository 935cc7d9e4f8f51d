#include "TeljesMentes.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>

namespace maint {

TeljesMentes::TeljesMentes(ServerLogin login, QString adatbazis, QString celFajl, QString eszkoz)
    : m_login(std::move(login)), m_adatbazis(std::move(adatbazis)), m_cel(std::move(celFajl)),
      m_eszkoz(std::move(eszkoz)) {}

QString TeljesMentes::alapEszkoz() {
    for (const char* nev : {"mariadb-dump", "mysqldump"}) {
        const QString ut = QStandardPaths::findExecutable(QString::fromLatin1(nev));
        if (!ut.isEmpty()) return ut;
    }
    return QString();
}

QStringList TeljesMentes::argumentumok(const QString& opcioFajl, const QString& kimenet) const {
    // Complete INSERTs (column names), a compressed protocol, and the database with its CREATE
    // DATABASE and USE lines, so that the file restores by itself with the plain client too. No
    // --force: a table that cannot be read fails the backup instead of leaving it out.
    return {QStringLiteral("--defaults-extra-file=") + opcioFajl,
            QStringLiteral("--complete-insert"),
            QStringLiteral("--compress"),
            QStringLiteral("--result-file=") + kimenet,
            QStringLiteral("--databases"),
            m_adatbazis};
}

TeljesMentes::Eredmeny TeljesMentes::futtat(const std::function<void(qint64)>& haladas) {
    Eredmeny e;
    const QString eszkoz = m_eszkoz.trimmed().isEmpty() ? alapEszkoz() : m_eszkoz.trimmed();
    const QFileInfo ei(eszkoz);
    if (eszkoz.isEmpty() || !ei.isFile() || !ei.isExecutable()) {
        e.hiba = QStringLiteral("A mentőprogram nem található: %1")
                     .arg(eszkoz.isEmpty() ? QStringLiteral("mariadb-dump") : eszkoz);
        return e;
    }
    // A name beginning with '-' would reach the tool as an option.
    if (m_adatbazis.isEmpty() || m_adatbazis.startsWith(QLatin1Char('-'))) {
        e.hiba = QStringLiteral("Érvénytelen adatbázisnév: „%1”").arg(m_adatbazis);
        return e;
    }
    const QFileInfo ci(m_cel);
    QTemporaryFile ideiglenes(
        ci.absoluteDir().filePath(QStringLiteral(".") + ci.fileName() + QStringLiteral("-XXXXXX.part")));
    ideiglenes.setAutoRemove(true);
    if (!ideiglenes.open()) {
        e.hiba =
            QStringLiteral("A mentés fájlja nem hozható létre: %1 (%2)").arg(m_cel, ideiglenes.errorString());
        return e;
    }
    ideiglenes.close(); // 0600 from here on; the tool truncates and fills it

    QString kimenet;
    QByteArray hibaszoveg;
    int kilepes = -1;
    bool rendben = false;
    {
        ClientOptionFile opciok(m_login);
        QProcess p;
        p.setProgram(eszkoz);
        p.setArguments(argumentumok(opciok.path(), ideiglenes.fileName()));
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start();
        if (!p.waitForStarted(-1)) {
            e.hiba = QStringLiteral("A mentőprogram nem indítható: %1 (%2)").arg(eszkoz, p.errorString());
            return e;
        }
        if (inditva) inditva(p, opciok.path());
        QEventLoop hurok;
        QTimer ora;
        QObject::connect(&ora, &QTimer::timeout, &hurok, [&] {
            if (haladas) haladas(QFileInfo(ideiglenes.fileName()).size());
        });
        QObject::connect(&p, &QProcess::finished, &hurok, &QEventLoop::quit);
        QObject::connect(&p, &QProcess::readyReadStandardError, &hurok,
                         [&] { hibaszoveg += p.readAllStandardError(); });
        ora.start(200);
        if (p.state() != QProcess::NotRunning) hurok.exec();
        ora.stop();
        hibaszoveg += p.readAllStandardError();
        kilepes = p.exitCode();
        rendben = p.exitStatus() == QProcess::NormalExit && kilepes == 0;
    } // the option file goes here, before anything else can happen
    if (!rendben) {
        QString uzenet = QString::fromUtf8(hibaszoveg).trimmed();
        if (uzenet.isEmpty()) uzenet = QStringLiteral("kilépési kód: %1").arg(kilepes);
        e.hiba = QStringLiteral("A mentőprogram hibát jelzett: %1").arg(uzenet);
        return e;
    }
    // rename() replaces an earlier file of the chosen name in one step.
    if (std::rename(QFile::encodeName(ideiglenes.fileName()).constData(),
                    QFile::encodeName(m_cel).constData()) != 0) {
        e.hiba = QStringLiteral("A mentés fájlja nem nevezhető át: %1").arg(m_cel);
        return e;
    }
    ideiglenes.setAutoRemove(false);
    e.siker = true;
    e.meret = QFileInfo(m_cel).size();
    return e;
}

} // namespace maint
