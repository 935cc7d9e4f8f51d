// Looking back and around: a member's and an item's loan history, "Hol van?" on the current item,
// the item statistics and the loan statistics, against a real library database; the windows
// driven by keyboard, the loan statistics also from two workstations at once.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "catalogue/Idoszak.h"
#include "circulation/HolVan.h"
#include "circulation/KolcsExp.h"
#include "circulation/KolcsExp2.h"
#include "circulation/KolcsStat.h"
#include "circulation/KolcsonzesTelepit.h"
#include "circulation/Statisztika.h"
#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/ListaModell.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// The grid's column titles, left to right.
QStringList cimek(const QTableView* racs) {
    // Loops over the model's columns rather than the view's visible sections, so a hidden section
    // would still show up in the list.
    QStringList l;
    for (int c = 0; c < racs->model()->columnCount(); ++c)
        l << racs->model()->headerData(c, Qt::Horizontal).toString();
    return l;
}

// One grid row as the librarian reads it.
QStringList sor(const QTableView* racs, int r) {
    QStringList l;
    for (int c = 0; c < racs->model()->columnCount(); ++c)
        l << racs->model()->index(r, c).data().toString();
    return l;
}

// One grid column, top to bottom.
QStringList oszlop(const QTableView* racs, int c) {
    QStringList l;
    for (int r = 0; r < racs->model()->rowCount(); ++r)
        l << racs->model()->index(r, c).data().toString();
    return l;
}

// Clicks the middle of header section c, measured in the header viewport's coordinates.
// sectionViewportPosition allows for horizontal scrolling, but the section must be on screen for
// the click to land on it.
void cimreKattint(QTableView* racs, int c) {
    QHeaderView* h = racs->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// Runs sql on the given connection and returns the first seven columns of each row as strings: a
// month plus the six media-type counts of kolcsstat. A failed query throws LapindaHiba carrying
// the SQL text.
QList<QStringList> honapok(const QString& sql, const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw LapindaHiba(sql);
    QList<QStringList> l;
    while (q.next()) {
        QStringList s;
        for (int i = 0; i < 7; ++i)
            s << q.value(i).toString();
        l << s;
    }
    return l;
}

} // namespace

// Qt Test calls init and cleanup around every private slot, so each test gets a fresh database
// seeded by adatok. The slots run in the order they are declared, and whereIs runs once for each
// whereIs_data row.
class TstKolcsTortenet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void memberHistory();
    void memberWithoutLoansGetsAnEmptyWindow();
    void itemHistorySortedByATitleClick();
    void printsAndExports();
    void whereIs_data();
    void whereIs();
    void itemStatistics();
    void loanStatisticsForAPeriod();
    void loanStatisticsOfferTheLastTwelveMonths();
    void loanStatisticsNeedSixMediaTypes();
    void twoWorkstationsKeepTheirOwnFigures();
    void mainWindowOpensThemByKeyboard();

private:
    // Owns the current test's database. It is set by init and released by cleanup, and
    // mainWindowOpensThemByKeyboard swaps it for one built from a fixture.
    std::unique_ptr<TestDatabase> m_db;
    void adatok(const TestDatabase& db);
};

// Runs once, before init builds the first database, so it happens ahead of every test.
void TstKolcsTortenet::initTestCase() {
    KolcsonzesTelepit();
}

// Seeds three members, four items and five loans. Member 3 has no loans, item 1 is lent three
// times, and loan 15 is still out; the history and statistics tests below count from exactly these
// rows.
void TstKolcsTortenet::adatok(const TestDatabase& db) {
    db.exec(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'Kiss Anna', 1), (2, 'Nagy Béla', 2), "
        "(3, 'Tóth Cili', 3)");
    // Type 1 shows as "Könyv" and type 2 as "Zene" in the grids below. That makes item 3, the
    // record, the only non-book in the seed.
    db.exec("INSERT INTO konyv (konyv, tipus, cim, szerzo) VALUES (1, 1, 'Egri csillagok', 'Gárdonyi Géza'), "
            "(2, 1, 'Abigél', 'Szabó Magda'), (3, 2, 'Für Elise', 'Beethoven'), "
            "(4, 1, 'Tüskevár', 'Fekete István')");
    // Anna: item 1 twice (returned, then out again), Abigél returned, the record returned.
    // Béla: item 1 between Anna's two loans.
    db.exec("INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_vissza) VALUES "
            "(7, 1, 1, '2026-01-05', '2026-01-20'), (8, 1, 2, '2026-01-05', '2026-02-01'), "
            "(9, 2, 1, '2026-02-03', '2026-02-10'), (12, 1, 3, '2026-03-01', '2026-03-02'), "
            "(15, 1, 1, '2026-04-01', NULL)");
}

