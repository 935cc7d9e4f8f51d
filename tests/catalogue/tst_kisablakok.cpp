// The small input dialogs: number, text, masked text, date, choice and the log window, driven
// through their entry operations with the keyboard.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"

#include "core/Beall.h"
#include "core/IniFajl.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"
#include "catalogue/Datumbe.h"
#include "catalogue/Eredmeny.h"
#include "catalogue/Idoszak.h"
#include "catalogue/Naptar.h"
#include "ui/FormAlap.h"
#include "catalogue/Inp.h"
#include "catalogue/InpStr.h"
#include "catalogue/Radio.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QVBoxLayout>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::ScriptedDialogs;

namespace {

// How a test ends a dialog.
enum class Zaras { Enter, Ok, Esc, Megsem };

// Ends the dialog in one of four ways: Return or Escape sent to the given field, or a click on
// btnOK or btnMegsem, looked up by name.
void zar(QDialog* d, Zaras zaras, QWidget* mezo) {
    switch (zaras) {
    case Zaras::Enter:
        QTest::keyClick(mezo, Qt::Key_Return);
        break;
    case Zaras::Ok:
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
        break;
    case Zaras::Esc:
        QTest::keyClick(mezo, Qt::Key_Escape);
        break;
    case Zaras::Megsem:
        QTest::mouseClick(elem<QPushButton>(d, "btnMegsem"), Qt::LeftButton);
        break;
    }
}

// Empties the edit with real key events (focus, select all, Backspace), so the dialog's key
// handling sees the change as the user's own.
void torol(QLineEdit* e) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
}

} // namespace

// Registers Zaras so that it can serve as a data column.
Q_DECLARE_METATYPE(Zaras)

class TstKisablakok : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void szamMegadas_data();
    void szamMegadas();
    void szamFormaz_data();
    void szamFormaz();

    void szovegMegadas_data();
    void szovegMegadas();
    void rejtettSzovegMegadas_data();
    void rejtettSzovegMegadas();
    void szovegAblakMeretei();

    void datumMegadas_data();
    void datumMegadas();
    void beirtDatum_data();
    void beirtDatum();
    void uresDatumMezo_data();
    void uresDatumMezo();

    void opcioValasztas_data();
    void opcioValasztas();
    void opcioAblakMeretei_data();
    void opcioAblakMeretei();

    void naploAblak_data();
    void naploAblak();

    void helyMentesAzUrlapNeven_data();
    void helyMentesAzUrlapNeven();

private:
    // Temporary data directory for the current test function, replaced in init and removed in
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstKisablakok::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    // Clears the last-operation text, so the check at the end of szamMegadas sees only what this
    // dialog wrote.
    UtolsoMuvelet::beallit(QString());
}

void TstKisablakok::cleanup() {
    m_dir.reset();
}

// ---- SzamMegadas -------------------------------------------------------------------------

void TstKisablakok::szamMegadas_data() {
    QTest::addColumn<int>("kezdo");
    QTest::addColumn<QString>("latszik"); // the edit's text when shown
    QTest::addColumn<bool>("ujraIr");     // clear the edit before typing
    QTest::addColumn<QString>("gepelt");  // typed characters
    QTest::addColumn<QString>("editben"); // the edit's text after typing
    QTest::addColumn<Zaras>("zaras");
    QTest::addColumn<QString>("hiba"); // error shown (the dialog then stays open)
    QTest::addColumn<bool>("eredmeny");
    QTest::addColumn<int>("vart");

    // This is the message for a number that is not whole. Its rows end with the dialog left open.
    const QString egesz = QStringLiteral("Ehhez a mértékegységhez csak egész szám adható.");
    QTest::newRow("0 accepted unchanged") << 0 << "0" << false << ""
                                          << "0" << Zaras::Enter << "" << true << 0;
    QTest::newRow("-3 typed") << 0 << "0" << true << "-3"
                              << "-3" << Zaras::Ok << "" << true << -3;
    // "12,5" uses a decimal comma and is refused. Escape then closes the dialog, so the call
    // returns false and the number stays 7.
    QTest::newRow("12,5 refused") << 7 << "7" << true << "12,5"
                                  << "12,5" << Zaras::Enter << egesz << false << 7;
    // "12,0" counts as whole and is accepted as 12.
    QTest::newRow("12,0 is whole") << 0 << "0" << true << "12,0"
                                   << "12,0" << Zaras::Enter << "" << true << 12;
    // The filter lets only digits through: from "1a2.3 ő4+" the letters, '.', the blank, ő and '+'
    // are swallowed, leaving "1234".
    QTest::newRow("other keys swallowed") << 0 << "0" << true << "1a2.3 ő4+"
                                          << "1234" << Zaras::Enter << "" << true << 1234;
    QTest::newRow("grouped start value") << 1234567 << "1 234 567" << false << ""
                                         << "1 234 567" << Zaras::Ok << "" << true << 1234567;
    // Typing 5 after "1 234" gives "1 2345", which reads as 12345. The group spaces are ignored
    // wherever they stand.
    QTest::newRow("digits added to grouped") << 1234 << "1 234" << false << "5"
                                             << "1 2345" << Zaras::Enter << "" << true << 12345;
    // An empty edit is accepted and gives 0.
    QTest::newRow("empty is 0") << 9 << "9" << true << ""
                                << "" << Zaras::Enter << "" << true << 0;
    // The minus inside "1-2" passes the key filter but cannot be read as a number. It counts as 0,
    // and the dialog still accepts.
    QTest::newRow("unreadable counts as 0") << 9 << "9" << true << "1-2"
                                            << "1-2" << Zaras::Enter << "" << true << 0;
    // Eleven digits do not fit in an int, so the input is refused with its own message.
    QTest::newRow("too large refused") << 5 << "5" << true << "99999999999"
                                       << "99999999999" << Zaras::Ok << "A szám túl nagy." << false << 5;
    // Escape and Mégsem both return false and leave the variable at its start value, even though
    // the edit text changed.
    QTest::newRow("Esc keeps the number") << 5 << "5" << true << "99"
                                          << "99" << Zaras::Esc << "" << false << 5;
    QTest::newRow("Mégsem keeps the number") << -5 << "-5" << true << "8"
                                             << "8" << Zaras::Megsem << "" << false << -5;
}

