// The main window's circulation actions on the items list of a real library database: lend,
// return, renew and reserve, each on the current item, with their refusals and questions, and the
// list showing the change right after.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "catalogue/Datumbe.h"
#include "circulation/Kolcsonzes.h"
#include "core/Adathalmaz.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "members/TorzsUgyfel.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

// Qt Test fixture whose init builds a new data folder, database, profile and main window for every
// test, and whose cleanup takes them down again, so no test sees another's loans or reservations.
class TstKolcsonFoablak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void lendFromTheItemsList();
    void returnAsksOnceAndRefusesAnItemOnTheShelf();
    void renewProposesTodayPlusTheLoanPeriod();
    void reserveAndRemoveTheReservation();
    void emptyListDisablesTheLoanActions();
    void noLendingWindowForNobodyOrADeletedMember_data();
    void noLendingWindowForNobodyOrADeletedMember();
    void deletedOrDiscardedItemIsNotLent_data();
    void deletedOrDiscardedItemIsNotLent();

private:
    // Looks up a main-window action by name; taking a C string lets the tests pass literals as
    // well as qPrintable results from data columns.
    QAction* a(const char* nev) const { return m_main->muvelet(QString::fromLatin1(nev)); }
    // Puts the items list on item `konyv`.
    void tetelre(int konyv) { QVERIFY(m_main->Qry->keres(QStringLiteral("konyv"), konyv)); }
    // Returns a single-value query result as text, so checks can compare several columns at once
    // through CONCAT, such as holder and shelf flag as "1N".
    QString ertek(const QString& sql) const { return m_db->value(sql).toString(); }

    // Owned here so that each test's folder, database and window are replaced in init and released
    // in cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Tfrm_Main> m_main;
};

// Runs once before the first test, while init runs before each one.
void TstKolcsonFoablak::initTestCase() {
    MindentTelepit();
}

// The window is created only after the data folder, the profile and the rows are in place.
void TstKolcsonFoablak::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kfo"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    // Two members, both with torolve 'N'; later rows add deleted member 3 where a test needs it.
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES (1, 'Kiss Anna', 1, 'N'), "
               "(2, 'Nagy Béla', 2, 'N')");
    // Loan periods 21, none and 7: renewing item 3 must propose today plus 7.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, kolcsido) VALUES (1, 1, 'Egri csillagok', 21), "
               "(2, 1, 'Abigél', NULL), (3, 1, 'Tüskevár', 7)");
    // Holder 2 is set before sp_kolcsonad(2), which leaves item 3 out on loan to member 2 with
    // polcon 'N', while items 1 and 2 stay on the shelf with holder -1.
    m_db->exec("UPDATE konyv SET ugyfel=2 WHERE konyv=3");
    m_db->exec("CALL sp_kolcsonad(2)");
    m_main = std::make_unique<Tfrm_Main>();
    // A failed start stops the test here instead of letting it drive a half-built window.
    QVERIFY(!m_main->inditasSikertelen());
    m_main->show();
    // Waits for the window to appear on screen, so key clicks and the modal dialogs opened from it
    // behave as for a user.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

// Takes things down in the reverse order of init: the window before the database, and the database
// before the folder.
void TstKolcsonFoablak::cleanup() {
    if (m_main) m_main->close();
    m_main.reset();
    m_db.reset();
    m_dir.reset();
}

