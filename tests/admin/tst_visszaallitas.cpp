// Backup and restore without a window: the demo library dumped (plain and zipped) and through
// mariadb-dump, restored into a fresh database and compared table by table; the refusals (a target
// holding data without its typed name, a dump of another version, a foreign database); a failing
// mariadb-dump leaves no file; the login never reaches the tool's arguments and its option file
// is gone after the run. A backup is data for its target only: files that would run client
// commands or reach another library are refused before anything is sent, look-alikes in texts
// and comments restore; an archive that unpacks too far, a line too long and a long client
// message are held to their limits; nothing unpacked lies on the disk while a zip loads.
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
#include <QDirIterator>
#include <QTest>
#include <unistd.h>

using testsupport::Eltakarito;
using testsupport::TestDatabase;

namespace {

// Every base table of `adatbazis` with its row count and the server's checksum of its rows.
QMap<QString, QString> tartalom(const maint::ServerLogin& login, const QString& adatbazis) {
    // The connection is opened on `adatbazis` itself, so DATABASE() in the query below names it.
    // All table names are collected before any per-table query runs on the same connection.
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
        // LIMIT 0 returns no rows but still fills the record with the column names, in table
        // order. That is how the per-column expressions below are built without reading
        // information_schema.COLUMNS.
        oszl.exec(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(t));
        const QSqlRecord r = oszl.record();
        QStringList kif;
        for (int i = 0; i < r.count(); ++i)
            kif << QStringLiteral("IFNULL(HEX(`%1`), 'NULL')").arg(r.fieldName(i));
        const QString sor = QStringLiteral("CONCAT_WS('|', %1)").arg(kif.join(QStringLiteral(", ")));
        // The limit is raised to 2^30 bytes so that a large table's concatenation is not silently
        // cut short. A cut would let tables that differ only past the cut hash alike.
        e.exec(QStringLiteral("SET SESSION group_concat_max_len = 1073741824"));
        // Rows are sorted by their own text before being joined, so insertion order cannot change
        // the hash. An empty table has a NULL GROUP_CONCAT and MD5 of NULL is NULL, so IFNULL
        // turns it into '-' and the table reads "0 -".
        e.exec(
            QStringLiteral("SELECT COUNT(*), IFNULL(MD5(GROUP_CONCAT(s ORDER BY s SEPARATOR '#')), '-') FROM "
                           "(SELECT %1 AS s FROM `%2`) x")
                .arg(sor, t));
        // Any failure of the checksum query turns into an exception naming the table, so the test
        // cannot compare a half-filled map.
        if (!e.next()) throw std::runtime_error(("checksum of " + t).toStdString());
        // Stored as "<count> <md5>". Callers split on the first space to get the count alone.
        m.insert(t, e.value(0).toString() + QLatin1Char(' ') + e.value(1).toString());
    }
    return m;
}

// Throws on a failed open or a short write, so a test never goes on with a truncated file.
void irFajl(const QString& ut, const QByteArray& b) {
    QFile f(ut);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) throw std::runtime_error("write");
}

// Reads the whole file into memory and throws if it cannot be opened.
QByteArray olvasFajl(const QString& ut) {
    QFile f(ut);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read");
    return f.readAll();
}

// Gives the prefix, the process id and a per-process counter, e.g. "vissza_cel_4242_0" and then
// "vissza_cel_4242_1". Repeated calls in one run never collide, and the pid keeps parallel runs
// apart.
QString ujNev(const char* elotag) {
    static int n = 0;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(elotag)).arg(getpid()).arg(n++);
}

} // namespace

// Each slot runs with a fresh temporary folder and a fresh demo database from init(). cleanup()
// releases both, so no file or row carries from one test into the next.
class TstVisszaallitas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void ownDumpRestoresEveryRow_data();
    void ownDumpRestoresEveryRow();
    void fullDumpRestoresEveryRow_data();
    void fullDumpRestoresEveryRow();
    void holdingDataNeedsTheTypedName();
    void otherVersionIsRefusedAndNothingMade();
    void foreignDatabaseIsRefused();
    void notABackupIsRefused();
    void failingToolLeavesNoFile_data();
    void failingToolLeavesNoFile();
    void loginNeverOnTheCommandLine();
    void hostileFileIsRefusedBeforeAnything_data();
    void hostileFileIsRefusedBeforeAnything();
    void lookAlikesInTextsAndCommentsRestore_data();
    void lookAlikesInTextsAndCommentsRestore();
    void zipUnpackingTooFarIsRefused();
    void tooLongLineIsRefused();
    void clientMessageIsShortAndWithoutTheData();
    void zipLoadsWithoutUnpackedFile();
    void clientSandboxedAndItsWordsFail();

private:
    // The source library every dump is taken from. It is loaded with demo data and one
    // hard-to-dump row in init().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Dumps the source library through the program's own backup routine into the test folder and
    // returns the path.
    QString sajatMentes(const QString& nev);
};

void TstVisszaallitas::initTestCase() {
    // The environment variable is set once, before init() creates any database, and points it at
    // the db folder of the build tree.
    qputenv("LAPINDA_DB_DIR", QByteArray(LAPINDA_BIN_DIR) + "/db");
}

