// Users, login, the login log, rights, password change, and the user window with its editor.
// On the real server, offscreen; message boxes through the scripted seam.
#include "Telepites.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "admin/Beallit.h"
#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "ui/Belepes.h"
#include "ui/Felhasznalo.h"
#include "ui/FelhasznaloSzerkeszt.h"
#include "core/IniFajl.h"
#include "core/Jelszo.h"
#include "core/KozosDB.h"
#include "ui/Login.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/SorSzerkeszto.h"
#include "main/Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Answers the hidden-password boxes of "Új jelszó" as they come up: a text, or nullopt for
// "Mégsem"; a box beyond the answers is cancelled. Records the captions and prompts it saw.
class JelszoValaszolo {
public:
    // Arms the wait for the first box at once, so the answerer must exist before the click that
    // opens that box. The answers are used in list order.
    explicit JelszoValaszolo(QList<std::optional<QString>> valaszok) : m_valaszok(valaszok) { kovetkezo(); }
    // The callback always re-arms the wait after each box, so one wait is still pending when the
    // object goes. That wait's callback captures this, so it is handed to leallit here.
    ~JelszoValaszolo() { m_varakozas.leallit(); }
    // Each box adds "caption: prompt". A box whose input is not hidden also adds "LÁTHATÓ", which
    // the refusal test looks for.
    QStringList latott;
    // Becomes true once every scripted answer has been taken. A nullopt counts once its cancel
    // click is made. An empty list is true from the start, even if no box ever opened.
    bool mindKiadva() const { return m_valaszok.isEmpty(); }

private:
    // Waits for the next box; each box answered starts the wait for the one after it.
    void kovetkezo() {
        // Re-arming comes first, before this box is answered. Answering with OK can open the
        // confirmation box straight away, and that box is only caught if the next wait is already
        // set up.
        m_varakozas = modal::amikorNyitva(QStringLiteral("frm_JelszoMegadas"), [this](QDialog* d) {
            kovetkezo();
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit"));
            // The first QLabel found in the box is taken as its prompt. With two boxes this gives
            // "Jelszó megadása: Add meg az új jelszót" and then "Megerősítés: Add újra az új
            // jelszót".
            latott << d->windowTitle() + QStringLiteral(": ") + d->findChild<QLabel*>()->text();
            if (edit->echoMode() != QLineEdit::Password) latott << QStringLiteral("LÁTHATÓ");
            // With no answers left, the box is rejected directly rather than through a button. So
            // an empty answer list cancels every box that still comes.
            if (m_valaszok.isEmpty()) {
                d->reject();
                return;
            }
            // Each box consumes exactly one answer from the front.
            const std::optional<QString> v = m_valaszok.takeFirst();
            if (!v) {
                // A nullopt answer presses the box's own Mégsem button, so the cancel path the
                // user would take is the one tested.
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnMegsem")), Qt::LeftButton);
                return;
            }
            edit->setText(*v);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        });
    }

    // The remaining answers. It shrinks by one per box answered, and mindKiadva reads it.
    QList<std::optional<QString>> m_valaszok;
    // The single pending wait. kovetkezo overwrites it each time it re-arms.
    modal::Varakozas m_varakozas;
};

} // namespace

// Qt Test runs init before each test function and cleanup after it. Every test therefore starts
// from a fresh data folder and database holding only the two users added in init.
class TstBelepes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void md5EqualsTheServers_data();
    void md5EqualsTheServers();
    void defaultPasswordComesFromTheSettings();
    void rightPasswordLogsIn_data();
    void rightPasswordLogsIn();
    void wrongThenRightWritesTwoLogRows();
    void refusedCodes_data();
    void refusedCodes();
    void cancelFailsTheLogin();
    void belepesRunsTheDialog();
    void rightsCheck();
    void passwordChange();
    void passwordChangeRefusals_data();
    void passwordChangeRefusals();
    void dialogLooks();
    void userWindowListsLiveUsers();
    void newUserCanLogInWithTheDefaultPassword();
    void editUserAndResetPassword();
    void duplicateCodeKeepsTheEditorOpen();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void withoutAdministratorRightUsersCannotBeChanged();
    void lockOutIsRefused_data();
    void lockOutIsRefused();

private:
    // Adds a user row straight through SQL, bypassing the program's own editor and digest code.
    // The torolve value defaults to "N", meaning a live user.
    void felhasznalo(const QString& kod, const QString& nev, const QString& jelszo, bool rendszergazda,
                     const QString& torolve = QStringLiteral("N"));
    // Returns the login log as one string, so a whole sequence of attempts can be compared with a
    // single QCOMPARE.
    QString naplo() const;
    // Released before m_dir in cleanup.
    std::unique_ptr<TestDatabase> m_db;
    // Temporary directory used as the data folder; it is removed when reset.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The directory must exist before UjAdatMappa points the data folder at it. The database comes
// next, and then the users, which need the database.
void TstBelepes::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("belep"));
    felhasznalo(QStringLiteral("admin"), QStringLiteral("Rendszer Gazda"), QStringLiteral("titok"), true);
    // The password mixes accented letters and a space, so the login path must carry non-ASCII text
    // to the digest comparison unchanged.
    felhasznalo(QStringLiteral("eva"), QStringLiteral("Kovács Éva"), QStringLiteral("ősz körte"), false);
}