void TstKolcsonFoablak::lendFromTheItemsList() {
    ScriptedDialogs dialogs;
    // An item out on loan is refused at once.
    tetelre(3);
    a("aKolcsonad")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Ez a tétel már ki lett kölcsönözve.")});
    // F6 on an item on the shelf: the member picker, then the lending window with the item in it.
    tetelre(1);
    QCOMPARE(a("aKolcsonad")->shortcut(), QKeySequence(Qt::Key_F6));
    // The handlers are registered before the action is triggered, because the modal dialogs block
    // inside trigger() and the handlers run while they are open.
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [](QDialog* d) {
        auto* p = static_cast<Tfrm_TorzsUgyfel*>(d);
        p->Qry->keres(QStringLiteral("ugyfel"), 1);
        p->aElfogad->trigger();
    });
    // Starts at -1 so that the comparison with 1 fails if the lending window never opens.
    int sorok = -1;
    modal::amikorNyitva(QStringLiteral("frm_Kolcsonzes"), [&](QDialog* d) {
        auto* k = static_cast<Tfrm_Kolcsonzes*>(d);
        sorok = k->Qry->rekordSzam();
        k->aKesz->trigger();
    });
    a("aKolcsonad")->trigger();
    QCOMPARE(sorok, 1);
    // "1N" means holder member 1 and not on the shelf, so the item was lent to the member chosen
    // in the picker.
    QCOMPARE(ertek("SELECT CONCAT(ugyfel, polcon) FROM konyv WHERE konyv=1"), QStringLiteral("1N"));
    // The list shows it at once, on the same row.
    QCOMPARE(m_main->Qry->mezo(QStringLiteral("konyv")).toInt(), 1);
    QCOMPARE(m_main->Qry->mezo(QStringLiteral("polcon")).toString(), QStringLiteral("N"));
}

void TstKolcsonFoablak::returnAsksOnceAndRefusesAnItemOnTheShelf() {
    ScriptedDialogs dialogs;
    tetelre(1);
    a("aVisszavesz")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Ez a tétel nincs kikölcsönözve.")});
    tetelre(3);
    // Scripts the answer to the next question: No leaves item 3 lent, as the check after it shows.
    dialogs.answerKerdes(false);
    a("aVisszavesz")->trigger();
    QCOMPARE(ertek("SELECT polcon FROM konyv WHERE konyv=3"), QStringLiteral("N"));
    dialogs.answerKerdes(true);
    a("aVisszavesz")->trigger();
    // The question appears once for each of the two triggers, for the No and then for the Yes.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes),
             (QStringList{QStringLiteral("Valóban visszaveszed a tételt?"),
                          QStringLiteral("Valóban visszaveszed a tételt?")}));
    // After the return the holder is -1 and polcon 'I', and the open history row is closed as
    // well.
    QCOMPARE(ertek("SELECT CONCAT(ugyfel, polcon) FROM konyv WHERE konyv=3"), QStringLiteral("-1I"));
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM kolcsonzes WHERE konyv=3 AND dat_vissza IS NULL").toInt(), 0);
    QCOMPARE(m_main->Qry->mezo(QStringLiteral("polcon")).toString(), QStringLiteral("I"));
}

void TstKolcsonFoablak::renewProposesTodayPlusTheLoanPeriod() {
    ScriptedDialogs dialogs;
    tetelre(2);
    a("aHosszabbit")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Ez a tétel még nincs kiadva.")});
    tetelre(3);
    QDate javasolt;
    // Records the date the dialog proposes, then overrides it with a fixed date, so the stored
    // value shows that the dialog's date was used.
    modal::amikorNyitva(QStringLiteral("frm_Datumbe"), [&](QDialog* d) {
        javasolt = static_cast<Tfrm_Datumbe*>(d)->datum();
        static_cast<Tfrm_Datumbe*>(d)->setDatum(QDate(2030, 1, 15));
        d->accept();
    });
    a("aHosszabbit")->trigger();
    // Item 3's loan period is 7, so the proposal is today plus 7 days.
    QCOMPARE(javasolt, QDate::currentDate().addDays(7));
    // The new due date must reach both the item and its open loan row.
    QCOMPARE(m_db->value("SELECT dat_visszakell FROM konyv WHERE konyv=3").toDate(), QDate(2030, 1, 15));
    QCOMPARE(
        m_db->value("SELECT dat_visszakell FROM kolcsonzes WHERE konyv=3 AND dat_vissza IS NULL").toDate(),
        QDate(2030, 1, 15));
}

