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

private:
    QAction* a(const char* nev) const { return m_main->muvelet(QString::fromLatin1(nev)); }
    // Puts the items list on item `konyv`.
    void tetelre(int konyv) { QVERIFY(m_main->Qry->keres(QStringLiteral("konyv"), konyv)); }
    QString ertek(const QString& sql) const { return m_db->value(sql).toString(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Tfrm_Main> m_main;
};

void TstKolcsonFoablak::initTestCase() {
    MindentTelepit();
}

void TstKolcsonFoablak::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kfo"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES (1, 'Kiss Anna', 1, 'N'), "
               "(2, 'Nagy Béla', 2, 'N')");
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, kolcsido) VALUES (1, 1, 'Egri csillagok', 21), "
               "(2, 1, 'Abigél', NULL), (3, 1, 'Tüskevár', 7)");
    m_db->exec("UPDATE konyv SET ugyfel=2 WHERE konyv=3");
    m_db->exec("CALL sp_kolcsonad(2)");
    m_main = std::make_unique<Tfrm_Main>();
    QVERIFY(!m_main->inditasSikertelen());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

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
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [](QDialog* d) {
        auto* p = static_cast<Tfrm_TorzsUgyfel*>(d);
        p->Qry->keres(QStringLiteral("ugyfel"), 1);
        p->aElfogad->trigger();
    });
    int sorok = -1;
    modal::amikorNyitva(QStringLiteral("frm_Kolcsonzes"), [&](QDialog* d) {
        auto* k = static_cast<Tfrm_Kolcsonzes*>(d);
        sorok = k->Qry->rekordSzam();
        k->aKesz->trigger();
    });
    a("aKolcsonad")->trigger();
    QCOMPARE(sorok, 1);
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
    dialogs.answerKerdes(false);
    a("aVisszavesz")->trigger();
    QCOMPARE(ertek("SELECT polcon FROM konyv WHERE konyv=3"), QStringLiteral("N"));
    dialogs.answerKerdes(true);
    a("aVisszavesz")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes),
             (QStringList{QStringLiteral("Valóban visszaveszed a tételt?"),
                          QStringLiteral("Valóban visszaveszed a tételt?")}));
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
    modal::amikorNyitva(QStringLiteral("frm_Datumbe"), [&](QDialog* d) {
        javasolt = static_cast<Tfrm_Datumbe*>(d)->datum();
        static_cast<Tfrm_Datumbe*>(d)->setDatum(QDate(2030, 1, 15));
        d->accept();
    });
    a("aHosszabbit")->trigger();
    QCOMPARE(javasolt, QDate::currentDate().addDays(7));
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
    QCOMPARE(ertek("SELECT CONCAT(elojegyez, elojegyeztag) FROM konyv WHERE konyv=3"), QStringLiteral("I1"));
    QCOMPARE(m_main->Qry->mezo(QStringLiteral("elojegyez")).toString(), QStringLiteral("I"));
    // A second "Előjegyzés" asks to remove it; a return then names nobody.
    dialogs.answerKerdes(true);
    a("aElojegyez")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes),
             QStringList{QStringLiteral("Töröljem az előjegyzést?")});
    QCOMPARE(ertek("SELECT CONCAT(elojegyez, elojegyeztag) FROM konyv WHERE konyv=3"), QStringLiteral("N-1"));
}

void TstKolcsonFoablak::emptyListDisablesTheLoanActions() {
    m_main->keresoMezo()->setText(QStringLiteral("nincsilyencimsehol"));
    QTest::keyClick(m_main->keresoMezo(), Qt::Key_Return);
    m_main->keresesBefejez();
    QVERIFY(m_main->Qry->ures());
    for (const char* n : {"aKolcsonad", "aVisszavesz", "aHosszabbit", "aElojegyez"})
        QVERIFY2(!a(n)->isEnabled(), n);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstKolcsonFoablak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kolcsonfoablak.moc"
