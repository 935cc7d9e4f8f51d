// The SQL text dump: statement batching, the file's layout, and a load back through the real
// mariadb client into a second database that must hold every value byte for byte.
#include "support/TestDatabase.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"

#include "ServerConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using testsupport::TestDatabase;

namespace {

// A table of every kind of column the dump has to carry, with a keyword as a column name.
const char* const ProbaTabla = "CREATE TABLE proba ("
                               " id INT NOT NULL PRIMARY KEY,"
                               " `key` VARCHAR(40),"
                               " szoveg MEDIUMTEXT,"
                               " bin BLOB,"
                               " vbin VARBINARY(16),"
                               " ido TIME,"
                               " pontos DATETIME(6),"
                               " nap DATE,"
                               " bitek BIT(5),"
                               " valos DOUBLE,"
                               " kicsi FLOAT,"
                               " nagy BIGINT UNSIGNED,"
                               " apro TINYINT,"
                               " ev YEAR,"
                               " fajta ENUM('egy','kettő'),"
                               " penz DECIMAL(14,4),"
                               " regi VARCHAR(20) CHARACTER SET latin1"
                               ") DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci";

// TablaScript's text has no trailing newline, since the batching test treats every element as a
// header or a row. So the split gives no empty last element there.
QStringList sorok(const QString& script) {
    return script.split(QLatin1Char('\n'));
}

} // namespace

// Test slots for the text dump. Each one builds its own TestDatabase, and most also use a
// temporary folder for the written file.
class TstDump : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batching_data();
    void batching();
    void slicesCoverEveryRowOnce_data();
    void slicesCoverEveryRowOnce();
    void fileLayoutAndProgress();
    void largeRowsWrittenInPiecesGiveTheSameText();
    void roundTripThroughMariadbClient();
    void fileErrorsThrowAndKeepTheOldFile();
    void restoreInABackslashFreeSessionRunsNothing();
};

// The first INSERT holds 99 rows and each later one up to 100. For example, 250 rows give 99 + 100
// + 51.
void TstDump::batching_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("statements"); // rows per INSERT statement
    QTest::newRow("empty") << 0 << QList<int>{};
    QTest::newRow("1") << 1 << QList<int>{1};
    QTest::newRow("99") << 99 << QList<int>{99};
    QTest::newRow("100") << 100 << QList<int>{99, 1};
    QTest::newRow("101") << 101 << QList<int>{99, 2};
    QTest::newRow("199") << 199 << QList<int>{99, 100};
    QTest::newRow("200") << 200 << QList<int>{99, 100, 1};
    QTest::newRow("250") << 250 << QList<int>{99, 100, 51};
}

void TstDump::batching() {
    QFETCH(int, rows);
    QFETCH(QList<int>, statements);
    TestDatabase t(QStringLiteral("dmpb"));
    // seq_1_to_N is MariaDB's sequence table of 1..N. Row n gets key n and user "un", which is the
    // pattern the row check rebuilds.
    if (rows > 0)
        t.exec(QStringLiteral(
                   "INSERT INTO naplo (naplo, felhasznalo, datum, sikeres) SELECT seq, CONCAT('u', seq), "
                   "'2024-03-05', 'I' FROM seq_1_to_%1")
                   .arg(rows));
    const QString script = KozosDB::TablaScript(t.db(), QStringLiteral("naplo"));
    // An empty table gives no text at all, not even a header.
    if (rows == 0) {
        QCOMPARE(script, QString());
        return;
    }
    // Header line: INSERT IGNORE, a column list without spaces, and VALUES at the end of the line.
    // Each row follows on its own line.
    const QString fej = QStringLiteral("INSERT IGNORE INTO naplo (naplo,felhasznalo,datum,sikeres) VALUES");
    QList<int> talalt;
    int sorszam = 0;
    const QStringList l = sorok(script);
    // A header opens a new count. Every other line is a row counted into the last statement.
    for (int i = 0; i < l.size(); ++i) {
        if (l[i] == fej) {
            talalt << 0;
            continue;
        }
        // A row line before any header fails the test and prints that line.
        QVERIFY2(!talalt.isEmpty(), qPrintable(l[i]));
        ++sorszam;
        ++talalt.last();
        // Every row line; the last of each statement ends it.
        const bool utolso = i + 1 == l.size() || l[i + 1] == fej;
        // For 100 rows, row 99 ends in ';' because a header follows it, and row 100 ends in ';'
        // because it is the last line.
        QCOMPARE(l[i], QStringLiteral("(%1,'u%1','2024-03-05','I')").arg(sorszam) + (utolso ? ";" : ","));
    }
    QCOMPARE(talalt, statements);
    QCOMPARE(sorszam, rows);
}

