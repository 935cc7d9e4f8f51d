// The stored procedures the program commits its loans, copies, imports and statistics through.
#include "support/TestDatabase.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::TestDatabase;

namespace {
// Wraps a date as a quoted ISO SQL literal, so 2026-03-15 becomes '2026-03-15' and can be placed
// straight into the CALL and UPDATE texts below.
QString d(const QDate& date) {
    return QLatin1Char('\'') + date.toString(Qt::ISODate) + QLatin1Char('\'');
}

// Writes the key into both ugyfel and ugyfelkod, so member 5 also has code 5; the receipt test
// reads that code back zero-padded as '0000005'.
void tag(const TestDatabase& t, int key, const QString& name) {
    t.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (%1, '%2', %1)")
               .arg(key)
               .arg(name));
}

// Creates a free item: on the shelf ('I'), holder -1, not deleted, loan period 14 and author
// 'Szerző <key>'. Later checks depend on these defaults, such as the 14-day due date and the
// receipt's 'Szerző 1: Első'.
void tetel(const TestDatabase& t, int key, int tipus, const QString& cim) {
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, szerzo, kolcsido, polcon, ugyfel, torolve) "
                          "VALUES (%1, %2, '%3', 'Szerző %1', 14, 'I', -1, 'N')")
               .arg(key)
               .arg(tipus)
               .arg(cim));
}

// What the lending window does before "Kész": the item is pending for the member.
void fuggo(const TestDatabase& t, int konyv, int ugyfel, const QDate& kiadva, const QDate& vissza) {
    // Sets only the holder and the two dates and leaves polcon at 'I', so the item is pending
    // rather than lent; only sp_kolcsonad turns it to 'N' and writes the history row.
    t.exec(
        QStringLiteral("UPDATE konyv SET ugyfel = %1, dat_kiadva = %2, dat_visszakell = %3 WHERE konyv = %4")
            .arg(ugyfel)
            .arg(d(kiadva), d(vissza))
            .arg(konyv));
}

// The lending columns of one konyv row, compared field by field after each procedure call.
struct Allapot {
    QString polcon;
    int ugyfel;
    QDate kiadva, visszakell;
};

// Reads the lending state of item `konyv` through the fixture's exec.
Allapot allapot(const TestDatabase& t, int konyv) {
    QSqlQuery q =
        t.exec(QStringLiteral("SELECT polcon, ugyfel, dat_kiadva, dat_visszakell FROM konyv WHERE konyv = %1")
                   .arg(konyv));
    // With no such row the value-initialised result has an empty polcon, holder 0 and null dates,
    // which none of the tests below expect for an existing item.
    if (!q.next()) return {};
    // NULL date columns come back as null QDates, which is what the isNull checks on returned
    // items rely on.
    return {q.value(0).toString(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toDate()};
}
} // namespace

// Each slot builds its own TestDatabase, so no state carries over between slots; every _data slot
// supplies the rows for the slot of the same name without the suffix.
class TstEljarasok : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lendRenewReturnHistory();
    void lendingWithoutMemberLendsNothing_data();
    void lendingWithoutMemberLendsNothing();
    void pendingItemWithoutDueDateGetsLoanPeriod();
    void pendingItemWithoutLoanPeriodGetsBasePeriod_data();
    void pendingItemWithoutLoanPeriodGetsBasePeriod();
    void lendingRefusesDeletedMemberOrItem_data();
    void lendingRefusesDeletedMemberOrItem();
    void returnOfPendingItemReleasesIt();
    void copiesTakeOverCatalogueData();
    void copyOfMissingItemFailsAndCreatesNothing();
    void importResolvesLookupsAndRemovesStagedRows();
    void currentLoansForReceipt();
    void loanStatisticsHoldExactlyTheMonths_data();
    void loanStatisticsHoldExactlyTheMonths();
    void loanStatisticsCountByTypeAndMonth();
    void searchTextHoldsTheLargestLegalItem();
};

