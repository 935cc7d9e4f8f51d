// Encrypted connections: a MariaDB server of the test's own, started with a certificate the test
// makes, and an account that may only log in over TLS. Every kind of connection goes through the
// one helper encrypted, a connection that cannot be encrypted or whose server fails the check is
// refused in Hungarian, and the client tools get the same settings in their option file.
#include "support/AdatMappa.h"
#include "support/ScriptedDialogs.h"
#include "support/KapcsolatFigyelo.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "ui/Init.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using Kapcsolat::TlsMod;
using testsupport::ScriptedDialogs;

namespace {

// The source tree's path, used to find scripts/mariadb-private.sh.
const QString kForras = QStringLiteral(LAPINDA_SOURCE_DIR);
const QString kHost = QStringLiteral("127.0.0.1");
// The grant below covers databases matching `tls\_%`, so both kAdatbazis and the "tls_konyvtar"
// database made by the maintenance test are within reach.
const QString kFelhasznalo = QStringLiteral("tls_konyvtar");
const QString kAdatbazis = QStringLiteral("tls_proba");

// kod stays -1 when the process crashed, and ki holds standard output followed by standard error.
struct Eredmeny {
    int kod = -1;
    QString ki;
};

// Waits up to 180 seconds. A process that does not finish in that time ends the whole test run
// through qFatal, and a crash is reported as -1.
Eredmeny futtat(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(180000)) qFatal("did not finish: %s", qPrintable(program));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Paths and SQL go in as separate positional parameters and are quoted inside the script as "$0",
// "$1", and so on. They are never spliced into the command text.
Eredmeny bash(const QString& parancs, const QStringList& args = {}) {
    // The first argument is $0 of the command.
    return futtat(QStringLiteral("bash"), QStringList{QStringLiteral("-c"), parancs} + args);
}

// listen() without a port lets the system choose a free one. The server closes when s is
// destroyed, and its port number is handed to mariadbd afterwards.
int szabadPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// The sbin folders are searched as well because they are often missing from an ordinary user's
// PATH. An empty result makes initTestCase skip the test case.
QString mariadbd() {
    return QStandardPaths::findExecutable(
        QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                     QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")});
}

// What one connection saw of its own session, read as soon as the helper opened it.
struct Munkamenet {
    QString titkositas; // Ssl_cipher of the session, "" when it is not encrypted
    QString adatbazis;
    QString rendezes;
};

// A single query reads the cipher, the current database and the collation. If it fails, the first
// field carries the error text and the other two stay empty.
Munkamenet olvas(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                               "WHERE VARIABLE_NAME = 'Ssl_cipher'), DATABASE(), @@collation_connection")) ||
        !q.next())
        return {QStringLiteral("nem olvasható: ") + q.lastError().text(), QString(), QString()};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Records the session of every connection opened while it lives, whichever thread opened it.
struct Figyelo : testsupport::KapcsolatFigyelo<Munkamenet> {
    Figyelo() : KapcsolatFigyelo<Munkamenet>(olvas) {}
};