// `keyFields` tells how many leading comma-separated values of a row line make up its key.
void TstDump::slicesCoverEveryRowOnce_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("keyFields"); // leading values that make the key

    // Large tables are read in slices along their key; every row must come exactly once.
    QTest::newRow("integer key") << "naplo"
                                 << "INSERT INTO naplo (naplo) SELECT seq * 3 FROM seq_1_to_45001" << 1;
    // The first letter is picked by seq % 6, and odd seq adds a trailing space. For example, seq 1
    // gives "Á1 " and seq 2 gives "o2". The keys are stored in a Hungarian-collated column.
    QTest::newRow("text key, Hungarian order") << "felhasznalo"
                                               << "INSERT INTO felhasznalo (felhasznalo) SELECT CONCAT(ELT(1 "
                                                  "+ seq % 6, 'a', 'Á', 'o', 'ö', 'Ő', 'z'), "
                                                  "seq, IF(seq % 2, ' ', '')) FROM seq_1_to_42001"
                                               << 1;
    // seq % 1000 repeats, so irsz alone is not unique. For example, seq 1 and seq 1001 share 1,
    // and only varos tells them apart.
    QTest::newRow("two-column key")
        << "irsz"
        << "INSERT INTO irsz (irsz, varos) SELECT seq % 1000, CONCAT('Város ', seq) "
           "FROM seq_1_to_41001"
        << 2;
}

// Only lines starting with '(' are row lines. The leading key values of each are collected as one
// string.
void TstDump::slicesCoverEveryRowOnce() {
    QFETCH(QString, table);
    QFETCH(QString, fill);
    QFETCH(int, keyFields);
    TestDatabase t(QStringLiteral("dmps"));
    t.exec(fill);
    const int rows = t.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    const QStringList l = sorok(KozosDB::TablaScript(t.db(), table));
    QSet<QString> keys;
    int count = 0;
    for (const QString& s : l) {
        if (!s.startsWith(QLatin1Char('('))) continue;
        ++count;
        keys.insert(s.section(QLatin1Char(','), 0, keyFields - 1));
    }
    // As many row lines as rows, and as many distinct keys as rows, together mean that every row
    // came exactly once.
    QCOMPARE(count, rows);
    QCOMPARE(int(keys.size()), rows);
}

