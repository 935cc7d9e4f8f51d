// The lending desk against a real library database: what a scan, the picker, "Kész" and every
// other way out do to the catalogue and the loan history, the window driven by keyboard only,
// and several workstations lending and returning the same items at once.
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "circulation/Kolcsonzes.h"
#include "circulation/KolcsonzesMuvelet.h"
#include "circulation/KonyvValaszt.h"
#include "support/ModalVezerlo.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QTableView>
#include <QToolButton>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;
using Eredmeny = Kolcson::Hozzaadas::Eredmeny;

Q_DECLARE_METATYPE(Eredmeny)

namespace {
// The end of a scripted lending window: "Kész" when the steps left it open, and when even that
// fails (a failed check before it), the window is put away, so that a failure cannot hang the run.
void keszVagyZar(Tfrm_Kolcsonzes& ablak) {
    if (ablak.isVisible()) ablak.aKesz->trigger();
    if (ablak.isVisible()) ablak.hide();
}
} // namespace

class TstKolcsonzes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void addingFollowsTheItemsState_data();
    void addingFollowsTheItemsState();
    void codesFindNumberFirstThenOwnIdentifier();
    void dueDateRule();
    void scannerOnlyDesk();
    void unknownCodeLeavesTheScannerFree();
    void refusedLending_data();
    void refusedLending();
    void pickerLeavesOutDeletedAndDiscarded();
    void doneLendsAndAnyOtherCloseReleases_data();
    void doneLendsAndAnyOtherCloseReleases();
    void failedDoneKeepsTheWindowAndThePending();
    void pickerLoopAddsUntilCancelled();
    void workstationsAtOnceKeepTheHistoryTrue();

private:
    QString ertek(const QString& sql) const { return m_db->value(sql).toString(); }
    std::unique_ptr<TestDatabase> m_db;
};

void TstKolcsonzes::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kolcs"));
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Kiss Anna'), (2, 'Nagy Béla'), "
               "(3, 'Tóth Cili'), (4, 'Szabó Dani')");
    m_db->exec(
        "INSERT INTO konyv (konyv, tipus, cim, szerzo, azonosito, kolcsido) VALUES "
        "(1, 1, 'Egri csillagok', 'Gárdonyi Géza', 'A-1', 21), (2, 1, 'Abigél', 'Szabó Magda', '5', 14), "
        "(3, 1, 'Légy jó mindhalálig', 'Móricz Zsigmond', 'A-3', NULL), "
        "(4, 1, 'Pál utcai fiúk', 'Molnár Ferenc', 'A-4', 7), (5, 1, 'Tüskevár', 'Fekete István', 'A-5', 7), "
        "(6, 1, 'Kincskereső kisködmön', 'Móra Ferenc', 'A-6', 7)");
    Beall.alapkolcsido = 30;
}

void TstKolcsonzes::cleanup() {
    m_db.reset();
}

void TstKolcsonzes::addingFollowsTheItemsState_data() {
    QTest::addColumn<QString>("elotte"); // statements that set the item's state up
    QTest::addColumn<bool>("beolvasas");
    QTest::addColumn<Eredmeny>("vart");
    QTest::addColumn<QString>("ugyfelUtana"); // holder and shelf flag of item 1 afterwards
    QTest::addColumn<QString>("uzenet");      // the notice begins with this ("" none)
    QTest::newRow("free") << "" << true << Eredmeny::Hozzaadva << "1|I"
                          << "";
    QTest::newRow("pending for this member, scanned: taken back")
        << "UPDATE konyv SET ugyfel=1, dat_kiadva=CURDATE() WHERE konyv=1" << true << Eredmeny::Visszaveve
        << "-1|I"
        << "Visszavéve.";
    QTest::newRow("pending for this member, picked: stays")
        << "UPDATE konyv SET ugyfel=1, dat_kiadva=CURDATE() WHERE konyv=1" << false << Eredmeny::Hozzaadva
        << "1|I"
        << "";
    QTest::newRow("pending for another member: refused")
        << "UPDATE konyv SET ugyfel=2, dat_kiadva=CURDATE() WHERE konyv=1" << true << Eredmeny::Foglalt
        << "2|I"
        << "Ezt a tételt éppen Nagy Béla számára adják ki";
    QTest::newRow("lent to another member: returned, then added")
        << "UPDATE konyv SET ugyfel=2 WHERE konyv=1; CALL sp_kolcsonad(2)" << true << Eredmeny::Hozzaadva
        << "1|I"
        << "A tétel Nagy Béla tagnál volt kikölcsönözve: visszavéve.";
    QTest::newRow("reserved by another member: added, with a notice")
        << "UPDATE konyv SET elojegyez='I', elojegyeztag=3, elojegyezdatum='2026-12-01' WHERE konyv=1" << true
        << Eredmeny::Hozzaadva << "1|I"
        << "Előjegyezte: Tóth Cili (2026.12.01).";
}

