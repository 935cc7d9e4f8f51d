// The database chooser shown at start, driven offscreen: connection tests, the single-profile
// shortcut, wrapping Up/Down, and "Új" handing over to the first-run set-up.
#include "ui/AdatbazisNyit.h"
#include "core/Beall.h"
#include "core/IniFajl.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

const QString valaszto = QStringLiteral("frm_AdatbazisNyit");
const QString beallitas = QStringLiteral("frm_Init");

QString elerhetetlen(const QString& nev) {
    // Nothing listens on port 1.
    return Profilok::ConStrOsszeall(QStringLiteral("nincs"), QStringLiteral("127.0.0.1"), QStringLiteral("1"),
                                    QStringLiteral("u"), QStringLiteral("p"), nev);
}

// Looks up a button by its object name inside a dialog. A missing name stops the whole run with
// qFatal, which is clearer than a null pointer crash inside a dialog handler.
QPushButton* gomb(QDialog* d, const char* nev) {
    auto* g = d->findChild<QPushButton*>(QString::fromLatin1(nev));
    if (!g) qFatal("missing button %s", nev);
    return g;
}

// Looks up the chooser's list of profile lines. The name ListBox1 is the one the chooser gives its
// list widget.
QListWidget* lista(QDialog* d) {
    auto* l = d->findChild<QListWidget*>(QStringLiteral("ListBox1"));
    if (!l) qFatal("missing ListBox1");
    return l;
}

} // namespace

class TstAdatbazisNyit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void singleReachableProfileIsNotShown();
    void singleUnreachableProfileIsShownWithItSelected();
    void okTestsTheChosenLine_data();
    void okTestsTheChosenLine();
    void upOnFirstAndDownOnLastWrap();
    void newThenCancelledSetUpCancels();
    void newProfileFromTheChooserIsTheOneUsed();

private:
    // Gives the test database's connection string under the display name nev. It is the reachable
    // counterpart of elerhetetlen.
    QString elerheto(const QString& nev) const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstAdatbazisNyit::initTestCase() {
    // A single server database serves every test in this class, while the data folder is renewed
    // for each test in init.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("nyit"), QStringLiteral("nyit_teszt"));
}

void TstAdatbazisNyit::cleanupTestCase() {
    m_db.reset();
}

void TstAdatbazisNyit::init() {
    // Each test gets a new temporary folder for UjAdatMappa, and cleanup deletes it. So a profile
    // written to the ini file by one test is not there for the next.
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
}

void TstAdatbazisNyit::cleanup() {
    m_dir.reset();
}

QString TstAdatbazisNyit::elerheto(const QString& nev) const {
    return m_db->conStr(nev);
}

void TstAdatbazisNyit::singleReachableProfileIsNotShown() {
    ScriptedDialogs dialogs;
    // The handler does nothing and only records whether the chooser appeared. With one line whose
    // connection test passes, AdatbazisNyit returns that line's index 0 and the window never
    // opens.
    modal::Varakozas ablak = modal::amikorNyitva(valaszto, [](QDialog*) {});
    const int valasz =
        AdatbazisNyit({QStringLiteral("1; Teszt")}, {elerheto(QStringLiteral("Teszt"))}, QStringLiteral("C"));
    // Waiting is stopped before megjelent is read, so the answer is final.
    ablak.leallit();
    QCOMPARE(valasz, 0);
    QVERIFY(!ablak.megjelent());
    QVERIFY(dialogs.shown().isEmpty());
}

