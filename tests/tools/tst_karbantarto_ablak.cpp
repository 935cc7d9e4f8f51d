// The maintenance program's window against the real server: the workstation's profiles with
// their databases' versions, upgrading an older database, checking the tables, creating a new
// library database with the demo library; the main window's hand-over that starts the program;
// the program itself opening its window without arguments and keeping its command line.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "KarbantartoAblak.h"
#include "SchemaLoader.h"
#include "admin/Karbantart.h"
#include "core/Jogok.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/Verzio.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Gives the text of one cell of the profile table, or an empty QString when that cell has no item,
// so a missing cell fails a QCOMPARE with a readable value and is never dereferenced as null.
QString cella(const Tfrm_Karbantarto& w, int sor, int oszlop) {
    const QTableWidgetItem* i = w.tblProfilok->item(sor, oszlop);
    return i ? i->text() : QString();
}

// Waits until the window's jobs (a job and the list's re-reading after it) have all ended.
bool megvar(Tfrm_Karbantarto& w, int ms = 300000) {
    // The budget in ms covers every round of the loop, so a list re-read that keeps restarting
    // still ends with false after 300 s by default.
    QElapsedTimer t;
    t.start();
    for (;;) {
        // Polls every 20 ms and keeps the event loop running, which the window's jobs need in
        // order to finish at all.
        while (w.fut() && t.elapsed() < ms)
            QTest::qWait(20);
        // A job's end may start the list's re-reading.
        QTest::qWait(50);
        // Returns true only when nothing has started again during the 50 ms grace wait; if a
        // re-read did start, the outer loop waits for that one too.
        if (!w.fut()) return true;
        // Checked after the grace wait, so a job still running when the budget runs out gives
        // false rather than an endless loop.
        if (t.elapsed() >= ms) return false;
    }
}

// The LAPINDA_BIN_DIR environment variable wins over the path compiled in, so the test can run
// against installed programs as well as built ones.
QString program() {
    return qEnvironmentVariable("LAPINDA_BIN_DIR", QStringLiteral(LAPINDA_BIN_DIR)) +
           QStringLiteral("/Lapinda_Upd");
}

} // namespace

// Qt Test calls init before each slot and cleanup after it, so every test gets its own data folder
// and its own library database.
class TstKarbantartoAblak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheProfilesWithTheirVersions();
    void upgradesAnOlderDatabaseAndChecksItsTables();
    void createsANewDatabaseWithTheDemoLibrary();
    void handOverStartsTheMaintenanceProgramAndCloses();
    void handOverClosesEvenWhenTheProgramCannotStart();
    void withoutArgumentsTheProgramOpensItsWindow();

private:
    // The workstation's data folder for one test; UjAdatMappa prepares it, so profiles written
    // here never reach a real settings file.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Opened on the named connection "fixture", which leaves Qt's default connection to the window
    // under test.
    std::unique_ptr<TestDatabase> m_db;
};

void TstKarbantartoAblak::init() {
    // The scripts beside the programs, where the maintenance program finds them when installed.
    qputenv("LAPINDA_DB_DIR",
            (qEnvironmentVariable("LAPINDA_BIN_DIR", QStringLiteral(LAPINDA_BIN_DIR)) + QStringLiteral("/db"))
                .toUtf8());
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("karb"), QStringLiteral("fixture"));
}

void TstKarbantartoAblak::cleanup() {
    // The database is dropped first and the data folder removed after it, the reverse of the order
    // init made them in.
    m_db.reset();
    m_dir.reset();
}

