// Backup and restore without a window: the demo library dumped (plain and zipped) and through
// mariadb-dump, restored into a fresh database and compared table by table; the refusals (a target
// holding data without its typed name, a dump of another version, a foreign database); a failing
// mariadb-dump leaves no file; the login never reaches the tool's arguments and its option file
// is gone after the run.
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "SchemaLoader.h"
#include "TeljesMentes.h"
#include "Visszaallitas.h"
#include "ZipArchiv.h"
#include "core/KozosDB.h"
#include "core/Verzio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using testsupport::Eltakarito;
using testsupport::TestDatabase;

namespace {

// Every base table of `adatbazis` with its row count and the server's checksum of its rows.
QMap<QString, QString> tartalom(const maint::ServerLogin& login, const QString& adatbazis) {
    maint::Kapcsolat c(login, adatbazis);
    QSqlQuery q(c.db());
    q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                          "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
    QStringList tablak;
    while (q.next())
        tablak << q.value(0).toString();
    QMap<QString, QString> m;
    for (const QString& t : tablak) {
        QSqlQuery e(c.db());
        // Rows ordered by every column, as text with their NULLs marked: the same rows give the
        // same text whatever order they were inserted in.
        QSqlQuery oszl(c.db());
        oszl.exec(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(t));
        const QSqlRecord r = oszl.record();
        QStringList kif;
        for (int i = 0; i < r.count(); ++i)
            kif << QStringLiteral("IFNULL(HEX(`%1`), 'NULL')").arg(r.fieldName(i));
        const QString sor = QStringLiteral("CONCAT_WS('|', %1)").arg(kif.join(QStringLiteral(", ")));
        e.exec(QStringLiteral("SET SESSION group_concat_max_len = 1073741824"));
        e.exec(
            QStringLiteral("SELECT COUNT(*), IFNULL(MD5(GROUP_CONCAT(s ORDER BY s SEPARATOR '#')), '-') FROM "
                           "(SELECT %1 AS s FROM `%2`) x")
                .arg(sor, t));
        if (!e.next()) throw std::runtime_error(("checksum of " + t).toStdString());
        m.insert(t, e.value(0).toString() + QLatin1Char(' ') + e.value(1).toString());
    }
    return m;
}

QString ujNev(const char* elotag) {
    static int n = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(elotag)).arg(getpid()).arg(n++);
}

} // namespace

class TstVisszaallitas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ownDumpRestoresEveryRow_data();
    void ownDumpRestoresEveryRow();
    void fullDumpRestoresEveryRow();
    void holdingDataNeedsTheTypedName();
    void otherVersionIsRefusedAndNothingMade();
    void foreignDatabaseIsRefused();
    void notABackupIsRefused();
    void failingToolLeavesNoFile_data();
    void failingToolLeavesNoFile();
    void loginNeverOnTheCommandLine();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString sajatMentes(const QString& nev);
};

void TstVisszaallitas::initTestCase() {
    qputenv("LAPINDA_DB_DIR", QByteArray(LAPINDA_BIN_DIR) + "/db");
}

void TstVisszaallitas::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<TestDatabase>(QStringLiteral("vissza"));
    QSqlDatabase db = m_db->db();
    maint::DemoAdatok::betolt(db);
    // Values a dump and its restore can get wrong: quotes, backslashes, line breaks, NUL, Ctrl-Z,
    // letters outside Latin-2, an empty text beside a NULL one.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE konyv SET cim = ?, alcim = '', szerkeszto = NULL WHERE konyv = "
                             "(SELECT MIN(konyv) FROM (SELECT konyv FROM konyv) k)"));
    q.addBindValue(
        QStringLiteral("Ő 'idéző' \"x\" \\ \\n sor\r\nsor\t%1%2 😀 Ž ő ű").arg(QChar(0)).arg(QChar(0x1a)));
    QVERIFY(q.exec());
}

void TstVisszaallitas::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QString TstVisszaallitas::sajatMentes(const QString& nev) {
    const QString ut = m_dir->filePath(nev);
    KozosDB::AdatbazisMent(m_db->db(), ut);
    return ut;
}

void TstVisszaallitas::ownDumpRestoresEveryRow_data() {
    QTest::addColumn<bool>("zip");
    QTest::newRow("sql") << false;
    QTest::newRow("zip") << true;
}

