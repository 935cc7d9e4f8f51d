// Statement routines on the real server: results, error numbers in exceptions, literals built by
// SqlSzoveg and the search clause of KeresoFeltetel as the server reads them.
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using testsupport::TestDatabase;

// All test functions share one TestDatabase and the proba table made in initTestCase, and most of
// them empty proba before they return. keresoFeltetel, declared last and so run last, adds a megj
// column to proba.
class TstKozosDBSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sqlFuttat();
    void sqlEgesz_data();
    void sqlEgesz();
    void sqlErtek();
    void errorNumbers_data();
    void errorNumbers();
    void lostConnection();
    void callReturningRows();
    void hungarianStoredAsUtf8();
    void sqlSzovegRoundTrip_data();
    void sqlSzovegRoundTrip();
    void keresoFeltetel_data();
    void keresoFeltetel();

private:
    TestDatabase* m_db = nullptr;
};

void TstKozosDBSql::initTestCase() {
    m_db = new TestDatabase(QStringLiteral("kdbsql"));
    // The utf8mb4 character set with the Hungarian collation is what hungarianStoredAsUtf8 and the
    // case-blind matches in keresoFeltetel rely on.
    m_db->exec(QStringLiteral("CREATE TABLE proba (id INT PRIMARY KEY, szoveg VARCHAR(200) NULL) "
                              "DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci"));
}

void TstKozosDBSql::cleanupTestCase() {
    delete m_db;
    m_db = nullptr;
}

void TstKozosDBSql::sqlFuttat() {
    // A statement holding only spaces and a line break runs without error.
    KozosDB::SqlFuttat(QStringLiteral("  \r\n "));
    // "\r\n" written out in the text becomes a real line break before sending: here it
    // separates the statement's lines, and inside the literal it is the stored value.
    KozosDB::SqlFuttat(QStringLiteral("  INSERT INTO proba (id, szoveg)\\r\\nVALUES (1, 'a\\r\\nb');  "));
    // HEX checks the stored bytes, so a real CR LF pair must be in the value, not the four typed
    // characters.
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(szoveg) FROM proba WHERE id = 1")).toString(),
             QStringLiteral("610D0A62"));
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba WHERE id = 1"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM proba")).toInt(), 0);
    // A value that holds a backslash, r, backslash, n as typed text is stored as typed: the line
    // breaks are only made outside the quoted literals.
    KozosDB::SqlFuttat(QStringLiteral("INSERT INTO proba (id, szoveg) VALUES (2, ") +
                       Seged::SqlSzoveg(QStringLiteral("c:\\r\\n\\x 'q'")) + QStringLiteral(")"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT szoveg FROM proba WHERE id = 2")).toString(),
             QStringLiteral("c:\\r\\n\\x 'q'"));
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba WHERE id = 2"));
}

void TstKozosDBSql::sqlEgesz_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    // With -5 as the default, -5 comes back when there is no row and when the statement returns no
    // result set (DO). NULL, non-numeric text and the decimal 12.5 all give 0, while ' 17' with a
    // leading space reads as 17.
    QTest::newRow("number") << "SELECT 41 + 1" << 42;
    QTest::newRow("no row gives the default") << "SELECT 1 FROM proba WHERE 1 = 0" << -5;
    QTest::newRow("NULL") << "SELECT NULL" << 0;
    QTest::newRow("text") << "SELECT 'abc'" << 0;
    QTest::newRow("decimal") << "SELECT 12.5" << 0;
    QTest::newRow("numeric text") << "SELECT ' 17'" << 17;
    QTest::newRow("no result set") << "DO 1" << -5;
}

void TstKozosDBSql::sqlEgesz() {
    QFETCH(QString, sql);
    QFETCH(int, expected);
    QCOMPARE(KozosDB::SqlEgesz(sql, -5), expected);
}

void TstKozosDBSql::sqlErtek() {
    // Only the first column of the first row counts: 'Őz', not 2.
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT 'Őz', 2")), QStringLiteral("Őz"));
    QCOMPARE(
        KozosDB::SqlErtek(QStringLiteral("SELECT szoveg FROM proba WHERE 1 = 0"), QStringLiteral("nincs")),
        QStringLiteral("nincs"));
    // NULL gives an empty string, not the default; the default stands for a missing row.
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT NULL"), QStringLiteral("nincs")), QString());
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT MAX(verzio) FROM verzio")),
             QStringLiteral("24.0.0.52"));
}