// The database is released before the temporary directory that the data folder lives in is
// deleted.
void TstBelepes::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// Code, name and password go through Seged::SqlSzoveg. torolve is pasted in raw, so only fixed
// letters are passed. iras is always 'N' here and is changed with a separate UPDATE where a test
// needs it.
void TstBelepes::felhasznalo(const QString& kod, const QString& nev, const QString& jelszo,
                             bool rendszergazda, const QString& torolve) {
    // Stored the way the server digests it, independently of the program's own MD5.
    m_db->exec(QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, rendszergazda, iras, "
                              "jelszomd5, torolve) VALUES (%1, %2, '%3', 'N', MD5(%4), '%5')")
                   .arg(Seged::SqlSzoveg(kod), Seged::SqlSzoveg(nev), rendszergazda ? "I" : "N",
                        Seged::SqlSzoveg(jelszo), torolve));
}

// The log as "key code date-is-today success;" lines.
QString TstBelepes::naplo() const {
    // datum = CURDATE() yields 1 or 0. A good login followed by a bad one would read "1 admin ma
    // I; 2 admin ma N".
    QSqlQuery q =
        m_db->exec(QStringLiteral("SELECT naplo, felhasznalo, datum = CURDATE(), sikeres FROM naplo "
                                  "ORDER BY naplo"));
    QStringList l;
    while (q.next())
        l << QStringLiteral("%1 %2 %3 %4")
                 .arg(q.value(0).toInt())
                 .arg(q.value(1).toString(), q.value(2).toInt() ? "ma" : "NEM MA", q.value(3).toString());
    // An empty log gives an empty string. The tests compare that with QString() to prove nothing
    // was logged.
    return l.join(QStringLiteral("; "));
}

// The rows exercise empty input, quoting and escaping characters, CR LF, and characters outside
// Latin-2, including an emoji outside the Basic Multilingual Plane. Any of these would expose an
// encoding difference between the two digests.
void TstBelepes::md5EqualsTheServers_data() {
    QTest::addColumn<QString>("szoveg");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QStringLiteral("lapinda");
    QTest::newRow("accented") << QStringLiteral("Árvíztűrő tükörfúrógép");
    QTest::newRow("quote, backslash, line break") << QStringLiteral("a'b\\c\r\nd");
    QTest::newRow("beyond Latin-2") << QStringLiteral("žluť € 😀");
}

// The program's digest must be 32 lowercase hex characters and equal to what the server computes.
// Stored digests made by the server's MD5 can then be matched by the program.
void TstBelepes::md5EqualsTheServers() {
    QFETCH(QString, szoveg);
    const QString md5 = Jelszo::Md5(szoveg);
    QCOMPARE(md5.size(), 32);
    QCOMPARE(md5, md5.toLower());
    QCOMPARE(md5, KozosDB::Md5(szoveg));
}

// "lapinda" is the fallback when the setting is absent. Writing an empty value brings the fallback
// back instead of yielding an empty default password.
void TstBelepes::defaultPasswordComesFromTheSettings() {
    QCOMPARE(Jelszo::AlapJelszo(), QStringLiteral("lapinda"));
    Seged::IniIr(QStringLiteral("Defaults"), QStringLiteral("AlapJelszo"), QStringLiteral("kezdeti"));
    QCOMPARE(Jelszo::AlapJelszo(), QStringLiteral("kezdeti"));
    Seged::IniIr(QStringLiteral("Defaults"), QStringLiteral("AlapJelszo"), QString());
    QCOMPARE(Jelszo::AlapJelszo(), QStringLiteral("lapinda"));
}

void TstBelepes::rightPasswordLogsIn_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<bool>("rendszergazda");
    QTest::newRow("administrator") << "admin"
                                   << "titok" << true;
    QTest::newRow("user, accented password") << "eva"
                                             << "ősz körte" << false;
}

// The right flag starts at the opposite of the expected value, so the later comparison only passes
// if the login itself set it from the user's row.
void TstBelepes::rightPasswordLogsIn() {
    QFETCH(QString, kod);
    QFETCH(QString, jelszo);
    QFETCH(bool, rendszergazda);
    ScriptedDialogs dialogs;
    // For the administrator row this clears the flag, and for eva it sets it.
    Jogok::setRendszergazda(!rendszergazda);
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(kod);
    login.edJelszo->setText(jelszo);
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(!login.isVisible());
    QCOMPARE(Jogok::rendszergazda(), rendszergazda);
    // Exactly one log row is expected: key 1, dated today, successful ("I"), under the typed code.
    QCOMPARE(naplo(), QStringLiteral("1 %1 ma I").arg(kod));
    QVERIFY(dialogs.shown().isEmpty());
}

