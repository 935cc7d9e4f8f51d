// The member register: the member editor (new and existing members, type, postal code, web
// password, awkward values, card numbers and keys taken by another workstation at the same
// moment), the member picker, and the members tab's "Új sor", "Szerkeszt", double click and delete.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/ListaModell.h"
#include "core/Profilok.h"
#include "ui/Alkalmazas.h"
#include "catalogue/TetelMuveletek.h"
#include "main/Main.h"
#include "members/Szerkeszt.h"
#include "members/TagokTelepit.h"
#include "members/TorzsUgyfTipus.h"
#include "members/TorzsUgyfel.h"
#include "members/UjTag.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Looks up the editor's widget for a column name. qobject_cast gives null when that widget is not
// a QLineEdit, as with the date fields, which typedDatesAndCtrlEnter reads as QDateEdit.
QLineEdit* mezo(Tfrm_Szerkeszt* sz, const char* oszlop) {
    return qobject_cast<QLineEdit*>(sz->mezo(QString::fromLatin1(oszlop)));
}

// The editor's focus moves (Enter, leaving a field) need the window to be the active one.
void aktival(QWidget* w) {
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// Uppercase hex of the UTF-8 bytes, the same form MySQL's HEX() returns, so stored text is
// compared byte for byte.
QString hex(const QString& s) {
    return QString::fromLatin1(s.toUtf8().toHex().toUpper());
}

// Another workstation: on a connection of its own, in a thread of its own, it stores a member
// inside a transaction and commits only after `tart` ms, so that the program's store runs into
// its uncommitted row at the same moment.
class MasikMunkahely : public QThread {
public:
    // kulcs is the key and kartya the card number to insert; tart is how long, in milliseconds,
    // the transaction stays open.
    MasikMunkahely(int kulcs, int kartya, int tart) : m_kulcs(kulcs), m_kartya(kartya), m_tart(tart) {}
    // Released once the INSERT has run, or when an exception is caught, so the main thread can
    // wait until the uncommitted row exists before it stores.
    QSemaphore beszurta;
    // Holds the text of the last failing step or exception, and stays empty when every step
    // succeeded; the main thread reads it only after wait().
    QString hiba;

protected:
    // Steps run in order: copy the default connection under the name "masik", because a Qt SQL
    // connection is used only from the thread that opened it, then start the transaction, insert,
    // signal, sleep and commit. removeDatabase sits outside the try block so the local
    // QSqlDatabase has already gone out of scope.
    void run() override {
        try {
            QSqlDatabase db = Kapcsolat::masol(QString::fromLatin1(QSqlDatabase::defaultConnection),
                                               QStringLiteral("masik"));
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("START TRANSACTION"))) hiba = q.lastError().text();
            q.prepare(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) "
                                     "VALUES (?, 'Másik munkahely', ?, 'N')"));
            q.addBindValue(m_kulcs);
            q.addBindValue(m_kartya);
            if (!q.exec()) hiba = q.lastError().text();
            beszurta.release();
            QThread::msleep(ulong(m_tart));
            if (!q.exec(QStringLiteral("COMMIT"))) hiba = q.lastError().text();
            db.close();
        } catch (const std::exception& e) {
            hiba = QString::fromUtf8(e.what());
            // Without this release, an exception before the INSERT would leave the main thread
            // waiting out its full five-second tryAcquire.
            beszurta.release();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("masik"));
    }

private:
    int m_kulcs, m_kartya, m_tart;
};

} // namespace

class TstTagSzerkeszto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void firstMemberGetsKeyAndCardOne();
    void newMemberDefaultsTypePostcodeAndPassword();
    void cityAlreadyTypedIsKept();
    void cancelLeavesPasswordAndRowUnchanged();
    void awkwardValuesAreStoredExactly_data();
    void awkwardValuesAreStoredExactly();
    void keyAndProposedCardTakenAtTheSameMoment();
    void typedCardTakenKeepsTheEditorOpen();
    void cardClashOnEditIsRefused();
    void pickerSearchSortAndAccept();
    void pickerOnEmptyListRefuses();
    void membersTabNewEditDoubleClickDelete();
    void typedDatesAndCtrlEnter_data();
    void typedDatesAndCtrlEnter();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