void TstVisszaallitas::init() {
    // A new folder per test keeps a marker file left by one test from satisfying or failing
    // another's existence check.
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<TestDatabase>(QStringLiteral("vissza"));
    QSqlDatabase db = m_db->db();
    maint::DemoAdatok::betolt(db);
    // Values a dump and its restore can get wrong: quotes, backslashes, line breaks, NUL, Ctrl-Z,
    // letters outside Latin-2, an empty text beside a NULL one.
    QSqlQuery q(db);
    // The MIN subquery reads konyv through a derived table. MariaDB refuses an UPDATE whose
    // subquery selects directly from the table being updated. The extra level materialises the ids
    // first.
    q.prepare(QStringLiteral("UPDATE konyv SET cim = ?, alcim = '', szerkeszto = NULL WHERE konyv = "
                             "(SELECT MIN(konyv) FROM (SELECT konyv FROM konyv) k)"));
    // Bound rather than spliced in, so the text reaches the server byte for byte. It holds a real
    // NUL (QChar 0), a Ctrl-Z (0x1a), CRLF, a tab, an emoji and quote and backslash characters.
    q.addBindValue(
        QStringLiteral("Ő 'idéző' \"x\" \\ \\n sor\r\nsor\t%1%2 😀 Ž ő ű").arg(QChar(0)).arg(QChar(0x1a)));
    // A failure here aborts the test function before it runs, rather than letting it compare data
    // without the tricky row.
    QVERIFY(q.exec());
}

void TstVisszaallitas::cleanup() {
    // The database object is released before the folder that holds the dumps made from it.
    m_db.reset();
    m_dir.reset();
}

QString TstVisszaallitas::sajatMentes(const QString& nev) {
    const QString ut = m_dir->filePath(nev);
    // The dump goes into this test's own folder, so cleanup() removes it with the folder.
    KozosDB::AdatbazisMent(m_db->db(), ut);
    return ut;
}

void TstVisszaallitas::ownDumpRestoresEveryRow_data() {
    // Each dump is restored twice: once as the plain .sql file and once packed in a zip.
    QTest::addColumn<bool>("zip");
    QTest::newRow("sql") << false;
    QTest::newRow("zip") << true;
}

void TstVisszaallitas::ownDumpRestoresEveryRow() {
    QFETCH(bool, zip);
    QString fajl = sajatMentes(QStringLiteral("demo.sql"));
    if (zip) {
        const QString z = m_dir->filePath(QStringLiteral("demo.zip"));
        // The zip holds the dump under the entry name demo.sql. The plain file is removed
        // afterwards, so only the archive can be read.
        maint::ZipArchiv::keszit(z, fajl, QStringLiteral("demo.sql"));
        QFile::remove(fajl);
        fajl = z;
    }
    // The target's name is made unique and kept in an Eltakarito together with the login.
    Eltakarito e{m_db->login(), {ujNev("vissza_cel")}};
    const QString cel = e.nevek.first();
    maint::Visszaallitas v(m_db->login());
    // elemez only reads the file. It reports the kind of dump and the program version it records,
    // and nothing is written to the server yet.
    const auto mentes = v.elemez(fajl);
    QCOMPARE(mentes.fajta, maint::Visszaallitas::Fajta::Sajat);
    QCOMPARE(mentes.verzio, Lapinda::ProgramVerzio);
    // A name never used before must be reported as a new target.
    QCOMPARE(v.celAllapot(cel), maint::Visszaallitas::Cel::Uj);
    QStringList lepesek;
    // The progress callback gets a step name and two counts. Only the names are kept, to prove the
    // load step was reported.
    const auto sorok =
        v.visszaallit(mentes, cel, QString(), [&](const QString& l, qint64, qint64) { lepesek << l; });
    QVERIFY(lepesek.contains(QStringLiteral("Betöltés")));

    const auto eredeti = tartalom(m_db->login(), m_db->name());
    const auto visszaallitott = tartalom(m_db->login(), cel);
    // Comparing the key lists first catches a table missing from or added to the restore.
    // Comparing values alone would only cover shared tables.
    QCOMPARE(visszaallitott.keys(), eredeti.keys());
    for (const QString& t : eredeti.keys())
        QVERIFY2(visszaallitott[t] == eredeti[t],
                 qPrintable(t + ": " + eredeti[t] + " / " + visszaallitott[t]));
    // The counts the window reports are the restored tables' own.
    QCOMPARE(sorok.size(), eredeti.size());
    bool vanTetel = false;
    for (const auto& s : sorok) {
        // section(' ', 0, 0) takes the count before the first space of "<count> <md5>". For
        // example "12 9e..." gives "12", which must equal the reported row count.
        QCOMPARE(QString::number(s.sorok), eredeti[s.tabla].section(QLatin1Char(' '), 0, 0));
        // Requiring konyv to have rows keeps an all-zero result from passing the per-table
        // equality trivially.
        vanTetel |= s.tabla == QLatin1String("konyv") && s.sorok > 0;
    }
    QVERIFY(vanTetel);
}

void TstVisszaallitas::fullDumpRestoresEveryRow_data() {
    QTest::addColumn<bool>("egyAdatbazis");
    QTest::newRow("--databases") << false;
    // As mariadb-dump writes one database named without --databases: no CREATE DATABASE, no USE.
    QTest::newRow("one database") << true;
}