void TstVisszaallitas::ownDumpRestoresEveryRow() {
    QFETCH(bool, zip);
    QString fajl = sajatMentes(QStringLiteral("demo.sql"));
    if (zip) {
        const QString z = m_dir->filePath(QStringLiteral("demo.zip"));
        maint::ZipArchiv::keszit(z, fajl, QStringLiteral("demo.sql"));
        QFile::remove(fajl);
        fajl = z;
    }
    Eltakarito e{m_db->login(), {ujNev("vissza_cel")}};
    const QString cel = e.nevek.first();
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(fajl);
    QCOMPARE(mentes.fajta, maint::Visszaallitas::Fajta::Sajat);
    QCOMPARE(mentes.verzio, Lapinda::ProgramVerzio);
    QCOMPARE(v.celAllapot(cel), maint::Visszaallitas::Cel::Uj);
    QStringList lepesek;
    const auto sorok =
        v.visszaallit(mentes, cel, QString(), [&](const QString& l, qint64, qint64) { lepesek << l; });
    QVERIFY(lepesek.contains(QStringLiteral("Betöltés")));

    const auto eredeti = tartalom(m_db->login(), m_db->name());
    const auto visszaallitott = tartalom(m_db->login(), cel);
    QCOMPARE(visszaallitott.keys(), eredeti.keys());
    for (const QString& t : eredeti.keys())
        QVERIFY2(visszaallitott[t] == eredeti[t],
                 qPrintable(t + ": " + eredeti[t] + " / " + visszaallitott[t]));
    // The counts the window reports are the restored tables' own.
    QCOMPARE(sorok.size(), eredeti.size());
    bool vanTetel = false;
    for (const auto& s : sorok) {
        QCOMPARE(QString::number(s.sorok), eredeti[s.tabla].section(QLatin1Char(' '), 0, 0));
        vanTetel |= s.tabla == QLatin1String("konyv") && s.sorok > 0;
    }
    QVERIFY(vanTetel);
}

void TstVisszaallitas::fullDumpRestoresEveryRow() {
    if (maint::TeljesMentes::alapEszkoz().isEmpty()) QSKIP("mariadb-dump is not installed");
    const QString fajl = m_dir->filePath(QStringLiteral("teljes.sql"));
    maint::TeljesMentes tm(m_db->login(), m_db->name(), fajl);
    const auto eredmeny = tm.futtat();
    QVERIFY2(eredmeny.siker, qPrintable(eredmeny.hiba));
    QCOMPARE(eredmeny.meret, QFileInfo(fajl).size());
    QVERIFY(eredmeny.meret > 0);
    QCOMPARE(QFileInfo(fajl).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());

    Eltakarito e{m_db->login(), {ujNev("teljes_cel")}};
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(fajl);
    QCOMPARE(mentes.fajta, maint::Visszaallitas::Fajta::Teljes);
    QCOMPARE(mentes.verzio, Lapinda::ProgramVerzio);
    v.visszaallit(mentes, e.nevek.first(), QString());
    QCOMPARE(tartalom(m_db->login(), e.nevek.first()), tartalom(m_db->login(), m_db->name()));
    // The dump's own database is left alone (its CREATE DATABASE and USE lines were not run).
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv")).toInt() > 0, true);
}

void TstVisszaallitas::holdingDataNeedsTheTypedName() {
    const QString fajl = sajatMentes(QStringLiteral("demo.sql"));
    TestDatabase masik(QStringLiteral("tele"), QStringLiteral("tele"));
    masik.exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (999, 'Marad Mária', 999)"));
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(fajl);
    QCOMPARE(v.celAllapot(masik.name()), maint::Visszaallitas::Cel::AdatotTartalmaz);
    for (const QString& rossz : {QString(), QStringLiteral("valami"), masik.name().toUpper()}) {
        QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, masik.name(), rossz));
        QCOMPARE(masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).toString(),
                 QStringLiteral("Marad Mária"));
    }
    v.visszaallit(mentes, masik.name(), masik.name());
    QVERIFY(!masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).isValid());
    QCOMPARE(tartalom(m_db->login(), masik.name()), tartalom(m_db->login(), m_db->name()));

    // A library holding only what db/ puts in is no data to protect.
    TestDatabase friss(QStringLiteral("friss"), QStringLiteral("friss"));
    QCOMPARE(v.celAllapot(friss.name()), maint::Visszaallitas::Cel::AdatNelkul);
    v.visszaallit(mentes, friss.name(), QString());
    QCOMPARE(tartalom(m_db->login(), friss.name()), tartalom(m_db->login(), m_db->name()));
}

void TstVisszaallitas::otherVersionIsRefusedAndNothingMade() {
    const QString fajl = sajatMentes(QStringLiteral("demo.sql"));
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray s = f.readAll();
    f.close();
    const QByteArray regi = "('" + Lapinda::ProgramVerzio.toUtf8() + "')";
    QVERIFY(s.contains(regi));
    s.replace(regi, "('99.0.0.1')");
    const QString masik = m_dir->filePath(QStringLiteral("ujabb.sql"));
    QFile g(masik);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write(s);
    g.close();

    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(masik);
    QCOMPARE(mentes.verzio, QStringLiteral("99.0.0.1"));
    const QString cel = ujNev("verzio_cel");
    Eltakarito e{m_db->login(), {cel}};
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, cel, QString()));
    QCOMPARE(maint::SchemaLoader(m_db->login()).allapot(cel), maint::SchemaLoader::Allapot::Hianyzik);
}