void TstKolcsonzes::addingFollowsTheItemsState() {
    QFETCH(QString, elotte);
    QFETCH(bool, beolvasas);
    QFETCH(Eredmeny, vart);
    QFETCH(QString, ugyfelUtana);
    QFETCH(QString, uzenet);
    for (const QString& s : elotte.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        m_db->exec(s);
    const Kolcson::Hozzaadas h = Kolcson::Hozzaad(1, 1, Kolcson::Lejarat::SajatIdo, beolvasas);
    QCOMPARE(h.eredmeny, vart);
    QCOMPARE(ertek("SELECT CONCAT(ugyfel, '|', polcon) FROM konyv WHERE konyv=1"), ugyfelUtana);
    QVERIFY2(uzenet.isEmpty() ? h.uzenet.isEmpty() : h.uzenet.startsWith(uzenet), qPrintable(h.uzenet));
    // The other member's loan is closed as a return: no open history row stays behind.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM kolcsonzes WHERE konyv=1 AND dat_vissza IS NULL").toInt(), 0);
}

void TstKolcsonzes::codesFindNumberFirstThenOwnIdentifier() {
    m_db->exec("UPDATE konyv SET azonosito='BKK00001' WHERE konyv=6");
    // "5" is item 5's number and item 2's own identifier: the number wins.
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("5")), 5);
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("A-3")), 3);
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("000004")), 4);
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral(" 4 ")), 4);
    // An identifier with digits in it is the identifier, not the number its digits make.
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("BKK00001")), 6);
    // A code with a prefix that is nobody's identifier still finds the number.
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("L0000002")), 2);
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("Z-9")), 0);
    QCOMPARE(Kolcson::TetelKeres(QStringLiteral("' OR 1=1 -- ")), 0);
}

void TstKolcsonzes::dueDateRule() {
    // Item 3 has no loan period: scanning leaves the due date empty, the picker uses the base.
    Kolcson::Hozzaad(1, 3, Kolcson::Lejarat::SajatIdo, true);
    QVERIFY(m_db->value("SELECT dat_visszakell FROM konyv WHERE konyv=3").isNull());
    Kolcson::Felszabadit(1);
    Kolcson::Hozzaad(1, 3, Kolcson::Lejarat::AlapIdoval, false);
    QCOMPARE(m_db->value("SELECT DATEDIFF(dat_visszakell, CURDATE()) FROM konyv WHERE konyv=3").toInt(), 30);
    Kolcson::Hozzaad(1, 1, Kolcson::Lejarat::SajatIdo, true);
    QCOMPARE(m_db->value("SELECT DATEDIFF(dat_visszakell, CURDATE()) FROM konyv WHERE konyv=1").toInt(), 21);
}