// Runs once before all tests, not before each one.
void TstTagSzerkeszto::initTestCase() {
    TetelMuveletekTelepit();
    TagokTelepit();
}

// The member types are replaced with three: 1 Felnőtt, 2 Diák and 3 Régi, which is marked deleted
// with 'I'. INSERT IGNORE lets the postal codes exist already. defugyftipus = 1 is why a new
// member starts as "Felnőtt".
void TstTagSzerkeszto::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tag"));
    m_db->exec(QStringLiteral("DELETE FROM ugyftipus"));
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij, torolve) VALUES "
                              "(1, 'Felnőtt', 2000, 'N'), (2, 'Diák', 1000, 'N'), (3, 'Régi', 0, 'I')"));
    m_db->exec(QStringLiteral("INSERT IGNORE INTO irsz (irsz, varos) VALUES ('7100', 'Szekszárd'), "
                              "('2000', 'Szentendre')"));
    Beall.defugyftipus = 1;
}

void TstTagSzerkeszto::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// On an empty table, TagSzerkeszt(-1) opens the editor for a new member, proposes card 1 and
// returns the new key, also 1.
void TstTagSzerkeszto::firstMemberGetsKeyAndCardOne() {
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM ugyfel")).toInt(), 0);
    QString kartya;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        kartya = mezo(sz, "ugyfelkod")->text();
        mezo(sz, "ugyfel_nev")->setText(QStringLiteral("Első Tag"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    QCOMPARE(TagSzerkeszt(-1), 1);
    QCOMPARE(kartya, QStringLiteral("1"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(ugyfel, '|', ugyfelkod, '|', ugyfel_nev) FROM ugyfel"))
                 .toString(),
             QStringLiteral("1|1|Első Tag"));
}

// With key 5 and card 70 already taken, the new member is proposed card 71 and gets key 6. The
// test follows one keyboard path: focus starts on the name, the type is picked, the postal code
// fills the town, and a password is set. The stored row then also carries today's date as both the
// joining and the fee date, with torolve 'N'.
void TstTagSzerkeszto::newMemberDefaultsTypePostcodeAndPassword() {
    m_db->exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (5, 'Régi tag', 70)"));
    ScriptedDialogs dialogs;
    const QString jelszo = QStringLiteral("Jó'jel\\szó\n%");
    QString tipusElotte, fokuszTipusUtan, varos, cim;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        cim = sz->windowTitle();
        aktival(sz);
        QCOMPARE(QApplication::focusWidget(), sz->mezo(QStringLiteral("ugyfel_nev")));
        QCOMPARE(mezo(sz, "ugyfelkod")->text(), QStringLiteral("71"));
        tipusElotte = sz->edTipus->text();
        modal::gepel(mezo(sz, "ugyfel_nev"), QStringLiteral("Kovács Éva"));
        // The type from the member types, in pick mode on the current type.
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* t) {
            auto* w = static_cast<Tfrm_TorzsUgyfTipus*>(t);
            // The picker opens on the member's current type, 1, and keres moves it to type 2
            // before accepting.
            QCOMPARE(w->Qry->mezo(QStringLiteral("ugyftipus")).toInt(), 1);
            w->Qry->keres(QStringLiteral("ugyftipus"), 2);
            w->aElfogad->trigger();
        });
        // Enter on the focused type button opens the types (a keyboard user walks into it with Enter),
        // it does not store the member.
        sz->btnUgyfelValaszt->setFocus();
        // The handler registered above catches the type window that this Enter opens.
        QTest::keyClick(sz->btnUgyfelValaszt, Qt::Key_Return);
        QCOMPARE(sz->edTipus->text(), QStringLiteral("Diák"));
        fokuszTipusUtan = sz->focusWidget() ? sz->focusWidget()->objectName() : QString();
        // Postal code, then leaving it fills the town.
        aktival(sz);
        sz->mezo(QStringLiteral("cim_irsz"))->setFocus();
        QCOMPARE(QApplication::focusWidget(), sz->mezo(QStringLiteral("cim_irsz")));
        modal::gepel(mezo(sz, "cim_irsz"), QStringLiteral("7100"));
        QTest::keyClick(mezo(sz, "cim_irsz"), Qt::Key_Return); // Enter moves on
        varos = mezo(sz, "cim_varos")->text();
        // The web password: only its digest goes into the row.
        auto jelszoAblak = modal::amikorNyitva(QStringLiteral("frm_InpStr"), [&](QDialog* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Induló jelszó"));
            QCOMPARE(modal::elem<QLineEdit>(p, "Edit1")->echoMode(), QLineEdit::Password);
            modal::elem<QLineEdit>(p, "Edit1")->setText(jelszo);
            QTest::mouseClick(modal::elem<QPushButton>(p, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(sz->btnJelszo, Qt::LeftButton);
        QVERIFY(jelszoAblak.megjelent());
        QCOMPARE(sz->lblJelszo->text(), QStringLiteral("új jelszó (OK után érvényes)"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    const int kulcs = TagSzerkeszt(-1);
    QCOMPARE(kulcs, 6);
    QCOMPARE(cim, QStringLiteral("Szerkesztés"));
    QCOMPARE(tipusElotte, QStringLiteral("Felnőtt"));
    // After the type is picked, focus is on the widget named DBEdit5.
    QCOMPARE(fokuszTipusUtan, QStringLiteral("DBEdit5"));
    QCOMPARE(varos, QStringLiteral("Szekszárd"));
    const QString ma = QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT CONCAT_WS('|', ugyfel_nev, ugyfelkod, ugyftipus, cim_irsz, "
                             "cim_varos, dat_belep, dat_dijfizet, torolve) FROM ugyfel WHERE ugyfel = 6"))
                 .toString(),
             QStringLiteral("Kovács Éva|71|2|7100|Szekszárd|%1|%1|N").arg(ma));
    // The digest is the server's MD5() of the password, the password itself nowhere.
    QSqlQuery q(m_db->db());
    // The password goes in as a bound value, so its quote, backslash, newline and percent sign
    // reach the server's MD5() unchanged. 32 is the length of MD5's 128 bits written as hex
    // digits.
    q.prepare(QStringLiteral("SELECT webpwd = MD5(?), webpwd FROM ugyfel WHERE ugyfel = 6"));
    q.addBindValue(jelszo);
    QVERIFY(q.exec() && q.next());
    QVERIFY(q.value(0).toBool());
    QCOMPARE(q.value(1).toString().size(), 32);
}

// Leaving the postal-code field, done here by focusing cim_cim, triggers the town lookup. A town
// already typed is kept even for the known code 7100. After the town is cleared, the unknown code
// 9999 leaves it empty and shows no dialog, and the town is stored as NULL or empty.
void TstTagSzerkeszto::cityAlreadyTypedIsKept() {
    m_db->exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, cim_varos) VALUES (1, 'A', 1, "
                       "'Bátaszék')"));
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        aktival(sz);
        sz->mezo(QStringLiteral("cim_irsz"))->setFocus();
        QCOMPARE(QApplication::focusWidget(), sz->mezo(QStringLiteral("cim_irsz")));
        mezo(sz, "cim_irsz")->setText(QStringLiteral("7100"));
        mezo(sz, "cim_cim")->setFocus();
        QCOMPARE(mezo(sz, "cim_varos")->text(), QStringLiteral("Bátaszék"));
        // An unknown code leaves an empty town empty, without a message.
        mezo(sz, "cim_varos")->clear();
        sz->mezo(QStringLiteral("cim_irsz"))->setFocus();
        mezo(sz, "cim_irsz")->setText(QStringLiteral("9999"));
        mezo(sz, "cim_cim")->setFocus();
        QCOMPARE(mezo(sz, "cim_varos")->text(), QString());
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    ScriptedDialogs dialogs;
    QCOMPARE(TagSzerkeszt(1), 1);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(cim_irsz, '|', COALESCE(cim_varos, '')) FROM ugyfel"))
                 .toString(),
             QStringLiteral("9999|"));
}

void TstTagSzerkeszto::typedDatesAndCtrlEnter_data() {
    QTest::addColumn<QString>("oszlop");
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<int>("lap");      // the tab page shown when Ctrl+Enter is pressed
    QTest::addColumn<QString>("vart"); // stored, "" = NULL; "-" = refused, the editor stays open
    QTest::newRow("fee date over a date") << "dat_dijfizet"
                                          << "2025.11.20" << 0 << "2025-11-20";
    QTest::newRow("birth date into NULL") << "dat_szul"
                                          << "2012.05.06" << 0 << "2012-05-06";
    QTest::newRow("leaving date into NULL, no dots") << "dat_kilep"
                                                     << "20120506" << 1 << "2012-05-06";
    // 30 February does not exist, so the editor must refuse the date.
    QTest::newRow("entry date, no such day") << "dat_belep"
                                             << "2025.02.30" << 0 << "-";
}

// Dates typed in the member editor are stored exactly, and Ctrl+Enter stores from either tab page.
void TstTagSzerkeszto::typedDatesAndCtrlEnter() {
    // The seeded row has fee and joining dates and NULL birth and leaving dates, so the rows cover
    // both overwriting a date and filling a NULL.
    QFETCH(QString, oszlop);
    QFETCH(QString, beirt);
    QFETCH(int, lap);
    QFETCH(QString, vart);
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_dijfizet, dat_belep) "
                              "VALUES (5, 'Régi tag', 70, '2024-01-02', '2020-03-04')"));
    ScriptedDialogs dialogs;
    QString uzenet;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        aktival(sz);
        // This local variable hides the mezo helper inside the lambda; date fields are QDateEdit,
        // for which the helper's QLineEdit cast would give null.
        auto* mezo = qobject_cast<QDateEdit*>(sz->mezo(oszlop));
        QVERIFY(mezo);
        mezo->setFocus(Qt::TabFocusReason);
        // Focus arrives through events, so QTRY_COMPARE waits for it instead of checking once.
        QTRY_COMPARE(QApplication::focusWidget(), mezo);
        modal::gepel(mezo, beirt);
        // Page 1 is the remark page; pressing Ctrl+Enter from its memo must still store the date
        // typed on page 0.
        if (lap == 1) {
            sz->PageControl1->setCurrentIndex(1);
            sz->DBMemo1->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), sz->DBMemo1);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        // On refusal, the editor is still visible after Ctrl+Enter, and rejecting it makes
        // TagSzerkeszt return -1.
        if (vart == QLatin1String("-")) {
            QVERIFY(sz->isVisible());
            uzenet = dialogs.lastText();
            sz->reject();
        }
    });
    const int eredmeny = TagSzerkeszt(5);
    QCOMPARE(eredmeny, vart == QLatin1String("-") ? -1 : 5);
    const QString tarolt =
        m_db->value(
                QStringLiteral("SELECT IFNULL(DATE_FORMAT(%1, '%Y-%m-%d'), '') FROM ugyfel WHERE ugyfel = 5")
                    .arg(oszlop))
            .toString();
    if (vart == QLatin1String("-")) {
        QVERIFY2(uzenet.startsWith(QStringLiteral("Érvénytelen dátum")), qPrintable(uzenet));
        // After a refusal, the joining date keeps its seeded value.
        QCOMPARE(tarolt, QStringLiteral("2020-03-04"));
    } else {
        QCOMPARE(tarolt, vart);
    }
}