void TstKisablakok::szamMegadas() {
    QFETCH(int, kezdo);
    QFETCH(QString, latszik);
    QFETCH(bool, ujraIr);
    QFETCH(QString, gepelt);
    QFETCH(QString, editben);
    QFETCH(Zaras, zaras);
    QFETCH(QString, hiba);
    QFETCH(bool, eredmeny);
    QFETCH(int, vart);

    ScriptedDialogs boxok;
    amikorNyitva(QStringLiteral("frm_Inp"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Darabszám"));
        QCOMPARE(elem<QLabel>(d, "Label1")->text(), QStringLiteral("Add meg a darabszámot!"));
        // The btnMindet button stays hidden in this entry.
        QVERIFY(!elem<QPushButton>(d, "btnMindet")->isVisible());
        auto* e = elem<QLineEdit>(d, "Edit1");
        QVERIFY(e->alignment() & Qt::AlignRight);
        QCOMPARE(e->text(), latszik);
        QTRY_COMPARE(QApplication::focusWidget(), e);
        if (ujraIr) torol(e);
        // Moves the cursor to the end without selecting anything, so typing appends to the shown
        // text instead of replacing it.
        e->end(false);
        gepel(e, gepelt);
        QCOMPARE(e->text(), editben);
        zar(d, zaras, e);
        // When an error is expected, its message box was shown through ScriptedDialogs and the
        // dialog is still open. Escape then closes it, which is why these rows return false.
        if (!hiba.isEmpty()) {
            QCOMPARE(boxok.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{hiba});
            QVERIFY(d->isVisible());
            QTest::keyClick(e, Qt::Key_Escape);
        }
    });
    int szam = kezdo;
    const bool r = SzamMegadas(QStringLiteral("Darabszám"), QStringLiteral("Add meg a darabszámot!"), szam);
    QCOMPARE(r, eredmeny);
    QCOMPARE(szam, vart);
    // When no error is expected, no message box may appear at all.
    if (hiba.isEmpty()) QVERIFY(boxok.shown().isEmpty());
    // The dialog's actions leave their trace for the error handler.
    QCOMPARE(UtolsoMuvelet::szoveg(),
             eredmeny ? QStringLiteral("frm_Inp.aElfogad") : QStringLiteral("frm_Inp.aMegsem"));
}

// The mask rows. The test shows that '#' is a digit place that may stay empty, '0' is a place that
// always shows a digit, and blanks split the groups.
void TstKisablakok::szamFormaz_data() {
    QTest::addColumn<qint64>("szam");
    QTest::addColumn<QString>("maszk");
    QTest::addColumn<QString>("vart");
    const QString alap = QStringLiteral("### ### ##0");
    QTest::newRow("zero") << qint64(0) << alap << "0";
    QTest::newRow("one digit") << qint64(5) << alap << "5";
    QTest::newRow("three digits") << qint64(999) << alap << "999";
    QTest::newRow("thousands") << qint64(1234) << alap << "1 234";
    QTest::newRow("millions") << qint64(1234567) << alap << "1 234 567";
    // Digits beyond the mask's places gather in front of the first group: 1234567890 with "### ###
    // ##0" gives "1234 567 890".
    QTest::newRow("more digits than places") << qint64(1234567890) << alap << "1234 567 890";
    QTest::newRow("negative") << qint64(-1234) << alap << "-1 234";
    // The smallest qint64, whose magnitude does not fit in a qint64, must still come out in full.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << QStringLiteral("0")
                              << "-9223372036854775808";
    QTest::newRow("plain 0 mask") << qint64(1234) << QStringLiteral("0") << "1234";
    // Each '0' place pads with a zero: 7 with "000" gives "007".
    QTest::newRow("leading zeros") << qint64(7) << QStringLiteral("000") << "007";
    // Text after the digit places is kept as a suffix.
    QTest::newRow("suffix") << qint64(1234) << QStringLiteral("# ##0 db") << "1 234 db";
    // With only '#' places, zero gives an empty string.
    QTest::newRow("only hashes, zero") << qint64(0) << QStringLiteral("###") << "";
    // The decimal part of the mask is ignored for an integer.
    QTest::newRow("decimals ignored") << qint64(42) << QStringLiteral("0.00") << "42";
    // An empty mask gives the plain decimal form with its sign.
    QTest::newRow("no mask") << qint64(-42) << QString() << "-42";
}