// database() is called with open set to false so no connection is made. The handle is destroyed in
// the inner block before removeDatabase, because Qt expects no QSqlDatabase copies to be alive
// when a connection is removed.
void programKapcsolatZar() {
    {
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

enum class Fajta { Program, ProfilTeszt, Hatter, Karbantarto };

// (Calls that may throw run inside QVERIFY_THROWS_NO_EXCEPTION: an exception that leaves a test
// function ends the whole run, and the server of the test would be left running.)

} // namespace

// QFETCH and addColumn need these types registered as metatypes.
Q_DECLARE_METATYPE(Fajta)
Q_DECLARE_METATYPE(Kapcsolat::TlsMod)

class TstKapcsolatTls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aProfileWithoutTlsFieldsConnectsAsBefore();
    void everyKindConnectsEncrypted_data();
    void everyKindConnectsEncrypted();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
    void aCertificateForAnotherNameFailsTheCheck();
    void aServerWithoutTlsIsRefused_data();
    void aServerWithoutTlsIsRefused();
    void optionFileTlsSettingsAreRead_data();
    void optionFileTlsSettingsAreRead();
    void clientToolsOptionFileCarriesTls_data();
    void clientToolsOptionFileCarriesTls();
    void maintenanceProgramCreatesAndRegistersOverTls();
    void setUpDialogTestsAndStoresTls();

private:
    // Every certificate, key and option file of the test lives in m_dir.
    QString fajl(const QString& nev) const { return m_dir.filePath(nev); }
    Kapcsolat::Tls tls(TlsMod mod, const QString& ca = QString()) const {
        Kapcsolat::Tls t;
        t.mod = mod;
        // Only a null ca defaults to ca.pem in check mode. An empty but non-null string is kept as
        // it is, which is how the "no CA file given" row reaches the connection with no CA at all.
        t.caFajl = ca.isNull() && mod == TlsMod::Ellenoriz ? fajl(QStringLiteral("ca.pem")) : ca;
        return t;
    }
    Kapcsolat::Adatok adatok(const Kapcsolat::Tls& t) const {
        Kapcsolat::Adatok a;
        a.adatbazis = kAdatbazis;
        a.kiszolgalo = kHost;
        a.port = m_port;
        a.felhasznalo = kFelhasznalo;
        a.jelszo = m_jelszo;
        a.tls = t;
        return a;
    }
    maint::ServerLogin login(const Kapcsolat::Tls& t) const {
        maint::ServerLogin l;
        l.host = kHost;
        l.port = m_port;
        l.user = kFelhasznalo;
        l.password = m_jelszo;
        l.tls = t;
        return l;
    }
    // The display name "Titkos" is the sixth field, and TLS fields follow it only when t asks for
    // TLS.
    QString conStr(const Kapcsolat::Tls& t) const {
        return Profilok::ConStrOsszeall(kAdatbazis, kHost, QString::number(m_port), kFelhasznalo, m_jelszo,
                                        QStringLiteral("Titkos"), t);
    }
    Eredmeny root(const QString& sql) const {
        // The command runs as root over the private server's socket. --no-defaults keeps the
        // user's own option files out. -N drops column headers, so a single value comes back bare,
        // as the ssl_type check relies on.
        return bash(QStringLiteral("mariadb --no-defaults --socket=\"$0/mysqld.sock\" -uroot -N -e \"$1\""),
                    {m_mappa, sql});
    }
    // Puts certificate `nev` (.pem and .key) in the place the server reads and has it reread.
    bool tanusitvany(const QString& nev) const {
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        for (const char* k : {".pem", ".key"}) {
            QFile::remove(fajl(QStringLiteral("aktiv")) + QLatin1String(k));
            if (!QFile::copy(fajl(nev) + QLatin1String(k), fajl(QStringLiteral("aktiv")) + QLatin1String(k)))
                return false;
        }
        // The server reads aktiv.pem and aktiv.key. FLUSH SSL makes it load them again without a
        // restart.
        return root(QStringLiteral("FLUSH SSL")).kod == 0;
    }

    QTemporaryDir m_dir;
    QString m_mappa;
    int m_port = 0;
    QString m_jelszo;
    // Set only after the server has started, so cleanupTestCase stops only a server that is
    // running.
    bool m_fut = false;
    // A data folder for each test function, like the one in init.
    std::unique_ptr<QTemporaryDir> m_adatMappa;
};

void TstKapcsolatTls::initTestCase() {
    // Without the server binary there is no TLS server to test against, so the test case is
    // skipped rather than failed.
    if (mariadbd().isEmpty()) QSKIP("mariadbd is not installed: no TLS server can be started");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(), "openssl is missing");
    QVERIFY(m_dir.isValid());

    // Two CAs; a server certificate for 127.0.0.1 and one for another name, both signed by the
    // first CA.
    const Eredmeny tanusitvanyok = bash(QStringLiteral(R"(set -e; cd "$0"
kulcs() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1.key" 2>/dev/null; }
for ca in ca masikca; do
    kulcs $ca
    openssl req -x509 -new -key $ca.key -days 2 -subj "/CN=Lapinda teszt $ca" -out $ca.pem
done
szerver() {
    kulcs "$1"
    openssl req -new -key "$1.key" -subj "/CN=$2" -out "$1.csr"
    printf 'subjectAltName=%s\n' "$3" >"$1.ext"
    openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 \
        -extfile "$1.ext" -out "$1.pem" 2>/dev/null
}
szerver szerver 127.0.0.1 IP:127.0.0.1
szerver masnev konyvtar.example DNS:konyvtar.example
cp szerver.pem aktiv.pem; cp szerver.key aktiv.key
)"),
                                        {m_dir.path()});
    QVERIFY2(tanusitvanyok.kod == 0, qPrintable(tanusitvanyok.ki));

    m_mappa = fajl(QStringLiteral("mariadb"));
    m_port = szabadPort();
    // The script gets its path as $0, then the data folder, the port and the certificate folder as
    // $1 to $3. The server points at aktiv.*, so tanusitvany can swap certificates while it runs.
    const Eredmeny indul = bash(
        QStringLiteral("\"$0\" start \"$1\" \"$2\" --ssl-cert=\"$3/aktiv.pem\" --ssl-key=\"$3/aktiv.key\" "
                       "--ssl-ca=\"$3/ca.pem\""),
        {kForras + QStringLiteral("/scripts/mariadb-private.sh"), m_mappa, QString::number(m_port),
         m_dir.path()});
    QVERIFY2(indul.kod == 0, qPrintable(indul.ki));
    m_fut = true;

    // The library's account may only log in encrypted.
    m_jelszo = QString::number(QRandomGenerator::global()->generate64(), 16) + QStringLiteral("Tls");
    // REQUIRE SSL makes the server refuse this account on an unencrypted login. The underscore in
    // `tls\_%` is escaped so that it matches only a literal '_'.
    const Eredmeny fiok =
        root(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2' REQUIRE SSL; "
                            "GRANT ALL PRIVILEGES ON `tls\\_%`.* TO '%1'@'127.0.0.1'; CREATE DATABASE %3;")
                 .arg(kFelhasznalo, m_jelszo, kAdatbazis));
    QVERIFY2(fiok.kod == 0, qPrintable(fiok.ki));
    // ssl_type ANY confirms that REQUIRE SSL took effect before any test relies on it.
    QCOMPARE(root(QStringLiteral("SELECT ssl_type FROM mysql.user WHERE User = '%1'").arg(kFelhasznalo))
                 .ki.trimmed(),
             QStringLiteral("ANY"));
}

