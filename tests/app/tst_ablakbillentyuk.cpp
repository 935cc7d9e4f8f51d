// Every list window's shortcuts reach the window while the focus is in its search box.
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "catalogue/TorzsTipus.h"
#include "catalogue/Torzsadat.h"
#include "catalogue/TorzsadatStr.h"
#include "circulation/KolcsExp.h"
#include "circulation/KolcsExp2.h"
#include "circulation/KolcsStat.h"
#include "circulation/Kolcsonzes.h"
#include "circulation/KonyvValaszt.h"
#include "circulation/Statisztika.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "support/ScriptedDialogs.h"
#include "members/Befizet.h"
#include "members/TorzsFiztip.h"
#include "members/TorzsUgyfTipus.h"
#include "members/TorzsUgyfel.h"
#include "online/WebSzoveg.h"
#include "support/ModalVezerlo.h"
#include "ui/Alkalmazas.h"
#include "ui/Felhasznalo.h"
#include "ui/ListaAblak.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using testsupport::TestDatabase;

namespace {

// A window and its search box.
using Gyar = std::function<std::pair<QWidget*, QLineEdit*>(TestDatabase&)>;

template <class T> std::pair<QWidget*, QLineEdit*> lista(TestDatabase&) {
    auto* a = new T;
    return {a, a->Edit1};
}

// A list window that needs arguments.
template <class T, class... A> Gyar listaEzzel(A... args) {
    return [=](TestDatabase&) -> std::pair<QWidget*, QLineEdit*> {
        auto* a = new T(args...);
        return {a, a->Edit1};
    };
}

std::pair<QWidget*, QLineEdit*> foablak(TestDatabase& db) {
    Profilok::UjProfilIr(db.conStr(QStringLiteral("Proba")));
    auto* m = new Tfrm_Main;
    return {m, m->keresoMezo()};
}

// Shows the window and gives it the keyboard, also on a display without a window manager.
void aktival(QWidget* a) {
    a->show();
    QVERIFY(QTest::qWaitForWindowExposed(a));
    a->activateWindow();
    QApplication::setActiveWindow(a);
    QVERIFY(QTest::qWaitForWindowActive(a));
}

} // namespace

Q_DECLARE_METATYPE(Gyar)

class TstAblakBillentyuk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void shortcutsFromTheSearchBox_data();
    void shortcutsFromTheSearchBox();
    void keyFromTheSearchBoxRunsTheAction_data();
    void keyFromTheSearchBoxRunsTheAction();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TstAblakBillentyuk::initTestCase() {
    MindentTelepit();
}

void TstAblakBillentyuk::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("billentyu"));
}

void TstAblakBillentyuk::cleanup() {
    m_db.reset();
    m_dir.reset();
}

void TstAblakBillentyuk::shortcutsFromTheSearchBox_data() {
    QTest::addColumn<Gyar>("gyar");
    QTest::newRow("main window") << Gyar(foablak);
    QTest::newRow("Statisztika") << Gyar(lista<Tfrm_Statisztika>);
    QTest::newRow("member types") << Gyar(lista<Tfrm_TorzsUgyfTipus>);
    QTest::newRow("fee titles") << Gyar(lista<Tfrm_TorzsFiztip>);
    QTest::newRow("member history") << listaEzzel<Tfrm_KolcsExp>(1);
    QTest::newRow("item history") << listaEzzel<Tfrm_KolcsExp2>(1);
    QTest::newRow("lookup list") << listaEzzel<Tfrm_Torzsadat>(QStringLiteral("polc"), true, QString(), 0,
                                                               QStringLiteral("Polc"));
    QTest::newRow("typed lookup list") << listaEzzel<Tfrm_Torzsadat>(
        QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, QStringLiteral("Kiadó"));
    QTest::newRow("code list") << listaEzzel<Tfrm_TorzsadatStr>(QStringLiteral("szakjel"), false,
                                                                QStringLiteral("Szakjelzet"));
    QTest::newRow("media types") << Gyar(lista<Tfrm_TorzsTipus>);
    QTest::newRow("users") << Gyar(lista<Tfrm_Felhasznalo>);
    QTest::newRow("payments") << listaEzzel<Tfrm_Befizet>(1);
    QTest::newRow("web texts") << Gyar(lista<Tfrm_TorzsWebSzoveg>);
    QTest::newRow("members") << Gyar(lista<Tfrm_TorzsUgyfel>);
    QTest::newRow("loans of a member") << listaEzzel<Tfrm_Kolcsonzes>(1);
    QTest::newRow("loan statistics") << listaEzzel<Tfrm_KolcsStat>(QDate(2000, 1, 1), QDate(2030, 12, 31));
    QTest::newRow("item picker") << listaEzzel<Tfrm_KonyvValaszt>(QChar(QLatin1Char('I')));
}