// Runs one item through the whole cycle of lend, renew, return and lend again, and checks both the
// item row and its kolcsonzes history after each step.
void TstEljarasok::lendRenewReturnHistory() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Kovács Éva"));
    tag(t, 2, QStringLiteral("Nagy Ödön"));
    tetel(t, 10, 1, QStringLiteral("Az arany ember"));
    tetel(t, 11, 2, QStringLiteral("Kodály: Psalmus Hungaricus"));
    tetel(t, 12, 1, QStringLiteral("Egri csillagok"));
    const QDate today = QDate::currentDate();

    // Items 10 and 11 are pending for member 1 with different due dates, and item 12 is pending
    // for member 2; only member 1's call follows.
    fuggo(t, 10, 1, today, today.addDays(21));
    fuggo(t, 11, 1, today, today.addDays(7));
    fuggo(t, 12, 2, today, today.addDays(14)); // another member's pending item stays pending
    // Lends every pending item of member 1 in one call.
    t.exec(QStringLiteral("CALL sp_kolcsonad(1)"));

    // Both of member 1's items are now out, still held by member 1 and dated today.
    for (int k : {10, 11}) {
        const Allapot a = allapot(t, k);
        QCOMPARE(a.polcon, QStringLiteral("N"));
        QCOMPARE(a.ugyfel, 1);
        QCOMPARE(a.kiadva, today);
    }
    // The due dates set while pending are kept as they are, 21 and 7 days, and no default period
    // replaces them.
    QCOMPARE(allapot(t, 10).visszakell, today.addDays(21));
    QCOMPARE(allapot(t, 11).visszakell, today.addDays(7));
    // The call is limited to its member: item 12 stays pending for member 2.
    QCOMPARE(allapot(t, 12).polcon, QStringLiteral("I"));
    QCOMPARE(allapot(t, 12).ugyfel, 2);

    // One loan number for the whole call, one history row per item.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 2);
    // Both rows share one kolcsonzesid.
    QCOMPARE(t.value("SELECT COUNT(DISTINCT kolcsonzesid) FROM kolcsonzes").toInt(), 1);
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE ugyfel = 1 AND dat_kiadva = CURDATE() "
                     "AND dat_vissza IS NULL")
                 .toInt(),
             2);
    // The number given to the first call, used to check that the next call continues from it.
    const int firstId = t.value("SELECT MAX(kolcsonzesid) FROM kolcsonzes").toInt();

    // The second member's call gets the next loan number.
    t.exec(QStringLiteral("CALL sp_kolcsonad(2)"));
    // A second call, for another member, takes the next number: firstId + 1.
    QCOMPARE(t.value("SELECT kolcsonzesid FROM kolcsonzes WHERE konyv = 12").toInt(), firstId + 1);
    // Calling again with nothing pending changes nothing.
    t.exec(QStringLiteral("CALL sp_kolcsonad(1)"));
    // Still 3 rows: 2 from member 1 and 1 from member 2, so the empty call added none.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 3);

    // Renewal moves the due date on the item and on its open loan row.
    const QDate renewed = today.addDays(40);
    // Renews item 10 to today + 40.
    t.exec(QStringLiteral("CALL sp_hosszabbit(10, %1)").arg(d(renewed)));
    QCOMPARE(allapot(t, 10).visszakell, renewed);
    QCOMPARE(t.value("SELECT dat_visszakell FROM kolcsonzes WHERE konyv = 10").toDate(), renewed);
    // Renewing item 10 leaves the other open loan of the same member alone.
    QCOMPARE(allapot(t, 11).visszakell, today.addDays(7));

    // Return: on the shelf, no holder, history row closed; the other loan stays open.
    t.exec(QStringLiteral("CALL sp_visszavesz(10)"));
    QCOMPARE(allapot(t, 10).polcon, QStringLiteral("I"));
    QCOMPARE(allapot(t, 10).ugyfel, -1);
    // An item on the shelf carries no loan dates (the detail area and the editor show them).
    QVERIFY(allapot(t, 10).kiadva.isNull());
    QVERIFY(allapot(t, 10).visszakell.isNull());
    // The history row of item 10 is closed with today as its return date.
    QCOMPARE(t.value("SELECT dat_vissza FROM kolcsonzes WHERE konyv = 10").toDate(), today);
    QVERIFY(t.value("SELECT dat_vissza FROM kolcsonzes WHERE konyv = 11").isNull());
    // vw_ugyfel's db now counts 1 for member 1, since only item 11 is still out.
    QCOMPARE(t.value("SELECT db FROM vw_ugyfel WHERE ugyfel = 1").toInt(), 1);

    // Lending the returned item again opens a new history row; the old one keeps its return date.
    fuggo(t, 10, 2, today, today.addDays(21));
    // Member 2 lends the returned item 10.
    t.exec(QStringLiteral("CALL sp_kolcsonad(2)"));
    // Two history rows for item 10, of which only the new one is open.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE konyv = 10").toInt(), 2);
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE konyv = 10 AND dat_vissza IS NULL").toInt(), 1);
    t.exec(QStringLiteral("CALL sp_visszavesz(10)"));
    // After the second return both rows of item 10 carry today's date, so the count is 2.
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes WHERE konyv = 10 AND dat_vissza = CURDATE()").toInt(),
             2);
}

