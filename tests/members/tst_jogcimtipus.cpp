// Member types and fee titles: pick and maintenance mode, the row editors, soft and hard delete,
// the proposed period of a new title, refused rows and names with awkward characters. On the real
// server, offscreen, driven through the modal dialogs.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/ListaModell.h"
#include "ui/Alkalmazas.h"
#include "members/TorzsFiztip.h"
#include "members/TorzsFiztip_Szerkeszt.h"
#include "members/TorzsUgyfTipus.h"
#include "members/TorzsUgyfTipus_Szerkeszt.h"

#include <QAction>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
// Exercises the member-type list and the fee-title list, each opened through UgyfTipusValaszt or
// FiztipValaszt in either pick mode or maintenance mode. Their row editors are reached from inside
// the list through aUj, Insert or Return. Each test first registers handlers for the modal windows
// by name, then calls the opening function, which returns only after a handler accepts or rejects
// the window. init seeds four types and four titles; in each table row 3 is marked deleted, plus
// one edge value: a zero fee, or a NULL period and amount. Two helpers read a column row by row,
// oszlop from the dataset and latszik from the grid's model, so stored text and formatted display
// can both be compared.
QStringList oszlop(const Adathalmaz* ds, const QString& mezo) {
    QStringList n;
    // Rows are read by index through szoveg, so the values come from the dataset in its current
    // order, without the grid's formatting.
    for (int r = 0; r < ds->rekordSzam(); ++r)
        n << ds->szoveg(r, ds->mezoIndex(mezo));
    return n;
}
// What the grid shows in the column of `mezo`, row by row.
QStringList latszik(const ListaModell* m, const QString& mezo) {
    QStringList n;
    // The column is looked up once; index().data() reads the display role, which carries the
    // grid's formatting.
    const int c = m->mezoOszlop(mezo);
    for (int r = 0; r < m->rowCount(); ++r)
        n << m->index(r, c).data().toString();
    return n;
}
} // namespace

class TstJogcimTipus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typesListLiveRowsByName();
    void typePickReturnsKeyAndName();
    void typeAcceptOnEmptyListIsZero();
    void typeRemovedStaysOnMembersButLeavesTheList();
    void typeEditorStoresAwkwardNamesExactly_data();
    void typeEditorStoresAwkwardNamesExactly();
    void typeEditorRefusalStaysOpen();
    void titleNewProposes365AndCancelLeavesNothing();
    void titleAmountsInTheWorkstationsMoneyFormat();
    void titleMaintenanceEnterEditsAndDeleteMarks();
    void titlePickReturnsPeriodAndAmount();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TstJogcimTipus::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("jt"));
    // Both tables are emptied so the keys and names are exactly those seeded below.
    m_db->exec(QStringLiteral("DELETE FROM ugyftipus"));
    m_db->exec(QStringLiteral("DELETE FROM fiztip"));
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij, torolve) VALUES "
                              "(1, 'Felnőtt', 2000, 'N'), (2, 'Diák', 1000, 'N'), (3, 'Régi', 500, 'I'), "
                              "(4, 'Ábécé', 0, 'N')"));
    // Title 4 has a NULL period and amount; pick mode must return these as zeros, and the list
    // must show the amount as an empty cell.
    m_db->exec(QStringLiteral("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg, torolve) VALUES "
                              "(1, 'Éves tagdíj', 365, 12500, 'N'), (2, 'Féléves', 182, 7000, 'N'), "
                              "(3, 'Megszűnt', 30, 100, 'I'), (4, 'Ingyenes', NULL, NULL, 'N')"));
}

void TstJogcimTipus::cleanup() {
    // Released in reverse order of creation: the database object before the temporary directory.
    m_db.reset();
    m_dir.reset();
}

