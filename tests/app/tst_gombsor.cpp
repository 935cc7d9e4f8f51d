// The OK / Mégsem row of the dialogs: names the tests find, the default button, the row at the
// right edge with a window's own buttons on the left, and what Enter and Mégsem do.
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "catalogue/Datumbe.h"
#include "catalogue/Idoszak.h"
#include "catalogue/Inp.h"
#include "catalogue/InpStr.h"
#include "catalogue/Radio.h"
#include "catalogue/TorzsTipus_Szerkeszt.h"
#include "catalogue/TorzsadatStr_Szerkeszt.h"
#include "catalogue/Torzsadat_Szerkeszt.h"
#include "ui/AdatbazisNyit.h"
#include "ui/FelhasznaloSzerkeszt.h"
#include "ui/GombSor.h"
#include "ui/Init.h"
#include "ui/Login.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using Gyarto = std::function<QDialog*()>;
// Registers the factory type with Qt's meta-type system so that QTest::addColumn and QFETCH can
// carry a dialog-building lambda as one column of the data-driven test.
Q_DECLARE_METATYPE(Gyarto)

class TstGombSor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void windowsKeepTheirRow_data();
    void windowsKeepTheirRow();
    void enterAcceptsAndMegsemRejects_data();
    void enterAcceptsAndMegsemRejects();

private:
    // Set up as the data folder for the whole test case; it is deleted with the test object, after
    // cleanupTestCase has already dropped the database.
    QTemporaryDir m_dir;
    // Created only after the data folder exists, and reset in cleanupTestCase so that the database
    // goes away before the folder does.
    std::unique_ptr<testsupport::TestDatabase> m_db;
};

void TstGombSor::initTestCase() {
    testsupport::UjAdatMappa(m_dir.path());
    // The row editors' constructors may look at their table.
    m_db = std::make_unique<testsupport::TestDatabase>(QStringLiteral("gomb"));
}

void TstGombSor::cleanupTestCase() {
    m_db.reset();
}

void TstGombSor::windowsKeepTheirRow_data() {
    QTest::addColumn<Gyarto>("gyarto");
    QTest::addColumn<QString>("okNev");
    QTest::addColumn<QString>("okFelirat");
    // The window's own buttons left of the pair; "-" when the window places the buttons by hand.
    QTest::addColumn<QStringList>("bal");
    // Adds one row per window; the caption goes through fromUtf8 so that an accented caption
    // compares correctly, while object names are plain Latin-1.
    auto sor = [](const char* nev, Gyarto g, const char* okNev, const char* okFelirat, QStringList bal) {
        QTest::newRow(nev) << g << QString::fromLatin1(okNev) << QString::fromUtf8(okFelirat) << bal;
    };
    // Login, AdatbazisNyit and Init each have one button of their own, which must sit left of the
    // OK / Mégsem pair; the editors below have none.
    sor("Login", [] { return new Tfrm_Login; }, "btnOK", "OK", {QStringLiteral("btnUjJelszo")});
    sor("AdatbazisNyit",
        [] { return new Tfrm_AdatbazisNyit({QStringLiteral("1; A")}, {QString()}, QStringLiteral("C")); },
        "btnOk", "OK", {QStringLiteral("btnUj")});
    sor("Init", [] { return new Tfrm_Init; }, "btnRendben", "Rendben", {QStringLiteral("btnTeszt")});
    sor("FelhasznaloSzerkeszt", [] { return new Tfrm_FelhasznaloSzerkeszt; }, "btnOK", "OK", {});
    sor("Idoszak", [] { return new Tfrm_Idoszak; }, "btnOK", "OK", {});
    sor("Datumbe", [] { return new Tfrm_Datumbe; }, "btnOK", "OK", {});
    sor("Inp", [] { return new Tfrm_Inp; }, "btnOK", "OK", {});
    sor("TorzsTipus_Szerkeszt", [] { return new Tfrm_TorzsTipus_Szerkeszt; }, "btnOK", "OK", {});
    sor("Torzsadat_Szerkeszt",
        [] { return new Tfrm_Torzsadat_Szerkeszt(QStringLiteral("kiado"), QStringLiteral("Kiadó")); },
        "btnOK", "OK", {});
    sor("TorzsadatStr_Szerkeszt",
        [] { return new Tfrm_TorzsadatStr_Szerkeszt(QStringLiteral("nyelv"), QStringLiteral("Nyelv")); },
        "btnOK", "OK", {});
    // "-" marks the windows whose layout is not checked: for them windowsKeepTheirRow returns
    // after the name, caption and default-button checks.
    sor("Radio", [] { return new Tfrm_Radio; }, "btnOK", "OK", {QStringLiteral("-")});
    sor("InpStr", [] { return new Tfrm_InpStr; }, "btnOK", "OK", {QStringLiteral("-")});
}

