// The data set in paged mode against the same data set reading every row: the same rows in the
// same order, the same positions when locating, at the edges of the pages, on an empty list and
// while another connection changes the rows.
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/ListaModell.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

using testsupport::TestDatabase;

namespace {
// More rows than one window, with long runs of equal names (in different cases and accents),
// NULLs in every sortable column, and money.
constexpr int Sorok = 700;
} // namespace

// Each paged data set is compared with an Adathalmaz over the same rows read whole, whose ORDER BY
// ends in id. The paged one must therefore break ties by ascending key. All test functions share
// lap_proba, built once in initTestCase.
class TstLapozo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pagedEqualsWhole_data();
    void pagedEqualsWhole();
    void typeAheadAndLocateAsTheWholeList_data();
    void typeAheadAndLocateAsTheWholeList();
    void emptyList();
    void lastRowAndMoves();
    void sortKeepsTheRowAmongManyEqualValues();
    void changesByAnotherConnectionBetweenPages();
    void gridShowsRowsReadLater();
    void statementsThatCannotBePagedAreReadWhole();

private:
    // Builds the statement as three lines: SELECT, WHERE, and ORDER BY ending in ';'.
    static QStringList sql(const QString& where, const QString& order) {
        return {QStringLiteral("SELECT * FROM lap_proba"), QStringLiteral("WHERE ") + where,
                QStringLiteral("ORDER BY ") + order + QLatin1Char(';')};
    }
    // Paged; `tabla`: counting and locating on the table's own index (as the item lists do), else
    // on the statement.
    void lapozott(Adathalmaz& ds, const QString& where, const QString& order, bool tabla = false) {
        // The key field and paging must be set before nyit.
        ds.setSql(sql(where, order));
        ds.setKulcsMezo(QStringLiteral("id"));
        ds.setLapozva(true);
        if (tabla) ds.setKulcsTabla(QStringLiteral("lap_proba"));
    }
    // Every value of every row of `a` and `b` alike, the rows visited out of order.
    static void azonos(const Adathalmaz& a, const Adathalmaz& b) {
        QCOMPARE(a.rekordSzam(), b.rekordSzam());
        QCOMPARE(a.mezoSzam(), b.mezoSzam());
        const int n = a.rekordSzam();
        // For 700 rows, rows 699, 350, 0, 698 and 3 are read first, so rows far apart are fetched
        // out of order; then every row is read in turn.
        QList<int> sorrend;
        for (int r : {n - 1, n / 2, 0, n - 2, 3})
            if (r >= 0 && r < n) sorrend << r;
        for (int r = 0; r < n; ++r)
            sorrend << r;
        for (int r : std::as_const(sorrend))
            for (int c = 0; c < a.mezoSzam(); ++c)
                if (a.szoveg(r, c) != b.szoveg(r, c))
                    QFAIL(qPrintable(QStringLiteral("row %1 field %2: %3 / %4")
                                         .arg(r)
                                         .arg(a.mezoNev(c), a.szoveg(r, c), b.szoveg(r, c))));
    }

    std::unique_ptr<TestDatabase> m_db;
};

void TstLapozo::initTestCase() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("lap"));
    m_db->exec(QStringLiteral("CREATE TABLE lap_proba (id INT NOT NULL PRIMARY KEY, nev VARCHAR(40) NULL, "
                              "osszeg DECIMAL(10,2) NULL, datum DATE NULL, csoport INT NOT NULL) "
                              "DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_hungarian_ci"));
    // Rows 1 to 700 come from the sequence table. nev cycles through nine values by id mod 9 (307
    // mod 9 = 1 picks the second, 'Alma'). osszeg is NULL for every seventh id and otherwise (id *
    // 37 mod 101) + 0.5, so id 1 gives 37.5. datum is NULL for every fifth id, and csoport is id
    // mod 3.
    m_db->exec(
        QStringLiteral(
            "INSERT INTO lap_proba SELECT seq, "
            "ELT(1 + seq % 9, 'alma', 'Alma', 'álom', NULL, 'Öröm', 'őz', 'körte', 'ALMA ', 'szilva'), "
            "IF(seq % 7 = 0, NULL, (seq * 37 % 101) + 0.5), "
            "IF(seq % 5 = 0, NULL, DATE '2020-01-01' + INTERVAL (seq * 13 % 400) DAY), seq % 3 "
            "FROM seq_1_to_%1")
            .arg(Sorok));
}

