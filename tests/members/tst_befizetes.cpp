// Fee payments: a new payment from a chosen title and the member's paid-until date, cancelling,
// changing the title in the payment dialog, editing and deleting (which leave the date alone), and
// "Tagdíj" (F7) on the members tab refreshing the grid.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Profilok.h"
#include "ui/Alkalmazas.h"
#include "catalogue/TetelMuveletek.h"
#include "main/Main.h"
#include "members/Befizet.h"
#include "members/Befizet_Szerkeszt.h"
#include "members/TagokTelepit.h"
#include "members/TorzsFiztip.h"

#include <QAction>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

// Drives the payment window offscreen against a per-test database. Each test registers handlers
// for the modal dialogs it expects, by the dialog's name, then opens the payment window for member
// 7 with BefizetAblak, so the handlers run inside the nested event loops in the order the dialogs
// open. A new payment goes from the title picker into the payment editor and is then stored. The
// tests check both the stored row in ugyfel_fiz and the member's paid-until date in ugyfel. The
// last test instead starts the main window on its own fixture database and profile.
class TstBefizetes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newPaymentMovesThePaidUntilDate();
    void cancelledPaymentLeavesNothing();
    void changedTitleRecomputesExpiryAndAmount();
    void editAndDeleteLeaveTheDate();
    void f7OnTheMembersTabShowsTheNewDate();

private:
    // A fresh directory for each test, handed to UjAdatMappa as the application's data folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    // Returns the single value of a query as an ISO date string, so dates compare as text; a NULL
    // or non-date value gives an invalid QDate and so an empty string.
    QString datum(const QString& sql) const { return m_db->value(sql).toDate().toString(Qt::ISODate); }
};

void TstBefizetes::initTestCase() {
    // Called once for the whole test case, not before each test.
    TetelMuveletekTelepit();
    TagokTelepit();
}

void TstBefizetes::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("bef"));
    // The title table is emptied first so the titles and their keys are exactly the three below;
    // title 3 is marked deleted with 'I'.
    m_db->exec(QStringLiteral("DELETE FROM fiztip"));
    m_db->exec(QStringLiteral("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg, torolve) VALUES "
                              "(1, 'Éves tagdíj', 365, 3000, 'N'), (2, 'Havi', 30, 400, 'N'), "
                              "(3, 'Régi jogcím', 10, 10, 'I')"));
    // Member 7 starts as paid until 2020-01-01, a past date each test can compare against to see
    // whether it moved.
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_dijfizetve) VALUES "
                              "(7, 'Fizető Ferenc', 77, '2020-01-01')"));
}

void TstBefizetes::cleanup() {
    // Released in reverse order of creation: the database object before the temporary directory.
    m_db.reset();
    m_dir.reset();
}

void TstBefizetes::newPaymentMovesThePaidUntilDate() {
    const QDate ma = QDate::currentDate();
    QString panel, tag, jogcim;
    QDate lejaratAjanlat;
    // The handler is registered before BefizetAblak opens the window, because the window is modal
    // and the test regains control only from inside the handler.
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        panel = w->Panel1->text();
        QVERIFY(w->aNyomtat->isEnabled());
        QCOMPARE(w->aNyomtat->toolTip(), QStringLiteral("Tag befizetései lista"));
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* f) {
            auto* fw = static_cast<Tfrm_TorzsFiztip*>(f);
            QVERIFY(fw->aElfogad->isVisible());
            // Accepting picks the row the picker opens on, title 1 with its 365-day period and
            // 3000 amount.
            fw->aElfogad->trigger(); // Éves tagdíj
        });
        modal::amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Befizet_Szerkeszt*>(e);
            tag = sz->edTag->text();
            jogcim = sz->edJogcim->text();
            // The proposed expiry is read before the hand edit below; it is today plus the title's
            // 365 days.
            lejaratAjanlat = sz->dtLejarat->date();
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("3000"));
            // The expiry changed by hand does not change the paid-until date.
            sz->dtLejarat->setDate(ma.addDays(10));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        // Insert on the grid starts a new payment: the title picker opens first, then the editor
        // with the chosen title, in the order the handlers above were nested.
        QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
        QCOMPARE(w->Qry->rekordSzam(), 1);
        QCOMPARE(w->Qry->mezo(QStringLiteral("fiztip_nev")).toString(), QStringLiteral("Éves tagdíj"));
        // The receipt number is checked only for its length of five characters.
        QCOMPARE(w->Qry->mezo(QStringLiteral("sorszam")).toString().size(), 5);
        // Closing the window lets BefizetAblak return, so the checks below see the stored data.
        w->reject();
    });
    BefizetAblak(7);
    QVERIFY(panel.contains(QStringLiteral("Fizető Ferenc")));
    // Member code 77 appears zero-padded to seven digits, as 0000077.
    QVERIFY(panel.contains(QStringLiteral("0000077")));
    QCOMPARE(tag, QStringLiteral("Fizető Ferenc"));
    QCOMPARE(jogcim, QStringLiteral("Éves tagdíj"));
    QCOMPARE(lejaratAjanlat, ma.addDays(365));
    // The paid-until date moves by the title's 365 days from today, not to the hand-set expiry of
    // today plus 10, which lands only in the payment's lejarat column.
    QCOMPARE(datum(QStringLiteral("SELECT dat_dijfizetve FROM ugyfel WHERE ugyfel = 7")),
             ma.addDays(365).toString(Qt::ISODate));
    // Exactly one payment row is expected, shaped like 7|1|today|today+10|3000.00, with the amount
    // coming back from the database with two decimals.
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT CONCAT_WS('|', ugyfel, fiztip, datum, lejarat, osszeg) FROM ugyfel_fiz"))
                 .toString(),
             QStringLiteral("7|1|%1|%2|3000.00")
                 .arg(ma.toString(Qt::ISODate), ma.addDays(10).toString(Qt::ISODate)));
}

