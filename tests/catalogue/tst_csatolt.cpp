// The attached documents of an item: attach (file dialog + description), open through the
// launcher, delete, against a real library database; file names with quotes, backslashes and
// accents are stored byte for byte.
#include "support/ModalVezerlo.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/UtolsoMuvelet.h"
#include "catalogue/Megj.h"
#include "main/Main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::RecordingLauncher;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Answers the description box: checks the offered text, then types `leiras` over it (nullopt:
// keeps the offer) and presses OK, or presses "Mégsem".
void leirasValasz(const QString& ajanlat, std::optional<QString> leiras, bool ok = true) {
    // The box is opened by exec() inside the action, so the answer must be registered before the
    // trigger. The timer then runs these steps once the box is shown.
    amikorNyitva(QStringLiteral("frm_InpStr"), [=](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Rövid leírás"));
        auto* edit = d->findChild<QLineEdit*>();
        QVERIFY(edit);
        // The box offers the chosen file's name as the default description.
        QCOMPARE(edit->text(), ajanlat);
        if (leiras) {
            // Selecting all and pressing Backspace clears the offer. The replacement is then typed
            // key by key, so accents travel as key events.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            gepel(edit, *leiras);
        }
        QTest::mouseClick(elem<QPushButton>(d, ok ? "btnOK" : "btnMegsem"), Qt::LeftButton);
    });
}

} // namespace

class TstCsatolt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void attachOpenDelete_data();
    void attachOpenDelete();
    void itemWithoutDocuments();
    void cancelledOrRefusedAttachStoresNothing();
    void deleteAnsweredNoKeepsTheRow();
    void windowLayout();
    void mainWindowOpensTheCurrentItem();
    void openingRunsNoProgramUnasked_data();
    void openingRunsNoProgramUnasked();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TstCsatolt::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Each test gets its own empty temporary folder, which cleanup() removes after the database.
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("csat"));
    // Three items with no attachments.
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, torolve) VALUES "
        "(5, 1, 'Abigél', 'N'), (6, 1, 'A Pál utcai fiúk', 'N'), (7, 1, 'Egri csillagok', 'N')"));
}

void TstCsatolt::cleanup() {
    m_db.reset();
    m_dir.reset();
}

void TstCsatolt::attachOpenDelete_data() {
    QTest::addColumn<QString>("fajlNev");
    QTest::addColumn<std::optional<QString>>("leiras"); // typed over the offered file name
    QTest::addColumn<QString>("tarolt");

    // With nullopt the offered file name is kept, so the stored description equals the file name.
    QTest::newRow("plain, name kept") << "tartalom.pdf" << std::optional<QString>() << "tartalom.pdf";
    QTest::newRow("backslashes in the name")
        << "C:\\Dokumentumok\\a.pdf" << std::optional<QString>() << "C:\\Dokumentumok\\a.pdf";
    QTest::newRow("quotes and apostrophes")
        << "O'Brien \"kritika\" ''.odt" << std::optional<QString>(QStringLiteral("Kritika: O'Brien \"jó\""))
        << "Kritika: O'Brien \"jó\"";
    QTest::newRow("accents") << "Őszi képek – árvíztűrő.jpg"
                             << std::optional<QString>(QStringLiteral("ÁRVÍZTŰRŐ tükörfúrógép"))
                             << "ÁRVÍZTŰRŐ tükörfúrógép";
    QTest::newRow("SQL-looking text")
        << "x'); DROP TABLE megj; --.txt"
        << std::optional<QString>(QStringLiteral("\\'; DELETE FROM konyv; -- \\n"))
        << "\\'; DELETE FROM konyv; -- \\n";
}