void TstGombSor::windowsKeepTheirRow() {
    QFETCH(Gyarto, gyarto);
    QFETCH(QString, okNev);
    QFETCH(QString, okFelirat);
    QFETCH(QStringList, bal);
    // The factory returns a new dialog with no parent; the unique_ptr deletes it at the end of
    // each row, also when a failed check returns early.
    std::unique_ptr<QDialog> d(gyarto());
    auto* ok = d->findChild<QPushButton*>(okNev);
    auto* megsem = d->findChild<QPushButton*>(QStringLiteral("btnMegsem"));
    QVERIFY(ok && megsem);
    QCOMPARE(ok->text(), okFelirat);
    QCOMPARE(megsem->text(), QStringLiteral("Mégsem"));
    // OK must be the default button so that Enter triggers it, and Mégsem must not become the
    // default when it gets focus, or Enter after tabbing onto it would reject.
    QVERIFY(ok->isDefault());
    QVERIFY(!megsem->autoDefault());
    // Compares the whole list against {"-"}, so an empty list (no buttons of its own) still goes
    // on to the layout checks.
    if (bal == QStringList{QStringLiteral("-")}) return;

    d->show();
    // Button geometry is final only once the window is shown and exposed, so the positions are
    // read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    // One row: Mégsem right of OK, at the right edge of the window (inside its margin).
    QCOMPARE(megsem->geometry().center().y(), ok->geometry().center().y());
    QVERIFY(ok->geometry().right() < megsem->geometry().left());
    // Allows up to 20 pixels between Mégsem's right edge and the window width for the layout
    // margin; on failure the message prints both numbers.
    QVERIFY2(d->width() - megsem->geometry().right() <= 20,
             qPrintable(QStringLiteral("%1 / %2").arg(megsem->geometry().right()).arg(d->width())));
    for (const QString& nev : bal) {
        auto* b = d->findChild<QPushButton*>(nev);
        QVERIFY2(b, qPrintable(nev));
        QCOMPARE(b->geometry().center().y(), ok->geometry().center().y());
        // Each of the window's own buttons must be on OK's row, wholly left of OK, and must not
        // auto-default, so it can never take Enter away from OK.
        QVERIFY(b->geometry().right() < ok->geometry().left());
        QVERIFY(!b->autoDefault());
    }
}

void TstGombSor::enterAcceptsAndMegsemRejects_data() {
    QTest::addColumn<QString>("mit");
    QTest::addColumn<int>("eredmeny");
    QTest::newRow("Enter in a field") << "enter" << int(QDialog::Accepted);
    QTest::newRow("OK clicked") << "OK" << int(QDialog::Accepted);
    QTest::newRow("Mégsem clicked") << "Mégsem" << int(QDialog::Rejected);
}

void TstGombSor::enterAcceptsAndMegsemRejects() {
    QFETCH(QString, mit);
    QFETCH(int, eredmeny);
    QDialog d;
    auto* edit = new QLineEdit(&d);
    // elfogadElvet creates the pair on the dialog and returns it; sor then turns that same pair
    // into a layout, which is added below the line edit.
    const GombSor::Gombok g = GombSor::elfogadElvet(&d);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(edit);
    l->addLayout(GombSor::sor(g));
    d.show();
    // The Return key only reaches the dialog's default button when the dialog is the active
    // window, so activation is requested and waited for.
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Starts from a result that is neither Accepted (1) nor Rejected (0), so the comparison below
    // proves that the key or click set it.
    d.setResult(-1);
    if (mit == QLatin1String("enter")) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        // Clicks the buttons held in the Gombok value, which are the same objects that sor placed
        // in the layout.
        QTest::mouseClick(mit == QLatin1String("OK") ? g.ok : g.megsem, Qt::LeftButton);
    }
    QCOMPARE(d.result(), eredmeny);
    // Accepting and rejecting both hide the dialog, so it must be invisible in all three rows.
    QVERIFY(!d.isVisible());
}

QTEST_MAIN(TstGombSor)
#include "tst_gombsor.moc"
