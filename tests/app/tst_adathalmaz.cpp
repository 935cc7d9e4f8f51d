// The data set windows browse through, and its grid model, against the real server.
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using testsupport::TestDatabase;

class TstAdathalmaz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void openReadsTypedValues();
    void sqlLinesAreRewrittenAndReopened();
    void movingAndPosition();
    void refreshKeepsCurrentRowByKey();
    void refreshFallsBackToPositionWhenKeyIsGone();
    void locateByKey();
    void locateByPrefix_data();
    void locateByPrefix();
    void locateByPrefixOnIntegerField();
    void unknownFieldThrows();
    void serverErrorLeavesItClosed();
    void signalsOnOpenMoveClose();
    void largeResultKeepsEveryValue();
    void modelFollowsDataSet();
    void gridSelectionAndCurrentRowFollowEachOther();

private:
    void members();
    std::unique_ptr<TestDatabase> m_db;
};

// Every test starts with a new database, so rows inserted by one test are never seen by another.
void TstAdathalmaz::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("adh"));
}

void TstAdathalmaz::cleanup() {
    m_db.reset();
}

// Five members whose names start with accented capitals and small letters alike.
void TstAdathalmaz::members() {
    // Keys 1, 2, 3, 7 and 9 have gaps, so a key and a position differ. The C++ literal 'a''b\\\\c'
    // reaches the server as 'a''b\\c' and is stored as a'b\c, as openReadsTypedValues checks.
    m_db->exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_szul, megjegyzes) VALUES "
                       "(1, 'Antal Béla', 100, '1990-05-01', NULL),"
                       "(2, 'Ábel Ödön', 101, NULL, 'a''b\\\\c'),"
                       "(3, 'őri Gábor', 102, '2001-12-31', ''),"
                       "(7, 'Öveges Éva', 103, '1975-01-02', 'x'),"
                       "(9, 'Űrhajós Ulla', 104, '1980-02-29', 'y')"));
}

void TstAdathalmaz::openReadsTypedValues() {
    members();
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij) VALUES (1, 'Diák', 1234.50)"));
    Adathalmaz ds;
    // The SQL is given as separate lines for SELECT, WHERE and ORDER BY. feltetel and rendezes
    // rewrite those lines. The join on ugyftipus = 1 gives every member the same tagdij.
    ds.setSql(QStringLiteral("SELECT u.*, t.tagdij FROM ugyfel u LEFT JOIN ugyftipus t ON t.ugyftipus = 1\n"
                             "WHERE u.ugyfel = 2\nORDER BY 1;"));
    ds.nyit();
    QVERIFY(ds.aktiv());
    QCOMPARE(ds.rekordSzam(), 1);
    QCOMPARE(ds.mezo("ugyfel").toInt(), 2);
    // Field names are matched regardless of case.
    QCOMPARE(ds.mezo("UGYFEL_NEV").toString(), QStringLiteral("Ábel Ödön"));
    QCOMPARE(ds.mezo("megjegyzes").toString(), QStringLiteral("a'b\\c"));
    QVERIFY(ds.mezo("dat_szul").isNull());
    // webpwd was never inserted, so it reads as null.
    QVERIFY(ds.mezo("webpwd").isNull());
    // Money keeps its exact digits.
    QCOMPARE(ds.mezo("tagdij").toString(), QStringLiteral("1234.50"));
    QCOMPARE(ds.mezo("tagdij").toDouble(), 1234.5);

    ds.zar();
    // feltetel replaces the WHERE line while the data set is closed. Reopening runs the new query.
    ds.feltetel(QStringLiteral("u.ugyfel = 9"));
    ds.nyit();
    QCOMPARE(ds.mezo("dat_szul").toDate(), QDate(1980, 2, 29));
    // szoveg formats dates as yyyy.MM.dd.
    QCOMPARE(ds.szoveg(0, ds.mezoIndex("dat_szul")), QStringLiteral("1980.02.29"));
    QCOMPARE(ds.mezo("ugyfelkod").toInt(), 104);
    QCOMPARE(ds.mezo("torolve").toString(), QStringLiteral("N"));
}