void TstCsatolt::attachOpenDelete() {
    QFETCH(QString, fajlNev);
    QFETCH(std::optional<QString>, leiras);
    QFETCH(QString, tarolt);
    // The folder name itself holds a space, a backslash and apostrophes. The stored path and the
    // launched URL therefore have to carry those characters too.
    const QString mappa = m_dir->path() + QStringLiteral("/Dok \\ 'mappa'");
    QVERIFY(QDir().mkpath(mappa));
    const QString utvonal = mappa + QLatin1Char('/') + fajlNev;
    QFile f(utvonal);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("dokumentum");
    f.close();
    // Another item's document. It must neither show in item 5's list nor be removed by item 5's
    // delete.
    m_db->exec(QStringLiteral("INSERT INTO megj (konyv, doknev_rovid, doknev) VALUES (6, 'másik', '/x')"));

    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    Tfrm_Megj w(5);
    w.Megnyit();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // With no documents the list still has one row, so the status reads "1 : 1".
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("1 : 1"));

    // Both answers are queued before the action runs, because the file dialog and the description
    // box open synchronously inside it.
    dialogs.answerOpenFile(utvonal);
    leirasValasz(fajlNev, leiras);
    w.aUj->trigger();
    // A QCOMPARE that fails inside the timer's lambda only returns from the lambda. The test's
    // failure flag has to be checked here as well.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Dokumentum csatolás"));
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_Megj.aUj"));

    // Stored byte for byte (the hex of the UTF-8 text), on the right item, once.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM megj WHERE konyv=5")).toInt(), 1);
    // Comparing HEX() output with the hex of the UTF-8 text checks the exact bytes stored. Any
    // escaping or character-set conversion on the way would show up as a difference.
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(doknev) FROM megj WHERE konyv=5")).toString(),
             QString::fromLatin1(utvonal.toUtf8().toHex().toUpper()));
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(doknev_rovid) FROM megj WHERE konyv=5")).toString(),
             QString::fromLatin1(tarolt.toUtf8().toHex().toUpper()));
    // The attach step fills datum.
    QVERIFY(!m_db->value(QStringLiteral("SELECT datum FROM megj WHERE konyv=5")).isNull());

    // The list shows the new row and stands on it.
    QCOMPARE(w.Qry->rekordSzam(), 1);
    QCOMPARE(w.DBGrid1->model()->index(0, 0).data().toString(), tarolt);
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("1 : 1"));
    QCOMPARE(w.DBGrid1->currentIndex().row(), 0);

    w.aMegnyit->trigger();
    // The launcher receives the path as a fully encoded file URL, so spaces, backslashes and
    // quotes arrive percent-encoded.
    QCOMPARE(launcher.started(), QStringList{QUrl::fromLocalFile(utvonal).toString(QUrl::FullyEncoded)});

    dialogs.answerKerdes(true);
    w.aTorol->trigger();
    // The delete asks for confirmation with this text and caption.
    QCOMPARE(dialogs.shown().last().text, QStringLiteral("Valóban töröljem a bejegyzést?"));
    QCOMPARE(dialogs.shown().last().caption, QStringLiteral("Megerősítés"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM megj WHERE konyv=5")).toInt(), 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM megj")).toInt(), 1); // the other item's
    // Deleting the entry removes only the database row. The document file stays on disk.
    QVERIFY(QFile::exists(utvonal));
    // Back to the item's empty-looking row, the title still in the header.
    QCOMPARE(w.Qry->rekordSzam(), 1);
    QCOMPARE(w.lblCim->text(), QStringLiteral("Abigél"));
    QVERIFY(dialogs.allAnswersUsed());
}

void TstCsatolt::itemWithoutDocuments() {
    ScriptedDialogs dialogs; // a question here would fail the test
    RecordingLauncher launcher;
    Tfrm_Megj w(7);
    w.Megnyit();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.lblKonyv->text(), QStringLiteral("Leltári szám: 00000007"));
    QCOMPARE(w.lblCim->text(), QStringLiteral("Egri csillagok"));
    QCOMPARE(w.Qry->rekordSzam(), 1);
    QVERIFY(w.Qry->mezo(QStringLiteral("megj")).isNull());
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("1 : 1"));
    // On the empty row, delete asks nothing and open starts nothing. The assertions below check
    // both.
    w.aTorol->trigger();
    w.aMegnyit->trigger();
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(launcher.started().isEmpty());
}

void TstCsatolt::cancelledOrRefusedAttachStoresNothing() {
    ScriptedDialogs dialogs;
    Tfrm_Megj w(5);
    w.Megnyit();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // An empty path stands for a cancelled file dialog. Nothing else is asked.
    dialogs.answerOpenFile(QString()); // file dialog cancelled
    w.aUj->trigger();

    dialogs.answerOpenFile(m_dir->path() + QStringLiteral("/level.txt"));
    // The file is chosen but the description box is cancelled with "Mégsem", so nothing is stored.
    leirasValasz(QStringLiteral("level.txt"), QStringLiteral("Levél"), false); // description cancelled
    w.aUj->trigger();
    QVERIFY(!QTest::currentTestFailed());

    // A path longer than the column: refused with a message instead of a failed statement.
    const QString hosszu =
        m_dir->path() + QLatin1Char('/') + QString(260, QChar(0x151)) + QStringLiteral(".pdf");
    dialogs.answerOpenFile(hosszu);
    w.aUj->trigger();
    // Exactly one error message, and it names the refused path.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).at(0).contains(hosszu));

    // After three attempts that were cancelled or refused, the table is still empty.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM megj")).toInt(), 0);
    // Every queued answer was consumed, so no dialog expected by the test was skipped.
    QVERIFY(dialogs.allAnswersUsed());
}

