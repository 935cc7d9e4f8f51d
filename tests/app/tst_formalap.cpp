// The behaviour every window shares: geometry in the settings file, font size, focus colour,
// Enter / Ctrl+Enter / Esc, and the last-action trace.
#include "support/AdatMappa.h"
#include "catalogue/InpStr.h"
#include "circulation/HolVan.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "ui/FormAlap.h"
#include "ui/GombSor.h"
#include "core/IniFajl.h"
#include "core/Seged.h"
#include "core/UtolsoMuvelet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QAction>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

class ProbaAblak : public FormAlap {
public:
    explicit ProbaAblak(bool meretezheto) : FormAlap(QStringLiteral("frm_Proba"), nullptr, meretezheto) {
        edit = new QLineEdit(this);
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("egy"), QStringLiteral("kettő")});
        datum = new QDateEdit(QDate(2024, 3, 5), this);
        jelolo = new QCheckBox(QStringLiteral("Jelölő"), this);
        memo = new QPlainTextEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, datum, jelolo, memo, ok})
            l->addWidget(w);
        resize(300, 320);
    }
    QLineEdit* edit;
    QComboBox* combo;
    QDateEdit* datum;
    QCheckBox* jelolo;
    QPlainTextEdit* memo;
    QPushButton* ok;
};

