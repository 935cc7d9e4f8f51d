// The behaviour every window shares: geometry in the settings file, font size, focus colour,
// Enter / Ctrl+Enter / Esc, and the last-action trace.
#include "support/AdatMappa.h"
#include "core/Beall.h"
#include "ui/FormAlap.h"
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

} // namespace

class TstFormAlap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void geometryIsRestoredAndSaved_data();
    void geometryIsRestoredAndSaved();
    void missingPositionIsTen();
    void takesTheFontSize();
    void focusedFieldIsSkyBlue_data();
    void focusedFieldIsSkyBlue();
    void enterMovesOnExceptInMemos();
    void ctrlEnterPressesTheEnabledDefaultButton();
    void escCancels();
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