void TstAdathalmaz::sqlLinesAreRewrittenAndReopened() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringList{QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE (1 = 1)"),
                          QStringLiteral("ORDER BY ugyfel_nev;")});
    ds.nyit();
    QCOMPARE(ds.rekordSzam(), 5);
    // Hungarian order: Á sorts with A, Ö/Ő after O, Ű after U.
    QCOMPARE(ds.mezo("ugyfel_nev").toString(), QStringLiteral("Ábel Ödön"));

    ds.zar();
    // feltetelHozzafuz adds to the WHERE line and rendezes replaces the ORDER BY line. The result
    // is the three lines joined by newlines.
    ds.feltetelHozzafuz(QStringLiteral(" AND (ugyfel > 2)"));
    ds.rendezes(QStringLiteral("ugyfel DESC"));
    QCOMPARE(ds.sql(), QStringLiteral(
                           "SELECT * FROM vw_ugyfel\nWHERE (1 = 1) AND (ugyfel > 2)\nORDER BY ugyfel DESC;"));
    ds.nyit();
    // ugyfel > 2 leaves keys 3, 7 and 9. Descending order puts 9 first.
    QCOMPARE(ds.rekordSzam(), 3);
    QCOMPARE(ds.mezo("ugyfel").toInt(), 9);
}

void TstAdathalmaz::movingAndPosition() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT ugyfel FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    // Before opening, the position is 0. After opening, positions count from 1.
    QCOMPARE(ds.pozicio(), 0);
    QCOMPARE(KozosDB::PozicioSzoveg(ds), QStringLiteral("0: 0"));
    ds.nyit();
    QCOMPARE(ds.pozicio(), 1);
    QVERIFY(ds.bof());
    QVERIFY(!ds.eof());

    QList<int> keys;
    for (ds.elso(); !ds.eof(); ds.kovetkezo())
        keys << ds.mezo("ugyfel").toInt();
    QCOMPARE(keys, (QList<int>{1, 2, 3, 7, 9}));
    // Stepping past the end sets eof but leaves the position at the last row, 5.
    QCOMPARE(ds.pozicio(), 5);

    ds.elso();
    // mozgat(3) goes from row 1 to row 4 (key 7) and returns the steps actually taken.
    // PozicioSzoveg shows the record count, then the position.
    QCOMPARE(ds.mozgat(3), 3);
    QCOMPARE(ds.mezo("ugyfel").toInt(), 7);
    QCOMPARE(KozosDB::PozicioSzoveg(ds), QStringLiteral("5: 4"));
    // From row 4, only 1 of the 10 steps fits, and eof is set. Going back, -10 is cut to -4 and
    // lands on row 1 with bof.
    QCOMPARE(ds.mozgat(10), 1);
    QVERIFY(ds.eof());
    QCOMPARE(ds.mozgat(-10), -4);
    QVERIFY(ds.bof());
    ds.utolso();
    QCOMPARE(ds.pozicio(), 5);
    ds.elozo();
    QCOMPARE(ds.mezo("ugyfel").toInt(), 7);
    QVERIFY(ds.ugrik(2));
    QCOMPARE(ds.mezo("ugyfel").toInt(), 2);
    // Positions outside 1 to 5 return false and leave the current row where it was.
    QVERIFY(!ds.ugrik(6));
    QVERIFY(!ds.ugrik(0));
    QCOMPARE(ds.pozicio(), 2);

    ds.zar();
    ds.feltetel(QStringLiteral("1=0"));
    ds.nyit();
    // With no rows, eof and bof are both true. mezo gives an invalid value instead of throwing.
    QVERIFY(ds.ures());
    QVERIFY(ds.eof() && ds.bof());
    QVERIFY(!ds.mezo("ugyfel").isValid());
    QCOMPARE(KozosDB::PozicioSzoveg(ds), QStringLiteral("0: 0"));
}

