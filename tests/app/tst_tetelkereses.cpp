// The item search without a window: the list's condition for a filter and search words, the
// background search, and a refresh that looks the words up again. On the real server.
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using testsupport::TestDatabase;

namespace {
// Reads the konyv column of every row and sorts the keys, so a comparison ignores the order in
// which the list holds its rows.
QList<int> kulcsok(const Adathalmaz& ds) {
    QList<int> k;
    for (int r = 0; r < ds.rekordSzam(); ++r)
        k << ds.ertek(r, ds.mezoIndex(QStringLiteral("konyv"))).toInt();
    std::sort(k.begin(), k.end());
    return k;
}
} // namespace

class TstTetelKereses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void wordsFilterAndModeMakeTheList_data();
    void wordsFilterAndModeMakeTheList();
    void backgroundSearchShowsOnlyTheNewest();
    void refreshLooksTheWordsUpAgain();

private:
    // The rows the literal clause selects on the books tab with filter "all".
    QList<int> literal(const QString& szoveg) const;
    // Made afresh for each test function in init(), so the rows one test inserts never reach the
    // next.
    std::unique_ptr<TestDatabase> m_db;
    // The dataset the search under test fills. Its query, key field and row position are shared by
    // every test in this class.
    std::unique_ptr<Adathalmaz> m_qry;
};

void TstTetelKereses::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tk"));
    // Five items, of which only 1, 2 and 3 have tipus 1 and torolve 'N'. Item 4 is deleted and
    // item 5 has tipus 2, so neither may turn up in a tipus 1 list that keeps to undeleted rows.
    // Item 2 is the only one not on the shelf, with a past return date.
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, cim, polcon, ugyfel, dat_visszakell, torolve) VALUES "
        "(1, 1, 'Jókai Mór', 'Az arany ember', 'I', -1, NULL, 'N'), "
        "(2, 1, 'Jókai Mór', 'A kőszívű ember fiai', 'N', 1, CURDATE() - INTERVAL 2 DAY, 'N'), "
        "(3, 1, 'Móricz Zsigmond', 'Légy jó mindhalálig', 'I', -1, NULL, 'N'), "
        "(4, 1, 'Jókai Mór', 'Egy magyar nábob', 'I', -1, NULL, 'I'), "
        "(5, 2, 'Jókai Mór', 'Hangoskönyv', 'I', -1, NULL, 'N')"));
    m_qry = std::make_unique<Adathalmaz>();
    // The plain query handed to TetelKereses. The key field set below lets keres() and frissit(7)
    // place the cursor on a konyv value.
    m_qry->setSql(QStringList{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE konyv > 0"),
                              QStringLiteral("ORDER BY konyv;")});
    m_qry->setKulcsMezo(QStringLiteral("konyv"));
}

void TstTetelKereses::cleanup() {
    // Released in the reverse order of creation, so the dataset is gone before the database it
    // reads from.
    m_qry.reset();
    m_db.reset();
}

// Runs the clause Seged::KeresoFeltetel builds for the words straight on the server. The test can
// then check that the search's own list matches it.
QList<int> TstTetelKereses::literal(const QString& szoveg) const {
    QSqlQuery q =
        m_db->exec(QStringLiteral("SELECT konyv FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N')") +
                   Seged::KeresoFeltetel(TetelKereses::KeresoMezok, szoveg, true));
    QList<int> k;
    while (q.next())
        k << q.value(0).toInt();
    std::sort(k.begin(), k.end());
    return k;
}

void TstTetelKereses::wordsFilterAndModeMakeTheList_data() {
    QTest::addColumn<int>("mod");
    QTest::addColumn<int>("szuro");
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<QList<int>>("vart");
    // Both words must match the same item. Items 1 and 2 are Jókai titles containing "ember". Item
    // 4 is deleted and item 5 is of another tipus, so both drop out.
    QTest::newRow("Szűr, two words") << 2 << 0 << "jókai ember" << QList<int>{1, 2};
    QTest::newRow("Szűr, lent only") << 2 << 1 << "jókai" << QList<int>{2};
    QTest::newRow("Szűr, deleted only") << 2 << 5 << "jókai" << QList<int>{4};
    QTest::newRow("Szűr, nothing") << 2 << 0 << "zzzq" << QList<int>{};
    // "KŐSZIVÜ" still finds "A kőszívű ember fiai". Case is ignored, í matches i and ü matches ű.
    QTest::newRow("Szűr, capitals, í as i, ü as ű") << 2 << 0 << "KŐSZIVÜ" << QList<int>{2};
    // "ndhal" lies inside "mindhalálig", and the second word is matched against the inventory
    // number. Only item 3 meets both.
    QTest::newRow("Szűr, inside a word and an inventory number")
        << 2 << 0 << "ndhal 0000003" << QList<int>{3};
    // Text made only of a space and a comma holds no words, so the list is the whole filtered set
    // {1, 2, 3}.
    QTest::newRow("Szűr, no words") << 2 << 0 << " , " << QList<int>{1, 2, 3};
    QTest::newRow("Azonnal ignores the words") << 0 << 0 << "jókai ember" << QList<int>{1, 2, 3};
    // In this mode the word "móricz" plays no part. Filter 2 on its own leaves item 2, the only
    // one not on the shelf.
    QTest::newRow("Enter után ignores the words") << 1 << 2 << "móricz" << QList<int>{2};
}

