// The main window's record actions on items and members: new item, further copies, edit, discard
// with a reason, delete, restore, and what the list's filters show afterwards.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "catalogue/Szerk_Tetel.h"
#include "catalogue/TetelMuveletek.h"
#include "main/Racsok.h"
#include "main/Main.h"
#include "ui/ListaNezet.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Reads the integer in column `mezo` from every record of the dataset and sorts the values, so
// that tests compare which keys are listed and ignore the grid's order. An empty dataset gives an
// empty list.
QList<int> kulcsok(Adathalmaz* ds, const char* mezo = "konyv") {
    QList<int> k;
    for (int r = 0; r < ds->rekordSzam(); ++r)
        k << ds->ertek(r, ds->mezoIndex(QString::fromLatin1(mezo))).toInt();
    std::sort(k.begin(), k.end());
    return k;
}

// Answers the delete-or-discard choice with option `index` (0 discard, 1 delete; -1 cancel).
void opcio(int index) {
    // The handler is registered before the action fires and answers the next `frm_Radio` dialog.
    // `index` selects `RadioButton(index+1)`: 0 checks RadioButton1 (discard) and 1 checks
    // RadioButton2 (delete). A negative index clicks `btnMegsem` and never touches the radio
    // buttons.
    amikorNyitva(QStringLiteral("frm_Radio"), [index](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Selejtezés / törlés"));
        QVERIFY(elem<QRadioButton>(d, "RadioButton1")->isChecked()); // discard preselected
        QCOMPARE(elem<QRadioButton>(d, "RadioButton2")->text(), QStringLiteral("Törlés"));
        if (index < 0) {
            QTest::mouseClick(elem<QPushButton>(d, "btnMegsem"), Qt::LeftButton);
            return;
        }
        elem<QRadioButton>(d, qPrintable(QStringLiteral("RadioButton%1").arg(index + 1)))->setChecked(true);
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
}

// Picks the discard reason named `nev`, or closes the list without a choice when empty.
void ok(const QString& nev) {
    // Typing the name into `Edit1` narrows the reason grid. `QTRY_COMPARE` waits until exactly one
    // row is left before `aElfogad` is triggered, so the accepted reason is the named one and not
    // simply the first row.
    amikorNyitva(QStringLiteral("frm_Torzsadat"), [nev](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Selejtezés oka"));
        if (nev.isEmpty()) {
            d->reject();
            return;
        }
        elem<QLineEdit>(d, "Edit1")->setText(nev);
        QTRY_COMPARE(elem<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        elem<QAction>(d, "aElfogad")->trigger();
    });
}

} // namespace

// `init` and `cleanup` give every test function, and every data row, its own temporary data
// folder, database and main window. Nothing carries over from one test to the next.
class TstTetelmuveletek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newItemOnEachTab_data();
    void newItemOnEachTab();
    void cancelledNewItemStillRereadsTheList();
    void editOpensTheTabsEditor();
    void editOnAnEmptyListStartsANewItem();
    void furtherCopies_data();
    void furtherCopies();
    void discardWithAReasonAndRestore();
    void discardWithoutAReasonChangesNothing();
    void deleteAndRestore_data();
    void deleteAndRestore();
    void memberDelete();
    void memberDeleteTellsHeldItemsAndRestores_data();
    void memberDeleteTellsHeldItemsAndRestores();
    void searchedListFollowsEveryChange_data();
    void searchedListFollowsEveryChange();

private:
    std::unique_ptr<Tfrm_Main> indit();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

// Runs once, before any test function starts.
void TstTetelmuveletek::initTestCase() {
    TetelMuveletekTelepit();
}

// Seeds four live items: 1 and 2 of type 1, 3 of type 2 and 4 of type 5. The highest key is 4, so
// the tests expect a new item to get key 5. The profile is written with the connection string of
// this database, so the main window opens on it.
void TstTetelmuveletek::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("muv"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, torolve, selejt) VALUES (1, 1, 'Abigél', 'N', 'N'), "
               "(2, 1, 'Pál utcai fiúk', 'N', 'N'), (3, 2, 'Kék album', 'N', 'N'), (4, 5, 'Népszabadság', "
               "'N', 'N')");
}