void TstVisszaallitas::foreignDatabaseIsRefused() {
    const QString cel = ujNev("idegen");
    Eltakarito e{m_db->login(), {cel}};
    m_db->exec(QStringLiteral("CREATE DATABASE %1").arg(cel));
    m_db->exec(QStringLiteral("CREATE TABLE %1.sajat (a INT)").arg(cel));
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(sajatMentes(QStringLiteral("demo.sql")));
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.celAllapot(cel));
    // Not even with its name typed.
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, cel, cel));
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'")
                        .arg(cel))
            .toInt(),
        1);
}

void TstVisszaallitas::notABackupIsRefused() {
    const QString fajl = m_dir->filePath(QStringLiteral("level.sql"));
    QFile f(fajl);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("DROP DATABASE mysql;\n");
    f.close();
    maint::Visszaallitas v(m_db->login());
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.elemez(fajl));
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.elemez(m_dir->filePath(QStringLiteral("nincs.zip"))));
}

void TstVisszaallitas::failingToolLeavesNoFile_data() {
    QTest::addColumn<bool>("rosszJelszo");
    QTest::addColumn<QString>("eszkoz");
    QTest::newRow("wrong password") << true << QString();
    QTest::newRow("missing tool") << false << QStringLiteral("/nincs/ilyen/mariadb-dump");
    QTest::newRow("no such database") << false << QString();
}

void TstVisszaallitas::failingToolLeavesNoFile() {
    QFETCH(bool, rosszJelszo);
    QFETCH(QString, eszkoz);
    if (eszkoz.isEmpty() && maint::TeljesMentes::alapEszkoz().isEmpty())
        QSKIP("mariadb-dump is not installed");
    maint::ServerLogin login = m_db->login();
    if (rosszJelszo) login.password += QStringLiteral("x");
    const QString adatbazis =
        QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("no such database")
            ? QStringLiteral("nincs_ilyen_db_x")
            : m_db->name();
    const QString fajl = m_dir->filePath(QStringLiteral("teljes.sql"));
    maint::TeljesMentes tm(login, adatbazis, fajl, eszkoz);
    const auto e = tm.futtat();
    QVERIFY(!e.siker);
    QVERIFY(!e.hiba.isEmpty());
    QVERIFY2(!QFileInfo::exists(fajl), qPrintable(e.hiba));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TstVisszaallitas::loginNeverOnTheCommandLine() {
    if (maint::TeljesMentes::alapEszkoz().isEmpty()) QSKIP("mariadb-dump is not installed");
    maint::ServerLogin login = m_db->login();
    const QString fajl = m_dir->filePath(QStringLiteral("teljes.sql"));
    maint::TeljesMentes tm(login, m_db->name(), fajl);
    QStringList argumentumok;
    QString opcioFajl;
    QByteArray cmdline;
    QFileDevice::Permissions fajlJog, mappaJog;
    QString opcioTartalom;
    tm.inditva = [&](const QProcess& p, const QString& opcio) {
        argumentumok = QStringList{p.program()} + p.arguments();
        opcioFajl = opcio;
        fajlJog = QFileInfo(opcio).permissions();
        mappaJog = QFileInfo(QFileInfo(opcio).absolutePath()).permissions();
        QFile f(opcio);
        if (f.open(QIODevice::ReadOnly)) opcioTartalom = QString::fromUtf8(f.readAll());
        QFile c(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        if (c.open(QIODevice::ReadOnly)) cmdline = c.readAll();
    };
    QVERIFY(tm.futtat().siker);
    QVERIFY(!opcioFajl.isEmpty());
    QVERIFY(argumentumok.first().endsWith(QLatin1String("mariadb-dump")) ||
            argumentumok.first().endsWith(QLatin1String("mysqldump")));
    QVERIFY(argumentumok.contains(QStringLiteral("--defaults-extra-file=") + opcioFajl));
    QVERIFY(!login.password.isEmpty());
    for (const QString& a : argumentumok)
        QVERIFY2(!a.contains(login.password) && !a.startsWith(QLatin1String("--password")) &&
                     !a.startsWith(QLatin1String("-p")),
                 qPrintable(a));
    QVERIFY(!cmdline.contains(login.password.toUtf8()));
    // The option file held the login, for the owner only, in a folder of its own ...
    QVERIFY(opcioTartalom.contains(login.password));
    QCOMPARE(fajlJog & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser),
             QFileDevice::Permissions());
    QCOMPARE(mappaJog & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                         QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    // ... and is gone with its folder.
    QVERIFY(!QFileInfo::exists(opcioFajl));
    QVERIFY(!QFileInfo::exists(QFileInfo(opcioFajl).absolutePath()));
}

QTEST_GUILESS_MAIN(TstVisszaallitas)
#include "tst_visszaallitas.moc"
