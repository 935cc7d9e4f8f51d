// A data set that reads its rows in the background: the thread that asked keeps running its
// timers (and painting) meanwhile, and the result and the errors are those of a plain read.
#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <QTimer>

using testsupport::TestDatabase;

class TstHattertoltes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timersRunWhileTheRowsAreRead();
    void sameRowsAsAPlainRead();
    void errorsCarryTheServersNumber();
    void everyColumnTypeOfTheItemList();
};

void TstHattertoltes::timersRunWhileTheRowsAreRead() {
    TestDatabase t(QStringLiteral("hat"));
    Adathalmaz ds;
    // Background reading is switched on before setSql and nyit; each test compares it with a plain
    // data set or with known values.
    ds.setHatterben(true);
    // SLEEP(0.4) keeps the server busy for 0.4 s. At one tick per 20 ms that leaves room for about
    // 20 ticks, and the test asks for only 5.
    ds.setSql(QStringLiteral("SELECT SLEEP(0.4) AS s, 'Őz' AS nev"));
    int ticks = 0;
    bool loadingSeen = false;
    QTimer timer;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        // tolt() is sampled on every tick: it must be true at least once while nyit is still
        // reading, and false once nyit has returned.
        loadingSeen = loadingSeen || ds.tolt();
    });
    timer.start();
    // nyit returns only when the rows are in, yet the timer fires in the meantime, which shows
    // that the calling thread's event loop keeps turning during the read.
    ds.nyit();
    timer.stop();
    QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    QVERIFY(loadingSeen);
    QVERIFY(!ds.tolt());
    QCOMPARE(ds.rekordSzam(), 1);
    QCOMPARE(ds.mezo(QStringLiteral("nev")).toString(), QStringLiteral("Őz"));
}

void TstHattertoltes::sameRowsAsAPlainRead() {
    TestDatabase t(QStringLiteral("hat"));
    t.exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, dat_szul) VALUES (1, 'Ádám', '2001-02-03'), "
                       "(2, NULL, NULL), (3, 'Zoé', '1999-12-31')"));
    Adathalmaz hatter, elol;
    hatter.setHatterben(true);
    // Both data sets get the same three-part statement, trailing semicolon included, so any
    // difference in the results comes from the way of reading alone.
    for (Adathalmaz* ds : {&hatter, &elol}) {
        ds->setSql(QStringList{QStringLiteral("SELECT ugyfel, ugyfel_nev, dat_szul FROM ugyfel"),
                               QStringLiteral("WHERE 1 = 1"), QStringLiteral("ORDER BY 1;")});
        ds->nyit();
    }
    QCOMPARE(hatter.rekordSzam(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(hatter.ertek(r, c), elol.ertek(r, c));
    // The client inserted with a NULL name has the second-smallest key, so after ORDER BY 1 it is
    // row 1, and the name is column 1.
    QVERIFY(hatter.nullE(1, 1));
}

void TstHattertoltes::errorsCarryTheServersNumber() {
    TestDatabase t(QStringLiteral("hat"));
    Adathalmaz ds;
    ds.setHatterben(true);
    ds.setSql(QStringLiteral("SELECT * FROM nincs_ilyen_tabla"));
    try {
        ds.nyit();
        QFAIL("no exception");
    } catch (const LapindaHiba& e) {
        // 1146 is the number the server gives for a missing table; the background read must keep
        // it, both as hibaszam() and in brackets at the end of the message.
        QCOMPARE(e.hibaszam(), 1146);
        QVERIFY(e.message().endsWith(QStringLiteral("(1146)")));
    }
    // After the failure the data set is neither open nor still marked as loading.
    QVERIFY(!ds.aktiv());
    QVERIFY(!ds.tolt());
}

void TstHattertoltes::everyColumnTypeOfTheItemList() {
    // The background read takes values straight from the client library; every column of the item
    // list (integers, decimals, dates, texts, memo, NULLs) must read as through Qt's driver.
    TestDatabase t(QStringLiteral("hat"));
    // The kiado and ugyfel rows give the book's publisher 1 and client 5 something to join to in
    // the views.
    t.exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1)"));
    t.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (5, 'Őri Ödön')"));
    // Row 1 fills every column, with escaped backslash and quotes, a decimal, dates, and a
    // multi-line memo with a non-Latin character. Row 2 holds NULLs, an empty title and -1.
    t.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, cim, kiado, ugyfel, ar_vesz, ar_elad, dat_kiadva, "
        "dat_visszakell, "
        "tartalom, polcon, kolcsido) VALUES "
        "(1, 1, 'Jókai \\\\ \\'Mór\\'', 'Az arany ember', 1, 5, 1234.56, 0.1, '2026-01-31', '2026-02-28', "
        "'sor1\\nsor2 ✓', 'N', 21), (2, 2, NULL, '', 0, -1, NULL, NULL, NULL, NULL, NULL, 'I', NULL)"));
    t.exec(
        QStringLiteral("INSERT INTO megj (konyv, doknev, datum) VALUES (1, 'a.pdf', '2026-03-04 05:06:07')"));
    // The book view, the note table with its date-time column, and the client view are each read
    // both ways and compared.
    for (const char* sql :
         {"SELECT * FROM vw_konyv ORDER BY konyv", "SELECT * FROM megj", "SELECT * FROM vw_ugyfel"}) {
        Adathalmaz hatter, elol;
        hatter.setHatterben(true);
        hatter.setSql(QString::fromLatin1(sql));
        elol.setSql(QString::fromLatin1(sql));
        hatter.nyit();
        elol.nyit();
        QCOMPARE(hatter.rekordSzam(), elol.rekordSzam());
        QCOMPARE(hatter.mezoNevek(), elol.mezoNevek());
        // For each column the type must match, and for each cell the NULL flag and the text form
        // must match those of the plain read.
        for (int c = 0; c < elol.mezoSzam(); ++c) {
            QCOMPARE(hatter.mezoTipus(c), elol.mezoTipus(c));
            for (int r = 0; r < elol.rekordSzam(); ++r) {
                QCOMPARE(hatter.nullE(r, c), elol.nullE(r, c));
                QCOMPARE(hatter.szoveg(r, c), elol.szoveg(r, c));
            }
        }
    }
}

QTEST_MAIN(TstHattertoltes)
#include "tst_hattertoltes.moc"
