// The news feed, the version notice and the message banner against a web server of the test's
// own: what is asked, what is shown, what "do not show again" stores, and that a slow or dead
// service never holds the window.
#include "support/AdatMappa.h"
#include "support/HttpSzerver.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/WebSzolgaltatas.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"
#include "online/Hirfolyam.h"
#include "online/UzenetSav.h"
#include "online/Verziokovetes.h"
#include "Telepites.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using testsupport::HttpSzerver;
using testsupport::TestDatabase;

namespace {

// Collects the top-level widgets of type W that are visible, so a notice that has been hidden but
// not deleted no longer counts.
template <class W> QList<W*> ablakok() {
    QList<W*> lista;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<W*>(w); x && x->isVisible()) lista << x;
    return lista;
}

// Waits until the service's request has been answered and handled (or the time has passed).
void var(int ms) {
    // Runs for the full ms every time and never returns early, with QTest::qWait keeping the event
    // loop going so replies and queued windows get handled; tests use it to give a window every
    // chance to appear before checking that it did not.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QTest::qWait(20);
}

} // namespace

// QTest calls init before and cleanup after each slot, so every case gets its own data folder,
// database, web server and parent widget.
class TstHirek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void newsShownAndAccepted();
    void newsWaitsForAnOpenModalWindow();
    void longNewsIsCut_data();
    void longNewsIsCut();
    void noNews_data();
    void noNews();
    void deadServerHoldsNothing();
    void versionNotice_data();
    void versionNotice();
    void versionAccepted();
    void bannerRendbenAndDismiss();
    void bannerShowsTextAsItIs();
    void bannerLinkOpensOnlyWebAddresses_data();
    void bannerLinkOpensOnlyWebAddresses();
    void mainWindowStartsAllThree();
    void notConfiguredAsksNothing();

private:
    // A fresh temporary data folder per test; dropping it last removes whatever the services wrote
    // there.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    // The test's own web server: it holds the scripted answers and records each request path with
    // its query.
    std::unique_ptr<HttpSzerver> m_szerver;
    // Parent widget handed to the services; it is never shown.
    std::unique_ptr<QWidget> m_szulo;
};

// The web address is set to the server's /lapinda path, so every request a service builds arrives
// as /lapinda/... and can be compared as a plain string.
void TstHirek::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("hir"));
    m_szerver = std::make_unique<HttpSzerver>();
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), m_szerver->cim(QStringLiteral("/lapinda")));
    m_szulo = std::make_unique<QWidget>();
}

// Notices left open by a test are deleted so the next test's window counts start at zero; the
// fixtures are then dropped in the reverse order of init.
void TstHirek::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Ertesito*>(w)) delete w;
    m_szulo.reset();
    m_szerver.reset();
    m_db.reset();
    m_dir.reset();
}

