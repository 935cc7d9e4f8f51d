// The media-type window: picking, showing and hiding a type, renaming it, and the tab positions
// numbered again however the window is left. On the real server, offscreen.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"
#include "catalogue/TorzsTipus.h"
#include "catalogue/TorzsTipus_Szerkeszt.h"
#include "main/Main.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

// Qt Test fixture for the media-type window and its row editor. Before every test slot, init gives
// it a new temporary data folder and a test database named "tipus", and cleanup removes both
// afterwards, so no test sees another's changes.
class TstTipus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tabPositionsAreNumberedAgain_data();
    void tabPositionsAreNumberedAgain();
    void pickModeReturnsTheType();
    void windowShowsEveryTypeInNumberOrder();
    void megjelenitToggles_data();
    void megjelenitToggles();
    void editorRenamesAndHides();
    void refusedEditKeepsTheEditorOpen();
    void mainWindowActionOpensTheWindow();

private:
    // Reads the tabindex column ordered by type number, so element i of the list belongs to type i
    // + 1. The tests compare this list with their expected positions.
    QList<int> tabindexek() const;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

// The data folder is set up before the database is opened. cleanup tears the two down in the
// reverse order.
void TstTipus::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tipus"));
}

// The database goes first, then the folder it was created after, which is the reverse of init.
void TstTipus::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QList<int> TstTipus::tabindexek() const {
    QList<int> t;
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT tabindex FROM tipus ORDER BY tipus"));
    while (q.next())
        t << q.value(0).toInt();
    return t;
}

void TstTipus::tabPositionsAreNumberedAgain_data() {
    QTest::addColumn<QString>("lehet"); // types 1-6, one character each ('_' = empty)
    QTest::addColumn<QList<int>>("vart");
    // Only types 2, 4 and 5 are shown ('I'), so they get positions 0, 1 and 2 in type-number
    // order, and every hidden type gets -1.
    QTest::newRow("books and video hidden") << "NINIIN" << QList<int>{-1, 0, -1, 1, 2, -1};
    QTest::newRow("every type hidden") << "NNNNNN" << QList<int>{-1, -1, -1, -1, -1, -1};
    QTest::newRow("every type shown") << "IIIIII" << QList<int>{0, 1, 2, 3, 4, 5};
    // Type 2 gets an empty value and type 3 a lower-case 'i'. Both count as hidden, so only types
    // 1, 4 and 5 are numbered, as 0, 1 and 2.
    QTest::newRow("empty or lower case is hidden") << "I_iIIN" << QList<int>{0, -1, -1, 1, 2, -1};
}

void TstTipus::tabPositionsAreNumberedAgain() {
    QFETCH(QString, lehet);
    QFETCH(QList<int>, vart);
    // Positions left stale on purpose: the window must not trust them.
    m_db->exec(QStringLiteral("UPDATE tipus SET tabindex = 7"));
    // Character i sets lehet for type i + 1. For '_' an empty QString is passed to arg, so the
    // quotes stay empty and the column gets ''.
    for (int i = 0; i < lehet.size(); ++i)
        m_db->exec(QStringLiteral("UPDATE tipus SET lehet = '%1' WHERE tipus = %2")
                       .arg(lehet[i] == QLatin1Char('_') ? QString() : QString(lehet[i]))
                       .arg(i + 1));
    // Closed with Esc, without accepting.
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"),
                        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    // The handler is registered first because the call does not return until the window has
    // closed. With no starting type and no pick mode, closing with Esc yields -1.
    QCOMPARE(TipusValaszt(-1, false), -1);
    QCOMPARE(tabindexek(), vart);
    // Esc counts as the window's close action in the last-action record.
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_TorzsTipus.aBezar"));
}

void TstTipus::pickModeReturnsTheType() {
    // Type 1 is hidden, so accepting later must still renumber the shown types only.
    m_db->exec(QStringLiteral("UPDATE tipus SET lehet = 'N' WHERE tipus = 1"));
    QString indulo;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        // In pick mode the accept action must be both visible and enabled.
        QVERIFY(w->aElfogad->isVisible() && w->aElfogad->isEnabled());
        // Records the row that is current on opening. With starting type 3 this is expected to be
        // "Videó".
        indulo = w->Qry->mezo(QStringLiteral("tipus_nev")).toString();
        // The search box moves to the first name beginning with the text, the list stays whole.
        w->Edit1->setText(QStringLiteral("KÖ"));
        // Typing in the search box must not filter the list: all six types stay listed.
        QCOMPARE(w->Qry->rekordSzam(), 6);
        // "KÖ" lands on type 1, "Könyv".
        QCOMPARE(w->Qry->mezo(QStringLiteral("tipus")).toInt(), 1);
        // "KOT" moves to "Kotta", type 4. Return in the grid then accepts, because the window is
        // in pick mode.
        w->Edit1->setText(QStringLiteral("KOT"));
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    });
    // The window starts on type 3 and returns the type that was current when it was accepted.
    QCOMPARE(TipusValaszt(3, true), 4);
    QCOMPARE(indulo, QStringLiteral("Videó"));
    // Accepting renumbers as well.
    QCOMPARE(tabindexek(), (QList<int>{-1, 0, 1, 2, 3, -1}));
}