void TstLapozo::cleanupTestCase() {
    m_db.reset();
}

void TstLapozo::pagedEqualsWhole_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("wholeOrder");
    QTest::addColumn<bool>("tabla");
    // Each case runs twice: counting and locating once on the statement and once on the table's
    // index. wholeOrder is order with id added as the last key, ascending even after a DESC.
    for (bool tabla : {false, true}) {
        const char* t = tabla ? " (key table)" : "";
        QTest::addRow("by key%s", t) << "(1 = 1)"
                                     << "id"
                                     << "id" << tabla;
        QTest::addRow("equal names%s", t) << "(1 = 1)"
                                          << "nev"
                                          << "nev, id" << tabla;
        QTest::addRow("names down%s", t) << "(csoport = 1)"
                                         << "nev DESC"
                                         << "nev DESC, id" << tabla;
        QTest::addRow("money and names%s", t) << "(1 = 1)"
                                              << "osszeg, nev"
                                              << "osszeg, nev, id" << tabla;
        QTest::addRow("dates down, nulls last%s", t) << "(csoport <> 2)"
                                                     << "datum DESC"
                                                     << "datum DESC, id" << tabla;
        // Columns 2 and 3 of SELECT * are nev and osszeg.
        QTest::addRow("by column number%s", t) << "(1 = 1)"
                                               << "2 DESC, 3"
                                               << "nev DESC, osszeg, id" << tabla;
        // Ids 651 to 700, that is 50 rows.
        QTest::addRow("shorter than a window%s", t) << "(id > 650)"
                                                    << "nev"
                                                    << "nev, id" << tabla;
    }
}

void TstLapozo::pagedEqualsWhole() {
    QFETCH(QString, where);
    QFETCH(QString, order);
    QFETCH(QString, wholeOrder);
    QFETCH(bool, tabla);
    Adathalmaz egesz;
    egesz.setSql(sql(where, wholeOrder));
    egesz.nyit();
    Adathalmaz lap;
    lapozott(lap, where, order, tabla);
    lap.nyit();
    QVERIFY(lap.lapokban());
    // pozicio counts from 1, so the first row after opening is 1.
    QCOMPARE(lap.pozicio(), 1);
    azonos(lap, egesz);

    // Opened on a row, as a sort keeps the current row: the same position as in the whole list.
    for (int r : {0, 1, egesz.rekordSzam() / 3, egesz.rekordSzam() - 1}) {
        const QVariant kulcs = egesz.ertek(r, 0);
        lap.zar();
        // nyit with a key opens on that key's row. aktualisSor counts from 0, like r.
        lap.nyit(kulcs);
        QCOMPARE(lap.aktualisSor(), r);
        QCOMPARE(lap.mezo(QStringLiteral("id")), kulcs);
        azonos(lap, egesz);
    }
}

void TstLapozo::typeAheadAndLocateAsTheWholeList_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("wholeOrder");
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<bool>("tabla");
    for (bool tabla : {false, true}) {
        const char* t = tabla ? " (key table)" : "";
        QTest::addRow("first of many equal%s", t) << "nev"
                                                  << "nev, id"
                                                  << "nev"
                                                  << "al" << tabla;
        QTest::addRow("upper case typed%s", t) << "nev"
                                               << "nev, id"
                                               << "nev"
                                               << "KÖR" << tabla;
        QTest::addRow("accented%s", t) << "nev"
                                       << "nev, id"
                                       << "nev"
                                       << "ő" << tabla;
        QTest::addRow("none%s", t) << "nev"
                                   << "nev, id"
                                   << "nev"
                                   << "zz" << tabla;
        QTest::addRow("empty text%s", t) << "nev"
                                         << "nev, id"
                                         << "nev"
                                         << "" << tabla;
        QTest::addRow("sorted down%s", t) << "nev DESC"
                                          << "nev DESC, id"
                                          << "nev"
                                          << "sz" << tabla;
        QTest::addRow("not the sort field%s", t) << "osszeg"
                                                 << "osszeg, id"
                                                 << "nev"
                                                 << "kör" << tabla;
        // "421" is a prefix of id 421 alone, since no id reaches 4210.
        QTest::addRow("integer field%s", t) << "nev"
                                            << "nev, id"
                                            << "id"
                                            << "421" << tabla;
        QTest::addRow("integer field, no such row%s", t) << "nev"
                                                         << "nev, id"
                                                         << "id"
                                                         << "9999" << tabla;
    }
}