void TstHirek::newsShownAndAccepted() {
    // The stored last accepted number goes out as hir=5 in the request, as the next check
    // confirms.
    m_db->exec(QStringLiteral("UPDATE beallit SET hirelfogadva = 5"));
    m_szerver->valaszol(QStringLiteral("/lapinda/hirfolyam.php"), 200,
                        "7|Nyitvatartás|Karácsonykor zárva: dec. 24–26.\n");
    // Returns before the answer arrives, so the window is awaited with QTRY.
    HirfolyamFuttat(m_szulo.get());
    QTRY_COMPARE(ablakok<Tfrm_Hirfolyam>().size(), 1);
    QCOMPARE(m_szerver->keresek(), QStringList{QStringLiteral("/lapinda/hirfolyam.php?prg=27&hir=5")});
    Tfrm_Hirfolyam* w = ablakok<Tfrm_Hirfolyam>().first();
    QCOMPARE(w->windowTitle(), QStringLiteral("Hírek"));
    QVERIFY(!w->isModal());
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Nyitvatartás"));
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
             QStringLiteral("Karácsonykor zárva: dec. 24–26."));
    // The details address is built from the item's number 7, not from the 5 that was sent.
    QCOMPARE(w->reszletekCim(), m_szerver->cim(QStringLiteral("/lapinda/hirek.php?hir=7")));
    // The answer is also kept in the news file.
    QVERIFY(QFile::exists(WebSzolgaltatas::HirFajl()));

    // The address opens in the browser.
    testsupport::RecordingLauncher launcher;
    // The label's own link text is ignored; the launcher gets the details address.
    Q_EMIT w->findChild<QLabel*>(QStringLiteral("Label1"))->linkActivated(QStringLiteral("x"));
    QCOMPARE(launcher.started(), QStringList{w->reszletekCim()});

    w->tobbetNe()->setChecked(true);
    w->okGomb()->click();
    // Checked box plus OK stores the shown item's number.
    QCOMPARE(m_db->value(QStringLiteral("SELECT hirelfogadva FROM beallit")).toInt(), 7);
    QTRY_VERIFY(ablakok<Tfrm_Hirfolyam>().isEmpty());

    // An older item accepted later does not lower the number.
    Tfrm_Hirfolyam regi(6, QStringLiteral("Régi"), QStringLiteral("régi hír"));
    regi.tobbetNe()->setChecked(true);
    regi.okGomb()->click();
    QCOMPARE(m_db->value(QStringLiteral("SELECT hirelfogadva FROM beallit")).toInt(), 7);

    // Without the check box nothing is stored.
    Tfrm_Hirfolyam uj(9, QStringLiteral("Új"), QStringLiteral("új hír"));
    uj.okGomb()->click();
    QCOMPARE(m_db->value(QStringLiteral("SELECT hirelfogadva FROM beallit")).toInt(), 7);
}

// Boundary rows: exactly LegtobbKarakter characters stay whole, one more gets cut, and a megabyte
// checks that size alone does no harm.
void TstHirek::longNewsIsCut_data() {
    QTest::addColumn<int>("hossz");
    QTest::addColumn<bool>("vagva");
    QTest::newRow("as long as shown") << int(Ertesito::LegtobbKarakter) << false;
    QTest::newRow("one character more") << int(Ertesito::LegtobbKarakter) + 1 << true;
    QTest::newRow("a megabyte") << 1024 * 1024 << true;
}

// A service answer of any size shows at most the window's share of it, with a note saying so;
// the title too. Through the real download and the window the feed opens.
void TstHirek::longNewsIsCut() {
    QFETCH(int, hossz);
    QFETCH(bool, vagva);
    QString szoveg;
    // Repeats five-character words until the text is long enough, then cuts it to exactly hossz;
    // for hossz 12 this gives "szó0 szó1 sz", and the next step makes it "szó0 szó1 sZ".
    for (int i = 0; szoveg.size() < hossz; ++i)
        szoveg += QStringLiteral("szó%1 ").arg(i % 10);
    szoveg.truncate(hossz);
    szoveg.replace(hossz - 1, 1, QLatin1Char('Z')); // the end, never trimmed away
    // The title is expected to be cut in every row, so 1000 characters is taken to be over
    // LegtobbCimKarakter.
    const QString cim = QString(1000, QLatin1Char('C'));
    m_szerver->valaszol(QStringLiteral("/lapinda/hirfolyam.php"), 200,
                        "8|" + cim.toUtf8() + "|" + szoveg.toUtf8());
    HirfolyamFuttat(m_szulo.get());
    QTRY_COMPARE(ablakok<Tfrm_Hirfolyam>().size(), 1);
    Tfrm_Hirfolyam* w = ablakok<Tfrm_Hirfolyam>().first();
    const QString latszik = w->findChild<QLabel*>(QStringLiteral("Label4"))->text();
    const QString megjegyzes =
        QStringLiteral("[A hír túl hosszú, ezért csak az eleje látszik. A teljes szöveg a "
                       "Részletek alatti címen olvasható.]");
    if (!vagva) {
        QCOMPARE(latszik, szoveg);
    } else {
        // A cut text is the first LegtobbKarakter characters, an ellipsis, a blank line, then the
        // fixed note.
        QCOMPARE(latszik, szoveg.left(Ertesito::LegtobbKarakter) + QStringLiteral("…\n\n") + megjegyzes);
    }
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             cim.left(Ertesito::LegtobbCimKarakter) + QStringLiteral("…"));
    if (vagva) {
        // The text scrolls in the window's size, down to the note.
        auto* gorgeto = w->findChild<QScrollArea*>(QStringLiteral("sbSzoveg"));
        QVERIFY(gorgeto);
        // QTRY because the scroll range only settles once the window's layout has run.
        QTRY_VERIFY(gorgeto->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(gorgeto->verticalScrollBar()->isVisible());
        // The window stays narrow instead of growing to fit the text.
        QVERIFY(w->width() < 1000);
        // The screenshots are only saved; nothing checks them.
        w->grab().save(QStringLiteral("/tmp/lapinda_hir_vagott.png"));
        gorgeto->verticalScrollBar()->setValue(gorgeto->verticalScrollBar()->maximum());
        w->grab().save(QStringLiteral("/tmp/lapinda_hir_vagott_vege.png"));
    }
    // Still the same item: accepting it stores its number.
    w->tobbetNe()->setChecked(true);
    w->okGomb()->click();
    QCOMPARE(m_db->value(QStringLiteral("SELECT hirelfogadva FROM beallit")).toInt(), 8);
}

