// The list window every list of the program is built on: search box and grid, keys between
// them, type-ahead, sorting by a title click, status bar, pick mode and maintenance mode.
// On the real server, offscreen.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Beall.h"
#include "ui/ListaAblak.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/UtolsoMuvelet.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// A list of member types as a window of the program would set it up.
class ProbaLista : public ListaAblak {
public:
    // Sets up the query in three parts: the column list, the WHERE line and the ORDER BY line. The
    // tests read these back through sorok(), where index 1 is the WHERE line and index 2 is the
    // ORDER BY line. The constructor then sets the key field, two proportional columns, the search
    // clause, the sort field, pick or maintenance mode, and an F2 edit action that only counts how
    // often it runs.
    explicit ProbaLista(bool valaszto) : ListaAblak(QStringLiteral("frm_ProbaLista")) {
        setWindowTitle(QStringLiteral("Próba"));
        Qry->setSql(QStringList{QStringLiteral("SELECT ugyftipus, ugyftipus_nev, tagdij FROM ugyftipus"),
                                QStringLiteral("WHERE (1=1)"), QStringLiteral("ORDER BY ugyftipus_nev;")});
        Qry->setKulcsMezo(QStringLiteral("ugyftipus"));
        // The 0.67 and 0.33 shares split the grid width left after the 40 reserved pixels. For
        // example, a grid 600 wide gives qRound(560*0.67)=375 and qRound(560*0.33)=185, which is
        // what columnsShareTheWidth checks.
        setOszlopok({{QStringLiteral("ugyftipus_nev"), QStringLiteral("Tag típus"), 0.67, 0},
                     {QStringLiteral("tagdij"), QStringLiteral("Tagdíj"), 0.33, 0}},
                    40);
        setKereso(QStringLiteral("(1=1)"), QStringLiteral("ugyftipus_nev"));
        setRendezesMezo(QStringLiteral("ugyftipus_nev"));
        setValasztas(valaszto);
        aSzerkeszt =
            ujMuvelet(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
        // Each run of the edit action adds one, so the maintenance test can count how many ways of
        // pressing Enter or double clicking reached it.
        muvelet(aSzerkeszt, [this] { ++szerkesztve; });
    }
    QAction* aSzerkeszt;
    int szerkesztve = 0;
    // Reads the name of the query's current record, which tells which row the cursor is on.
    QString nev() const { return Qry->mezo(QStringLiteral("ugyftipus_nev")).toString(); }
};

// Shows and activates the window and waits until it is active, since focus checks and key clicks
// need an active window.
void aktival(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// A double click as the mouse makes it: press, release, then the double click.
void duplaKattintas(QTableView* racs) {
    // Clicks the centre of the current cell, so the first click does not move the cursor before
    // the double click.
    const QPoint p = racs->visualRect(racs->currentIndex()).center();
    QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(racs->viewport(), Qt::LeftButton, {}, p);
}

// Types one character the way a keyboard does (also the Hungarian letters).
void karakter(QWidget* w, const QString& ch) {
    // Sends Qt::Key_unknown with the character as text, so the window has to act on the text and
    // not the key code; this is how letters such as ö arrive.
    QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, ch, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, ch, Qt::NoModifier);
}

} // namespace

class TstListaAblak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keysInTheSearchBoxGoToTheGrid_data();
    void keysInTheSearchBoxGoToTheGrid();
    void letterTypedInTheGridGoesToTheSearchBox_data();
    void letterTypedInTheGridGoesToTheSearchBox();
    void searchFiltersAndBlankRestores();
    void titleClickSortsKeepsTheRowAndPaints();
    void firstSortColumnIsPaintedOnShow();
    void statusBarFollowsTheCursor();
    void pickModeReturnsTheChosenKey_data();
    void pickModeReturnsTheChosenKey();
    void closingReturnsMinusOne();
    void acceptingAnEmptyListIsRefused();
    void maintenanceModeEnterEdits();
    void columnsShareTheWidth();
    void actionsGoBeforeTheSharedOnesAndAreTraced();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets a fresh data folder and database. The five rows in name order are Ábel, Béla,