void TstKapcsolatTls::cleanupTestCase() {
    if (m_fut)
        bash(QStringLiteral("\"$0\" stop \"$1\""),
             {kForras + QStringLiteral("/scripts/mariadb-private.sh"), m_mappa});
}

void TstKapcsolatTls::init() {
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
}

void TstKapcsolatTls::cleanup() {
    // Several tests open the program's default connection through Kapcsolodik. It is closed here
    // so the next test starts without it.
    programKapcsolatZar();
    m_adatMappa.reset();
}

void TstKapcsolatTls::aProfileWithoutTlsFieldsConnectsAsBefore() {
    // Profiles written before TLS could be asked for: six fields, or seven with the database
    // list's empty one. They mean no TLS, and the string written without TLS is still six fields.
    for (const QString& regi : {conStr(tls(TlsMod::Nincs)), conStr(tls(TlsMod::Nincs)) + QLatin1Char(';')}) {
        // Both shapes of an older profile, with six or seven fields, must read as TlsMod::Nincs.
        QCOMPARE(Kapcsolat::conStrbol(regi).tls.mod, TlsMod::Nincs);
    }
    // Five separators means six fields.
    QCOMPARE(conStr(tls(TlsMod::Nincs)).count(QLatin1Char(';')), 5);
    // ... and such a profile logs in without TLS: this account is refused then.
    try {
        Tfrm_Main::Kapcsolodik(conStr(tls(TlsMod::Nincs)));
        QFAIL("the account that requires TLS logged in without it");
    } catch (const LapindaHiba& e) {
        // 1045 is the server refusing the login, because this account requires TLS.
        QCOMPARE(e.hibaszam(), 1045);
    }

    // With TLS the display name stays field 6 and the rest comes back as written.
    const Kapcsolat::Tls t = tls(TlsMod::Ellenoriz);
    const QString s = conStr(t);
    QCOMPARE(Profilok::MegjelenitettNev(s), QStringLiteral("Titkos"));
    const Kapcsolat::Adatok a = Kapcsolat::conStrbol(s);
    QCOMPARE(a.felhasznalo, kFelhasznalo);
    QCOMPARE(a.jelszo, m_jelszo);
    QCOMPARE(a.tls.mod, TlsMod::Ellenoriz);
    QCOMPARE(a.tls.caFajl, t.caFajl);
    QCOMPARE(Kapcsolat::conStrbol(conStr(tls(TlsMod::Kotelezo))).tls.mod, TlsMod::Kotelezo);

    // A mode this program does not know is never read as "no TLS".
    QString hiba;
    // Appends an empty field and a mode field holding "titkos", which is not a mode the program
    // knows.
    const QString ismeretlen = conStr(tls(TlsMod::Nincs)) + QStringLiteral(";;titkos;");
    QVERIFY(!Profilok::KapcsolatTeszt(ismeretlen, hiba));
    QCOMPARE(hiba, QStringLiteral("Ismeretlen titkosítási mód a profilban: titkos"));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, Tfrm_Main::Kapcsolodik(ismeretlen));
}