// A new password is entered and the name changed. Then Mégsem on the remark page cancels the whole
// editor, so TagSzerkeszt returns -1 and both the name and the old digest stay unchanged.
void TstTagSzerkeszto::cancelLeavesPasswordAndRowUnchanged() {
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, webpwd) VALUES (3, 'B', 3, "
                              "'0123456789abcdef0123456789abcdef')"));
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        modal::amikorNyitva(QStringLiteral("frm_InpStr"), [&](QDialog* p) {
            modal::elem<QLineEdit>(p, "Edit1")->setText(QStringLiteral("titok"));
            QTest::mouseClick(modal::elem<QPushButton>(p, "btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(sz->btnJelszo, Qt::LeftButton);
        mezo(sz, "ugyfel_nev")->setText(QStringLiteral("Más név"));
        // Mégsem of the remark tab cancels the whole editor.
        sz->PageControl1->setCurrentIndex(1);
        QTest::mouseClick(sz->btnMegsem2, Qt::LeftButton);
    });
    QCOMPARE(TagSzerkeszt(3), -1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(ugyfel_nev, webpwd) FROM ugyfel")).toString(),
             QStringLiteral("B0123456789abcdef0123456789abcdef"));
}

// Covers quotes, backslash, percent and underscore, mixed line ends, and letters outside Latin-2
// together with the euro sign.
void TstTagSzerkeszto::awkwardValuesAreStoredExactly_data() {
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("megjegyzes");
    QTest::newRow("quotes and backslash")
        << QStringLiteral("O'Connor \"Ági\" \\n") << QStringLiteral("a'b\\c\"d%_");
    QTest::newRow("line breaks in the remark")
        << QStringLiteral("Tóth 100%") << QStringLiteral("első\nmásodik\r\nharmadik");
    QTest::newRow("outside Latin-2") << QStringLiteral("Ștefan Țurcanu, Đorđe Ćirić")
                                     << QStringLiteral("ș ț đ ć €");
}

// The same text goes into both the name and cim_cim, and the remark is stored through the remark
// page's own OK button, btnOK2.
void TstTagSzerkeszto::awkwardValuesAreStoredExactly() {
    QFETCH(QString, nev);
    QFETCH(QString, megjegyzes);
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        mezo(sz, "ugyfel_nev")->setText(nev);
        mezo(sz, "cim_cim")->setText(nev);
        sz->PageControl1->setCurrentIndex(1);
        sz->DBMemo1->setPlainText(megjegyzes);
        QTest::mouseClick(sz->btnOK2, Qt::LeftButton);
    });
    const int k = TagSzerkeszt(-1);
    QVERIFY(k > 0);
    const QString vart = megjegyzes == QStringLiteral("első\nmásodik\r\nharmadik")
                             ? QStringLiteral("első\nmásodik\nharmadik") // the memo keeps \n only
                             : megjegyzes;
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT CONCAT(HEX(ugyfel_nev), '|', HEX(cim_cim), '|', HEX(megjegyzes)) "
                                   "FROM ugyfel WHERE ugyfel = %1")
                        .arg(k))
            .toString(),
        hex(nev) + QLatin1Char('|') + hex(nev) + QLatin1Char('|') + hex(vart));
}