// The holder keys that free items carry: -1 from tetel and 0 for new items.
void TstEljarasok::lendingWithoutMemberLendsNothing_data() {
    QTest::addColumn<int>("ugyfel");
    QTest::newRow("no member (-1)") << -1;
    QTest::newRow("new item's holder (0)") << 0;
}

// Item 1 keeps holder -1 and item 2 gets holder 0, so each row's key matches one free item that
// must not be lent.
void TstEljarasok::lendingWithoutMemberLendsNothing() {
    // Free items carry -1 or 0 as holder: a call with such a key must not lend the whole shelf.
    QFETCH(int, ugyfel);
    TestDatabase t(QStringLiteral("elj"));
    tetel(t, 1, 1, QStringLiteral("A"));
    tetel(t, 2, 1, QStringLiteral("B"));
    t.exec(QStringLiteral("UPDATE konyv SET ugyfel = 0 WHERE konyv = 2"));
    // Whichever key the row gives, no item may leave the shelf and no history row may be written.
    t.exec(QStringLiteral("CALL sp_kolcsonad(%1)").arg(ugyfel));
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'").toInt(), 0);
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 0);
}

// Only the holder is set and both dates stay NULL, so sp_kolcsonad must supply the loan date and
// the due date itself.
void TstEljarasok::pendingItemWithoutDueDateGetsLoanPeriod() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Tag"));
    tetel(t, 1, 1, QStringLiteral("A"));
    t.exec(QStringLiteral("UPDATE konyv SET ugyfel = 1 WHERE konyv = 1"));
    t.exec(QStringLiteral("CALL sp_kolcsonad(1)"));
    const Allapot a = allapot(t, 1);
    QCOMPARE(a.kiadva, QDate::currentDate());
    // Today plus the item's own loan period, which is 14 from tetel.
    QCOMPARE(a.visszakell, QDate::currentDate().addDays(14));
}

// A NULL period and a period of 0 are both expected to count as having no period.
void TstEljarasok::pendingItemWithoutLoanPeriodGetsBasePeriod_data() {
    QTest::addColumn<QVariant>("kolcsido");
    QTest::newRow("no loan period") << QVariant();
    QTest::newRow("loan period 0") << QVariant(0);
}

// Item 1 gets the row's period and item 2 keeps tetel's 14; both are pending today with no due
// date.
void TstEljarasok::pendingItemWithoutLoanPeriodGetsBasePeriod() {
    // A scanned item without a loan period of its own is pending without a due date: it is due
    // after the library's base period, not overdue the day after it went out.
    QFETCH(QVariant, kolcsido);
    TestDatabase t(QStringLiteral("elj"));
    // Base period 45, so a fallback shows as today + 45 and cannot be confused with the item
    // period of 14.
    t.exec(QStringLiteral("UPDATE beallit SET alapkolcsido = 45"));
    tag(t, 1, QStringLiteral("Tag"));
    tetel(t, 1, 1, QStringLiteral("A"));
    tetel(t, 2, 1, QStringLiteral("B"));
    // Writes the SQL keyword NULL for the null QVariant and the number itself otherwise.
    t.exec(QStringLiteral("UPDATE konyv SET kolcsido = %1 WHERE konyv = 1")
               .arg(kolcsido.isNull() ? QStringLiteral("NULL") : kolcsido.toString()));
    const QDate today = QDate::currentDate();
    t.exec(QStringLiteral("UPDATE konyv SET ugyfel = 1, dat_kiadva = CURDATE(), dat_visszakell = NULL "
                          "WHERE konyv IN (1, 2)"));
    t.exec(QStringLiteral("CALL sp_kolcsonad(1)"));
    QCOMPARE(allapot(t, 1).polcon, QStringLiteral("N"));
    // Item 1 falls back to the base period: today + 45.
    QCOMPARE(allapot(t, 1).visszakell, today.addDays(45));
    // The same fallback date goes into the history row.
    QCOMPARE(t.value("SELECT dat_visszakell FROM kolcsonzes WHERE konyv = 1").toDate(), today.addDays(45));
    // An item with its own period keeps it.
    QCOMPARE(allapot(t, 2).visszakell, today.addDays(14));
}