void TstKapcsolatTls::everyKindConnectsEncrypted_data() {
    QTest::addColumn<Fajta>("fajta");
    QTest::addColumn<TlsMod>("mod");
    // Eight rows in all: each of the four kinds of connection, in each of the two TLS modes.
    for (const auto& [nev, mod] :
         {std::pair{"required", TlsMod::Kotelezo}, {"verified", TlsMod::Ellenoriz}}) {
        QTest::addRow("program, %s", nev) << Fajta::Program << mod;
        QTest::addRow("profile test, %s", nev) << Fajta::ProfilTeszt << mod;
        QTest::addRow("background worker, %s", nev) << Fajta::Hatter << mod;
        QTest::addRow("maintenance program, %s", nev) << Fajta::Karbantarto << mod;
    }
}

void TstKapcsolatTls::everyKindConnectsEncrypted() {
    QFETCH(Fajta, fajta);
    QFETCH(TlsMod, mod);
    const Kapcsolat::Tls t = tls(mod);
    std::optional<Munkamenet> kesobb;
    Figyelo figyelo;
    switch (fajta) {
    case Fajta::Program:
        QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(conStr(t)));
        kesobb = olvas(QSqlDatabase::database());
        break;
    case Fajta::ProfilTeszt: {
        QString hiba;
        QVERIFY2(Profilok::KapcsolatTeszt(conStr(t), hiba), qPrintable(hiba));
        break;
    }
    case Fajta::Hatter: {
        // The program's connection is opened first, and the background dataset is opened after it.
        QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(conStr(t)));
        Adathalmaz ds;
        ds.setHatterben(true);
        ds.setSql(QStringLiteral("SELECT (SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'Ssl_cipher'), DATABASE(), @@collation_connection"));
        QVERIFY_THROWS_NO_EXCEPTION(ds.nyit());
        QCOMPARE(ds.rekordSzam(), 1);
        kesobb = Munkamenet{ds.ertek(0, 0).toString(), ds.ertek(0, 1).toString(), ds.ertek(0, 2).toString()};
        break;
    }
    case Fajta::Karbantarto: {
        std::optional<maint::Kapcsolat> k;
        QVERIFY_THROWS_NO_EXCEPTION(k.emplace(login(t), kAdatbazis));
        kesobb = olvas(k->db());
        break;
    }
    }
    QList<Munkamenet> munkamenetek = figyelo.latott();
    // The background row opens both the program's connection and the worker's, so more than one
    // session can be seen. That is why the check is for at least one.
    QVERIFY(!munkamenetek.isEmpty());
    if (kesobb) munkamenetek.append(*kesobb);
    for (const Munkamenet& m : munkamenetek) {
        QVERIFY2(!m.titkositas.isEmpty(), "an unencrypted session");
        // The session the program relies on, on the database asked for.
        QCOMPARE(m.adatbazis, kAdatbazis);
        QCOMPARE(m.rendezes, QStringLiteral("utf8mb4_hungarian_ci"));
    }
}

void TstKapcsolatTls::refusalsSayWhy_data() {
    QTest::addColumn<TlsMod>("mod");
    QTest::addColumn<QString>("ca");
    QTest::addColumn<int>("szam");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("no TLS asked for") << TlsMod::Nincs << QString() << 1045 << "Access denied";
    QTest::newRow("another CA")
        << TlsMod::Ellenoriz << "masikca.pem" << 2026
        << "A titkosított kapcsolat (TLS) nem jött létre a(z) 127.0.0.1 kiszolgálóval";
    QTest::newRow("no CA file given") << TlsMod::Ellenoriz << "" << 2026
                                      << "Nincs megadva a CA-fájl, amellyel a kiszolgáló tanúsítványát "
                                         "ellenőrizni kell.";
    QTest::newRow("CA file missing") << TlsMod::Ellenoriz << "nincs.pem" << 2026
                                     << "A CA-fájl nem olvasható: ";
}

void TstKapcsolatTls::refusalsSayWhy() {
    QFETCH(TlsMod, mod);
    QFETCH(QString, ca);
    QFETCH(int, szam);
    QFETCH(QString, uzenet);
    // An empty ca column becomes "" rather than a null string, so tls() does not put ca.pem in for
    // the "no CA file given" row.
    const Kapcsolat::Tls t = tls(mod, ca.isEmpty() ? QStringLiteral("") : fajl(ca));
    const QString nev = QStringLiteral("tls_hiba");
    Figyelo figyelo;
    try {
        Kapcsolat::nyit(nev, adatok(t));
        QFAIL("the connection opened");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.hibaszam(), szam);
        QVERIFY2(e.message().contains(uzenet), qPrintable(e.message()));
        // The error number closes the message, for example "... (2026)".
        QVERIFY2(e.message().endsWith(QStringLiteral(" (%1)").arg(szam)), qPrintable(e.message()));
    }
    // Nothing ran on it, and nothing stays behind.
    QVERIFY(figyelo.latott().isEmpty());
    QVERIFY(!QSqlDatabase::contains(nev));
    // The set-up dialog's test says the same.
    QString hiba;
    // The dialog's connection test must give the same reason as opening the connection directly.
    QVERIFY(!Profilok::KapcsolatTeszt(conStr(t), hiba));
    QVERIFY2(hiba.contains(uzenet), qPrintable(hiba));
}