void TstKozosDBSql::errorNumbers_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    // Each row pairs a failing statement with the server error number its exception must carry.
    QTest::newRow("syntax") << "SELEKT 1" << 1064;
    QTest::newRow("no such table") << "SELECT * FROM nincs_ilyen" << 1146;
    QTest::newRow("duplicate key") << "INSERT INTO proba (id) VALUES (7), (7)" << 1062;
    QTest::newRow("unknown column") << "SELECT nincs FROM proba" << 1054;
}

void TstKozosDBSql::errorNumbers() {
    QFETCH(QString, sql);
    QFETCH(int, number);
    const QString fragment = QStringLiteral("(%1)").arg(number);
    try {
        KozosDB::SqlFuttat(sql);
        QFAIL("no exception");
    } catch (const LapindaHiba& e) {
        // The number comes at the end of the message in parentheses, and separately through
        // hibaszam.
        QVERIFY2(e.message().endsWith(fragment), qPrintable(e.message()));
        QCOMPARE(e.hibaszam(), number);
    }
    // The same through the two query routines.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, KozosDB::SqlEgesz(sql));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, KozosDB::SqlErtek(sql));
    // Clears proba in case a row of the duplicate-key insert was kept.
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba"));
}

void TstKozosDBSql::lostConnection() {
    // Kill the program's connection from another one: the next statement reports the lost
    // connection with the client's error number, which the error handler recognises.
    TestDatabase other(QStringLiteral("kdbkill"), QStringLiteral("killer"));
    // The id is read through KozosDB, so the connection killed below is the one the routines use.
    const int id = KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID()"));
    QVERIFY(id > 0);
    other.exec(QStringLiteral("KILL %1").arg(id));
    try {
        KozosDB::SqlErtek(QStringLiteral("SELECT 1"));
        QFAIL("no exception");
    } catch (const LapindaHiba& e) {
        // Either 2006 or 2013 passes.
        QVERIFY2(e.message().endsWith(QLatin1String("(2006)")) ||
                     e.message().endsWith(QLatin1String("(2013)")),
                 qPrintable(e.message()));
    }
    // Reconnect for the tests that follow.
    QSqlDatabase db = QSqlDatabase::database();
    // Closing and reopening the shared default connection makes it usable again for the test
    // functions that follow.
    db.close();
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
}

void TstKozosDBSql::callReturningRows() {
    m_db->exec(
        QStringLiteral("CREATE PROCEDURE sp_proba(IN n INT) BEGIN SELECT n * 2; SELECT 'second'; END"));
    // SqlEgesz takes the first value of the first set, 21 * 2 = 42, and accepts the trailing ';'.
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("CALL sp_proba(21);")), 42);
    // The connection is not left out of sync.
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("CALL sp_proba(1)")), QStringLiteral("2"));
    KozosDB::SqlFuttat(QStringLiteral("CALL sp_proba(3);"));
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("SELECT 5")), 5);
}

void TstKozosDBSql::hungarianStoredAsUtf8() {
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰ");
    KozosDB::SqlFuttat(
        QStringLiteral("INSERT INTO proba (id, szoveg) VALUES (20, %1)").arg(Seged::SqlSzoveg(text)));
    // The stored bytes must be the UTF-8 bytes of the text, compared in uppercase hex as HEX
    // returns them.
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(szoveg) FROM proba WHERE id = 20")).toString(),
             QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT szoveg FROM proba WHERE id = 20")), text);
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba"));
}

void TstKozosDBSql::sqlSzovegRoundTrip_data() {
    QTest::addColumn<QString>("value");
    // The values hold quotes, backslashes, line breaks, comment marks, wildcard characters, a
    // control character and an emoji, all of which SqlSzoveg must carry into a literal unchanged.
    QTest::newRow("quote") << QStringLiteral("O'Brien");
    QTest::newRow("backslash before quote") << QStringLiteral("x\\'; DROP TABLE proba; -- ");
    QTest::newRow("line breaks") << QStringLiteral("első\r\nmásodik\nharmadik\r");
    QTest::newRow("trailing backslash") << QStringLiteral("C:\\mappa\\");
    QTest::newRow("double quote and comment") << QStringLiteral("\"a\" /* b */ # c");
    QTest::newRow("percent underscore") << QStringLiteral("50%_x");
    QTest::newRow("control characters") << QStringLiteral("a\tb\x1a"
                                                          "c");
    QTest::newRow("emoji") << QStringLiteral("könyv 📚");
}