void TstLapozo::typeAheadAndLocateAsTheWholeList() {
    QFETCH(QString, order);
    QFETCH(QString, wholeOrder);
    QFETCH(QString, mezo);
    QFETCH(QString, szoveg);
    QFETCH(bool, tabla);
    Adathalmaz egesz;
    egesz.setSql(sql(QStringLiteral("(1 = 1)"), wholeOrder));
    egesz.nyit();
    // ugrik takes a position counting from 1. Both data sets start the search from the same row.
    egesz.ugrik(5);
    Adathalmaz lap;
    lapozott(lap, QStringLiteral("(1 = 1)"), order, tabla);
    lap.nyit();
    lap.ugrik(5);
    // Found or not, both must agree and end on the same row.
    const bool vartTalalat = egesz.keresElotag(mezo, szoveg);
    QCOMPARE(lap.keresElotag(mezo, szoveg), vartTalalat);
    QCOMPARE(lap.aktualisSor(), egesz.aktualisSor());

    // An exact value: the first row with it in the list's order.
    const QVariant ertek = egesz.ertek(egesz.rekordSzam() - 2, egesz.mezoIndex(QStringLiteral("nev")));
    QVERIFY(egesz.keres(QStringLiteral("nev"), ertek));
    QVERIFY(lap.keres(QStringLiteral("nev"), ertek));
    QCOMPARE(lap.aktualisSor(), egesz.aktualisSor());
    // A value that is not there returns false and leaves the current row where the previous search
    // put it.
    QVERIFY(!lap.keres(QStringLiteral("nev"), QStringLiteral("nincs ilyen")));
    QCOMPARE(lap.aktualisSor(), egesz.aktualisSor());
}

void TstLapozo::emptyList() {
    Adathalmaz lap;
    // No row matches.
    lapozott(lap, QStringLiteral("(1 = 0)"), QStringLiteral("nev"));
    lap.nyit();
    QVERIFY(lap.aktiv());
    QVERIFY(lap.ures());
    QCOMPARE(lap.pozicio(), 0);
    QVERIFY(lap.eof());
    // The fields are known all the same (grid columns, the row painter).
    QVERIFY(lap.mezoIndex(QStringLiteral("osszeg")) >= 0);
    QVERIFY(!lap.mezo(QStringLiteral("nev")).isValid());
    QVERIFY(!lap.keres(QStringLiteral("id"), 5));
    QVERIFY(!lap.keresElotag(QStringLiteral("nev"), QStringLiteral("a")));
    // Position 1 does not exist in an empty list.
    QVERIFY(!lap.ugrik(1));
    // Refreshing an empty list leaves it empty.
    lap.frissit();
    QVERIFY(lap.ures());
}