// Seed key 9 with card 40, so card 41 is proposed. The other thread inserts key 10 with card 41
// and holds that row uncommitted for 800 ms while OK is pressed. The store must end up with key 11
// and card 42 and show exactly one information message that mentions 42.
void TstTagSzerkeszto::keyAndProposedCardTakenAtTheSameMoment() {
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (9, 'Régi', 40)"));
    ScriptedDialogs dialogs;
    MasikMunkahely masik(10, 41, 800);
    int tarolt = -1;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        QCOMPARE(mezo(sz, "ugyfelkod")->text(), QStringLiteral("41"));
        mezo(sz, "ugyfel_nev")->setText(QStringLiteral("Ide gépelt tag"));
        // The other workstation stores key 10 and card 41 while this one is typing; it commits only
        // after this store has started, so both look for the next key at the same moment.
        masik.start();
        // This waits until the other row exists before OK is pressed, at most five seconds.
        QVERIFY(masik.beszurta.tryAcquire(1, 5000));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    tarolt = TagSzerkeszt(-1);
    QVERIFY(masik.wait(10000));
    QCOMPARE(masik.hiba, QString());
    QCOMPARE(tarolt, 11);
    QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ugyfel, ':', ugyfelkod, ':', ugyfel_nev) "
                                        "ORDER BY ugyfel SEPARATOR ', ') FROM ugyfel"))
                 .toString(),
             QStringLiteral("9:40:Régi, 10:41:Másik munkahely, 11:42:Ide gépelt tag"));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Tajekoztat).size(), 1);
    QVERIFY(dialogs.lastText().contains(QStringLiteral("42")));
}

