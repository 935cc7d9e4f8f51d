// The settings window: the library's row in `beallit` and this workstation's settings (in memory
// and in the settings file) shown, stored at OK, left alone at Mégsem; a bad loan period refused
// in Hungarian; "Beállítások" of the main window opening it.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "admin/AdminTelepit.h"
#include "admin/Beallit.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/IniFajl.h"
#include "core/Jogok.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "members/TorzsUgyfTipus.h"
#include "ui/Alkalmazas.h"
#include "ui/ListaAblak.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

class TstBeallitas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void valuesLoad();
    void editsSaveToBeallitAndTheSettingsFile();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void badLoanPeriodIsRefused_data();
    void badLoanPeriodIsRefused();
    void labelTypesComeFromOneList();
    void mainWindowActionOpensTheWindow();

private:
    // Joins the four checked beallit columns with '|', so one string compares the whole row; after
    // init() it reads 14|N|I|2.
    QString sor() const {
        return m_db
            ->value(QStringLiteral(
                "SELECT CONCAT_WS('|', alapkolcsido, vanbelep, vanwebjelszo, defugyftipus) FROM beallit"))
            .toString();
    }
    void munkaallomas();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<testsupport::PdfKimenet> m_nyomtatok;
};

void TstBeallitas::initTestCase() {
    // Runs once for all the tests of this class.
    AdminTelepit();
}

void TstBeallitas::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("beall"), QStringLiteral("fixture"));
    // Opens the default connection on the fresh database; cleanup() closes it before the database
    // goes.
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
    m_nyomtatok = std::make_unique<testsupport::PdfKimenet>();
    // Two member types, so a test can move the row's choice from type 2 to type 1.
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev, tagdij, torolve) VALUES "
                              "(1, 'Felnőtt', 1000, 'N'), (2, 'Diák', 500, 'N')"));
    m_db->exec(QStringLiteral("UPDATE beallit SET alapkolcsido = 14, vanbelep = 'N', vanwebjelszo = 'I', "
                              "defugyftipus = 2"));
    // A profile in the file: the window's writing must keep it.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    munkaallomas();
}

void TstBeallitas::munkaallomas() {
    // Workstation values go into the global Beall, which the window shows and changes at OK.
    Beall.EgyebNyomtato = QStringLiteral("Irodai");
    Beall.KolcsJegyNyomtato = QStringLiteral("Blokk");
    Beall.PdfNyomtato = QStringLiteral("PDF nyomtató");
    Beall.CimkeNyomtato = QStringLiteral("Zebra a pultnál"); // not installed: kept as it is
    Beall.CimkeFile = QStringLiteral("/cimkek/gerinc.zpl");
    // Value 1 is expected to show as rbCimkeTipus1 checked.
    Beall.CimkeTipus = 1;
    Beall.Blokk80 = true;
    Beall.PdfUtvonal = QStringLiteral("/masolatok");
    Beall.Pictures = QStringLiteral("/kepek");
    Beall.FullScreen = false;
    // The workstation's own copy, read at start; the window shows the row's type.
    Beall.defugyftipus = 1;
}

void TstBeallitas::cleanup() {
    m_nyomtatok.reset();
    // Teardown runs in the reverse order of init(), with the connection closed before its database
    // is dropped.
    QSqlDatabase::database().close();
    m_db.reset();
    m_dir.reset();
}