// The zero-delay timer can only fire if the dump lets the event loop run, because nothing else
// runs one here. The progress callback records each (position, maximum) pair it is given.
void TstDump::fileLayoutAndProgress() {
    TestDatabase t(QStringLiteral("dmpl"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mentes.sql"));
    QList<QPair<int, int>> haladas;
    bool esemenyLefutott = false;
    QTimer::singleShot(0, [&] { esemenyLefutott = true; });
    KozosDB::AdatbazisMent(t.db(), path, [&](int poz, int max) { haladas << qMakePair(poz, max); });
    QVERIFY2(esemenyLefutott, "pending events are let through during the dump");

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList l = sorok(text);

    QStringList tablak;
    // The schema's base tables in name order, which is the order the dump is expected to follow.
    QSqlQuery q =
        t.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                              "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
    while (q.next())
        tablak << q.value(0).toString();
    // More than 20 tables makes sure this is the full library schema and not an empty database.
    QVERIFY(tablak.size() > 20);

    // The file opens with the client's character set.
    QCOMPARE(l.first(), QStringLiteral("SET NAMES utf8mb4;"));
    QStringList truncate;
    for (const QString& s : l)
        if (s.startsWith(QStringLiteral("TRUNCATE "))) truncate << s;
    QStringList elvart;
    for (const QString& n : std::as_const(tablak))
        elvart << QStringLiteral("TRUNCATE %1;").arg(n);
    QCOMPARE(truncate, elvart); // every base table in name order, no views
    // An empty table leaves an empty line; a filled one its statements.
    QVERIFY(text.contains(QStringLiteral("TRUNCATE beszallito;\n\nTRUNCATE ")));
    // A filled table: its TRUNCATE, the header, its one row line ending in ';', then the next
    // table.
    QVERIFY(text.contains(
        QStringLiteral("TRUNCATE beallit;\nINSERT IGNORE INTO beallit (beallit,alapkolcsido,"
                       "defugyftipus,vanbelep,vanwebjelszo,utbelep,hirelfogadva,verzioelfogadva) "
                       "VALUES\n(1,21,0,'N','N',NULL,0,NULL);\nTRUNCATE ")));
    // The file ends with web_szoveg, which is empty and last by name, so it ends in a blank line.
    QVERIFY(text.endsWith(
        QStringLiteral("TRUNCATE verzio;\nINSERT IGNORE INTO verzio (verzio) VALUES\n('24.0.0.52');\n"
                       "TRUNCATE web_szoveg;\n\n")));

    // One report per table, (i, count), and then a closing (0, count). With 30 tables that makes
    // 31 reports, the last being (0, 30).
    QCOMPARE(haladas.size(), tablak.size() + 1);
    for (int i = 0; i < tablak.size(); ++i)
        QCOMPARE(haladas[i], qMakePair(i, int(tablak.size())));
    QCOMPARE(haladas.last(), qMakePair(0, int(tablak.size())));
}

void TstDump::largeRowsWrittenInPiecesGiveTheSameText() {
    // Rows larger than the write buffer: the file is written after nearly every row, also right
    // before a row that starts a new statement.
    TestDatabase t(QStringLiteral("dmpn"));
    // In SQL each piece is ő, a backslash, the number and a newline. Repeated 9000 times, this
    // gives rows of tens of kilobytes, full of characters that need escaping. 201 rows need three
    // statements: 99, 100 and 2.
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, cim, tartalom) SELECT seq, CONCAT('c', seq), "
                          "REPEAT(CONCAT('ő\\\\', seq, '\\n'), 9000) FROM seq_1_to_201"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mentes.sql"));
    KozosDB::AdatbazisMent(t.db(), path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // 16 is the length of "TRUNCATE konyv;\n". If that text were missing, indexOf gives -1 and
    // `eleje` becomes 15, which the check below rejects.
    const qsizetype eleje = text.indexOf(QStringLiteral("TRUNCATE konyv;\n")) + 16;
    const qsizetype vege = text.indexOf(QStringLiteral("TRUNCATE "), eleje);
    QVERIFY(eleje > 16 && vege > eleje);
    // The section written to the file in pieces must equal the whole-table script, plus the
    // newline that ends the section.
    QCOMPARE(text.mid(eleje, vege - eleje), KozosDB::TablaScript(t.db(), QStringLiteral("konyv")) + "\n");
    QCOMPARE(text.mid(eleje, vege - eleje).count(QStringLiteral("INSERT IGNORE INTO konyv ")), 3);
}

void TstDump::roundTripThroughMariadbClient() {
    TestDatabase a(QStringLiteral("dmpa"));
    a.exec(QString::fromLatin1(ProbaTabla));

    // Texts that break naive quoting, every line-break form, NUL and Ctrl-Z, tabs, accents,
    // letters outside Latin-2 and outside the BMP; NULL and '' apart.
    const QStringList szovegek{
        QStringLiteral("O'Brien"),
        QStringLiteral("C:\\"),
        QStringLiteral("\\'; DROP TABLE konyv; --"),
        QStringLiteral("sor1\r\nsor2\nsor3\rvege"),
        QStringLiteral("a\\r\\nb \\\\ \\n"),
        QString::fromUtf8(QByteArray("nul\0ctrlz\x1a"
                                     "tab\tvége\0",
                                     sizeof("nul\0ctrlz\x1a"
                                            "tab\tvége\0") -
                                         1)),
        QStringLiteral("Árvíztűrő tükörfúrógép ŐŰőű"),
        QStringLiteral("ÿ € 😀 中文"),
        QStringLiteral(""),
        QStringLiteral("''\"\"``"),
    };
    // Each row i uses a different text as its title, a shifted text as its author, and its text
    // repeated i*50 times as its contents. Row 1 therefore has empty contents. Every third row has
    // a NULL isbn. For i = 3 the buy price is "3702.03".
    QSqlQuery ins(a.db());
    QVERIFY(ins.prepare(QStringLiteral("INSERT INTO konyv (konyv, cim, szerzo, tartalom, ar_vesz, ar_elad, "
                                       "dat_kiadva, isbn) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")));
    for (int i = 0; i < szovegek.size(); ++i) {
        ins.addBindValue(i + 1);
        ins.addBindValue(szovegek[i]);
        ins.addBindValue(szovegek[(i + 3) % szovegek.size()]);
        ins.addBindValue(szovegek[i].repeated(i * 50));
        ins.addBindValue(QStringLiteral("%1.%2").arg(i * 1234).arg(i % 100, 2, 10, QLatin1Char('0')));
        ins.addBindValue(QStringLiteral("-0.01"));
        ins.addBindValue(QDate(2000 + i, 2, 29 - (i % 2)));
        ins.addBindValue(i % 3 == 0 ? QVariant(QMetaType::fromType<QString>())
                                    : QVariant(QStringLiteral("963")));
        QVERIFY2(ins.exec(), qPrintable(ins.lastQuery()));
    }
    // Enough members to need three statements.
    a.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, dat_szul, webpwd) SELECT seq, "
                          "CONCAT('Tag ''', seq, '\\\\'), DATE_ADD('1950-01-01', INTERVAL seq DAY), MD5(seq) "
                          "FROM seq_1_to_250"));
    // In SQL the literal has doubled backslashes, so the stored file name holds single ones.
    a.exec(
        QStringLiteral("INSERT INTO megj (konyv, doknev, datum) VALUES (1, 'C:\\\\x\\\\y.pdf', '2024-03-31 "
                       "02:30:00')"));
    // The edge rows below are inserted with the session's SQL mode emptied, and the mode is set
    // back to the default right after them.
    a.exec(QStringLiteral("SET SESSION sql_mode = ''"));
    // Column edge values: the TIME maximum, a zero date, the BIGINT UNSIGNED maximum, both TINYINT
    // ends, both YEAR ends, -0.0, and DOUBLE and FLOAT extremes. There are also hex literals in
    // the binary columns and accents in the latin1 column.
    a.exec(QStringLiteral(
        "INSERT INTO proba VALUES "
        "(1, 'kulcs', 'x', 0x00FF0A0D275C1A, 0x00, '838:59:59', '2024-03-31 02:30:00.123456', "
        "'0000-00-00', b'10101', 1.5e300, 0.1, 18446744073709551615, -128, 2155, 'kettő', "
        "-1234567890.1234, 'Árvíz ''\\ü'),"
        "(2, NULL, NULL, '', '', '-00:00:01', NULL, '2024-02-29', b'0', -0.0, NULL, 0, 127, "
        "1901, NULL, 0.0001, NULL),"
        "(3, '', '', NULL, NULL, NULL, '1000-01-01 00:00:00', NULL, NULL, 2.2250738585072014e-308, "
        "3.40282e38, NULL, NULL, NULL, 'egy', NULL, '')"));
    a.exec(QStringLiteral("SET SESSION sql_mode = DEFAULT"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mentes.sql"));
    KozosDB::AdatbazisMent(a.db(), path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray dump = f.readAll();
    // Names the server knows as keywords are quoted.
    QVERIFY(dump.contains("INSERT IGNORE INTO proba (`id`,`key`,szoveg,"));
    QVERIFY(!dump.contains('\0')); // the client refuses raw NUL bytes

    // A second library database, with a row the dump must clear away.
    TestDatabase b(QStringLiteral("dmpb"), QStringLiteral("masodik"));
    b.exec(QString::fromLatin1(ProbaTabla));
    // This row has to be gone after the load, which shows that TRUNCATE ran. It is checked below.
    b.exec(QStringLiteral("INSERT INTO konyv (konyv, cim) VALUES (999, 'ott volt')"));
    // The whole dump is fed to the client for the second database, using that database's login.
    maint::runClientScript(b.login(), b.name(), dump);

    // Every column of every table, as bytes, row by row.
    QSqlQuery tq =
        a.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                              "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
    int tablak = 0;
    qint64 ertekek = 0;
    while (tq.next()) {
        const QString tabla = tq.value(0).toString();
        QStringList kif;
        QSqlQuery cq =
            a.exec(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA "
                                  "= DATABASE() AND TABLE_NAME = '%1' ORDER BY ORDINAL_POSITION")
                       .arg(tabla));
        // Each column becomes the hex of its bytes, with NULL spelled out. NULL gives 'NULL' while
        // '' gives an empty string, so the two stay apart.
        while (cq.next())
            kif << QStringLiteral("IFNULL(HEX(CAST(`%1` AS BINARY)), 'NULL')").arg(cq.value(0).toString());
        // The row key is the columns joined with '|'. Sorting by that text makes row order
        // irrelevant.
        const QString lista = kif.join(QStringLiteral(", '|', "));
        auto olvas = [&](const QString& db) {
            QStringList s;
            // Both databases are read through the first one's connection by naming the schema, so
            // the same expression is used for both.
            QSqlQuery q = a.exec(
                QStringLiteral("SELECT CONCAT(%1) AS r FROM `%2`.`%3` ORDER BY r").arg(lista, db, tabla));
            while (q.next())
                s << q.value(0).toString();
            return s;
        };
        const QStringList eredeti = olvas(a.name());
        const QStringList visszatoltott = olvas(b.name());
        QVERIFY2(eredeti == visszatoltott, qPrintable(tabla));
        ++tablak;
        // Counts compared values, so that the totals below prove the loop really compared
        // something.
        ertekek += eredeti.size() * kif.size();
    }
    QVERIFY(tablak > 20);
    QVERIFY(ertekek > 1000);
    // Spot checks that the comparison above compares what it should.
    QCOMPARE(b.value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE konyv = 999")).toInt(), 0);
    // Book 6 holds the fifth text, the one with NUL, Ctrl-Z and a tab. Its stored bytes must equal
    // that text's UTF-8.
    QCOMPARE(b.value(QStringLiteral("SELECT HEX(cim) FROM konyv WHERE konyv = 6")).toString(),
             QString::fromLatin1(szovegek[5].toUtf8().toHex().toUpper()));
    // The TIME maximum and the zero date came back as written.
    QCOMPARE(b.value(QStringLiteral("SELECT CAST(ido AS CHAR) FROM proba WHERE id = 1")).toString(),
             QStringLiteral("838:59:59"));
    QCOMPARE(b.value(QStringLiteral("SELECT CAST(nap AS CHAR) FROM proba WHERE id = 1")).toString(),
             QStringLiteral("0000-00-00"));
}

// A path in a folder that does not exist makes the dump throw LapindaHiba.
void TstDump::fileErrorsThrowAndKeepTheOldFile() {
    TestDatabase t(QStringLiteral("dmpe"));
    QTemporaryDir dir;
    QVERIFY_THROWS_EXCEPTION(
        LapindaHiba, KozosDB::AdatbazisMent(t.db(), dir.filePath(QStringLiteral("nincs/ilyen/mappa.sql"))));

    // A dump that fails half way leaves the previous backup of that name as it was.
    const QString path = dir.filePath(QStringLiteral("regi.sql"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("regi mentes\n");
    }
    // zzzz is a MERGE table over zzz_rossz. zzz_rossz is then recreated with another column type,
    // so reading zzzz fails. By name order zzzz is the last table dumped.
    t.exec(QStringLiteral("CREATE TABLE zzz_rossz (a INT) ENGINE = MyISAM"));
    // The last table becomes unreadable: the dump fails after writing the others.
    t.exec(
        QStringLiteral("CREATE TABLE zzzz (a INT) ENGINE = MERGE UNION = (zzz_rossz) INSERT_METHOD = LAST"));
    t.exec(QStringLiteral("DROP TABLE zzz_rossz"));
    t.exec(QStringLiteral("CREATE TABLE zzz_rossz (a VARCHAR(3)) ENGINE = MyISAM"));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, KozosDB::AdatbazisMent(t.db(), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The older file of the same name keeps its exact contents after the failed dump.
    QCOMPARE(f.readAll(), QByteArray("regi mentes\n"));
}

// A value that ends its literal when backslashes are not escapes, restored by a client whose session
// starts with NO_BACKSLASH_ESCAPES: the dump sets the mode it was written for, so the value comes
// back as it was and nothing runs. The file is the owner's only.
void TstDump::restoreInABackslashFreeSessionRunsNothing() {
    // The three titles are: one that would end its literal and start a CREATE TABLE if backslashes
    // were not escapes, one with two backslashes, and one with a backslash before a quote followed
    // by CR LF.
    TestDatabase a(QStringLiteral("dmpa"));
    const QStringList ertekek{QStringLiteral("',NULL); CREATE TABLE x (i INT); -- "),
                              QStringLiteral("C:\\\\"), QStringLiteral("a\\'b\r\nc")};
    QSqlQuery ins(a.db());
    ins.prepare(QStringLiteral("INSERT INTO konyv (konyv, cim) VALUES (?, ?)"));
    for (int i = 0; i < ertekek.size(); ++i) {
        ins.addBindValue(i + 1);
        ins.addBindValue(ertekek[i]);
        QVERIFY(ins.exec());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mentes.sql"));
    KozosDB::AdatbazisMent(a.db(), path);
    // The written file grants no read or write rights to its group or to others.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                              QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    TestDatabase b(QStringLiteral("dmpb"), QStringLiteral("masodik"));
    // The client session begins in NO_BACKSLASH_ESCAPES mode before any of the dump's own lines
    // are run.
    maint::runClientScript(b.login(), b.name(),
                           "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES';\n" + f.readAll());
    // No table x means that no title was run as a statement.
    QCOMPARE(b.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_NAME = 'x'"))
                 .toInt(),
             0);
    // Each title comes back exactly as it was inserted.
    for (int i = 0; i < ertekek.size(); ++i)
        QCOMPARE(b.value(QStringLiteral("SELECT cim FROM konyv WHERE konyv = %1").arg(i + 1)).toString(),
                 ertekek[i]);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstDump)
#include "tst_dump.moc"