void TstVisszaallitas::fullDumpRestoresEveryRow() {
    QFETCH(bool, egyAdatbazis);
    // An empty default tool path means no mariadb-dump was found, so the full-dump path cannot be
    // exercised.
    if (maint::TeljesMentes::alapEszkoz().isEmpty()) QSKIP("mariadb-dump is not installed");
    const QString fajl = m_dir->filePath(QStringLiteral("teljes.sql"));
    maint::TeljesMentes tm(m_db->login(), m_db->name(), fajl);
    // futtat runs the tool and reports success, an error text and the size written.
    const auto eredmeny = tm.futtat();
    QVERIFY2(eredmeny.siker, qPrintable(eredmeny.hiba));
    // The reported size must match the file actually on disk, not just be positive.
    QCOMPARE(eredmeny.meret, QFileInfo(fajl).size());
    QVERIFY(eredmeny.meret > 0);
    // The dump holds every row, so group and others must have no read bit on it.
    QCOMPARE(QFileInfo(fajl).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    if (egyAdatbazis) {
        QByteArray ki;
        // split('\n') leaves an empty last element after the final newline. Every kept line gets
        // its '\n' back, which adds one newline too many, and chop(1) removes it. So "a\nb\n"
        // becomes "a\nb\n\n" and then "a\nb\n".
        for (const QByteArray& sor : olvasFajl(fajl).split('\n'))
            if (!sor.startsWith("CREATE DATABASE ") && !sor.startsWith("USE `")) ki += sor + '\n';
        ki.chop(1);
        irFajl(fajl, ki);
    }

    Eltakarito e{m_db->login(), {ujNev("teljes_cel")}};
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(fajl);
    QCOMPARE(mentes.fajta, maint::Visszaallitas::Fajta::Teljes);
    QCOMPARE(mentes.verzio, Lapinda::ProgramVerzio);
    // Empty confirmation text: the target is new, so no typed name is required.
    v.visszaallit(mentes, e.nevek.first(), QString());
    QCOMPARE(tartalom(m_db->login(), e.nevek.first()), tartalom(m_db->login(), m_db->name()));
    // The dump's own database is left alone (its CREATE DATABASE and USE lines were not run).
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv")).toInt() > 0, true);
    // The views the server wrote with the dump's own database's name read the target's tables.
    QVERIFY(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '%1'")
                        .arg(e.nevek.first()))
            .toInt() > 0);
    // The doubled percent signs are plain LIKE wildcards, so the pattern matches the source name
    // anywhere in a view's definition. A count of zero shows that no restored view still reads
    // from the source library.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.VIEWS WHERE TABLE_SCHEMA = '%1' "
                                   "AND VIEW_DEFINITION LIKE '%%%2%%'")
                        .arg(e.nevek.first(), m_db->name()))
            .toInt(),
        0);
}

void TstVisszaallitas::holdingDataNeedsTheTypedName() {
    const QString fajl = sajatMentes(QStringLiteral("demo.sql"));
    // A second library whose extra customer row is the data the confirmation rule must protect.
    TestDatabase masik(QStringLiteral("tele"), QStringLiteral("tele"));
    masik.exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (999, 'Marad Mária', 999)"));
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(fajl);
    // A row beyond the schema's own contents puts the target in the holding-data state.
    QCOMPARE(v.celAllapot(masik.name()), maint::Visszaallitas::Cel::AdatotTartalmaz);
    // Three wrong confirmations, each refused with the row still there: none at all, a different
    // word, and the right name in upper case. So the match is exact, case included.
    for (const QString& rossz : {QString(), QStringLiteral("valami"), masik.name().toUpper()}) {
        QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, masik.name(), rossz));
        QCOMPARE(masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).toString(),
                 QStringLiteral("Marad Mária"));
    }
    // Only the exact name lets the restore replace the target. Row 999 is then gone and every
    // table equals the source.
    v.visszaallit(mentes, masik.name(), masik.name());
    QVERIFY(!masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).isValid());
    QCOMPARE(tartalom(m_db->login(), masik.name()), tartalom(m_db->login(), m_db->name()));

    // A library holding only what db/ puts in is no data to protect.
    TestDatabase friss(QStringLiteral("friss"), QStringLiteral("friss"));
    // A target holding no data counts as empty and restores without a typed name.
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
    // The version appears in the dump as a quoted value in parentheses. The contains check makes
    // sure the replace below really changed something.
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
    // elemez reads the foreign version without refusing it. The refusal comes at restore time.
    QCOMPARE(mentes.verzio, QStringLiteral("99.0.0.1"));
    const QString cel = ujNev("verzio_cel");
    Eltakarito e{m_db->login(), {cel}};
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, cel, QString()));
    // The refused restore must not have created the target at all.
    QCOMPARE(maint::SchemaLoader(m_db->login()).allapot(cel), maint::SchemaLoader::Allapot::Hianyzik);
}