// Cili, Kata, Ödön; by tagdij they are Ödön 100, Kata 200, Béla 300, Cili 400, Ábel 500.
void TstListaAblak::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("lista"));
    m_db->exec(QStringLiteral("DELETE FROM ugyftipus"));
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij) VALUES "
                              "(1, 'Ábel', 500), (2, 'Béla', 300), (3, 'Ödön', 100), (4, 'Cili', 400), "
                              "(5, 'Kata', 200)"));
}

// Releases the database before the folder, the reverse of the order they were made in.
void TstListaAblak::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// Vertical movement keys pass focus from the search box to the grid, while Left and Home stay in
// the box to edit its text.
void TstListaAblak::keysInTheSearchBoxGoToTheGrid_data() {
    QTest::addColumn<int>("billentyu");
    QTest::addColumn<bool>("racsba");
    QTest::newRow("Up") << int(Qt::Key_Up) << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << true;
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << true;
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << true;
    QTest::newRow("Left stays") << int(Qt::Key_Left) << false;
    QTest::newRow("Home stays") << int(Qt::Key_Home) << false;
}

void TstListaAblak::keysInTheSearchBoxGoToTheGrid() {
    QFETCH(int, billentyu);
    QFETCH(bool, racsba);
    ProbaLista a(true);
    a.Qry->nyit();
    aktival(&a);
    QTRY_COMPARE(QApplication::focusWidget(), a.Edit1);
    QTest::keyClick(a.Edit1, Qt::Key(billentyu));
    // The cast gives both branches of the conditional the same pointer type.
    QCOMPARE(QApplication::focusWidget(), racsba ? static_cast<QWidget*>(a.DBGrid1) : a.Edit1);
}

void TstListaAblak::letterTypedInTheGridGoesToTheSearchBox_data() {
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<QString>("dobozban"); // "" = stays in the grid
    QTest::addColumn<QString>("aktualis");
    // A typed letter goes to the box in lower case and moves the cursor to the first name
    // beginning with it. A digit matches no name, so the list becomes empty. A minus sign and ß
    // stay in the grid and leave the box and the row as they were.
    QTest::newRow("capital letter") << "K"
                                    << "k"
                                    << "Kata";
    QTest::newRow("small letter") << "c"
                                  << "c"
                                  << "Cili";
    QTest::newRow("capital double acute") << "Ö"
                                          << "ö"
                                          << "Ödön";
    QTest::newRow("small accented") << "á"
                                    << "á"
                                    << "Ábel";
    QTest::newRow("digit") << "7"
                           << "7"
                           << "";
    QTest::newRow("minus stays") << "-"
                                 << ""
                                 << "Béla";
    QTest::newRow("foreign letter stays") << "ß"
                                          << ""
                                          << "Béla";
}

void TstListaAblak::letterTypedInTheGridGoesToTheSearchBox() {
    QFETCH(QString, beirt);
    QFETCH(QString, dobozban);
    QFETCH(QString, aktualis);
    ProbaLista a(true);
    a.Qry->nyit();
    aktival(&a);
    // A search already typed ("b": Ábel, Béla) is replaced, not extended.
    a.Edit1->setText(QStringLiteral("b"));
    QCOMPARE(a.Qry->rekordSzam(), 2);
    // Puts the cursor on key 2 (Béla), which is the row expected in the cases where the key stays
    // in the grid.
    QVERIFY(a.Qry->keres(QStringLiteral("ugyftipus"), 2));
    a.DBGrid1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.DBGrid1);

    karakter(a.DBGrid1, beirt);
    if (dobozban.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), a.DBGrid1);
        QCOMPARE(a.Edit1->text(), QStringLiteral("b"));
    } else {
        QCOMPARE(QApplication::focusWidget(), a.Edit1);
        QCOMPARE(a.Edit1->text(), dobozban);
        // The caret sits after the single character, so further typing extends the new search.
        QCOMPARE(a.Edit1->cursorPosition(), 1);
        // The new text searched the list.
        QVERIFY(a.Qry->sql().contains(QStringLiteral("LIKE")));
    }
    // An empty expected name means the new search left no rows, as with "7".
    if (aktualis.isEmpty())
        QVERIFY(a.Qry->ures());
    else
        QCOMPARE(a.nev(), aktualis);
}