// The database is released first and the folder holding the data files is removed after it.
void TstTetelmuveletek::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// Aborts the whole run if the main window fails to start, because no later check on it could mean
// anything.
std::unique_ptr<Tfrm_Main> TstTetelmuveletek::indit() {
    auto w = std::make_unique<Tfrm_Main>();
    if (w->inditasSikertelen()) qFatal("start-up failed");
    return w;
}

// One row per tab: the action that switches to the tab, the type the new item must get, and the
// object name of the editor that tab opens.
void TstTetelmuveletek::newItemOnEachTab_data() {
    QTest::addColumn<QString>("ful");
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("forma");
    QTest::newRow("books") << "aKonyvek" << 1 << "frm_Szerk_Konyv";
    QTest::newRow("music") << "aCDZene" << 2 << "frm_Szerk_Zene";
    QTest::newRow("sheet music") << "aKotta" << 4 << "frm_Szerk_Kotta";
}

// Key 5 follows the seeded maximum of 4 and is shown zero-padded to eight digits in `DBEdit1`. The
// `aUj` action must stay enabled on each of these tabs. After saving, the new row must carry the
// tab's type and must be the list's current record.
void TstTetelmuveletek::newItemOnEachTab() {
    QFETCH(QString, ful);
    QFETCH(int, tipus);
    QFETCH(QString, forma);
    auto w = indit();
    w->muvelet(ful)->trigger();
    QVERIFY(w->muvelet("aUj")->isEnabled());
    // The editor is modal and opens inside `trigger()`, so its handler is queued first.
    amikorNyitva(forma, [](QDialog* d) {
        QCOMPARE(elem<QLineEdit>(d, "DBEdit1")->text(), QStringLiteral("00000005"));
        elem<QLineEdit>(d, "DBEdit13")->setFocus();
        gepel(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Új tétel"));
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
    w->muvelet("aUj")->trigger();
    QCOMPARE(m_db->value("SELECT tipus FROM konyv WHERE konyv = 5").toInt(), tipus);
    // The list shows the new item as its current row.
    QVERIFY(kulcsok(w->Qry).contains(5));
    QCOMPARE(w->Qry->mezo("konyv").toInt(), 5);
}

void TstTetelmuveletek::cancelledNewItemStillRereadsTheList() {
    // The books tab lists only type 1, which is items 1 and 2.
    auto w = indit();
    QCOMPARE(kulcsok(w->Qry), (QList<int>{1, 2}));
    amikorNyitva("frm_Szerk_Konyv", [this](QDialog* d) {
        // Another workstation adds an item meanwhile.
        m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (9, 1, 'Máshol')");
        d->reject();
    });
    w->muvelet("aUj")->trigger();
    QCOMPARE(kulcsok(w->Qry), (QList<int>{1, 2, 9}));
}

// The window is shown and exposed because the later double click needs real cell geometry from
// `visualRect`.
void TstTetelmuveletek::editOpensTheTabsEditor() {
    auto w = indit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The periodical tab: switch by its tab index.
    for (int i = 0; i < w->fulsav()->count(); ++i)
        if (w->fulSlot(i) == 4) w->fulsav()->setCurrentIndex(i);
    // Item 4 is the only seeded item of type 5, so after the switch it must be the current record.
    QCOMPARE(w->Qry->mezo("konyv").toInt(), 4);
    amikorNyitva("frm_Szerk_Folyoirat", [](QDialog* d) {
        QCOMPARE(elem<QLineEdit>(d, "DBEdit13")->text(), QStringLiteral("Népszabadság"));
        auto* cim = elem<QLineEdit>(d, "DBEdit13");
        cim->setFocus();
        // `end(false)` moves the cursor to the end of the existing title, so the typed text is
        // appended to it.
        cim->end(false);
        gepel(cim, QStringLiteral(" 1990"));
        // Ctrl+Return is expected to save the editor, as the database check after the double click
        // shows.
        QTest::keyClick(cim, Qt::Key_Return, Qt::ControlModifier);
    });
    // A double click on the grid runs the same action.
    QTableView* racs = w->racs(4);
    racs->setFocus();
    // Aims at the centre of the cell in row 0, column 1. The single click focuses that row before
    // the double click opens the editor on it.
    const QPoint hely = racs->visualRect(racs->model()->index(0, 1)).center();
    QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, hely);
    QTest::mouseDClick(racs->viewport(), Qt::LeftButton, {}, hely);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = 4").toString(),
             QStringLiteral("Népszabadság 1990"));
    // The open dataset must show the new title as well as the table, so the edit rereads the
    // current row.
    QCOMPARE(w->Qry->mezo("cim").toString(), QStringLiteral("Népszabadság 1990"));
}

void TstTetelmuveletek::editOnAnEmptyListStartsANewItem() {
    // Removes every type 1 item. The books list starts empty, while items 3 and 4 remain, so the
    // next key is still 5.
    m_db->exec("DELETE FROM konyv WHERE tipus = 1");
    auto w = indit();
    QVERIFY(w->Qry->ures());
    amikorNyitva("frm_Szerk_Konyv", [](QDialog* d) {
        QCOMPARE(elem<QLineEdit>(d, "DBEdit1")->text(), QStringLiteral("00000005"));
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
    // With no current row, `aSzerkeszt` opens the new-item editor instead of editing. Saving must
    // leave exactly key 5 in the list.
    w->muvelet("aSzerkeszt")->trigger();
    QCOMPARE(kulcsok(w->Qry), QList<int>{5});
}

void TstTetelmuveletek::furtherCopies_data() {
    QTest::addColumn<QString>("darab"); // typed into the number box; empty: cancelled
    QTest::addColumn<QList<int>>("lista");
    // Three copies take keys 5, 6 and 7, the next keys after 4. Zero, cancel and 1001 leave the
    // list at {1, 2}; only 1001 exceeds `TobbPeldanyLegfeljebb` and raises the error.
    QTest::newRow("three more") << "3" << QList<int>{1, 2, 5, 6, 7};
    QTest::newRow("zero: the call is made, nothing added") << "0" << QList<int>{1, 2};
    QTest::newRow("cancelled") << QString() << QList<int>{1, 2};
    QTest::newRow("over the limit: refused") << "1001" << QList<int>{1, 2};
}

void TstTetelmuveletek::furtherCopies() {
    QFETCH(QString, darab);
    QFETCH(QList<int>, lista);
    auto w = indit();
    // Item 2 is made current because the copies are made from the current record.
    QVERIFY(w->Qry->keres("konyv", 2));
    amikorNyitva("frm_Inp", [darab](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Darabszám"));
        auto* e = elem<QLineEdit>(d, "Edit1");
        // The number box opens with "0". `selectAll` makes the typed count replace that value
        // instead of adding to it.
        QCOMPARE(e->text(), QStringLiteral("0"));
        if (darab.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Escape);
            return;
        }
        e->selectAll();
        gepel(e, darab);
        QTest::keyClick(e, Qt::Key_Return);
    });
    // Created before the trigger so that it records the error message the action may show.
    ScriptedDialogs dialogs;
    w->muvelet("aUj2")->trigger();
    QCOMPARE(kulcsok(w->Qry), lista);
    // The cancelled row has an empty string, and its `toInt()` is 0, so only the row with 1001
    // expects the limit message.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             darab.toInt() > TetelMuveletek::TobbPeldanyLegfeljebb
                 ? QStringList{QStringLiteral("Egyszerre legfeljebb 1000 példány készíthető.")}
                 : QStringList());
    // The copies are items of the same type with the copied item's data, on the shelf.
    QCOMPARE(
        m_db->value("SELECT COUNT(*) FROM konyv WHERE konyv > 4 AND (tipus <> 1 OR cim <> 'Pál utcai fiúk' "
                    "OR polcon <> 'I' OR torolve <> 'N')")
            .toInt(),
        0);
}

void TstTetelmuveletek::discardWithAReasonAndRestore() {
    // Two reasons are offered so that the lookup by name has to pick key 4 and not just the only
    // row.
    m_db->exec(
        "INSERT INTO selejtok (selejtok, selejtok_nev) VALUES (3, 'Elhasználódott'), (4, 'Elveszett')");
    auto w = indit();
    QVERIFY(w->Qry->keres("konyv", 2));
    ScriptedDialogs dialogs;
    // The confirmation, the choice between discard and delete, and the reason are all answered
    // before the trigger, because all three are asked during `aTorol`.
    dialogs.answerKerdes(true);
    opcio(0);
    ok(QStringLiteral("Elveszett"));
    w->muvelet("aTorol")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes), QStringList{"Valóban selejtezzem a tételt?"});
    QSqlQuery q = m_db->exec("SELECT torolve, selejt, selejtok, dat_selejt FROM konyv WHERE konyv = 2");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("I"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("I"));
    QCOMPARE(q.value(2).toInt(), 4);
    // A discard marks the item as both deleted and discarded, stores the reason key and stamps
    // today's date.
    QCOMPARE(q.value(3).toDate(), QDate::currentDate());
    // Gone from the normal list and from "Törölt tételek", listed under "Selejtezett tételek".
    QCOMPARE(kulcsok(w->Qry), QList<int>{1});
    w->muvelet("aSzur5")->trigger();
    QCOMPARE(kulcsok(w->Qry), QList<int>{});
    w->muvelet("aSzur4")->trigger();
    QCOMPARE(kulcsok(w->Qry), QList<int>{2});

    // Restore from the discarded list.
    QVERIFY(w->muvelet("aHelyreallit")->isEnabled());
    dialogs.answerKerdes(true);
    w->muvelet("aHelyreallit")->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Valóban helyreállítsam a tételt?"));
    q = m_db->exec("SELECT torolve, selejt, selejtok, dat_selejt FROM konyv WHERE konyv = 2");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("N"));
    // Restoring clears both flags, sets the reason key to -1 and nulls the date. The discarded
    // list then rereads to empty, and `aSzur0` shows item 2 live again.
    QCOMPARE(q.value(2).toInt(), -1);
    QVERIFY(q.value(3).isNull());
    QCOMPARE(kulcsok(w->Qry), QList<int>{});
    w->muvelet("aSzur0")->trigger();
    QCOMPARE(kulcsok(w->Qry), (QList<int>{1, 2}));
}

