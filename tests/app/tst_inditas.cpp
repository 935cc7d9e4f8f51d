// Start-up and shutdown of the main window against a real library database, and the
// application-wide hooks (exceptions, mouse wheel), the splash and the About box.
#include "ui/Alkalmazas.h"
#include "core/AppErr.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "ui/Belepes.h"
#include "ui/Login.h"
#include "core/IniFajl.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "ui/Splash.h"
#include "core/UtolsoMuvelet.h"
#include "main/Main.h"
#include "Telepites.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlError>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
// Reads a whole file for byte comparisons. A missing file gives the marker "<missing>", so two
// reads of an absent file compare equal, while a file created in between shows up as a difference.
QByteArray fajl(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TstInditas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startsWithTheOwnerInTheCaption();
    void versionMismatchEndsTheProgramWritingNothing_data();
    void versionMismatchEndsTheProgramWritingNothing();
    void cancelledFirstRunEndsTheProgram();
    void loginRequiredWithoutLoginWindowDoesNotStart();
    void databaseErrorAtStartGoesToTheErrorHandler_data();
    void databaseErrorAtStartGoesToTheErrorHandler();
    void reconnectKeepsTheCharacterSet();
    void loginGuardsTheStart();
    void exceptionInAnActionGoesToTheErrorHandler();
    void wheelMovesOneRow();
    void seasonalSplash_data();
    void seasonalSplash();

private:
    // A new temporary folder is made in init and removed in cleanup, so each test function starts
    // with an empty data folder and no settings file from the one before.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstInditas::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
}

void TstInditas::cleanup() {
    m_dir.reset();
}

void TstInditas::startsWithTheOwnerInTheCaption() {
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    t.exec(QStringLiteral("UPDATE tulajdonos SET tulajdonos = 'Szent Márton Plébánia Könyvtára'"));
    // The profile name given here shows up in the caption and in Beall.AdatbazisNev, as checked
    // below.
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Plébánia")));
    // Records the message boxes that would be shown during the test; shown() must still be empty
    // after the window has closed.
    ScriptedDialogs dialogs;
    {
        // The window lives in its own block, so it is closed and destroyed before the settings
        // file is read back.
        Tfrm_Main w;
        QVERIFY(!w.inditasSikertelen());
        // The program's title follows the owner on the main window only.
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Lapinda: [Szent Márton Plébánia Könyvtára] \u2014 Lapinda.Net: Plébánia"));
        QCOMPARE(Beall.AdatbazisNev, QStringLiteral("Plébánia"));
        QCOMPARE(Beall.alapkolcsido, 21);
        QVERIFY(Jogok::rendszergazda()); // no login required
        // With the fixture's media types, type 1 and type 5 are shown on the window and type 6 is
        // not.
        QVERIFY(w.tipusLathato(1) && w.tipusLathato(5) && !w.tipusLathato(6));
        QVERIFY(w.statusBar() != nullptr);
        QSignalSpy started(&w, &Tfrm_Main::elindult);
        w.show();
        // elindult may already have been emitted during show(); otherwise the test waits up to 2 s
        // for it.
        QVERIFY(started.count() == 1 || started.wait(2000));
        QVERIFY(w.TimerVerzio.isActive());
        // A successful start writes the last-use time to beallit; here it must be less than a
        // minute old.
        QVERIFY(t.value(QStringLiteral("SELECT utbelep > NOW() - INTERVAL 1 MINUTE FROM beallit")).toBool());
        // Changes a workstation setting while the window is open, so a FontSize of 11 in the file
        // proves that the settings are written when the window closes.
        Beall.FontSize = 11;
        w.close();
    }
    QVERIFY(dialogs.shown().isEmpty());
    // The workstation settings and the window's place were written back.
    IniFajl ini(Seged::IniFajlNev());
    QVERIFY(ini.load());
    QCOMPARE(ini.value(QStringLiteral("Defaults"), QStringLiteral("FontSize")), QStringLiteral("11"));
    QVERIFY(!ini.value(QStringLiteral("frm_Main"), QStringLiteral("Width")).isEmpty());
}

void TstInditas::versionMismatchEndsTheProgramWritingNothing_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("found");
    // "24.0.0.6" is the larger text, so it is what the check sees.
    QTest::newRow("a text that sorts after ours") << "INSERT INTO verzio VALUES ('24.0.0.6')"
                                                  << "24.0.0.6";
    // With the table empty the message shows nothing after "adatbázis : ".
    QTest::newRow("empty version table") << "DELETE FROM verzio"
                                         << "";
    QTest::newRow("older version") << "UPDATE verzio SET verzio = '24.0.0.5'"
                                   << "24.0.0.5";
}