void TstListaAblak::searchFiltersAndBlankRestores() {
    ProbaLista a(true);
    a.Qry->nyit();
    aktival(&a);
    // "l" matches Ábel, Béla and Cili. None of them begins with "l", so the cursor stays on the
    // first row, Ábel.
    a.Edit1->setText(QStringLiteral("l"));
    // Every name holding an "l", in name order; the cursor on the first beginning with it (none:
    // stays on the first row).
    QCOMPARE(a.Qry->rekordSzam(), 3);
    QCOMPARE(a.nev(), QStringLiteral("Ábel"));
    // The base clause from setKereso is kept and ANDed with the LIKE condition.
    QVERIFY(a.Qry->sorok().at(1).startsWith(QStringLiteral("WHERE (1=1) AND (")));
    QVERIFY(a.Qry->sorok().at(1).contains(QStringLiteral("ugyftipus_nev LIKE '%l%'")));
    // Béla begins with "b", so the cursor moves to it even though Ábel also matches and comes
    // first.
    a.Edit1->setText(QStringLiteral("b"));
    QCOMPARE(a.nev(), QStringLiteral("Béla"));
    // An empty search puts the WHERE line back exactly as it was set and brings back all five
    // rows.
    a.Edit1->setText(QString());
    QCOMPARE(a.Qry->rekordSzam(), 5);
    QCOMPARE(a.Qry->sorok().at(1), QStringLiteral("WHERE (1=1)"));
}

void TstListaAblak::titleClickSortsKeepsTheRowAndPaints() {
    ProbaLista a(true);
    a.Qry->nyit();
    aktival(&a);
    // Béla is second in name order, so position 2, counted from 1.
    QVERIFY(a.Qry->keres(QStringLiteral("ugyftipus"), 2)); // Béla, second by name
    QCOMPARE(a.Qry->pozicio(), 2);
    a.DBGrid1->setFocus();

    // Clicks 5 pixels inside the second title, Tagdíj.
    const int x = a.DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(a.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));

    QCOMPARE(a.Qry->sorok().at(2), QStringLiteral("ORDER BY tagdij;"));
    QCOMPARE(a.rendezesMezo(), QStringLiteral("tagdij"));
    // Same row, new place: 100, 200, 300 -> third.
    QCOMPARE(a.nev(), QStringLiteral("Béla"));
    // In tagdij order Ödön 100, Kata 200, Béla 300, Béla is at position 3, which is grid row 2
    // counting from 0.
    QCOMPARE(a.Qry->pozicio(), 3);
    QCOMPARE(a.DBGrid1->currentIndex().row(), 2);
    QCOMPARE(Seged::RendezettOszlopa(a.DBGrid1), 1);
    QCOMPARE(QApplication::focusWidget(), a.Edit1);

    // The sort column is painted in the sort colour, the other one is not (row 0 is not selected).
    const QImage kep = a.DBGrid1->viewport()->grab().toImage();
    // Samples the middle of row 0 (Ödön), which is not the current row, so selection colour cannot
    // hide the sort colour.
    const int y = a.DBGrid1->rowViewportPosition(0) + a.DBGrid1->rowHeight(0) / 2;
    const int x1 = a.DBGrid1->columnViewportPosition(1) + 3;
    const int x0 = a.DBGrid1->columnViewportPosition(0) + a.DBGrid1->columnWidth(0) - 3;
    // grab() returns device pixels, so the logical coordinates are scaled by devicePixelRatio.
    QCOMPARE(kep.pixelColor(x1 * kep.devicePixelRatio(), y * kep.devicePixelRatio()), Seged::RendezesSzin());
    QVERIFY(kep.pixelColor(x0 * kep.devicePixelRatio(), y * kep.devicePixelRatio()) != Seged::RendezesSzin());
}

void TstListaAblak::firstSortColumnIsPaintedOnShow() {
    ProbaLista a(true);
    a.Qry->nyit();
    a.show();
    // Showing the window alone, without activating it, already marks column 0 (ugyftipus_nev) as
    // the sort column.
    QCOMPARE(Seged::RendezettOszlopa(a.DBGrid1), 0);
}