void TstBefizetes::cancelledPaymentLeavesNothing() {
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        // Closing the title window without choosing starts no payment.
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [](QDialog* f) { f->reject(); });
        w->aUj->trigger();
        // Second attempt: a title is chosen but the editor is closed with Escape, which must store
        // nothing either.
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                            [](QDialog* f) { static_cast<Tfrm_TorzsFiztip*>(f)->aElfogad->trigger(); });
        modal::amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"),
                            [](QDialog* e) { QTest::keyClick(e, Qt::Key_Escape); });
        w->aUj->trigger();
        // Neither attempt left a row in the grid.
        QCOMPARE(w->Qry->rekordSzam(), 0);
        w->reject();
    });
    BefizetAblak(7);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM ugyfel_fiz")).toInt(), 0);
    // With no payment stored, the paid-until date keeps its seeded value.
    QCOMPARE(datum(QStringLiteral("SELECT dat_dijfizetve FROM ugyfel WHERE ugyfel = 7")),
             QStringLiteral("2020-01-01"));
}

void TstBefizetes::changedTitleRecomputesExpiryAndAmount() {
    const QDate ma = QDate::currentDate();
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                            [](QDialog* f) { static_cast<Tfrm_TorzsFiztip*>(f)->aElfogad->trigger(); });
        modal::amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Befizet_Szerkeszt*>(e);
            // The payment date is moved 5 days back before the title is changed, so the recomputed
            // expiry counts from it.
            sz->dtDatum->setDate(ma.addDays(-5));
            modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [](QDialog* f) {
                auto* fw = static_cast<Tfrm_TorzsFiztip*>(f);
                // The picker reopened from the editor starts on the row's current title 1; keres
                // moves it to title 2, which has 30 days and 400.
                QCOMPARE(fw->Qry->mezo(QStringLiteral("fiztip")).toInt(), 1); // on the row's title
                fw->Qry->keres(QStringLiteral("fiztip"), 2);
                fw->aElfogad->trigger();
            });
            QTest::mouseClick(sz->btnJogcim, Qt::LeftButton);
            QCOMPARE(sz->edJogcim->text(), QStringLiteral("Havi"));
            // Expiry is the payment date plus the new period: -5 + 30 gives today + 25.
            QCOMPARE(sz->dtLejarat->date(), ma.addDays(25));
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("400"));
            // After the title change, focus goes back to the date field.
            QCOMPARE(sz->focusWidget(), sz->dtDatum);
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        w->aUj->trigger();
        w->reject();
    });
    BefizetAblak(7);
    // The stored row keeps the back-dated payment date, the recomputed expiry and the new title's
    // amount.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT CONCAT_WS('|', fiztip, datum, lejarat, osszeg) FROM ugyfel_fiz"))
            .toString(),
        QStringLiteral("2|%1|%2|400.00")
            .arg(ma.addDays(-5).toString(Qt::ISODate), ma.addDays(25).toString(Qt::ISODate)));
    // The paid-until date follows the title the payment was stored with.
    QCOMPARE(datum(QStringLiteral("SELECT dat_dijfizetve FROM ugyfel WHERE ugyfel = 7")),
             ma.addDays(30).toString(Qt::ISODate));
}

