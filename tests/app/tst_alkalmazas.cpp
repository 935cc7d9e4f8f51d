// What the application object sets up for the whole program: Qt's own texts (standard buttons,
// file dialogs) and the default locale are Hungarian, whatever the desktop's language.
#include "ui/Alkalmazas.h"

#include "core/LapindaHiba.h"
#include "support/AdatMappa.h"
#include "support/ScriptedDialogs.h"
#include "support/SeamCsere.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TstAlkalmazas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardButtonsAreHungarian_data();
    void standardButtonsAreHungarian();
    void fileDialogIsHungarian();
    void defaultLocaleIsHungarian();
    void fileDialogListsFoldersAndDatesInHungarian();
    void windowTitlesCarryNoApplicationName();
    void aWorkerThreadsFailureIsShownInTheWindowThread();

private:
    QTemporaryDir m_mappa; // the error log's folder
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

// The type and date columns of Qt's file dialog: "Mappa" and a Hungarian date, and every file
// dialog of the program is Qt's own.
void TstAlkalmazas::fileDialogListsFoldersAndDatesInHungarian() {
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Kepek")));
    QFileSystemModel model;
    const QModelIndex gyoker = model.setRootPath(dir.path());
    QTRY_COMPARE(model.rowCount(gyoker), 1);
    const QModelIndex mappa = model.index(0, 0, gyoker);
    QCOMPARE(model.index(0, 2, gyoker).data().toString(), QStringLiteral("Mappa"));
    const QDateTime ido = QFileInfo(model.filePath(mappa)).lastModified();
    QCOMPARE(model.index(0, 3, gyoker).data().toString(),
             QLocale(QLocale::Hungarian, QLocale::Hungary).toString(ido, QLocale::ShortFormat));
}

// Qt appends the application's display name to every window title when one is set: the program
// sets none, so short dialog captions stay whole.
void TstAlkalmazas::windowTitlesCarryNoApplicationName() {
    const QString nev = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("proba"));
    const QString megjelenitett = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(nev);
    QCOMPARE(megjelenitett, QStringLiteral("proba"));
}

void TstAlkalmazas::defaultLocaleIsHungarian() {
    QCOMPARE(QLocale().language(), QLocale::Hungarian);
    QCOMPARE(QLocale().territory(), QLocale::Hungary);
    QCOMPARE(QLocale().toString(QDate(2024, 3, 15), QStringLiteral("yyyy. MMMM d.")),
             QStringLiteral("2024. március 15."));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
}

namespace {
// Records each message box with the thread it was asked for in.
class SzalFigyelo : public testsupport::ScriptedDialogs {
public:
    void uzenet(QWidget* owner, Fajta fajta, const QString& caption, const QString& text) override {
        szalak << QThread::currentThread();
        ScriptedDialogs::uzenet(owner, fajta, caption, text);
    }
    QList<QThread*> szalak;
};
} // namespace

// A background read's failure escapes its slot in a worker thread: the program must not end (a
// message box made there would end it); the librarian reads the message from the window thread.
void TstAlkalmazas::aWorkerThreadsFailureIsShownInTheWindowThread() {
    testsupport::UjAdatMappa(m_mappa.path());
    SzalFigyelo dobozok;
    testsupport::SeamCsere<Parbeszed> csere(&dobozok);
    QThread szal;
    QObject munkas;
    munkas.moveToThread(&szal);
    szal.start();
    QMetaObject::invokeMethod(
        &munkas, [] { throw LapindaHiba(QStringLiteral("A háttérben olvasott lista nem érhető el.")); },
        Qt::QueuedConnection);
    QTRY_COMPARE(dobozok.szalak.size(), 1);
    QCOMPARE(dobozok.szalak.first(), QThread::currentThread());
    QCOMPARE(dobozok.lastText(), QStringLiteral("A háttérben olvasott lista nem érhető el."));
    szal.quit();
    szal.wait();
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstAlkalmazas tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_alkalmazas.moc"