void TstListaAblak::statusBarFollowsTheCursor() {
    ProbaLista a(true);
    a.Qry->nyit();
    aktival(&a);
    // The panel shows "row count: position". After two Down presses it reads "5: 3", and the
    // search "ka" leaves only Kata, giving "1: 1".
    QCOMPARE(a.StatusBar1Panel0->text(), QStringLiteral("5: 1"));
    a.DBGrid1->setFocus();
    QTest::keyClick(a.DBGrid1, Qt::Key_Down);
    QTest::keyClick(a.DBGrid1, Qt::Key_Down);
    QCOMPARE(a.StatusBar1Panel0->text(), QStringLiteral("5: 3"));
    QCOMPARE(a.nev(), QStringLiteral("Cili"));
    a.Edit1->setText(QStringLiteral("ka"));
    QCOMPARE(a.StatusBar1Panel0->text(), QStringLiteral("1: 1"));
    // With the query closed, both numbers drop to 0.
    a.Qry->zar();
    QCOMPARE(a.StatusBar1Panel0->text(), QStringLiteral("0: 0"));
}

void TstListaAblak::pickModeReturnsTheChosenKey_data() {
    QTest::addColumn<QString>("mod");
    QTest::newRow("Enter in the grid") << "racs";
    QTest::newRow("Enter in the search box") << "doboz";
    QTest::newRow("double click") << "dupla";
    QTest::newRow("Ctrl+Enter") << "ctrl";
    QTest::newRow("Elfogad button") << "gomb";
}

