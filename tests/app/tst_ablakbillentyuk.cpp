// Every list window's shortcuts reach the window while the focus is in its search box.
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "circulation/Statisztika.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "support/ScriptedDialogs.h"
#include "members/TorzsFiztip.h"
#include "members/TorzsUgyfTipus.h"
#include "ui/Alkalmazas.h"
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

std::pair<QWidget*, QLineEdit*> foablak(TestDatabase& db) {
    Profilok::UjProfilIr(db.conStr(QStringLiteral("Proba")));
    auto* m = new Tfrm_Main;
    return {m, m->keresoMezo()};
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
    m_db = std::make_unique<TestDatabase>(QStringLiteral("billentyu"), QStringLiteral("fixture"));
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
}

// Each enabled action's shortcut, pressed in the search box, is left to the window (the box does
// not claim it for pasting, moving or deleting), except the keys that type.
void TstAblakBillentyuk::shortcutsFromTheSearchBox() {
    QFETCH(Gyar, gyar);
    testsupport::ScriptedDialogs dialogs;
    const auto [ablak, doboz] = gyar(*m_db);
    std::unique_ptr<QWidget> a(ablak);
    a->show();
    QApplication::setActiveWindow(a.get());
    QVERIFY(QTest::qWaitForWindowActive(a.get()));
    doboz->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), doboz);
    int probalt = 0;
    for (QAction* action : a->findChildren<QAction*>()) {
        if (!action->isEnabled()) continue;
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

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstAblakBillentyuk tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_ablakbillentyuk.moc"