void TstEljarasok::lendingRefusesDeletedMemberOrItem_data() {
    QTest::addColumn<QString>("elotte"); // sets the wrong case up; items 1 and 2 are pending for member 1
    QTest::addColumn<int>("ugyfel");
    QTest::addColumn<QString>("hiba"); // the procedure's refusal ("" the call lends nothing quietly)
    const QString tetelHiba = QStringLiteral("Törölt vagy selejtezett tétel nem kölcsönözhető.");
    const QString tagHiba = QStringLiteral("Törölt vagy nem létező tag nem kölcsönözhet.");
    QTest::newRow("deleted item") << "UPDATE konyv SET torolve = 'I' WHERE konyv = 2" << 1 << tetelHiba;
    QTest::newRow("discarded item") << "UPDATE konyv SET torolve = 'I', selejt = 'I', selejtok = 1, "
                                       "dat_selejt = CURDATE() WHERE konyv = 2"
                                    << 1 << tetelHiba;
    QTest::newRow("deleted member") << "UPDATE ugyfel SET torolve = 'I' WHERE ugyfel = 1" << 1 << tagHiba;
    QTest::newRow("unknown member") << "UPDATE konyv SET ugyfel = 7 WHERE konyv IN (1, 2)" << 7 << tagHiba;
    // Member 0 is expected to succeed and lend nothing. dat_kiadva is also cleared, so the items
    // are no longer pending with dates.
    QTest::newRow("member 0 (new items' holder)")
        << "UPDATE konyv SET ugyfel = 0, dat_kiadva = NULL WHERE konyv IN (1, 2)" << 0 << "";
}

// Each row sets up one bad case; the call then either fails with the expected message or quietly
// lends nothing, and in every case no item goes out.
void TstEljarasok::lendingRefusesDeletedMemberOrItem() {
    QFETCH(QString, elotte);
    QFETCH(int, ugyfel);
    QFETCH(QString, hiba);
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Tag"));
    tetel(t, 1, 1, QStringLiteral("A"));
    tetel(t, 2, 1, QStringLiteral("B"));
    const QDate today = QDate::currentDate();
    fuggo(t, 1, 1, today, today.addDays(14));
    fuggo(t, 2, 1, today, today.addDays(14));
    // Spoils the setup only after both items are pending, so the refusal has to come from the
    // procedure's own checks.
    t.exec(elotte);
    // Calls through a bare QSqlQuery on the fixture's connection, so that a failed CALL can be
    // tested and its error text read.
    QSqlQuery q(t.db());
    const bool ok = q.exec(QStringLiteral("CALL sp_kolcsonad(%1)").arg(ugyfel));
    if (hiba.isEmpty()) {
        QVERIFY2(ok, qPrintable(q.lastError().text()));
    } else {
        QVERIFY(!ok);
        // The test checks only that the server's message contains the procedure's text. The full
        // message is printed if the check fails.
        QVERIFY2(q.lastError().text().contains(hiba), qPrintable(q.lastError().text()));
    }
    // All or nothing: no item out, no history; the pending items stay as they were.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'").toInt(), 0);
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 0);
    // Both pending items are still held by the row's member, with polcon 'I'. In the "unknown
    // member" and member 0 rows the setup moved them to member 7 or 0, so those keys are the ones
    // counted.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE ugyfel = %1 AND polcon = 'I'").arg(ugyfel))
            .toInt(),
        2);
}

// Returning an item that was only pending clears its holder, and no history row appears because it
// was never lent.
void TstEljarasok::returnOfPendingItemReleasesIt() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Tag"));
    tetel(t, 1, 1, QStringLiteral("A"));
    fuggo(t, 1, 1, QDate::currentDate(), QDate::currentDate().addDays(3));
    t.exec(QStringLiteral("CALL sp_visszavesz(1)"));
    QCOMPARE(allapot(t, 1).ugyfel, -1);
    QCOMPARE(allapot(t, 1).polcon, QStringLiteral("I"));
    QCOMPARE(t.value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 0);
    // The konyv row carries no return date either.
    QVERIFY(t.value("SELECT dat_vissza FROM konyv WHERE konyv = 1").isNull());
}