void TstListaAblak::pickModeReturnsTheChosenKey() {
    QFETCH(QString, mod);
    ScriptedDialogs dialogs;
    ProbaLista a(true);
    QVERIFY(a.aElfogad->isVisible());
    QString indulo;
    // The callback runs once the modal window named frm_ProbaLista is open inside Valaszt, and
    // drives it from there.
    modal::amikorNyitva(QStringLiteral("frm_ProbaLista"), [&](QDialog*) {
        indulo = a.nev();
        a.DBGrid1->setFocus();
        QTest::keyClick(a.DBGrid1, Qt::Key_Down); // Kata
        if (mod == QLatin1String("racs")) {
            QTest::keyClick(a.DBGrid1, Qt::Key_Return);
        } else if (mod == QLatin1String("doboz")) {
            // A keypad Enter arrives as Key_Enter with KeypadModifier, which differs from Return.
            QTest::keyClick(a.Edit1, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (mod == QLatin1String("dupla")) {
            duplaKattintas(a.DBGrid1);
        } else if (mod == QLatin1String("ctrl")) {
            QTest::keyClick(a.DBGrid1, Qt::Key_Return, Qt::ControlModifier);
        } else {
            QWidget* gomb = a.ToolBar1->widgetForAction(a.aElfogad);
            QTest::mouseClick(gomb, Qt::LeftButton);
        }
    });
    // Opens on the given key (Cili), chooses the row below.
    QCOMPARE(a.Valaszt(4), 5);
    QCOMPARE(indulo, QStringLiteral("Cili"));
    QCOMPARE(a.valasztottRekord().value(QStringLiteral("ugyftipus_nev")).toString(), QStringLiteral("Kata"));
    // Valaszt closes the query before it returns.
    QVERIFY(!a.Qry->aktiv());
    QVERIFY(dialogs.shown().isEmpty());
}

void TstListaAblak::closingReturnsMinusOne() {
    ProbaLista a(true);
    modal::amikorNyitva(QStringLiteral("frm_ProbaLista"), [&](QDialog*) {
        // Activates the window so the Escape key reaches the grid.
        QApplication::setActiveWindow(&a);
        // A key that is not in the list leaves the cursor on the first row.
        QCOMPARE(a.nev(), QStringLiteral("Ábel"));
        QTest::keyClick(a.DBGrid1, Qt::Key_Escape);
    });
    QCOMPARE(a.Valaszt(99), -1);
    QVERIFY(a.valasztottRekord().isEmpty());
    // Closing is recorded as the window name followed by the action name.
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_ProbaLista.aBezar"));
}

void TstListaAblak::acceptingAnEmptyListIsRefused() {
    ScriptedDialogs dialogs;
    ProbaLista a(true);
    bool nyitva = false;
    modal::amikorNyitva(QStringLiteral("frm_ProbaLista"), [&](QDialog*) {
        // This search matches nothing, so Return has no row to accept. The window stays open with
        // an error message and is then closed through aBezar.
        a.Edit1->setText(QStringLiteral("nincs ilyen"));
        QVERIFY(a.Qry->ures());
        QTest::keyClick(a.Edit1, Qt::Key_Return);
        nyitva = a.isVisible();
        a.aBezar->trigger();
    });
    QCOMPARE(a.Valaszt(-1), -1);
    QVERIFY(nyitva);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs kiválasztott sor.")});
}

void TstListaAblak::maintenanceModeEnterEdits() {
    // In maintenance mode Elfogad is hidden and disabled, and the default action becomes the
    // window's own edit action.
    ProbaLista a(false);
    QVERIFY(!a.aElfogad->isVisible());
    QVERIFY(!a.aElfogad->isEnabled());
    QCOMPARE(a.alapMuvelet(), a.aSzerkeszt);
    bool nyitva = false;
    modal::amikorNyitva(QStringLiteral("frm_ProbaLista"), [&](QDialog*) {
        QTest::keyClick(a.DBGrid1, Qt::Key_Return);
        QTest::keyClick(a.Edit1, Qt::Key_Return);
        duplaKattintas(a.DBGrid1);
        // Return in the grid, Return in the box, a double click and Ctrl+Return each run
        // aSzerkeszt once, giving the 4 checked below.
        QTest::keyClick(a.DBGrid1, Qt::Key_Return, Qt::ControlModifier);
        nyitva = a.isVisible();
        a.reject();
    });
    QCOMPARE(a.Valaszt(-1), -1);
    QVERIFY(nyitva);
    QCOMPARE(a.szerkesztve, 4);
}

void TstListaAblak::columnsShareTheWidth() {
    ProbaLista a(true);
    a.Qry->nyit();
    a.show();
    // Column widths are applied after the resize events are processed, hence the QTRY checks.
    a.resize(640, 400);
    QTRY_COMPARE(a.DBGrid1->columnWidth(0), qRound((a.DBGrid1->width() - 40) * 0.67));
    QCOMPARE(a.DBGrid1->columnWidth(1), qRound((a.DBGrid1->width() - 40) * 0.33));
    a.resize(420, 400);
    QTRY_COMPARE(a.DBGrid1->columnWidth(0), qRound((a.DBGrid1->width() - 40) * 0.67));
    // Once a vertical scroll bar is needed the columns still fit beside it.
    a.resize(420, 120);
    QTRY_VERIFY(a.DBGrid1->verticalScrollBar()->isVisible());
    QVERIFY(!a.DBGrid1->horizontalScrollBar()->isVisible());
    QCOMPARE(a.modell->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tagdíj"));
}

void TstListaAblak::actionsGoBeforeTheSharedOnesAndAreTraced() {
    ProbaLista a(false);
    const QList<QAction*> sav = a.ToolBar1->actions();
    QVERIFY(sav.indexOf(a.aSzerkeszt) >= 0);
    // The window's own actions come before the shared ones such as aKeres on the toolbar, and are
    // also added to the grid so their shortcuts work while it has focus.
    QVERIFY(sav.indexOf(a.aSzerkeszt) < sav.indexOf(a.aKeres));
    QVERIFY(a.DBGrid1->actions().contains(a.aSzerkeszt));
    a.Qry->nyit();
    aktival(&a);
    a.DBGrid1->setFocus();
    QTest::keyClick(a.DBGrid1, Qt::Key_F2);
    QCOMPARE(a.szerkesztve, 1);
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_ProbaLista.aSzerkeszt"));
    // Ctrl+F moves the focus back to the search box.
    QTest::keyClick(a.DBGrid1, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), a.Edit1);
}

QTEST_MAIN(TstListaAblak)
#include "tst_listaablak.moc"