void TstKolcsonzes::scannerOnlyDesk() {
    ScriptedDialogs dialogs;
    Tfrm_Kolcsonzes ablak(1);
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        QLineEdit* doboz = ablak.Edit1;
        QTRY_VERIFY(doboz->hasFocus());
        auto olvas = [&](const QString& kod) {
            QTest::keyClicks(doboz, kod);
            QTest::keyClick(doboz, Qt::Key_Return);
        };
        olvas(QStringLiteral("1"));
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 1);
        QVERIFY(doboz->hasFocus());
        QCOMPARE(doboz->selectedText(), QStringLiteral("1")); // the next code replaces it
        olvas(QStringLiteral("A-4"));
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 4);
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        olvas(QStringLiteral("nincs-ilyen"));
        // On the notice line, not in a box that would take the next code's Enter.
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(ablak.lblUzenet->text(), QStringLiteral("Ismeretlen könyv: „nincs-ilyen”."));
        QVERIFY(doboz->hasFocus());
        olvas(QStringLiteral("6"));
        QCOMPARE(ablak.Qry->rekordSzam(), 3);
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 6);
        // Still true, and the code it names is gone from the box: it stays until another notice.
        QCOMPARE(ablak.lblUzenet->text(), QStringLiteral("Ismeretlen könyv: „nincs-ilyen”."));
        // The same item again: taken back.
        olvas(QStringLiteral("4"));
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        QCOMPARE(ablak.lblUzenet->text(), QStringLiteral("Visszavéve."));
        // Ctrl+F6 takes back the current row; the list stays where it was (on the next row).
        olvas(QStringLiteral("5"));
        QCOMPARE(ablak.Qry->rekordSzam(), 3);
        QVERIFY(ablak.Qry->keres(QStringLiteral("konyv"), 1));
        ablak.aVisszavesz->trigger();
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 5);
        QTest::keyClick(doboz, Qt::Key_Return, Qt::ControlModifier);
        lefutott = true;
    });
    ablak.megnyit(-1);
    QVERIFY(lefutott);
    QCOMPARE(ablak.lblTag->text(), QStringLiteral("Kiss Anna"));
    QCOMPARE(ertek("SELECT GROUP_CONCAT(konyv ORDER BY konyv) FROM konyv WHERE ugyfel=1 AND polcon='N'"),
             QStringLiteral("5,6"));
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM kolcsonzes WHERE ugyfel=1 AND dat_vissza IS NULL").toInt(), 2);
}

void TstKolcsonzes::unknownCodeLeavesTheScannerFree() {
    // The scanner types a code and Enter, then the next one at once: after an unknown code nothing
    // may stand between the box and the next code (a message box would take its Enter).
    ScriptedDialogs dialogs;
    Tfrm_Kolcsonzes ablak(1);
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        auto zar = qScopeGuard([&] { keszVagyZar(ablak); });
        QTRY_VERIFY(ablak.Edit1->hasFocus());
        QTest::keyClicks(ablak.Edit1, QStringLiteral("X-404"));
        QTest::keyClick(ablak.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::activeModalWidget(), &ablak);
        QVERIFY(ablak.Edit1->hasFocus());
        QVERIFY(ablak.lblUzenet->isVisible());
        QCOMPARE(ablak.lblUzenet->text(), QStringLiteral("Ismeretlen könyv: „X-404”."));
        // The next code replaces the unknown one in the box.
        QTest::keyClicks(ablak.Edit1, QStringLiteral("A-4"));
        QCOMPARE(ablak.Edit1->text(), QStringLiteral("A-4"));
        QTest::keyClick(ablak.Edit1, Qt::Key_Return);
        QCOMPARE(ablak.Qry->rekordSzam(), 1);
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 4);
        QVERIFY(ablak.isVisible());
        QTest::keyClick(ablak.Edit1, Qt::Key_Return, Qt::ControlModifier);
        lefutott = true;
    });
    ablak.megnyit(-1);
    QVERIFY(lefutott);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
    QCOMPARE(ertek("SELECT GROUP_CONCAT(konyv) FROM konyv WHERE ugyfel=1 AND polcon='N'"),
             QStringLiteral("4"));
}