void TstJogcimTipus::typesListLiveRowsByName() {
    QStringList nevek, fejlec;
    // Registered before UgyfTipusValaszt, which blocks until the window is closed.
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        nevek = oszlop(w->Qry, QStringLiteral("ugyftipus_nev"));
        for (int i = 0; i < w->modell->columnCount(); ++i)
            fejlec << w->modell->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tagság típusok"));
        // In maintenance mode (second argument false) the accept action is hidden.
        QVERIFY(!w->aElfogad->isVisible());
        // The search box moves to the first name with the typed beginning and keeps the list whole.
        modal::gepel(w->Edit1, QStringLiteral("fel"));
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyftipus")).toInt(), 1);
        QCOMPARE(w->Qry->rekordSzam(), 3);
        w->reject();
    });
    QString nev = QStringLiteral("marad");
    // A rejected window returns -1 and leaves the name argument untouched.
    QCOMPARE(UgyfTipusValaszt(-1, false, nev), -1);
    // Only live types are listed, ordered by name: the deleted Régi is absent and Ábécé sorts
    // first.
    QCOMPARE(nevek, (QStringList{"Ábécé", "Diák", "Felnőtt"}));
    QCOMPARE(fejlec, (QStringList{"Tag típus", "Tagdíj"}));
    QCOMPARE(nev, QStringLiteral("marad"));
}

void TstJogcimTipus::typePickReturnsKeyAndName() {
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        // The window opens on key 2, Diák, the middle of Ábécé, Diák, Felnőtt, so one Down reaches
        // Felnőtt.
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyftipus")).toInt(), 2); // opened on its key
        QVERIFY(w->aElfogad->isVisible());
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Down); // Felnőtt
        // Return in pick mode accepts the row and closes the window.
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    });
    QString nev;
    QCOMPARE(UgyfTipusValaszt(2, true, nev), 1);
    QCOMPARE(nev, QStringLiteral("Felnőtt"));

    // A removed type's key leaves the cursor on the first row.
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyftipus_nev")).toString(), QStringLiteral("Ábécé"));
        w->reject();
    });
    // Key 3 is deleted and so not in the list. The rejected window returns -1, and the name keeps
    // its earlier value.
    QCOMPARE(UgyfTipusValaszt(3, true, nev), -1);
    QCOMPARE(nev, QStringLiteral("Felnőtt"));
}

void TstJogcimTipus::typeAcceptOnEmptyListIsZero() {
    // Every type is marked deleted, so the list opens empty.
    m_db->exec(QStringLiteral("UPDATE ugyftipus SET torolve = 'I'"));
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"),
                        [&](QDialog* d) { static_cast<Tfrm_TorzsUgyfTipus*>(d)->aElfogad->trigger(); });
    QString nev = QStringLiteral("x");
    // Accepting on an empty list returns 0, not -1, clears the name and shows no message box.
    QCOMPARE(UgyfTipusValaszt(-1, true, nev), 0);
    QCOMPARE(nev, QString());
    QVERIFY(dialogs.shown().isEmpty());
}

void TstJogcimTipus::typeRemovedStaysOnMembersButLeavesTheList() {
    // Member 1 uses type 2, the one deleted below.
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, ugyftipus) VALUES (1, 'Kiss', 1, 2)"));
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        // Ctrl+Delete, confirmed through answerKerdes, removes Diák because the window opens on
        // key 2.
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(oszlop(w->Qry, QStringLiteral("ugyftipus_nev")), (QStringList{"Ábécé", "Felnőtt"}));
        w->reject();
    });
    QString nev;
    // The return value is not checked; the handler above does the work.
    UgyfTipusValaszt(2, false, nev);
    // The row stays with torolve set to I, so the member view still resolves the type's name.
    QCOMPARE(m_db->value(QStringLiteral("SELECT torolve FROM ugyftipus WHERE ugyftipus = 2")).toString(),
             QStringLiteral("I"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT ugyftipus_nev FROM vw_ugyfel WHERE ugyfel = 1")).toString(),
             QStringLiteral("Diák"));
}

void TstJogcimTipus::typeEditorStoresAwkwardNamesExactly_data() {
    QTest::addColumn<QString>("nev");
    // Quote, backslash and apostrophe test escaping; percent and underscore are SQL LIKE
    // wildcards; the third row has letters outside Latin-2.
    QTest::newRow("apostrophe, backslash, quote") << QStringLiteral("O'Brien \\ \"VIP\"");
    QTest::newRow("percent and underscore") << QStringLiteral("100% _kedvezmény");
    QTest::newRow("outside Latin-2") << QStringLiteral("Ștefan Đorđe ć");
}