void TstVisszaallitas::foreignDatabaseIsRefused() {
    const QString cel = ujNev("idegen");
    Eltakarito e{m_db->login(), {cel}};
    // A database holding a table of its own is not a library of this program. It must be refused
    // as a target.
    m_db->exec(QStringLiteral("CREATE DATABASE %1").arg(cel));
    m_db->exec(QStringLiteral("CREATE TABLE %1.sajat (a INT)").arg(cel));
    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(sajatMentes(QStringLiteral("demo.sql")));
    // Asking for its state already fails, before any restore is tried.
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.celAllapot(cel));
    // Not even with its name typed.
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.visszaallit(mentes, cel, cel));
    // Exactly the one table made above is still there, so the refused restore left the foreign
    // database untouched.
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
    // A file of plain statements has none of a dump's markers, so parsing it must fail.
    f.write("DROP DATABASE mysql;\n");
    f.close();
    maint::Visszaallitas v(m_db->login());
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.elemez(fajl));
    // A path that does not exist is refused the same way as a file that is not a dump.
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, v.elemez(m_dir->filePath(QStringLiteral("nincs.zip"))));
}

void TstVisszaallitas::failingToolLeavesNoFile_data() {
    QTest::addColumn<bool>("rosszJelszo");
    QTest::addColumn<QString>("eszkoz");
    // Each row makes mariadb-dump fail in a different way: a bad password, a tool path that does
    // not exist, and a database the server lacks.
    QTest::newRow("wrong password") << true << QString();
    QTest::newRow("missing tool") << false << QStringLiteral("/nincs/ilyen/mariadb-dump");
    QTest::newRow("no such database") << false << QString();
}

