// The main window's item list on a catalogue longer than one page: the count from the tally, the
// keyboard to the last row, sorting and type-ahead, colours of rows read later, and changes made by
// another workstation between two pages.
#include "core/Adathalmaz.h"
#include "core/IniFajl.h"
#include "core/Seged.h"
#include "core/Kozos.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "main/Racsok.h"
#include "core/ListaModell.h"
#include "ui/ListaNezet.h"
#include "support/AdatMappa.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDatabase;

namespace {
// Books 1..1500: titles in runs of equal words, every tenth lent (every thirtieth overdue), every
// 97th deleted, every 50th reserved, every 70th discarded; and 300 music items.
constexpr int Konyvek = 1500;
} // namespace

class TstFulista : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void countsOfEveryFilterFromTheTally();
    void keyboardToTheLastRowAndBack();
    void sortAndTypeAheadDeepInTheList();
    void coloursOfRowsReadLater();
    void changesByAnotherWorkstationAndF5();
    void pricesInTheMoneyFormatSortAsNumbers_data();
    void pricesInTheMoneyFormatSortAsNumbers();

private:
    std::unique_ptr<Tfrm_Main> indit();
    int szamol(const QString& feltetel) const {
        return m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE ") + feltetel).toInt();
    }
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TstFulista::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("ful"), QStringLiteral("fixture"));
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Tag')"));
    m_db->exec(
        QStringLiteral(
            "INSERT INTO konyv (konyv, tipus, szerzo, cim, polcon, ugyfel, dat_visszakell, elojegyez, "
            "torolve, selejt) "
            "SELECT seq, 1, CONCAT('Szerző ', seq % 40), "
            "CONCAT(ELT(1 + seq % 6, 'Kék', 'arany', 'Sziget', 'Őszi', 'Zöld', 'alma'), ' ', seq % 13), "
            "IF(seq % 10 = 0, 'N', 'I'), IF(seq % 10 = 0, 1, -1), "
            "IF(seq % 10 = 0, CURDATE() + INTERVAL IF(seq % 30 = 0, -2, 5) DAY, NULL), "
            "IF(seq % 50 = 0, 'I', 'N'), IF(seq % 97 = 0, 'I', 'N'), IF(seq % 70 = 0, 'I', 'N') "
            "FROM seq_1_to_%1")
            .arg(Konyvek));
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim) SELECT 5000 + seq, 2, 'Lemez' FROM seq_1_to_300"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
}

void TstFulista::cleanup() {
    m_db.reset();
    m_dir.reset();
}

std::unique_ptr<Tfrm_Main> TstFulista::indit() {
    auto w = std::make_unique<Tfrm_Main>();
    if (w->inditasSikertelen()) qFatal("start-up failed");
    return w;
}

void TstFulista::countsOfEveryFilterFromTheTally() {
    // Some changes after the tally was counted (the schema load): they reach it through the triggers.
    m_db->exec(QStringLiteral(
        "UPDATE konyv SET polcon = 'N', ugyfel = 1, dat_visszakell = CURDATE() - INTERVAL 1 DAY "
        "WHERE konyv BETWEEN 1 AND 5"));
    m_db->exec(QStringLiteral("UPDATE konyv SET torolve = 'I' WHERE konyv = 7"));
    m_db->exec(QStringLiteral("DELETE FROM konyv WHERE konyv = 8"));
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, torolve) VALUES (9000, 1, 'Új', NULL)"));
    auto w = indit();
    const QStringList feltetelek{
        QStringLiteral("tipus = 1 AND torolve = 'N'"),
        QStringLiteral("tipus = 1 AND polcon = 'N' AND torolve = 'N'"),
        QStringLiteral("tipus = 1 AND polcon = 'N' AND dat_visszakell < CURDATE() AND torolve = 'N'"),
        QStringLiteral("tipus = 1 AND elojegyez = 'I' AND torolve = 'N'"),
        QStringLiteral("tipus = 1 AND selejt = 'I'"),
        QStringLiteral("tipus = 1 AND torolve = 'I' AND selejt = 'N'")};
    for (int f = 0; f < feltetelek.size(); ++f) {
        w->muvelet(QStringLiteral("aSzur%1").arg(f))->trigger();
        QVERIFY2(w->Qry->lapokban(), qPrintable(feltetelek[f]));
        QCOMPARE(w->Qry->rekordSzam(), szamol(feltetelek[f]));
        // Shown at once, before the keys of the rows are read.
        QCOMPARE(w->allapotSzoveg(0), QStringLiteral("%1: 1").arg(szamol(feltetelek[f])));
    }
    // The tally was summed up at the start: no changes are left over.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv_db_valtozas")).toInt(), 0);
}