void TstKolcsonFoablak::reserveAndRemoveTheReservation() {
    ScriptedDialogs dialogs;
    tetelre(3);
    QCOMPARE(a("aElojegyez")->shortcut(), QKeySequence(Qt::Key_F8));
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [](QDialog* d) {
        auto* p = static_cast<Tfrm_TorzsUgyfel*>(d);
        p->Qry->keres(QStringLiteral("ugyfel"), 1);
        p->aElfogad->trigger();
    });
    a("aElojegyez")->trigger();
    // "I1": reserved ('I') by member 1, chosen in the picker, while the item stays out with member
    // 2.
    QCOMPARE(ertek("SELECT CONCAT(elojegyez, elojegyeztag) FROM konyv WHERE konyv=3"), QStringLiteral("I1"));
    QCOMPARE(m_main->Qry->mezo(QStringLiteral("elojegyez")).toString(), QStringLiteral("I"));
    // A second "Előjegyzés" asks to remove it; a return then names nobody.
    dialogs.answerKerdes(true);
    a("aElojegyez")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes),
             QStringList{QStringLiteral("Töröljem az előjegyzést?")});
    // Removing the reservation leaves flag 'N' and member -1.
    QCOMPARE(ertek("SELECT CONCAT(elojegyez, elojegyeztag) FROM konyv WHERE konyv=3"), QStringLiteral("N-1"));
}

void TstKolcsonFoablak::emptyListDisablesTheLoanActions() {
    // A search text that matches no title empties the items list.
    m_main->keresoMezo()->setText(QStringLiteral("nincsilyencimsehol"));
    QTest::keyClick(m_main->keresoMezo(), Qt::Key_Return);
    m_main->keresesBefejez();
    QVERIFY(m_main->Qry->ures());
    // The action's name is the failure message, so a failure shows which one stayed enabled.
    for (const char* n : {"aKolcsonad", "aVisszavesz", "aHosszabbit", "aElojegyez"})
        QVERIFY2(!a(n)->isEnabled(), n);
}

void TstKolcsonFoablak::noLendingWindowForNobodyOrADeletedMember_data() {
    QTest::addColumn<QString>("muvelet");
    QTest::addColumn<bool>("tagokFul"); // on the members tab, else the books tab with the member picker
    QTest::addColumn<int>("ugyfel");    // the member made current or chosen (0: the members list is empty)
    QTest::addColumn<QString>("uzenet");
    const QString torolt = QStringLiteral("Ez a tag törölve van, nem kölcsönözhet.");
    // An empty members list leaves no current member, so F9 must refuse with "Nincs tag
    // kiválasztva." instead of opening a window.
    QTest::newRow("F9, empty members list") << "aKolcsonzes" << true << 0 << "Nincs tag kiválasztva.";
    QTest::newRow("F9, deleted member in the members list") << "aKolcsonzes" << true << 3 << torolt;
    // The last two rows start on the books tab: the item is made current and the deleted member is
    // chosen in the picker.
    QTest::newRow("F9 on the items, deleted member picked") << "aKolcsonzes" << false << 3 << torolt;
    QTest::newRow("F6, deleted member picked") << "aKolcsonad" << false << 3 << torolt;
}