void TstKisablakok::szamFormaz() {
    QFETCH(qint64, szam);
    QFETCH(QString, maszk);
    QFETCH(QString, vart);
    QCOMPARE(SzamFormaz(szam, maszk), vart);
}

// ---- SzovegMegadas / RejtettSzovegMegadas ------------------------------------------------

void TstKisablakok::szovegMegadas_data() {
    QTest::addColumn<QString>("kezdo");
    QTest::addColumn<int>("minHossz");
    QTest::addColumn<int>("maxHossz");
    QTest::addColumn<bool>("megtartKis");
    QTest::addColumn<QString>("latszik");
    QTest::addColumn<QString>("gepelt"); // appended to the starting text
    QTest::addColumn<Zaras>("zaras");
    QTest::addColumn<QString>("hiba");
    QTest::addColumn<bool>("eredmeny");
    QTest::addColumn<QString>("vart");

    // With megtartKis true, accented mixed-case text comes back exactly as typed.
    QTest::newRow("case kept") << "" << 0 << -1 << true << ""
                               << "Árvíztűrő tükörfúrógép" << Zaras::Ok << "" << true
                               << "Árvíztűrő tükörfúrógép";
    // With megtartKis false, typed text is upper-cased, accented letters included.
    QTest::newRow("upper case only") << "" << 0 << -1 << false << ""
                                     << "árvíztűrő tükörfúrógép" << Zaras::Ok << "" << true
                                     << "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP";
    // The starting text is shown already upper-cased ("kód-ő" as "KÓD-Ő"), and the typed "x" joins
    // it as "X".
    QTest::newRow("starting text in capitals") << "kód-ő" << 0 << -1 << false << "KÓD-Ő"
                                               << "x" << Zaras::Ok << "" << true << "KÓD-ŐX";
    // Two characters against a minimum of 3 are refused. Mégsem then closes the dialog, so the
    // variable keeps its empty start.
    QTest::newRow("two characters with minimum 3")
        << "" << 3 << -1 << true << ""
        << "ab" << Zaras::Ok << "Túl rövid. Legalább 3 karakter kell." << false << "";
    QTest::newRow("exactly the minimum") << "" << 3 << -1 << true << ""
                                         << "abc" << Zaras::Ok << "" << true << "abc";
    // A maximum of 5 stops typing once the edit is full: "ab" plus "cdefgh" gives "abcde".
    QTest::newRow("maximum cuts typing") << "ab" << 0 << 5 << true << "ab"
                                         << "cdefgh" << Zaras::Ok << "" << true << "abcde";
    QTest::newRow("Esc keeps the text") << "régi" << 0 << -1 << true << "régi"
                                        << " új" << Zaras::Esc << "" << false << "régi";
    QTest::newRow("Mégsem keeps the text") << "régi" << 0 << -1 << true << "régi"
                                           << "x" << Zaras::Megsem << "" << false << "régi";
}

void TstKisablakok::szovegMegadas() {
    QFETCH(QString, kezdo);
    QFETCH(int, minHossz);
    QFETCH(int, maxHossz);
    QFETCH(bool, megtartKis);
    QFETCH(QString, latszik);
    QFETCH(QString, gepelt);
    QFETCH(Zaras, zaras);
    QFETCH(QString, hiba);
    QFETCH(bool, eredmeny);
    QFETCH(QString, vart);

    ScriptedDialogs boxok;
    amikorNyitva(QStringLiteral("frm_InpStr"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Rövid leírás"));
        QCOMPARE(elem<QLabel>(d, "Label1")->text(), QStringLiteral("Add meg a rövid leírást"));
        // The show-characters check box is hidden for plain text entry.
        QVERIFY(!elem<QCheckBox>(d, "CheckBox1")->isVisible());
        auto* e = elem<QLineEdit>(d, "Edit1");
        QCOMPARE(e->echoMode(), QLineEdit::Normal);
        QCOMPARE(e->text(), latszik);
        QTRY_COMPARE(QApplication::focusWidget(), e);
        e->end(false);
        gepel(e, gepelt);
        zar(d, zaras, e);
        if (!hiba.isEmpty()) {
            QCOMPARE(boxok.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{hiba});
            QVERIFY(d->isVisible());
            // After a refused text the dialog is closed with Mégsem, so these rows return false.
            zar(d, Zaras::Megsem, e);
        }
    });
    QString szoveg = kezdo;
    const bool r = SzovegMegadas(QStringLiteral("Rövid leírás"), QStringLiteral("Add meg a rövid leírást"),
                                 szoveg, minHossz, maxHossz, megtartKis);
    QCOMPARE(r, eredmeny);
    QCOMPARE(szoveg, vart);
    if (hiba.isEmpty()) QVERIFY(boxok.shown().isEmpty());
}

