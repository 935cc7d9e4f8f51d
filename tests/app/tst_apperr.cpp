// The error handler: which failures are only explained, which ask for a report, what the log
// line holds, and what the report address may carry (never a password, a connection string or
// the text of a statement).
#include "support/AdatMappa.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "core/AppErr.h"
#include "core/Beall.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"
#include "ui/Alkalmazas.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using testsupport::ScriptedDialogs;

namespace {

// A connection string in the database;host;port;user;password;name order that tst_beall's
// ConStrOsszeall test reads back by field. init puts it into Beall.ConStr, so the handler has a
// live host and password to keep out of reports. reportAddressCarriesNoSecrets also pastes it into
// the failure text itself.
const QString kKapcsolat = QStringLiteral("konyvtar;db.example.org;3306;konyvtaros;Titok-123;Iskola");

// Returns the whole error log as text, or an empty string when the file cannot be opened. A test
// expecting one line then fails on its count instead of reading a stale file.
QString naplo() {
    QFile f(AppErr::NaploFajl());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Every test gets a new temporary data folder from init. The log therefore holds only that test's
// lines, and the Web/Cim report address starts out set.
class TstAppErr : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void explainedOrReported_data();
    void explainedOrReported();
    void reportAddressCarriesNoSecrets();
    void reportWithoutServiceSaysWhereTheLogIs();
    void failuresInAWindowReachTheHandler();

private:
    // Kept behind a pointer so init can make a new folder before each test and cleanup can delete
    // it, with its log, by resetting.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The data folder is switched before the ini key is written, so the report address and the log
// both land in this test's folder.
void TstAppErr::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    // Beall is global. The report's database item is read from here ("konyvtar"), and the host and
    // password in this string are what must never reach a report.
    Beall.ConStr = kKapcsolat;
    // The report service's base address. reportAddressCarriesNoSecrets expects the report to go to
    // this path with "/apperr.php" appended, giving "/lp/apperr.php".
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"),
                 QStringLiteral("https://szerviz.example.org/lp"));
}

// Beall is shared by all tests, so its connection string is cleared here or it would reach the
// next test.
void TstAppErr::cleanup() {
    Beall.ConStr.clear();
    m_dir.reset();
}