void TstFulista::keyboardToTheLastRowAndBack() {
    auto w = indit();
    w->resize(1018, 654);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const int n = szamol(QStringLiteral("tipus = 1 AND torolve = 'N'"));
    QTableView* grid = w->racs(0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(w->Qry->pozicio(), n);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), Konyvek);
    QCOMPARE(w->allapotSzoveg(0), QStringLiteral("%1: %1").arg(n));
    QCOMPARE(grid->currentIndex().row(), n - 1);
    QTest::keyClick(grid, Qt::Key_PageUp);
    QVERIFY(w->Qry->pozicio() < n);
    const int hol = w->Qry->pozicio();
    QCOMPARE(grid->model()->data(grid->model()->index(hol - 1, 1)).toString(),
             w->Qry->mezo(QStringLiteral("konyvstr")).toString());
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(w->Qry->pozicio(), 1);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 1);
    w->close();
}

void TstFulista::sortAndTypeAheadDeepInTheList() {
    auto w = indit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 1234));
    // Sorted by title (many equal titles): still on item 1234, among its equals by number.
    w->Rendez(QStringLiteral("cim"), QStringLiteral("Cím"), 0);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 1234);
    const int sor = w->Qry->aktualisSor();
    const QString cim = w->Qry->mezo(QStringLiteral("cim")).toString();
    const int elotte =
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus = 1 AND torolve = 'N' AND "
                                   "(cim < '%1' OR (cim = '%1' AND konyv < 1234))")
                        .arg(cim))
            .toInt();
    QCOMPARE(sor, elotte);
    // Type-ahead (mode 0) goes to the first title that begins with the text.
    w->muvelet("aKeres0")->trigger();
    w->keresoMezo()->setText(QStringLiteral("ősz"));
    w->keresesBefejez();
    QCOMPARE(w->Qry->mezo(QStringLiteral("cim")).toString().left(4), QStringLiteral("Őszi"));
    const int elsoOszi =
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus = 1 AND torolve = 'N' "
                                   "AND cim < 'Őszi'"))
            .toInt();
    QCOMPARE(w->Qry->aktualisSor(), elsoOszi);
    QCOMPARE(w->racs(0)->currentIndex().row(), elsoOszi);
    // A text no title begins with leaves the row where it is.
    w->keresoMezo()->setText(QStringLiteral("őszx"));
    w->keresesBefejez();
    QCOMPARE(w->Qry->aktualisSor(), elsoOszi);

    // As the librarian sorts: the last row chosen from the keyboard, a click on the author's title.
    QTableView* grid = w->racs(0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    const int utolso = w->Qry->mezo(QStringLiteral("konyv")).toInt();
    QHeaderView* fej = grid->horizontalHeader();
    const int oszlop = w->lista(0)->modell()->mezoOszlop(QStringLiteral("szerzo"));
    QTest::mouseClick(fej->viewport(), Qt::LeftButton, {},
                      QPoint(fej->sectionViewportPosition(oszlop) + 5, fej->height() / 2));
    QCOMPARE(w->allapotSzoveg(2), QStringLiteral("Sorrend: Szerző"));
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), utolso);
    QCOMPARE(grid->currentIndex().row(), w->Qry->aktualisSor());
    w->close();
}

void TstFulista::coloursOfRowsReadLater() {
    auto w = indit();
    // The row of item 1490 (lent, due in 5 days) and 1380 (overdue) are far below the first page.
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 1490));
    const int kolcson = w->Qry->aktualisSor();
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 1380));
    const int lejart = w->Qry->aktualisSor();
    w->Qry->elso();
    const auto festo = TetelSzinek::festo(w->Qry);
    QCOMPARE(festo(kolcson, false, false).hatter, TetelSzinek::kolcsonSzin());
    QCOMPARE(festo(kolcson, false, false).szoveg, QColor(Qt::blue));
    QCOMPARE(festo(lejart, false, false).hatter, TetelSzinek::lejartSzin());
    QCOMPARE(festo(lejart + 1, false, false).hatter, QColor());
}

