// The tally the item lists count their rows from: right after every kind of change, summed up
// without losing a change of a transaction still running, and never making a lending wait.
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using testsupport::TestDatabase;

namespace {
// The tally and a real count agree for every combination of the filtered columns.
QString elteres(const TestDatabase& t) {
    QSqlQuery k = t.exec(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS('/', a.tipus, a.torolve, a.polcon, a.elojegyez, a.selejt, a.db, "
        "b.db)) "
        "FROM (SELECT tipus, IFNULL(torolve, '') torolve, IFNULL(polcon, '') polcon, IFNULL(elojegyez, '') "
        "elojegyez, IFNULL(selejt, '') selejt, COUNT(*) db FROM konyv GROUP BY 1, 2, 3, 4, 5) a "
        "LEFT JOIN (SELECT tipus, torolve, polcon, elojegyez, selejt, SUM(db) db FROM vw_konyv_db "
        "GROUP BY 1, 2, 3, 4, 5) b USING (tipus, torolve, polcon, elojegyez, selejt) "
        "WHERE NOT (a.db <=> b.db)"));
    QSqlQuery m = t.exec(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS('/', tipus, torolve, polcon, elojegyez, selejt)) FROM (SELECT tipus, "
        "torolve, polcon, elojegyez, selejt, SUM(db) db FROM vw_konyv_db GROUP BY 1, 2, 3, 4, 5) b "
        "WHERE db <> 0 AND NOT EXISTS (SELECT 1 FROM konyv k WHERE k.tipus = b.tipus AND "
        "IFNULL(k.torolve, '') = b.torolve AND IFNULL(k.polcon, '') = b.polcon AND "
        "IFNULL(k.elojegyez, '') = b.elojegyez AND IFNULL(k.selejt, '') = b.selejt)"));
    k.next();
    m.next();
    return k.value(0).toString() + m.value(0).toString();
}

QSqlDatabase masik(const TestDatabase& t, const QString& nev) {
    QSqlDatabase db = QSqlDatabase::cloneDatabase(t.db(), nev);
    if (!db.open()) qFatal("no second connection");
    QSqlQuery(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"), db);
    return db;
}
} // namespace

class TstSzamlalo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsEveryKindOfChange();
    void lendingAndReturnOnTwoWorkstationsDoNotWait();
    void summingUpLeavesRunningTransactionsAlone();
};

void TstSzamlalo::followsEveryKindOfChange() {
    TestDatabase t(QStringLiteral("szl"));
    t.exec(
        QStringLiteral("INSERT INTO konyv (konyv, tipus, polcon, torolve, elojegyez, selejt) VALUES "
                       "(1, 1, 'I', 'N', 'N', 'N'), (2, 1, 'I', 'N', 'N', 'N'), (3, 2, 'N', 'N', 'I', 'N'), "
                       "(4, 1, NULL, NULL, NULL, NULL), (5, 3, 'I', 'I', 'N', 'I')"));
    QCOMPARE(elteres(t), QString());
    // A lending, a reservation, a deletion, a type change, a key change, a removal.
    t.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 1"));
    t.exec(QStringLiteral("UPDATE konyv SET elojegyez = 'I', torolve = 'N' WHERE konyv = 4"));
    t.exec(QStringLiteral("UPDATE konyv SET torolve = 'I', selejt = 'I' WHERE konyv = 2"));
    t.exec(QStringLiteral("UPDATE konyv SET tipus = 1 WHERE konyv = 3"));
    t.exec(QStringLiteral("UPDATE konyv SET konyv = 50, cim = 'más' WHERE konyv = 5"));
    t.exec(QStringLiteral("DELETE FROM konyv WHERE konyv = 50"));
    QCOMPARE(elteres(t), QString());
    // A change of the other columns adds nothing to the tally.
    const int elotte = t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_db_valtozas")).toInt();
    t.exec(QStringLiteral("UPDATE konyv SET cim = 'új cím', dat_visszakell = CURDATE()"));
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_db_valtozas")).toInt(), elotte);

    // A bulk load adds its items at once, in the session that loads; a later insert of that
    // session counts one by one again.
    t.exec(QStringLiteral("INSERT INTO konyvimp (cim) VALUES ('x'), ('y'), ('z')"));
    t.exec(QStringLiteral("CALL sp_betoltes(1, NULL)"));
    QCOMPARE(elteres(t), QString());
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus) VALUES (900, 1)"));
    QCOMPARE(elteres(t), QString());

    t.exec(QStringLiteral("CALL sp_konyv_db_osszegez()"));
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_db_valtozas")).toInt(), 0);
    QCOMPARE(elteres(t), QString());
    // The lists' count for a filter, as the item search asks for it.
    QCOMPARE(
        t.value(QStringLiteral("SELECT SUM(db) FROM vw_konyv_db WHERE (tipus=1) AND (torolve = 'N')"))
            .toInt(),
        t.value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE (tipus=1) AND (torolve = 'N')")).toInt());
}

void TstSzamlalo::lendingAndReturnOnTwoWorkstationsDoNotWait() {
    TestDatabase t(QStringLiteral("szl"));
    t.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, polcon) VALUES (1, 1, 'I'), (2, 1, 'N'), (3, 1, 'I')"));
    {
        QSqlDatabase a = masik(t, QStringLiteral("a"));
        QSqlDatabase b = masik(t, QStringLiteral("b"));
        QSqlQuery qa(a), qb(b);
        QVERIFY(qa.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(qa.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 1")));
        // The other workstation returns an item and lends another while the first has not committed:
        // no lock on a shared tally row makes it wait (it would time out after 2 s).
        QVERIFY(qb.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY2(qb.exec(QStringLiteral("UPDATE konyv SET polcon = 'I' WHERE konyv = 2")),
                 qPrintable(qb.lastError().text()));
        QVERIFY2(qb.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 3")),
                 qPrintable(qb.lastError().text()));
        QVERIFY(qb.exec(QStringLiteral("COMMIT")));
        QVERIFY(qa.exec(QStringLiteral("COMMIT")));
        a.close();
        b.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    QSqlDatabase::removeDatabase(QStringLiteral("b"));
    QCOMPARE(elteres(t), QString());
}

void TstSzamlalo::summingUpLeavesRunningTransactionsAlone() {
    TestDatabase t(QStringLiteral("szl"));
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, polcon) VALUES (1, 1, 'I'), (2, 1, 'I')"));
    {
        QSqlDatabase a = masik(t, QStringLiteral("a"));
        QSqlDatabase c = masik(t, QStringLiteral("c"));
        QSqlQuery qa(a), qc(c);
        QVERIFY(qa.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(qa.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 1")));
        // A change committed after the running one's.
        t.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 2"));
        // Summing up while the lending runs: done at once, the running change left for later.
        QVERIFY2(qc.exec(QStringLiteral("CALL sp_konyv_db_osszegez()")), qPrintable(qc.lastError().text()));
        QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_db_valtozas")).toInt(), 0);
        QVERIFY(qa.exec(QStringLiteral("COMMIT")));
        a.close();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    QSqlDatabase::removeDatabase(QStringLiteral("c"));
    QCOMPARE(elteres(t), QString());
    t.exec(QStringLiteral("CALL sp_konyv_db_osszegez()"));
    QCOMPARE(elteres(t), QString());
}

QTEST_MAIN(TstSzamlalo)
#include "tst_szamlalo.moc"