void TstAdathalmaz::refreshKeepsCurrentRowByKey() {
    members();
    Adathalmaz ds;
    // With a key field set, frissit looks the current row up again by its key, not by its
    // position.
    ds.setKulcsMezo(QStringLiteral("ugyfel"));
    ds.setSql(QStringLiteral("SELECT * FROM vw_ugyfel\nWHERE (1 = 1)\nORDER BY ugyfel_nev;"));
    ds.nyit();
    QVERIFY(ds.keres(QStringLiteral("ugyfel"), 7));
    const int before = ds.pozicio();
    // Two rows that sort before the current one appear, and the current row's name changes.
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (20, 'Aba'), (21, 'Abb')"));
    m_db->exec(QStringLiteral("UPDATE ugyfel SET ugyfel_nev = 'Öveges Évi' WHERE ugyfel = 7"));
    ds.frissit();
    QCOMPARE(ds.rekordSzam(), 7);
    QCOMPARE(ds.mezo("ugyfel").toInt(), 7);
    QCOMPARE(ds.mezo("ugyfel_nev").toString(), QStringLiteral("Öveges Évi"));
    // 'Aba' and 'Abb' sort before key 7, so after the refresh key 7 sits two positions lower.
    QCOMPARE(ds.pozicio(), before + 2);
}

void TstAdathalmaz::refreshFallsBackToPositionWhenKeyIsGone() {
    members();
    Adathalmaz ds;
    ds.setKulcsMezo(QStringLiteral("ugyfel"));
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ds.nyit();
    ds.utolso();
    m_db->exec(QStringLiteral("DELETE FROM ugyfel WHERE ugyfel >= 7"));
    // Key 9 was at position 5 and is deleted. With 3 rows left, the data set lands on the last
    // one, position 3, which holds key 3.
    ds.frissit();
    QCOMPARE(ds.rekordSzam(), 3);
    QCOMPARE(ds.pozicio(), 3);
    QCOMPARE(ds.mezo("ugyfel").toInt(), 3);

    // A closed data set is not opened by a refresh.
    ds.zar();
    ds.frissit();
    QVERIFY(!ds.aktiv());
}

void TstAdathalmaz::locateByKey() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ds.nyit();
    // An integer field matches both the number 9 and the text "3".
    QVERIFY(ds.keres(QStringLiteral("ugyfel"), 9));
    QCOMPARE(ds.pozicio(), 5);
    QVERIFY(ds.keres(QStringLiteral("ugyfel"), QStringLiteral("3")));
    QCOMPARE(ds.pozicio(), 3);
    // A key that is not there, a wrong field: no move.
    QVERIFY(!ds.keres(QStringLiteral("ugyfel"), 4));
    QVERIFY(!ds.keres(QStringLiteral("nincsilyen"), 1));
    QCOMPARE(ds.pozicio(), 3);
    // Texts exactly, dates by value.
    QVERIFY(ds.keres(QStringLiteral("ugyfel_nev"), QStringLiteral("Öveges Éva")));
    QCOMPARE(ds.mezo("ugyfel").toInt(), 7);
    // Text search with keres is exact, including case.
    QVERIFY(!ds.keres(QStringLiteral("ugyfel_nev"), QStringLiteral("öveges éva")));
    QVERIFY(ds.keres(QStringLiteral("dat_szul"), QDate(2001, 12, 31)));
    QCOMPARE(ds.mezo("ugyfel").toInt(), 3);
}

void TstAdathalmaz::locateByPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("key"); // -1: not found

    // Prefix search ignores case, also for accented capitals, but accents must match: o is not ö,
    // and è is not e. The data set starts on key 7, and a miss leaves it there.
    QTest::newRow("ascii, other case") << "ANT" << 1;
    QTest::newRow("accented capital typed small") << "ábel" << 2;
    QTest::newRow("accented small typed capital") << "ŐRI" << 3;
    QTest::newRow("double acute") << "űrh" << 9;
    QTest::newRow("o umlaut is not o") << "ove" << -1;
    QTest::newRow("umlaut") << "Övè" << -1;
    QTest::newRow("whole name") << "Öveges Éva" << 7;
    QTest::newRow("longer than the name") << "Öveges Éva Ilona" << -1;
}

void TstAdathalmaz::locateByPrefix() {
    QFETCH(QString, prefix);
    QFETCH(int, key);
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ds.nyit();
    ds.utolso();
    ds.elozo(); // on key 7
    const bool found = ds.keresElotag(QStringLiteral("ugyfel_nev"), prefix);
    QCOMPARE(found, key != -1);
    QCOMPARE(ds.mezo("ugyfel").toInt(), key == -1 ? 7 : key);
}

