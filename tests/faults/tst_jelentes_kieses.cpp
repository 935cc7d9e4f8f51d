// A report run from the main window when the server goes away while the report reads its data:
// the librarian is told that the connection was lost (no error report asked for), no print-type
// dialog, preview or print comes with part of the data, and the report runs whole once the
// server is back.
#include "support/AdatMappa.h"
#include "support/KiesoSzerver.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"

#include "Telepites.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QDate>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::PdfKimenet;
using testsupport::ScriptedDialogs;
using Kind = testsupport::ScriptedDialogs::Kind;
using Mikor = Kozvetito::Mikor;

class TstJelentesKieses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reportLostWhileReadingShowsNothingHalf_data();
    void reportLostWhileReadingShowsNothingHalf();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KiesoSzerver> m_sz;
};

void TstJelentesKieses::initTestCase() {
    MindentTelepit();
}

void TstJelentesKieses::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("jelkies"));
    m_sz->db().exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'Kiss Anna', 1)"));
    // Three items overdue, one on the shelf.
    const QString mult = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
    const QString lejart = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    m_sz->db().exec(
        QStringLiteral("INSERT INTO konyv (konyv, tipus, szerzo, cim, ugyfel, polcon, dat_kiadva, "
                       "dat_visszakell) VALUES "
                       "(1, 1, 'Gárdonyi Géza', 'Egri csillagok', 1, 'N', '%1', '%2'), "
                       "(2, 1, 'Szabó Magda', 'Abigél', 1, 'N', '%1', '%2'), "
                       "(3, 3, 'Fábri Zoltán', 'Körhinta', 1, 'N', '%1', '%2'), "
                       "(4, 1, 'Jókai Mór', 'Az arany ember', -1, 'I', NULL, NULL)")
            .arg(mult, lejart));
    Profilok::UjProfilIr(m_sz->conStr());
    Beall.EgyebNyomtato = QStringLiteral("Irodai");
}

void TstJelentesKieses::cleanup() {
    m_sz.reset();
    m_dir.reset();
}

void TstJelentesKieses::reportLostWhileReadingShowsNothingHalf_data() {
    QTest::addColumn<QByteArray>("minta"); // the statement the server goes away at
    QTest::addColumn<Mikor>("mikor");
    QTest::newRow("before the rows are read") << QByteArray("konyv.dat_visszakell<=") << Mikor::Elotte;
    QTest::newRow("the rows' answer lost") << QByteArray("konyv.dat_visszakell<=") << Mikor::Utana;
    // The rows came; the library's own record for the page header did not.
    QTest::newRow("after the rows, at the owner record") << QByteArray("vw_tulajdonos") << Mikor::Elotte;
}

void TstJelentesKieses::reportLostWhileReadingShowsNothingHalf() {
    QFETCH(QByteArray, minta);
    QFETCH(Mikor, mikor);
    ScriptedDialogs dialogs;
    PdfKimenet ki;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    QAction* lejart = m->muvelet(QStringLiteral("aNyomLejart"));
    QVERIFY(lejart && lejart->isEnabled());

    // The action runs from the event loop, as a menu or a shortcut runs it.
    m_sz->kozvetito().elvagas(minta, mikor);
    auto valaszto = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) { d->reject(); });
    QTimer::singleShot(0, lejart, &QAction::trigger);
    QTRY_VERIFY(!dialogs.shown().isEmpty());
    QVERIFY(m_sz->kozvetito().elvagva());
    QTest::qWait(50);
    QVERIFY2(!valaszto.megjelent(), "the print-type dialog came without the report's data");
    valaszto.leallit();
    QVERIFY(ki.munkak().isEmpty());
    const QStringList hibak = dialogs.texts(Kind::HibaUzenet);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(hibak.size(), 1);
    QVERIFY2(hibak[0].contains(QStringLiteral("kapcsolat megszakadt")), qPrintable(hibak[0]));

    // Back again: the preview shows every overdue item.
    m_sz->vissza();
    dialogs.clearShown();
    auto elonezet = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) {
        QVERIFY(modal::elem<QRadioButton>(d, "RadioGroup1_0")->isChecked());
        QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
    });
    QTimer::singleShot(0, lejart, &QAction::trigger);
    QTRY_COMPARE(ki.munkak().size(), 1);
    QVERIFY(elonezet.megjelent());
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
    const QString t = ki.szoveg();
    for (const char* cim : {"Egri csillagok", "Abigél", "Körhinta"})
        QVERIFY2(t.contains(QString::fromUtf8(cim)), cim);
    QVERIFY(!t.contains(QStringLiteral("Az arany ember")));
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstJelentesKieses tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_jelentes_kieses.moc"
