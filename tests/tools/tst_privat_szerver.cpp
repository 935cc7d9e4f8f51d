// The private MariaDB server that scripts/run.sh starts for a workstation without a configured
// server, and the program's account on it: started for real in a folder of the test.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Root of the source tree, fixed at build time; the script under test and common.sh are found
// relative to it.
const QString kForras = QStringLiteral(LAPINDA_SOURCE_DIR);

struct Eredmeny {
    int kod = -1;
    QString ki;
};

// Runs parancs with bash -c, so the entries of args become $0, $1 and so on inside it. A command
// that has not ended within three minutes stops the whole test run through qFatal. A crashed shell
// reports code -1. ki holds all of standard output followed by all of standard error, not
// interleaved.
Eredmeny bash(const QString& parancs, const QStringList& args = {}) {
    QProcess p;
    // The first argument is $0 of the command.
    p.start(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), parancs} + args);
    if (!p.waitForFinished(180000)) qFatal("the script did not finish: %s", qPrintable(parancs));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Lets the system pick a free loopback port and returns its number. The listener closes when this
// returns, so the server started next can bind the same port.
int szabadPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

} // namespace

class TstPrivatSzerver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheOwnerIsRootAndTheProgramHasItsLibrariesOnly();
};

void TstPrivatSzerver::onlyTheOwnerIsRootAndTheProgramHasItsLibrariesOnly() {
    QTemporaryDir dir;
    const QString mappa = dir.filePath(QStringLiteral("mariadb"));
    const QString script = kForras + QStringLiteral("/scripts/mariadb-private.sh");
    const int port = szabadPort();
    // The script gets its own path as $0, then the data folder and the port.
    const Eredmeny indul =
        bash(QStringLiteral("\"$0\" start \"$1\" \"$2\""), {script, mappa, QString::number(port)});
    // On failure the script's combined output becomes the failure message.
    QVERIFY2(indul.kod == 0, qPrintable(indul.ki));
    // Stops the server on every way out of the test, including a check that fails and returns
    // early. It is declared after dir, so it runs before the temporary folder is deleted.
    auto leall = qScopeGuard([&] { bash(QStringLiteral("\"$0\" stop \"$1\""), {script, mappa}); });

    // The folder with the socket and the tables is the owner's only.
    QCOMPARE(QFileInfo(mappa).permissions() & (QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());

    // root: through the socket only.
    auto tcp = [port](const QString& nev, const QString& felhasznalo, const QString& jelszo) {
        // Each connection gets its own name so that it can be removed by name once its handle has
        // left the enclosing block, as done for root and prog below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nev);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(felhasznalo);
        db.setPassword(jelszo);
        return db;
    };
    {
        QSqlDatabase root = tcp(QStringLiteral("root"), QStringLiteral("root"), QString());
        // root with an empty password must be refused over TCP.
        QVERIFY(!root.open());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("root"));
    // Over the socket, root gets in without a password. The server's file directory must be the
    // files folder inside the data folder. Both sides go through cleanPath, so a trailing slash
    // does not matter.
    const Eredmeny socket = bash(
        QStringLiteral(
            "mariadb --no-defaults --socket=\"$0/mysqld.sock\" -uroot -N -e 'SELECT @@secure_file_priv'"),
        {mappa});
    QCOMPARE(socket.kod, 0);
    QCOMPARE(QDir::cleanPath(socket.ki.trimmed()), QDir::cleanPath(mappa + QStringLiteral("/files")));
    // A loan committed is on disk when the commit returns: a power cut loses none.
    const Eredmeny tartos =
        bash(QStringLiteral("mariadb --no-defaults --socket=\"$0/mysqld.sock\" -uroot -N -e "
                            "'SELECT @@innodb_flush_log_at_trx_commit'"),
             {mappa});
    QCOMPARE(tartos.ki.trimmed(), QStringLiteral("1"));

    // The program's account: its libraries, nothing else; a hostile name never reaches the SQL.
    const QString common = kForras + QStringLiteral("/scripts/common.sh");
    // Creating the account with password titok123 and library database konyvtar must succeed.
    QCOMPARE(bash(QStringLiteral("source \"$0\"; lapinda_program_account \"$1\" titok123 konyvtar"),
                  {common, mappa})
                 .kod,
             0);
    // A database name carrying a backtick and an SQL statement must make the function exit with an
    // error.
    QVERIFY(
        bash(QStringLiteral("source \"$0\"; lapinda_program_account \"$1\" x 'a`; DROP DATABASE mysql; --'"),
             {common, mappa})
            .kod != 0);
    {
        QSqlDatabase prog =
            tcp(QStringLiteral("prog"), QStringLiteral("lapinda"), QStringLiteral("titok123"));
        QVERIFY2(prog.open(), qPrintable(prog.lastError().text()));
        QSqlQuery q(prog);
        // The account may create lapinda_uj and konyvtar but not masik, and it cannot read
        // mysql.user. LOAD_FILE on a system file must return a row whose value is NULL.
        QVERIFY2(q.exec(QStringLiteral("CREATE DATABASE lapinda_uj")), qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("CREATE DATABASE konyvtar")), qPrintable(q.lastError().text()));
        QVERIFY(!q.exec(QStringLiteral("CREATE DATABASE masik")));
        QVERIFY(!q.exec(QStringLiteral("SELECT * FROM mysql.user")));
        QVERIFY(q.exec(QStringLiteral("SELECT LOAD_FILE('/etc/passwd')")) && q.next());
        QVERIFY(q.value(0).isNull());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("prog"));
    // After all of this the server must still report its status successfully.
    QVERIFY(bash(QStringLiteral("\"$0\" status \"$1\""), {script, mappa}).kod == 0);
}

QTEST_GUILESS_MAIN(TstPrivatSzerver)
#include "tst_privat_szerver.moc"