void TstLapozo::lastRowAndMoves() {
    Adathalmaz egesz;
    egesz.setSql(sql(QStringLiteral("(1 = 1)"), QStringLiteral("datum, id")));
    egesz.nyit();
    Adathalmaz lap;
    lapozott(lap, QStringLiteral("(1 = 1)"), QStringLiteral("datum"));
    lap.nyit();
    lap.utolso();
    egesz.utolso();
    QCOMPARE(lap.pozicio(), Sorok);
    QCOMPARE(lap.mezo(QStringLiteral("id")), egesz.mezo(QStringLiteral("id")));
    // Moving past the last row sets eof but leaves pozicio at 700.
    lap.kovetkezo();
    QVERIFY(lap.eof());
    QCOMPARE(lap.pozicio(), Sorok);
    // Positions run from 1 to the row count: 700 is accepted, 701 is not.
    QVERIFY(lap.ugrik(Sorok));
    QVERIFY(!lap.ugrik(Sorok + 1));
    // A loop over every row, as reports walk a list.
    int n = 0;
    qint64 osszeg = 0;
    for (lap.elso(); !lap.eof(); lap.kovetkezo()) {
        ++n;
        osszeg += lap.mezo(QStringLiteral("id")).toLongLong();
    }
    QCOMPARE(n, Sorok);
    // The sum of ids 1 to 700 is 700 * 701 / 2 = 245350, which holds when each row is visited
    // once.
    QCOMPARE(osszeg, qint64(Sorok) * (Sorok + 1) / 2);
}

void TstLapozo::sortKeepsTheRowAmongManyEqualValues() {
    Adathalmaz egesz;
    egesz.setSql(sql(QStringLiteral("(1 = 1)"), QStringLiteral("nev, id")));
    egesz.nyit();
    Adathalmaz lap;
    lapozott(lap, QStringLiteral("(1 = 1)"), QStringLiteral("id"));
    lap.nyit();
    // An 'alma' in the middle of the run of equal names ('alma', 'Alma', 'ALMA ' are equal).
    QVERIFY(lap.keres(QStringLiteral("id"), 307));
    QCOMPARE(lap.mezo(QStringLiteral("nev")).toString(), QStringLiteral("Alma"));
    // As the main window sorts: the ORDER BY line rewritten, opened on the current row.
    const QVariant kulcs = lap.mezo(QStringLiteral("id"));
    lap.zar();
    // rendezes is called between zar and nyit, so the list reopens in the new order on the saved
    // key.
    lap.rendezes(QStringLiteral("nev"));
    lap.nyit(kulcs);
    QVERIFY(egesz.keres(QStringLiteral("id"), 307));
    QCOMPARE(lap.aktualisSor(), egesz.aktualisSor());
    QCOMPARE(lap.mezo(QStringLiteral("id")).toInt(), 307);
    // Its neighbours are the equal names with the next smaller and larger keys.
    QCOMPARE(lap.ertek(lap.aktualisSor() - 1, 0), egesz.ertek(egesz.aktualisSor() - 1, 0));
    QCOMPARE(lap.ertek(lap.aktualisSor() + 1, 0), egesz.ertek(egesz.aktualisSor() + 1, 0));
}