// The request goes out while an application-modal dialog is open, but its window is held back
// until the dialog closes.
void TstHirek::newsWaitsForAnOpenModalWindow() {
    m_szerver->valaszol(QStringLiteral("/lapinda/hirfolyam.php"), 200, "4|Leltár|Jövő héten leltár.");
    QDialog kolcsonzes(m_szulo.get());
    kolcsonzes.setWindowModality(Qt::ApplicationModal);
    kolcsonzes.open();
    QVERIFY(QApplication::activeModalWidget() == &kolcsonzes);
    HirfolyamFuttat(m_szulo.get());
    // Proves the answer was asked for; the 300 ms wait that follows gives it time to be handled.
    QTRY_COMPARE(m_szerver->keresek().size(), 1);
    var(300);
    QVERIFY(ablakok<Tfrm_Hirfolyam>().isEmpty());
    kolcsonzes.accept();
    QTRY_COMPARE(ablakok<Tfrm_Hirfolyam>().size(), 1);
    QCOMPARE(ablakok<Tfrm_Hirfolyam>().first()->hirSzam(), 4);
}

// Each row is one way of having no news: the number 0, an empty number, an empty body, a body with
// no bars, or an HTTP error status.
void TstHirek::noNews_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("torzs");
    QTest::newRow("nothing new") << 200 << QByteArray("0");
    QTest::newRow("empty number") << 200 << QByteArray("|cím|szöveg");
    QTest::newRow("empty answer") << 200 << QByteArray();
    QTest::newRow("no bars") << 200 << QByteArray("7");
    QTest::newRow("server error") << 500 << QByteArray("7|a|b");
    QTest::newRow("not found") << 404 << QByteArray();
}

void TstHirek::noNews() {
    QFETCH(int, status);
    QFETCH(QByteArray, torzs);
    m_szerver->valaszol(QStringLiteral("/lapinda/hirfolyam.php"), status, torzs);
    HirfolyamFuttat(m_szulo.get());
    QTRY_COMPARE(m_szerver->keresek().size(), 1);
    var(300);
    QVERIFY(ablakok<Tfrm_Hirfolyam>().isEmpty());
    // On an error status nothing is written to the news file; on a 200 answer the file is not
    // checked here.
    if (status >= 400) QVERIFY(!QFile::exists(WebSzolgaltatas::HirFajl()));
}