// t is the failure text in "window.action-message (number)" form, and ablak is the window it came
// from. sajat is the program's own explanation, empty when there is none. kerdes says whether a
// report question is expected.
void TstAppErr::explainedOrReported_data() {
    QTest::addColumn<QString>("t");
    QTest::addColumn<QString>("ablak");
    QTest::addColumn<QString>("sajat");
    QTest::addColumn<QString>("magyarazat"); // "" = none shown
    QTest::addColumn<bool>("kerdes");

    const QString halozat =
        QStringLiteral("Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.");
    const QString nyomtatas = QStringLiteral(
        "Nyomtatási probléma, vagy érvénytelen nyomtató: Rendszer menü / Beállítások alatt válasszon ki "
        "érvényes nyomtatót, és indítsa újra a programot.");
    // Numbers 2013 and 2002 both give the same network message, and neither asks for a report.
    QTest::newRow("lost connection") << "frm_Main.aFrissit-Lost connection to server during query (2013)"
                                     << "frm_Main"
                                     << "" << halozat << false;
    // The library's reconnect refused: the server is down, no error report to send.
    QTest::newRow("server unreachable")
        << "frm_Kolcsonzes.aVisszavesz-Can't connect to server on '127.0.0.1' (111) (2002)"
        << "frm_Kolcsonzes"
        << "" << halozat << false;
    // The server text names a bad date while its number is 2006, which on its own gives the
    // network message (see the row "own text with a known number"). The data-entry message is
    // expected, so the text pattern decides before the number does.
    QTest::newRow("data entry comes before the number")
        << "frm_Szerk_Konyv.aOK-'x' is not a valid date (2006)"
        << "frm_Szerk_Konyv"
        << ""
        << "Adat beviteli probléma: érvénytelen dátum, vagy idő formátum, nyomja meg az ESC gombot, vagy "
           "javítsa."
        << false;
    // The number and the first words of the server's text, shortened to "Deadlock found...", are
    // put into the message.
    QTest::newRow("deadlock")
        << "frm_Kolcsonzes.aKesz-Deadlock found when trying to get lock (1213)"
        << "frm_Kolcsonzes"
        << ""
        << "Adatbázis elérés probléma (1213 - Deadlock found...), a program újraindítása "
           "szükséges."
        << false;
    // A failure in frm_Elonezet gets the printing message whatever its number. The same 1054 asks
    // for a report when it comes from frm_Main (row "unknown database failure").
    QTest::newRow("our preview, any failure") << "frm_Elonezet.aNyomtat-Unknown column 'x' (1054)"
                                              << "frm_Elonezet"
                                              << "" << nyomtatas << false;
    // In the preview window the program's own text still wins over the printing message.
    QTest::newRow("our preview, the program's own explanation")
        << "frm_Elonezet.aPdf-A(z) /x/a.pdf fájl nem írható."
        << "frm_Elonezet"
        << "A(z) /x/a.pdf fájl nem írható."
        << "A(z) /x/a.pdf fájl nem írható." << false;
    // The only row that both shows an explanation and asks for a report.
    QTest::newRow("collation: explained and reported")
        << "frm_SQL.aFuttat-Illegal mix of collations (1267)"
        << "frm_SQL"
        << ""
        << "Helytelen adatbázis kódlap beállítás (1267). Jelezze rendszergazdájának." << true;
    // An unknown number with no own text shows nothing; the failure only goes to the log.
    QTest::newRow("only logged") << "frm_Main.aKeres-List index out of bounds (3)"
                                 << "frm_Main"
                                 << ""
                                 << "" << false;
    // The program's own text with no number is shown exactly as it is, and no report is offered.
    QTest::newRow("the program's own explanation, no report")
        << "frm_Main.aNyomtat-Nincs telepített nyomtató."
        << "frm_Main"
        << "Nincs telepített nyomtató."
        << "Nincs telepített nyomtató." << false;
    // The own text carries 2006, a number the table knows, so the table's network message replaces
    // the own text.
    QTest::newRow("own text with a known number keeps the table's message")
        << "frm_Main.aKolcsonad-A kapcsolat megszakadt (2006)"
        << "frm_Main"
        << "A kapcsolat megszakadt (2006)" << halozat << false;
    // A database number that has no explanation shows no message and only asks whether to send a
    // report.
    QTest::newRow("unknown database failure") << "frm_Main.aTorol-Unknown column 'x' in 'field list' (1054)"
                                              << "frm_Main"
                                              << ""
                                              << "" << true;
    // A missing table is a damaged library database: the maintenance program mends it, not a report.
    const QString serult = QStringLiteral(
        "A könyvtári adatbázis sérült: hiányzik belőle %1 (1146). Ez nem a program hibája, ezért "
        "hibajelentés sem segít rajta: az adatbázist az adatbázis karbantartó programmal (Lapinda_Upd) kell "
        "ellenőrizni és javítani, vagy egy mentésből visszaállítani. Kérje rendszergazdája segítségét.");
    // The table name is the part after the dot in 'konyvtar.beallit' and is quoted into the
    // message. When the text names no table, "egy tábla" is used instead (next row).
    QTest::newRow("missing table: a damaged database")
        << "frm_Main.aTorol-Table 'konyvtar.beallit' doesn't exist (1146)"
        << "frm_Main"
        << "" << serult.arg(QStringLiteral("a(z) „beallit” tábla")) << false;
    QTest::newRow("missing table without its name") << "frm_Main.-Hiányzó tábla (1146)"
                                                    << "frm_Main"
                                                    << "" << serult.arg(QStringLiteral("egy tábla")) << false;
}