void TstKozosDBSql::sqlSzovegRoundTrip() {
    QFETCH(QString, value);
    KozosDB::SqlFuttat(
        QStringLiteral("INSERT INTO proba (id, szoveg) VALUES (30, %1)").arg(Seged::SqlSzoveg(value)));
    // The value must come back unchanged and match itself with '=' exactly once; '=' treats '%'
    // and '_' as plain characters.
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT szoveg FROM proba WHERE id = 30")), value);
    QCOMPARE(KozosDB::SqlEgesz(
                 QStringLiteral("SELECT COUNT(*) FROM proba WHERE szoveg = %1").arg(Seged::SqlSzoveg(value))),
             1);
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba"));
    // proba must still exist after every value.
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                              "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'proba'")),
             1);
}

void TstKozosDBSql::keresoFeltetel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ids");
    // The ids are those of the eight rows inserted in keresoFeltetel, joined with commas; an empty
    // string means no match.
    QTest::newRow("percent is literal") << "50%"
                                        << "1";
    QTest::newRow("underscore is literal") << "a_b"
                                           << "3";
    QTest::newRow("backslash is literal") << "C:\\mappa"
                                          << "5";
    QTest::newRow("quote") << "O'Brien"
                           << "6";
    // The text splits into words at the comma, and every word must appear. Only row 7, "Kis ház",
    // has both.
    QTest::newRow("every word somewhere") << "ház, kis"
                                          << "7";
    QTest::newRow("collation ignores case") << "HÁZ"
                                            << "7,8";
    // kedvezmény is in szoveg of row 1 and in megj of row 2, so both fields in "szoveg;megj" are
    // searched.
    QTest::newRow("word in the second field") << "kedvezmény"
                                              << "1,2";
    QTest::newRow("injection attempt finds nothing") << "x') OR ('1'='1"
                                                     << "";
    QTest::newRow("lone backslash") << "\\"
                                    << "5";
}

void TstKozosDBSql::keresoFeltetel() {
    QFETCH(QString, text);
    QFETCH(QString, ids);
    // Each data row starts from an empty proba, and IF NOT EXISTS means the column is added only
    // on the first data row.
    KozosDB::SqlFuttat(QStringLiteral("DELETE FROM proba"));
    m_db->exec(QStringLiteral("ALTER TABLE proba ADD COLUMN IF NOT EXISTS megj VARCHAR(100) NULL"));
    const QList<QPair<QString, QString>> rows{{"50% kedvezmény", ""},
                                              {"50 forint", "kedvezmény nélkül"},
                                              {"a_b", ""},
                                              {"axb", ""},
                                              {"C:\\mappa", ""},
                                              {"O'Brien", ""},
                                              {"Kis ház", ""},
                                              {"Nagy HÁZ", ""}};
    // Row i is inserted with id i + 1, so "50% kedvezmény" is 1 and "Nagy HÁZ" is 8.
    for (int i = 0; i < rows.size(); ++i)
        KozosDB::SqlFuttat(QStringLiteral("INSERT INTO proba (id, szoveg, megj) VALUES (%1, %2, %3)")
                               .arg(i + 1)
                               .arg(Seged::SqlSzoveg(rows.at(i).first), Seged::SqlSzoveg(rows.at(i).second)));

    QStringList lines{QStringLiteral("SELECT id FROM proba"), QStringLiteral("WHERE 1=1"),
                      QStringLiteral("ORDER BY id;")};
    // The clause KeresoFeltetel builds from the text is added to the three statement lines, which
    // are then sent as one statement.
    Seged::SqlFeltetelHozzafuz(lines, Seged::KeresoFeltetel(QStringLiteral("szoveg;megj"), text, true));
    QSqlQuery q(QSqlDatabase::database());
    QVERIFY2(q.exec(lines.join(QLatin1Char('\n'))), qPrintable(q.lastError().text()));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    QCOMPARE(found.join(QLatin1Char(',')), ids);
}

QTEST_GUILESS_MAIN(TstKozosDBSql)
#include "tst_kozosdb_sql.moc"