void TstCsatolt::deleteAnsweredNoKeepsTheRow() {
    m_db->exec(QStringLiteral("INSERT INTO megj (konyv, doknev_rovid, doknev) VALUES "
                              "(5, 'első', '/a/1.pdf'), (5, 'második', '/a/2.pdf')"));
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    Tfrm_Megj w(5);
    w.Megnyit();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The status panel reads record count : current row. There are two documents and the first is
    // current.
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("2 : 1"));
    // The grid's row is the one that is opened and deleted.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("2 : 2"));
    QCOMPARE(w.StatusBar1Panel1->text(), QStringLiteral("/a/2.pdf"));
    const QPoint sor2 = w.DBGrid1->visualRect(w.DBGrid1->model()->index(1, 0)).center();
    QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, sor2);
    // A double-click on the second row opens that row's document.
    QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, sor2);
    QCOMPARE(launcher.started(), QStringList{QStringLiteral("file:///a/2.pdf")});

    // Answering no leaves both rows in place.
    dialogs.answerKerdes(false);
    w.aTorol->trigger();
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM megj")).toInt(), 2);
    dialogs.answerKerdes(true);
    // Ctrl+Delete in the grid goes through the same confirmation. This time yes removes the
    // current (second) row, leaving "első".
    QTest::keyClick(w.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(doknev_rovid) FROM megj")).toString(),
             QStringLiteral("első"));
    QCOMPARE(w.StatusBar1Panel0->text(), QStringLiteral("1 : 1"));
    QVERIFY(dialogs.allAnswersUsed());
}

void TstCsatolt::windowLayout() {
    Beall.FontSize = 14; // the window keeps its own size 9
    Tfrm_Megj w(5);
    w.Megnyit();
    w.resize(700, 400);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Képek, egyebek"));
    QCOMPARE(w.font().pointSize(), 9);
    QVERIFY(w.lblCim->font().bold());
    QCOMPARE(Seged::RendezettOszlopa(w.DBGrid1), 0);
    QVERIFY(!w.DBGrid1->horizontalHeader()->sectionsClickable());
    // Column 0 gets 67% of the grid width less 44. Column 1 takes at least the remaining 33%, and
    // the two together fill the viewport exactly. For example, a grid 644 wide gives szabad 600
    // and column 0 qRound(402.0) = 402.
    const int szabad = w.DBGrid1->width() - 44;
    QCOMPARE(w.DBGrid1->columnWidth(0), qRound(szabad * 0.67));
    QVERIFY(w.DBGrid1->columnWidth(1) >= qRound(szabad * 0.33));
    QCOMPARE(w.DBGrid1->columnWidth(0) + w.DBGrid1->columnWidth(1), w.DBGrid1->viewport()->width());
    w.resize(900, 400);
    // The column widths follow the resize only after the resize events are processed, so the check
    // retries until they match.
    QTRY_COMPARE(w.DBGrid1->columnWidth(0), qRound((w.DBGrid1->width() - 44) * 0.67));
}