void TstBefizetes::editAndDeleteLeaveTheDate() {
    // Payment 1 uses the deleted title 3 and payment 2 is member 7's second; payment 3 belongs to
    // member 8. So the window must show two rows, and the delete must not touch member 8.
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel_fiz (ugyfel_fiz, ugyfel, fiztip, datum, lejarat, osszeg) VALUES "
        "(1, 7, 3, '2024-01-01', '2024-01-11', 10), (2, 7, 1, '2024-02-01', '2025-02-01', 3000), "
        "(3, 8, 1, '2024-02-01', '2025-02-01', 3000)"));
    ScriptedDialogs dialogs;
    // Answers the delete confirmation with yes.
    dialogs.answerKerdes(true);
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        QCOMPARE(w->Qry->rekordSzam(), 2); // only this member's
        // A removed title keeps its name on old payments.
        QCOMPARE(w->Qry->mezo(QStringLiteral("fiztip_nev")).toString(), QStringLiteral("Régi jogcím"));
        modal::amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Befizet_Szerkeszt*>(e);
            QCOMPARE(sz->edJogcim->text(), QStringLiteral("Régi jogcím"));
            // A comma is used as the decimal mark; the final check expects it stored as 12.50.
            sz->DBEdit1->setText(QStringLiteral("12,5"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        // A single click selects row 0 before the double-click opens the editor on it.
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {},
                          w->DBGrid1->visualRect(w->DBGrid1->model()->index(0, 1)).center());
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {},
                           w->DBGrid1->visualRect(w->DBGrid1->model()->index(0, 1)).center());
        // Moves to payment 2 so the delete removes that one, leaving the edited payment 1 in the
        // grid.
        w->Qry->keres(QStringLiteral("ugyfel_fiz"), 2);
        w->aTorol->trigger();
        QCOMPARE(w->Qry->rekordSzam(), 1);
        w->reject();
    });
    BefizetAblak(7);
    // Payment 1 carries the edited amount, payment 2 is gone, and member 8's payment 3 is
    // unchanged.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ugyfel_fiz, ':', osszeg)) FROM ugyfel_fiz"))
            .toString(),
        QStringLiteral("1:12.50,3:3000.00"));
    // Neither editing nor deleting a payment recomputes the paid-until date.
    QCOMPARE(datum(QStringLiteral("SELECT dat_dijfizetve FROM ugyfel WHERE ugyfel = 7")),
             QStringLiteral("2020-01-01"));
}

void TstBefizetes::f7OnTheMembersTabShowsTheNewDate() {
    m_db.reset();
    // A fresh database built from the fixture replaces the one init made. Its connection string is
    // written as a new profile before the main window is created.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("beff"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    m_db->exec(QStringLiteral("DELETE FROM fiztip"));
    m_db->exec(
        QStringLiteral("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg) VALUES (1, 'Éves', 365, 3000)"));
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES (3, 'Tag', 3, 'N')"));
    auto m = std::make_unique<Tfrm_Main>();
    // Stops the test if the main window reports a failed start.
    QVERIFY(!m->inditasSikertelen());
    // The fee action's state and its F7 shortcut are checked with the members tab open.
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    QVERIFY(m->muvelet(QStringLiteral("aTagdijFizet"))->isEnabled());
    QCOMPARE(m->muvelet(QStringLiteral("aTagdijFizet"))->shortcut(), QKeySequence(Qt::Key_F7));
    // Registered before the fee action is triggered, since the payment window it opens is modal.
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                            [](QDialog* f) { static_cast<Tfrm_TorzsFiztip*>(f)->aElfogad->trigger(); });
        modal::amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [](QDialog* e) {
            QTest::mouseClick(static_cast<Tfrm_Befizet_Szerkeszt*>(e)->btnOK, Qt::LeftButton);
        });
        w->aUj->trigger();
        w->reject();
    });
    m->muvelet(QStringLiteral("aTagdijFizet"))->trigger();
    // The members tab's dataset already shows the new paid-until date, today plus 365, without the
    // tab being reopened.
    QCOMPARE(m->QryUgyf->mezo(QStringLiteral("dat_dijfizetve")).toDate(), QDate::currentDate().addDays(365));
    m->close();
}

int main(int argc, char* argv[]) {
    // The application object must exist before the test object and any widget the tests create.
    Alkalmazas app(argc, argv);
    TstBefizetes tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_befizetes.moc"