// A failed attempt keeps the dialog open and logs an "N" row. The retry in the same dialog logs a
// second row with the next key.
void TstBelepes::wrongThenRightWritesTwoLogRows() {
    ScriptedDialogs dialogs;
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(QStringLiteral("admin"));
    login.edJelszo->setText(QStringLiteral("rossz"));
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    // A wrong password must not close the dialog, so the user can retry.
    QVERIFY(login.isVisible());
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Érvénytelen felhasználó, vagy jelszó")});
    QVERIFY(!Jogok::rendszergazda());
    login.edJelszo->setText(QStringLiteral("titok"));
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(naplo(), QStringLiteral("1 admin ma N; 2 admin ma I"));
}

// Refusals cover an unknown code with an apostrophe, a code in a different letter case, a code
// with a trailing blank, a password in a different case, an empty password, and a user whose
// password digest is NULL.
void TstBelepes::refusedCodes_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("jelszo");
    QTest::newRow("unknown code, logged as typed") << "O'Ház"
                                                   << "titok";
    QTest::newRow("code in other case") << "ADMIN"
                                        << "titok";
    QTest::newRow("code with a blank") << "admin "
                                       << "titok";
    QTest::newRow("password in other case") << "admin"
                                            << "Titok";
    QTest::newRow("empty password") << "admin"
                                    << "";
    QTest::newRow("user without a password") << "nincs"
                                             << "";
}

void TstBelepes::refusedCodes() {
    QFETCH(QString, kod);
    QFETCH(QString, jelszo);
    // Inserted without jelszomd5, so the "nincs" row has no stored digest. Logging in with an
    // empty password must still be refused.
    m_db->exec(QStringLiteral(
        "INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev) VALUES ('nincs', 'Nincs Jelszó')"));
    ScriptedDialogs dialogs;
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(kod);
    login.edJelszo->setText(jelszo);
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QVERIFY(login.isVisible());
    QCOMPARE(dialogs.lastText(), QStringLiteral("Érvénytelen felhasználó, vagy jelszó"));
    // The stored code is compared byte for byte as hex with the UTF-8 of the typed text. For
    // "ADMIN" both sides read 41444D494E, so the log keeps the case, blanks and quotes exactly as
    // typed.
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(felhasznalo) FROM naplo")).toString(),
             QString::fromLatin1(kod.toUtf8().toHex().toUpper()));
    // The single log row is marked unsuccessful.
    QCOMPARE(m_db->value(QStringLiteral("SELECT sikeres FROM naplo")).toString(), QStringLiteral("N"));
}

// The dialog is run with exec and driven from the open callback. Valid credentials are typed, but
// Mégsem must still reject, write no log row and leave the right flag unset.
void TstBelepes::cancelFailsTheLogin() {
    ScriptedDialogs dialogs;
    Tfrm_Login login;
    modal::amikorNyitva(QStringLiteral("frm_Login"), [&](QDialog*) {
        login.edFelhasznalo->setText(QStringLiteral("admin"));
        login.edJelszo->setText(QStringLiteral("titok"));
        QTest::mouseClick(login.btnMegsem, Qt::LeftButton);
    });
    QCOMPARE(login.exec(), int(QDialog::Rejected));
    QCOMPARE(naplo(), QString());
    QVERIFY(!Jogok::rendszergazda());
}

// MindentTelepit must run first for the Belepes hook to be set. Two rounds follow: a login typed
// with Ctrl+Enter that succeeds, and an Escape that makes the free Belepes report false.
void TstBelepes::belepesRunsTheDialog() {
    ScriptedDialogs dialogs;
    MindentTelepit();
    QVERIFY(bool(Tfrm_Main::Belepes()));
    bool lathato = false;
    modal::amikorNyitva(QStringLiteral("frm_Login"), [&](QDialog* d) {
        auto* login = qobject_cast<Tfrm_Login*>(d);
        // A failing QVERIFY here only returns from the callback. The lathato flag carries the
        // title check out to the test body.
        QVERIFY(login);
        lathato = login->windowTitle() == QStringLiteral("Belépés azonosítás");
        login->edFelhasznalo->setText(QStringLiteral("eva"));
        login->edJelszo->setText(QStringLiteral("ősz körte"));
        // Enter moves from box to box, Ctrl+Enter logs in.
        login->edFelhasznalo->setFocus();
        // Ctrl+Enter is sent to the password box while focus is on the code box. Plain Enter there
        // only moves between boxes.
        QTest::keyClick(login->edJelszo, Qt::Key_Return, Qt::ControlModifier);
    });
    // Calls the stored hook directly with no parent and expects success for eva. eva has no
    // administrator right, so the flag stays false.
    QVERIFY(Tfrm_Main::Belepes()(nullptr));
    QVERIFY(lathato);
    QVERIFY(!Jogok::rendszergazda());

    modal::amikorNyitva(QStringLiteral("frm_Login"), [&](QDialog* d) {
        auto* login = qobject_cast<Tfrm_Login*>(d);
        QVERIFY(login);
        QTest::keyClick(login, Qt::Key_Escape);
    });
    QVERIFY(!Belepes(nullptr));
    // The hook is reached through a reference returned by Tfrm_Main::Belepes(), which outlives
    // this test, so it is cleared here.
    Tfrm_Main::Belepes() = nullptr;
}

