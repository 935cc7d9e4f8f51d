// The first-run set-up dialog, driven offscreen against the test server.
#include "core/Beall.h"
#include "ui/Init.h"
#include "core/IniFajl.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// d is declared before the pointer fields on purpose: their default initializers call mezo and
// gomb, which search d's children, so d must already be constructed when they run.
struct Ablak {
    Tfrm_Init d;
    QLineEdit* host = mezo("edtKiszolgalo");
    QLineEdit* felhasznalo = mezo("edtFelhasznalo");
    QLineEdit* jelszo = mezo("edtJelszo");
    QLineEdit* adatbazis = mezo("edtAdatbazis");
    QLineEdit* nev = mezo("edtNev");
    QLineEdit* port = mezo("edtPort");
    QPushButton* teszt = gomb("btnTeszt");
    QPushButton* rendben = gomb("btnRendben");
    QPushButton* megsem = gomb("btnMegsem");

    // Looks up a line edit by object name. A missing name calls qFatal, which ends the whole run
    // at once instead of leaving a null pointer for a later step.
    QLineEdit* mezo(const char* n) {
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(n));
        if (!e) qFatal("missing %s", n);
        return e;
    }
    QPushButton* gomb(const char* n) {
        auto* b = d.findChild<QPushButton*>(QString::fromLatin1(n));
        if (!b) qFatal("missing %s", n);
        return b;
    }
    // Fills all six fields in one go. The port is written as decimal text, so port 3306 becomes
    // "3306".
    void kitolt(const maint::ServerLogin& l, const QString& db, const QString& nevSzoveg) {
        host->setText(l.host);
        felhasznalo->setText(l.user);
        jelszo->setText(l.password);
        adatbazis->setText(db);
        nev->setText(nevSzoveg);
        port->setText(QString::number(l.port));
    }
    // The dialog must be shown and active before the focus and key-click checks in the tests below
    // can work. Returns false if activation times out, so callers wrap it in QVERIFY.
    bool mutat() {
        d.show();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d);
    }
};

// The permission set QFile::permissions reports for a file that only its owner may read and write,
// when the test user owns it: the owner bits and the matching user bits together.
QFile::Permissions csakTulajdonos() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

class TstInit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void showsItsFields();
    void okIsEnabledOnlyByASuccessfulTest();
    void ctrlEnterInTheHostFieldAcceptsWithoutATest();
    void enterInTheHostFieldMovesOn();
    void cancelWritesNothing();
    void semicolonInAFieldIsRefused();

private:
    // One server database, made once for the whole test case and shared by every test function.
    std::unique_ptr<TestDatabase> m_db;
    // Replaced for each test function so that profiles written by one test are not seen by the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstInit::initTestCase() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("init"), QStringLiteral("init_teszt"));
}

void TstInit::cleanupTestCase() {
    m_db.reset();
}

void TstInit::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    // Each test function gets a new, empty temporary folder for its data. cancelWritesNothing and
    // semicolonInAFieldIsRefused assert that no profile section exists, which relies on starting
    // empty.
    testsupport::UjAdatMappa(m_dir->path());
}

void TstInit::cleanup() {
    m_dir.reset();
}

void TstInit::showsItsFields() {
    Ablak a;
    QVERIFY(a.mutat());
    QCOMPARE(a.d.objectName(), QStringLiteral("frm_Init"));
    QCOMPARE(a.d.windowTitle(), QStringLiteral("Adatbázis beállítás"));
    QStringList feliratok;
    // Labels are matched by their text, not by object name, so the check below does not depend on
    // the order of the labels.
    for (const QLabel* l : a.d.findChildren<QLabel*>())
        feliratok << l->text();
    for (const char* f : {"Kiszolgáló (webszerver) név, vagy IP cím", "Felhasználó", "Jelszó",
                          "Tárhely, vagy adatbázis neve", "Adatbázis megjelenített neve", "Port"})
        QVERIFY2(feliratok.contains(QString::fromUtf8(f)), f);
    QCOMPARE(a.teszt->text(), QStringLiteral("Kapcsolat tesztelése"));
    QCOMPARE(a.rendben->text(), QStringLiteral("Rendben"));
    QCOMPARE(a.megsem->text(), QStringLiteral("Mégsem"));
    QCOMPARE(a.port->text(), QStringLiteral("3306"));
    QVERIFY(!a.rendben->isEnabled());
    // QTRY_ is needed because the first field gets focus only after the activation events have
    // been processed.
    QTRY_COMPARE(QApplication::focusWidget(), a.host);
    // The password shows '*' for every character.
    QCOMPARE(a.jelszo->echoMode(), QLineEdit::Password);
    // The masking character comes from the style, not from the line edit, so the style hint is
    // what decides that '*' is shown.
    QCOMPARE(a.jelszo->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, a.jelszo),
             int('*'));
    // Fixed size.
    QCOMPARE(a.d.minimumSize(), a.d.maximumSize());
}