void TstKisablakok::rejtettSzovegMegadas_data() {
    QTest::addColumn<bool>("rejtett");
    QTest::addColumn<int>("minHossz");
    QTest::addColumn<QString>("gepelt");
    QTest::addColumn<bool>("eredmeny");
    QTest::addColumn<QString>("vart");
    QTest::newRow("masked, as typed") << true << 4 << "Jelszó1ő" << true << "Jelszó1ő";
    // "abc" is below the minimum of 4. The warning is shown, Escape closes the dialog, and the
    // variable keeps "kezdő".
    QTest::newRow("masked, too short") << true << 4 << "abc" << false << "kezdő";
    QTest::newRow("visible entry") << false << 0 << "Nyílt" << true << "Nyílt";
}

void TstKisablakok::rejtettSzovegMegadas() {
    QFETCH(bool, rejtett);
    QFETCH(int, minHossz);
    QFETCH(QString, gepelt);
    QFETCH(bool, eredmeny);
    QFETCH(QString, vart);

    ScriptedDialogs boxok;
    amikorNyitva(QStringLiteral("frm_InpStr"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Kezdő jelszó"));
        auto* e = elem<QLineEdit>(d, "Edit1");
        auto* latszik = elem<QCheckBox>(d, "CheckBox1");
        QCOMPARE(latszik->text(), QStringLiteral("Látszanak a karakterek"));
        QCOMPARE(latszik->isVisible(), rejtett);
        QCOMPARE(e->echoMode(), rejtett ? QLineEdit::Password : QLineEdit::Normal);
        // In masked mode the edit starts in Password echo mode and the check box is visible.
        if (rejtett) {
            // The edit's style reports '*' as the masking character.
            QCOMPARE(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int('*'));
            // The check box shows the characters and gives the focus back to the edit.
            QTest::mouseClick(latszik, Qt::LeftButton, {}, QPoint(5, latszik->height() / 2));
            QVERIFY(latszik->isChecked());
            QCOMPARE(e->echoMode(), QLineEdit::Normal);
            QTRY_COMPARE(QApplication::focusWidget(), e);
            QTest::mouseClick(latszik, Qt::LeftButton, {}, QPoint(5, latszik->height() / 2));
            QCOMPARE(e->echoMode(), QLineEdit::Password);
            QTRY_COMPARE(QApplication::focusWidget(), e);
        }
        torol(e);
        gepel(e, gepelt);
        zar(d, Zaras::Ok, e);
        // A dialog still visible after OK means the minimum length was not met.
        if (d->isVisible()) {
            QCOMPARE(boxok.lastText(), QStringLiteral("Túl rövid. Legalább 4 karakter kell."));
            zar(d, Zaras::Esc, e);
        }
    });
    QString szoveg = QStringLiteral("kezdő");
    const bool r = RejtettSzovegMegadas(QStringLiteral("Kezdő jelszó"), QStringLiteral("Add meg a jelszót"),
                                        rejtett, minHossz, -1, szoveg);
    QCOMPARE(r, eredmeny);
    QCOMPARE(szoveg, vart);
}

void TstKisablakok::szovegAblakMeretei() {
    // Builds the text dialog directly, not through SzovegMegadas, so its layout can be measured.
    Tfrm_InpStr a;
    a.beallit(QStringLiteral("Cím"), QStringLiteral("Szöveg"), QString(), 0, -1);
    a.show();
    // The height stays at 297 whatever height is asked for, while the edit and buttons follow the
    // width. At 420 the edit is 347 wide and both buttons sit at x 310.
    QCOMPARE(a.height(), 297);
    for (int szel : {420, 700}) {
        a.resize(szel, 500);
        QCOMPARE(a.height(), 297);
        QCOMPARE(a.findChild<QLineEdit*>(QStringLiteral("Edit1"))->width(), szel - 73);
        QCOMPARE(a.findChild<QPushButton*>(QStringLiteral("btnOK"))->x(), szel - 110);
        QCOMPARE(a.findChild<QPushButton*>(QStringLiteral("btnMegsem"))->x(), szel - 110);
        // Nothing spills over the edges.
        for (QWidget* w : a.findChildren<QWidget*>())
            if (w->isVisible() && w->parentWidget() == &a)
                QVERIFY2(a.rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
    // Closes the dialog that was opened with show.
    a.reject();
}

// ---- DatumMegadas ------------------------------------------------------------------------

void TstKisablakok::datumMegadas_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("vartCim");
    QTest::addColumn<int>("fel"); // Up presses on the day
    QTest::addColumn<bool>("elfogad");
    QTest::addColumn<QDate>("vart");
    // Starting from 28 February 2024, one Up on the day gives the leap day 29 February.
    QTest::newRow("default caption, leap day") << ""
                                               << "Dátum megadása" << 1 << true << QDate(2024, 2, 29);
    QTest::newRow("own caption, unchanged") << "Hosszabbítás"
                                            << "Hosszabbítás" << 0 << true << QDate(2024, 2, 28);
    // Three Up presses followed by Escape leave the date at 28 February.
    QTest::newRow("cancelled") << ""
                               << "Dátum megadása" << 3 << false << QDate(2024, 2, 28);
}

void TstKisablakok::datumMegadas() {
    QFETCH(QString, caption);
    QFETCH(QString, vartCim);
    QFETCH(int, fel);
    QFETCH(bool, elfogad);
    QFETCH(QDate, vart);

    amikorNyitva(QStringLiteral("frm_Datumbe"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), vartCim);
        // The time field is hidden here but still uses the HH:mm format.
        QVERIFY(!elem<QTimeEdit>(d, "DateTimePicker2")->isVisible());
        QCOMPARE(elem<QTimeEdit>(d, "DateTimePicker2")->displayFormat(), QStringLiteral("HH:mm"));
        auto* mezo = elem<QDateEdit>(d, "DateTimePicker1");
        QCOMPARE(mezo->date(), QDate(2024, 2, 28));
        QTRY_COMPARE(QApplication::focusWidget(), mezo);
        mezo->setCurrentSection(QDateTimeEdit::DaySection);
        for (int i = 0; i < fel; ++i)
            QTest::keyClick(mezo, Qt::Key_Up);
        if (elfogad) {
            // The date is the only field (the time field is hidden): one Enter accepts.
            QTest::keyClick(mezo, Qt::Key_Return);
            QVERIFY(!d->isVisible());
        } else {
            QTest::keyClick(mezo, Qt::Key_Escape);
        }
    });
    QDate datum(2024, 2, 28);
    QCOMPARE(DatumMegadas(datum, caption), elfogad);
    QCOMPARE(datum, vart);
}