void TstKolcsonzes::refusedLending_data() {
    QTest::addColumn<int>("ugyfel");     // the window's member
    QTest::addColumn<QString>("elotte"); // what becomes of item 1 or of the member
    QTest::addColumn<bool>("valaszto");  // chosen in the picker (the change comes while it is open)
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("utana"); // item 1's holder and shelf flag afterwards
    const QString torolt = QStringLiteral("UPDATE konyv SET torolve='I' WHERE konyv=1");
    const QString selejt = QStringLiteral(
        "UPDATE konyv SET torolve='I', selejt='I', selejtok=1, dat_selejt=CURDATE() WHERE konyv=1");
    const QString tagTorolt = QStringLiteral("UPDATE ugyfel SET torolve='I' WHERE ugyfel=1");
    // What sp_tobb and the import leave on new items, and what F9 on an empty members list passed.
    const QString nulla = QStringLiteral("UPDATE konyv SET ugyfel=0 WHERE konyv=1");
    const QString tetelTorolve = QStringLiteral("Ez a tétel törölve van, nem kölcsönözhető.");
    const QString tetelSelejt = QStringLiteral("Ez a tétel selejtezve van, nem kölcsönözhető.");
    const QString tagTorolve = QStringLiteral("Ez a tag törölve van, nem kölcsönözhet.");
    const QString nincsTag = QStringLiteral("Nincs tag kiválasztva.");
    QTest::newRow("deleted item, scanned") << 1 << torolt << false << tetelTorolve << "-1I";
    QTest::newRow("discarded item, scanned") << 1 << selejt << false << tetelSelejt << "-1I";
    QTest::newRow("deleted member, scanned") << 1 << tagTorolt << false << tagTorolve << "-1I";
    QTest::newRow("member 0, scanned") << 0 << nulla << false << nincsTag << "0I";
    QTest::newRow("deleted item, picked") << 1 << torolt << true << tetelTorolve << "-1I";
    QTest::newRow("discarded item, picked") << 1 << selejt << true << tetelSelejt << "-1I";
    QTest::newRow("deleted member, picked") << 1 << tagTorolt << true << tagTorolve << "-1I";
    QTest::newRow("member 0, picked") << 0 << nulla << true << nincsTag << "0I";
}

void TstKolcsonzes::refusedLending() {
    // The window is opened straight for the member (as the entry no longer would for a deleted one
    // or for 0): what it adds must be refused all the same, and "Kész" lends nothing.
    QFETCH(int, ugyfel);
    QFETCH(QString, elotte);
    QFETCH(bool, valaszto);
    QFETCH(QString, uzenet);
    QFETCH(QString, utana);
    ScriptedDialogs dialogs;
    Tfrm_Kolcsonzes ablak(ugyfel);
    bool lefutott = false;
    QTimer::singleShot(0, &ablak, [&] {
        auto zar = qScopeGuard([&] { keszVagyZar(ablak); });
        QTRY_VERIFY(ablak.Edit1->hasFocus());
        if (valaszto) {
            // Listed when the picker opened; deleted (or the member deleted) before it is chosen.
            modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), [&](QDialog* d) {
                modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), [](QDialog* d2) { d2->reject(); });
                auto* p = static_cast<Tfrm_KonyvValaszt*>(d);
                QVERIFY(p->Qry->keres(QStringLiteral("konyv"), 1));
                m_db->exec(elotte);
                p->aElfogad->trigger();
            });
            QTest::keyClick(ablak.Edit1, Qt::Key_Insert);
            QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{uzenet});
        } else {
            m_db->exec(elotte);
            QTest::keyClicks(ablak.Edit1, QStringLiteral("1"));
            QTest::keyClick(ablak.Edit1, Qt::Key_Return);
            // A scan is refused on the notice line: the next code must reach the box.
            QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
            QCOMPARE(ablak.lblUzenet->text(), uzenet);
            QVERIFY(ablak.Edit1->hasFocus());
        }
        lefutott = true;
    });
    ablak.megnyit(-1);
    QVERIFY(lefutott);
    // Nothing pending or lent, and the item's holder is as it was.
    QCOMPARE(ertek("SELECT CONCAT(ugyfel, polcon) FROM konyv WHERE konyv=1"), utana);
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM kolcsonzes").toInt(), 0);
}

