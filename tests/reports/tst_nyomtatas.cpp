// The run of a report: the print-type dialog (printer proposal, which controls are live, cancel),
// the output it chooses (preview, direct print on the named printer), and the preview window
// (paging by keyboard, saving as PDF into the proposed folder).
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Jelentes.h"
#include "core/LapindaHiba.h"
#include "reports/Elonezet.h"
#include "reports/NyomValaszt.h"
#include "reports/rpt_Konyv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using testsupport::PdfKimenet;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

struct Latott {
    QString javasolt;
    QStringList lista;
    bool nyomtatoElerheto = true;
    bool excelElerheto = true;
    bool nyomtatoNyomtatasnal = false;
};

// Opens the dialog with `nyomtato` proposed; the steps note what it showed, choose `valasztas`
// (-1: Mégsem) and type `gepelt` as the printer when not empty.
int valaszt(QString& nyomtato, int valasztas, const QString& gepelt, Latott& l) {
    auto w = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [&](QDialog* d) {
        auto* cb = modal::elem<QComboBox>(d, "ComboBox1");
        l.javasolt = cb->currentText();
        for (int i = 0; i < cb->count(); ++i)
            l.lista << cb->itemText(i);
        l.nyomtatoElerheto = cb->isEnabled();
        l.excelElerheto = modal::elem<QAbstractButton>(d, "RadioGroup1_2")->isEnabled();
        modal::elem<QAbstractButton>(d, "RadioGroup1_1")->click();
        l.nyomtatoNyomtatasnal = cb->isEnabled();
        if (valasztas < 0) {
            modal::elem<QAbstractButton>(d, "btnMegsem")->click();
            return;
        }
        modal::elem<QAbstractButton>(d, qPrintable(QStringLiteral("RadioGroup1_%1").arg(valasztas)))->click();
        if (!gepelt.isEmpty()) cb->setEditText(gepelt);
        QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
    });
    const int v = Tfrm_NyomValaszt::Valaszt(nyomtato);
    if (!w.megjelent()) qFatal("the print-type dialog did not open");
    return v;
}

} // namespace