// Builds the database before seeding it. The new TestDatabase reuses the name "kt", which is free
// because cleanup has already released the previous one.
void TstKolcsTortenet::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kt"));
    adatok(*m_db);
}

void TstKolcsTortenet::cleanup() {
    // Destroys this test's database, so the next init starts from the seed alone, with nothing a
    // test inserted or deleted.
    m_db.reset();
}

void TstKolcsTortenet::memberHistory() {
    Tfrm_KolcsExp ablak(1);
    QCOMPARE(ablak.windowTitle(), QStringLiteral("Tag kölcsönzései"));
    QCOMPARE(ablak.objectName(), QStringLiteral("frm_KolcsExp"));
    bool lefutott = false;
    // megnyit returns only after the window closes, so the checks are queued on a zero timer that
    // fires once its event loop runs. The closing Esc is what lets megnyit return.
    QTimer::singleShot(0, &ablak, [&] {
        QCOMPARE(cimek(ablak.DBGrid1),
                 (QStringList{"Kölcsönzés", "Azonosító", "Cím", "Médiatípus", "Kiadva", "Visszaérkezés"}));
        QCOMPARE(ablak.Panel1->text(), QStringLiteral("Kiss Anna"));
        QVERIFY(ablak.Panel1->isVisible());
        // Loan-number order; Béla's loan of the same item is not Anna's.
        QCOMPARE(ablak.DBGrid1->model()->rowCount(), 4);
        // Loan 7 is item 1, type 1. The loan number is padded to five digits, the item id to
        // eight, and the dates are shown as yyyy.MM.dd.
        QCOMPARE(sor(ablak.DBGrid1, 0),
                 (QStringList{"00007", "00000001", "Egri csillagok", "Könyv", "2026.01.05", "2026.01.20"}));
        // Loan 9 is Béla's and is left out. Anna's four loans appear by loan number: 7, 8, 12, 15.
        QCOMPARE(oszlop(ablak.DBGrid1, 0), (QStringList{"00007", "00008", "00012", "00015"}));
        // The loan still out has no return day.
        QCOMPARE(sor(ablak.DBGrid1, 3),
                 (QStringList{"00015", "00000001", "Egri csillagok", "Könyv", "2026.04.01", ""}));
        // Row 2 is loan 12, item 3 of type 2, hence "Zene".
        QCOMPARE(sor(ablak.DBGrid1, 2)[3], QStringLiteral("Zene"));
        // The status text is the row count, then the current row counted from 1.
        QCOMPARE(ablak.StatusBar1Panel0->text(), QStringLiteral("4: 1"));
        // From the search box into the grid, a row down, the position follows; Esc closes.
        QTRY_VERIFY(ablak.Edit1->hasFocus());
        QTest::keyClick(ablak.Edit1, Qt::Key_Down);
        QVERIFY(ablak.DBGrid1->hasFocus());
        const int r = ablak.Qry->aktualisSor();
        QTest::keyClick(ablak.DBGrid1, Qt::Key_Down);
        QCOMPARE(ablak.Qry->aktualisSor(), r + 1);
        // aktualisSor counts from 0 and the status counts from 1: starting at r = 0, one Down
        // gives row 1 and the text "4: 2".
        QCOMPARE(ablak.StatusBar1Panel0->text(), QStringLiteral("4: %1").arg(r + 2));
        lefutott = true;
        QTest::keyClick(ablak.DBGrid1, Qt::Key_Escape);
    });
    ablak.megnyit();
    // lefutott is set only after every check, so it stays false if the timer never fired or a
    // failing check returned early from the lambda.
    QVERIFY(lefutott);
    // Esc must have closed the window, not just moved focus away from the grid.
    QVERIFY(!ablak.isVisible());
}