// ScriptedDialogs records every dialog AppErr::Hiba asks for, sorted by kind. A "no" is queued
// only when a question is expected. allAnswersUsed then proves that the expected question really
// came.
void TstAppErr::explainedOrReported() {
    QFETCH(QString, t);
    QFETCH(QString, ablak);
    QFETCH(QString, sajat);
    QFETCH(QString, magyarazat);
    QFETCH(bool, kerdes);
    ScriptedDialogs dialogs;
    if (kerdes) dialogs.answerKerdes(false);
    AppErr::Hiba(t, ablak, sajat);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             magyarazat.isEmpty() ? QStringList() : QStringList{magyarazat});
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes).size(), kerdes ? 1 : 0);
    QVERIFY(dialogs.allAnswersUsed());
    // One log line, written whatever was shown.
    const QStringList sorok = naplo().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The log file is new for each test, so exactly one line means Hiba appended one. For the
    // deadlock row that line ends " : frm_Kolcsonzes - frm_Kolcsonzes.aKesz-Deadlock found…".
    QCOMPARE(sorok.size(), 1);
    QVERIFY2(sorok.first().endsWith(QStringLiteral(" : ") + ablak + QStringLiteral(" - ") + t),
             qPrintable(sorok.first()));
}

void TstAppErr::reportAddressCarriesNoSecrets() {
    // A statement the SQL window sent, quoted back by the server, with a password in it; the
    // connection string and password of the session in the driver's text; an ampersand, a
    // hash and line breaks that must arrive as they are.
    const QString t =
        QStringLiteral(
            "frm_SQL.aFuttat-You have an error in your SQL syntax; check the manual that corresponds to your "
            "MariaDB server version for the right syntax to use near 'CREAT USER x IDENTIFIED BY "
            "'Masik-Titok'\n"
            "SELECT * FROM ugyfel' at line 1 (1064)\r\nkapcsolat: ") +
        kKapcsolat + QStringLiteral(" & jelszó: Titok-123 #2 + 100%");
    // RecordingLauncher records the address instead of opening it. The question is answered yes,
    // so the handler goes on to build and hand over the report address.
    testsupport::RecordingLauncher launcher;
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    AppErr::Hiba(t, QStringLiteral("frm_SQL"));
    QCOMPARE(launcher.started().size(), 1);
    // Strict parsing rejects raw spaces, line breaks and similar characters. Its validity shows
    // that the &, #, % and line breaks in the text were percent-encoded.
    const QUrl cim(launcher.started().first(), QUrl::StrictMode);
    QVERIFY(cim.isValid());
    QCOMPARE(cim.host(), QStringLiteral("szerviz.example.org"));
    QCOMPARE(cim.path(), QStringLiteral("/lp/apperr.php"));
    const QUrlQuery q(cim);
    QStringList kulcsok;
    for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
        kulcsok << k;
    // Both the order and the set of items are checked. Any extra item, such as the connection
    // string, fails here.
    QCOMPARE(kulcsok, (QStringList{"app", "appnev", "ver", "form", "database", "client", "err"}));
    // appnev is "Lapinda-" followed by the running executable's file name, which here is the test
    // binary's name.
    QCOMPARE(q.queryItemValue(QStringLiteral("app")), QStringLiteral("27"));
    QCOMPARE(q.queryItemValue(QStringLiteral("appnev")),
             QStringLiteral("Lapinda-") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(q.queryItemValue(QStringLiteral("ver")), QStringLiteral("24.0.0.52"));
    QCOMPARE(q.queryItemValue(QStringLiteral("form")), QStringLiteral("frm_SQL"));
    // Only the first field of Beall.ConStr is sent. Host, user and password stay out.
    QCOMPARE(q.queryItemValue(QStringLiteral("database")), QStringLiteral("konyvtar"));
    QVERIFY(q.hasQueryItem(QStringLiteral("client")));
    // The client item is sent, but with an empty value.
    QCOMPARE(q.queryItemValue(QStringLiteral("client")), QString());
    const QString err = q.queryItemValue(QStringLiteral("err"), QUrl::FullyDecoded);
    // The quoted statement after near '…' is cut to an ellipsis, which removes both the second
    // password and the SELECT. The connection string and the password after "jelszó:" each become
    // ***. Once decoded, &, #, +, % and \r\n arrive unchanged.
    QCOMPARE(err,
             QStringLiteral("frm_SQL.aFuttat-You have an error in your SQL syntax; check the manual that "
                            "corresponds to your MariaDB server version for the right syntax to use "
                            "near '…' at line 1 (1064)\r\nkapcsolat: *** & jelszó: *** #2 + 100%"));
    // The encoded address and the decoded err are searched together, so a secret cannot get
    // through in either form.
    const QString egesz = launcher.started().first() + err;
    for (const char* titok : {"Titok-123", "Masik-Titok", "db.example.org", "SELECT * FROM"})
        QVERIFY2(!egesz.contains(QLatin1String(titok)), titok);
    // The question shows what is sent; the log keeps the statement but no password.
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).first().contains(err));
    const QString log = naplo();
    QVERIFY(log.contains(QStringLiteral("SELECT * FROM ugyfel")));
    // The log masks less than the report: the statement stays, and only the password after
    // IDENTIFIED BY becomes '***'.
    QVERIFY(log.contains(QStringLiteral("IDENTIFIED BY '***'")));
    QVERIFY(!log.contains(QStringLiteral("Titok-123")) && !log.contains(QStringLiteral("Masik-Titok")));
}