void TstKapcsolatTls::aCertificateForAnotherNameFailsTheCheck() {
    // The program's connection, made while the server still has the right certificate: the client
    // library's own reconnects keep to the check as well.
    QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(conStr(tls(TlsMod::Ellenoriz))));
    // The program connection's own id, so that exactly this session can be killed later.
    const QString id = [] {
        QSqlQuery q;
        return q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next() ? q.value(0).toString()
                                                                            : QString();
    }();
    QVERIFY(!id.isEmpty());

    QVERIFY(tanusitvany(QStringLiteral("masnev")));
    // The guard puts the right certificate back even when a check below fails and the function
    // returns early.
    auto vissza = qScopeGuard([this] { QVERIFY(tanusitvany(QStringLiteral("szerver"))); });

    QCOMPARE(root(QStringLiteral("KILL CONNECTION ") + id).kod, 0);
    // The first statement may only find the connection gone; the next one reconnects.
    for (int i = 0; i < 2; ++i) {
        QSqlQuery q;
        QVERIFY2(!q.exec(QStringLiteral("SELECT 1")), "reconnected to a certificate for another name");
    }

    // Signed by the right CA, but not for this host: the check refuses it, here as in the client.
    try {
        Kapcsolat::nyit(QStringLiteral("tls_nev"), adatok(tls(TlsMod::Ellenoriz)));
        QFAIL("a certificate for another name passed the check");
    } catch (const LapindaHiba& e) {
        // A fresh connection fails the name check with the program's own TLS error number.
        QCOMPARE(e.hibaszam(), Kapcsolat::TlsHibaszam);
        QVERIFY2(e.message().contains(QStringLiteral("erre a névre (127.0.0.1)")), qPrintable(e.message()));
    }
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("tls_nev")));
    {
        // The option file built from the same login must make the mariadb client refuse this
        // server too.
        const maint::ClientOptionFile f(login(tls(TlsMod::Ellenoriz)));
        const Eredmeny kliens =
            futtat(QStringLiteral("mariadb"), {QStringLiteral("--defaults-extra-file=") + f.path(),
                                               QStringLiteral("-e"), QStringLiteral("SELECT 1")});
        QVERIFY2(kliens.kod != 0, qPrintable(kliens.ki));
    }
    // Required without the check still connects, encrypted, and reconnects so, with the session
    // set up again (here the server's own sql_mode is another one).
    programKapcsolatZar();
    // A server-wide sql_mode different from the program's, so a reconnect that did not set up its
    // session again would show that mode.
    QCOMPARE(root(QStringLiteral("SET GLOBAL sql_mode = 'ANSI_QUOTES'")).kod, 0);
    auto modVissza = qScopeGuard([this] { root(QStringLiteral("SET GLOBAL sql_mode = DEFAULT")); });
    Figyelo figyelo;
    QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(conStr(tls(TlsMod::Kotelezo))));
    // Exactly one connection was opened, and it was encrypted.
    QCOMPARE(figyelo.latott().size(), 1);
    QVERIFY(!figyelo.latott().first().titkositas.isEmpty());
    const Munkamenet elso = olvas(QSqlDatabase::database());
    QVERIFY(!elso.titkositas.isEmpty());
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next());
    QCOMPARE(root(QStringLiteral("KILL CONNECTION ") + q.value(0).toString()).kod, 0);
    bool ujra = false;
    // Up to two tries: the first may only find the connection gone, and the second reconnects.
    for (int i = 0; i < 2 && !ujra; ++i)
        ujra = q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next();
    QVERIFY2(ujra, qPrintable(q.lastError().text()));
    QVERIFY(!olvas(QSqlDatabase::database()).titkositas.isEmpty());
    QVERIFY(q.exec(QStringLiteral("SELECT @@SESSION.sql_mode")) && q.next());
    // After the reconnect the session is back to the program's sql_mode, not the server's
    // ANSI_QUOTES.
    QCOMPARE(q.value(0).toString(), QString::fromLatin1(Kapcsolat::SqlMod));
}