void TstEljarasok::copiesTakeOverCatalogueData() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Tag"));
    // The publisher the original points to, referenced as kiado 1 below.
    t.exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1)"));
    t.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, cim, alcim, kiado, isbn, rakjel, ar_vesz, kolcsido, "
        "tartalom, "
        "azonosito, polcon, ugyfel, dat_kiadva, elojegyez, elojegyeztag, torolve, selejt) VALUES "
        "(7, 3, 'Fábri Zoltán', 'Hannibál tanár úr', 'Film', 1, '963-1', 'F 12', 1990.5, 7, "
        "'Tartalom\\nsor', "
        "'SAJÁT-7', 'N', 1, CURDATE(), 'I', 1, 'N', 'N')"));
    // Item 20 is the largest key, so the copies are numbered after it (21, 22, 23) and not after
    // item 7.
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (20, 1, 'Legnagyobb')"));
    // Makes three copies of item 7.
    t.exec(QStringLiteral("CALL sp_tobb(7, 3)"));

    QSqlQuery q = t.exec(QStringLiteral("SELECT konyv, tipus, szerzo, cim, alcim, kiado, isbn, rakjel, "
                                        "ar_vesz, kolcsido, tartalom, polcon, ugyfel, "
                                        "elojegyez, elojegyeztag, torolve, azonosito, dat_kiadva FROM konyv "
                                        "WHERE konyv > 20 ORDER BY konyv"));
    QList<int> numbers;
    while (q.next()) {
        numbers << q.value("konyv").toInt();
        QCOMPARE(q.value("tipus").toInt(), 3);
        QCOMPARE(q.value("szerzo").toString(), QStringLiteral("Fábri Zoltán"));
        QCOMPARE(q.value("cim").toString(), QStringLiteral("Hannibál tanár úr"));
        QCOMPARE(q.value("alcim").toString(), QStringLiteral("Film"));
        QCOMPARE(q.value("kiado").toInt(), 1);
        QCOMPARE(q.value("isbn").toString(), QStringLiteral("963-1"));
        QCOMPARE(q.value("rakjel").toString(), QStringLiteral("F 12"));
        QCOMPARE(q.value("ar_vesz").toDouble(), 1990.5);
        QCOMPARE(q.value("kolcsido").toInt(), 7);
        QCOMPARE(q.value("tartalom").toString(), QStringLiteral("Tartalom\nsor"));
        // A copy is a fresh copy: on the shelf, nobody's, not reserved.
        QCOMPARE(q.value("polcon").toString(), QStringLiteral("I"));
        // Allows either free holder, -1 or 0.
        QVERIFY(q.value("ugyfel").toInt() <= 0);
        QCOMPARE(q.value("elojegyez").toString(), QStringLiteral("N"));
        QCOMPARE(q.value("elojegyeztag").toInt(), -1);
        QCOMPARE(q.value("torolve").toString(), QStringLiteral("N"));
        // The identifier and the loan date are not copied.
        QVERIFY(q.value("azonosito").isNull());
        QVERIFY(q.value("dat_kiadva").isNull());
    }
    // Exactly three copies, numbered in order from the largest key + 1.
    QCOMPARE(numbers, (QList<int>{21, 22, 23}));
    // The original is untouched.
    QCOMPARE(allapot(t, 7).polcon, QStringLiteral("N"));
    QCOMPARE(allapot(t, 7).ugyfel, 1);
}

// Copying a missing item fails, while a copy count of 0 succeeds; neither adds a row.
void TstEljarasok::copyOfMissingItemFailsAndCreatesNothing() {
    TestDatabase t(QStringLiteral("elj"));
    tetel(t, 1, 1, QStringLiteral("A"));
    QSqlQuery q(t.db());
    // Item 99 does not exist: the call fails and item 1 is still the only row.
    QVERIFY(!q.exec(QStringLiteral("CALL sp_tobb(99, 2)")));
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), 1);
    // Zero copies of an existing item succeeds and leaves the count at 1.
    t.exec(QStringLiteral("CALL sp_tobb(1, 0)"));
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), 1);
}