void TstAdathalmaz::locateByPrefixOnIntegerField() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ds.nyit();
    // An integer field is compared as text. "7" finds key 7 at position 4, while "abc" and "8"
    // find nothing and do not move.
    QVERIFY(ds.keresElotag(QStringLiteral("ugyfel"), QStringLiteral("7")));
    QCOMPARE(ds.pozicio(), 4);
    QVERIFY(!ds.keresElotag(QStringLiteral("ugyfel"), QStringLiteral("abc")));
    QVERIFY(!ds.keresElotag(QStringLiteral("ugyfel"), QStringLiteral("8")));
    QCOMPARE(ds.pozicio(), 4);
    // Dates by their text.
    QVERIFY(ds.keresElotag(QStringLiteral("dat_szul"), QStringLiteral("1975.01")));
    QCOMPARE(ds.mezo("ugyfel").toInt(), 7);
}

void TstAdathalmaz::unknownFieldThrows() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT ugyfel FROM ugyfel"));
    ds.nyit();
    // A misspelt field name throws LapindaHiba, whereas an empty data set only gives an invalid
    // value.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, ds.mezo(QStringLiteral("ugyfel_nevv")));
}

void TstAdathalmaz::serverErrorLeavesItClosed() {
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
    try {
        ds.nyit();
        QFAIL("no exception");
    } catch (const LapindaHiba& e) {
        // The server's error number appears in parentheses in the message.
        QVERIFY2(e.message().contains(QStringLiteral("(1146)")), qPrintable(e.message()));
    }
    // A failed open leaves the data set closed and with no rows.
    QVERIFY(!ds.aktiv());
    QCOMPARE(ds.rekordSzam(), 0);
}

void TstAdathalmaz::signalsOnOpenMoveClose() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel ORDER BY ugyfel"));
    QSignalSpy moved(&ds, &Adathalmaz::mozgott);
    QSignalSpy opened(&ds, &Adathalmaz::megnyitva);
    QSignalSpy closed(&ds, &Adathalmaz::bezarva);
    ds.nyit();
    QCOMPARE(opened.count(), 1);
    // Opening emits one move, onto the first row.
    QCOMPARE(moved.count(), 1);
    ds.kovetkezo();
    ds.kovetkezo();
    QCOMPARE(moved.count(), 3);
    // No move, no signal.
    ds.ugrik(3);
    ds.keres(QStringLiteral("ugyfel"), 3);
    QCOMPARE(moved.count(), 3);
    ds.keresElotag(QStringLiteral("ugyfel_nev"), QStringLiteral("ű"));
    QCOMPARE(moved.count(), 4);
    ds.frissit();
    // frissit reopens the data set, emitting megnyitva and one more move.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(moved.count(), 5);
    ds.zar();
    QCOMPARE(closed.count(), 1);
}