void aktival(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

QColor alap(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// The windows the position tests open, by row name: the test form, fixed-size or resizable, and
// two of the program's own, a fixed-size dialog and a resizable one.
std::unique_ptr<FormAlap> ablakNyit(const QString& ablak) {
    if (ablak == QLatin1String("frm_HolVan")) {
        const Adathalmaz ures; // read in the constructor only
        return std::make_unique<Tfrm_HolVan>(ures);
    }
    if (ablak == QLatin1String("frm_InpStr")) return std::make_unique<Tfrm_InpStr>();
    return std::make_unique<ProbaAblak>(ablak == QLatin1String("resizable"));
}

// scripts/wm-private.sh runs the position tests under a real window manager (ctest sets
// LAPINDA_TEST_ABLAKKEZELO for that run). There, and on any X server, a window must have a frame
// before its position means anything: without a window manager the tests would pass on what they
// are meant to catch.
void keretVan(const QWidget* w) {
    const bool kell = qEnvironmentVariableIsSet("LAPINDA_TEST_ABLAKKEZELO");
    if (kell) QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (!kell && QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QTRY_VERIFY2(w->frameGeometry() != w->geometry(), "no window manager framed the window");
}

// Where a frame side stored at `tarolt`, `hossz` long, lands on the area from `eleje` to `vege`.
int tengelyen(int tarolt, int hossz, int eleje, int vege) {
    if (tarolt < eleje) return eleje;
    if (tarolt + hossz - 1 > vege) return vege - hossz + 1;
    return tarolt;
}

QString teglalap(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TstFormAlap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void geometryIsRestoredAndSaved_data();
    void geometryIsRestoredAndSaved();
    void missingPositionIsTen();
    void positionIsClampedToTheWorkArea_data();
    void positionIsClampedToTheWorkArea();
    void reopeningKeepsTheFramePosition_data();
    void reopeningKeepsTheFramePosition();
    void fixedSizeHasRoomForLongTitles();
    void takesTheFontSize();
    void focusedFieldIsSkyBlue_data();
    void focusedFieldIsSkyBlue();
    void enterMovesOnExceptInMemos();
    void ctrlEnterPressesTheEnabledDefaultButton();
    void escCancels();
    void ctrlEnterTakesTheVisibleDefaultButton();
    void enterOnTheLastFieldAcceptsOnce_data();
    void enterOnTheLastFieldAcceptsOnce();
    void focusedButtonIsSkyBlue();
    void windowShortcutsWinOverTheSearchBox_data();
    void windowShortcutsWinOverTheSearchBox();
    void actionsRecordTheLastAction();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstFormAlap::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    UtolsoMuvelet::beallit(QString());
}

void TstFormAlap::cleanup() {
    m_dir.reset();
}

void TstFormAlap::geometryIsRestoredAndSaved_data() {
    QTest::addColumn<bool>("meretezheto");
    QTest::newRow("fixed size") << false;
    QTest::newRow("resizable") << true;
}

void TstFormAlap::geometryIsRestoredAndSaved() {
    QFETCH(bool, meretezheto);
    Seged::HelyIr(QStringLiteral("frm_Proba"), 120, 80);
    Seged::MeretIr(QStringLiteral("frm_Proba"), 120, 80, 410, 520);

    ProbaAblak a(meretezheto);
    a.show();
    QCOMPARE(a.pos(), QPoint(120, 80));
    if (meretezheto)
        QCOMPARE(a.size(), QSize(520, 410));
    else
        QVERIFY(a.size() != QSize(520, 410));
    const QSize tervezett = a.size();

    QFile::remove(Seged::IniFajlNev());
    a.move(130, 95);
    if (meretezheto) a.resize(600, 450);
    a.reject();

    const IniFajl ini(Seged::IniFajlNev());
    QCOMPARE(ini.value(QStringLiteral("frm_Proba"), QStringLiteral("Left")), QStringLiteral("130"));
    QCOMPARE(ini.value(QStringLiteral("frm_Proba"), QStringLiteral("Top")), QStringLiteral("95"));
    if (meretezheto) {
        QCOMPARE(ini.value(QStringLiteral("frm_Proba"), QStringLiteral("Width")), QStringLiteral("600"));
        QCOMPARE(ini.value(QStringLiteral("frm_Proba"), QStringLiteral("Height")), QStringLiteral("450"));
    } else {
        // Fixed-size windows keep only their position.
        QCOMPARE(ini.keys(QStringLiteral("frm_Proba")),
                 QStringList({QStringLiteral("Left"), QStringLiteral("Top")}));
        QCOMPARE(a.size(), tervezett);
    }
}

void TstFormAlap::missingPositionIsTen() {
    ProbaAblak a(true);
    a.show();
    QCOMPARE(a.pos(), QPoint(10, 10));
    QCOMPARE(a.size(), QSize(300, 320)); // the design size
}

void TstFormAlap::positionIsClampedToTheWorkArea_data() {
    QTest::addColumn<QString>("ablak");
    QTest::addColumn<QPoint>("tarolt");
    QTest::newRow("fixed, above the screen") << "fixed size" << QPoint(40, -110);
    QTest::newRow("fixed, left of the screen") << "fixed size" << QPoint(-300, 50);
    QTest::newRow("fixed, beyond the bottom right") << "fixed size" << QPoint(5000, 4000);
    QTest::newRow("resizable, above and left") << "resizable" << QPoint(-20, -110);
    QTest::newRow("resizable, beyond the right edge") << "resizable" << QPoint(5000, 30);
    QTest::newRow("Hol van?, above the screen") << "frm_HolVan" << QPoint(40, -110);
    QTest::newRow("Hol van?, beyond the bottom right") << "frm_HolVan" << QPoint(5000, 4000);
    QTest::newRow("frm_InpStr, above and left") << "frm_InpStr" << QPoint(-20, -110);
}

// A stored position off the work area brings the whole frame back onto it, moved only as far as
// it must: a coordinate inside stays, one before the area's edge goes to that edge, one beyond it
// puts the far side of the frame on the far edge.
void TstFormAlap::positionIsClampedToTheWorkArea() {
    QFETCH(QString, ablak);
    QFETCH(QPoint, tarolt);
    const std::unique_ptr<FormAlap> a = ablakNyit(ablak);
    Seged::HelyIr(a->objectName(), tarolt.x(), tarolt.y());
    a->show();
    QVERIFY(QTest::qWaitForWindowExposed(a.get()));
    keretVan(a.get());
    if (QTest::currentTestFailed()) return;
    const QRect terulet = Seged::MunkaTerulet().isEmpty()
                              ? QGuiApplication::primaryScreen()->availableGeometry()
                              : Seged::MunkaTerulet();
    auto hely = [&] {
        const QRect k = a->frameGeometry();
        return QPoint(tengelyen(tarolt.x(), k.width(), terulet.left(), terulet.right()),
                      tengelyen(tarolt.y(), k.height(), terulet.top(), terulet.bottom()));
    };
    QTRY_COMPARE(a->frameGeometry().topLeft(), hely());
    QVERIFY2(terulet.contains(a->frameGeometry()),
             qPrintable(teglalap(a->frameGeometry()) + QStringLiteral(" in ") + teglalap(terulet)));
}

void TstFormAlap::reopeningKeepsTheFramePosition_data() {
    QTest::addColumn<QString>("ablak");
    QTest::newRow("fixed size") << "fixed size";
    QTest::newRow("resizable") << "resizable";
    QTest::newRow("Hol van?") << "frm_HolVan";
    QTest::newRow("frm_InpStr") << "frm_InpStr";
}

// Under a window manager the frame adds a title bar and a border around the client area: what is
// stored is the frame's position, and it is where the frame appears again, however often the
// window is opened.
void TstFormAlap::reopeningKeepsTheFramePosition() {
    QFETCH(QString, ablak);
    for (int i = 0; i < 6; ++i) {
        const std::unique_ptr<FormAlap> a = ablakNyit(ablak);
        const QString szakasz = a->objectName();
        if (i == 0) Seged::HelyIr(szakasz, 200, 150);
        a->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.get()));
        keretVan(a.get());
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(a->frameGeometry().topLeft(), QPoint(200, 150));
        a->reject();
        const IniFajl ini(Seged::IniFajlNev());
        QCOMPARE(ini.value(szakasz, QStringLiteral("Left")), QStringLiteral("200"));
        QCOMPARE(ini.value(szakasz, QStringLiteral("Top")), QStringLiteral("150"));
    }
}

// "Hol van?" has room for a long author and title: its fixed size was its layout's bare hint
// (219 px), whatever width the window asked for.
void TstFormAlap::fixedSizeHasRoomForLongTitles() {
    auto w = ablakNyit(QStringLiteral("frm_HolVan"));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY2(w->width() >= 400, qPrintable(QString::number(w->width())));
    QCOMPARE(w->minimumSize(), w->maximumSize()); // still fixed
    w->close();
}

void TstFormAlap::takesTheFontSize() {
    Beall.FontSize = 14;
    ProbaAblak a(false);
    a.show();
    QCOMPARE(a.font().pointSize(), 14);
    QCOMPARE(a.edit->font().pointSize(), 14);
    QCOMPARE(a.memo->font().pointSize(), 14);
}

void TstFormAlap::focusedFieldIsSkyBlue_data() {
    QTest::addColumn<int>("melyik");
    QTest::newRow("edit") << 0;
    QTest::newRow("combo") << 1;
    QTest::newRow("date") << 2;
    QTest::newRow("memo") << 3;
}

void TstFormAlap::focusedFieldIsSkyBlue() {
    QFETCH(int, melyik);
    ProbaAblak a(false);
    QWidget* mezok[] = {a.edit, a.combo, a.datum, a.memo};
    QWidget* w = mezok[melyik];
    aktival(&a);
    a.ok->setFocus();
    const QColor eredeti = alap(w);
    QVERIFY(eredeti != QColor(166, 202, 240));

    w->setFocus();
    QTRY_COMPARE(alap(w), QColor(166, 202, 240));
    // The other fields stay as they were.
    for (QWidget* m : mezok)
        if (m != w) QCOMPARE(alap(m), eredeti);

    a.ok->setFocus();
    QTRY_COMPARE(alap(w), eredeti);
}

void TstFormAlap::enterMovesOnExceptInMemos() {
    ProbaAblak a(false);
    aktival(&a);
    a.edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.edit);

    const QList<QWidget*> sorrend{a.combo, a.datum, a.jelolo, a.memo};
    for (QWidget* kovetkezo : sorrend) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), kovetkezo);
    }
    // In the memo Enter is a line break.
    QTest::keyClick(a.memo, Qt::Key_A);
    QTest::keyClick(a.memo, Qt::Key_Return);
    QTest::keyClick(a.memo, Qt::Key_B);
    QCOMPARE(QApplication::focusWidget(), a.memo);
    QCOMPARE(a.memo->toPlainText(), QStringLiteral("a\nb"));
    // Nothing of this accepted the dialog.
    QVERIFY(a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Rejected));
}