// Three failed attempts in a row: reason list closed, confirmation answered No, and choice dialog
// cancelled. None of them may flag any item or change the list.
void TstTetelmuveletek::discardWithoutAReasonChangesNothing() {
    m_db->exec("INSERT INTO selejtok (selejtok, selejtok_nev) VALUES (3, 'Elhasználódott')");
    auto w = indit();
    ScriptedDialogs dialogs;
    // Confirmed, but the reason list was closed without a choice.
    dialogs.answerKerdes(true);
    opcio(0);
    ok(QString());
    w->muvelet("aTorol")->trigger();
    // Answered No.
    dialogs.answerKerdes(false);
    opcio(0);
    w->muvelet("aTorol")->trigger();
    // The choice cancelled.
    opcio(-1);
    w->muvelet("aTorol")->trigger();
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv WHERE torolve = 'I' OR selejt = 'I'").toInt(), 0);
    QCOMPARE(kulcsok(w->Qry), (QList<int>{1, 2}));
}

void TstTetelmuveletek::deleteAndRestore_data() {
    QTest::addColumn<bool>("igen");
    QTest::newRow("confirmed") << true;
    QTest::newRow("answered no") << false;
}

void TstTetelmuveletek::deleteAndRestore() {
    QFETCH(bool, igen);
    auto w = indit();
    QVERIFY(w->Qry->keres("konyv", 1));
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(igen);
    opcio(1);
    w->muvelet("aTorol")->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Valóban töröljem a tételt?"));
    // `CONCAT(torolve, selejt)` gives "IN" for a plain delete (deleted, not discarded) and "NN"
    // when the answer was No.
    QCOMPARE(m_db->value("SELECT CONCAT(torolve, selejt) FROM konyv WHERE konyv = 1").toString(),
             igen ? QStringLiteral("IN") : QStringLiteral("NN"));
    QCOMPARE(kulcsok(w->Qry), (igen ? QList<int>{2} : QList<int>{1, 2}));
    // With No answered nothing was deleted, so there is nothing to restore.
    if (!igen) return;
    w->muvelet("aSzur5")->trigger();
    QCOMPARE(kulcsok(w->Qry), QList<int>{1});
    // Item 1 is shown in this list, yet `aTorol` must be disabled there.
    QVERIFY(!w->muvelet("aTorol")->isEnabled());
    dialogs.answerKerdes(true);
    w->muvelet("aHelyreallit")->trigger();
    // "NN-1" is N, N and the reason key -1 joined together. The deleted list then rereads to
    // empty.
    QCOMPARE(m_db->value("SELECT CONCAT(torolve, selejt, selejtok) FROM konyv WHERE konyv = 1").toString(),
             QStringLiteral("NN-1"));
    QCOMPARE(kulcsok(w->Qry), QList<int>{});
}