// With the flag set, RendszergazdaJog passes silently. Without it, it returns false and shows
// exactly one error message.
void TstBelepes::rightsCheck() {
    ScriptedDialogs dialogs;
    Jogok::setRendszergazda(true);
    QVERIFY(RendszergazdaJog(nullptr));
    QVERIFY(dialogs.shown().isEmpty());
    Jogok::setRendszergazda(false);
    QVERIFY(!RendszergazdaJog(nullptr));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs jogosultság a művelethez.")});
}

// A password change starts from the login dialog with the current credentials already typed. The
// new password is asked for twice in hidden boxes, and it is stored as the server's MD5 of the new
// text.
void TstBelepes::passwordChange() {
    ScriptedDialogs dialogs;
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(QStringLiteral("eva"));
    login.edJelszo->setText(QStringLiteral("ősz körte"));
    // Built before the click because the first box opens from within the click.
    JelszoValaszolo valaszolo({QStringLiteral("új Jelszó"), QStringLiteral("új Jelszó")});
    QTest::mouseClick(login.btnUjJelszo, Qt::LeftButton);
    // Both answers were used, so both boxes really appeared.
    QVERIFY(valaszolo.mindKiadva());
    QCOMPARE(valaszolo.latott, QStringList({QStringLiteral("Jelszó megadása: Add meg az új jelszót"),
                                            QStringLiteral("Megerősítés: Add újra az új jelszót")}));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Tajekoztat),
             QStringList{QStringLiteral("Jelszó változtatás kész.")});
    QCOMPARE(m_db->value(QStringLiteral(
                 "SELECT jelszomd5 = MD5('új Jelszó') FROM felhasznalo WHERE felhasznalo = 'eva'")),
             QVariant(1));
    // Nothing logged, the dialog stays, and the user logs in with the new password.
    QCOMPARE(naplo(), QString());
    QVERIFY(login.isVisible());
    login.edJelszo->setText(QStringLiteral("új Jelszó"));
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

// uzenet is the last message expected, where empty means none. ujDigest is the expected new
// digest, where empty means the old one must remain.
void TstBelepes::passwordChangeRefusals_data() {
    QTest::addColumn<QString>("jelszo");
    QTest::addColumn<QList<std::optional<QString>>>("valaszok");
    QTest::addColumn<QString>("uzenet");
    QTest::addColumn<QString>("ujDigest"); // "" = unchanged
    // A wrong current password is refused before any box opens. Its answer list is empty, so a box
    // that did open would simply be cancelled.
    QTest::newRow("wrong current password")
        << "rossz" << QList<std::optional<QString>>{} << "Érvénytelen felhasználó, vagy jelszó"
        << "";
    QTest::newRow("typed differently")
        << "titok" << QList<std::optional<QString>>{QString("egy"), QString("kettő")}
        << "A megadott jelszavak nem egyezőek"
        << "";
    // Cancelling either box ends the change with no message and no write.
    QTest::newRow("first box cancelled") << "titok" << QList<std::optional<QString>>{std::nullopt} << ""
                                         << "";
    QTest::newRow("second box cancelled")
        << "titok" << QList<std::optional<QString>>{QString("egy"), std::nullopt} << ""
        << "";
    // The expected digest is computed at data time with the program's own MD5 of the empty string.
    // An empty new password is stored like any other.
    QTest::newRow("empty password is accepted")
        << "titok" << QList<std::optional<QString>>{QString(), QString()} << "Jelszó változtatás kész."
        << Jelszo::Md5(QString());
}

// The old digest is read first, so every row can check whether the admin's stored digest changed
// or stayed.
void TstBelepes::passwordChangeRefusals() {
    QFETCH(QString, jelszo);
    QFETCH(QList<std::optional<QString>>, valaszok);
    QFETCH(QString, uzenet);
    QFETCH(QString, ujDigest);
    ScriptedDialogs dialogs;
    const QString regi =
        m_db->value(QStringLiteral("SELECT jelszomd5 FROM felhasznalo WHERE felhasznalo = 'admin'"))
            .toString();
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(QStringLiteral("admin"));
    login.edJelszo->setText(jelszo);
    JelszoValaszolo valaszolo(valaszok);
    QTest::mouseClick(login.btnUjJelszo, Qt::LeftButton);
    QVERIFY(valaszolo.mindKiadva());
    // Every box that opened hid its input.
    QVERIFY(!valaszolo.latott.contains(QStringLiteral("LÁTHATÓ")));
    QCOMPARE(dialogs.lastText(), uzenet);
    QCOMPARE(m_db->value(QStringLiteral("SELECT jelszomd5 FROM felhasznalo WHERE felhasznalo = 'admin'"))
                 .toString(),
             ujDigest.isEmpty() ? regi : ujDigest);
    // Changing the password, whether or not it succeeds, never writes a login log row.
    QCOMPARE(naplo(), QString());
}

// The font size is set before the dialog is built, and the dialog's font is then expected to
// follow it. The password box must mask with '*', and the code box is limited to 15 characters.
void TstBelepes::dialogLooks() {
    Beall.FontSize = 12;
    Tfrm_Login login;
    login.show();
    QCOMPARE(login.objectName(), QStringLiteral("frm_Login"));
    QCOMPARE(login.windowTitle(), QStringLiteral("Belépés azonosítás"));
    QCOMPARE(login.edJelszo->echoMode(), QLineEdit::Password);
    QCOMPARE(
        login.edJelszo->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, login.edJelszo),
        int('*'));
    QCOMPARE(login.edFelhasznalo->maxLength(), 15);
    QCOMPARE(login.font().pointSize(), 12);
    // Saves a picture of the dialog for looking at by hand; nothing is compared against it.
    login.grab().save(QStringLiteral("/tmp/lapinda_login.png"));
}