void TstFormAlap::ctrlEnterPressesTheEnabledDefaultButton() {
    ProbaAblak a(false);
    aktival(&a);
    a.edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.edit);

    a.ok->setEnabled(false);
    QTest::keyClick(a.edit, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(a.isVisible());

    a.ok->setEnabled(true);
    a.memo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.memo);
    QTest::keyClick(a.memo, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Accepted));
    QVERIFY(a.memo->toPlainText().isEmpty());
}

void TstFormAlap::escCancels() {
    ProbaAblak a(false);
    aktival(&a);
    a.edit->setFocus();
    a.setResult(QDialog::Accepted);
    QTest::keyClick(a.edit, Qt::Key_Escape);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Rejected));
}

// An editor with an OK on each tab page: Ctrl+Enter presses the one on the page shown.
void TstFormAlap::ctrlEnterTakesTheVisibleDefaultButton() {
    FormAlap a(QStringLiteral("frm_Proba"));
    auto* lapok = new QTabWidget(&a);
    int okElso = 0, okMasodik = 0;
    QLineEdit* mezok[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* lap = new QWidget(lapok);
        mezok[i] = new QLineEdit(lap);
        auto* ok = new QPushButton(QStringLiteral("OK"), lap);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, &a, [&, i] { ++(i == 0 ? okElso : okMasodik); });
        auto* l = new QVBoxLayout(lap);
        l->addWidget(mezok[i]);
        l->addWidget(ok);
        lapok->addTab(lap, QString::number(i));
    }
    (new QVBoxLayout(&a))->addWidget(lapok);
    aktival(&a);
    // The first page's button was made default last but one: the hidden page's comes first.
    lapok->setCurrentIndex(1);
    mezok[1]->setFocus();
    QTest::keyClick(mezok[1], Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(okMasodik, 1);
    lapok->setCurrentIndex(0);
    mezok[0]->setFocus();
    QTest::keyClick(mezok[0], Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(okElso, 1);
    QCOMPARE(okMasodik, 1);
}

void TstFormAlap::enterOnTheLastFieldAcceptsOnce_data() {
    QTest::addColumn<QString>("fajta");
    QTest::newRow("one edit") << QStringLiteral("edit");
    QTest::newRow("a choice of two radio buttons") << QStringLiteral("radio");
    QTest::newRow("name, a button beside it, then two check boxes") << QStringLiteral("checks");
}

// Enter on the last field presses the default button at once; on the way it passes by buttons
// and the other options of a choice.
void TstFormAlap::enterOnTheLastFieldAcceptsOnce() {
    QFETCH(QString, fajta);
    FormAlap a(QStringLiteral("frm_Proba"));
    auto* l = new QVBoxLayout(&a);
    QList<QWidget*> mezok;
    if (fajta == QLatin1String("edit")) {
        mezok << new QLineEdit(&a);
    } else if (fajta == QLatin1String("radio")) {
        auto* r1 = new QRadioButton(QStringLiteral("Selejtezés"), &a);
        auto* r2 = new QRadioButton(QStringLiteral("Törlés"), &a);
        r1->setChecked(true);
        mezok << r1;
        l->addWidget(r2);
    } else {
        auto* nev = new QLineEdit(&a);
        auto* gomb = new QPushButton(QStringLiteral("Visszaállítás"), &a);
        gomb->setAutoDefault(false);
        mezok << nev << gomb << new QCheckBox(QStringLiteral("Rendszergazda"), &a)
              << new QCheckBox(QStringLiteral("Írás"), &a);
    }
    for (QWidget* w : mezok)
        l->insertWidget(l->count() - (fajta == QLatin1String("radio") ? 1 : 0), w);
    const GombSor::Gombok g = GombSor::elfogadElvet(&a);
    l->addLayout(GombSor::sor(g));
    aktival(&a);
    mezok.first()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), mezok.first());
    // The fields in order (buttons are passed by), then one more Enter accepts.
    QList<QWidget*> lepesek;
    for (QWidget* w : mezok)
        if (!qobject_cast<QPushButton*>(w)) lepesek << w;
    for (int i = 1; i < lepesek.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), lepesek.at(i));
        QVERIFY(a.isVisible());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!a.isVisible());
    QCOMPARE(a.result(), int(QDialog::Accepted));
}

