// The program's session on a server whose own sql_mode would change what it stores
// (NO_BACKSLASH_ESCAPES), after the client library connected again by itself, and inside a
// transaction whose session is lost half-way: started for real on a server of the test's own.
#include "support/SajatSzerver.h"
#include "support/TestDatabase.h"

#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/Tranzakcio.h"
#include "main/Main.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using testsupport::SajatSzerver;
using testsupport::TestDatabase;

namespace {

const QStringList Kenyes{
    QStringLiteral("O'Brien"),
    QStringLiteral("C:\\konyvek\\uj"),
    QStringLiteral("vég\\"),
    QStringLiteral("első sor\r\nmásodik sor"),
    QStringLiteral("csak\nLF"),
    QStringLiteral("\\r\\n betűvel"),
    QStringLiteral("\"idézet\""),
    QStringLiteral("100% _tiszta_"),
    QStringLiteral("\\'"),
    QStringLiteral("',NULL); CREATE TABLE x (i INT); -- "),
    QStringLiteral("Ștefan Țurcanu, Đorđe Ćirić"),
};

QString sessionLine(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT @@collation_connection, @@sql_mode")) || !q.next())
        return q.lastError().text();
    return q.value(0).toString() + QLatin1Char('|') + q.value(1).toString();
}

const QString vartMunkamenet =
    QStringLiteral("utf8mb4_hungarian_ci|") + QString::fromLatin1(Kapcsolat::SqlMod);

} // namespace

class TstMunkamenet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void valuesAndPatternsStayExact();
    void aReconnectStartsTheSameSession();
    void aLostSessionStoresNothingAndSaysSo_data();
    void aLostSessionStoresNothingAndSaysSo();

private:
    // Ends the program connection's current session from another connection and waits until the
    // server has let it go.
    void megszakit();

    std::unique_ptr<SajatSzerver> m_szerver;
    std::unique_ptr<TestDatabase> m_db;
};

void TstMunkamenet::initTestCase() {
    m_szerver = std::make_unique<SajatSzerver>(
        QStringList{QStringLiteral("--sql-mode=NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES")});
    QVERIFY2(m_szerver->hiba().isEmpty(), qPrintable(m_szerver->hiba()));
    QVERIFY(m_szerver->rootSql(QStringLiteral("SELECT @@GLOBAL.sql_mode"))
                .contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    m_szerver->tesztSzerverkent();
}

void TstMunkamenet::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("mm"), QStringLiteral("tesztelo"));
    m_db->exec(QStringLiteral("CREATE TABLE t (n INT, s TEXT)"));
    // The program's own connection, opened as the program opens it.
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Munkamenet")));
}

void TstMunkamenet::cleanup() {
    QSqlDatabase::database().close();
    m_db.reset();
}

void TstMunkamenet::megszakit() {
    const int azon = KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID()"));
    m_db->exec(QStringLiteral("KILL CONNECTION %1").arg(azon));
    for (int i = 0; i < 100; ++i) {
        if (m_db->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                            .arg(azon))
                .toInt() == 0)
            return;
        QTest::qWait(50);
    }
    QFAIL("the session was not ended");
}

void TstMunkamenet::valuesAndPatternsStayExact() {
    QCOMPARE(sessionLine(QSqlDatabase::database()), vartMunkamenet);
    for (int i = 0; i < Kenyes.size(); ++i)
        KozosDB::SqlFuttat(
            QStringLiteral("INSERT INTO t VALUES (%1, %2)").arg(i).arg(Seged::SqlSzoveg(Kenyes[i])));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'x'"))
                 .toInt(),
             0);
    for (int i = 0; i < Kenyes.size(); ++i) {
        QCOMPARE(m_db->value(QStringLiteral("SELECT s FROM t WHERE n = %1").arg(i)).toString(), Kenyes[i]);
        // Every word of the value finds its own row through the search clause, and only it.
        const QString felt = Seged::KeresoFeltetel(QStringLiteral("s"), Kenyes[i], false);
        const QString talalat =
            KozosDB::SqlErtek(QStringLiteral("SELECT GROUP_CONCAT(n ORDER BY n) FROM t WHERE ") + felt);
        QVERIFY2(talalat.split(QLatin1Char(',')).contains(QString::number(i)), qPrintable(Kenyes[i]));
    }
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT GROUP_CONCAT(n) FROM t WHERE ") +
                               Seged::KeresoFeltetel(QStringLiteral("s"), QStringLiteral("100%"), false)),
             QStringLiteral("7"));
    // Hungarian order: "ö" is a letter of its own, after every "o…".
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("SELECT STRCMP('ö', 'oz')")), 1);
}

void TstMunkamenet::aReconnectStartsTheSameSession() {
    const int elotte = KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID()"));
    megszakit();
    // The statement after the loss: the library connects again by itself and runs it.
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("SELECT 1")), 1);
    QVERIFY(KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID()")) != elotte);
    QCOMPARE(sessionLine(QSqlDatabase::database()), vartMunkamenet);
    KozosDB::SqlFuttat(QStringLiteral("INSERT INTO t VALUES (1, %1)").arg(Seged::SqlSzoveg(Kenyes[1])));
    QCOMPARE(m_db->value(QStringLiteral("SELECT s FROM t")).toString(), Kenyes[1]);
}

void TstMunkamenet::aLostSessionStoresNothingAndSaysSo_data() {
    QTest::addColumn<bool>("utasitasElbukik");
    QTest::newRow("lost before COMMIT") << false;
    // As the delimited import does: a failing row, then COMMIT for the rows before it.
    QTest::newRow("a statement fails, then COMMIT") << true;
}

void TstMunkamenet::aLostSessionStoresNothingAndSaysSo() {
    QFETCH(bool, utasitasElbukik);
    std::optional<LapindaHiba> hiba;
    try {
        Tranzakcio tr;
        KozosDB::SqlFuttat(QStringLiteral("INSERT INTO t VALUES (1, 'első')"));
        KozosDB::SqlFuttat(QStringLiteral("INSERT INTO t VALUES (2, 'második')"));
        megszakit();
        if (utasitasElbukik) {
            try {
                KozosDB::SqlFuttat(QStringLiteral("INSERT INTO t VALUES (3, 'harmadik')"));
            } catch (const LapindaHiba&) {
                tr.kesz();
                throw;
            }
            QFAIL("a statement of a lost session ran outside its transaction");
        }
        tr.kesz();
    } catch (const LapindaHiba& e) {
        hiba = e;
    }
    QVERIFY2(hiba, "a transaction whose session was lost was reported as stored");
    QCOMPARE(hiba->hibaszam(), 2013);
    QCOMPARE(hiba->message(), Tranzakcio::MegszakadtUzenet());
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    // Afterwards the connection works again, in the program's session.
    QCOMPARE(KozosDB::SqlEgesz(QStringLiteral("SELECT 7")), 7);
    QCOMPARE(sessionLine(QSqlDatabase::database()), vartMunkamenet);
}

QTEST_MAIN(TstMunkamenet)
#include "tst_munkamenet.moc"