class TestNyomtatas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("nyom"));
        m_db->exec(QStringLiteral(
            "INSERT INTO konyv (konyv, tipus, szerzo, cim, ar_vesz) "
            "SELECT seq, 1, CONCAT('Szerző ', seq), CONCAT('Cím ', seq), seq FROM seq_1_to_300"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The printer list and the proposal: the configured name as it is (it need not be installed),
    // the first installed printer when none is configured, nothing when nothing is installed.
    void nyomtatoJavaslat_data() {
        QTest::addColumn<QStringList>("telepitve");
        QTest::addColumn<QString>("beallitott");
        QTest::addColumn<QString>("javasolt");
        QTest::newRow("beállított") << QStringList{"Irodai", "Blokk"} << "Blokk"
                                    << "Blokk";
        QTest::newRow("üres: az első") << QStringList{"Irodai", "Blokk"} << ""
                                       << "Irodai";
        QTest::newRow("nincs telepítve") << QStringList{} << ""
                                         << "";
        QTest::newRow("ismeretlen név") << QStringList{"Irodai"} << "Régi nyomtató"
                                        << "Régi nyomtató";
    }
    void nyomtatoJavaslat() {
        QFETCH(QStringList, telepitve);
        QFETCH(QString, beallitott);
        QFETCH(QString, javasolt);
        PdfKimenet ki;
        ki.telepitve = telepitve;
        QString nyomtato = beallitott;
        Latott l;
        QCOMPARE(valaszt(nyomtato, Tfrm_NyomValaszt::Elonezet, QString(), l),
                 int(Tfrm_NyomValaszt::Elonezet));
        QCOMPARE(l.javasolt, javasolt);
        QCOMPARE(l.lista, telepitve);
        QCOMPARE(nyomtato, javasolt);
        // The printer is chosen only for printing; the export choice is open.
        QVERIFY(!l.nyomtatoElerheto);
        QVERIFY(l.nyomtatoNyomtatasnal);
        QVERIFY(l.excelElerheto);
    }

    // Mégsem: -1 and the name untouched; OK with a typed name: that name.
    void megsemEsGepeltNev() {
        PdfKimenet ki;
        QString nyomtato = QStringLiteral("Blokk");
        Latott l;
        QCOMPARE(valaszt(nyomtato, -1, QStringLiteral("Más"), l), -1);
        QCOMPARE(nyomtato, QStringLiteral("Blokk"));
        QCOMPARE(valaszt(nyomtato, Tfrm_NyomValaszt::Nyomtatas, QStringLiteral("Emeleti"), l),
                 int(Tfrm_NyomValaszt::Nyomtatas));
        QCOMPARE(nyomtato, QStringLiteral("Emeleti"));
    }

    // The run: the configured printer is proposed (the receipt printer for receipts), the choice
    // goes to the output, the settings keep their value; an installed name matches ignoring case.
    void futtatas() {
        PdfKimenet ki;
        Beall.EgyebNyomtato = QStringLiteral("irodai");
        Beall.KolcsJegyNyomtato = QStringLiteral("Blokk");
        const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE konyv <= 3"),
                              QStringLiteral("ORDER BY konyv;")};
        Latott l;
        auto w = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [&](QDialog* d) {
            l.javasolt = modal::elem<QComboBox>(d, "ComboBox1")->currentText();
            modal::elem<QAbstractButton>(d, "RadioGroup1_1")->click();
            modal::elem<QAbstractButton>(d, "btnOK")->click();
        });
        rpt_Konyv::Nyomtat(QStringLiteral("Sorrend: Azonosító"), sql, -1);
        QVERIFY(w.megjelent());
        QCOMPARE(l.javasolt, QStringLiteral("irodai"));
        QCOMPARE(ki.munkak().size(), 1);
        QCOMPARE(ki.munkak().first().fajta, PdfKimenet::Fajta::Nyomtatas);
        QCOMPARE(ki.munkak().first().nyomtato, QStringLiteral("irodai"));
        QCOMPARE(ki.munkak().first().cim, QStringLiteral("Egyszerű lista nyomtatás"));
        QCOMPARE(ki.telepitett(QStringLiteral("irodai")), QStringLiteral("Irodai"));
        QCOMPARE(ki.telepitett(QStringLiteral("Nincs ilyen")), QString());
        QCOMPARE(Beall.EgyebNyomtato, QStringLiteral("irodai"));

        // The receipt printer setting for the receipts' family.
        auto r = rpt_Konyv::Keszit(QString(), sql, -1);
        w = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [&](QDialog* d) {
            l.javasolt = modal::elem<QComboBox>(d, "ComboBox1")->currentText();
            modal::elem<QAbstractButton>(d, "btnOK")->click();
        });
        r->Futtat(TqrAlap::Nyomtato::KolcsJegy);
        QCOMPARE(l.javasolt, QStringLiteral("Blokk"));
        QCOMPARE(ki.munkak().size(), 2);
        QCOMPARE(ki.munkak().last().fajta, PdfKimenet::Fajta::Elonezet);
        QVERIFY(ki.szoveg().contains(QStringLiteral("Cím 3")));

        // Cancelled: no output, no message.
        ScriptedDialogs dialogs;
        w = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"),
                                [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        r->Futtat(TqrAlap::Nyomtato::Egyeb);
        QVERIFY(w.megjelent());
        QCOMPARE(ki.munkak().size(), 2);
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).isEmpty());
    }

    // The preview: every page, paging from the keyboard, PDF saved into the PDF folder under the
    // report's title.
    void elonezetAblak() {
        QTemporaryDir mappa;
        Beall.PdfUtvonal = mappa.path();
        auto r = rpt_Konyv::Keszit(
            QStringLiteral("Sorrend: Azonosító"),
            {QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("ORDER BY konyv;")}, -1);
        Tfrm_Elonezet ablak(*r, QString());
        ablak.resize(1018, 654);
        ablak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ablak));
        QPrintPreviewWidget* nezet = ablak.elonezet();
        QTRY_VERIFY(nezet->pageCount() >= 5);
        const int oldalak = nezet->pageCount();
        QCOMPARE(nezet->currentPage(), 1);
        QTest::keyClick(&ablak, Qt::Key_PageDown);
        QCOMPARE(nezet->currentPage(), 2);
        QTest::keyClick(&ablak, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(nezet->currentPage(), oldalak);
        QVERIFY(ablak.findChild<QLabel*>(QStringLiteral("lblOldal"))
                    ->text()
                    .contains(QStringLiteral("%1 / %1").arg(oldalak)));
        QTest::keyClick(&ablak, Qt::Key_PageUp);
        QCOMPARE(nezet->currentPage(), oldalak - 1);

        ScriptedDialogs dialogs;
        const QString cel = mappa.filePath(QStringLiteral("lista"));
        dialogs.answerSaveFile(cel);
        QTest::keyClick(&ablak, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialogs.allAnswersUsed());
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::SaveFile).first(),
                 mappa.filePath(QStringLiteral("Egyszerű lista nyomtatás.pdf")));
        QVERIFY(dialogs.lastText().contains(QStringLiteral("lista.pdf")));
        // The save's progress window is gone when the message comes: nothing stands over it.
        const ScriptedDialogs::Shown mentve = dialogs.shown().last();
        QCOMPARE(mentve.kind, ScriptedDialogs::Kind::Tajekoztat);
        QVERIFY2(!mentve.windows.contains(QStringLiteral("frm_Halad")),
                 qPrintable(mentve.windows.join(u' ')));
        QVERIFY(mentve.windows.contains(QStringLiteral("frm_Elonezet")));
        QCOMPARE(PdfKimenet::PdfOldalak(cel + QStringLiteral(".pdf")), oldalak);
        QVERIFY(PdfKimenet::PdfSzoveg(cel + QStringLiteral(".pdf")).contains(QStringLiteral("Cím 300")));

        // Printing from the preview goes to the preview's printer. The save gives the focus back
        // to the preview (shortcuts reach only the active window).
        QVERIFY(QTest::qWaitForWindowActive(&ablak));
        PdfKimenet ki;
        QTest::keyClick(&ablak, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(ki.munkak().size(), 1);
        QCOMPARE(ki.munkak().first().fajta, PdfKimenet::Fajta::Nyomtatas);
    }

    // Saving a report that takes a while: its progress window is closed before the message that
    // the file is saved, and the preview has the focus again (its shortcuts work at once).
    void pdfMentesHaladasUzenetElott() {
        QTemporaryDir mappa;
        Beall.PdfUtvonal = mappa.path();
        Adathalmaz q;
        q.setSql(QStringLiteral("SELECT seq FROM seq_1_to_400;"));
        q.nyit();
        Jel::Jelentes j;
        j.cim = QStringLiteral("Lassú lista");
        j.setAdat(&q);
        j.reszlet.magassag = 5;
        // Each row takes a little time, so that the progress window surely comes up; the row
        // notes whether it stands on the screen while the save runs.
        bool mentes = false, haladLatszott = false;
        j.reszlet.kifejezes(0, 0, 50, 5, [&](const Jel::Kornyezet& k) {
            QThread::msleep(3);
            if (mentes)
                for (const QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->objectName() == QStringLiteral("frm_Halad"))
                        haladLatszott = true;
            return k.szoveg(QStringLiteral("seq"));
        });
        Tfrm_Elonezet ablak(j, QString());
        ablak.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ablak));
        QTRY_VERIFY(ablak.elonezet()->pageCount() >= 2);
        ablak.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ablak));

        ScriptedDialogs dialogs;
        dialogs.answerSaveFile(mappa.filePath(QStringLiteral("lassu")));
        mentes = true;
        QTest::keyClick(&ablak, Qt::Key_S, Qt::ControlModifier);
        mentes = false;
        QVERIFY(dialogs.allAnswersUsed());
        QVERIFY(haladLatszott);
        const ScriptedDialogs::Shown mentve = dialogs.shown().last();
        QCOMPARE(mentve.kind, ScriptedDialogs::Kind::Tajekoztat);
        QVERIFY(mentve.text.startsWith(QStringLiteral("A jelentés elmentve: ")));
        QVERIFY2(!mentve.windows.contains(QStringLiteral("frm_Halad")),
                 qPrintable(mentve.windows.join(u' ')));
        QVERIFY(mentve.windows.contains(QStringLiteral("frm_Elonezet")));
        QVERIFY(QTest::qWaitForWindowActive(&ablak));
        QCOMPARE(PdfKimenet::PdfOldalak(mappa.filePath(QStringLiteral("lassu.pdf"))),
                 ablak.elonezet()->pageCount());
    }

    // The real output on a machine without printers: a clear message, not a silent nothing.
    void nincsNyomtato() {
        JelentesKimenet& valodi = JelentesKimenet::alapertelmezett();
        if (!valodi.nyomtatok().isEmpty()) QSKIP("this machine has printers installed");
        auto r = rpt_Konyv::Keszit(
            QString(), {QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("LIMIT 1;")}, -1);
        try {
            valodi.nyomtat(*r, QStringLiteral("Irodai"));
            QFAIL("printing without a printer reported nothing");
        } catch (const LapindaHiba& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Nincs telepített nyomtató.")));
        }
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

QTEST_MAIN(TestNyomtatas)
#include "tst_nyomtatas.moc"