void TstFormAlap::focusedButtonIsSkyBlue() {
    ProbaAblak a(false);
    aktival(&a);
    a.edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.edit);
    QVERIFY(a.ok->palette().color(QPalette::Button) != QColor(166, 202, 240));
    a.ok->setFocus();
    QTRY_COMPARE(a.ok->palette().color(QPalette::Button), QColor(166, 202, 240));
    a.edit->setFocus();
    QTRY_VERIFY(a.ok->palette().color(QPalette::Button) != QColor(166, 202, 240));
}

void TstFormAlap::windowShortcutsWinOverTheSearchBox_data() {
    QTest::addColumn<QKeySequence>("billentyu");
    QTest::addColumn<bool>("ablake");
    // Keys a line edit takes for itself (paste, end of line, delete word) belong to the window
    // when it has an action on them.
    QTest::newRow("Shift+Ins") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << true;
    QTest::newRow("Ctrl+E") << QKeySequence(Qt::CTRL | Qt::Key_E) << true;
    QTest::newRow("Ctrl+Del") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << true;
    QTest::newRow("Ctrl+A") << QKeySequence(Qt::CTRL | Qt::Key_A) << true;
    // Typing stays typing even where an action has the key.
    QTest::newRow("plus") << QKeySequence(Qt::Key_Plus) << false;
    QTest::newRow("Del") << QKeySequence(Qt::Key_Delete) << false;
    QTest::newRow("End") << QKeySequence(Qt::Key_End) << false;
}