void TstInditas::versionMismatchEndsTheProgramWritingNothing() {
    QFETCH(QString, sql);
    QFETCH(QString, found);
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    t.exec(sql);
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Régi")));
    // Snapshot of the settings file before the start; after the failed start the file must be
    // byte-for-byte the same.
    const QByteArray before = fajl(Seged::IniFajlNev());
    ScriptedDialogs dialogs;
    Tfrm_Main w;
    QVERIFY(w.inditasSikertelen());
    // The message uses CRLF line breaks and names the version found and the program's own,
    // 24.0.0.52.
    QCOMPARE(
        dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
        QStringList{QStringLiteral("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\n"
                                   "adatbázis : ") +
                    found + QStringLiteral("\r\nprogram: 24.0.0.52")});
    // A failed start leaves Timer1 running at 250 ms; once shown, the window must close itself
    // within the 2 s checked below.
    QVERIFY(w.Timer1.isActive());
    QCOMPARE(w.Timer1.interval(), 250);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
    QCOMPARE(fajl(Seged::IniFajlNev()), before);
    // On a failed start the last-use time stays NULL.
    QVERIFY(t.value(QStringLiteral("SELECT utbelep FROM beallit")).isNull());

    // Put right, the next start works.
    t.exec(QStringLiteral("DELETE FROM verzio"));
    t.exec(QStringLiteral("INSERT INTO verzio VALUES ('24.0.0.52')"));
    Tfrm_Main again;
    QVERIFY(!again.inditasSikertelen());
}

void TstInditas::cancelledFirstRunEndsTheProgram() {
    ScriptedDialogs dialogs;
    QStringList titles;
    // Closes the modal dialog that opens next (the first-run set-up) as if "Mégsem" were pressed.
    modal::Varakozas beallitas = modal::amikorNyitva(QString(), [&titles](QDialog* d) {
        titles.append(d->windowTitle());
        d->reject();
    });
    Tfrm_Main w;
    beallitas.leallit();
    QVERIFY(w.inditasSikertelen());
    QCOMPARE(titles, QStringList{QStringLiteral("Adatbázis beállítás")});
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
    // Either there is no settings file at all, or there is one with no ConStr entry, so the
    // cancelled set-up stored no connection.
    QVERIFY(!QFile::exists(Seged::IniFajlNev()) || fajl(Seged::IniFajlNev()).indexOf("ConStr") < 0);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstInditas::loginRequiredWithoutLoginWindowDoesNotStart() {
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    t.exec(QStringLiteral("UPDATE beallit SET vanbelep = 'I'"));
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Zárt")));
    ScriptedDialogs dialogs;
    bool asked = false;
    // Replaces the login step through the assignable hook that Belepes() returns: it records that
    // it was asked and refuses. The hook is cleared right after construction so that later tests
    // do not inherit it.
    Tfrm_Main::Belepes() = [&asked](QWidget*) {
        asked = true;
        return false;
    };
    Tfrm_Main w;
    Tfrm_Main::Belepes() = nullptr;
    QVERIFY(asked);
    QVERIFY(w.inditasSikertelen());
    QVERIFY(!Jogok::rendszergazda());
    // No administrator could pass the login: the librarian is told how to make one.
    const QStringList told = dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet);
    QCOMPARE(told.size(), 1);
    // The warning must contain the maintenance command for this very test database.
    QVERIFY2(told.first().contains(QStringLiteral("Lapinda_Upd admin --database %1 --code").arg(t.name())),
             qPrintable(told.first()));
}

void TstInditas::databaseErrorAtStartGoesToTheErrorHandler_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("afterCreate"); // dropped once the window exists, before it is shown
    QTest::newRow("version") << "verzio" << false;
    QTest::newRow("library settings") << "beallit" << false;
    QTest::newRow("media types") << "tipus" << false;
    QTest::newRow("owner for the caption") << "tulajdonos" << false;
    // Same table as the settings row, but dropped only after a good construction, so the failure
    // comes from the last-use write done on show.
    QTest::newRow("last use, written when shown") << "beallit" << true;
}