void TstAdathalmaz::largeResultKeepsEveryValue() {
    // Enough rows to span several storage blocks of texts, with NULLs and multi-byte letters.
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_belep) "
        "SELECT seq, IF(seq % 7 = 0, NULL, CONCAT('Tag ', seq, ' ő', REPEAT('ű', seq % 5))), seq * 3, "
        "IF(seq % 11 = 0, NULL, DATE_ADD('2000-01-01', INTERVAL seq DAY)) FROM seq_1_to_150000"));
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT ugyfel, ugyfel_nev, ugyfelkod, dat_belep FROM ugyfel ORDER BY ugyfel"));
    ds.nyit();
    QCOMPARE(ds.rekordSzam(), 150000);
    // The chosen rows sit around 65536 and 131072, plus 7 (null name), 11 (null date) and 77777 (7
    // × 11111, null name). For example, seq 65537 gives the name "Tag 65537 őűű" and code 196611.
    // ertek rows count from 0, so r = seq − 1.
    for (int seq : {1, 7, 11, 65535, 65536, 65537, 77777, 131072, 150000}) {
        const int r = seq - 1;
        QCOMPARE(ds.ertek(r, 0).toInt(), seq);
        if (seq % 7 == 0)
            QVERIFY(ds.nullE(r, 1));
        else
            QCOMPARE(ds.ertek(r, 1).toString(),
                     QStringLiteral("Tag %1 ő").arg(seq) + QString(seq % 5, QChar(0x0171)));
        QCOMPARE(ds.ertek(r, 2).toInt(), seq * 3);
        if (seq % 11 == 0)
            QVERIFY(ds.ertek(r, 3).isNull());
        else
            QCOMPARE(ds.ertek(r, 3).toDate(), QDate(2000, 1, 1).addDays(seq));
    }
    // 149999 % 5 = 4, so the name is "Tag 149999 ő" followed by four ű. The prefix in other case
    // still matches, at position 149999.
    QVERIFY(ds.keresElotag(QStringLiteral("ugyfel_nev"), QStringLiteral("TAG 149999 Őű")));
    QCOMPARE(ds.pozicio(), 149999);
    // 3 × 65537 = 196611 belongs to seq 65537, at position 65537.
    QVERIFY(ds.keres(QStringLiteral("ugyfelkod"), 3 * 65537));
    QCOMPARE(ds.pozicio(), 65537);
}

void TstAdathalmaz::modelFollowsDataSet() {
    members();
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ListaModell model(&ds);
    // A closed data set shows no rows. Opening resets the model once.
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    ds.nyit();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.columnCount(), ds.mezoSzam());
    // Without setOszlopok, the headers are the field names in SELECT * order.
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ugyfel_nev"));
    QCOMPARE(model.data(model.index(3, 1)).toString(), QStringLiteral("Öveges Éva"));

    // setOszlopok picks the fields to show and their captions. mezoOszlop finds a field regardless
    // of case, and numbers are right-aligned.
    model.setOszlopok({QStringLiteral("ugyfel_nev"), QStringLiteral("ugyfelkod")},
                      {QStringLiteral("Tag neve"), QStringLiteral("Kártyaszám")});
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tag neve"));
    QCOMPARE(model.data(model.index(4, 1)).toInt(), 104);
    QCOMPARE(model.mezoOszlop(QStringLiteral("UGYFELKOD")), 1);
    QVERIFY(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    ds.zar();
    ds.feltetel(QStringLiteral("ugyfel < 3"));
    ds.nyit();
    QCOMPARE(model.rowCount(), 2);
    ds.zar();
    // Closing the data set empties the model.
    QCOMPARE(model.rowCount(), 0);
}

void TstAdathalmaz::gridSelectionAndCurrentRowFollowEachOther() {
    members();
    Adathalmaz ds;
    ds.setKulcsMezo(QStringLiteral("ugyfel"));
    ds.setSql(QStringLiteral("SELECT * FROM ugyfel\nWHERE 1=1\nORDER BY ugyfel;"));
    ListaModell model(&ds);
    QItemSelectionModel sel(&model);
    // kovet ties the selection model to the data set in both directions.
    model.kovet(&sel);
    ds.nyit();
    QCOMPARE(sel.currentIndex().row(), 0);

    // The data set moves: the grid's current row follows.
    ds.keres(QStringLiteral("ugyfel"), 7);
    // Key 7 is grid row 3, counted from 0, which is data set position 4.
    QCOMPARE(sel.currentIndex().row(), 3);
    QVERIFY(sel.isRowSelected(3, QModelIndex()));

    // The grid moves: the data set follows.
    sel.setCurrentIndex(model.index(1, 2), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Grid row 1 is data set position 2, which holds key 2.
    QCOMPARE(ds.mezo("ugyfel").toInt(), 2);
    QCOMPARE(ds.pozicio(), 2);

    // After a refresh the grid is back on the same row.
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (0, 'Nulla')"));
    // The new key 0 sorts first, yet the refresh keeps key 2. Its grid row is now 2, and the
    // selection follows it there.
    ds.frissit();
    QCOMPARE(ds.mezo("ugyfel").toInt(), 2);
    QCOMPARE(sel.currentIndex().row(), 2);
}

QTEST_GUILESS_MAIN(TstAdathalmaz)
#include "tst_adathalmaz.moc"