void TstEljarasok::importResolvesLookupsAndRemovesStagedRows() {
    TestDatabase t(QStringLiteral("elj"));
    // Base period 28, the value the import uses for a row staged without a period.
    t.exec(QStringLiteral("UPDATE beallit SET alapkolcsido = 28"));
    // The same name for media types 1 and 2; moraKonyv is the type-1 key the import must reuse.
    t.exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1), ('Móra', 2)"));
    const int moraKonyv = t.value("SELECT kiado FROM kiado WHERE kiado_nev = 'Móra' AND tipus = 1").toInt();
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (100, 1, 'Régi')"));
    // Row one has an upper-case publisher, a padded shelf name and NULL period, volume number and
    // lendable flag. Row two names a publisher that does not exist yet.
    t.exec(QStringLiteral(
        "INSERT INTO konyvimp (tipus, cim, szerzo, kiado_nev, targykor_nev, nyelv_nev, polc_nev, kolcsido, "
        "kotetszam, ar_vesz, kolcsonozheto, prgkod) VALUES "
        "(1, 'Első', 'Petőfi Sándor', 'MÓRA', 'Vers', 'magyar', ' A-12 ', NULL, NULL, 1500.25, NULL, 'P1'), "
        "(1, 'Második', NULL, 'Európa', 'Vers', NULL, 'A-12', 10, 2, NULL, 'N', NULL)"));
    // Loads the staged rows as media type 1.
    t.exec(QStringLiteral("CALL sp_betoltes(1, NULL)"));

    QSqlQuery q = t.exec(QStringLiteral(
        "SELECT konyv, tipus, cim, kiado, kiado_nev, targykor_nev, nyelv_nev, polc_nev, kolcsido, kotetszam, "
        "ar_vesz, kolcsonozheto, megvasarolhato, polcon, torolve, elojegyez, dat_beszerzes, prgkod "
        "FROM vw_konyv WHERE konyv > 100 ORDER BY konyv"));
    QVERIFY(q.next());
    // New items are numbered after the largest key, 100, so 101 and 102.
    QCOMPARE(q.value("konyv").toInt(), 101);
    QCOMPARE(q.value("tipus").toInt(), 1);
    QCOMPARE(q.value("cim").toString(), QStringLiteral("Első"));
    // 'MÓRA' is the existing 'Móra' of books under Hungarian comparison, not a new row.
    QCOMPARE(q.value("kiado").toInt(), moraKonyv);
    QCOMPARE(q.value("targykor_nev").toString(), QStringLiteral("Vers"));
    QCOMPARE(q.value("nyelv_nev").toString(), QStringLiteral("magyar"));
    // The padded ' A-12 ' is trimmed to 'A-12'.
    QCOMPARE(q.value("polc_nev").toString(), QStringLiteral("A-12"));
    QCOMPARE(q.value("kolcsido").toInt(), 28); // the library's base loan period
    // A NULL volume number becomes 1 and a NULL lendable flag becomes 'I'.
    QCOMPARE(q.value("kotetszam").toInt(), 1);
    QCOMPARE(q.value("ar_vesz").toDouble(), 1500.25);
    QCOMPARE(q.value("kolcsonozheto").toString(), QStringLiteral("I"));
    QCOMPARE(q.value("megvasarolhato").toString(), QStringLiteral("N"));
    QCOMPARE(q.value("polcon").toString(), QStringLiteral("I"));
    QCOMPARE(q.value("torolve").toString(), QStringLiteral("N"));
    QCOMPARE(q.value("elojegyez").toString(), QStringLiteral("N"));
    // The acquisition date is set to the load date.
    QCOMPARE(q.value("dat_beszerzes").toDate(), QDate::currentDate());
    QCOMPARE(q.value("prgkod").toString(), QStringLiteral("P1"));
    QVERIFY(q.next());
    QCOMPARE(q.value("konyv").toInt(), 102);
    QCOMPARE(q.value("kiado_nev").toString(), QStringLiteral("Európa"));
    QCOMPARE(q.value("kolcsido").toInt(), 10);
    QCOMPARE(q.value("kotetszam").toInt(), 2);
    // An explicit 'N' is kept rather than replaced with the default.
    QCOMPARE(q.value("kolcsonozheto").toString(), QStringLiteral("N"));
    QVERIFY(!q.next());

    // New lookup rows belong to the import's media type; one row per name.
    QCOMPARE(t.value("SELECT tipus FROM kiado WHERE kiado_nev = 'Európa'").toInt(), 1);
    QCOMPARE(t.value("SELECT COUNT(*) FROM targykor WHERE targykor_nev = 'Vers'").toInt(), 1);
    // ' A-12 ' and 'A-12' resolve to a single polc row.
    QCOMPARE(t.value("SELECT COUNT(*) FROM polc WHERE polc_nev = 'A-12'").toInt(), 1);

    // Staged rows are gone: a second call loads nothing.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyvimp").toInt(), 0);
    t.exec(QStringLiteral("CALL sp_betoltes(1, NULL)"));
    // 3 items: 100, 101 and 102, because the empty second load added none.
    QCOMPARE(t.value("SELECT COUNT(*) FROM konyv").toInt(), 3);

    // The same names staged for music resolve to music's own lookups.
    t.exec(QStringLiteral("INSERT INTO konyvimp (cim, kiado_nev) VALUES ('Lemez', 'Európa')"));
    t.exec(QStringLiteral("CALL sp_betoltes(2, NULL)"));
    // A type-2 'Európa' is used, even though a type-1 row of that name already exists.
    QCOMPARE(t.value("SELECT k.tipus FROM konyv JOIN kiado k ON k.kiado = konyv.kiado WHERE cim = 'Lemez'")
                 .toInt(),
             2);
}