// On the members tab, `aTorol` asks only the confirmation. No choice dialog is queued, and only
// member 2 may end up flagged.
void TstTetelmuveletek::memberDelete() {
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, torolve) VALUES (1, 'Kiss Anna', 'N'), (2, 'Nagy "
               "Béla', 'N')");
    auto w = indit();
    w->muvelet("aTagok")->trigger();
    QVERIFY(w->QryUgyf->keres("ugyfel", 2));
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    w->muvelet("aTorol")->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(
        m_db->value("SELECT GROUP_CONCAT(ugyfel ORDER BY ugyfel) FROM ugyfel WHERE torolve = 'I'").toString(),
        QStringLiteral("2"));
    // No member editor yet: new and edit do nothing on the members tab, and items stay untouched.
    w->muvelet("aUj")->trigger();
    w->muvelet("aSzerkeszt")->trigger();
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM ugyfel").toInt(), 2);
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv WHERE torolve = 'I'").toInt(), 0);
}

void TstTetelmuveletek::memberDeleteTellsHeldItemsAndRestores_data() {
    // The count of items lent to member 2. The message must show the same number.
    QTest::addColumn<int>("nala"); // items lent to the member
    QTest::addColumn<bool>("igen");
    QTest::newRow("holds nothing") << 0 << true;
    QTest::newRow("holds two items") << 2 << true;
    QTest::newRow("holds an item, answered no") << 1 << false;
}