void TstInit::okIsEnabledOnlyByASuccessfulTest() {
    {
        // The inner scope saves the file and destroys IniFajl before the dialog reads the file.
        // The gap at ConStr2 lets the test check which number the new profile takes.
        IniFajl ini(Seged::IniFajlNev());
        ini.setValue(Profilok::Szakasz(), QStringLiteral("ConStr1"),
                     Seged::Elrejt(QStringLiteral("a;h;1;u;p;A")));
        ini.setValue(Profilok::Szakasz(), QStringLiteral("ConStr3"),
                     Seged::Elrejt(QStringLiteral("c;h;1;u;p;C")));
        ini.save();
    }
    ScriptedDialogs dialogs;
    Ablak a;
    QVERIFY(a.mutat());
    const auto l = m_db->login();
    // The display name contains a comma, quotes and a '#', to check that it comes back unchanged
    // from storage.
    a.kitolt(l, m_db->name(), QStringLiteral("Plébánia, \"Szent\" #2"));
    // Nothing listens on port 1, so the first connection test has to fail.
    a.port->setText(QStringLiteral("1"));
    a.teszt->click();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QVERIFY(dialogs.lastText().startsWith(QStringLiteral("Hiba: ")));
    QVERIFY(!a.rendben->isEnabled());
    QVERIFY(a.d.isVisible());

    a.port->setText(QString::number(l.port));
    a.teszt->click();
    // The total is still 1, the earlier error: a successful test adds no dialog of its own.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(a.rendben->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), a.rendben);
    // The test left no connection behind.
    QVERIFY(!QSqlDatabase::connectionNames().join(' ').contains(QStringLiteral("lapinda_teszt")));

    a.rendben->click();
    QVERIFY(!a.d.isVisible());
    QCOMPARE(a.d.result(), int(QDialog::Accepted));
    const QString varhato = m_db->name() + ';' + l.host + ';' + QString::number(l.port) + ';' + l.user + ';' +
                            l.password + QStringLiteral(";Plébánia, \"Szent\" #2");
    QCOMPARE(Beall.ConStr, varhato);
    const IniFajl ini(Seged::IniFajlNev());
    // The new profile fills the free number 2, but its key is added after the keys already in the
    // file.
    QCOMPARE(ini.keys(Profilok::Szakasz()), QStringList({"ConStr1", "ConStr3", "ConStr2"}));
    QCOMPARE(Seged::Felfed(ini.value(Profilok::Szakasz(), QStringLiteral("ConStr2"))), varhato);
    QCOMPARE(QFile::permissions(Seged::IniFajlNev()), csakTulajdonos());
}

void TstInit::ctrlEnterInTheHostFieldAcceptsWithoutATest() {
    ScriptedDialogs dialogs;
    Ablak a;
    QVERIFY(a.mutat());
    // The database named here does not exist, so a connection test would fail. This shows that
    // acceptance skipped the test.
    a.kitolt(m_db->login(), QStringLiteral("nincs_ilyen"), QStringLiteral("Gyors"));

    // Elsewhere Ctrl+Enter is the disabled "Rendben": nothing happens.
    a.nev->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.nev);
    QTest::keyClick(a.nev, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(a.d.isVisible());

    a.host->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.host);
    // Only on the host field does Ctrl+Return accept. There it bypasses the disabled Rendben
    // button.
    QTest::keyClick(a.host, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!a.d.isVisible());
    QCOMPARE(a.d.result(), int(QDialog::Accepted));
    QVERIFY(dialogs.shown().isEmpty()); // no connection test ran
    // No profile existed before, so the new one is stored as number 1.
    QCOMPARE(Profilok::ConStrOlvas(1), Beall.ConStr);
    // Field index 1 of the ';'-separated string is the database name, which is the first field.
    QCOMPARE(Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 1), QStringLiteral("nincs_ilyen"));
    QCOMPARE(QFile::permissions(Seged::IniFajlNev()), csakTulajdonos());
}

void TstInit::enterInTheHostFieldMovesOn() {
    Ablak a;
    QVERIFY(a.mutat());
    QTRY_COMPARE(QApplication::focusWidget(), a.host);
    // A plain Return in the host field only moves focus to the next field and does not accept the
    // dialog.
    QTest::keyClick(a.host, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), a.felhasznalo);
    QVERIFY(a.d.isVisible());
}

void TstInit::cancelWritesNothing() {
    Ablak a;
    QVERIFY(a.mutat());
    a.kitolt(m_db->login(), m_db->name(), QStringLiteral("Mégsem"));
    a.teszt->click();
    // Rendben is enabled, so there is a profile ready to save. Cancel must still discard it.
    QVERIFY(a.rendben->isEnabled());
    a.megsem->click();
    QCOMPARE(a.d.result(), int(QDialog::Rejected));
    QVERIFY(Beall.ConStr.isEmpty());
    QVERIFY(!IniFajl(Seged::IniFajlNev()).containsSection(Profilok::Szakasz()));
}

void TstInit::semicolonInAFieldIsRefused() {
    ScriptedDialogs dialogs;
    Ablak a;
    QVERIFY(a.mutat());
    a.kitolt(m_db->login(), m_db->name(), QStringLiteral("Nev"));
    // ';' is the field separator of the stored string, so a password containing it cannot be
    // stored.
    a.jelszo->setText(QStringLiteral("ab;cd"));
    a.host->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.host);
    // The Ctrl+Return path runs no connection test, so the one error expected below can only come
    // from the separator check.
    QTest::keyClick(a.host, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
    QVERIFY(a.d.isVisible());
    QVERIFY(Beall.ConStr.isEmpty());
    // Refusing the input may leave the ini file uncreated, so either no file or a file without the
    // profile section passes.
    QVERIFY(!QFile::exists(Seged::IniFajlNev()) ||
            !IniFajl(Seged::IniFajlNev()).containsSection(Profilok::Szakasz()));
}

QTEST_MAIN(TstInit)
#include "tst_init.moc"