void TstKolcsonzes::pickerLeavesOutDeletedAndDiscarded() {
    m_db->exec("UPDATE konyv SET torolve='I' WHERE konyv=2");
    m_db->exec("UPDATE konyv SET torolve='I', selejt='I', selejtok=1, dat_selejt=CURDATE() WHERE konyv=3");
    QString lista;
    modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), [&](QDialog* d) {
        auto* v = static_cast<Tfrm_KonyvValaszt*>(d);
        for (int i = 0; i < v->Qry->rekordSzam(); ++i) {
            v->Qry->ugrik(i + 1);
            lista += v->Qry->mezo(QStringLiteral("konyv")).toString();
        }
        // Searching does not bring them back either.
        modal::gepel(v->Edit1, QStringLiteral("Szabó"));
        QTest::keyClick(v->Edit1, Qt::Key_Return);
        QVERIFY(v->Qry->ures());
        v->reject();
    });
    QCOMPARE(KonyvValaszt(QLatin1Char('I')), -1);
    QCOMPARE(lista, QStringLiteral("1456"));
}

void TstKolcsonzes::doneLendsAndAnyOtherCloseReleases_data() {
    QTest::addColumn<int>("billentyu");
    QTest::addColumn<int>("modosito");
    QTest::addColumn<bool>("olvas"); // items 2 and 4 scanned and item 1 handed in at opening
    QTest::addColumn<int>("valasz"); // answer to "close without lending?" (-1: must not be asked)
    QTest::addColumn<QString>("kiadva");
    const int nemKerdez = -1;
    QTest::newRow("Kész (Ctrl+Enter)")
        << int(Qt::Key_Return) << int(Qt::ControlModifier) << true << nemKerdez << "1,2,4,5";
    QTest::newRow("Esc, pending, Yes") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << 1 << "5";
    // No: the window stays with its items; Ctrl+Enter then lends them.
    QTest::newRow("Esc, pending, No") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << 0 << "1,2,4,5";
    // The member's loans are in the list too, but nothing is pending: nothing to ask.
    QTest::newRow("Esc, nothing pending")
        << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << nemKerdez << "5";
}

void TstKolcsonzes::doneLendsAndAnyOtherCloseReleases() {
    QFETCH(int, billentyu);
    QFETCH(int, modosito);
    QFETCH(bool, olvas);
    QFETCH(int, valasz);
    QFETCH(QString, kiadva);
    m_db->exec("UPDATE konyv SET ugyfel=2 WHERE konyv=5");
    m_db->exec("CALL sp_kolcsonad(2)");
    ScriptedDialogs dialogs;
    if (valasz >= 0) dialogs.answerKerdes(valasz == 1);
    Tfrm_Kolcsonzes ablak(2);
    bool nyitvaMaradt = false;
    QTimer::singleShot(0, &ablak, [&] {
        auto zar = qScopeGuard([&] { keszVagyZar(ablak); });
        if (olvas)
            for (const char* k : {"2", "4"}) {
                QTest::keyClicks(ablak.Edit1, QString::fromLatin1(k));
                QTest::keyClick(ablak.Edit1, Qt::Key_Return);
            }
        QTest::keyClick(ablak.Edit1, Qt::Key(billentyu), Qt::KeyboardModifiers(modosito));
        nyitvaMaradt = ablak.isVisible();
        if (!nyitvaMaradt) return;
        QCOMPARE(ablak.Qry->rekordSzam(), 4);
        QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv WHERE ugyfel=2 AND polcon='I'").toInt(), 3);
        // Then Ctrl+Enter lends them.
        QTest::keyClick(ablak.Edit1, Qt::Key_Return, Qt::ControlModifier);
    });
    ablak.megnyit(olvas ? 1 : -1); // "Kölcsönad" hands item 1 in
    QCOMPARE(nyitvaMaradt, valasz == 0);
    QVERIFY(!ablak.isVisible());
    if (valasz >= 0) {
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Kerdes);
        QCOMPARE(dialogs.shown()[0].caption, QStringLiteral("Megerősítés"));
        QCOMPARE(
            dialogs.shown()[0].text,
            QStringLiteral(
                "A kiválasztott tételek még nincsenek kiadva. Valóban bezárod az ablakot kiadás nélkül?"));
        // A scanner's Enter while the question is up keeps the items.
        QCOMPARE(dialogs.lastKerdesAlap(), Parbeszed::Alap::Nem);
    } else {
        QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
    }
    QCOMPARE(ertek("SELECT COALESCE(GROUP_CONCAT(konyv ORDER BY konyv), '') FROM konyv WHERE ugyfel=2 AND "
                   "polcon='N'"),
             kiadva);
    // Nothing stays pending either way.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv WHERE ugyfel=2 AND polcon='I'").toInt(), 0);
}