// Deleting a member says how many items she still holds; afterwards her row is in the list as
// deleted (greyed, "Helyreállít" offered), and "Helyreállít" makes her a live member again.
void TstTetelmuveletek::memberDeleteTellsHeldItemsAndRestores() {
    QFETCH(int, nala);
    QFETCH(bool, igen);
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, torolve) VALUES (1, 'Kiss Anna', 'N'), (2, 'Nagy "
               "Béla', 'N')");
    // Items with a key up to `nala` are lent to member 2: off the shelf and issued today. With 0
    // no item matches; with 2 items 1 and 2 match.
    m_db->exec(
        QStringLiteral("UPDATE konyv SET ugyfel = 2, polcon = 'N', dat_kiadva = CURDATE() WHERE konyv <= %1")
            .arg(nala));
    // An item set aside in an open lending window is not held yet.
    m_db->exec("UPDATE konyv SET ugyfel = 2, polcon = 'I' WHERE konyv = 4");
    auto w = indit();
    w->muvelet("aTagok")->trigger();
    ListaNezet* lista = nullptr;
    // Finds the list view built on `DBGrid10` so that the text colour of a member row can be read.
    for (ListaNezet* l : w->findChildren<ListaNezet*>())
        if (l->racs()->objectName() == QLatin1String("DBGrid10")) lista = l;
    QVERIFY(lista);
    // Packs the current row's key, deleted flag, text colour (compared with
    // `TagSzinek::toroltSzin()`) and the enabled state of `aTorol` and `aHelyreallit` into one
    // string. A single compare then checks all five values.
    auto sorAllapot = [&] {
        const int sor = w->QryUgyf->aktualisSor();
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(w->QryUgyf->mezo("ugyfel").toInt())
            .arg(w->QryUgyf->mezo("torolve").toString())
            .arg(lista->sorSzinei(sor).szoveg == TagSzinek::toroltSzin() ? "szürke" : "sima")
            .arg(w->muvelet("aTorol")->isEnabled() ? "törölhető" : "-")
            .arg(w->muvelet("aHelyreallit")->isEnabled() ? "helyreállítható" : "-");
    };
    QVERIFY(w->QryUgyf->keres("ugyfel", 2));
    QCOMPARE(sorAllapot(), QStringLiteral("2|N|sima|törölhető|-"));

    ScriptedDialogs dialogs;
    dialogs.answerKerdes(igen);
    w->muvelet("aTorol")->trigger();
    QCOMPARE(dialogs.lastText(),
             nala > 0
                 ? QStringLiteral("A tagnál még %1 kölcsönzött tétel van. Valóban töröljem a sort?").arg(nala)
                 : QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(m_db->value("SELECT torolve FROM ugyfel WHERE ugyfel = 2").toString(),
             igen ? QStringLiteral("I") : QStringLiteral("N"));
    // The deleted member stays in the list, so the record count is still 2 whatever the answer.
    QCOMPARE(w->QryUgyf->rekordSzam(), 2);
    QCOMPARE(sorAllapot(),
             igen ? QStringLiteral("2|I|szürke|-|helyreállítható") : QStringLiteral("2|N|sima|törölhető|-"));
    if (!igen) return;

    dialogs.answerKerdes(true);
    w->muvelet("aHelyreallit")->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Valóban helyreállítsam a tagot?"));
    QCOMPARE(m_db->value("SELECT GROUP_CONCAT(torolve ORDER BY ugyfel) FROM ugyfel").toString(),
             QStringLiteral("N,N"));
    QCOMPARE(sorAllapot(), QStringLiteral("2|N|sima|törölhető|-"));
    // Her loans are untouched by either.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv WHERE ugyfel = 2 AND polcon = 'N'").toInt(), nala);
}