// A deleted user and a user with the iras flag are added. The list must hold only live users,
// sorted by code, with columns 2 and 3 showing the rendszergazda and iras letters: "bela/NI" is no
// administrator right and iras on.
void TstBelepes::userWindowListsLiveUsers() {
    felhasznalo(QStringLiteral("torolt"), QStringLiteral("Törölt Tódor"), QStringLiteral("x"), false,
                QStringLiteral("I"));
    felhasznalo(QStringLiteral("bela"), QStringLiteral("Nagy Béla"), QStringLiteral("x"), false);
    m_db->exec(QStringLiteral("UPDATE felhasznalo SET iras = 'I' WHERE felhasznalo = 'bela'"));
    Tfrm_Felhasznalo ablak;
    QCOMPARE(ablak.windowTitle(), QStringLiteral("Felhasználók adatai"));
    // Outside choosing mode the accept action stays hidden.
    QVERIFY(!ablak.aElfogad->isVisible());
    ablak.Qry->nyit();
    ablak.resize(620, 300);
    ablak.show();
    QStringList sorok;
    for (int r = 0; r < ablak.modell->rowCount(); ++r)
        sorok << ablak.Qry->szoveg(r, 0) + QLatin1Char('/') + ablak.Qry->szoveg(r, 2) +
                     ablak.Qry->szoveg(r, 3);
    QCOMPARE(sorok,
             QStringList({QStringLiteral("admin/IN"), QStringLiteral("bela/NI"), QStringLiteral("eva/NN")}));
    QStringList cimek;
    for (int c = 0; c < ablak.modell->columnCount(); ++c)
        cimek << ablak.modell->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(cimek, QStringList({QStringLiteral("Kód"), QStringLiteral("Felhasználó"),
                                 QStringLiteral("R.gazda"), QStringLiteral("Szerkeszt")}));
    QCOMPARE(Seged::RendezettOszlopa(ablak.DBGrid1), 0);
    // The two picture columns keep 75 pixels, the other two share the rest.
    QCOMPARE(ablak.DBGrid1->columnWidth(2), 75);
    QCOMPARE(ablak.DBGrid1->columnWidth(0), qRound((ablak.DBGrid1->width() - 194) * 0.33));
    QCOMPARE(ablak.DBGrid1->columnWidth(1), qRound((ablak.DBGrid1->width() - 194) * 0.67));
    QCOMPARE(ablak.StatusBar1Panel0->text(), QStringLiteral("3: 1"));
    // The search box moves to the code that begins with the text.
    ablak.Edit1->setText(QStringLiteral("EV"));
    // The search is case-insensitive and goes by prefix. "EV" lands on eva, and the record count
    // stays 3, so searching moves the current row without filtering.
    QCOMPARE(ablak.Qry->mezo(QStringLiteral("felhasznalo")).toString(), QStringLiteral("eva"));
    QCOMPARE(ablak.Qry->rekordSzam(), 3);
    // The selection is cleared only so the saved picture shows no highlight.
    ablak.DBGrid1->selectionModel()->clearSelection();
    ablak.grab().save(QStringLiteral("/tmp/lapinda_felhasznalok.png"));
}

// Valaszt(-1) runs the list window modally. The outer callback does the work while it is open, and
// the nested wait for the editor has to be armed before aUj is triggered.
void TstBelepes::newUserCanLogInWithTheDefaultPassword() {
    ScriptedDialogs dialogs;
    Jogok::setRendszergazda(true);
    Seged::IniIr(QStringLiteral("Defaults"), QStringLiteral("AlapJelszo"), QStringLiteral("kezdeti"));
    Tfrm_Felhasznalo ablak;
    QString ujSor;
    modal::amikorNyitva(QStringLiteral("frm_Felhasznalo"), [&](QDialog*) {
        modal::amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
            auto* sz = qobject_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
            QVERIFY(sz);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Felhasználó adatainak szerkesztése"));
            QCOMPARE(sz->lblInduloJelszo->text(), QStringLiteral("kezdeti"));
            // Focus reaches the code box only after the editor opens, so the check waits with
            // QTRY_COMPARE instead of testing once.
            QTRY_COMPARE(QApplication::focusWidget(), sz->DBEdit1);
            QTest::keyClicks(sz->DBEdit1, QStringLiteral("uj"));
            QTest::keyClick(sz->DBEdit1, Qt::Key_Return); // to the name
            QCOMPARE(QApplication::focusWidget(), sz->DBEdit2);
            sz->DBEdit2->setText(QStringLiteral("Új Ödön"));
            // This box sets iras. The stored result "Új ÖdönNINN" reads as name, then
            // rendszergazda N, iras I, olvasas N, torolve N.
            sz->DBCheckBox2->setChecked(true);
            sz->grab().save(QStringLiteral("/tmp/lapinda_felhasznalo_szerkeszt.png"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        ablak.aUj->trigger();
        // The list is read again and stands on the new user.
        ujSor = ablak.Qry->mezo(QStringLiteral("felhasznalo")).toString();
        // Closing the list lets Valaszt return. ujSor has to be captured before this point.
        ablak.reject();
    });
    ablak.Valaszt(-1);
    QCOMPARE(ujSor, QStringLiteral("uj"));
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT CONCAT(felhasznalo_nev, rendszergazda, iras, olvasas, torolve) "
                                   "FROM felhasznalo WHERE felhasznalo = 'uj'")),
        QVariant(QStringLiteral("Új ÖdönNINN")));

    // The new user logs in with "kezdeti", the default written to the settings earlier, with no
    // message box. So a new user's digest is taken from the configured default password.
    Tfrm_Login login;
    login.show();
    login.edFelhasznalo->setText(QStringLiteral("uj"));
    login.edJelszo->setText(QStringLiteral("kezdeti"));
    QTest::mouseClick(login.btnOK, Qt::LeftButton);
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(dialogs.shown().isEmpty());
}