void TstKapcsolatTls::aServerWithoutTlsIsRefused_data() {
    QTest::addColumn<TlsMod>("mod");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("required")
        << TlsMod::Kotelezo
        << "nem titkosítja a kapcsolatot, pedig a profil titkosított kapcsolatot (TLS) kér";
    QTest::newRow("verified") << TlsMod::Ellenoriz << "A titkosított kapcsolat (TLS) nem jött létre";
}

void TstKapcsolatTls::aServerWithoutTlsIsRefused() {
    QFETCH(TlsMod, mod);
    QFETCH(QString, uzenet);
    // The shared test server offers no TLS; the client library would go on unencrypted.
    const maint::ServerLogin l = testsupport::testServer();
    {
        std::optional<maint::Kapcsolat> k;
        // A maintenance connection with no database, used only to ask whether the shared server
        // offers TLS.
        QVERIFY_THROWS_NO_EXCEPTION(k.emplace(l, QString()));
        QSqlQuery q(k->db());
        QVERIFY(q.exec(QStringLiteral("SELECT @@have_ssl")) && q.next());
        // Only a server without TLS can show that the program refuses to go on unencrypted.
        if (q.value(0).toString() == QLatin1String("YES")) QSKIP("the shared test server offers TLS");
    }
    Kapcsolat::Adatok a;
    a.kiszolgalo = l.host;
    a.port = l.port;
    a.felhasznalo = l.user;
    a.jelszo = l.password;
    a.tls = tls(mod);
    Figyelo figyelo;
    try {
        Kapcsolat::nyit(QStringLiteral("tls_nincs"), a);
        QFAIL("an unencrypted connection was accepted");
    } catch (const LapindaHiba& e) {
        // Both modes give the same TLS error number. Only the message tells them apart.
        QCOMPARE(e.hibaszam(), Kapcsolat::TlsHibaszam);
        QVERIFY2(e.message().contains(uzenet), qPrintable(e.message()));
    }
    QVERIFY(figyelo.latott().isEmpty());
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("tls_nincs")));
}

void TstKapcsolatTls::optionFileTlsSettingsAreRead_data() {
    QTest::addColumn<QString>("sorok");
    QTest::addColumn<TlsMod>("mod");
    QTest::addColumn<QString>("ca");
    QTest::newRow("nothing") << "" << TlsMod::Nincs << "";
    QTest::newRow("ssl") << "ssl\n" << TlsMod::Kotelezo << "";
    QTest::newRow("ssl=1") << "ssl=1\n" << TlsMod::Kotelezo << "";
    QTest::newRow("ssl=OFF") << "ssl=OFF\n" << TlsMod::Nincs << "";
    QTest::newRow("CA file") << "ssl-ca=ca.pem\n" << TlsMod::Ellenoriz << "ca.pem";
    QTest::newRow("CA file, checked, underscores") << "ssl\nssl_ca = \"ca.pem\"\nssl_verify_server_cert\n"
                                                   << TlsMod::Ellenoriz << "ca.pem";
    // Within the group the later line wins: skip-ssl after ssl-ca turns TLS off, while ssl-ca
    // after skip-ssl turns it back on.
    QTest::newRow("skip-ssl after the CA file") << "ssl-ca=ca.pem\nskip-ssl\n" << TlsMod::Nincs << "";
    QTest::newRow("CA file after skip-ssl") << "skip-ssl\nssl-ca=ca.pem\n" << TlsMod::Ellenoriz << "ca.pem";
    // Only the [client] group is read. An ssl-ca under [mysqld] is ignored.
    QTest::newRow("TLS in another group") << "[mysqld]\nssl-ca=ca.pem\n" << TlsMod::Nincs << "";
}

void TstKapcsolatTls::optionFileTlsSettingsAreRead() {
    QFETCH(QString, sorok);
    QFETCH(TlsMod, mod);
    QFETCH(QString, ca);
    const QString cnf = fajl(QStringLiteral("olvas.cnf"));
    QFile f(cnf);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Every row shares the same login lines, and its own lines follow them.
    f.write("[client]\nhost=127.0.0.1\nuser=u\npassword=p\n" + sorok.toUtf8());
    f.close();
    // A relative CA file is the one the client would read: from the current folder.
    const QString regi = QDir::currentPath();
    // A relative ssl-ca resolves against the current folder, so it is set to m_dir while the file
    // is read and then restored.
    QDir::setCurrent(m_dir.path());
    const maint::ServerLogin l = maint::ServerLogin::fromOptionFile(cnf);
    QDir::setCurrent(regi);
    QCOMPARE(l.tls.mod, mod);
    // The relative "ca.pem" must come back as the full path inside m_dir.
    QCOMPARE(l.tls.caFajl, ca.isEmpty() ? QString() : fajl(ca));
    QCOMPARE(l.password, QStringLiteral("p"));
}