// What a search in mode "Szűr" must show after a change made from the main window: exactly the rows
// of the literal twelve-field clause at that moment, never the keys of the search before the change.
void TstTetelmuveletek::searchedListFollowsEveryChange_data() {
    // `szuro` picks the `aSzur` action used before searching. Only the restore row uses 5, the
    // filter that lists the deleted item 8.
    QTest::addColumn<QString>("eset");
    QTest::addColumn<int>("szuro");
    QTest::addColumn<int>("aktualis"); // the current row after the change (0: not checked)
    QTest::newRow("new matching item") << "uj" << 0 << 9;
    QTest::newRow("further copies") << "pelda" << 0 << 0;
    QTest::newRow("edited so it no longer matches") << "nemillik" << 0 << 0;
    QTest::newRow("edited so it matches") << "illik" << 0 << 0;
    QTest::newRow("deleted") << "torol" << 0 << 0;
    QTest::newRow("restored") << "helyreallit" << 5 << 0;
    QTest::newRow("F5 after another workstation's change") << "frissit" << 0 << 0;
}

void TstTetelmuveletek::searchedListFollowsEveryChange() {
    QFETCH(QString, eset);
    QFETCH(int, szuro);
    QFETCH(int, aktualis);
    // Item 8 also matches "abig" but is deleted. Filter 0 must therefore show only item 1, and
    // filter 5 only item 8.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, torolve, selejt) VALUES (8, 1, 'Abigél II', 'I', 'N')");
    const QString szoveg = QStringLiteral("abig");
    auto w = indit();
    ScriptedDialogs dialogs;
    w->muvelet(QStringLiteral("aSzur%1").arg(szuro))->trigger();
    w->keresoMezo()->setText(szoveg);
    w->keresesBefejez();
    QCOMPARE(kulcsok(w->Qry), szuro == 0 ? QList<int>{1} : QList<int>{8});

    // Queues an editor handler that replaces the whole title in `DBEdit13` and saves with OK.
    auto cimet = [](const QString& forma, const QString& cim) {
        amikorNyitva(forma, [cim](QDialog* d) {
            auto* e = elem<QLineEdit>(d, "DBEdit13");
            e->setFocus();
            e->selectAll();
            gepel(e, cim);
            QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
        });
    };
    if (eset == "uj") {
        // Key 8 is the highest, so the new item gets key 9. The data row expects 9 as the current
        // record.
        cimet("frm_Szerk_Konyv", QStringLiteral("Abigél folytatás"));
        w->muvelet("aUj")->trigger();
    } else if (eset == "pelda") {
        // Two copies of the current item 1 get keys 9 and 10. They carry its title, so both must
        // match the search.
        amikorNyitva("frm_Inp", [](QDialog* d) {
            auto* e = elem<QLineEdit>(d, "Edit1");
            e->selectAll();
            gepel(e, QStringLiteral("2"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        w->muvelet("aUj2")->trigger();
    } else if (eset == "nemillik") {
        cimet("frm_Szerk_Konyv", QStringLiteral("Más cím"));
        w->muvelet("aSzerkeszt")->trigger();
    } else if (eset == "illik") {
        // Item 2 is not in the searched list: it is edited from an unsearched one.
        w->keresoMezo()->clear();
        w->keresesBefejez();
        QVERIFY(w->Qry->keres("konyv", 2));
        cimet("frm_Szerk_Konyv", QStringLiteral("Abigél utcai fiúk"));
        w->muvelet("aSzerkeszt")->trigger();
        w->keresoMezo()->setText(szoveg);
        w->keresesBefejez();
    } else if (eset == "torol") {
        dialogs.answerKerdes(true);
        opcio(1);
        w->muvelet("aTorol")->trigger();
    } else if (eset == "helyreallit") {
        dialogs.answerKerdes(true);
        w->muvelet("aHelyreallit")->trigger();
    } else if (eset == "frissit") {
        // A row added straight to the table. Only `aFrissit` can bring it into the searched list.
        m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (9, 1, 'Abigél máshol')");
        w->muvelet("aFrissit")->trigger();
    }

    // The expected keys come from a fresh query on `vw_konyv`. It uses the same type clause, the
    // filter clause for `szuro` and `Seged::KeresoFeltetel` over the twelve search fields, so the
    // list must equal what the database holds after the change.
    const QString szurok[] = {QStringLiteral(" AND (torolve = 'N')"),
                              QStringLiteral(" AND (torolve = 'I') AND (selejt = 'N')")};
    QSqlQuery l = m_db->exec(
        QStringLiteral("SELECT konyv FROM vw_konyv WHERE (tipus=1)") + szurok[szuro == 0 ? 0 : 1] +
        Seged::KeresoFeltetel(QStringLiteral("konyvstr;azonosito;szerzo;szerkeszto;isbn;cim;alcim;"
                                             "kiado_nev;sorozat_nev;mufaj_nev;targykor_nev;rakjel"),
                              szoveg, true));
    QList<int> vart;
    while (l.next())
        vart << l.value(0).toInt();
    std::sort(vart.begin(), vart.end());
    QCOMPARE(kulcsok(w->Qry), vart);
    // Only the new-item row names a current record (9). A value of 0 skips this check.
    if (aktualis > 0) QCOMPARE(w->Qry->mezo("konyv").toInt(), aktualis);
}

// Creates the application object and runs every private slot above in declaration order.
QTEST_MAIN(TstTetelmuveletek)
#include "tst_tetelmuveletek.moc"