// The administrator box is ticked and the password reset to the default. The stored pair must read
// "I1": rendszergazda I, and a digest equal to MD5 of "lapinda", the default when the settings
// hold none.
void TstBelepes::editUserAndResetPassword() {
    ScriptedDialogs dialogs;
    Jogok::setRendszergazda(true);
    Tfrm_Felhasznalo ablak;
    ablak.Qry->nyit();
    ablak.show();
    QVERIFY(ablak.Qry->keres(QStringLiteral("felhasznalo"), QStringLiteral("eva")));
    modal::amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
        auto* sz = qobject_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
        QVERIFY(sz);
        QCOMPARE(sz->DBEdit1->text(), QStringLiteral("eva"));
        QCOMPARE(sz->DBEdit2->text(), QStringLiteral("Kovács Éva"));
        QVERIFY(!sz->DBCheckBox1->isChecked());
        sz->DBCheckBox1->setChecked(true);
        QTest::mouseClick(sz->btnVisszaallit, Qt::LeftButton);
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    // A double click edits.
    const QPoint p = ablak.DBGrid1->visualRect(ablak.DBGrid1->currentIndex()).center();
    // A single click first makes the row current; the double click then opens the editor through
    // the wait armed above.
    QTest::mouseClick(ablak.DBGrid1->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(ablak.DBGrid1->viewport(), Qt::LeftButton, {}, p);
    QCOMPARE(m_db->value(
                 QStringLiteral("SELECT CONCAT(rendszergazda, jelszomd5 = MD5('lapinda')) FROM felhasznalo "
                                "WHERE felhasznalo = 'eva'")),
             QVariant(QStringLiteral("I1")));
    // After the editor closes, the list is read again and shows the new right.
    QCOMPARE(ablak.Qry->mezo(QStringLiteral("rendszergazda")).toString(), QStringLiteral("I"));

    // Cancelling after a reset keeps the password.
    m_db->exec(QStringLiteral("UPDATE felhasznalo SET jelszomd5 = MD5('más') WHERE felhasznalo = 'eva'"));
    modal::amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
        auto* sz = qobject_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
        QVERIFY(sz);
        QTest::mouseClick(sz->btnVisszaallit, Qt::LeftButton);
        QTest::keyClick(sz, Qt::Key_Escape);
    });
    ablak.aSzerkeszt->trigger();
    QCOMPARE(m_db->value(
                 QStringLiteral("SELECT jelszomd5 = MD5('más') FROM felhasznalo WHERE felhasznalo = 'eva'")),
             QVariant(1));
}