void TstHirek::deadServerHoldsNothing() {
    // A server that takes the request and never answers: the call returns at once, the window
    // keeps handling events while the request waits, and the request gives up at its time-out.
    m_szerver->hallgat();
    // A version answer is left in the file beforehand, so the test can see that starting the check
    // removes it.
    QFile regi(WebSzolgaltatas::VerzioFajl());
    QVERIFY(regi.open(QIODevice::WriteOnly));
    regi.write("24.0.0.99|egy régi válasz");
    regi.close();

    QElapsedTimer t;
    t.start();
    HirfolyamFuttat(m_szulo.get());
    VerzioFuttat(m_szulo.get());
    // Both start calls together must return in under half a second while the server stays silent.
    QVERIFY2(t.elapsed() < 500, "starting the services waited for the network");
    // An earlier answer never passes for this one's.
    QVERIFY(!QFile::exists(WebSzolgaltatas::VerzioFajl()));

    // A 50 ms timer counts ticks while the requests hang, which proves the event loop kept
    // running.
    int tikk = 0;
    QTimer ora;
    connect(&ora, &QTimer::timeout, this, [&] { ++tikk; });
    ora.start(50);
    QTRY_COMPARE(m_szerver->keresek().size(), 2);
    // feladott counts the requests the server saw given up; the wait allows the time-out plus
    // three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_szerver->feladott(), 2, WebSzolgaltatas::AlapIdokorlat + 3000);
    // If AlapIdokorlat were 10000 ms, the requests may not give up before 9000 ms, and the tick
    // check would need at least 100 ticks (10000 / 50 / 2), half of what a free-running timer
    // gives.
    const qint64 eltelt = t.elapsed();
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(eltelt >= WebSzolgaltatas::AlapIdokorlat * 9 / 10,
             qPrintable(QStringLiteral("the request gave up after %1 ms, before its time-out").arg(eltelt)));
    // The event loop ran all along (a blocked one would have let no tick through).
    QVERIFY2(tikk >= eltelt / 50 / 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(tikk).arg(eltelt)));
    // Even after both requests give up, neither kind of notice appears.
    var(200);
    QVERIFY(ablakok<Tfrm_Hirfolyam>().isEmpty());
    QVERIFY(ablakok<Tfrm_Verziokovetes>().isEmpty());
}

void TstHirek::versionNotice_data() {
    QTest::addColumn<QString>("elfogadva"); // "-" for NULL
    QTest::addColumn<QByteArray>("valasz");
    QTest::addColumn<bool>("mutat");
    QTest::newRow("newer build") << "-" << QByteArray("24.0.0.53|Javítások") << true;
    QTest::newRow("this build") << "-" << QByteArray("24.0.0.52|Semmi") << false;
    QTest::newRow("only the fourth number counts") << "-" << QByteArray("25.0.0.40|Nagy változás") << false;
    QTest::newRow("dismissed before") << "24.0.0.60" << QByteArray("24.0.0.55|x") << false;
    QTest::newRow("newer than the dismissed") << "24.0.0.60" << QByteArray("24.0.0.61|y") << true;
    QTest::newRow("three numbers") << "-" << QByteArray("24.0.99|z") << false;
    QTest::newRow("no bar") << "-" << QByteArray("24.0.0.99") << false;
}

void TstHirek::versionNotice() {
    QFETCH(QString, elfogadva);
    QFETCH(QByteArray, valasz);
    QFETCH(bool, mutat);
    // "-" leaves the column as the fresh database has it.
    if (elfogadva != QLatin1String("-"))
        m_db->exec(QStringLiteral("UPDATE beallit SET verzioelfogadva = '%1'").arg(elfogadva));
    m_szerver->valaszol(QStringLiteral("/lapinda/verziokovetes.php"), 200, valasz);
    VerzioFuttat(m_szulo.get());
    QTRY_COMPARE(m_szerver->keresek().size(), 1);
    // Unlike the news request, the version request carries only prg.
    QCOMPARE(m_szerver->keresek().first(), QStringLiteral("/lapinda/verziokovetes.php?prg=27"));
    if (mutat) {
        QTRY_COMPARE(ablakok<Tfrm_Verziokovetes>().size(), 1);
        auto* w = ablakok<Tfrm_Verziokovetes>().first();
        // The expected title uses the text before the first bar; the body is everything after it.
        const QString v = QString::fromUtf8(valasz).section(QLatin1Char('|'), 0, 0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Verziókövetés: ") + v);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("Új verzió megjelenés"));
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("Label4"))->text(),
                 QString::fromUtf8(valasz).section(QLatin1Char('|'), 1));
        // Unlike the news window, the version notice is modal.
        QVERIFY(w->isModal());
    } else {
        var(300);
        QVERIFY(ablakok<Tfrm_Verziokovetes>().isEmpty());
    }
}