void TstBeallitas::valuesLoad() {
    bool megjelent = false;
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        megjelent = true;
        auto* w = static_cast<Tfrm_Beallit*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Beállítások"));
        QStringList lapok;
        for (int i = 0; i < w->PageControl1->count(); ++i)
            lapok << w->PageControl1->tabText(i);
        QCOMPARE(lapok, (QStringList{QStringLiteral("Általános"), QStringLiteral("Weblap"),
                                     QStringLiteral("Nyomtatás"), QStringLiteral("Alapértékek"),
                                     QStringLiteral("Címke nyomtatás")}));
        QCOMPARE(w->DBEdit1->text(), QStringLiteral("14"));
        QVERIFY(!w->DBCheckBox1->isChecked());
        QVERIFY(w->DBCheckBox2->isChecked());
        QCOMPARE(w->lbTagiTipus->text(), QStringLiteral("Diák"));
        QCOMPARE(w->cbEgyebNyomtato->currentText(), QStringLiteral("Irodai"));
        QCOMPARE(w->cbKolcsJegyNyomtato->currentText(), QStringLiteral("Blokk"));
        QCOMPARE(w->cbPdfNyomtato->currentText(), QStringLiteral("PDF nyomtató"));
        QCOMPARE(w->cbCimkeNyomtato->currentText(), QStringLiteral("Zebra a pultnál"));
        // The installed printers are offered in every printer list.
        for (QComboBox* c :
             {w->cbEgyebNyomtato, w->cbKolcsJegyNyomtato, w->cbPdfNyomtato, w->cbCimkeNyomtato}) {
            // Two entries in each list with Irodai first, and editable, so a name that is not
            // offered can still be kept or typed.
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->itemText(0), QStringLiteral("Irodai"));
            QVERIFY(c->isEditable());
        }
        QCOMPARE(w->edCimkeFile->text(), QStringLiteral("/cimkek/gerinc.zpl"));
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("rbCimkeTipus1"))->isChecked());
        QVERIFY(w->cbBlokk80->isChecked());
        QCOMPARE(w->edPdfUtvonal->text(), QStringLiteral("/masolatok"));
        QCOMPARE(w->edKepek->text(), QStringLiteral("/kepek"));
        QVERIFY(!w->cbTeljesKepernyo->isChecked());
        // Closing with reject leaves every value as loaded.
        w->reject();
    });
    BeallitasSzerkeszt();
    QVERIFY(megjelent);
}

void TstBeallitas::editsSaveToBeallitAndTheSettingsFile() {
    // The login can be asked for only while an administrator can log in.
    m_db->exec(
        QStringLiteral("INSERT INTO felhasznalo (felhasznalo, rendszergazda, jelszomd5, torolve) VALUES "
                       "('gazda', 'I', MD5('titok'), 'N')"));
    ScriptedDialogs dialogs;
    // The answers are used in click order: the pictures folder, the PDF folder, then the label
    // file.
    dialogs.answerFolder(QStringLiteral("/uj/kepek"));
    dialogs.answerFolder(QStringLiteral("/uj/pdf"));
    dialogs.answerOpenFile(QStringLiteral("/uj/cimke.epl"));
    QString cimkeSzuro;
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Beallit*>(d);
        w->DBEdit1->selectAll();
        // The field is selected first, so the typed 30 replaces 14.
        modal::gepel(w->DBEdit1, QStringLiteral("30"));
        w->DBCheckBox1->setChecked(true);
        w->DBCheckBox2->setChecked(false);
        w->cbTeljesKepernyo->setChecked(true);
        QTest::mouseClick(w->btnKepek, Qt::LeftButton);
        QTest::mouseClick(w->btnPdfUtvonal, Qt::LeftButton);
        QTest::mouseClick(w->btnCimkeFile, Qt::LeftButton);
        // A printer typed by hand that is not installed, and one chosen from the list.
        w->cbEgyebNyomtato->lineEdit()->selectAll();
        modal::gepel(w->cbEgyebNyomtato->lineEdit(), QStringLiteral("Kölcsönző gép"));
        w->cbKolcsJegyNyomtato->setCurrentIndex(0);
        w->cbBlokk80->setChecked(false);
        w->findChild<QRadioButton*>(QStringLiteral("rbCimkeTipus0"))->setChecked(true);
        // The member-type list opens modally from btnTagiTipus; the handler moves to type 1 and
        // accepts it.
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* t) {
            auto* lista = static_cast<ListaAblak*>(t);
            QVERIFY(lista->Qry->keres(QStringLiteral("ugyftipus"), 1));
            lista->aElfogad->trigger();
        });
        QTest::mouseClick(w->btnTagiTipus, Qt::LeftButton);
        QCOMPARE(w->lbTagiTipus->text(), QStringLiteral("Felnőtt"));
        // Any page's OK stores everything.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK4")), Qt::LeftButton);
    });
    BeallitasSzerkeszt();
    // 30 days, both flags flipped and type 1, so all four changes reached the row.
    QCOMPARE(sor(), QStringLiteral("30|I|N|1"));
    QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Adatbázis mappa"));
    // The pictures picker had its own caption and started from the old path.
    QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("/kepek"));
    QCOMPARE(dialogs.shown().at(1).caption, QStringLiteral("PDF nyomtatás mappa"));
    QVERIFY(dialogs.allAnswersUsed());

    // In memory at once ...
    QCOMPARE(Beall.Pictures, QStringLiteral("/uj/kepek"));
    QVERIFY(Beall.FullScreen);
    QCOMPARE(Beall.EgyebNyomtato, QStringLiteral("Kölcsönző gép"));
    // Index 0 of the list holds Irodai, so that is what the receipt printer became.
    QCOMPARE(Beall.KolcsJegyNyomtato, QStringLiteral("Irodai"));
    QCOMPARE(Beall.PdfNyomtato, QStringLiteral("PDF nyomtató"));
    QVERIFY(!Beall.Blokk80);
    QCOMPARE(Beall.PdfUtvonal, QStringLiteral("/uj/pdf"));
    // The label printer, absent from the installed list, kept its old name.
    QCOMPARE(Beall.CimkeNyomtato, QStringLiteral("Zebra a pultnál"));
    QCOMPARE(Beall.CimkeFile, QStringLiteral("/uj/cimke.epl"));
    QCOMPARE(Beall.CimkeTipus, 0);
    // ... the library's settings of this run only at the next start.
    QCOMPARE(Beall.defugyftipus, 1);

    // ... and in the settings file, read back as the next start reads it; the profile is kept.
    TBeall olvasott;
    // A fresh TBeall reads the file independently of the global one.
    olvasott.beallitasokOlvas();
    QCOMPARE(olvasott.Pictures, QStringLiteral("/uj/kepek"));
    QVERIFY(olvasott.FullScreen);
    QCOMPARE(olvasott.EgyebNyomtato, QStringLiteral("Kölcsönző gép"));
    QCOMPARE(olvasott.KolcsJegyNyomtato, QStringLiteral("Irodai"));
    QCOMPARE(olvasott.PdfNyomtato, QStringLiteral("PDF nyomtató"));
    QVERIFY(!olvasott.Blokk80);
    QCOMPARE(olvasott.PdfUtvonal, QStringLiteral("/uj/pdf"));
    QCOMPARE(olvasott.CimkeNyomtato, QStringLiteral("Zebra a pultnál"));
    QCOMPARE(olvasott.CimkeFile, QStringLiteral("/uj/cimke.epl"));
    QCOMPARE(olvasott.CimkeTipus, 0);
    // Profile 1 written in init() survived the window's writing of the file.
    QCOMPARE(Profilok::ConStrOlvas(1), m_db->conStr(QStringLiteral("Teszt")));
}