// An empty code and then an existing code are each refused with "Hiányos adat megadás", and the
// editor stays open. Only the third, new code "eva2" is saved, and the list then stands on it.
void TstBelepes::duplicateCodeKeepsTheEditorOpen() {
    ScriptedDialogs dialogs;
    Jogok::setRendszergazda(true);
    Tfrm_Felhasznalo ablak;
    ablak.Qry->nyit();
    ablak.show();
    bool nyitva = false;
    QStringList hibak;
    modal::amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
        auto* sz = qobject_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
        QVERIFY(sz);
        // No code at all, then a code that exists: refused, the editor stays.
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        sz->DBEdit1->setText(QStringLiteral("eva"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        // Sampled after the duplicate-code attempt, which must have left the editor visible.
        nyitva = sz->isVisible();
        hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
        sz->DBEdit1->setText(QStringLiteral("eva2"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    ablak.aUj->trigger();
    QVERIFY(nyitva);
    QCOMPARE(hibak,
             QStringList({QStringLiteral("Hiányos adat megadás"), QStringLiteral("Hiányos adat megadás")}));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM felhasznalo WHERE felhasznalo LIKE 'eva%'")),
             QVariant(2));
    QCOMPARE(ablak.Qry->mezo(QStringLiteral("felhasznalo")).toString(), QStringLiteral("eva2"));
}

void TstBelepes::deleteAsksFirst_data() {
    QTest::addColumn<bool>("igen");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstBelepes::deleteAsksFirst() {
    QFETCH(bool, igen);
    ScriptedDialogs dialogs;
    // The confirmation answer is scripted before the delete. "yes" removes eva's row and leaves
    // one row in the list; "no" keeps both.
    dialogs.answerKerdes(igen);
    Jogok::setRendszergazda(true);
    Tfrm_Felhasznalo ablak;
    ablak.Qry->nyit();
    ablak.show();
    QVERIFY(ablak.Qry->keres(QStringLiteral("felhasznalo"), QStringLiteral("eva")));
    ablak.aTorol->trigger();
    QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Megerősítés"));
    QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM felhasznalo WHERE felhasznalo = 'eva'")),
             QVariant(igen ? 0 : 1));
    QCOMPARE(ablak.Qry->rekordSzam(), igen ? 1 : 2);
}

// With the flag off, new, edit and delete each show the no-right error, and the table still holds
// exactly the two users from init.
void TstBelepes::withoutAdministratorRightUsersCannotBeChanged() {
    ScriptedDialogs dialogs;
    Jogok::setRendszergazda(false);
    Tfrm_Felhasznalo ablak;
    ablak.Qry->nyit();
    ablak.show();
    ablak.aUj->trigger();
    ablak.aSzerkeszt->trigger();
    ablak.aTorol->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList({QStringLiteral("Nincs jogosultság a művelethez."),
                          QStringLiteral("Nincs jogosultság a művelethez."),
                          QStringLiteral("Nincs jogosultság a művelethez.")}));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM felhasznalo")), QVariant(2));
}

namespace {
// Shown when the login requirement is switched on with no administrator who could log in.
const char* const kNincsRendszergazda =
    "A „Belépésnél jelszót kér” csak akkor kapcsolható be, ha van legalább egy rendszergazda felhasználó "
    "jelszóval (Rendszer / Felhasználók). Nélküle a következő indításkor senki sem tudna belépni.";
// Shown when deleting the last live administrator.
const char* const kUtolsoTorles = "Az utolsó rendszergazda nem törölhető: nélküle senki sem tudna "
                                  "rendszergazdaként belépni. Előbb adjon rendszergazda jogot egy másik "
                                  "felhasználónak.";
// Shown when unticking the administrator right of the last administrator.
const char* const kUtolsoJog = "Az utolsó rendszergazdától nem vehető el a rendszergazda jog: nélküle "
                               "senki sem tudna rendszergazdaként belépni. Előbb adjon rendszergazda jogot "
                               "egy másik felhasználónak.";
} // namespace

// Every way the library could be left with the login asked for and no administrator able to log
// in: refused with a message, nothing stored. The allowed neighbours of each case show that the
// refusal is not blanket.
void TstBelepes::lockOutIsRefused_data() {
    QTest::addColumn<QString>("elotte");  // SQL run on the fixture (admin + eva) first, "" = none
    QTest::addColumn<QString>("muvelet"); // belepes-kell | torol | lefokoz | belep
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("uzenet"); // "" = allowed
    QTest::addColumn<QString>("ellenorzes");
    QTest::addColumn<QString>("vart");

    // The stored login-required flag, "N" or "I".
    const QString vanbelep = QStringLiteral("SELECT vanbelep FROM beallit");
    // The admin row count joined to its rendszergazda letter. "1I" means unchanged, "1N" means
    // demoted, and "0" means the row is gone, because MAX of no rows is NULL and becomes ''.
    const QString admin = QStringLiteral("SELECT CONCAT(COUNT(*), COALESCE(MAX(rendszergazda), '')) FROM "
                                         "felhasznalo WHERE felhasznalo = 'admin'");
    // With no users at all, nobody could log in, so switching the requirement on is refused.
    QTest::newRow("login asked, no user at all") << "DELETE FROM felhasznalo"
                                                 << "belepes-kell"
                                                 << "" << kNincsRendszergazda << vanbelep << "N";
    QTest::newRow("login asked, the only administrator deleted")
        << "UPDATE felhasznalo SET torolve = 'I' WHERE felhasznalo = 'admin'"
        << "belepes-kell"
        << "" << kNincsRendszergazda << vanbelep << "N";
    // An administrator with a NULL digest counts as unable to log in.
    QTest::newRow("login asked, the only administrator has no password")
        << "UPDATE felhasznalo SET jelszomd5 = NULL WHERE felhasznalo = 'admin'"
        << "belepes-kell"
        << "" << kNincsRendszergazda << vanbelep << "N";
    // The allowed neighbour: admin has a password, so the flag is stored as "I" with no message.
    QTest::newRow("login asked, an administrator can log in") << ""
                                                              << "belepes-kell"
                                                              << ""
                                                              << "" << vanbelep << "I";
    QTest::newRow("delete the last administrator") << ""
                                                   << "torol"
                                                   << "admin" << kUtolsoTorles << admin << "1I";
    // A deleted administrator does not count as one who remains.
    QTest::newRow("delete the last live administrator, a deleted one beside him")
        << "INSERT INTO felhasznalo (felhasznalo, rendszergazda, jelszomd5, torolve) VALUES ('regi', 'I', "
           "MD5('x'), 'I')"
        << "torol"
        << "admin" << kUtolsoTorles << admin << "1I";
    QTest::newRow("delete an administrator while another remains")
        << "UPDATE felhasznalo SET rendszergazda = 'I' WHERE felhasznalo = 'eva'"
        << "torol"
        << "admin"
        << "" << admin << "0";
    QTest::newRow("take the right of the last administrator") << ""
                                                              << "lefokoz"
                                                              << "admin" << kUtolsoJog << admin << "1I";
    QTest::newRow("take the right while another administrator remains")
        << "UPDATE felhasznalo SET rendszergazda = 'I' WHERE felhasznalo = 'eva'"
        << "lefokoz"
        << "admin"
        << "" << admin << "1N";
    // A deleted user gets the same generic login error as a wrong password, and the attempt is
    // logged as unsuccessful.
    QTest::newRow("a deleted user cannot log in")
        << "UPDATE felhasznalo SET torolve = 'I' WHERE felhasznalo = 'admin'"
        << "belep"
        << "admin"
        << "Érvénytelen felhasználó, vagy jelszó" << QStringLiteral("SELECT GROUP_CONCAT(sikeres) FROM naplo")
        << "N";
}

void TstBelepes::lockOutIsRefused() {
    QFETCH(QString, elotte);
    QFETCH(QString, muvelet);
    QFETCH(QString, kod);
    QFETCH(QString, uzenet);
    QFETCH(QString, ellenorzes);
    QFETCH(QString, vart);
    // beallit is reset to one row with the requirement off, before the row's own setup SQL runs,
    // so every row starts from the same settings.
    m_db->exec(QStringLiteral("DELETE FROM beallit"));
    m_db->exec(QStringLiteral("INSERT INTO beallit (beallit, alapkolcsido, vanbelep) VALUES (1, 21, 'N')"));
    if (!elotte.isEmpty()) m_db->exec(elotte);
    ScriptedDialogs dialogs;
    // Every case runs with the right flag set, so any refusal comes from the lock-out rule and not
    // from the right check.
    Jogok::setRendszergazda(true);
    bool nyitvaMaradt = false;

    if (muvelet == QLatin1String("belepes-kell")) {
        // The requirement box sits on page 1 and is confirmed with that page's OK. A refused save
        // must leave the window open and on page 0, and it is then closed with that page's cancel.
        modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
            auto* w = static_cast<Tfrm_Beallit*>(d);
            w->PageControl1->setCurrentIndex(1);
            w->DBCheckBox1->setChecked(true);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK1")), Qt::LeftButton);
            nyitvaMaradt = w->isVisible();
            if (nyitvaMaradt) {
                // The window shows the box it refused.
                QCOMPARE(w->PageControl1->currentIndex(), 0);
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnMegsem0")), Qt::LeftButton);
            }
        });
        // Opens the settings window modally; the callback above drives it.
        BeallitasSzerkeszt();
    } else if (muvelet == QLatin1String("belep")) {
        Tfrm_Login login;
        login.show();
        login.edFelhasznalo->setText(kod);
        login.edJelszo->setText(QStringLiteral("titok"));
        QTest::mouseClick(login.btnOK, Qt::LeftButton);
        // A refused login leaves the dialog visible.
        nyitvaMaradt = login.isVisible();
        QVERIFY(!Jogok::rendszergazda());
    } else {
        Tfrm_Felhasznalo ablak;
        ablak.Qry->nyit();
        ablak.show();
        QVERIFY(ablak.Qry->keres(QStringLiteral("felhasznalo"), kod));
        if (muvelet == QLatin1String("torol")) {
            // Only an allowed delete gets a scripted "yes". allAnswersUsed at the end then proves
            // the confirmation was actually asked in that case.
            if (uzenet.isEmpty()) dialogs.answerKerdes(true);
            ablak.aTorol->trigger();
        } else {
            modal::amikorNyitva(QStringLiteral("frm_FelhasznaloSzerkeszt"), [&](QDialog* d) {
                auto* sz = qobject_cast<Tfrm_FelhasznaloSzerkeszt*>(d);
                QVERIFY(sz);
                // Unticking this box takes the administrator right away.
                sz->DBCheckBox1->setChecked(false);
                QTest::mouseClick(sz->btnOK, Qt::LeftButton);
                nyitvaMaradt = sz->isVisible();
                // A refused save leaves the editor open, so it is cancelled to end the modal run.
                if (nyitvaMaradt) QTest::mouseClick(sz->btnMegsem, Qt::LeftButton);
            });
            ablak.aSzerkeszt->trigger();
        }
    }
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             uzenet.isEmpty() ? QStringList() : QStringList{uzenet});
    // Every refusal except a delete keeps its window open. A refused delete has no window of its
    // own, so it must report false there.
    QCOMPARE(nyitvaMaradt, !uzenet.isEmpty() && muvelet != QLatin1String("torol"));
    QVERIFY(dialogs.allAnswersUsed());
    // The stored state checked by the row's query must match, so a refusal also proves that
    // nothing was written.
    QCOMPARE(m_db->value(ellenorzes).toString(), vart);
}

QTEST_MAIN(TstBelepes)
#include "tst_belepes.moc"