void TstTetelKereses::wordsFilterAndModeMakeTheList() {
    QFETCH(int, mod);
    QFETCH(int, szuro);
    QFETCH(QString, szoveg);
    QFETCH(QList<int>, vart);
    TetelKereses k(m_qry.get());
    k.setMod(KeresesiMod(mod));
    k.setSzuro(TetelSzuro(szuro));
    k.nyit(1, szoveg);
    QCOMPARE(kulcsok(*m_qry), vart);
    // The literal clause is built for the "all" filter. For that reason the cross-check against
    // the server only runs in mode 2 with filter 0.
    if (mod == 2 && szuro == 0) QCOMPARE(kulcsok(*m_qry), literal(szoveg));
}

void TstTetelKereses::backgroundSearchShowsOnlyTheNewest() {
    TetelKereses k(m_qry.get());
    // Starts from an open, unfiltered list, so each answer that arrives replaces a full list.
    k.nyit(1, QString());
    QSignalSpy megjelent(&k, &TetelKereses::megjelent);
    // Two keystrokes before either answer arrives: the list shows the second one, once.
    k.keres(1, QStringLiteral("jókai"));
    k.keres(1, QStringLiteral("móricz"));
    // Both searches are still pending until befejez() waits them out. Afterwards var() reports
    // that nothing is left in flight.
    QVERIFY(k.var());
    k.befejez();
    QVERIFY(!k.var());
    QCOMPARE(kulcsok(*m_qry), QList<int>{3});
    // Exactly one megjelent signal, carrying the second text. The superseded "jókai" answer is
    // never shown.
    QCOMPARE(megjelent.count(), 1);
    QCOMPARE(megjelent.at(0).at(0).toString(), QStringLiteral("móricz"));
    // The wait gives a late "jókai" answer time to arrive. The list must still show {3}.
    QTest::qWait(200);
    QCOMPARE(kulcsok(*m_qry), QList<int>{3});
    // A list opened meanwhile (a tab change) drops the answer still on its way.
    k.keres(1, QStringLiteral("jókai"));
    // nyit() opens the full list while the "jókai" search is still pending. After the wait, that
    // answer has not narrowed the list.
    k.nyit(1, QString());
    QTest::qWait(300);
    QCOMPARE(kulcsok(*m_qry), (QList<int>{1, 2, 3}));
}

void TstTetelKereses::refreshLooksTheWordsUpAgain() {
    TetelKereses k(m_qry.get());
    k.keres(1, QStringLiteral("arany"));
    k.befejez();
    QCOMPARE(kulcsok(*m_qry), QList<int>{1});
    // Another workstation adds a matching item and renames the found one.
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (6, 1, 'Aranykert')"));
    // Item 1 no longer contains "arany", and the new item 6 does.
    m_db->exec(QStringLiteral("UPDATE konyv SET cim = 'Az ezüst ember' WHERE konyv = 1"));
    // Puts the cursor back on item 1 before the refresh, which then has to cope with the current
    // row dropping out of the result.
    QVERIFY(m_qry->keres(QStringLiteral("konyv"), 1));
    // The refresh runs the words again instead of reloading the keys found before. Item 1 leaves
    // the list and item 6 joins it.
    k.frissit();
    QCOMPARE(kulcsok(*m_qry), literal(QStringLiteral("arany")));
    QCOMPARE(kulcsok(*m_qry), QList<int>{6});
    // Back to a given row.
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (7, 1, 'Arany János')"));
    // The argument is the key to stand on after the refresh. The test checks the cursor lands on
    // item 7.
    k.frissit(7);
    QCOMPARE(kulcsok(*m_qry), (QList<int>{6, 7}));
    QCOMPARE(m_qry->mezo(QStringLiteral("konyv")).toInt(), 7);
    // Typing on after a refresh searches the whole catalogue, not the keys before the refresh.
    k.keres(1, QStringLiteral("arany j"));
    k.befejez();
    QCOMPARE(kulcsok(*m_qry), QList<int>{7});
}

// The tests need no widgets, so they run under a QCoreApplication.
QTEST_GUILESS_MAIN(TstTetelKereses)
#include "tst_tetelkereses.moc"