void TstAppErr::reportWithoutServiceSaysWhereTheLogIs() {
    // With an empty service address the yes answer opens nothing. The user is shown instead where
    // the log file lies.
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), QString());
    testsupport::RecordingLauncher launcher;
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    AppErr::Hiba(QStringLiteral("frm_Main.aX-Something odd (1054)"), QStringLiteral("frm_Main"));
    QVERIFY(launcher.started().isEmpty());
    const QStringList info = dialogs.texts(ScriptedDialogs::Kind::Tajekoztat);
    QCOMPARE(info.size(), 1);
    QVERIFY(info.first().contains(AppErr::NaploFajl()));
}

void TstAppErr::failuresInAWindowReachTheHandler() {
    // Through the application's event hook, with the trace of the action that failed: the
    // program's own explanation is shown as it is, a database failure asks for a report.
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(false);
    QWidget ablak;
    ablak.setObjectName(QStringLiteral("frm_Proba"));
    auto* sajat = new QPushButton(QStringLiteral("Saját"), &ablak);
    auto* adatbazis = new QPushButton(QStringLiteral("Adatbázis"), &ablak);
    connect(sajat, &QPushButton::clicked, [] {
        UtolsoMuvelet::rogzit(QStringLiteral("frm_Proba"), QStringLiteral("aNyomtat"));
        throw LapindaHiba(QStringLiteral("Nincs telepített nyomtató."));
    });
    connect(adatbazis, &QPushButton::clicked, [] {
        UtolsoMuvelet::rogzit(QStringLiteral("frm_Proba"), QStringLiteral("aMentes"));
        // Built from the driver text and the native code "1054", the failure reaches the question
        // as "frm_Proba.aMentes-Unknown column 'x' (1054)".
        throw LapindaHiba::sqlbol(QSqlError(QString(), QStringLiteral("Unknown column 'x'"),
                                            QSqlError::StatementError, QStringLiteral("1054")));
    });
    ablak.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ablak));
    QTest::mouseClick(sajat, Qt::LeftButton);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs telepített nyomtató.")});
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Kerdes).isEmpty());
    QTest::mouseClick(adatbazis, Qt::LeftButton);
    const QStringList kerdes = dialogs.texts(ScriptedDialogs::Kind::Kerdes);
    QCOMPARE(kerdes.size(), 1);
    QVERIFY2(kerdes.first().contains(QStringLiteral("frm_Proba.aMentes-Unknown column 'x' (1054)")),
             qPrintable(kerdes.first()));
    const QString log = naplo();
    QVERIFY(log.contains(QStringLiteral("frm_Proba.aNyomtat-Nincs telepített nyomtató.")));
    // After two failures the window is still open: the handler neither closes it nor ends the
    // program.
    QVERIFY(ablak.isVisible());
}

// Alkalmazas is built before any test slot runs, so its handling of uncaught failures is in place
// for the clicks in failuresInAWindowReachTheHandler.
int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstAppErr tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_apperr.moc"