void TstKolcsonFoablak::noLendingWindowForNobodyOrADeletedMember() {
    QFETCH(QString, muvelet);
    QFETCH(bool, tagokFul);
    QFETCH(int, ugyfel);
    QFETCH(QString, uzenet);
    // Copies and imported items carry holder 0: a window for "member 0" listed and lent them all.
    m_db->exec(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES (3, 'Törölt Tamás', 3, 'I')");
    m_db->exec("UPDATE konyv SET ugyfel=0 WHERE konyv=2");
    ScriptedDialogs dialogs;
    // On the members tab, either empty the list or make member 3 current; otherwise pick member 3
    // in the picker from the books tab.
    if (tagokFul) {
        a("aTagok")->trigger();
        if (ugyfel == 0) {
            m_main->keresoMezo()->setText(QStringLiteral("nincsilyennevsehol"));
            QTest::keyClick(m_main->keresoMezo(), Qt::Key_Return);
            m_main->keresesBefejez();
            QVERIFY(m_main->QryUgyf->ures());
        } else {
            QVERIFY(m_main->QryUgyf->keres(QStringLiteral("ugyfel"), ugyfel));
        }
    } else {
        tetelre(1);
        // ugyfel is captured by value, since the handler runs later, inside the triggered action.
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [ugyfel](QDialog* d) {
            auto* p = static_cast<Tfrm_TorzsUgyfel*>(d);
            QVERIFY(p->Qry->keres(QStringLiteral("ugyfel"), ugyfel));
            p->aElfogad->trigger();
        });
    }
    // If the lending window opens anyway, it is rejected at once, so the test fails on the check
    // below instead of waiting on a modal window.
    auto ablak = modal::amikorNyitva(QStringLiteral("frm_Kolcsonzes"), [](QDialog* d) { d->reject(); });
    a(qPrintable(muvelet))->trigger();
    QVERIFY2(!ablak.megjelent(), "a lending window was opened");
    ablak.leallit();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{uzenet});
    // "1:-1I,2:0I,3:2N": item 1 still on the shelf, item 2 still with holder 0, item 3 still lent
    // to member 2, so nothing was lent or made pending.
    QCOMPARE(ertek("SELECT GROUP_CONCAT(CONCAT(konyv, ':', ugyfel, polcon) ORDER BY konyv) FROM konyv"),
             QStringLiteral("1:-1I,2:0I,3:2N"));
}

void TstKolcsonFoablak::deletedOrDiscardedItemIsNotLent_data() {
    QTest::addColumn<QString>("allapot"); // makes item 1 deleted or discarded
    QTest::addColumn<QString>("szuro");   // the filter that lists it
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("deleted") << "torolve='I'"
                             << "aSzur5"
                             << "Ez a tétel törölve van, nem kölcsönözhető.";
    // A discarded item also carries torolve 'I', along with the discard fields.
    QTest::newRow("discarded") << "torolve='I', selejt='I', selejtok=1, dat_selejt=CURDATE()"
                               << "aSzur4"
                               << "Ez a tétel selejtezve van, nem kölcsönözhető.";
}

void TstKolcsonFoablak::deletedOrDiscardedItemIsNotLent() {
    QFETCH(QString, allapot);
    QFETCH(QString, szuro);
    QFETCH(QString, uzenet);
    // The row's SET list is inserted into the statement, making item 1 deleted or discarded.
    m_db->exec(QStringLiteral("UPDATE konyv SET %1 WHERE konyv=1").arg(allapot));
    ScriptedDialogs dialogs;
    // Turns on the filter that lists such items first, so that tetelre can find item 1.
    a(qPrintable(szuro))->trigger();
    tetelre(1);
    // Refused before a member is asked for.
    auto valaszto = modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [](QDialog* d) { d->reject(); });
    a("aKolcsonad")->trigger();
    QVERIFY2(!valaszto.megjelent(), "the member picker was opened for an item that cannot be lent");
    valaszto.leallit();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{uzenet});
    // "-1I" means the item keeps no holder and stays on the shelf.
    QCOMPARE(ertek("SELECT CONCAT(ugyfel, polcon) FROM konyv WHERE konyv=1"), QStringLiteral("-1I"));
}

int main(int argc, char* argv[]) {
    // The application object is created before the test object and lives until qExec returns, as
    // the widgets need it.
    Alkalmazas app(argc, argv);
    TstKolcsonFoablak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kolcsonfoablak.moc"