void TstBeallitas::cancelChangesNothing_data() {
    QTest::addColumn<bool>("esc");
    QTest::newRow("Mégsem of a page") << false;
    QTest::newRow("Esc") << true;
}

void TstBeallitas::cancelChangesNothing() {
    QFETCH(bool, esc);
    // The row as it was, to compare after the cancel.
    const QString elotte = sor();
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Beallit*>(d);
        w->DBEdit1->selectAll();
        modal::gepel(w->DBEdit1, QStringLiteral("60"));
        w->DBCheckBox1->setChecked(true);
        w->cbEgyebNyomtato->setEditText(QStringLiteral("Másik"));
        w->cbCimkeNyomtato->setEditText(QStringLiteral("Másik címke"));
        w->edKepek->setText(QStringLiteral("/mashol"));
        w->findChild<QRadioButton*>(QStringLiteral("rbCimkeTipus0"))->setChecked(true);
        // A member type chosen, then the window cancelled.
        modal::amikorNyitva(QStringLiteral("frm_TorzsUgyfTipus"), [&](QDialog* t) {
            auto* lista = static_cast<ListaAblak*>(t);
            QVERIFY(lista->Qry->keres(QStringLiteral("ugyftipus"), 1));
            lista->aElfogad->trigger();
        });
        QTest::mouseClick(w->btnTagiTipus, Qt::LeftButton);
        // Esc reaches the dialog through the focused edit; the other data row clicks the Mégsem of
        // a page instead.
        if (esc)
            QTest::keyClick(w->DBEdit1, Qt::Key_Escape);
        else
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnMegsem2")), Qt::LeftButton);
    });
    BeallitasSzerkeszt();
    QCOMPARE(sor(), elotte);
    // Nothing of the settings reached the file (only the window's place, as every window's).
    const IniFajl ini(Seged::IniFajlNev());
    QVERIFY(!ini.containsSection(QStringLiteral("Nyomtato")));
    QVERIFY(!ini.containsSection(QStringLiteral("Defaults")));
    // The window's own section exists, so the file was written, but without any of the settings.
    QVERIFY(ini.containsSection(QStringLiteral("frm_Beallit")));
    QCOMPARE(Beall.EgyebNyomtato, QStringLiteral("Irodai"));
    QCOMPARE(Beall.CimkeNyomtato, QStringLiteral("Zebra a pultnál"));
    QCOMPARE(Beall.Pictures, QStringLiteral("/kepek"));
    QCOMPARE(Beall.CimkeTipus, 1);
}