// Each enabled action's shortcut, pressed in the search box, is left to the window (the box does
// not claim it for pasting, moving or deleting), except the keys that type.
void TstAblakBillentyuk::shortcutsFromTheSearchBox() {
    QFETCH(Gyar, gyar);
    testsupport::ScriptedDialogs dialogs;
    const auto [ablak, doboz] = gyar(*m_db);
    std::unique_ptr<QWidget> a(ablak);
    aktival(a.get());
    if (QTest::currentTestFailed()) return;
    doboz->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), doboz);
    int probalt = 0;
    for (QAction* action : a->findChildren<QAction*>()) {
        if (!action->isEnabled()) continue;
        // A widget's own shortcut (the grid's) is not the search box's business.
        if (action->shortcutContext() == Qt::WidgetShortcut && !doboz->actions().contains(action)) continue;
        for (const QKeySequence& k : action->shortcuts()) {
            const QKeyCombination b = k[0];
            const Qt::KeyboardModifiers mod = b.keyboardModifiers() & ~Qt::ShiftModifier;
            if (mod == Qt::NoModifier && (b.key() == Qt::Key_Escape || b.key() < Qt::Key_Escape)) continue;
            QKeyEvent e(QEvent::ShortcutOverride, b.key(), b.keyboardModifiers());
            QCoreApplication::sendEvent(doboz, &e);
            QVERIFY2(!e.isAccepted(), qPrintable(action->objectName() + QStringLiteral(" ") + k.toString()));
            ++probalt;
        }
    }
    QVERIFY(probalt > 0);
}

void TstAblakBillentyuk::keyFromTheSearchBoxRunsTheAction_data() {
    QTest::addColumn<Gyar>("gyar");
    QTest::addColumn<QKeySequence>("billentyu");
    const QKeySequence ctrlE(Qt::CTRL | Qt::Key_E);
    QTest::newRow("Statisztika, Ctrl+E") << Gyar(lista<Tfrm_Statisztika>) << ctrlE;
    QTest::newRow("item history, Ctrl+E") << listaEzzel<Tfrm_KolcsExp2>(1) << ctrlE;
    QTest::newRow("code list, Ctrl+C")
        << listaEzzel<Tfrm_TorzsadatStr>(QStringLiteral("szakjel"), false, QStringLiteral("Szakjelzet"))
        << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("member history, Ctrl+P")
        << listaEzzel<Tfrm_KolcsExp>(1) << QKeySequence(Qt::CTRL | Qt::Key_P);
}

// The key pressed in the search box, as the keyboard sends it (through the shortcut map), runs
// the window's action once; where the line edit has a meaning of its own for it (Ctrl+E is "end
// of line" under X11), the window's still wins.
void TstAblakBillentyuk::keyFromTheSearchBoxRunsTheAction() {
    QFETCH(Gyar, gyar);
    QFETCH(QKeySequence, billentyu);
    testsupport::ScriptedDialogs dialogs;
    const auto [ablak, doboz] = gyar(*m_db);
    std::unique_ptr<QWidget> a(ablak);
    QAction* action = nullptr;
    for (QAction* x : a->findChildren<QAction*>())
        if (x->shortcuts().contains(billentyu)) action = x;
    QVERIFY(action);
    aktival(a.get());
    if (QTest::currentTestFailed()) return;
    QVERIFY(action->isEnabled());
    doboz->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), doboz);
    QSignalSpy spy(action, &QAction::triggered);
    // Whatever the action opens (an export or print dialog) is closed again.
    modal::Varakozas v = modal::amikorNyitva(QString(), [](QDialog* d) { d->reject(); });
    QTest::keyClick(doboz, billentyu[0].key(), billentyu[0].keyboardModifiers());
    v.leallit();
    QCOMPARE(spy.count(), 1);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstAblakBillentyuk tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ablakbillentyuk.moc"