void TstKarbantartoAblak::listsTheProfilesWithTheirVersions() {
    // The profile points at the fixture database, so its row must show the program's own version.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Falusi könyvtár")));
    // A profile whose database is gone.
    const maint::ServerLogin l = testsupport::testServer();
    // The getpid suffix keeps this name apart from databases of other test processes on the same
    // server.
    Profilok::UjProfilIr(Profilok::ConStrOsszeall(QStringLiteral("nincs_ilyen_%1").arg(getpid()), l.host,
                                                  QString::number(l.port), l.user, l.password,
                                                  QStringLiteral("Elköltözött")));
    // The list is filled by a job after the window opens, so the table is read only once megvar
    // reports that every job has ended.
    Tfrm_Karbantarto w;
    w.show();
    QVERIFY(megvar(w));
    QVERIFY(w.lbVerzio->text().contains(Lapinda::ProgramVerzio));
    QCOMPARE(w.tblProfilok->rowCount(), 2);
    // Rows follow the order in which the profiles were written; column 0 is the display name, 1
    // the database, 3 the version and 4 the state text.
    QCOMPARE(cella(w, 0, 0), QStringLiteral("Falusi könyvtár"));
    QCOMPARE(cella(w, 0, 1), m_db->name());
    QCOMPARE(cella(w, 0, 3), Lapinda::ProgramVerzio);
    QCOMPARE(cella(w, 0, 4), QStringLiteral("rendben, a program verziója"));
    QCOMPARE(cella(w, 1, 0), QStringLiteral("Elköltözött"));
    QCOMPARE(cella(w, 1, 4), QStringLiteral("nem létezik"));
    // Nothing to upgrade on a database of the program's version; its tables can be checked.
    w.tblProfilok->selectRow(0);
    QVERIFY(!w.btnFrissit->isEnabled());
    QVERIFY(w.btnEllenoriz->isEnabled());
    w.tblProfilok->selectRow(1);
    QVERIFY(!w.btnFrissit->isEnabled());
    QVERIFY(!w.btnEllenoriz->isEnabled());
}