void TstHirek::versionAccepted() {
    m_szerver->valaszol(QStringLiteral("/lapinda/verziokovetes.php"), 200, "24.0.0.70|Gyorsabb keresés");
    VerzioFuttat(m_szulo.get());
    QTRY_COMPARE(ablakok<Tfrm_Verziokovetes>().size(), 1);
    auto* w = ablakok<Tfrm_Verziokovetes>().first();
    w->tobbetNe()->setChecked(true);
    // Ctrl+Return works as OK.
    QTest::keyClick(w, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(ablakok<Tfrm_Verziokovetes>().isEmpty());
    // The dismissed version is stored as its full dotted string.
    QCOMPARE(m_db->value(QStringLiteral("SELECT verzioelfogadva FROM beallit")).toString(),
             QStringLiteral("24.0.0.70"));
    // The same version is not announced again.
    VerzioFuttat(m_szulo.get());
    // The request is still made the second time; only the notice is held back.
    QTRY_COMPARE(m_szerver->keresek().size(), 2);
    var(300);
    QVERIFY(ablakok<Tfrm_Verziokovetes>().isEmpty());
}

// Three rows: 3 is unread with a link and can be dismissed, 5 is unread and may not be dismissed,
// 1 is already read and never shows.
void TstHirek::bannerRendbenAndDismiss() {
    m_db->exec(QStringLiteral("INSERT INTO uzenet (uzenet, szoveg, link, csakegyszer, olvasva) VALUES "
                              "(3, 'Frissítés szombaton', 'https://example.org/hir', 'N', 'N'), "
                              "(5, 'Tagdíj emelés', '', 'I', 'N'), (1, 'Régen elolvasva', '', 'N', 'I')"));
    testsupport::RecordingLauncher launcher;
    // Each call builds a new banner, like a fresh program start, 900 px wide so the pixel at x =
    // 10 falls on the background.
    auto sav = [] {
        auto s = std::make_unique<UzenetSav>();
        s->resize(900, 80);
        s->betolt();
        return s;
    };

    {
        auto s = sav();
        QVERIFY(!s->isHidden());
        // Row 3 comes before row 5; row 1 is skipped as read.
        QCOMPARE(s->uzenet(), 3);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("LblUzenet"))->text(),
                 QStringLiteral("Frissítés szombaton"));
        QVERIFY(!s->findChild<QLabel*>(QStringLiteral("LblUzLink"))->isHidden());
        QVERIFY(!s->findChild<QPushButton*>(QStringLiteral("BtnUzenet2"))->isHidden());
        // The two rows shown here get different background colours; this one's is checked against
        // the other's below.
        QCOMPARE(s->grab().toImage().pixelColor(10, s->height() / 2), QColor(0, 128, 192));
        // The label's own link text "#" is ignored; the row's link is opened.
        Q_EMIT s->findChild<QLabel*>(QStringLiteral("LblUzLink"))->linkActivated(QStringLiteral("#"));
        QCOMPARE(launcher.started(), QStringList{QStringLiteral("https://example.org/hir")});
        // "Rendben": read, not dismissed.
        s->findChild<QPushButton*>(QStringLiteral("BtnUzenet1"))->click();
        QVERIFY(s->isHidden());
        QCOMPARE(m_db->value(QStringLiteral("SELECT olvasva FROM uzenet WHERE uzenet = 3")).toString(),
                 QStringLiteral("N"));
        QVERIFY(!m_db->value(QStringLiteral("SELECT dat_olvasva FROM uzenet WHERE uzenet = 3")).isNull());
    }
    {
        // The next start shows it again; dismissed for good now.
        auto s = sav();
        QCOMPARE(s->uzenet(), 3);
        s->findChild<QPushButton*>(QStringLiteral("BtnUzenet2"))->click();
        QVERIFY(s->isHidden());
        QCOMPARE(m_db->value(QStringLiteral("SELECT olvasva FROM uzenet WHERE uzenet = 3")).toString(),
                 QStringLiteral("I"));
    }
    // Two passes show that the row returns at each start after "Rendben".
    for (int start = 0; start < 2; ++start) {
        // A message that may not be dismissed offers only "Rendben" and comes at every start.
        auto s = sav();
        QCOMPARE(s->uzenet(), 5);
        QVERIFY(s->findChild<QPushButton*>(QStringLiteral("BtnUzenet2"))->isHidden());
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("LblUzLink"))->isHidden());
        QCOMPARE(s->grab().toImage().pixelColor(10, s->height() / 2), QColor(255, 128, 128));
        s->findChild<QPushButton*>(QStringLiteral("BtnUzenet1"))->click();
    }
    // With every row read, a new banner stays hidden.
    m_db->exec(QStringLiteral("UPDATE uzenet SET olvasva = 'I'"));
    QVERIFY(sav()->isHidden());
}