void TstCsatolt::mainWindowOpensTheCurrentItem() {
    m_db->exec(QStringLiteral("INSERT INTO megj (konyv, doknev_rovid, doknev) VALUES "
                              "(5, 'Abigél borító', '/a/5.jpg'), (6, 'Pál utca térkép', '/a/6.png')"));
    // Writes a profile with the test database's connection, so the main window can start against
    // it.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    CsatoltTelepit();
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    QAction* a = m->muvelet(QStringLiteral("aCsatolt"));
    QVERIFY(a->isEnabled());
    // Places the main window on item 6. The action must open that item's documents, not item 5's.
    QVERIFY(m->Qry->keres(QStringLiteral("konyv"), 6));

    bool nyitva = false;
    // Registered before the trigger because the window runs modally. The lambda sets nyitva only
    // when every check on item 6's window has passed.
    amikorNyitva(QStringLiteral("frm_Megj"), [&nyitva](QDialog* d) {
        auto* w = qobject_cast<Tfrm_Megj*>(d);
        QVERIFY(w);
        QCOMPARE(w->konyv(), 6);
        QCOMPARE(w->lblCim->text(), QStringLiteral("A Pál utcai fiúk"));
        QCOMPARE(w->Qry->rekordSzam(), 1);
        QCOMPARE(w->DBGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Pál utca térkép"));
        nyitva = true;
        // Escape closes the window from inside the steps. A window left open would fail the test
        // and be cancelled.
        QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    });
    a->trigger();
    // Fails if the window never appeared and the timer gave up.
    QVERIFY(nyitva);
}

// The stored path of an attachment can be changed from any workstation: "Megnyit" opens documents
// with the desktop's handler and starts nothing unasked.
void TstCsatolt::openingRunsNoProgramUnasked_data() {
    QTest::addColumn<QString>("doknev"); // <dir> is the test's folder
    QTest::addColumn<int>("valasz");     // the answer to a question: 1 yes, 0 no, -1 no question
    QTest::addColumn<QStringList>("inditva");
    QTest::addColumn<QString>("hiba");
    // A plain document is handed over as a file URL, with no question asked.
    QTest::newRow("document") << "<dir>/level.pdf" << -1 << QStringList{"file://<dir>/level.pdf"}
                              << QString();
    QTest::newRow("shell script, answered no") << "<dir>/futtat.sh" << 0 << QStringList{} << QString();
    // After a yes, the script is handed over as a plain path rather than a file URL.
    QTest::newRow("shell script, answered yes")
        << "<dir>/futtat.sh" << 1 << QStringList{"<dir>/futtat.sh"} << QString();
    QTest::newRow("executable, answered no") << "<dir>/program" << 0 << QStringList{} << QString();
    // A name with no folder is refused with an error message. It is neither asked about nor
    // launched.
    QTest::newRow("bare program name")
        << "xterm" << -1 << QStringList{} << "A dokumentum útvonala nem teljes, ezért nem nyitom meg: xterm";
    QTest::newRow("relative path") << "docs/a.pdf" << -1 << QStringList{}
                                   << "A dokumentum útvonala nem teljes, ezért nem nyitom meg: docs/a.pdf";
    // A script given as a file URL still triggers the question.
    QTest::newRow("file URL of a script") << "file://<dir>/futtat.sh" << 0 << QStringList{} << QString();
    QTest::newRow("web address") << "https://example.org/a.pdf" << -1
                                 << QStringList{"https://example.org/a.pdf"} << QString();
    // Schemes other than file and https are refused with an error message.
    QTest::newRow("other scheme") << "smb://szerver/x.exe" << -1 << QStringList{}
                                  << "Ezt a címet nem nyitom meg: smb://szerver/x.exe";
}

void TstCsatolt::openingRunsNoProgramUnasked() {
    QFETCH(QString, doknev);
    QFETCH(int, valasz);
    QFETCH(QStringList, inditva);
    QFETCH(QString, hiba);
    QTemporaryDir dir;
    // All three files have the same script content. Only their names and, for "program", the owner
    // execute bit differ.
    for (const char* nev : {"level.pdf", "futtat.sh", "program"}) {
        QFile f(dir.filePath(QString::fromLatin1(nev)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch /tmp/lapinda-futott\n");
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("program")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Replaces the <dir> placeholder with this test's temporary folder, both in the stored path
    // and in the expected launches.
    auto hely = [&dir](QString t) { return t.replace(QStringLiteral("<dir>"), dir.path()); };
    QSqlQuery q(m_db->db());
    // Inserted through a bound value, so the path reaches the column exactly as written.
    q.prepare(QStringLiteral("INSERT INTO megj (konyv, doknev_rovid, doknev) VALUES (5, 'x', ?)"));
    q.addBindValue(hely(doknev));
    QVERIFY(q.exec());

    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    Tfrm_Megj w(5);
    w.Megnyit();
    // An answer is queued only when a question is expected. An unqueued question would fail the
    // test.
    if (valasz >= 0) dialogs.answerKerdes(valasz == 1);
    w.aMegnyit->trigger();
    QStringList vart;
    for (const QString& v : std::as_const(inditva))
        vart << hely(v);
    QCOMPARE(launcher.started(), vart);
    // A question is asked exactly when the row expects an answer.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes).size(), valasz >= 0 ? 1 : 0);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             hiba.isEmpty() ? QStringList() : QStringList{hiba});
    w.Qry->zar();
}

QTEST_MAIN(TstCsatolt)
#include "tst_csatolt.moc"