// Item 3 is lent and returned first, which uses loan number 1. Items 1 and 2 are then lent in a
// second call with number 2; the receipt must list only that open loan.
void TstEljarasok::currentLoansForReceipt() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 5, QStringLiteral("Szűcs Örs"));
    tetel(t, 1, 1, QStringLiteral("Első"));
    tetel(t, 2, 3, QStringLiteral("Második"));
    tetel(t, 3, 1, QStringLiteral("Visszahozott"));
    const QDate today = QDate::currentDate();
    fuggo(t, 3, 5, today, today.addDays(1));
    t.exec(QStringLiteral("CALL sp_kolcsonad(5)"));
    t.exec(QStringLiteral("CALL sp_visszavesz(3)"));
    fuggo(t, 1, 5, today, today.addDays(14));
    fuggo(t, 2, 5, today, today.addDays(7));
    t.exec(QStringLiteral("CALL sp_kolcsonad(5)"));

    QSqlQuery q(t.db());
    // CALL returns a result set that is read like a SELECT.
    QVERIFY2(q.exec(QStringLiteral("CALL sp_kolcsonzes(5)")), qPrintable(q.lastError().text()));
    const QSqlRecord rec = q.record();
    // Every column the receipt needs is present in the record.
    for (const char* col : {"ugyfel", "kolcsonzesstr", "azonosito", "ugyfel_nev", "ugyfelkodstr", "konyv",
                            "cimstr", "tipus_nev", "dat_kiadva", "dat_visszakell"})
        QVERIFY2(rec.indexOf(QLatin1String(col)) >= 0, col);
    QList<int> items;
    while (q.next()) {
        items << q.value("konyv").toInt();
        // The loan number padded to five digits (2 becomes '00002') and the member code to seven
        // digits (5 becomes '0000005').
        QCOMPARE(q.value("kolcsonzesstr").toString(), QStringLiteral("00002"));
        QCOMPARE(q.value("ugyfel_nev").toString(), QStringLiteral("Szűcs Örs"));
        QCOMPARE(q.value("ugyfelkodstr").toString(), QStringLiteral("0000005"));
    }
    // Only the open items, in key order 1 then 2; the returned item 3 is left out.
    QCOMPARE(items, (QList<int>{1, 2}));
    // Runs the call again to get back to the first row, since the previous loop read to the end.
    QVERIFY(q.exec(QStringLiteral("CALL sp_kolcsonzes(5)")));
    QVERIFY(q.next());
    // Author and title joined as 'author: title', using tetel's generated author.
    QCOMPARE(q.value("cimstr").toString(), QStringLiteral("Szerző 1: Első"));
    QCOMPARE(q.value("tipus_nev").toString(), QStringLiteral("Könyv"));
}

// Each row gives a date range and the honap values expected in kolcsstat, one 'YYYY.MM' per month
// from the first date's month to the last date's month.
void TstEljarasok::loanStatisticsHoldExactlyTheMonths_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("months");
    QTest::newRow("one day") << "2026-03-15"
                             << "2026-03-15" << QStringList{"2026.03"};
    QTest::newRow("across a year") << "2025-11-30"
                                   << "2026-02-01" << QStringList{"2025.11", "2025.12", "2026.01", "2026.02"};
    // Both end months count, so December to December gives 13 rows.
    QTest::newRow("twelve months") << "2025-12-12"
                                   << "2026-12-12"
                                   << QStringList{"2025.12", "2026.01", "2026.02", "2026.03", "2026.04",
                                                  "2026.05", "2026.06", "2026.07", "2026.08", "2026.09",
                                                  "2026.10", "2026.11", "2026.12"};
    // A range whose start lies after its end produces no months.
    QTest::newRow("reversed range") << "2026-05-01"
                                    << "2026-04-01" << QStringList{};
}

void TstEljarasok::loanStatisticsHoldExactlyTheMonths() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, months);
    TestDatabase t(QStringLiteral("elj"));
    // Leftovers of an earlier run must not survive.
    t.exec(QStringLiteral("CALL sp_kolcsstat_add('2001-01-01', '2001-06-30')"));
    t.exec(QStringLiteral("CALL sp_kolcsstat_add('%1', '%2')").arg(from, to));
    QStringList got;
    QSqlQuery q = t.exec(QStringLiteral("SELECT honap FROM kolcsstat ORDER BY 1"));
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, months);
}