// Typing the taken card 500 gives one error message. The editor stays open with the typed name
// kept and focus back on the card field. A second OK with card 501 then stores the member as key
// 2.
void TstTagSzerkeszto::typedCardTakenKeepsTheEditorOpen() {
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'Van', 500)"));
    ScriptedDialogs dialogs;
    bool nyitvaMaradt = false;
    QString nevUtana;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        mezo(sz, "ugyfel_nev")->setText(QStringLiteral("Gépelt Géza"));
        mezo(sz, "ugyfelkod")->setText(QStringLiteral("500"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        nyitvaMaradt = sz->isVisible();
        nevUtana = mezo(sz, "ugyfel_nev")->text();
        QCOMPARE(QApplication::focusWidget(), sz->mezo(QStringLiteral("ugyfelkod")));
        mezo(sz, "ugyfelkod")->setText(QStringLiteral("501"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    QCOMPARE(TagSzerkeszt(-1), 2);
    QVERIFY(nyitvaMaradt);
    QCOMPARE(nevUtana, QStringLiteral("Gépelt Géza"));
    QCOMPARE(
        dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
        QStringList{QStringLiteral("A(z) 500 kártyaszám már egy másik tagé. Adj meg másik kártyaszámot!")});
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(ugyfelkod, ugyfel_nev) FROM ugyfel WHERE ugyfel = 2"))
                 .toString(),
             QStringLiteral("501Gépelt Géza"));
}

// Editing member 2 to card 1, which belongs to member 1, is refused with exactly one error
// message. The editor stays open until it is rejected, and the row keeps card 2.
void TstTagSzerkeszto::cardClashOnEditIsRefused() {
    m_db->exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'A', 1), (2, 'B', 2)"));
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        mezo(sz, "ugyfelkod")->setText(QStringLiteral("1"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        QVERIFY(sz->isVisible());
        sz->reject();
    });
    QCOMPARE(TagSzerkeszt(2), -1);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT ugyfelkod FROM ugyfel WHERE ugyfel = 2")).toInt(), 2);
}

// On opening, the current row is Ács Anna. The search "anna 5.b" leaves only key 1: the other Anna
// has NULL class columns. The text "0000007" matches card 7 despite its leading zeros. Sorting by
// card makes Ács Anna (card 3) the first row, so one Down arrow reaches card 4 and Enter returns
// key 4.
void TstTagSzerkeszto::pickerSearchSortAndAccept() {
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, ugyftipus, osztaly1, osztaly2, telefon) VALUES "
        "(1, 'Nagy Anna', 12, 1, 5, 'b', '111'), (2, 'Kis Béla', 7, 2, 6, 'a', '222'), "
        "(3, 'Ács Anna', 3, 2, NULL, NULL, '333'), (4, 'Nagy Péter', 4, 1, 5, 'b', NULL)"));
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfel*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tagok"));
        QCOMPARE(w->modell->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Osztaly"));
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Ács Anna"));
        // Every word must match one of the five columns.
        modal::gepel(w->Edit1, QStringLiteral("anna 5.b"));
        QCOMPARE(w->Qry->rekordSzam(), 1);
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyfel")).toInt(), 1);
        w->Edit1->clear();
        QCOMPARE(w->Qry->rekordSzam(), 4);
        // Card number text with its leading zeros.
        modal::gepel(w->Edit1, QStringLiteral("0000007"));
        QCOMPARE(w->Qry->rekordSzam(), 1);
        w->Edit1->clear();
        // A click on the card-number title sorts by it.
        QTest::mouseClick(w->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(w->Qry->mezo(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Ács Anna"));
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    });
    QCOMPARE(TagValaszt(-1), 4);
}

// Enter on an empty list shows one error and keeps the picker open; Escape then closes it and
// TagValaszt returns -1.
void TstTagSzerkeszto::pickerOnEmptyListRefuses() {
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfel"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsUgyfel*>(d);
        QTest::keyClick(w->Edit1, Qt::Key_Return);
        QVERIFY(w->isVisible());
        QTest::keyClick(w->Edit1, Qt::Key_Escape);
    });
    QCOMPARE(TagValaszt(-1), -1);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs tag kiválasztva.")});
}