void TstInditas::databaseErrorAtStartGoesToTheErrorHandler() {
    QFETCH(QString, table);
    QFETCH(bool, afterCreate);
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    if (!afterCreate) t.exec(QStringLiteral("DROP TABLE ") + table);
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Hiányos")));
    const QByteArray before = fajl(Seged::IniFajlNev());
    ScriptedDialogs dialogs;
    std::unique_ptr<Tfrm_Main> w;
    // Construction must not throw: any std::exception that escapes fails the row and reports its
    // text.
    try {
        w = std::make_unique<Tfrm_Main>();
    } catch (const std::exception& e) {
        QFAIL(qPrintable(QStringLiteral("escaped the start-up: ") + QString::fromUtf8(e.what())));
    }
    if (afterCreate) {
        QVERIFY(!w->inditasSikertelen());
        t.exec(QStringLiteral("DROP TABLE ") + table);
    }
    QSignalSpy started(w.get(), &Tfrm_Main::elindult);
    w->show();
    // After show the start counts as failed, and elindult was never emitted.
    QVERIFY(w->inditasSikertelen());
    QVERIFY(started.isEmpty());

    // One log line naming the main window and the server's complaint, and the Hungarian box.
    const QString missing = QStringLiteral("%1.%2' doesn't exist (1146)").arg(t.name(), table);
    // SkipEmptyParts drops the empty piece after the final newline, so a single logged line counts
    // as one.
    const QStringList log = QString::fromUtf8(fajl(AppErr::NaploFajl())).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 1);
    QVERIFY2(log.first().contains(QStringLiteral(" : frm_Main - ")) && log.first().contains(missing),
             qPrintable(log.first()));
    // A damaged library database: the maintenance program is named, no error report is offered.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes), QStringList());
    const QStringList told = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(
                 QStringLiteral("A könyvtári adatbázis sérült: hiányzik belőle a(z) „%1” tábla (1146).")
                     .arg(table)) &&
                 told.first().contains(QStringLiteral("(Lapinda_Upd)")),
             qPrintable(told.first()));

    // It ends as the other failed starts do: closed by Timer1, nothing written back.
    QVERIFY(w->Timer1.isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 2000);
    QCOMPARE(fajl(Seged::IniFajlNev()), before);
}

void TstInditas::loginGuardsTheStart() {
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    t.exec(QStringLiteral("UPDATE beallit SET vanbelep = 'I'"));
    // Two users: kata without the administrator flag and gazda with it. Their passwords are stored
    // as MD5 hashes computed by the server.
    t.exec(QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, rendszergazda, jelszomd5) "
                          "VALUES ('kata', 'Kovács Kata', 'N', MD5('tűzoltó')), "
                          "('gazda', 'Gazda Gábor', 'I', MD5('kulcs'))"));
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Zárt")));
    ScriptedDialogs dialogs;
    MindentTelepit();
    int rounds = 0;
    modal::amikorNyitva(QStringLiteral("frm_Login"), [&](QDialog* d) {
        auto* login = qobject_cast<Tfrm_Login*>(d);
        QVERIFY(login);
        // First a wrong password: the dialog stays; then the right one.
        for (const QString& jelszo : {QStringLiteral("tuzolto"), QStringLiteral("tűzoltó")}) {
            QVERIFY(login->isVisible());
            ++rounds;
            login->edFelhasznalo->setText(QStringLiteral("kata"));
            login->edJelszo->setText(jelszo);
            QTest::mouseClick(login->btnOK, Qt::LeftButton);
        }
    });
    Tfrm_Main w;
    // Clears the login hook once the window exists, so no later test function runs with one.
    Tfrm_Main::Belepes() = nullptr;
    QVERIFY(!w.inditasSikertelen());
    QCOMPARE(rounds, 2);
    QVERIFY(!Jogok::rendszergazda());
    // An administrator who can log in is there: no word of a lock-out.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet), QStringList());
    QSqlQuery q = t.exec(QStringLiteral("SELECT felhasznalo, sikeres FROM naplo ORDER BY naplo"));
    QStringList log;
    while (q.next())
        log << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    // The naplo table logs both attempts by kata in order: first the failed one (N), then the
    // successful one (I).
    QCOMPARE(log, (QStringList{"kata N", "kata I"}));
    // Without the right, the administrator-only actions answer with the error box.
    dialogs.clearShown();
    // aSQL is an administrator-only action, and kata is not an administrator.
    w.muvelet(QStringLiteral("aSQL"))->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs jogosultság a művelethez.")});
}