void TstKarbantartoAblak::upgradesAnOlderDatabaseAndChecksItsTables() {
    // Pretends the database is at an older version while leaving its tables as they are, which is
    // enough to make it offer the upgrade.
    m_db->exec(QStringLiteral("UPDATE verzio SET verzio = '24.0.0.6'"));
    // A member row the upgrade must not lose, checked again after the job.
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (5, 'Megmaradó Mária', 5)"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Régi könyvtár")));
    Tfrm_Karbantarto w;
    w.show();
    QVERIFY(megvar(w));
    QCOMPARE(cella(w, 0, 3), QStringLiteral("24.0.0.6"));
    QCOMPARE(cella(w, 0, 4), QStringLiteral("régebbi, frissíthető"));
    w.tblProfilok->selectRow(0);
    QVERIFY(w.btnFrissit->isEnabled());

    // ScriptedDialogs answers the confirming question with yes and records every message, so
    // nothing modal blocks the test.
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    QTest::mouseClick(w.btnFrissit, Qt::LeftButton);
    // The click only starts the job: it is still running here, and while it runs btnUj is
    // disabled, so a second job cannot start over it.
    QVERIFY(w.fut());
    QVERIFY(!w.btnUj->isEnabled());
    QVERIFY(megvar(w));
    // The log is printed when this fails, since it holds the server's own error text.
    QVERIFY2(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).isEmpty(), qPrintable(w.naplo()));
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).value(0).contains(QStringLiteral("24.0.0.6")));
    // GROUP_CONCAT makes this check also prove that exactly one version row is left; two rows
    // would come back joined by a comma.
    QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(verzio) FROM verzio")).toString(),
             Lapinda::ProgramVerzio);
    QCOMPARE(m_db->value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 5")).toString(),
             QStringLiteral("Megmaradó Mária"));
    QCOMPARE(cella(w, 0, 3), Lapinda::ProgramVerzio);
    QVERIFY2(w.naplo().contains(QStringLiteral("frissítve: 24.0.0.6 → %1").arg(Lapinda::ProgramVerzio)),
             qPrintable(w.naplo()));
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).isEmpty());

    w.tblProfilok->selectRow(0);
    QVERIFY(w.btnEllenoriz->isEnabled());
    QTest::mouseClick(w.btnEllenoriz, Qt::LeftButton);
    QVERIFY(megvar(w));
    // Counts only base tables, not views, because the log's summary reports the checked tables.
    const int tablak =
        m_db->value(QStringLiteral(
                        "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                        "AND TABLE_TYPE = 'BASE TABLE'"))
            .toInt();
    QVERIFY2(w.naplo().contains(QStringLiteral("%1 tábla ellenőrizve, mind rendben.").arg(tablak)),
             qPrintable(w.naplo()));
    QVERIFY(w.naplo().contains(QStringLiteral("ugyfel: rendben")));
    // The progress bar stands at its maximum once every table has been checked.
    QCOMPARE(w.pbFolyamat->value(), w.pbFolyamat->maximum());
}

void TstKarbantartoAblak::createsANewDatabaseWithTheDemoLibrary() {
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Meglévő")));
    // The getpid suffix keeps parallel runs from colliding; the name is dropped first in case an
    // earlier run left it behind.
    const QString uj = QStringLiteral("karb_uj_%1").arg(getpid());
    maint::SchemaLoader(testsupport::testServer()).drop(uj);
    Tfrm_Karbantarto w;
    w.show();
    QVERIFY(megvar(w));
    ScriptedDialogs dialogs;
    const maint::ServerLogin l = testsupport::testServer();
    QString javasoltKiszolgalo;
    // The callback runs once the dialog named frm_UjAdatbazis opens, since that dialog blocks the
    // click below until it is closed.
    modal::amikorNyitva(QStringLiteral("frm_UjAdatbazis"), [&](QDialog* d) {
        auto* u = static_cast<Tfrm_UjAdatbazis*>(d);
        // The chosen profile's server is offered; the password is hidden.
        javasoltKiszolgalo = u->edKiszolgalo->text();
        QCOMPARE(u->edJelszo->echoMode(), QLineEdit::Password);
        // A name with a hyphen must be refused: the dialog stays open after OK and exactly one
        // error message is recorded.
        u->edAdatbazis->setText(QStringLiteral("rossz-név"));
        u->edNev->setText(QStringLiteral("Új bemutató könyvtár"));
        u->cbBemutato->setChecked(true);
        QTest::mouseClick(u->btnOK, Qt::LeftButton);
        QVERIFY(u->isVisible());
        u->edAdatbazis->setText(uj);
        QTest::mouseClick(u->btnOK, Qt::LeftButton);
    });
    // The dialog offers the server of the profile selected here, which is why the offered host
    // must equal the test server's host.
    w.tblProfilok->selectRow(0);
    QTest::mouseClick(w.btnUj, Qt::LeftButton);
    QVERIFY(megvar(w));
    QCOMPARE(javasoltKiszolgalo, l.host);
    QVERIFY2(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size() == 1, qPrintable(w.naplo()));
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet)
                .at(0)
                .startsWith(QStringLiteral("Érvénytelen adatbázisnév: „rossz-név”")));

    // The demo library is in it ...
    auto ertek = [&](const QString& sql) { return m_db->value(sql.arg(uj)).toInt(); };
    QVERIFY(ertek(QStringLiteral("SELECT COUNT(*) FROM `%1`.konyv")) > 100);
    QVERIFY(ertek(QStringLiteral("SELECT COUNT(*) FROM `%1`.ugyfel")) > 10);
    QVERIFY(ertek(QStringLiteral("SELECT COUNT(*) FROM `%1`.kolcsonzes")) > 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT verzio FROM `%1`.verzio").arg(uj)).toString(),
             Lapinda::ProgramVerzio);
    // ... it is registered and listed with its version.
    QCOMPARE(w.tblProfilok->rowCount(), 2);
    QCOMPARE(cella(w, 1, 0), QStringLiteral("Új bemutató könyvtár"));
    QCOMPARE(cella(w, 1, 1), uj);
    QCOMPARE(cella(w, 1, 3), Lapinda::ProgramVerzio);
    // The stored connection string of the new profile names the new database.
    QCOMPARE(Seged::Mezo(QStringLiteral(";"), Profilok::ConStrOlvas(2), 1), uj);
    QVERIFY2(w.naplo().contains(QStringLiteral("adatbázis létrehozva")), qPrintable(w.naplo()));
    QVERIFY2(w.naplo().contains(QStringLiteral("bejegyezve")), qPrintable(w.naplo()));
    // Removes the database the test made, since it is not the fixture that cleanup drops.
    maint::SchemaLoader(l).drop(uj);
}