void TstBeallitas::badLoanPeriodIsRefused_data() {
    // Each row is a value that must be refused: not a number, empty, below 1, not whole, above
    // 3650, or past the integer range.
    QTest::addColumn<QString>("szoveg");
    QTest::newRow("letters") << QStringLiteral("két hét");
    QTest::newRow("empty") << QString();
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("negative") << QStringLiteral("-7");
    QTest::newRow("fraction") << QStringLiteral("14,5");
    QTest::newRow("too long") << QStringLiteral("3651");
    QTest::newRow("beyond an integer") << QStringLiteral("99999999999");
}

void TstBeallitas::badLoanPeriodIsRefused() {
    QFETCH(QString, szoveg);
    ScriptedDialogs dialogs;
    bool nyitvaMaradt = false;
    QString lap;
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Beallit*>(d);
        w->PageControl1->setCurrentIndex(0);
        w->DBEdit1->setText(szoveg);
        // A printer change made alongside must not be lost: it is stored after the correction.
        w->cbEgyebNyomtato->setEditText(QStringLiteral("Másik"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK0")), Qt::LeftButton);
        // Checked inside the handler: after the refused OK, the window is still shown.
        nyitvaMaradt = w->isVisible();
        // The refusal switches the tabs away from page 0, where OK was clicked; the test expects
        // Alapértékek.
        lap = w->PageControl1->tabText(w->PageControl1->currentIndex());
        // Corrected, it is stored.
        w->DBEdit1->setText(QStringLiteral("28"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK0")), Qt::LeftButton);
    });
    BeallitasSzerkeszt();
    QVERIFY(nyitvaMaradt);
    QCOMPARE(lap, QStringLiteral("Alapértékek"));
    // Exactly one error box, quoting the refused text.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("A kölcsönzési idő (nap) 1 és 3650 közötti egész szám legyen: „%1”.")
                             .arg(szoveg)});
    // Only the loan period changed to 28; the other three columns kept their init() values.
    QCOMPARE(sor(), QStringLiteral("28|N|I|2"));
    QCOMPARE(Beall.EgyebNyomtato, QStringLiteral("Másik"));
}

void TstBeallitas::labelTypesComeFromOneList() {
    // The three label types in this order, one radio button for each.
    QCOMPARE(Tfrm_Beallit::cimkeTipusok(),
             (QStringList{QStringLiteral("Dymo"), QStringLiteral("Direkt EPL/ZPL"),
                          QStringLiteral("Beépített (a program rajzolja, bármely nyomtatóra)")}));
    // A method the window does not offer (written by a newer program) survives OK unchanged.
    Beall.CimkeTipus = 7;
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Beallit*>(d);
        QCOMPARE(w->rgCimkeTipus->title(), QStringLiteral("Típus"));
        const QList<QAbstractButton*> gombok = w->CimkeTipus->buttons();
        // One button per type and none of them checked, since no button stands for 7.
        QCOMPARE(gombok.size(), Tfrm_Beallit::cimkeTipusok().size());
        for (QAbstractButton* g : gombok)
            QVERIFY(!g->isChecked());
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOK4")), Qt::LeftButton);
    });
    BeallitasSzerkeszt();
    // OK kept the value that no button stands for, 7.
    QCOMPARE(Beall.CimkeTipus, 7);
}

void TstBeallitas::mainWindowActionOpensTheWindow() {
    // Administrator rights, so that the action is enabled.
    Jogok::setRendszergazda(true);
    // Closes the connection that init() opened before the main window is built.
    QSqlDatabase::database().close();
    Tfrm_Main w;
    QVERIFY(!w.inditasSikertelen());
    QVERIFY(w.muvelet(QStringLiteral("aBeallit"))->isEnabled());
    bool megjelent = false;
    modal::amikorNyitva(QStringLiteral("frm_Beallit"), [&](QDialog* d) {
        megjelent = true;
        d->reject();
    });
    w.muvelet(QStringLiteral("aBeallit"))->trigger();
    QVERIFY(megjelent);
}

int main(int argc, char* argv[]) {
    // The program's own Alkalmazas is built instead of using QTEST_MAIN, so the tests run under
    // it.
    Alkalmazas app(argc, argv);
    TstBeallitas tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_beallitas.moc"