void TstHirek::bannerShowsTextAsItIs() {
    // Rows are written by others: markup is shown as text and a link is never built from it.
    m_db->exec(QStringLiteral("INSERT INTO uzenet (uzenet, szoveg, link, csakegyszer, olvasva) VALUES "
                              "(1, '<b>Figyelem</b> <img src=\"http://127.0.0.1:1/x.png\">', "
                              "'\"><a href=\"file:///etc/passwd\">x', 'N', 'N')"));
    testsupport::RecordingLauncher launcher;
    testsupport::ScriptedDialogs dialogs;
    UzenetSav s;
    s.betolt();
    // Plain-text format keeps the markup and the image reference from being rendered or fetched.
    QCOMPARE(s.findChild<QLabel*>(QStringLiteral("LblUzenet"))->textFormat(), Qt::PlainText);
    // The address emitted by the label is ignored; only the stored row decides, and this row's
    // link is not a web address.
    Q_EMIT s.findChild<QLabel*>(QStringLiteral("LblUzLink"))
        ->linkActivated(QStringLiteral("file:///etc/passwd"));
    // Not a web address: nothing is opened.
    QCOMPARE(launcher.started(), QStringList());
    // The refusal quotes the stored link verbatim, to the character.
    QCOMPARE(dialogs.texts(testsupport::ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Ezt a címet nem nyitom meg: \"><a href=\"file:///etc/passwd\">x")});
    // The link label shows the stored link escaped, so its markup cannot form a real anchor.
    QVERIFY(
        s.findChild<QLabel*>(QStringLiteral("LblUzLink"))->text().contains(QStringLiteral("&lt;a href=")));
}

// "%1" becomes the temporary folder; only http, https and mailto are opened, and a scheme in
// capitals is opened in lower case.
void TstHirek::bannerLinkOpensOnlyWebAddresses_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("megnyitva"); // "" = refused
    QTest::newRow("a script as a file address") << "file://%1/x.sh"
                                                << "";
    QTest::newRow("a script by its path") << "%1/x.sh"
                                          << "";
    QTest::newRow("a bare program name") << "xterm"
                                         << "";
    QTest::newRow("a bare name with arguments") << "sh -c 'touch /tmp/x'"
                                                << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("another scheme") << "ftp://example.org/a"
                                    << "";
    QTest::newRow("https") << "https://example.org/hir?a=1&b=2"
                           << "https://example.org/hir?a=1&b=2";
    QTest::newRow("http, upper-case scheme") << "HTTP://example.org/"
                                             << "http://example.org/";
    QTest::newRow("mailto") << "mailto:konyvtar@example.org"
                            << "mailto:konyvtar@example.org";
}