void TstKarbantartoAblak::handOverStartsTheMaintenanceProgramAndCloses() {
    KarbantartTelepit();
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main m;
    // The main window must have started properly, or the action checked below would not be reached
    // in a meaningful state.
    QVERIFY(!m.inditasSikertelen());
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    Jogok::setRendszergazda(false); // not an administrator's action
    ScriptedDialogs dialogs;
    // Records the programs the hand-over asks to start instead of starting them; started() lists
    // their paths.
    testsupport::RecordingLauncher indito;
    QAction* a = m.muvelet(QStringLiteral("aKarbantart"));
    QCOMPARE(a->text(), QStringLiteral("Adatbázis karbantartás"));
    QVERIFY(a->isEnabled());
    // Triggering the action shows a single warning before the hand-over, then asks for the
    // maintenance program beside the running binary.
    a->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet),
             QStringList{QStringLiteral("Az adatbázis karbantartó indításához a programot be kell zárni.")});
    QCOMPARE(indito.started(),
             QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/Lapinda_Upd")});
    // ProgramUtvonal must agree with the path that was started, since the failure message in the
    // next test is built from it.
    QCOMPARE(Karbantart::ProgramUtvonal(), indito.started().value(0));
    // The window hides after the hand-over, so QTRY_VERIFY keeps processing events until that
    // happens.
    QTRY_VERIFY(!m.isVisible());
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).isEmpty());
    // Puts the administrator flag back for the tests that follow.
    Jogok::setRendszergazda(true);
}

void TstKarbantartoAblak::handOverClosesEvenWhenTheProgramCannotStart() {
    QWidget ablak;
    ablak.show();
    ScriptedDialogs dialogs;
    testsupport::RecordingLauncher indito;
    // Makes the recorded launch report failure, so the error path of the hand-over runs.
    indito.setResult(false);
    // Any widget will do; the hand-over hides the window it is given.
    Karbantart::Atadas(&ablak);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Az adatbázis karbantartó nem indítható: ") +
                         Karbantart::ProgramUtvonal()});
    // The window closes even though the program could not start, after one error message that
    // names the program's path.
    QVERIFY(!ablak.isVisible());
}

void TstKarbantartoAblak::withoutArgumentsTheProgramOpensItsWindow() {
    // The program gets its own data folder through LAPINDA_DATA_DIR, so it never reads the
    // workstation's settings.
    QTemporaryDir adat;
    // With a display (here Qt's offscreen one): the window, an event loop that waits for its user.
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The offscreen platform gives the program a display without a screen, enough for it to
        // open its window.
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("LAPINDA_DATA_DIR"), adat.path());
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(program(), {});
        QVERIFY(p.waitForStarted());
        // waitForFinished returning false after 3 s means the program is still running, waiting
        // for its user in its event loop.
        QVERIFY(!p.waitForFinished(3000));
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(!p.readAllStandardError().contains("Használat"));
        // The process is stopped by force here, since nothing would ever close its window.
        p.kill();
        p.waitForFinished();
    }
    // Without one: the command line's usage, as before.
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // With every display variable removed there is no platform to open a window on, so the
        // program must fall back to its command line.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            e.remove(QString::fromLatin1(v));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(program(), {});
        QVERIFY(p.waitForFinished(30000));
        // Exit code 2 together with the usage text on standard error is the command line's answer
        // to missing arguments.
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(
            QString::fromUtf8(p.readAllStandardError()).startsWith(QStringLiteral("Használat: Lapinda_Upd")));
    }
}

int main(int argc, char* argv[]) {
    // The application object must exist before the test object, since the tests build windows and
    // dialogs.
    Alkalmazas app(argc, argv);
    TstKarbantartoAblak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_karbantarto_ablak.moc"