void TstKolcsonzes::failedDoneKeepsTheWindowAndThePending() {
    ScriptedDialogs dialogs;
    m_db->exec("DROP PROCEDURE sp_kolcsonad");
    Tfrm_Kolcsonzes ablak(3);
    bool nyitva = false;
    QTimer::singleShot(0, &ablak, [&] {
        QTest::keyClicks(ablak.Edit1, QStringLiteral("5"));
        QTest::keyClick(ablak.Edit1, Qt::Key_Return);
        ablak.aKesz->trigger();
        nyitva = ablak.isVisible();
        QCOMPARE(m_db->value("SELECT CONCAT(ugyfel, polcon) FROM konyv WHERE konyv=5").toString(),
                 QStringLiteral("3I"));
        // Giving up: the pending item goes back to the shelf.
        dialogs.answerKerdes(true);
        ablak.reject();
    });
    ablak.megnyit(-1);
    QVERIFY2(nyitva, "a failed \"Kész\" closed the window as if the items were lent");
    const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    QCOMPARE(hibak.size(), 1);
    QVERIFY(hibak[0].startsWith(QStringLiteral("A kölcsönzés nem sikerült, a tételek nincsenek kiadva: ")));
}

void TstKolcsonzes::pickerLoopAddsUntilCancelled() {
    m_db->exec("UPDATE konyv SET ugyfel=2 WHERE konyv=6");
    m_db->exec("CALL sp_kolcsonad(2)");
    Tfrm_Kolcsonzes ablak(1);
    int pickerek = 0;
    // First pick: filter mode, the words typed and Enter narrow the list; Enter on the row accepts.
    std::function<void(QDialog*)> elso = [&](QDialog* d) {
        ++pickerek;
        auto* p = static_cast<Tfrm_KonyvValaszt*>(d);
        // Only what is on the shelf: item 6 is out.
        QCOMPARE(p->Qry->rekordSzam(), 5);
        QVERIFY(p->btnSzures->isChecked());
        modal::gepel(p->Edit1, QStringLiteral("mindhalálig"));
        QCOMPARE(p->Qry->rekordSzam(), 5); // nothing until Enter
        QTest::keyClick(p->Edit1, Qt::Key_Return);
        QCOMPARE(p->Qry->rekordSzam(), 1);
        QTest::keyClick(p->DBGrid1, Qt::Key_Return, Qt::ControlModifier);
    };
    // Second pick: immediate mode moves to the number as it is typed.
    std::function<void(QDialog*)> masodik = [&](QDialog* d) {
        ++pickerek;
        auto* p = static_cast<Tfrm_KonyvValaszt*>(d);
        p->btnKereses->click();
        modal::gepel(p->Edit1, QStringLiteral("4"));
        QCOMPARE(p->Qry->mezo(QStringLiteral("konyv")).toInt(), 4);
        p->aElfogad->trigger();
    };
    // Third: accepted on an empty list, which ends the loop like a cancel.
    std::function<void(QDialog*)> harmadik = [&](QDialog* d) {
        ++pickerek;
        auto* p = static_cast<Tfrm_KonyvValaszt*>(d);
        modal::gepel(p->Edit1, QStringLiteral("nincsilyen"));
        QTest::keyClick(p->Edit1, Qt::Key_Return);
        QVERIFY(p->Qry->ures());
        p->aElfogad->trigger();
    };
    QTimer::singleShot(0, &ablak, [&] {
        modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), [&](QDialog* d) {
            modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), [&](QDialog* d2) {
                modal::amikorNyitva(QStringLiteral("frm_KonyvValaszt"), harmadik);
                masodik(d2);
            });
            elso(d);
        });
        QTRY_VERIFY(ablak.Edit1->hasFocus());
        QTest::keyClick(ablak.Edit1, Qt::Key_Insert);
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        ablak.aKesz->trigger();
    });
    ablak.megnyit(-1);
    QCOMPARE(pickerek, 3);
    QCOMPARE(ertek("SELECT GROUP_CONCAT(konyv ORDER BY konyv) FROM konyv WHERE ugyfel=1 AND polcon='N'"),
             QStringLiteral("3,4"));
    // Item 3 has no loan period of its own: the picker gives it the base period.
    QCOMPARE(m_db->value("SELECT DATEDIFF(dat_visszakell, CURDATE()) FROM konyv WHERE konyv=3").toInt(), 30);
}