// Anyone logged in can click the banner, and the row comes from the database: a click must not
// start a script or a program, whatever the row says.
void TstHirek::bannerLinkOpensOnlyWebAddresses() {
    QFETCH(QString, link);
    QFETCH(QString, megnyitva);
    // A real script that would leave a mark if it were run.
    const QString jel = m_dir->filePath(QStringLiteral("lefutott"));
    QFile sh(m_dir->filePath(QStringLiteral("x.sh")));
    QVERIFY(sh.open(QIODevice::WriteOnly));
    sh.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(jel).toUtf8());
    sh.close();
    // Made executable for the owner, so a launch would really run it.
    sh.setPermissions(sh.permissions() | QFileDevice::ExeOwner);
    if (link.contains(QLatin1String("%1"))) link = link.arg(m_dir->path());
    m_db->exec(QStringLiteral("INSERT INTO uzenet (uzenet, szoveg, link, csakegyszer, olvasva) VALUES "
                              "(1, 'Hír', %1, 'N', 'N')")
                   .arg(Seged::SqlSzoveg(link)));
    testsupport::RecordingLauncher launcher;
    testsupport::ScriptedDialogs dialogs;
    UzenetSav s;
    s.betolt();
    QVERIFY(!s.findChild<QLabel*>(QStringLiteral("LblUzLink"))->isHidden());
    // Whatever the label emits, the click uses the row's link.
    Q_EMIT s.findChild<QLabel*>(QStringLiteral("LblUzLink"))->linkActivated(QStringLiteral("#"));
    QCOMPARE(launcher.started(), megnyitva.isEmpty() ? QStringList() : QStringList{megnyitva});
    QCOMPARE(dialogs.texts(testsupport::ScriptedDialogs::Kind::HibaUzenet),
             megnyitva.isEmpty() ? QStringList{QStringLiteral("Ezt a címet nem nyitom meg: ") + link}
                                 : QStringList());
    // No marker file, so nothing ran, whatever the launcher reported.
    QVERIFY(!QFile::exists(jel));
}

// A full main window on a set-up profile must show the banner at once and then start the version
// check and the news feed on its own.
void TstHirek::mainWindowStartsAllThree() {
    MindentTelepit();
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    m_db->exec(QStringLiteral("INSERT INTO uzenet (uzenet, szoveg, csakegyszer, olvasva) VALUES "
                              "(1, 'Leltár jövő héten', 'N', 'N')"));
    m_szerver->valaszol(QStringLiteral("/lapinda/hirfolyam.php"), 200, "2|Új szolgáltatás|Online előjegyzés");
    m_szerver->valaszol(QStringLiteral("/lapinda/verziokovetes.php"), 200, "24.0.0.60|Újdonságok");
    Tfrm_Main m;
    // Startup must have succeeded before the window is shown.
    QVERIFY(!m.inditasSikertelen());
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    auto* sav = m.findChild<UzenetSav*>(QStringLiteral("pUzenet"));
    QVERIFY(sav && sav->isVisible());
    QCOMPARE(sav->uzenet(), 1);
    // The banner sits under the tabs, inside the window.
    QVERIFY(sav->mapTo(&m, QPoint(0, sav->height())).y() <= m.height());
    // Version after 2 s, news after 10 s, each once.
    QTRY_COMPARE_WITH_TIMEOUT(ablakok<Tfrm_Verziokovetes>().size(), 1, 6000);
    // The version notice is modal, and news waits while a modal window is open, so it is closed
    // before the news is awaited.
    ablakok<Tfrm_Verziokovetes>().first()->okGomb()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ablakok<Tfrm_Hirfolyam>().size(), 1, 14000);
    // The extra half second would catch a repeated request; exactly two must have been made.
    var(500);
    QCOMPARE(m_szerver->keresek().size(), 2);
    m.close();
}

// With an empty web address neither service sends a request or opens any notice.
void TstHirek::notConfiguredAsksNothing() {
    Seged::IniIr(QStringLiteral("Web"), QStringLiteral("Cim"), QString());
    HirfolyamFuttat(m_szulo.get());
    VerzioFuttat(m_szulo.get());
    var(300);
    QVERIFY(m_szerver->keresek().isEmpty());
    QVERIFY(ablakok<Ertesito>().isEmpty());
}

// QTest::qExec runs the private slots in declaration order, calling init and cleanup around each.
int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstHirek tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_hirek.moc"