void TstJogcimTipus::typeEditorStoresAwkwardNamesExactly() {
    QFETCH(QString, nev);
    int uj = -1;
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsUgyfTipus_Szerkeszt*>(e);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Tagság típusok"));
            // The editor opens with focus on the name field.
            QCOMPARE(QApplication::focusWidget(), sz->DBEdit1);
            sz->DBEdit1->setText(nev);
            // A comma is used as the decimal mark; the final check expects it stored as 1500.50.
            sz->DBEdit2->setText(QStringLiteral("1500,50"));
            // Ctrl+Return saves from the amount field.
            QTest::keyClick(sz->DBEdit2, Qt::Key_Return, Qt::ControlModifier);
        });
        // Insert on the grid opens the editor registered above.
        QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
        // The list shows the new row at once, on it.
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyftipus_nev")).toString(), nev);
        // The key of the new row, used to find it in the database after the window closes.
        uj = w->Qry->mezo(QStringLiteral("ugyftipus")).toInt();
        w->reject();
    });
    QString n;
    UgyfTipusValaszt(-1, false, n);
    // The new key lies above the four seeded keys.
    QVERIFY(uj > 4);
    // HEX compares the stored bytes with the UTF-8 bytes of the input, so any added escape
    // character or character-set conversion would change the result.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT HEX(ugyftipus_nev) FROM ugyftipus WHERE ugyftipus = %1").arg(uj))
            .toString(),
        QString::fromLatin1(nev.toUtf8().toHex().toUpper()));
    // The fee keeps two decimals, and a new type is stored live, with N.
    QCOMPARE(
        m_db->value(
                QStringLiteral("SELECT CONCAT(tagdij, torolve) FROM ugyftipus WHERE ugyftipus = %1").arg(uj))
            .toString(),
        QStringLiteral("1500.50N"));
}

void TstJogcimTipus::typeEditorRefusalStaysOpen() {
    ScriptedDialogs dialogs;
    bool nyitva = false;
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsUgyfTipus_Szerkeszt*>(e);
            sz->DBEdit1->setText(QStringLiteral("Drága"));
            // A 14-digit fee is refused when OK is clicked.
            sz->DBEdit2->setText(QStringLiteral("99999999999999"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
            // Read right after the click: a refused save leaves the editor open with the typed
            // name in place.
            nyitva = sz->isVisible();
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("Drága"));
            sz->reject();
        });
        w->aUj->trigger();
        w->reject();
    });
    QString n;
    UgyfTipusValaszt(-1, false, n);
    QVERIFY(nyitva);
    // Exactly one error message, beginning with the validation header and a CRLF line break.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n")));
    // The refused row was never written.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM ugyftipus WHERE ugyftipus_nev = 'Drága'")).toInt(),
        0);
}

void TstJogcimTipus::titleNewProposes365AndCancelLeavesNothing() {
    QString ido;
    int uj = -1;
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsFiztip*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Jogcímek"));
        QCOMPARE(w->Panel1->text().trimmed(), QStringLiteral("Fizetési jogcímek"));
        // Amounts are shown with a space as the thousands separator, a NULL amount shows as an
        // empty cell, and the deleted title is not listed.
        QCOMPARE(latszik(w->modell, QStringLiteral("osszeg")), (QStringList{"12 500", "7 000", ""}));
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsFiztip_Szerkeszt*>(e);
            // The period proposed for a new title is read before the editor is cancelled.
            ido = sz->DBEdit2->text();
            sz->DBEdit1->setText(QStringLiteral("Eldobott"));
            // Escape discards the typed name, and the row count below stays 3.
            QTest::keyClick(sz->DBEdit1, Qt::Key_Escape);
        });
        w->aUj->trigger();
        QCOMPARE(w->Qry->rekordSzam(), 3);
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsFiztip_Szerkeszt*>(e);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Fizetési típus szerkesztése"));
            sz->DBEdit1->setText(QStringLiteral("Családi 'A'"));
            // The period is left at the proposal, so 365 is stored.
            sz->DBEdit3->setText(QStringLiteral("20000"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        w->aUj->trigger();
        // After saving, the list stands on the new row.
        uj = w->Qry->mezo(QStringLiteral("fiztip")).toInt();
        // The new row's amount is formatted like the seeded ones: 20000 is shown as 20 000.
        QCOMPARE(w->modell->index(w->Qry->aktualisSor(), w->modell->mezoOszlop(QStringLiteral("osszeg")))
                     .data()
                     .toString(),
                 QStringLiteral("20 000"));
        w->reject();
    });
    FiztipValaszt(-1, false);
    QCOMPARE(ido, QStringLiteral("365"));
    // Nothing from the cancelled editor reached the table.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM fiztip WHERE fiztip_nev = 'Eldobott'")).toInt(),
             0);
    // The apostrophe in the name is stored as typed, the period is 365 from the proposal, and
    // torolve is N.
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(fiztip_nev, '|', ido, '|', osszeg, '|', torolve) FROM "
                                        "fiztip WHERE fiztip = %1")
                             .arg(uj))
                 .toString(),
             QStringLiteral("Családi 'A'|365|20000|N"));
}