// Counts history rows per month and media type, with columns t1 to t6.
void TstEljarasok::loanStatisticsCountByTypeAndMonth() {
    TestDatabase t(QStringLiteral("elj"));
    tag(t, 1, QStringLiteral("Tag"));
    // Types k % 5 + 1 for items 1 to 5, which gives 2, 3, 4, 5, 1, and type 6 for item 6.
    for (int k = 1; k <= 6; ++k)
        tetel(t, k, k == 6 ? 6 : (k % 5) + 1, QStringLiteral("T%1").arg(k));
    // Types: item1->2, item2->3, item3->4, item4->5, item5->1, item6->6
    t.exec(QStringLiteral(
        "INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva) VALUES "
        "(1, 1, 5, '2026-01-05'), (1, 1, 1, '2026-01-05'), (2, 1, 5, '2026-01-31'), (3, 1, 6, '2026-02-01'), "
        "(4, 1, 4, '2026-02-28'), (5, 1, 2, '2026-03-01'), (6, 1, 3, '2025-12-31')"));
    // January 1 to February 28. The rows of 2025-12-31 and 2026-03-01 fall outside, so item 2
    // (type 3) and item 3 (type 4) count nowhere.
    t.exec(QStringLiteral("CALL sp_kolcsstat_add('2026-01-01', '2026-02-28')"));
    QSqlQuery q = t.exec(QStringLiteral("SELECT honap, t1, t2, t3, t4, t5, t6 FROM kolcsstat ORDER BY 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026.01"));
    // January: item 5 (type 1) twice, under loans 1 and 2, and item 1 (type 2) once. Rows are
    // counted, not distinct loan numbers.
    QCOMPARE((QList<int>{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                         q.value(5).toInt(), q.value(6).toInt()}),
             (QList<int>{2, 1, 0, 0, 0, 0}));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026.02"));
    // February: item 6 on the 1st (type 6) and item 4 on the 28th (type 5); the last day of the
    // range is included.
    QCOMPARE((QList<int>{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                         q.value(5).toInt(), q.value(6).toInt()}),
             (QList<int>{0, 0, 0, 0, 1, 1}));
    // Only the two months of the range have rows.
    QVERIFY(!q.next());
}

// Every searched column at its full length of the character with the longest collation weight
// (U+FDFB expands to 18 weights): the item is stored and found by a word of it.
void TstEljarasok::searchTextHoldsTheLargestLegalItem() {
    TestDatabase t(QStringLiteral("elj"));
    const QString c = QStringLiteral("CONVERT(X'EFB7BB' USING utf8mb4)");
    // Builds an SQL expression of n copies of the character c.
    auto r = [&c](int n) { return QStringLiteral("REPEAT(%1, %2)").arg(c).arg(n); };
    // Each of the four lookups gets key 7 and a 50-character name.
    for (const char* tabla : {"kiado", "sorozat", "mufaj", "targykor"})
        t.exec(QStringLiteral("INSERT INTO %1 (%1, %1_nev, tipus) VALUES (7, %2, 1)")
                   .arg(QLatin1String(tabla), r(50)));
    // Field lengths: azonosito 15, szerzo, szerkeszto and cim 255 each, isbn 20, alcim 128, rakjel
    // 25, with all four lookups pointing at key 7.
    t.exec(
        QStringLiteral("INSERT INTO konyv (konyv, tipus, azonosito, szerzo, szerkeszto, isbn, cim, alcim, "
                       "rakjel, kiado, sorozat, mufaj, targykor) VALUES (1, 1, %1, %2, %2, %3, %2, %4, %5, "
                       "7, 7, 7, 7)")
            .arg(r(15), r(255), r(20), r(128), r(25)));
    // The stored search text has the sum of all the values' lengths plus the listed constants,
    // 1171 characters, so no value was cut short.
    QCOMPARE(t.value(QStringLiteral("SELECT CHAR_LENGTH(kereso) FROM konyv_kereso WHERE konyv = 1")).toInt(),
             7 + 15 + 255 + 255 + 20 + 255 + 128 + 50 + 50 + 50 + 50 + 25 + 11);
    // A three-character run is found both through the weight column and through the LIKE on the
    // text, in exactly one row.
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_kereso WHERE INSTR(kereso_w, "
                                    "WEIGHT_STRING(%1 COLLATE utf8mb4_hungarian_ci)) > 0 AND kereso LIKE "
                                    "CONCAT('%', %1, '%') COLLATE utf8mb4_hungarian_ci")
                         .arg(r(3)))
                 .toInt(),
             1);
    // An edit of the same item is stored as well.
    t.exec(QStringLiteral("UPDATE konyv SET alcim = %1 WHERE konyv = 1").arg(r(127)));
    QCOMPARE(t.value(QStringLiteral("SELECT CHAR_LENGTH(alcim) FROM vw_konyv WHERE konyv = 1")).toInt(), 127);
}

// Starts the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TstEljarasok)
#include "tst_eljarasok.moc"
