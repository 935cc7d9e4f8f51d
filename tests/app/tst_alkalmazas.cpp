// What the application object sets up for the whole program: Qt's own texts (standard buttons,
// file dialogs) and the default locale are Hungarian, whatever the desktop's language.
#include "ui/Alkalmazas.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

class TstAlkalmazas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsAreHungarian_data();
    void standardButtonsAreHungarian();
    void fileDialogIsHungarian();
    void defaultLocaleIsHungarian();
};

void TstAlkalmazas::standardButtonsAreHungarian_data() {
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << "Mégse";
    QTest::newRow("Open") << QDialogButtonBox::Open << "Megnyitás";
    QTest::newRow("Save") << QDialogButtonBox::Save << "Mentés";
    QTest::newRow("Close") << QDialogButtonBox::Close << "Bezárás";
    QTest::newRow("Yes") << QDialogButtonBox::Yes << "&Igen";
}

void TstAlkalmazas::standardButtonsAreHungarian() {
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, text);
    QDialogButtonBox box(button);
    QCOMPARE(box.button(button)->text(), text);
}

void TstAlkalmazas::fileDialogIsHungarian() {
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    // Qt's own file dialog (the one an offscreen or plain X session gets) labels its parts in Hungarian.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("Keresés itt:"));
}

void TstAlkalmazas::defaultLocaleIsHungarian() {
    QCOMPARE(QLocale().language(), QLocale::Hungarian);
    QCOMPARE(QLocale().territory(), QLocale::Hungary);
    QCOMPARE(QLocale().toString(QDate(2024, 3, 15), QStringLiteral("yyyy. MMMM d.")),
             QStringLiteral("2024. március 15."));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstAlkalmazas tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_alkalmazas.moc"