void TstTipus::windowShowsEveryTypeInNumberOrder() {
    QStringList nevek, cimek;
    QString cim, panel;
    // These start as true so that the later checks for false pass only if the handler really ran
    // and read the window.
    bool elfogad = true, keresoEszkoztaron = true;
    // The values are gathered while the window is open and compared only after it has closed.
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        for (int r = 0; r < w->Qry->rekordSzam(); ++r)
            nevek << w->Qry->szoveg(r, w->Qry->mezoIndex(QStringLiteral("tipus_nev")));
        cimek = {w->modell->headerData(0, Qt::Horizontal).toString(),
                 w->modell->headerData(1, Qt::Horizontal).toString()};
        cim = w->windowTitle();
        panel = w->Panel1->text();
        elfogad = w->aElfogad->isVisible();
        keresoEszkoztaron = w->ToolBar1->actions().contains(w->aKeres);
        // The flag column shows a picture, not the letter.
        QVERIFY(w->Lista->kepesOszlop(1));
        // Name column: the grid less 117 pixels.
        QCOMPARE(w->DBGrid1->columnWidth(0), w->DBGrid1->width() - 117);
        // reject closes the window without a result. The return value of the call below is not
        // checked.
        w->reject();
    });
    TipusValaszt(-1, false);
    QCOMPARE(nevek, (QStringList{"Könyv", "Zene", "Videó", "Kotta", "Folyóirat", "Egyéb"}));
    QCOMPARE(cimek, (QStringList{"Médiatípus", "Látszik?"}));
    QCOMPARE(cim, QStringLiteral("Tipusok"));
    // The panel text ends in two blanks.
    QCOMPARE(panel, QStringLiteral("Média típusok  "));
    QVERIFY(!elfogad);
    QVERIFY(!keresoEszkoztaron);
}

// Only 'I' toggles to 'N'. An empty value, 'N' or any other value toggles to 'I'.
void TstTipus::megjelenitToggles_data() {
    QTest::addColumn<QString>("elotte");
    QTest::addColumn<QString>("utana");
    QTest::newRow("shown becomes hidden") << "I"
                                          << "N";
    QTest::newRow("hidden becomes shown") << "N"
                                          << "I";
    QTest::newRow("empty becomes shown") << ""
                                         << "I";
    QTest::newRow("anything else becomes shown") << "x"
                                                 << "I";
}

void TstTipus::megjelenitToggles() {
    QFETCH(QString, elotte);
    QFETCH(QString, utana);
    // Sets the starting value for type 2. The window opens on type 2 because that is passed as its
    // starting type.
    m_db->exec(QStringLiteral("UPDATE tipus SET lehet = '%1' WHERE tipus = 2").arg(elotte));
    QString racsban;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        QCOMPARE(w->Qry->mezo(QStringLiteral("tipus")).toInt(), 2);
        // The toggle is checked against the database while the window is still open. The current
        // row must stay on type 2 and show the new value.
        w->aLatszik->trigger();
        // Written at once and shown on the same row.
        QCOMPARE(w->Qry->mezo(QStringLiteral("tipus")).toInt(), 2);
        racsban = w->Qry->mezo(QStringLiteral("lehet")).toString();
        QCOMPARE(m_db->value(QStringLiteral("SELECT lehet FROM tipus WHERE tipus = 2")).toString(), utana);
        w->reject();
    });
    TipusValaszt(2, false);
    QCOMPARE(racsban, utana);
    // Closing with reject() directly leaves the toggle as the last recorded action. Esc, in the
    // first test, records aBezar instead.
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_TorzsTipus.aLatszik"));
}

void TstTipus::editorRenamesAndHides() {
    int megsemmel = 0;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        // The editor's handler is registered inside the list's handler, before F2, because F2
        // opens the editor while the list window is itself modal.
        modal::amikorNyitva(QStringLiteral("frm_TorzsTipus_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsTipus_Szerkeszt*>(e);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Tipus szerkesztés"));
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("Zene"));
            // Type 2, "Zene", is shown at the start.
            QVERIFY(sz->DBCheckBox1->isChecked());
            sz->DBEdit1->setText(QStringLiteral("Hangfelvétel"));
            sz->DBCheckBox1->setChecked(false);
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        QTest::keyClick(w->DBGrid1, Qt::Key_F2);
        // After OK the grid row shows the new name without the window being reopened.
        QCOMPARE(w->Qry->mezo(QStringLiteral("tipus_nev")).toString(), QStringLiteral("Hangfelvétel"));
        w->reject();
    });
    TipusValaszt(2, false);
    // Enter in the grid edits when not picking; Mégsem leaves the row as it was.
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsTipus_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsTipus_Szerkeszt*>(e);
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("Hangfelvétel"));
            sz->DBEdit1->setText(QStringLiteral("Eldobott"));
            sz->DBCheckBox1->setChecked(true);
            QTest::mouseClick(sz->btnMegsem, Qt::LeftButton);
            // Counts the editor's runs, so the check below proves that Return opened exactly one
            // editor.
            ++megsemmel;
        });
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        w->reject();
    });
    TipusValaszt(2, false);
    QCOMPARE(megsemmel, 1);
    // Only the values confirmed with OK are stored: the new name and 'N'. The cancelled "Eldobott"
    // and the re-ticked box are discarded.
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(tipus_nev, '|', lehet) FROM tipus WHERE tipus = 2"))
                 .toString(),
             QStringLiteral("Hangfelvétel|N"));
    // Type 2 is now hidden and type 6 is hidden in the fixture, so types 1, 3, 4 and 5 get
    // positions 0 to 3.
    QCOMPARE(tabindexek(), (QList<int>{0, -1, 1, 2, 3, -1}));
}