// A date typed as a whole, over the selected year as the field comes with the focus, in every date
// dialog's fields; a text that is no date is refused and the dialog stays open.
void TstKisablakok::beirtDatum_data() {
    QTest::addColumn<QString>("mezoNev");
    QTest::addColumn<QString>("beirt");
    // The same rows are run in the one-date dialog's field and in both fields of the period
    // dialog.
    QTest::addColumn<QDate>("vart"); // invalid: refused
    const QStringList mezok{QStringLiteral("DateTimePicker1"), QStringLiteral("eAlso"),
                            QStringLiteral("eFelso")};
    for (const QString& m : mezok) {
        const QByteArray n = m.toLatin1();
        QTest::newRow(n + " 2027.01.20") << m << "2027.01.20" << QDate(2027, 1, 20);
        QTest::newRow(n + " 2027.03.20") << m << "2027.03.20" << QDate(2027, 3, 20);
        QTest::newRow(n + " 2027.02.05") << m << "2027.02.05" << QDate(2027, 2, 5);
        // Eight digits with no dots are read as year, month and day.
        QTest::newRow(n + " 20270205") << m << "20270205" << QDate(2027, 2, 5);
        QTest::newRow(n + " 2027.2.5.") << m << "2027.2.5." << QDate(2027, 2, 5);
        // 30 February is not a real day, so this text is refused.
        QTest::newRow(n + " no such day") << m << "2027.02.30" << QDate();
        // A half-typed date is refused as well.
        QTest::newRow(n + " half typed") << m << "2027.1" << QDate();
    }
}

void TstKisablakok::beirtDatum() {
    QFETCH(QString, mezoNev);
    QFETCH(QString, beirt);
    QFETCH(QDate, vart);
    ScriptedDialogs dialogs;
    // DateTimePicker1 belongs to frm_Datumbe, while eAlso and eFelso belong to frm_Idoszak.
    const bool idoszak = mezoNev != QLatin1String("DateTimePicker1");
    const QString urlap = idoszak ? QStringLiteral("frm_Idoszak") : QStringLiteral("frm_Datumbe");
    QString latott;
    amikorNyitva(urlap, [&](QDialog* d) {
        auto* mezo = d->findChild<QDateEdit*>(mezoNev);
        QVERIFY(mezo);
        // Focus by Tab selects the year section (checked below), so the typed text replaces the
        // date from its start.
        mezo->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), mezo);
        QCOMPARE(mezo->currentSection(), QDateTimeEdit::YearSection);
        modal::gepel(mezo, beirt);
        // A complete text is read at once; a short form is kept as typed until it is read.
        if (vart.isValid())
            QCOMPARE(mezo->text(), beirt.size() == 10 || !beirt.contains(QLatin1Char('.'))
                                       ? vart.toString(QStringLiteral("yyyy.MM.dd"))
                                       : beirt);
        // Ctrl+Enter accepts from the field itself.
        QTest::keyClick(mezo, Qt::Key_Return, Qt::ControlModifier);
        // On a refused text the dialog stays open and focus stays on the field. The message is
        // kept for the check below, and reject closes the dialog so that the entry call returns
        // false.
        if (!vart.isValid()) {
            QVERIFY(d->isVisible());
            latott = dialogs.lastText();
            QCOMPARE(QApplication::focusWidget(), mezo);
            d->reject();
        }
    });
    QDate also(2026, 5, 4), felso(2026, 6, 7), datum(2026, 5, 4);
    bool elfogadva = false;
    if (idoszak)
        elfogadva = IdoszakMegadas(also, felso);
    else
        elfogadva = DatumMegadas(datum);
    QCOMPARE(elfogadva, vart.isValid());
    if (!vart.isValid()) {
        // The message begins with the fixed text followed by exactly what was typed.
        QVERIFY2(latott.startsWith(QStringLiteral("Érvénytelen dátum: ") + beirt), qPrintable(latott));
        QCOMPARE(datum, QDate(2026, 5, 4));
        return;
    }
    if (mezoNev == QLatin1String("DateTimePicker1")) QCOMPARE(datum, vart);
    if (mezoNev == QLatin1String("eAlso")) QCOMPARE(also, vart);
    if (mezoNev == QLatin1String("eFelso")) QCOMPARE(felso, vart);
}

