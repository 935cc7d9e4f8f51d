/*
 * Runs a private MariaDB server for one test. The constructor picks a free local port, has the
 * script start the server in a data folder inside a temporary directory, and creates the test
 * account as root through the server's socket. The destructor has the script stop it. A failed
 * start leaves the script's output in m_hiba, and no account is made.
 */
#include "support/SajatSzerver.h"

#include <QProcess>
#include <QTcpServer>

namespace testsupport {

namespace {

const QString kScript = QStringLiteral(LAPINDA_SOURCE_DIR) + QStringLiteral("/scripts/mariadb-private.sh");

// Runs a program and gives its exit code (-1 when it did not end normally) and its output.
int futtat(const QString& program, const QStringList& args, QString* ki, const QByteArray& be = {}) {
    // Error output is merged in, so the text handed back holds both streams.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // The input is written and the channel closed, so a client reading SQL from standard input
    // sees its end and can finish.
    if (!be.isEmpty()) p.write(be);
    p.closeWriteChannel();
    // After three minutes the process is killed; a killed process does not end normally, so -1 is
    // answered.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
    }
    if (ki) *ki = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Listening on port 0 lets the system choose a free port; it is released when s goes, so the
// server can bind it.
int szabadPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

SajatSzerver::SajatSzerver(const QStringList& mariadbdOpciok) {
    m_adat = m_mappa.filePath(QStringLiteral("mariadb"));
    m_login.host = QStringLiteral("127.0.0.1");
    m_login.port = szabadPort();
    m_login.user = QStringLiteral("lapinda_test");
    m_login.password = QStringLiteral("sajat-szerver-jelszo");
    QString ki;
    if (futtat(QStringLiteral("bash"),
               QStringList{kScript, QStringLiteral("start"), m_adat, QString::number(m_login.port)} +
                   mariadbdOpciok,
               &ki) != 0) {
        // The failing script's output becomes hiba(), and the account is not created.
        m_hiba = ki;
        return;
    }
    rootSql(QStringLiteral("CREATE USER 'lapinda_test'@'127.0.0.1' IDENTIFIED BY '%1';"
                           "GRANT ALL PRIVILEGES ON *.* TO 'lapinda_test'@'127.0.0.1' WITH GRANT OPTION;")
                .arg(m_login.password));
}

// Stop runs even when start failed.
SajatSzerver::~SajatSzerver() {
    futtat(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), m_adat}, nullptr);
}

// The variables affect this process and the programs it starts later.
void SajatSzerver::tesztSzerverkent() const {
    qputenv("LAPINDA_TEST_HOST", m_login.host.toUtf8());
    qputenv("LAPINDA_TEST_PORT", QByteArray::number(m_login.port));
    qputenv("LAPINDA_TEST_USER", m_login.user.toUtf8());
    qputenv("LAPINDA_TEST_PASSWORD", m_login.password.toUtf8());
}

// --no-defaults ignores option files, and -N drops column headers so the output is the values
// only. The exit code is not looked at; errors show up in the merged output.
QString SajatSzerver::rootSql(const QString& sql) const {
    QString ki;
    futtat(QStringLiteral("mariadb"),
           {QStringLiteral("--no-defaults"),
            QStringLiteral("--socket=") + m_adat + QStringLiteral("/mysqld.sock"), QStringLiteral("-uroot"),
            QStringLiteral("-N")},
           &ki, sql.toUtf8());
    return ki;
}

} // namespace testsupport