void TstAdatbazisNyit::singleUnreachableProfileIsShownWithItSelected() {
    ScriptedDialogs dialogs;
    // The handler runs while the chooser is modal. OK tests the line again and adds a second
    // error. Cancel then makes AdatbazisNyit return -1.
    const modal::Varakozas ablak = modal::amikorNyitva(valaszto, [&dialogs](QDialog* d) {
        QCOMPARE(d->objectName(), QStringLiteral("frm_AdatbazisNyit"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Lapinda.Net program adatbázis választás"));
        QCOMPARE(lista(d)->count(), 1);
        QCOMPARE(lista(d)->currentRow(), 0);
        // The test before showing has already reported its failure.
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
        gomb(d, "btnOk")->click();
        const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
        QCOMPARE(hibak.size(), 2);
        // "Hiba: " is 6 characters, so a length above 6 means some detail follows the prefix.
        QVERIFY2(hibak.last().startsWith(QStringLiteral("Hiba: ")) && hibak.last().size() > 6,
                 qPrintable(hibak.last()));
        QVERIFY(d->isVisible()); // stays open after a failed test
        gomb(d, "btnMegsem")->click();
    });
    // The third argument becomes the window title, as the handler checks.
    QCOMPARE(AdatbazisNyit({QStringLiteral("1; Sehol")}, {elerhetetlen(QStringLiteral("Sehol"))},
                           QStringLiteral("Lapinda.Net program adatbázis választás")),
             -1);
    QVERIFY(ablak.megjelent());
    QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Hiba"));
}

void TstAdatbazisNyit::okTestsTheChosenLine_data() {
    QTest::addColumn<bool>("dupla");
    QTest::newRow("OK button") << false;
    QTest::newRow("double click") << true;
}

void TstAdatbazisNyit::okTestsTheChosenLine() {
    QFETCH(bool, dupla);
    ScriptedDialogs dialogs;
    modal::amikorNyitva(valaszto, [dupla](QDialog* d) {
        QListWidget* l = lista(d);
        QCOMPARE(l->currentRow(), 0);
        if (dupla) {
            // Row 1 is "2; B", the only reachable profile. The returned 1 is that line's index.
            const QRect r = l->visualItemRect(l->item(1));
            // A double click follows a click, as it does under the mouse.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        } else {
            l->setCurrentRow(1);
            gomb(d, "btnOk")->click();
        }
    });
    const QStringList sorok{QStringLiteral("1; A"), QStringLiteral("2; B"), QStringLiteral("3; C")};
    const QStringList profilok{elerhetetlen(QStringLiteral("A")), elerheto(QStringLiteral("B")),
                               elerhetetlen(QStringLiteral("C"))};
    QCOMPARE(AdatbazisNyit(sorok, profilok, QStringLiteral("C")), 1);
    // No error box appeared, so neither unreachable line was tested. Only the chosen line is
    // tried.
    QVERIFY(dialogs.shown().isEmpty());
}

void TstAdatbazisNyit::upOnFirstAndDownOnLastWrap() {
    ScriptedDialogs dialogs;
    QList<int> sorok;
    modal::amikorNyitva(valaszto, [&sorok](QDialog* d) {
        QListWidget* l = lista(d);
        // Starting on row 0 of 3, the keys give 2 (Up wraps), 0 (Down wraps), 1, 2, 0 (Down wraps)
        // and 2 (Up wraps).
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(l, k);
            sorok.append(l->currentRow());
        }
        gomb(d, "btnMegsem")->click();
    });
    const QStringList s{QStringLiteral("1; A"), QStringLiteral("2; B"), QStringLiteral("3; C")};
    QCOMPARE(AdatbazisNyit(s, {elerhetetlen("A"), elerhetetlen("B"), elerhetetlen("C")}, QStringLiteral("C")),
             -1);
    QCOMPARE(sorok, QList<int>({2, 0, 1, 2, 0, 2}));
}

void TstAdatbazisNyit::newThenCancelledSetUpCancels() {
    ScriptedDialogs dialogs;
    QString initCim;
    modal::amikorNyitva(valaszto, [&initCim](QDialog* d) {
        // The set-up dialog's waiter is registered before Új is clicked, because the click opens
        // the set-up modally and only returns once it is closed.
        modal::amikorNyitva(beallitas, [&initCim](QDialog* init) {
            initCim = init->windowTitle();
            gomb(init, "btnMegsem")->click();
        });
        gomb(d, "btnUj")->click();
        // After Új the chooser no longer shows, even though the set-up was cancelled.
        QVERIFY(!d->isVisible());
    });
    const QStringList s{QStringLiteral("1; A"), QStringLiteral("2; B")};
    QCOMPARE(AdatbazisNyit(s, {elerhetetlen("A"), elerhetetlen("B")}, QStringLiteral("C")), -1);
    QCOMPARE(initCim, QStringLiteral("Adatbázis beállítás"));
    // A cancelled set-up writes no profile section into the ini file.
    QVERIFY(!IniFajl(Seged::IniFajlNev()).containsSection(Profilok::Szakasz()));
}

void TstAdatbazisNyit::newProfileFromTheChooserIsTheOneUsed() {
    // Key 1 has no display name, so the only line is key 2; the new profile goes to key 3.
    {
        IniFajl ini(Seged::IniFajlNev());
        ini.setValue(Profilok::Szakasz(), QStringLiteral("ConStr1"), Seged::Elrejt(elerhetetlen(QString())));
        ini.setValue(Profilok::Szakasz(), QStringLiteral("ConStr2"), Seged::Elrejt(elerhetetlen("Régi")));
        // The ini file is saved so that the chooser reads these two keys from disk.
        ini.save();
    }
    // The test database's login fills the set-up fields, so the new profile points at a reachable
    // server.
    const auto l = m_db->login();
    ScriptedDialogs dialogs;
    modal::amikorNyitva(valaszto, [&](QDialog* d) {
        modal::amikorNyitva(beallitas, [&](QDialog* init) {
            init->findChild<QLineEdit*>(QStringLiteral("edtAdatbazis"))->setText(m_db->name());
            init->findChild<QLineEdit*>(QStringLiteral("edtFelhasznalo"))->setText(l.user);
            init->findChild<QLineEdit*>(QStringLiteral("edtJelszo"))->setText(l.password);
            init->findChild<QLineEdit*>(QStringLiteral("edtNev"))->setText(QStringLiteral("Új könyvtár"));
            init->findChild<QLineEdit*>(QStringLiteral("edtPort"))->setText(QString::number(l.port));
            auto* host = init->findChild<QLineEdit*>(QStringLiteral("edtKiszolgalo"));
            host->setText(l.host);
            host->setFocus();
            gomb(init, "btnTeszt")->click();
            gomb(init, "btnRendben")->click();
        });
        gomb(d, "btnUj")->click();
    });
    // inditasOlvas runs the given chooser. Choosing the new profile makes it the current
    // connection and name.
    QCOMPARE(Beall.inditasOlvas(AdatbazisNyit), TBeall::Valasztas::Valasztott);
    const QString uj = elerheto(QStringLiteral("Új könyvtár"));
    QCOMPARE(Beall.ConStr, uj);
    QCOMPARE(Beall.AdatbazisNev, QStringLiteral("Új könyvtár"));
    // Keys 1 and 2 are taken, so the new profile is stored under key 3.
    QCOMPARE(Profilok::ConStrOlvas(3), uj);
    // The one failure was the single unreachable line, tested before the window came up.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
}

QTEST_MAIN(TstAdatbazisNyit)
#include "tst_adatbazisnyit.moc"