void TstJogcimTipus::titleAmountsInTheWorkstationsMoneyFormat() {
    // The amounts are shown as every list and report shows money: in the settings' format.
    const QString regi = Beall.FormatFt;
    Beall.FormatFt = QStringLiteral("#,##0");
    const auto vissza = qScopeGuard([regi] { Beall.FormatFt = regi; });
    QStringList latott;
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsFiztip*>(d);
        latott = latszik(w->modell, QStringLiteral("osszeg"));
        w->reject();
    });
    FiztipValaszt(-1, false);
    // 12500 under #,##0 gives 12,500, and a NULL amount still shows as an empty cell.
    QCOMPARE(latott, (QStringList{"12,500", "7,000", ""}));
}

void TstJogcimTipus::titleMaintenanceEnterEditsAndDeleteMarks() {
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    int szerkeszto = 0;
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsFiztip*>(d);
        // The accept action is disabled in maintenance mode.
        QVERIFY(!w->aElfogad->isEnabled());
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip_Szerkeszt"), [&](QDialog* e) {
            ++szerkeszto;
            auto* sz = static_cast<Tfrm_TorzsFiztip_Szerkeszt*>(e);
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("Éves tagdíj"));
            sz->DBEdit2->setText(QStringLiteral("366"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        // Return in maintenance mode opens the editor instead of closing the window; the handler
        // counts each editor it sees.
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        QVERIFY(w->isVisible());
        // The current row shows the new period of 366.
        QCOMPARE(w->Qry->mezo(QStringLiteral("ido")).toInt(), 366);
        // aTorol, confirmed with yes, drops Éves tagdíj from the list, since the window opened on
        // key 1.
        w->aTorol->trigger();
        QCOMPARE(oszlop(w->Qry, QStringLiteral("fiztip_nev")), (QStringList{"Féléves", "Ingyenes"}));
        w->reject();
    });
    FiztipValaszt(1, false);
    // Return opened the editor exactly once.
    QCOMPARE(szerkeszto, 1);
    // Marked deleted, not removed: payments under it keep its name.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT CONCAT(fiztip_nev, '|', torolve) FROM fiztip WHERE fiztip = 1"))
            .toString(),
        QStringLiteral("Éves tagdíj|I"));
}

void TstJogcimTipus::titlePickReturnsPeriodAndAmount() {
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsFiztip*>(d);
        // The window opens on key 2, Féléves, which is row 1 of Éves tagdíj, Féléves, Ingyenes.
        QCOMPARE(w->Qry->mezo(QStringLiteral("fiztip")).toInt(), 2);
        // A click selects row 1, and the double-click then accepts it.
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {},
                          w->DBGrid1->visualRect(w->DBGrid1->model()->index(1, 0)).center());
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {},
                           w->DBGrid1->visualRect(w->DBGrid1->model()->index(1, 0)).center());
    });
    // The returned Jogcim carries the accepted row's key, its period in days and its amount.
    Jogcim j = FiztipValaszt(2, true);
    QCOMPARE(j.fiztip, 2);
    QCOMPARE(j.ido, 182);
    QCOMPARE(j.osszeg, 7000);
    // NULL period and amount come back as 0.
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                        [&](QDialog* d) { static_cast<Tfrm_TorzsFiztip*>(d)->aElfogad->trigger(); });
    // Opened on key 4, whose NULL period and amount come back as 0.
    j = FiztipValaszt(4, true);
    QCOMPARE(j.fiztip, 4);
    QCOMPARE(j.ido, 0);
    QCOMPARE(j.osszeg, 0);
    // A rejected pick returns fiztip -1.
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) { d->reject(); });
    QCOMPARE(FiztipValaszt(1, true).fiztip, -1);
}

int main(int argc, char* argv[]) {
    // The application object must exist before the test object and any widget the tests create.
    Alkalmazas app(argc, argv);
    TstJogcimTipus tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_jogcimtipus.moc"