// A field that may be empty (NULL columns): it fills by typing, empties by deleting, and its
// calendar opens at the current month.
void TstKisablakok::uresDatumMezo_data() {
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<QDate>("vart");
    QTest::addColumn<bool>("ures");
    QTest::newRow("typed in") << "2012.05.06" << QDate(2012, 5, 6) << false;
    QTest::newRow("typed without dots") << "20120506" << QDate(2012, 5, 6) << false;
    QTest::newRow("left empty") << "" << QDate() << true;
}

void TstKisablakok::uresDatumMezo() {
    QFETCH(QString, beirt);
    QFETCH(QDate, vart);
    QFETCH(bool, ures);
    FormAlap ablak(QStringLiteral("frm_Proba"));
    // Naptar::datumMezo puts the date field on the form. The extra line edit gives Return
    // somewhere to move the focus.
    QDateEdit* mezo = Naptar::datumMezo(&ablak, QStringLiteral("DBEdit8"));
    auto* masik = new QLineEdit(&ablak);
    auto* l = new QVBoxLayout(&ablak);
    l->addWidget(mezo);
    l->addWidget(masik);
    // What the row binding does for a NULL column.
    mezo->setSpecialValueText(QStringLiteral(" "));
    mezo->setMinimumDate(QDate(1800, 1, 1));
    mezo->setDate(mezo->minimumDate());
    ablak.show();
    // Keyboard input needs the window to be active, so the test waits until it is.
    QApplication::setActiveWindow(&ablak);
    QVERIFY(QTest::qWaitForWindowActive(&ablak));

    // The calendar of the empty field shows this month.
    mezo->calendarWidget()->parentWidget()->show();
    QCOMPARE(mezo->calendarWidget()->yearShown(), QDate::currentDate().year());
    QCOMPARE(mezo->calendarWidget()->monthShown(), QDate::currentDate().month());
    mezo->calendarWidget()->parentWidget()->hide();
    QCOMPARE(mezo->date(), mezo->minimumDate());

    mezo->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), mezo);
    modal::gepel(mezo, beirt);
    // A full 10-character text is shown exactly as typed.
    if (beirt.size() == 10) QCOMPARE(mezo->text(), beirt);
    // Return moves on to the next field instead of accepting a dialog.
    QTest::keyClick(mezo, Qt::Key_Return); // on to the next field
    QCOMPARE(QApplication::focusWidget(), masik);
    // When nothing is typed, the field stays at the minimum date, so it remains empty.
    if (ures)
        QCOMPARE(mezo->date(), mezo->minimumDate());
    else
        QCOMPARE(mezo->date(), vart);

    // Tab steps within the field: a typed date is kept, not thrown away.
    mezo->setFocus(Qt::TabFocusReason);
    // Tab normally steps between the sections of the field. Here the short form "2019.3.4" is read
    // first, giving 4 March 2019, instead of being thrown away.
    modal::gepel(mezo, QStringLiteral("2019.3.4"));
    QTest::keyClick(mezo, Qt::Key_Tab);
    QCOMPARE(mezo->date(), QDate(2019, 3, 4));

    // Deleting the text empties a filled field.
    mezo->setDate(QDate(2020, 1, 2));
    mezo->setFocus(Qt::TabFocusReason);
    // Deleting the selected text and pressing Return sets the field back to the minimum date,
    // which empties it.
    mezo->selectAll();
    QTest::keyClick(mezo, Qt::Key_Delete);
    QTest::keyClick(mezo, Qt::Key_Return);
    QCOMPARE(mezo->date(), mezo->minimumDate());
}

// ---- OpcioValasztas ----------------------------------------------------------------------