void TstFulista::changesByAnotherWorkstationAndF5() {
    auto w = indit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const int n = w->Qry->rekordSzam();
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 1001));
    // The keys of the list are read (the rows further down are not).
    QTRY_VERIFY(w->Qry->elerheto(n - 1));
    // Another workstation lends item 1201, removes 1202 and adds a new book.
    m_db->exec(QStringLiteral(
        "UPDATE konyv SET polcon = 'N', ugyfel = 1, dat_visszakell = CURDATE() - INTERVAL 1 DAY "
        "WHERE konyv = 1201"));
    m_db->exec(QStringLiteral("DELETE FROM konyv WHERE konyv = 1202"));
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (1600, 1, 'Új könyv')"));
    // The next page is read as it is now: 1201 lent; 1202 an empty row; no new row yet.
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 1201));
    const int sor = w->Qry->aktualisSor();
    QCOMPARE(TetelSzinek::festo(w->Qry)(sor, false, false).hatter, TetelSzinek::lejartSzin());
    QVERIFY(w->Qry->ertek(sor + 1, w->Qry->mezoIndex(QStringLiteral("konyv"))).isNull());
    QCOMPARE(w->Qry->rekordSzam(), n);
    // F5: the list as it is now, still on item 1201.
    w->muvelet("aFrissit")->trigger();
    QCOMPARE(w->Qry->rekordSzam(), n);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 1201);
    QCOMPARE(w->allapotSzoveg(0), QStringLiteral("%1: %2").arg(n).arg(w->Qry->pozicio()));
    w->Qry->utolso();
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 1600);
    w->close();
}

void TstFulista::pricesInTheMoneyFormatSortAsNumbers_data() {
    QTest::addColumn<QString>("formatum");
    QTest::addColumn<QStringList>("arak"); // 90, 1390.00, 12500.40 in the grid
    QTest::addRow("default") << QStringLiteral("### ### ##0") << QStringList{"90", "1 390", "12 500"};
    QTest::addRow("commas") << QStringLiteral("#,##0") << QStringList{"90", "1,390", "12,500"};
    QTest::addRow("plain") << QStringLiteral("0") << QStringList{"90", "1390", "12500"};
}

void TstFulista::pricesInTheMoneyFormatSortAsNumbers() {
    // The price column in the workstation's money format, as the reports print amounts; a click on
    // its title still orders the rows by the amount, not by the text shown.
    QFETCH(QString, formatum);
    QFETCH(QStringList, arak);
    {
        // The workstation's settings file, which the program reads at start.
        IniFajl ini(Seged::IniFajlNev());
        ini.setValue(QStringLiteral("Format"), QStringLiteral("FormatFt"), formatum);
        ini.save();
    }
    m_db->exec(QStringLiteral("UPDATE konyv SET ar_elad = NULL WHERE tipus = 1"));
    m_db->exec(QStringLiteral("UPDATE konyv SET ar_elad = 1390.00 WHERE konyv = 3"));
    m_db->exec(QStringLiteral("UPDATE konyv SET ar_elad = 12500.40 WHERE konyv = 4"));
    m_db->exec(QStringLiteral("UPDATE konyv SET ar_elad = 90 WHERE konyv = 5"));
    auto w = indit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTableView* grid = w->racs(0);
    const int oszlop = w->lista(0)->modell()->mezoOszlop(QStringLiteral("ar_elad"));
    QVERIFY(oszlop >= 0);
    const auto arNal = [&](int konyv) {
        if (!w->Qry->keres(QStringLiteral("konyv"), konyv)) return QStringLiteral("?");
        return grid->model()->index(w->Qry->aktualisSor(), oszlop).data().toString();
    };
    QCOMPARE((QStringList{arNal(5), arNal(3), arNal(4)}), arak);
    QCOMPARE(Qt::Alignment(grid->model()->index(0, oszlop).data(Qt::TextAlignmentRole).toInt()) &
                 Qt::AlignRight,
             Qt::AlignRight);

    QHeaderView* fej = grid->horizontalHeader();
    QTest::mouseClick(fej->viewport(), Qt::LeftButton, {},
                      QPoint(fej->sectionViewportPosition(oszlop) + 5, fej->height() / 2));
    QCOMPARE(w->allapotSzoveg(2), QStringLiteral("Sorrend: Ár"));
    // Ascending: the rows without a price first, then 90, 1390, 12500.40 at the end.
    QAbstractItemModel* m = grid->model();
    const int n = m->rowCount();
    QVERIFY(n > 3);
    QCOMPARE(
        (QStringList{m->index(n - 3, oszlop).data().toString(), m->index(n - 2, oszlop).data().toString(),
                     m->index(n - 1, oszlop).data().toString()}),
        arak);
    w->close();
}

QTEST_MAIN(TstFulista)
#include "tst_fulista.moc"