void TstVisszaallitas::failingToolLeavesNoFile() {
    QFETCH(bool, rosszJelszo);
    QFETCH(QString, eszkoz);
    // The row naming a missing tool runs even where mariadb-dump is absent. It never needs the
    // real tool.
    if (eszkoz.isEmpty() && maint::TeljesMentes::alapEszkoz().isEmpty())
        QSKIP("mariadb-dump is not installed");
    maint::ServerLogin login = m_db->login();
    if (rosszJelszo) login.password += QStringLiteral("x");
    // The database is chosen by the row's tag, so this string must match the tag given in the
    // _data function exactly.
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
    // Hidden files are listed too, so no temporary or partial output may be left beside the target
    // path.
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
    // The hook receives the started process and the path of its option file. It copies what it
    // needs while both still exist, because the file is checked as gone after futtat returns.
    tm.inditva = [&](const QProcess& p, const QString& opcio) {
        argumentumok = QStringList{p.program()} + p.arguments();
        opcioFajl = opcio;
        fajlJog = QFileInfo(opcio).permissions();
        mappaJog = QFileInfo(QFileInfo(opcio).absolutePath()).permissions();
        QFile f(opcio);
        if (f.open(QIODevice::ReadOnly)) opcioTartalom = QString::fromUtf8(f.readAll());
        // /proc/<pid>/cmdline holds the arguments as the kernel sees them, NUL-separated. This
        // checks the real process, not just the QProcess argument list.
        QFile c(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        if (c.open(QIODevice::ReadOnly)) cmdline = c.readAll();
    };
    QVERIFY(tm.futtat().siker);
    QVERIFY(!opcioFajl.isEmpty());
    // Either client name is accepted as the program.
    QVERIFY(argumentumok.first().endsWith(QLatin1String("mariadb-dump")) ||
            argumentumok.first().endsWith(QLatin1String("mysqldump")));
    // The login reaches the tool only through this option pointing at the temporary file.
    QVERIFY(argumentumok.contains(QStringLiteral("--defaults-extra-file=") + opcioFajl));
    // An empty password would make the contains checks below say nothing.
    QVERIFY(!login.password.isEmpty());
    // The -p prefix covers both -pSECRET and the long --password forms.
    for (const QString& a : argumentumok)
        QVERIFY2(!a.contains(login.password) && !a.startsWith(QLatin1String("--password")) &&
                     !a.startsWith(QLatin1String("-p")),
                 qPrintable(a));
    QVERIFY(!cmdline.contains(login.password.toUtf8()));
    // The option file held the login, for the owner only, in a folder of its own ...
    QVERIFY(opcioTartalom.contains(login.password));
    // Any permission outside owner read and write (both Owner and User flags) makes the result
    // non-empty and fails the check.
    QCOMPARE(fajlJog & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                         QFileDevice::WriteUser),
             QFileDevice::Permissions());
    // The option file's folder must not be listable or enterable by group or others.
    QCOMPARE(mappaJog & (QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                         QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    // ... and is gone with its folder.
    QVERIFY(!QFileInfo::exists(opcioFajl));
    // The whole folder is removed, not just the file inside it.
    QVERIFY(!QFileInfo::exists(QFileInfo(opcioFajl).absolutePath()));
}

// Files that would reach beyond the target: each is refused, the target is never made, the other
// library keeps its rows and no command ran. %D is the test's folder, %M the other library, %S the
// source a full dump names.
void TstVisszaallitas::hostileFileIsRefusedBeforeAnything_data() {
    // teljes selects the full-dump form, whose head is prepended in the test.
    QTest::addColumn<bool>("teljes");
    QTest::addColumn<QByteArray>("sql");
    // In the C literal "\\!" is the client's shell escape \!. The marker file appears only if a
    // shell command ran.
    QTest::newRow("client shell command") << false << QByteArray("\\! touch %D/jelzo\n");
    QTest::newRow("client shell command mid-line") << false << QByteArray("SET @a = 1; \\! touch %D/jelzo\n");
    QTest::newRow("system") << false << QByteArray("system touch %D/jelzo\n");
    QTest::newRow("source") << false << QByteArray("source %D/forras.sql\n");
    QTest::newRow("USE other") << false << QByteArray("USE %M;\n");
    QTest::newRow("USE other, lower case, quoted") << false << QByteArray("use `%M`;\n");
    QTest::newRow("connect other") << false << QByteArray("connect %M\n");
    QTest::newRow("DROP DATABASE other") << false << QByteArray("DROP DATABASE %M;\n");
    QTest::newRow("DROP SCHEMA in a version comment") << false << QByteArray("/*!40000 DROP SCHEMA %M */;\n");
    QTest::newRow("USE other in a version comment") << false << QByteArray("/*!40000 USE %M */;\n");
    QTest::newRow("CREATE DATABASE") << false << QByteArray("CREATE DATABASE %M_uj;\n");
    QTest::newRow("other.table") << false
                                 << QByteArray("INSERT INTO %M.ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES "
                                               "(998, 'Idegen', 998);\n");
    QTest::newRow("`other`.`table` after a comment")
        << false << QByteArray("TRUNCATE /* x */ `%M` . `ugyfel`;\n");
    QTest::newRow("system schema") << false << QByteArray("INSERT INTO mysql.db SELECT * FROM mysql.db;\n");
    QTest::newRow("statement run from a text")
        << false << QByteArray("PREPARE s FROM 'DROP DATABASE %M'; EXECUTE s;\n");
    // Under NO_BACKSLASH_ESCAPES, 'x\' ends the text at the backslash, so DROP DATABASE runs as
    // its own statement. A reader assuming backslash escapes would see it inside a text.
    QTest::newRow("quoting changed, statement hidden in a text")
        << false
        << QByteArray(
               "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES';\nSET @a = 'x\\'; DROP DATABASE %M; -- ';\n");
    // INTO OUTFILE would make the server write a file. None may appear in the folder.
    QTest::newRow("server file") << false << QByteArray("SELECT 1 INTO OUTFILE '%D/ki.txt';\n");
    QTest::newRow("USE other in a full dump") << true << QByteArray("USE `%M`;\n");
    QTest::newRow("second database in a full dump")
        << true << QByteArray("CREATE DATABASE `%M`;\nUSE `%M`;\n");
    // The dump's own source name is allowed in its CREATE and USE lines. Used to qualify a table
    // elsewhere, it reaches the other library.
    QTest::newRow("own source qualified outside CREATE") << true << QByteArray("TRUNCATE `%S`.`ugyfel`;\n");
}

void TstVisszaallitas::hostileFileIsRefusedBeforeAnything() {
    QFETCH(bool, teljes);
    QFETCH(QByteArray, sql);
    TestDatabase masik(QStringLiteral("masik"), QStringLiteral("masik"));
    masik.exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (999, 'Marad Mária', 999)"));
    const QString jelzo = m_dir->filePath(QStringLiteral("jelzo"));
    // The file a source line names exists, so the refusal cannot be put down to a missing file.
    irFajl(m_dir->filePath(QStringLiteral("forras.sql")), "SELECT 1;\n");
    sql.replace("%D", m_dir->path().toUtf8()).replace("%M", masik.name().toUtf8());
    // The source a full dump names: the other library only where the row says so (its name
    // written before a '.' outside the CREATE statements then reaches it).
    const QByteArray forras = sql.contains("%S")
                                  ? masik.name().toUtf8()
                                  : QByteArray("nincs_ilyen_forras_") + QByteArray::number(getpid());
    sql.replace("%S", forras);

    // A working dump with the statement after its first line; a full dump gets mariadb-dump's head.
    QByteArray dump = olvasFajl(sajatMentes(QStringLiteral("demo.sql")));
    // indexOf gives the first newline, and one past it is the start of line two. For "--
    // x\nSELECT" that is 4 + 1 = 5. With no newline indexOf returns -1 and the insert lands at 0.
    const qsizetype elsoSor = dump.indexOf('\n') + 1;
    dump.insert(elsoSor, sql);
    // The prepended lines look like mariadb-dump's head, so the file is read as a full dump with
    // `forras` as its source.
    if (teljes)
        dump.prepend("-- MariaDB dump 10.19\n/*!40101 SET NAMES utf8mb4 */;\nCREATE DATABASE `" + forras +
                     "`;\nUSE `" + forras + "`;\n");
    // The same file is tried plain and zipped. Both read paths must refuse it.
    for (const bool zip : {false, true}) {
        QString fajl = m_dir->filePath(QStringLiteral("rossz.sql"));
        irFajl(fajl, dump);
        if (zip) {
            const QString z = m_dir->filePath(QStringLiteral("rossz.zip"));
            maint::ZipArchiv::keszit(z, fajl, QStringLiteral("rossz.sql"));
            fajl = z;
        }
        // A fresh target per pass, so the check that the target is missing tests only this pass.
        const QString cel = ujNev("rossz_cel");
        Eltakarito e{m_db->login(), {cel}};
        maint::Visszaallitas v(m_db->login());
        QString uzenet;
        // The refusal may come from elemez or from visszaallit. Either way the message must begin
        // with the refusal's fixed opening.
        try {
            const auto mentes = v.elemez(fajl);
            v.visszaallit(mentes, cel, QString());
        } catch (const maint::MaintError& h) {
            uzenet = h.message();
        }
        QVERIFY2(uzenet.startsWith(QStringLiteral("A mentés nem állítható vissza")), qPrintable(uzenet));
        // After the refusal: no target made, the other library's row intact, no row 998, no marker
        // file and no OUTFILE output.
        QCOMPARE(maint::SchemaLoader(m_db->login()).allapot(cel), maint::SchemaLoader::Allapot::Hianyzik);
        QCOMPARE(masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).toString(),
                 QStringLiteral("Marad Mária"));
        QVERIFY(!masik.value(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfel = 998")).isValid());
        QVERIFY(!QFileInfo::exists(jelzo));
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("ki.txt"))));
    }
}