void TstKapcsolatTls::clientToolsOptionFileCarriesTls_data() {
    QTest::addColumn<TlsMod>("mod");
    QTest::addColumn<QString>("ca");
    QTest::addColumn<bool>("kapcsolodik");
    QTest::newRow("required") << TlsMod::Kotelezo << "" << true;
    QTest::newRow("verified") << TlsMod::Ellenoriz << "ca.pem" << true;
    QTest::newRow("verified, another CA") << TlsMod::Ellenoriz << "masikca.pem" << false;
}

void TstKapcsolatTls::clientToolsOptionFileCarriesTls() {
    QFETCH(TlsMod, mod);
    QFETCH(QString, ca);
    QFETCH(bool, kapcsolodik);
    // An empty ca becomes a null string, so the "required" row gets no CA file at all.
    const maint::ClientOptionFile f(login(tls(mod, ca.isEmpty() ? QString() : fajl(ca))));
    QFile be(f.path());
    QVERIFY(be.open(QIODevice::ReadOnly));
    const QList<QByteArray> sorok = be.readAll().split('\n');
    QVERIFY(sorok.contains("ssl"));
    QCOMPARE(sorok.contains("ssl-verify-server-cert"), mod == TlsMod::Ellenoriz);
    // An ssl-ca line is expected only when a CA file was given.
    QCOMPARE(sorok.contains("ssl-ca=" + maint::ClientOptionFile::quoteValue(fajl(ca))), !ca.isEmpty());

    const Eredmeny kliens = futtat(QStringLiteral("mariadb"),
                                   {QStringLiteral("--defaults-extra-file=") + f.path(), QStringLiteral("-N"),
                                    QStringLiteral("-e"), QStringLiteral("SHOW STATUS LIKE 'Ssl_cipher'")});
    QCOMPARE(kliens.kod == 0, kapcsolodik);
    if (kapcsolodik) {
        QVERIFY2(kliens.ki.startsWith(QStringLiteral("Ssl_cipher\t")), qPrintable(kliens.ki));
        QVERIFY2(kliens.ki.trimmed() != QStringLiteral("Ssl_cipher"),
                 "the client's session is not encrypted");
    } else {
        // A certificate from the other CA fails the client's own check with error 2026.
        QVERIFY2(kliens.ki.contains(QStringLiteral("ERROR 2026")), qPrintable(kliens.ki));
    }
}

void TstKapcsolatTls::maintenanceProgramCreatesAndRegistersOverTls() {
    // The README's way: the login, with TLS, in an option file of the librarian's.
    const QString cnf = fajl(QStringLiteral("konyvtar.cnf"));
    QFile f(cnf);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file carries a password, so only its owner may read and write it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QStringLiteral(
                "[client]\nhost=%1\nport=%2\nuser=%3\npassword=%4\nssl-ca=%5\nssl-verify-server-cert\n")
                .arg(kHost)
                .arg(m_port)
                .arg(kFelhasznalo, m_jelszo, fajl(QStringLiteral("ca.pem")))
                .toUtf8());
    f.close();
    // The LAPINDA_BIN_DIR environment variable, when set, takes precedence over the build-time
    // folder.
    const QString upd = qEnvironmentVariable("LAPINDA_BIN_DIR", QStringLiteral(LAPINDA_BIN_DIR)) +
                        QStringLiteral("/Lapinda_Upd");
    const QString db = QStringLiteral("tls_konyvtar");
    // The scripts go through the mariadb client with the option file made for it.
    const Eredmeny letrehoz = futtat(upd, {QStringLiteral("--option-file"), cnf, QStringLiteral("create"),
                                           QStringLiteral("--database"), db});
    QVERIFY2(letrehoz.kod == 0, qPrintable(letrehoz.ki));
    const Eredmeny bejegyez =
        futtat(upd, {QStringLiteral("--option-file"), cnf, QStringLiteral("register"),
                     QStringLiteral("--database"), db, QStringLiteral("--name"),
                     QStringLiteral("Titkos könyvtár"), QStringLiteral("--data-dir"), m_adatMappa->path()});
    // Registering writes a profile into this test's own data folder. None existed before, so it
    // becomes profile 1.
    QVERIFY2(bejegyez.kod == 0, qPrintable(bejegyez.ki));

    // The profile asks for the same check, and the program's connection with it is encrypted.
    const QString profil = Profilok::ConStrOlvas(1);
    Kapcsolat::Tls t;
    QVERIFY_THROWS_NO_EXCEPTION(t = Kapcsolat::tlsConStrbol(profil));
    QCOMPARE(t.mod, TlsMod::Ellenoriz);
    QCOMPARE(t.caFajl, fajl(QStringLiteral("ca.pem")));
    Figyelo figyelo;
    QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(profil));
    QSqlQuery q;
    // The query reads the "verzio" table from the database the create step made.
    QVERIFY(q.exec(QStringLiteral("SELECT verzio FROM verzio")) && q.next());
    QCOMPARE(figyelo.latott().size(), 1);
    QVERIFY(!figyelo.latott().first().titkositas.isEmpty());
    QCOMPARE(figyelo.latott().first().adatbazis, db);
}