void TstTipus::refusedEditKeepsTheEditorOpen() {
    // A server trigger refuses any update that leaves the name empty, with SQLSTATE 45000 and the
    // text "Ures nev".
    m_db->exec(
        QStringLiteral("CREATE TRIGGER tipus_proba BEFORE UPDATE ON tipus FOR EACH ROW "
                       "IF NEW.tipus_nev = '' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ures nev'; "
                       "END IF"));
    // Records the message boxes shown, which the checks at the end read.
    ScriptedDialogs dialogs;
    bool nyitva = false;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsTipus*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsTipus_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsTipus_Szerkeszt*>(e);
            sz->DBEdit1->setText(QString());
            sz->btnOK->click();
            // Taken right after the refused OK. The editor must still be open.
            nyitva = sz->isVisible();
            sz->DBEdit1->setText(QStringLiteral("Könyvek"));
            // The second OK, with a valid name, is accepted by the trigger and stored for type 1.
            sz->btnOK->click();
        });
        // The edit action works on the current row, which is type 1 because 1 is the starting type
        // below.
        w->aSzerkeszt->trigger();
        w->reject();
    });
    TipusValaszt(1, false);
    QVERIFY(nyitva);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    // The error text starts with the generic Hungarian line and a CR LF, then carries the server's
    // own message.
    QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n")));
    QVERIFY(dialogs.lastText().contains(QStringLiteral("Ures nev")));
    QCOMPARE(m_db->value(QStringLiteral("SELECT tipus_nev FROM tipus WHERE tipus = 1")).toString(),
             QStringLiteral("Könyvek"));
}

void TstTipus::mainWindowActionOpensTheWindow() {
    MediatipusTelepit();
    // The main window opens the program's own connection (Qt's default one).
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tipusfo"), QStringLiteral("fixture"));
    // Writes a profile from the test database's connection string under the name "Teszt".
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    // Types 1 and 3 are hidden here. Type 6 is hidden in the fixture, which gives the expected
    // positions {-1, 0, -1, 1, 2, -1}.
    m_db->exec(QStringLiteral("UPDATE tipus SET lehet = 'N' WHERE tipus IN (1, 3)"));
    auto m = std::make_unique<Tfrm_Main>();
    // The main window must have started without failure before its actions are used.
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QApplication::setActiveWindow(m.get());
    // Waits until the main window is active before its action is triggered.
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    // The current user must be an administrator for the action to be enabled and the window to
    // open.
    QVERIFY(Jogok::rendszergazda());
    QAction* a = m->muvelet(QStringLiteral("aMediatipus"));
    QVERIFY(a->isEnabled());
    // Every window that opens is counted and closed with Esc.
    int nyitas = 0;
    bool valaszto = true;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        ++nyitas;
        // Opened from the main window, the media-type window is not in pick mode.
        valaszto = static_cast<Tfrm_TorzsTipus*>(d)->valasztas();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    a->trigger();
    QVERIFY(!valaszto);
    // Once: the administrator-only action runs its handler only through its rights check.
    QCOMPARE(nyitas, 1);
    // Closing with Esc after opening from the main window still renumbers the tab positions.
    QCOMPARE(tabindexek(), (QList<int>{-1, 0, -1, 1, 2, -1}));

    // Without the right the window does not open, whatever way the action reaches it.
    Jogok::setRendszergazda(false);
    ScriptedDialogs dialogs;
    nyitas = 0;
    modal::amikorNyitva(QStringLiteral("frm_TorzsTipus"), [&](QDialog* d) {
        ++nyitas;
        d->reject();
    });
    a->trigger();
    // The refusal shows exactly one error message, and it is the missing-right text.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs jogosultság a művelethez.")});
    // Gives a window opened through a queued call time to appear, so that the zero count below
    // means something.
    QTest::qWait(100);
    QCOMPARE(nyitas, 0);
}

QTEST_MAIN(TstTipus)
#include "tst_tipus.moc"