void TstKolcsTortenet::memberWithoutLoansGetsAnEmptyWindow() {
    // Member 3 has no loans in the seed.
    Tfrm_KolcsExp ablak(3);
    QTimer::singleShot(0, &ablak, [&] {
        QCOMPARE(ablak.DBGrid1->model()->rowCount(), 0);
        QCOMPARE(ablak.Panel1->text(), QString());
        QVERIFY(!ablak.Panel1->isVisible());
        // Even with no rows, the grid keeps all six history columns, and the name panel is empty
        // and hidden.
        QCOMPARE(ablak.DBGrid1->model()->columnCount(), 6);
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
}

void TstKolcsTortenet::itemHistorySortedByATitleClick() {
    // Opens the history of item 1, although the window title is the same as the member window's.
    Tfrm_KolcsExp2 ablak(1);
    QCOMPARE(ablak.windowTitle(), QStringLiteral("Tag kölcsönzései"));
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        QCOMPARE(cimek(ablak.DBGrid1), (QStringList{"Kölcsönzés", "Tag neve", "Azonosító", "Cím",
                                                    "Médiatípus", "Kiadva", "Visszaérkezés"}));
        QCOMPARE(ablak.Panel1->text(), QStringLiteral("Egri csillagok (00000001)"));
        // Loans 7, 9 and 15 in loan-number order, which puts Béla between Anna's two loans.
        QCOMPARE(oszlop(ablak.DBGrid1, 1), (QStringList{"Kiss Anna", "Nagy Béla", "Kiss Anna"}));
        // Loan 15 is still out, so its return day is empty.
        QCOMPARE(oszlop(ablak.DBGrid1, 6), (QStringList{"2026.01.20", "2026.02.10", ""}));
        QTRY_VERIFY(ablak.Edit1->hasFocus());
        QTest::keyClick(ablak.Edit1, Qt::Key_Down); // into the grid: the click brings the focus back
        // A click on "Tag neve" reads the rows again in name order (Hungarian order: K before N).
        cimreKattint(ablak.DBGrid1, 1);
        QCOMPARE(oszlop(ablak.DBGrid1, 1), (QStringList{"Kiss Anna", "Kiss Anna", "Nagy Béla"}));
        // The sort is done by rereading with a new ORDER BY rather than sorting in the view.
        QVERIFY(ablak.Qry->sql().endsWith(QStringLiteral("ORDER BY ugyfel_nev;")));
        // Focus goes back to the search box, even though the Down key had moved it into the grid.
        QVERIFY(ablak.Edit1->hasFocus());
        lefutott = true;
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
    QVERIFY(lefutott);
}

void TstKolcsTortenet::printsAndExports() {
    Tfrm_KolcsExp tag(1);
    Tfrm_KolcsExp2 tetel(1);
    // Both history windows derive from KolcsTortenetAblak, so one loop checks their shared print
    // and export actions.
    for (KolcsTortenetAblak* a :
         {static_cast<KolcsTortenetAblak*>(&tag), static_cast<KolcsTortenetAblak*>(&tetel)}) {
        QVERIFY(a->aNyomtat->isEnabled());
        QVERIFY(a->aExcel->isEnabled());
        QCOMPARE(a->aNyomtat->text(), QStringLiteral("Nyomtatás"));
        QCOMPARE(a->aNyomtat->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(a->aExcel->text(), QStringLiteral("Excel export"));
        // The tooltips must not carry the "not yet available" wording.
        QVERIFY(!a->aNyomtat->toolTip().contains(QStringLiteral("még nem érhető el")));
        QVERIFY(!a->aExcel->toolTip().contains(QStringLiteral("még nem érhető el")));
        // "Excel export" opens the export window on the window's own query.
        a->Qry->nyit();
        QStringList mezok;
        // Arms a watcher for the frm_Hatarolt dialog before the trigger. It collects the
        // CheckListBox1 entries and closes the dialog with btnBezar, so the trigger below can
        // return.
        auto w = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
            auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
            for (int i = 0; i < lista->count(); ++i)
                mezok << lista->item(i)->text();
            modal::elem<QPushButton>(d, "btnBezar")->click();
        });
        a->aExcel->trigger();
        QVERIFY(w.megjelent());
        // The export window offers exactly the query's field names, in the same order.
        QCOMPARE(mezok, a->Qry->mezoNevek());
    }
    // Only the item history binds Ctrl+E; the member history leaves its export action without a
    // shortcut.
    QCOMPARE(tetel.aExcel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(tag.aExcel->shortcut().isEmpty());
    Tfrm_Statisztika stat;
    QVERIFY(stat.aVagolapra->isEnabled());
    QCOMPARE(stat.aVagolapra->text(), QStringLiteral("Excelbe"));
    QVERIFY(stat.aVagolapra->toolTip().startsWith(QStringLiteral("Vágólapra")));
    // Built with a period but never opened: only its print action is checked.
    Tfrm_KolcsStat kstat(QDate(2026, 1, 1), QDate(2026, 2, 1));
    QVERIFY(kstat.aNyomtat->isEnabled());
    QCOMPARE(kstat.aNyomtat->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TstKolcsTortenet::whereIs_data() {
    // SQL to run before the dialog opens; an empty string leaves the seed untouched, where Abigél
    // is on the shelf.
    QTest::addColumn<QString>("elotte");
    QTest::addColumn<QStringList>("szovegek"); // author, title, holder, lent, due, reserved by, day
    QTest::newRow("on the shelf") << "" << QStringList{"Szabó Magda", "Abigél", "", "", "", "", ""};
    QTest::newRow("lent and reserved")
        << "UPDATE konyv SET ugyfel=1, polcon='N', dat_kiadva='2026-03-04', dat_visszakell='2026-04-03', "
           "elojegyez='I', elojegyeztag=3, elojegyezdatum='2026-03-10' WHERE konyv=2"
        << QStringList{"Szabó Magda", "Abigél",    "Kiss Anna", "2026.03.04",
                       "2026.04.03",  "Tóth Cili", "2026.03.10"};
    // Pending in a lending window elsewhere: the holder shows once the list was read again.
    QTest::newRow("pending elsewhere")
        << "UPDATE konyv SET ugyfel=2, dat_kiadva='2026-03-05', dat_visszakell='2026-03-19' WHERE konyv=2"
        << QStringList{"Szabó Magda", "Abigél", "Nagy Béla", "2026.03.05", "2026.03.19", "", ""};
}

void TstKolcsTortenet::whereIs() {
    QFETCH(QString, elotte);
    QFETCH(QStringList, szovegek);
    // Skips exec for the "on the shelf" row, whose statement is empty.
    if (!elotte.isEmpty()) m_db->exec(elotte);
    Adathalmaz lista;
    // Lists items 1 and 2 from vw_konyv, so every change made by elotte is already visible when
    // the list is read.
    lista.setSql(QStringList{QStringLiteral("SELECT * FROM vw_konyv"),
                             QStringLiteral("WHERE konyv IN (1, 2)"), QStringLiteral("ORDER BY konyv;")});
    lista.nyit();
    // Every expected row names Abigél, so this jump has to leave item 2 current.
    lista.ugrik(2);
    bool lefutott = false;
    // The handler is armed before HolVan, which opens its dialog modally and returns only once Esc
    // has closed it.
    modal::amikorNyitva(QStringLiteral("frm_HolVan"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_HolVan*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Hol van?"));
        QCOMPARE(
            (QStringList{w->szerzo->text(), w->cim->text(), w->ugyfel_nev->text(), w->dat_kiadva->text(),
                         w->dat_visszakell->text(), w->elojegyeztag_nev->text(), w->elojegyezdatum->text()}),
            szovegek);
        // Enter goes from field to field; Esc closes.
        QTRY_VERIFY(w->szerzo->hasFocus());
        QTest::keyClick(w->szerzo, Qt::Key_Return);
        QVERIFY(w->cim->hasFocus());
        lefutott = true;
        QTest::keyClick(w->cim, Qt::Key_Escape);
    });
    HolVan(lista);
    QVERIFY(lefutott);
}

void TstKolcsTortenet::itemStatistics() {
    // Books: 1234 more in stock (grouped by thousands), one of them lent; the deleted ones apart.
    m_db->exec(
        "INSERT INTO konyv (konyv, tipus, cim) SELECT 100 + seq, 1, CONCAT('K', seq) FROM seq_1_to_1234");
    // Item 101 is the one lent book that counts in "Kölcsönözve".
    m_db->exec("UPDATE konyv SET polcon='N', ugyfel=1 WHERE konyv=101");
    m_db->exec(
        "INSERT INTO konyv (konyv, tipus, cim, torolve, selejt) VALUES (20, 1, 'Selejtezett', 'I', 'I'), "
        "(21, 1, 'Törölt', 'I', 'N'), (22, 3, 'Csak törölt videó', 'I', 'N'), "
        "(23, 1, 'Törölt, de kint maradt', 'I', 'N')");
    // Item 23 is deleted but off the shelf; the expected lent count of 1 shows deleted items are
    // not counted as lent.
    m_db->exec("UPDATE konyv SET polcon='N' WHERE konyv=23");
    Tfrm_Statisztika ablak;
    QCOMPARE(ablak.windowTitle(), QStringLiteral("Statisztika"));
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        QCOMPARE(cimek(ablak.DBGrid1),
                 (QStringList{"Médiatípus", "Darab", "Selejtezve", "Törölve", "Kölcsönözve"}));
        // Music and video have items, sheet music and periodicals none: they are not listed.
        QCOMPARE(ablak.DBGrid1->model()->rowCount(), 3);
        // 1237 live books, with item 20 (deleted and scrapped) counted only under "Selejtezve" and
        // items 21 and 23 under "Törölve". Open loan 15 does not touch konyv, so item 1 is not
        // counted as lent.
        QCOMPARE(sor(ablak.DBGrid1, 0), (QStringList{"Könyv", "1 237", "1", "2", "1"}));
        QCOMPARE(sor(ablak.DBGrid1, 1), (QStringList{"Zene", "1", "0", "0", "0"}));
        // Videó has no live items; its row appears only because of deleted item 22.
        QCOMPARE(sor(ablak.DBGrid1, 2), (QStringList{"Videó", "0", "0", "1", "0"}));
        lefutott = true;
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
    QVERIFY(lefutott);
}

void TstKolcsTortenet::loanStatisticsForAPeriod() {
    // Loans before the first and after the last day stay out; a month without loans is listed.
    m_db->exec("INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva) VALUES "
               "(20, 2, 3, '2025-12-31'), (21, 2, 3, '2026-04-16'), (22, 2, 4, '2026-01-10')");
    Tfrm_KolcsStat ablak(QDate(2026, 1, 1), QDate(2026, 4, 15));
    QCOMPARE(ablak.windowTitle(), QStringLiteral("Kölcsönzések statisztika"));
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        // The panel shows both days as yyyy.MM.dd, followed by two trailing spaces.
        QCOMPARE(ablak.Panel1->text(), QStringLiteral("2026.01.01 - 2026.04.15  "));
        QCOMPARE(cimek(ablak.DBGrid1),
                 (QStringList{"Hónap", "Könyv", "Zene", "Videó", "Kotta", "Folyóirat", "Egyéb"}));
        QCOMPARE(ablak.DBGrid1->model()->rowCount(), 4);
        // January: loans 7, 8 and 22, all books, make 3.
        QCOMPARE(sor(ablak.DBGrid1, 0), (QStringList{"2026.01", "3", "0", "0", "0", "0", "0"}));
        QCOMPARE(sor(ablak.DBGrid1, 1), (QStringList{"2026.02", "1", "0", "0", "0", "0", "0"}));
        // March holds only loan 12, the record, so it counts under "Zene".
        QCOMPARE(sor(ablak.DBGrid1, 2), (QStringList{"2026.03", "0", "1", "0", "0", "0", "0"}));
        // April counts loan 15 by its issue day, although it has not come back.
        QCOMPARE(sor(ablak.DBGrid1, 3), (QStringList{"2026.04", "1", "0", "0", "0", "0", "0"}));
        lefutott = true;
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
    QVERIFY(lefutott);
}

void TstKolcsTortenet::loanStatisticsOfferTheLastTwelveMonths() {
    const QDate ma = QDate::currentDate();
    bool idoszak = false, stat = false;
    modal::amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Idoszak*>(d);
        // The period dialog proposes the day twelve months back to today.
        QCOMPARE(w->also(), ma.addMonths(-12));
        QCOMPARE(w->felso(), ma);
        idoszak = true;
        // The statistics watcher is armed from inside the period handler, before Ctrl+Return
        // accepts the period, so it is ready when KolcsStatisztika opens the statistics window.
        modal::amikorNyitva(QStringLiteral("frm_KolcsStat"), [&](QDialog* k) {
            auto* s = static_cast<Tfrm_KolcsStat*>(k);
            // Thirteen months: the one twelve months back and this one are both in the period.
            QCOMPARE(s->DBGrid1->model()->rowCount(), 13);
            QCOMPARE(s->Panel1->text(), ma.addMonths(-12).toString(QStringLiteral("yyyy.MM.dd")) +
                                            QStringLiteral(" - ") +
                                            ma.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral("  "));
            stat = true;
            QTest::keyClick(s->DBGrid1, Qt::Key_Escape);
        });
        // Ctrl+Return confirms the proposed period.
        QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
    });
    KolcsStatisztika();
    QVERIFY(idoszak);
    QVERIFY(stat);
    // Cancelled: no statistics window.
    bool megint = false;
    modal::amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* d) {
        megint = true;
        // Esc cancels the period dialog.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Rejects the statistics window if one appears anyway, so a wrong result fails the check below
    // instead of blocking the test.
    auto nincs = modal::amikorNyitva(QStringLiteral("frm_KolcsStat"), [](QDialog* k) { k->reject(); });
    KolcsStatisztika();
    QVERIFY(megint);
    QVERIFY(!nincs.megjelent());
    // Stops the unused watcher so it cannot catch a dialog opened later.
    nincs.leallit();
}

void TstKolcsTortenet::loanStatisticsNeedSixMediaTypes() {
    // Leaves only five media types, one short of the grid's six type columns.
    m_db->exec("DELETE FROM tipus WHERE tipus = 6");
    Tfrm_KolcsStat ablak(QDate(2026, 1, 1), QDate(2026, 2, 1));
    // Calling betolt directly, without megnyit, makes the LapindaHiba surface here, and the window
    // is never shown.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, ablak.betolt());
    QVERIFY(!ablak.isVisible());
}

void TstKolcsTortenet::twoWorkstationsKeepTheirOwnFigures() {
    // Builds the connection data for a second session from this database's connection string.
    const Kapcsolat::Adatok adatok = Kapcsolat::conStrbol(m_db->conStr(QStringLiteral("Másik")));
    {
        // A second workstation on the same library.
        QSqlDatabase masik = Kapcsolat::nyit(QStringLiteral("masik"), adatok);
        Tfrm_KolcsStat ablak(QDate(2026, 1, 1), QDate(2026, 2, 28));
        bool lefutott = false;
        QTimer::singleShot(0, &ablak, [&] {
            // The other workstation runs its statistics for another period while this window is open.
            QSqlQuery q(masik);
            // Fills the other session's kolcsstat for March and April while this window holds
            // January and February.
            QVERIFY(q.exec(QStringLiteral("CALL sp_kolcsstat_add('2026-03-01', '2026-04-30')")));
            // This window's figures, read again, are still its own period's.
            ablak.Qry->frissit();
            QCOMPARE(oszlop(ablak.DBGrid1, 0), (QStringList{"2026.01", "2026.02"}));
            // January 2 books (loans 7 and 8), February 1 (loan 9); the other session's months do
            // not leak in.
            QCOMPARE(oszlop(ablak.DBGrid1, 1), (QStringList{"2", "1"}));
            lefutott = true;
            QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
        });
        ablak.megnyit();
        QVERIFY(lefutott);
        // Each session reads the period it asked for, whoever called last.
        const QString sql = QStringLiteral("SELECT * FROM kolcsstat ORDER BY 1");
        // The other session sees only its own period: loan 12 (Zene) in March and loan 15 (Könyv)
        // in April.
        QCOMPARE(honapok(sql, masik), (QList<QStringList>{{"2026.03", "0", "1", "0", "0", "0", "0"},
                                                          {"2026.04", "1", "0", "0", "0", "0", "0"}}));
        QCOMPARE(honapok(sql, m_db->db()), (QList<QStringList>{{"2026.01", "2", "0", "0", "0", "0", "0"},
                                                               {"2026.02", "1", "0", "0", "0", "0", "0"}}));
        // Closes the connection before the block ends. Qt's removeDatabase below runs only after
        // this QSqlDatabase handle is gone, which avoids removing a connection that is still in
        // use.
        masik.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("masik"));
    {
        // A third session that ran no statistics finds no one else's figures.
        QSqlDatabase harmadik = Kapcsolat::nyit(QStringLiteral("harmadik"), adatok);
        // The query succeeds and returns zero rows, so kolcsstat is readable from a session that
        // never ran the procedure, and it holds nothing of the other sessions.
        QCOMPARE(honapok(QStringLiteral("SELECT * FROM kolcsstat"), harmadik).size(), 0);
        harmadik.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("harmadik"));
}

void TstKolcsTortenet::mainWindowOpensThemByKeyboard() {
    QTemporaryDir dir;
    testsupport::UjAdatMappa(dir.path());
    // Releases the "kt" database before the fixture-based one is built.
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(QStringLiteral("ktf"), QStringLiteral("fixture"));
    adatok(*m_db);
    // Puts item 1 in Anna's hands, which is what "Hol van?" reports below.
    m_db->exec("UPDATE konyv SET ugyfel=1, polcon='N', dat_kiadva='2026-04-01', dat_visszakell='2026-05-01' "
               "WHERE konyv=1");
    // Writes a profile pointing at this database before Tfrm_Main is built; inditasSikertelen then
    // checks that startup succeeded.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    ScriptedDialogs dialogs;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    for (const char* n : {"aKolcsBong", "aHolVan", "aStatisztika", "aKolcsStat"})
        QVERIFY2(m->muvelet(QString::fromLatin1(n))->isEnabled(), n);
    // The loan reports register their own actions (not circulation's, which is all this test sets up).
    QVERIFY(!m->muvelet(QStringLiteral("aAktualisKolcsonzes"))->isEnabled());
    QVERIFY(!m->muvelet(QStringLiteral("aAktualisKolcsonzesOsszes"))->isEnabled());

    // Books tab, on item 1: Shift+F4 tells where it is.
    QVERIFY(m->Qry->keres(QStringLiteral("konyv"), 1));
    QString holvan;
    modal::amikorNyitva(QStringLiteral("frm_HolVan"), [&](QDialog* d) {
        holvan = static_cast<Tfrm_HolVan*>(d)->ugyfel_nev->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(m.get(), Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(holvan, QStringLiteral("Kiss Anna"));

    // "Történet" on an item tab: the item's history.
    QString fejlec;
    modal::amikorNyitva(QStringLiteral("frm_KolcsExp2"), [&](QDialog* d) {
        fejlec = static_cast<Tfrm_KolcsExp2*>(d)->Panel1->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // On an item tab, aKolcsBong opens the item history (frm_KolcsExp2), not the member history.
    m->muvelet(QStringLiteral("aKolcsBong"))->trigger();
    QCOMPARE(fejlec, QStringLiteral("Egri csillagok (00000001)"));

    // Members tab (Ctrl+F9), on Béla: his history.
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    QTest::keyClick(m.get(), Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(m->tagokFul(m->aktivFul()));
    // "Hol van?" is disabled on the members tab.
    QVERIFY(!m->muvelet(QStringLiteral("aHolVan"))->isEnabled());
    QVERIFY(m->QryUgyf->keres(QStringLiteral("ugyfel"), 2));
    int sorok = -1;
    modal::amikorNyitva(QStringLiteral("frm_KolcsExp"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_KolcsExp*>(d);
        fejlec = w->Panel1->text();
        sorok = w->Qry->rekordSzam();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    m->muvelet(QStringLiteral("aKolcsBong"))->trigger();
    QCOMPARE(fejlec, QStringLiteral("Nagy Béla"));
    // Béla has one loan in the seed: loan 9.
    QCOMPARE(sorok, 1);

    // An empty members list: "Történet" opens nothing.
    m_db->exec("DELETE FROM ugyfel");
    // Rereads the lists so the members query sees the deletion.
    m->frissites();
    QVERIFY(m->QryUgyf->ures());
    // Armed with no name; the watcher rejects whatever it catches, so an unexpected dialog cannot
    // block the test.
    auto semmi = modal::amikorNyitva(QString(), [](QDialog* d) { d->reject(); });
    m->muvelet(QStringLiteral("aKolcsBong"))->trigger();
    QVERIFY(!semmi.megjelent());
    semmi.leallit();
    m->close();
}

int main(int argc, char* argv[]) {
    // The application object is built before the test object, and qExec then runs the slots.
    Alkalmazas app(argc, argv);
    TstKolcsTortenet tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kolcstortenet.moc"