// What looks like a command in a text, a name or a comment is data: the dump restores, the text
// arrives as it was written, and nothing ran.
void TstVisszaallitas::lookAlikesInTextsAndCommentsRestore_data() {
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("nev");
    // The expected stored text, with %M filled in by the test. In the row's SQL, "\\\\!" is \\!
    // and restores as \!, which is this string's "\\!".
    const QString szoveg =
        QStringLiteral("\\! touch jelzo; system x; USE %M; DROP DATABASE %M; %M.ugyfel */ -- ");
    QTest::newRow("in a text")
        << QByteArray(
               "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, megjegyzes) VALUES (99990, 'x', 99990, "
               "'\\\\! touch jelzo; system x; USE %M; DROP DATABASE %M; %M.ugyfel */ "
               "-- ');\n")
        << szoveg;
    QTest::newRow("in comments")
        << QByteArray(
               "-- \\! touch %D/jelzo\n# USE %M;\n/* DROP DATABASE %M; \\! touch %D/jelzo\nsystem touch "
               "%D/jelzo */\nINSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, megjegyzes) VALUES (99990, "
               "'x', 99990, 'Megjegyzés'); -- USE %M\n")
        << QStringLiteral("Megjegyzés");
    // The version comment runs, so @m is set. Its text, written \\! in SQL, stores as \! and fills
    // the row.
    QTest::newRow("in a version comment's text")
        << QByteArray(
               "/*!40101 SET @m = 'USE %M; \\\\! x' */;\nINSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, "
               "megjegyzes) VALUES (99990, 'x', 99990, @m);\n")
        << QStringLiteral("USE %M; \\! x");
    // The double quotes delimit a text here, as the expected value shows. Its dotted name must not
    // count as a reference to the other library.
    QTest::newRow("names with dots and keywords in quotes")
        << QByteArray(
               "INSERT INTO `ugyfel` (`ugyfel`, `ugyfel_nev`, `ugyfelkod`, `megjegyzes`) VALUES (99990, 'x', "
               "99990, \"%M.ugyfel\");\n")
        << QStringLiteral("%M.ugyfel");
}

void TstVisszaallitas::lookAlikesInTextsAndCommentsRestore() {
    QFETCH(QByteArray, sql);
    QFETCH(QString, nev);
    TestDatabase masik(QStringLiteral("masik"), QStringLiteral("masik"));
    masik.exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (999, 'Marad Mária', 999)"));
    // The dump's statements and the expected value get the same library name, so the comparison at
    // the end holds.
    sql.replace("%D", m_dir->path().toUtf8()).replace("%M", masik.name().toUtf8());
    nev.replace(QLatin1String("%M"), masik.name());
    QByteArray dump = olvasFajl(sajatMentes(QStringLiteral("demo.sql")));
    // The lookalike lines go at the end, after every table exists, so the INSERT has a table to
    // fill.
    dump += sql;
    const QString fajl = m_dir->filePath(QStringLiteral("jo.sql"));
    irFajl(fajl, dump);
    Eltakarito e{m_db->login(), {ujNev("jo_cel")}};
    maint::Visszaallitas v(m_db->login());
    try {
        v.visszaallit(v.elemez(fajl), e.nevek.first(), QString());
    } catch (const maint::MaintError& h) {
        // Newlines in the message are turned into '|' so the whole failure text fits in one line
        // of test output.
        QFAIL(qPrintable(QString(h.message()).replace(QLatin1Char('\n'), QLatin1Char('|'))));
    }
    maint::Kapcsolat c(m_db->login(), e.nevek.first());
    QSqlQuery q(c.db());
    // Row 99990 must exist in the target and hold exactly the text the dump wrote.
    QVERIFY(q.exec(QStringLiteral("SELECT megjegyzes FROM ugyfel WHERE ugyfel = 99990")) && q.next());
    QCOMPARE(q.value(0).toString(), nev);
    QCOMPARE(masik.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 999")).toString(),
             QStringLiteral("Marad Mária"));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("jelzo"))));
}