void TstKolcsonzes::workstationsAtOnceKeepTheHistoryTrue() {
    // Four workstations, each at its own member's desk, scanning, lending, returning and renewing
    // the same six items for a while.
    constexpr int Gepek = 4;
    std::atomic<int> muveletek{0};
    std::atomic<int> holtpont{0};
    std::vector<std::thread> szalak;
    QStringList hibak;
    QMutex hibaZar;
    const QString conStr = m_db->conStr(QStringLiteral("gep"));
    for (int gep = 1; gep <= Gepek; ++gep) {
        szalak.emplace_back([&, gep] {
            const QString nev = QStringLiteral("gep%1").arg(gep);
            {
                Kapcsolat::Adatok a = Kapcsolat::conStrbol(conStr);
                Kapcsolat::nyit(nev, a);
                Kolcson::Kapcsolatban itt(nev);
                QRandomGenerator r(gep);
                QElapsedTimer ido;
                ido.start();
                while (ido.elapsed() < 4000) {
                    const int konyv = 1 + r.bounded(6);
                    try {
                        switch (r.bounded(5)) {
                        case 0:
                        case 1:
                            Kolcson::Hozzaad(gep, konyv, Kolcson::Lejarat::SajatIdo, true);
                            break;
                        case 2:
                            Kolcson::Kiad(gep);
                            break;
                        case 3:
                            Kolcson::Visszavesz(konyv);
                            break;
                        case 4:
                            Kolcson::Hosszabbit(konyv, QDate::currentDate().addDays(r.bounded(30)));
                            break;
                        }
                        ++muveletek;
                    } catch (const LapindaHiba& e) {
                        // A deadlock (or, under heavy load, an auto-increment read that lost
                        // the same race) is the server's way of saying "again": the desk retries.
                        if (e.hibaszam() == 1213 || e.hibaszam() == 1467) {
                            ++holtpont;
                            continue;
                        }
                        QMutexLocker z(&hibaZar);
                        hibak << e.message();
                    }
                }
                Kolcson::Felszabadit(gep);
            }
            QSqlDatabase::removeDatabase(nev);
        });
    }
    for (std::thread& t : szalak)
        t.join();
    QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(QLatin1Char('\n'))));
    qInfo("%d operations, %d deadlocks retried", muveletek.load(), holtpont.load());
    QVERIFY(muveletek.load() > 100);
    // No item lent twice, no loan without its open history row, no returned loan left open.
    QCOMPARE(
        ertek("SELECT COUNT(*) FROM (SELECT konyv FROM kolcsonzes WHERE dat_vissza IS NULL GROUP BY konyv "
              "HAVING COUNT(*) > 1) t"),
        QStringLiteral("0"));
    QCOMPARE(
        ertek("SELECT COUNT(*) FROM konyv k WHERE k.polcon='N' AND NOT EXISTS (SELECT 1 FROM kolcsonzes z "
              "WHERE z.konyv=k.konyv AND z.dat_vissza IS NULL AND z.ugyfel=k.ugyfel)"),
        QStringLiteral("0"));
    QCOMPARE(
        ertek("SELECT COUNT(*) FROM kolcsonzes z JOIN konyv k ON k.konyv=z.konyv WHERE z.dat_vissza IS NULL "
              "AND NOT (k.polcon='N' AND k.ugyfel=z.ugyfel)"),
        QStringLiteral("0"));
    QCOMPARE(ertek("SELECT COUNT(*) FROM konyv WHERE polcon='I' AND ugyfel > 0"), QStringLiteral("0"));
}

QTEST_MAIN(TstKolcsonzes)
#include "tst_kolcsonzes.moc"