void TstKisablakok::opcioValasztas_data() {
    QTest::addColumn<QString>("opciok");
    QTest::addColumn<int>("elore");
    QTest::addColumn<QStringList>("latszik");
    QTest::addColumn<int>("le"); // Down presses in the group
    QTest::addColumn<bool>("elfogad");
    QTest::addColumn<int>("vart");

    const QString selejt = QStringLiteral("Selejtezés,Törlés");
    const QStringList ketto{QStringLiteral("Selejtezés"), QStringLiteral("Törlés")};
    QTest::newRow("preselected accepted") << selejt << 0 << ketto << 0 << true << 0;
    QTest::newRow("moved down") << selejt << 0 << ketto << 1 << true << 1;
    // Escape gives -1 whatever option was selected.
    QTest::newRow("Esc") << selejt << 0 << ketto << 1 << false << -1;
    // Both ',' and ';' separate options, blanks are trimmed and empty pieces are dropped. Index 2
    // is therefore "c".
    QTest::newRow("both separators, empty pieces left out")
        << "a; b,,c;" << 2 << QStringList{"a", "b", "c"} << 0 << true << 2;
    QStringList husz;
    QString huszonot;
    // 25 options are built, but only the first 20 are shown. Preselecting 19 marks the last one
    // shown.
    for (int i = 1; i <= 25; ++i) {
        huszonot += QStringLiteral("o%1,").arg(i);
        if (i <= 20) husz << QStringLiteral("o%1").arg(i);
    }
    QTest::newRow("at most 20") << huszonot << 19 << husz << 0 << true << 19;
    // A preselection of -1, or one out of range such as 5, checks no button. Accepting then
    // returns -1.
    QTest::newRow("nothing preselected") << selejt << -1 << ketto << 0 << true << -1;
    QTest::newRow("preselection out of range") << selejt << 5 << ketto << 0 << true << -1;
}