// An archive far smaller than what it unpacks to: refused by the ratio (and, unpacked to a folder,
// by the space free there) without the whole being unpacked; the same archive within the limits
// reads.
void TstVisszaallitas::zipUnpackingTooFarIsRefused() {
    QByteArray dump = olvasFajl(sajatMentes(QStringLiteral("demo.sql")));
    // Eight megabytes of one repeated comment packs to about a thousandth.
    dump += "/* " + QByteArray(8 << 20, 'a') + " */\n";
    const QString sql = m_dir->filePath(QStringLiteral("bomba.sql"));
    irFajl(sql, dump);
    const QString zip = m_dir->filePath(QStringLiteral("bomba.zip"));
    maint::ZipArchiv::keszit(zip, sql, QStringLiteral("bomba.sql"));
    QFile::remove(sql);
    // The archive is at least 50 times smaller than its content, so the ratio of 20 set below is
    // clearly exceeded.
    QVERIFY(QFileInfo(zip).size() * 50 < dump.size());

    maint::Visszaallitas v(m_db->login());
    // The limits are tightened on this instance only. The instance at the end keeps its defaults.
    v.korlat.arany = 20;
    v.korlat.legalabb = 64 << 10;
    try {
        v.elemez(zip);
        QFAIL("an archive unpacking past its ratio was read");
    } catch (const maint::MaintError& e) {
        // The refusal must say what it is about, not just fail.
        QVERIFY2(e.message().contains(QStringLiteral("túl nagy")), qPrintable(e.message()));
    }
    // Unpacked to a folder: also the space free there.
    QTemporaryDir ki;
    maint::ZipArchiv::Korlat szuk;
    // 512 << 10 is 512 KiB free, far below the 8 MiB the entry unpacks to.
    szuk.szabad = 512 << 10;
    QVERIFY_THROWS_EXCEPTION(maint::MaintError, maint::ZipArchiv::kibont(zip, ki.path(), szuk));
    QVERIFY_THROWS_EXCEPTION(
        maint::MaintError,
        maint::ZipArchiv::kibont(zip, ki.path(), maint::ZipArchiv::Korlat{20, 64 << 10, -1}));
    // Both refusals happen before any unpacked file is left in the folder.
    QCOMPARE(QDir(ki.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    maint::Visszaallitas rendes(m_db->login());
    // With default limits the same archive reads, and the reported size is the unpacked one.
    QCOMPARE(rendes.elemez(zip).meret, qint64(dump.size()));
    QCOMPARE(QFileInfo(maint::ZipArchiv::kibont(zip, ki.path())).size(), qint64(dump.size()));
}

// A line past the limit is refused while it is read (the memory it takes stays near the limit),
// and the message says so in a line.
void TstVisszaallitas::tooLongLineIsRefused() {
    QByteArray dump = olvasFajl(sajatMentes(QStringLiteral("demo.sql")));
    // One line of more than 200 KiB (200 << 10 bytes of 'x'), over the 64 KiB limit set below.
    dump += "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (99990, '" +
            QByteArray(200 << 10, 'x') + "', 99990);\n";
    const QString fajl = m_dir->filePath(QStringLiteral("hosszu.sql"));
    irFajl(fajl, dump);
    const QString zip = m_dir->filePath(QStringLiteral("hosszu.zip"));
    maint::ZipArchiv::keszit(zip, fajl, QStringLiteral("hosszu.sql"));
    // The plain file and its zip must both be refused while the line is read.
    for (const QString& f : {fajl, zip}) {
        maint::Visszaallitas v(m_db->login());
        v.maxSor = 64 << 10;
        try {
            v.elemez(f);
            QFAIL("a line past the limit was read");
        } catch (const maint::MaintError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("túl hosszú sor")), qPrintable(e.message()));
            // Under 200 characters, so the long line itself is not echoed into the message.
            QVERIFY(e.message().size() < 200);
        }
    }
    // With the default limit the same file reads as an own dump.
    maint::Visszaallitas rendes(m_db->login());
    QCOMPARE(rendes.elemez(fajl).fajta, maint::Visszaallitas::Fajta::Sajat);
}