// The database is rebuilt under another name with a second argument, and a profile for it is
// written so that the main window can connect when it starts. aTagok must switch to the members
// tab before aUj is enabled.
void TstTagSzerkeszto::membersTabNewEditDoubleClickDelete() {
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tagf"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES (1, 'Bódi', 1, 'N')"));
    ScriptedDialogs dialogs;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    QVERIFY(m->muvelet(QStringLiteral("aUj"))->isEnabled());
    // "Új sor": the new member is in the list at once, as the current row.
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        mezo(sz, "ugyfel_nev")->setText(QStringLiteral("Zsoldos Zsófia"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    m->muvelet(QStringLiteral("aUj"))->trigger();
    // The list is refreshed at once: 2 rows, with the new member as the current row.
    QCOMPARE(m->QryUgyf->rekordSzam(), 2);
    QCOMPARE(m->QryUgyf->mezo(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Zsoldos Zsófia"));
    // Double click edits the current member; the list shows the change.
    modal::amikorNyitva(QStringLiteral("frm_Szerkeszt"), [&](QDialog* d) {
        auto* sz = static_cast<Tfrm_Szerkeszt*>(d);
        QCOMPARE(mezo(sz, "ugyfel_nev")->text(), QStringLiteral("Zsoldos Zsófia"));
        mezo(sz, "telefon")->setText(QStringLiteral("+36 1 234"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    QTableView* racs = m->racs(Tfrm_Main::TagokSlot);
    const QModelIndex i = racs->currentIndex();
    // The first click makes the current cell the clicked one; the double click then opens the
    // editor on that member.
    QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, racs->visualRect(i).center());
    QTest::mouseDClick(racs->viewport(), Qt::LeftButton, {}, racs->visualRect(i).center());
    QCOMPARE(m->QryUgyf->mezo(QStringLiteral("telefon")).toString(), QStringLiteral("+36 1 234"));
    // Delete marks the member deleted.
    dialogs.answerKerdes(true);
    m->muvelet(QStringLiteral("aTorol"))->trigger();
    QCOMPARE(m_db->value(QStringLiteral("SELECT torolve FROM ugyfel WHERE ugyfel_nev = 'Zsoldos Zsófia'"))
                 .toString(),
             QStringLiteral("I"));
    // The window is closed before the unique_ptr destroys it at the end of the test.
    m->close();
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstTagSzerkeszto tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_tagszerkeszto.moc"