void TstLapozo::changesByAnotherConnectionBetweenPages() {
    // The changes go to a copy, so lap_proba stays as the other test functions expect.
    m_db->exec(QStringLiteral("CREATE TABLE lap_valtozo LIKE lap_proba"));
    m_db->exec(QStringLiteral("INSERT INTO lap_valtozo SELECT * FROM lap_proba"));
    Adathalmaz lap;
    lap.setSql(QStringList{QStringLiteral("SELECT * FROM lap_valtozo"), QStringLiteral("WHERE (1 = 1)"),
                           QStringLiteral("ORDER BY id;")});
    lap.setKulcsMezo(QStringLiteral("id"));
    lap.setLapozva(true);
    lap.nyit();
    // Row 10, counting from 0, holds id 11.
    QCOMPARE(lap.ertek(10, 0).toInt(), 11);
    // The keys are here; the rows around 600 are not read yet.
    QTRY_VERIFY(lap.elerheto(600));

    // Another workstation changes one row, removes one and adds one.
    {
        // The clone is closed and goes out of scope before removeDatabase.
        QSqlDatabase masik = QSqlDatabase::cloneDatabase(m_db->db(), QStringLiteral("masik"));
        QVERIFY(masik.open());
        QSqlQuery q(masik);
        QVERIFY(q.exec(QStringLiteral("UPDATE lap_valtozo SET nev = 'megváltozott' WHERE id = 601")));
        QVERIFY(q.exec(QStringLiteral("DELETE FROM lap_valtozo WHERE id = 603")));
        // Id 0 sorts before every other row.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO lap_valtozo VALUES (0, 'új', 1.00, NULL, 0)")));
        masik.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("masik"));

    const int nev = lap.mezoIndex(QStringLiteral("nev"));
    // Still 700 rows: the list of keys was read before the changes.
    QCOMPARE(lap.rekordSzam(), Sorok);
    // Row 600 (id 601) is read after the update, so its new name shows.
    QCOMPARE(lap.szoveg(600, nev), QStringLiteral("megváltozott"));
    // The removed row stays in its place, empty, until the list is read again.
    QVERIFY(lap.ertek(602, 0).isNull());
    QCOMPARE(lap.ertek(603, 0).toInt(), 604);
    // Position 601, counting from 1, is id 601.
    QVERIFY(lap.ugrik(601));
    QCOMPARE(lap.mezo(QStringLiteral("id")).toInt(), 601);

    // After frissit, the 699 remaining rows plus id 0 make 700 again. Id 601 stays current but
    // moves to row 601, behind id 0. Row 603 holds id 604, because 603 is gone.
    lap.frissit();
    QCOMPARE(lap.rekordSzam(), Sorok);
    QCOMPARE(lap.mezo(QStringLiteral("id")).toInt(), 601);
    QCOMPARE(lap.aktualisSor(), 601);
    QCOMPARE(lap.ertek(0, 0).toInt(), 0);
    QCOMPARE(lap.ertek(603, 0).toInt(), 604);
}

void TstLapozo::gridShowsRowsReadLater() {
    Adathalmaz lap;
    // The model is built before nyit, so it has to follow the opening.
    lapozott(lap, QStringLiteral("(1 = 1)"), QStringLiteral("osszeg DESC"));
    ListaModell modell(&lap);
    modell.setOszlopok({QStringLiteral("id"), QStringLiteral("nev")});
    QSignalSpy valtozott(&modell, &QAbstractItemModel::dataChanged);
    lap.nyit();
    // rowCount gives all 700 rows right after opening, even when rows far down are not read yet.
    QCOMPARE(modell.rowCount(), Sorok);
    QVERIFY(modell.data(modell.index(0, 0)).isValid());
    // Far down the list: empty until the keys are here, then painted again.
    const QModelIndex lent = modell.index(Sorok - 3, 0);
    // Until row 697 is available the model gives no data for it, and a dataChanged signal must
    // follow.
    if (!lap.elerheto(Sorok - 3)) {
        QVERIFY(!modell.data(lent).isValid());
        QTRY_VERIFY(!valtozott.isEmpty());
    }
    QTRY_VERIFY(modell.data(lent).isValid());
    Adathalmaz egesz;
    egesz.setSql(sql(QStringLiteral("(1 = 1)"), QStringLiteral("osszeg DESC, id")));
    egesz.nyit();
    // Row 697 must show the same id as the whole list ordered by osszeg DESC, then id.
    QCOMPARE(modell.data(lent).toInt(), egesz.ertek(Sorok - 3, 0).toInt());
}

void TstLapozo::statementsThatCannotBePagedAreReadWhole() {
    // A statement on one line and an ORDER BY on an expression are not paged. Ids 1 to 9 are read
    // whole, 9 rows.
    for (const QStringList& s :
         {QStringList{QStringLiteral("SELECT * FROM lap_proba WHERE id < 10 ORDER BY nev")},
          QStringList{QStringLiteral("SELECT * FROM lap_proba"), QStringLiteral("WHERE id < 10"),
                      QStringLiteral("ORDER BY LOWER(nev);")}}) {
        Adathalmaz ds;
        ds.setSql(s);
        ds.setKulcsMezo(QStringLiteral("id"));
        ds.setLapozva(true);
        ds.nyit();
        QVERIFY(!ds.lapokban());
        QCOMPARE(ds.rekordSzam(), 9);
    }
}

QTEST_MAIN(TstLapozo)
#include "tst_lapozo.moc"