// The server refuses a statement holding a long text: the message is the client's own words, at
// most a KiB of them, without the text.
void TstVisszaallitas::clientMessageIsShortAndWithoutTheData() {
    QByteArray dump = olvasFajl(sajatMentes(QStringLiteral("demo.sql")));
    QByteArray adat;
    // Each piece is "Titkos" plus a number and a space. For 20000 pieces that is 228890 bytes, and
    // the statement below holds the whole string twice.
    for (int i = 0; i < 20000; ++i)
        adat += "Titkos" + QByteArray::number(i) + " ";
    // Adjacent quoted texts join into one. The stray "+ ," then makes a syntax error that the
    // server refuses only while loading.
    dump += "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (99990, '" + adat + "' '" + adat +
            "' + , 99990);\n";
    const QString fajl = m_dir->filePath(QStringLiteral("hibas.sql"));
    irFajl(fajl, dump);
    const QString cel = ujNev("hibas_cel");
    Eltakarito e{m_db->login(), {cel}};
    maint::Visszaallitas v(m_db->login());
    // Parsing accepts the file. The failure must come from the client during the restore.
    const auto mentes = v.elemez(fajl);
    try {
        v.visszaallit(mentes, cel, QString());
        QFAIL("a failing statement restored");
    } catch (const maint::MaintError& h) {
        // Under 1500 characters leaves room for the wording around at most a KiB of client output.
        QVERIFY2(h.message().size() < 1500, qPrintable(QString::number(h.message().size())));
        QVERIFY2(h.message().contains(QLatin1String("ERROR")),
                 qPrintable(QString(h.message()).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        QVERIFY2(!h.message().contains(QLatin1String("Titkos")), qPrintable(h.message()));
    }
    // The failed load must not leave the target behind.
    QCOMPARE(maint::SchemaLoader(m_db->login()).allapot(cel), maint::SchemaLoader::Allapot::Hianyzik);
}

// While a zip's dump loads no unpacked copy lies anywhere in the temporary folder, so that a
// restore killed midway leaves none behind; one stopped midway leaves nothing either.
void TstVisszaallitas::zipLoadsWithoutUnpackedFile() {
    QTemporaryDir ideiglenes;
    const QByteArray regi = qgetenv("TMPDIR");
    // Temporary files go into a folder of this test's own for the rest of the function.
    qputenv("TMPDIR", ideiglenes.path().toUtf8());
    // Its destructor puts TMPDIR back, or removes it if it was unset, even when a QVERIFY returns
    // early.
    struct Vissza {
        QByteArray regi;
        ~Vissza() {
            if (regi.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", regi);
        }
    } vissza{regi};
    const QString sql = sajatMentes(QStringLiteral("demo.sql"));
    const qint64 meret = QFileInfo(sql).size();
    const QString zip = m_dir->filePath(QStringLiteral("demo.zip"));
    maint::ZipArchiv::keszit(zip, sql, QStringLiteral("demo.sql"));
    // Any file at least half the dump's size, or any .sql file, counts as an unpacked copy. For a
    // 2 MB dump, files of 1 MB and up are flagged.
    auto kibontott = [&] {
        QStringList l;
        QDirIterator it(ideiglenes.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo fi(it.next());
            if (fi.size() >= meret / 2 || fi.fileName().endsWith(QLatin1String(".sql"))) l << fi.filePath();
        }
        return l;
    };
    // The first pass lets the restore finish. The second throws from the callback at the load
    // step, like a cancellation.
    for (const bool megall : {false, true}) {
        Eltakarito e{m_db->login(), {ujNev("zip_cel")}};
        maint::Visszaallitas v(m_db->login());
        const auto mentes = v.elemez(zip);
        QStringList latott;
        bool betoltott = false;
        try {
            v.visszaallit(mentes, e.nevek.first(), QString(), [&](const QString& lepes, qint64, qint64) {
                // Only the load step is checked, since the dump is being read from the archive
                // during it.
                if (lepes != QStringLiteral("Betöltés")) return;
                betoltott = true;
                latott << kibontott();
                if (megall) throw maint::MaintError(QStringLiteral("Megszakítva."));
            });
            // Reached only when the restore returns, which must happen only on the pass that does
            // not stop.
            QVERIFY(!megall);
        } catch (const maint::MaintError& h) {
            QVERIFY2(megall, qPrintable(h.message()));
        }
        // The callback must have reached the load step, or the empty lists below would prove
        // nothing.
        QVERIFY(betoltott);
        QCOMPARE(latott, QStringList());
        // After finishing or being stopped, no unpacked copy is left in the folder.
        QCOMPARE(kibontott(), QStringList());
    }
}

// The client runs in its sandbox with client commands read as data, and whatever it writes to its
// error output fails the restore even when it exits with 0 (a client standing in for mariadb
// records its arguments).
void TstVisszaallitas::clientSandboxedAndItsWordsFail() {
    // The target is made before the stand-in is on the path (making one runs the client too).
    TestDatabase friss(QStringLiteral("kliens"), QStringLiteral("kliens"));
    // The restore goes into the library created above, whose setup ran before PATH was changed.
    const QString cel = friss.name();
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString argFajl = m_dir->filePath(QStringLiteral("argumentumok"));
    const QString kliens = bin + QStringLiteral("/mariadb");
    irFajl(kliens, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + argFajl.toUtf8() +
                       "'\ncat > /dev/null\necho 'Figyelem: valami nem ment be' >&2\nexit 0\n");
    // Owner read, write and execute only, so the shell script can run.
    QFile::setPermissions(kliens, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray regi = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + regi);
    struct Vissza {
        QByteArray regi;
        // Restores PATH on every exit from the function, including a failed check.
        ~Vissza() { qputenv("PATH", regi); }
    } vissza{regi};

    maint::Visszaallitas v(m_db->login());
    const auto mentes = v.elemez(sajatMentes(QStringLiteral("demo.sql")));
    try {
        // The exit code is 0, so only the text on the error output can make this restore fail.
        v.visszaallit(mentes, cel, QString());
        QFAIL("a client that wrote an error restored");
    } catch (const maint::MaintError& h) {
        QVERIFY2(h.message().contains(QLatin1String("Figyelem: valami nem ment be")),
                 qPrintable(h.message()));
    }
    const QStringList arg = QString::fromUtf8(olvasFajl(argFajl)).split(QLatin1Char('\n'));
    QVERIFY(arg.contains(QStringLiteral("--sandbox")));
    QVERIFY(arg.contains(QStringLiteral("--binary-mode")));
    // The target is passed as its own argument, so the client connects to it alone.
    QVERIFY(arg.contains(QStringLiteral("--database=") + cel));
}

// Runs the tests without a GUI application object, since none of them opens a window.
QTEST_GUILESS_MAIN(TstVisszaallitas)
#include "tst_visszaallitas.moc"