void TstKisablakok::opcioValasztas() {
    QFETCH(QString, opciok);
    QFETCH(int, elore);
    QFETCH(QStringList, latszik);
    QFETCH(int, le);
    QFETCH(bool, elfogad);
    QFETCH(int, vart);

    amikorNyitva(QStringLiteral("frm_Radio"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Selejtezés / törlés"));
        QCOMPARE(elem<QGroupBox>(d, "RadioGroup1")->title(), QStringLiteral("Selejtezés / törlés"));
        QStringList szovegek;
        QRadioButton* kijelolt = nullptr;
        const auto gombok = d->findChildren<QRadioButton*>();
        for (QRadioButton* r : gombok) {
            szovegek << r->text();
            if (r->isChecked()) kijelolt = r;
        }
        QCOMPARE(szovegek, latszik);
        // The checked button's position in findChildren order has to equal the preselected index
        // when that index is in range, and -1 otherwise.
        QCOMPARE(kijelolt ? int(gombok.indexOf(kijelolt)) : -1,
                 elore >= 0 && elore < latszik.size() ? elore : -1);
        if (kijelolt) {
            QTRY_COMPARE(QApplication::focusWidget(), kijelolt);
            for (int i = 0; i < le; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        // One Enter on the choice accepts it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d,
                        elfogad ? Qt::Key_Return : Qt::Key_Escape);
    });
    QCOMPARE(OpcioValasztas(elore, opciok, QStringLiteral("Selejtezés / törlés"), 1), vart);
}

void TstKisablakok::opcioAblakMeretei_data() {
    QTest::addColumn<int>("darab");
    QTest::addColumn<int>("oszlop");
    QTest::addColumn<int>("magassag");
    // For every row the height is 2 × 48 + 120 = 216. Each row gives two rows of options, counting
    // the shorter last row of 3 options in 2 columns.
    QTest::newRow("2 in 1 column") << 2 << 1 << 2 * 48 + 120;
    QTest::newRow("4 in 2 columns") << 4 << 2 << 2 * 48 + 120;
    // A last, shorter row still gets its room.
    QTest::newRow("3 in 2 columns") << 3 << 2 << 2 * 48 + 120;
    QTest::newRow("6 in 3 columns") << 6 << 3 << 2 * 48 + 120;
}

void TstKisablakok::opcioAblakMeretei() {
    QFETCH(int, darab);
    QFETCH(int, oszlop);
    QFETCH(int, magassag);
    // The width and position come back from the settings file; the height follows the options.
    Seged::MeretIr(QStringLiteral("frm_Radio"), 40, 30, 999, 640);

    QStringList opciok;
    for (int i = 1; i <= darab; ++i)
        opciok << QStringLiteral("Lehetőség %1").arg(i);
    Tfrm_Radio a;
    a.beallit(QStringLiteral("Válassz"), opciok.join(QLatin1Char(';')), oszlop);
    a.show();
    QCOMPARE(a.pos(), QPoint(40, 30));
    QCOMPARE(a.size(), QSize(640, magassag));
    const QRect csoport = a.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->geometry();
    // The group is 216 − 116 = 100 high and 640 − 287 = 353 wide.
    QCOMPARE(csoport.height(), magassag - 116);
    QCOMPARE(csoport.width(), 640 - 287);
    // Image1 starts right after the group, at half the group's left margin.
    QCOMPARE(a.findChild<QLabel*>(QStringLiteral("Image1"))->x(), csoport.right() + 1 + csoport.left() / 2);
    QCOMPARE(a.findChild<QPushButton*>(QStringLiteral("btnOK"))->x(), 640 - 120);
    QCOMPARE(a.findChild<QPushButton*>(QStringLiteral("btnMegsem"))->x(), 640 - 120);
    // Every option is in its column and fits in the group.
    const auto gombok = a.findChildren<QRadioButton*>();
    QCOMPARE(gombok.size(), darab);
    // Rows per column by ceiling division: 3 options in 2 columns gives 2 rows.
    const int sorok = (darab + oszlop - 1) / oszlop;
    for (int i = 0; i < darab; ++i) {
        QRadioButton* r = gombok.at(i);
        QVERIFY(QRect(QPoint(0, 0), csoport.size()).contains(r->geometry()));
        // Options fill column by column. Inside a column each button shares the previous button's
        // x, and each new column starts further right.
        if (i % sorok)
            QCOMPARE(r->x(), gombok.at(i - 1)->x());
        else if (i)
            QVERIFY(r->x() > gombok.at(i - 1)->x());
    }
    // Even a close by reject saves the geometry: after resizing to 700, the stored Width is 700.
    a.resize(700, 50);
    a.reject();
    const IniFajl ini(Seged::IniFajlNev());
    QCOMPARE(ini.value(QStringLiteral("frm_Radio"), QStringLiteral("Width")), QStringLiteral("700"));
}

// ---- Log window --------------------------------------------------------------------------

void TstKisablakok::naploAblak_data() {
    QTest::addColumn<int>("billentyu");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TstKisablakok::naploAblak() {
    QFETCH(int, billentyu);
    // The log window's text takes the font size set here; the memo is expected at 12 points.
    Beall.FontSize = 12;
    Tfrm_Eredmeny a;
    a.memo()->setPlainText(QStringLiteral("1. sor: Kovács Éva betöltve\n2. sor: hibás dátum"));
    amikorNyitva(QStringLiteral("frm_Eredmeny"), [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Napló"));
        auto* memo = elem<QPlainTextEdit>(d, "Memo1");
        // Measured rather than asked: some monospaced fonts do not declare their spacing.
        const QFontMetrics fm(memo->font());
        // "iiiii" and "WWWWW" must have the same width, which proves the font is monospaced.
        QCOMPARE(fm.horizontalAdvance(QStringLiteral("iiiii")),
                 fm.horizontalAdvance(QStringLiteral("WWWWW")));
        QCOMPARE(memo->font().pointSize(), 12);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(memo->toPlainText().contains(QStringLiteral("Kovács Éva")));
        auto* bezar = elem<QPushButton>(d, "btnBezar");
        QCOMPARE(bezar->text(), QStringLiteral("Bezár"));
        QVERIFY(bezar->isDefault());
        // Whether Return or Escape is pressed, the window closes; Bezár is the default button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(billentyu));
    });
    // exec returns only after the key in the callback has closed the window.
    a.exec();
    QVERIFY(!a.isVisible());
}

// ---- Geometry under the form name ---------------------------------------------------------

void TstKisablakok::helyMentesAzUrlapNeven_data() {
    QTest::addColumn<QString>("urlap");
    QTest::addColumn<bool>("meret");
    QTest::newRow("frm_Inp") << "frm_Inp" << false;
    QTest::newRow("frm_InpStr") << "frm_InpStr" << true;
    QTest::newRow("frm_Datumbe") << "frm_Datumbe" << false;
    QTest::newRow("frm_Radio") << "frm_Radio" << true;
}

void TstKisablakok::helyMentesAzUrlapNeven() {
    QFETCH(QString, urlap);
    QFETCH(bool, meret);
    // Position 123,77 and width 520 are saved under each form's name. Only frm_InpStr and
    // frm_Radio take the width back.
    Seged::MeretIr(urlap, 123, 77, 250, 520);
    Beall.FontSize = 13;

    amikorNyitva(urlap, [&](QDialog* d) {
        QCOMPARE(d->pos(), QPoint(123, 77));
        if (meret) QCOMPARE(d->width(), 520);
        QCOMPARE(d->font().pointSize(), 13);
        // The new position, and the new width where the form takes one, are saved even though the
        // dialog is then closed with Escape.
        d->move(140, 90);
        if (meret) d->resize(560, d->height());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    int szam = 0;
    QString szoveg;
    QDate datum = QDate::currentDate();
    // Each entry call reports the cancel as false, or -1 for the choice dialog.
    if (urlap == QLatin1String("frm_Inp"))
        QVERIFY(!SzamMegadas(QStringLiteral("a"), QStringLiteral("b"), szam));
    else if (urlap == QLatin1String("frm_InpStr"))
        QVERIFY(!SzovegMegadas(QStringLiteral("a"), QStringLiteral("b"), szoveg, 0, -1, true));
    else if (urlap == QLatin1String("frm_Datumbe"))
        QVERIFY(!DatumMegadas(datum));
    else
        QCOMPARE(OpcioValasztas(0, QStringLiteral("x,y"), QStringLiteral("c"), 1), -1);

    const IniFajl ini(Seged::IniFajlNev());
    // The settings file now holds the moved position, plus the new width for the forms that keep
    // one.
    QCOMPARE(ini.value(urlap, QStringLiteral("Left")), QStringLiteral("140"));
    QCOMPARE(ini.value(urlap, QStringLiteral("Top")), QStringLiteral("90"));
    if (meret) QCOMPARE(ini.value(urlap, QStringLiteral("Width")), QStringLiteral("560"));
}

QTEST_MAIN(TstKisablakok)
#include "tst_kisablakok.moc"