void TstInditas::reconnectKeepsTheCharacterSet() {
    TestDatabase t(QStringLiteral("ind"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(t.conStr(QStringLiteral("Újra")));
    ScriptedDialogs dialogs;
    Tfrm_Main w;
    QVERIFY(!w.inditasSikertelen());
    // Remembers the id of the program's connection and kills that connection from the test's own
    // connection.
    const QString id = KozosDB::SqlErtek(QStringLiteral("SELECT CONNECTION_ID()"));
    t.exec(QStringLiteral("KILL CONNECTION ") + id);
    // The next statement finds the connection gone; the client library connects again by itself.
    try {
        KozosDB::SqlErtek(QStringLiteral("SELECT 1"));
    } catch (const LapindaHiba&) {
    }
    // A different connection id shows that a new connection was made, and the next check shows it
    // still uses utf8mb4.
    QVERIFY(KozosDB::SqlErtek(QStringLiteral("SELECT CONNECTION_ID()")) != id);
    QCOMPARE(KozosDB::SqlErtek(QStringLiteral("SELECT @@character_set_connection")),
             QStringLiteral("utf8mb4"));
    // Hungarian text still goes in as real UTF-8.
    KozosDB::SqlFuttat(QStringLiteral("UPDATE tulajdonos SET tulajdonos = 'Őrség Könyvtára'"));
    // The hex of the stored bytes must equal the hex of the literal's UTF-8 bytes, so the text was
    // stored once as UTF-8, not converted twice.
    QCOMPARE(t.value(QStringLiteral("SELECT HEX(tulajdonos) FROM tulajdonos")).toString(),
             QString::fromLatin1(QByteArray("Őrség Könyvtára").toHex().toUpper()));
}

void TstInditas::exceptionInAnActionGoesToTheErrorHandler() {
    ScriptedDialogs dialogs;
    QWidget window;
    window.setObjectName(QStringLiteral("frm_Proba"));
    auto* button = new QPushButton(QStringLiteral("Mehet"), &window);
    // The slot records the window and action names, then throws; the exception must reach the
    // program's error handler instead of ending the program.
    connect(button, &QPushButton::clicked, [] {
        UtolsoMuvelet::rogzit(QStringLiteral("frm_Proba"), QStringLiteral("aMentes"));
        // The error carries the lost-connection text and the native code 2013; the log line below
        // must show both after the recorded window.action.
        throw LapindaHiba::sqlbol(QSqlError(QString(),
                                            QStringLiteral("Lost connection to server during query"),
                                            QSqlError::StatementError, QStringLiteral("2013")));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    // A lost connection is only explained: no report question.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral(
                 "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.")});
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).isEmpty());
    const QByteArray log = fajl(AppErr::NaploFajl());
    QVERIFY2(log.contains("frm_Proba.aMentes-Lost connection to server during query (2013)"),
             log.constData());
    // The program goes on: the window still works.
    QVERIFY(window.isVisible());
}

void TstInditas::wheelMovesOneRow() {
    // Ten rows with row 5 current. Each wheel event is one 120-unit notch, and positive dy means
    // away from the user.
    QStandardItemModel model(10, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.resize(300, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(model.index(5, 0));
    auto wheel = [&](int dy) {
        const QPoint pos(20, 20);
        QWheelEvent e(pos, grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
    };
    wheel(120); // away from the user
    // One notch away from the user moves the current row from 5 to 4; two notches back then move
    // it from 4 to 6, one row per notch.
    QCOMPARE(grid.currentIndex().row(), 4);
    wheel(-120);
    wheel(-120);
    QCOMPARE(grid.currentIndex().row(), 6);
}

void TstInditas::seasonalSplash_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("seasonal");
    QTest::addColumn<int>("size");
    // These rows test the edges of the festive picture: 14 December and 1 January get the
    // 512-pixel normal splash, while 15 and 31 December get the 300-pixel festive one.
    QTest::newRow("14 December") << QDate(2026, 12, 14) << false << 512;
    QTest::newRow("15 December") << QDate(2026, 12, 15) << true << 300;
    QTest::newRow("31 December") << QDate(2026, 12, 31) << true << 300;
    QTest::newRow("1 January") << QDate(2027, 1, 1) << false << 512;
}

void TstInditas::seasonalSplash() {
    QFETCH(QDate, day);
    QFETCH(bool, seasonal);
    QFETCH(int, size);
    // Created with new and no parent because the splash deletes itself after fading; the QPointer
    // turns null at that moment.
    auto* splash = new Tfrm_Splash(day);
    QPointer<Tfrm_Splash> guard(splash);
    QCOMPARE(splash->unnepiKep(), seasonal);
    QCOMPARE(splash->size(), QSize(size, size));
    splash->show();
    // It fades out and frees itself: 1 s wait, then 23 steps of 21 ms.
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), 5000);
}

int main(int argc, char* argv[]) {
    // Builds the program's own application object instead of the one from QTEST_MAIN, so the tests
    // exercise its application-wide exception and wheel handling.
    Alkalmazas app(argc, argv);
    TstInditas tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_inditas.moc"
