// Work that lost a conflict with another workstation (a deadlock on one server, a certification
// conflict on a cluster: error 1213 either way) runs again, whole, and only when the server rolled
// all of it back.
#include "support/TestDatabase.h"

#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using testsupport::TestDatabase;

class TstIsmetles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void transactionRunsAgainWhole();
    void conflictInsideARunningTransactionGoesUp();
    void onlyConflictsRunAgain_data();
    void onlyConflictsRunAgain();
    void computedKeyTakesAnotherAfterConflict();

private:
    std::unique_ptr<TestDatabase> m_db;
    int sorok() { return m_db->value(QStringLiteral("SELECT COUNT(*) FROM proba")).toInt(); }
    // The server's own error 1213, as a lost conflict gives it.
    void utkozik() {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(QStringLiteral("CALL p_utkozes()"))) throw LapindaHiba::sqlbol(q.lastError());
    }
    void beir(int n) {
        QSqlQuery q(QSqlDatabase::database());
        if (!q.exec(QStringLiteral("INSERT INTO proba VALUES (%1)").arg(n)))
            throw LapindaHiba::sqlbol(q.lastError());
    }
};

void TstIsmetles::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("ism"));
    m_db->exec(QStringLiteral("CREATE TABLE proba (n INT PRIMARY KEY)"));
    m_db->exec(QStringLiteral(
        "CREATE PROCEDURE p_utkozes() SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, "
        "MESSAGE_TEXT = 'Deadlock found when trying to get lock; try restarting transaction'"));
}

void TstIsmetles::cleanup() {
    m_db.reset();
}

void TstIsmetles::transactionRunsAgainWhole() {
    const int elotte = Tranzakcio::Ujrafuttatasok();
    int hivas = 0;
    Tranzakcio::Ismetelve(QSqlDatabase::database(), [&] {
        ++hivas;
        beir(1);
        if (hivas < 3) utkozik(); // the row above is rolled back with the rest
    });
    QCOMPARE(hivas, 3);
    QCOMPARE(sorok(), 1);
    QCOMPARE(Tranzakcio::Ujrafuttatasok() - elotte, 2);
    QVERIFY(!Tranzakcio::Fut());

    // A conflict that keeps coming ends after the attempts allowed, with the server's error.
    hivas = 0;
    try {
        Tranzakcio::Ismetelve(
            QSqlDatabase::database(),
            [&] {
                ++hivas;
                beir(2);
                utkozik();
            },
            4);
        QFAIL("no error");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.hibaszam(), 1213);
    }
    QCOMPARE(hivas, 4);
    QCOMPARE(sorok(), 1);
}

void TstIsmetles::conflictInsideARunningTransactionGoesUp() {
    int hivas = 0;
    try {
        Tranzakcio t;
        QVERIFY(Tranzakcio::Fut());
        beir(1);
        // A statement of its own inside someone's transaction: only the whole may run again.
        Tranzakcio::Ismetel(QSqlDatabase::database(), [&] {
            ++hivas;
            utkozik();
        });
        QFAIL("no error");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.hibaszam(), 1213);
    }
    QCOMPARE(hivas, 1);
    QVERIFY(!Tranzakcio::Fut());
    QCOMPARE(sorok(), 0);
}

void TstIsmetles::onlyConflictsRunAgain_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("hibaszam");
    QTest::newRow("duplicate key") << "INSERT INTO proba VALUES (7), (7)" << 1062;
    QTest::newRow("syntax") << "INSERT INTO proba VALUE" << 1064;
    QTest::newRow("lock wait timeout") << "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1205" << 1205;
}

void TstIsmetles::onlyConflictsRunAgain() {
    QFETCH(QString, sql);
    QFETCH(int, hibaszam);
    if (sql.startsWith(QLatin1String("SIGNAL"))) {
        m_db->exec(QStringLiteral("CREATE PROCEDURE p_mas() ") + sql);
        sql = QStringLiteral("CALL p_mas()");
    }
    int hivas = 0;
    try {
        Tranzakcio::Ismetel(QSqlDatabase::database(), [&] {
            ++hivas;
            QSqlQuery q(QSqlDatabase::database());
            if (!q.exec(sql)) throw LapindaHiba::sqlbol(q.lastError());
        });
        QFAIL("no error");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.hibaszam(), hibaszam);
    }
    QCOMPARE(hivas, 1);
}

// A key the program computes, lost to another node at commit, is taken afresh like a duplicate
// key; inside a transaction the conflict goes up to run the whole transaction again.
void TstIsmetles::computedKeyTakesAnotherAfterConflict() {
    QList<int> kulcsok;
    auto beszur = [&](int kulcs) {
        kulcsok << kulcs;
        QSqlQuery q(QSqlDatabase::database());
        if (kulcsok.size() == 1) {
            // Meanwhile the other node's row with this key arrived, and this insert lost.
            beir(kulcs);
            q.exec(QStringLiteral("CALL p_utkozes()"));
            return q.lastError();
        }
        return q.exec(QStringLiteral("INSERT INTO proba VALUES (%1)").arg(kulcs)) ? QSqlError()
                                                                                  : q.lastError();
    };
    QCOMPARE(KozosDB::KulccsalBeszur(QStringLiteral("n"), QStringLiteral("proba"), beszur), 2);
    QCOMPARE(kulcsok, (QList<int>{1, 2}));

    kulcsok.clear();
    try {
        Tranzakcio t;
        KozosDB::KulccsalBeszur(QStringLiteral("n"), QStringLiteral("proba"), beszur);
        QFAIL("no error");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.hibaszam(), 1213);
    }
    QCOMPARE(kulcsok.size(), 1);
}

QTEST_MAIN(TstIsmetles)
#include "tst_ismetles.moc"