void TstFormAlap::windowShortcutsWinOverTheSearchBox() {
    QFETCH(QKeySequence, billentyu);
    QFETCH(bool, ablake);
    ProbaAblak a(false);
    auto* action = new QAction(&a);
    action->setShortcut(billentyu);
    a.addAction(action);
    int futott = 0;
    connect(action, &QAction::triggered, &a, [&futott] { ++futott; });
    aktival(&a);
    a.edit->setText(QStringLiteral("abc def"));
    a.edit->setFocus();
    a.edit->setCursorPosition(3);
    QTRY_COMPARE(QApplication::focusWidget(), a.edit);
    const QKeyCombination k = billentyu[0];
    QTest::keyClick(a.edit, k.key(), k.keyboardModifiers());
    QCOMPARE(futott, ablake ? 1 : 0);
    if (ablake) QCOMPARE(a.edit->text(), QStringLiteral("abc def"));
    // A disabled action leaves the key to the field.
    action->setEnabled(false);
    QTest::keyClick(a.edit, k.key(), k.keyboardModifiers());
    QCOMPARE(futott, ablake ? 1 : 0);
}

void TstFormAlap::actionsRecordTheLastAction() {
    ProbaAblak a(false);
    auto* aElso = new QAction(QStringLiteral("Első"), &a);
    aElso->setObjectName(QStringLiteral("aElso"));
    QString latott;
    a.muvelet(aElso, [&latott] { latott = UtolsoMuvelet::szoveg(); });

    // An action connected the plain way is recorded as well once the window has seen it.
    auto* aMasik = new QAction(QStringLiteral("Másik"), &a);
    aMasik->setObjectName(QStringLiteral("aMasik"));
    int masikFutott = 0;
    connect(aMasik, &QAction::triggered, &a, [&masikFutott] { ++masikFutott; });
    a.show();

    aElso->trigger();
    // The handler already saw its own name: the trace is recorded before it runs.
    QCOMPARE(latott, QStringLiteral("frm_Proba.aElso"));
    aMasik->trigger();
    QCOMPARE(masikFutott, 1);
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_Proba.aMasik"));

    // A window that keeps out of the trace.
    ProbaAblak b(false);
    b.setObjectName(QStringLiteral("frm_SQL"));
    b.viselkedes()->setMuveletNaplo(false);
    auto* aFuttat = new QAction(&b);
    aFuttat->setObjectName(QStringLiteral("aFuttat"));
    b.muvelet(aFuttat, [] {});
    b.show();
    aFuttat->trigger();
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_Proba.aMasik"));
}

QTEST_MAIN(TstFormAlap)
#include "tst_formalap.moc"