void TstKapcsolatTls::setUpDialogTestsAndStoresTls() {
    ScriptedDialogs dialogs;
    Tfrm_Init d;
    d.show();
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto mezo = [&d](const char* n) { return d.findChild<QLineEdit*>(QString::fromLatin1(n)); };
    auto gomb = [&d](const char* n) { return d.findChild<QPushButton*>(QString::fromLatin1(n)); };
    auto* tlsValaszto = d.findChild<QComboBox*>(QStringLiteral("cmbTls"));
    QVERIFY(tlsValaszto);
    QVERIFY(mezo("edtCaFajl") && gomb("btnCaFajl"));
    mezo("edtKiszolgalo")->setText(kHost);
    mezo("edtFelhasznalo")->setText(kFelhasznalo);
    mezo("edtJelszo")->setText(m_jelszo);
    mezo("edtAdatbazis")->setText(kAdatbazis);
    mezo("edtNev")->setText(QStringLiteral("Titkos"));
    mezo("edtPort")->setText(QString::number(m_port));

    // No TLS: this account is refused.
    QCOMPARE(tlsValaszto->currentText(), QStringLiteral("Nincs"));
    // With no TLS chosen, the CA field stays disabled.
    QVERIFY(!mezo("edtCaFajl")->isEnabled());
    gomb("btnTeszt")->click();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QVERIFY2(dialogs.lastText().startsWith(QStringLiteral("Hiba: Access denied")),
             qPrintable(dialogs.lastText()));
    QVERIFY(!gomb("btnRendben")->isEnabled());

    // From the port field on, by keyboard: the choice, then the CA file through the file dialog.
    mezo("edtPort")->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), mezo("edtPort"));
    // Tab order leads from the port field to the TLS choice, then to the CA field and its button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tlsValaszto);
    // Two steps down from "Nincs" reach the check-with-CA-file mode.
    QTest::keyClick(tlsValaszto, Qt::Key_Down);
    QTest::keyClick(tlsValaszto, Qt::Key_Down);
    QCOMPARE(tlsValaszto->currentText(), QStringLiteral("Kötelező, a kiszolgáló ellenőrzése CA-fájllal"));
    QVERIFY(mezo("edtCaFajl")->isEnabled());
    QTest::keyClick(tlsValaszto, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), mezo("edtCaFajl"));
    QTest::keyClick(mezo("edtCaFajl"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), gomb("btnCaFajl"));
    // The answer for the file dialog is set before the button is pressed, so the dialog returns
    // ca.pem without waiting for input.
    dialogs.answerOpenFile(fajl(QStringLiteral("ca.pem")));
    QTest::keyClick(gomb("btnCaFajl"), Qt::Key_Space);
    QCOMPARE(mezo("edtCaFajl")->text(), fajl(QStringLiteral("ca.pem")));

    // The earlier "Access denied" error is cleared, so an empty list proves that the second test
    // succeeded.
    dialogs.clearShown();
    gomb("btnTeszt")->click();
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
    QVERIFY(gomb("btnRendben")->isEnabled());
    gomb("btnRendben")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));

    // The stored profile asks for the check with that CA file, and connects encrypted.
    QCOMPARE(Profilok::ConStrOlvas(1), Beall.ConStr);
    // The stored profile equals the string built with check mode and ca.pem, under the display
    // name "Titkos".
    QCOMPARE(Beall.ConStr, conStr(tls(TlsMod::Ellenoriz)));
    Figyelo figyelo;
    QVERIFY_THROWS_NO_EXCEPTION(Tfrm_Main::Kapcsolodik(Beall.ConStr));
    QCOMPARE(figyelo.latott().size(), 1);
    QVERIFY(!figyelo.latott().first().titkositas.isEmpty());
}

QTEST_MAIN(TstKapcsolatTls)
#include "tst_kapcsolat_tls.moc"
