// The web login texts: the list (order, hidden key 0, footer colour and picture, search, sorting,
// copy, pick mode, refresh, delete), the editor (new rows unchecked, keys in capitals and nothing
// else, missing key, a refusal of the server, the list after an edit), the HTML colouring, and a
// preview that fetches nothing from the network or the disk. On the real server, offscreen.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/ListaModell.h"
#include "core/Profilok.h"
#include "core/UtolsoMuvelet.h"
#include "main/Main.h"
#include "online/HtmlElonezet.h"
#include "online/HtmlKiemelo.h"
#include "online/WebSzoveg.h"
#include "online/WebSzoveg_Szerkeszt.h"
#include "ui/Alkalmazas.h"
#include "ui/SegedUi.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Drives the web text list dialog and its editor through their entry calls against a freshly
// filled database, checking both what the dialogs show and what ends up in the table. Each test
// arms modal::amikorNyitva with a dialog's object name before calling WebSzovegValaszt or
// WebSzovegSzerkeszt. The callback inspects the open dialog, copies what it needs into locals and
// closes it, and the comparisons run after the entry call returns. Nested callbacks reach the
// editor opened from the list, and ScriptedDialogs queues answers to questions and records the
// error texts shown. The preview tests use HtmlElonezet alone, with a local TCP server, temporary
// files and pixel counts.
QStringList oszlop(const Adathalmaz* ds, const QString& mezo) {
    QStringList n;
    for (int r = 0; r < ds->rekordSzam(); ++r)
        n << ds->szoveg(r, ds->mezoIndex(mezo));
    return n;
}

// A picture of one colour, as PNG bytes.
QByteArray png(const QColor& szin, int w = 40, int h = 30) {
    // RGB32 has no alpha and PNG is lossless, so every decoded pixel equals the given colour
    // exactly; with the default 40×30 size that is 1200 pixels, which the data-image check counts
    // on.
    QImage kep(w, h, QImage::Format_RGB32);
    kep.fill(szin);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    kep.save(&buf, "PNG");
    return b;
}

// How many pixels of the widget, as it is painted now, have exactly this colour.
int szinPontok(QWidget* w, const QColor& szin) {
    // grab() paints the widget in its current state, and the conversion gives every pixel a full
    // alpha. This lets a QColor built from a pixel compare equal to an opaque QColor such as
    // magenta.
    const QImage kep = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int db = 0;
    for (int y = 0; y < kep.height(); ++y)
        for (int x = 0; x < kep.width(); ++x)
            if (QColor(kep.pixel(x, y)) == szin) ++db;
    return db;
}

// Clicks 5 pixels into the left edge of the section, in header viewport coordinates, so the click
// lands on the section itself and not on the resize handle at its right edge; in the tests this
// sorts by that column.
void fejlecKattint(QTableView* racs, int oszlop) {
    QTest::mouseClick(racs->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(racs->horizontalHeader()->sectionViewportPosition(oszlop) + 5, 5));
}

// The single colour used both for the test picture and for the style sheet background, so any
// pixel of it in the preview must come from one of those.
const QColor magenta(255, 0, 255);

} // namespace

// QtTest runs the private slots in declaration order, calling initTestCase once and init/cleanup
// around every test function and every data row, so each test starts from the same five seeded
// rows.
class TstWebSzoveg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listShowsTextsByKeyWithoutRowZero();
    void actionsOfTheList_data();
    void actionsOfTheList();
    void footerRowsArePaintedAndPictured();
    void sortByTitleThenSearchGoesToTheFirstTitle();
    void searchLooksIntoTheText();
    void copyTakesTheKeyOrTheClickedColumn();
    void pickModeReturnsTheKey();
    void refreshShowsAnotherWorkstationsRowAndRecordsTheAction();
    void deleteAsksAndRemovesForGood();

    void newTextStartsUncheckedAndKeyIsStoredInCapitals();
    void keyEditTakesOnlyLettersAndDigits();
    void missingOrForbiddenKeyIsRefused_data();
    void missingOrForbiddenKeyIsRefused();
    void databaseRefusalIsShownAndEditorStaysOpen();
    void editedRowShowsInTheListAtOnce();
    void everyFieldHasItsAltLetter_data();
    void everyFieldHasItsAltLetter();
    void previewFollowsTextAndHtmlFlag();

    void htmlColouring_data();
    void htmlColouring();
    void previewLoadsNothingFromTheNetwork();
    void previewReadsNoLocalFileButShowsDataImages();
    void previewRunsNoScriptAndFollowsNoLink();

    void mainWindowActionOpensTheList();

private:
    // A new temporary folder for each test, made the program's data folder in init.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Per-test database holding the web_szoveg rows the dialogs read and write.
    std::unique_ptr<TestDatabase> m_db;
};

void TstWebSzoveg::initTestCase() {
    // Runs once for the whole run, before any init.
    MindentTelepit();
}

void TstWebSzoveg::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    // The database is built after the data folder exists, and cleanup tears them down in the
    // reverse order.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("web"));
    // Ids 1 and 3 are used later as start rows: 1 is BELEPES and 3 is KAPCSOLAT. Sorted by key,
    // the four visible rows stand at grid rows 0 ADATVEDELEM, 1 BELEPES, 2 KAPCSOLAT and 3 NYITVA.
    // ADATVEDELEM and KAPCSOLAT are footer rows, and BELEPES is the only HTML one.
    m_db->exec(
        QStringLiteral("INSERT INTO web_szoveg (web_szoveg, kulcs, cim, szoveg, ezhtml, ezfooter) VALUES "
                       "(1, 'BELEPES', 'Belépés', '<p>Üdvözöljük!</p>', 'I', 'N'), "
                       "(2, 'ADATVEDELEM', 'Adatvédelem', 'Adatkezelési tájékoztató', 'N', 'I'), "
                       "(3, 'KAPCSOLAT', 'Kapcsolat', 'Írjon nekünk', 'N', 'I'), "
                       "(4, 'NYITVA', 'Nyitvatartás', 'Hétfőtől péntekig', 'N', 'N'), "
                       "(5, 'REJTETT', 'Rejtett', 'a webes rész sablonja', 'N', 'N')"));
    // The row keyed 0 belongs to the web pages themselves; the list leaves it out.
    m_db->exec(QStringLiteral("UPDATE web_szoveg SET web_szoveg = 0 WHERE web_szoveg = 5"));
}

void TstWebSzoveg::cleanup() {
    // The database goes before the folder it was set up in.
    m_db.reset();
    m_dir.reset();
}

void TstWebSzoveg::listShowsTextsByKeyWithoutRowZero() {
    QStringList kulcsok, fejlec, sql;
    QString cim, panel, allapot;
    // Starts at neither -1 nor 0, so the check fails if the callback never runs.
    int rendezett = -2;
    // Starts at the opposite of the expected value, so an unrun callback cannot pass.
    bool elfogadLatszik = true;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        kulcsok = oszlop(w->Qry, QStringLiteral("kulcs"));
        // The query text is kept line by line; the last line is the ORDER BY clause, which the
        // sort test reads.
        sql = w->Qry->sorok();
        for (int i = 0; i < w->modell->columnCount(); ++i)
            fejlec << w->modell->headerData(i, Qt::Horizontal).toString();
        cim = w->windowTitle();
        panel = w->Panel1->text();
        rendezett = Seged::RendezettOszlopa(w->DBGrid1);
        elfogadLatszik = w->aElfogad->isVisible();
        allapot = w->StatusBar1Panel0->text();
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
        w->reject();
    });
    // Opened outside pick mode with -1 as start row; a rejected dialog gives -1.
    QCOMPARE(WebSzovegValaszt(-1, false), -1);
    QCOMPARE(kulcsok, (QStringList{"ADATVEDELEM", "BELEPES", "KAPCSOLAT", "NYITVA"}));
    QCOMPARE(sql, (QStringList{"SELECT * FROM web_szoveg", "WHERE (web_szoveg <> 0)", "ORDER BY kulcs;"}));
    QCOMPARE(fejlec, (QStringList{"Kulcs", "Cím", "Lábléc"}));
    QCOMPARE(cim, QStringLiteral("Webáruház szövegezése"));
    QCOMPARE(panel, QStringLiteral("Webáruház szövegek  "));
    QCOMPARE(rendezett, 0);
    QVERIFY(!elfogadLatszik);
    // The status bar opens with the record count, 4, so the row keyed 0 is not counted.
    QVERIFY2(allapot.startsWith(QStringLiteral("4")), qPrintable(allapot));
}

// One row per action of the list, with its object name, caption, tooltip and shortcut; only the
// delete action has a tooltip different from its caption.
void TstWebSzoveg::actionsOfTheList_data() {
    QTest::addColumn<QString>("nev");
    QTest::addColumn<QString>("felirat");
    QTest::addColumn<QString>("tipp");
    QTest::addColumn<QKeySequence>("gyors");
    QTest::newRow("aUj") << "aUj"
                         << "Új sor"
                         << "Új sor" << QKeySequence(Qt::Key_Insert);
    QTest::newRow("aSzerkeszt") << "aSzerkeszt"
                                << "Szerkeszt"
                                << "Szerkeszt" << QKeySequence(Qt::Key_F2);
    QTest::newRow("aTorol") << "aTorol"
                            << "Töröl"
                            << "Sor törlése" << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("aFrissit") << "aFrissit"
                              << "Frissít"
                              << "Frissít" << QKeySequence(Qt::Key_F5);
    QTest::newRow("aMasol") << "aMasol"
                            << "Másol"
                            << "Másol" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("aBezar") << "aBezar"
                            << "Bezár"
                            << "Bezár" << QKeySequence(Qt::Key_Escape);
}

void TstWebSzoveg::actionsOfTheList() {
    QFETCH(QString, nev);
    QFETCH(QString, felirat);
    QFETCH(QString, tipp);
    QFETCH(QKeySequence, gyors);
    // Built without being shown, since only the actions' properties are read.
    Tfrm_TorzsWebSzoveg w;
    // Actions are found by object name, so renaming one breaks this lookup.
    auto* a = w.findChild<QAction*>(nev);
    QVERIFY(a);
    QCOMPARE(a->text(), felirat);
    QCOMPARE(a->toolTip(), tipp);
    QCOMPARE(a->shortcut(), gyors);
}

void TstWebSzoveg::footerRowsArePaintedAndPictured() {
    QColor lablecSor, lablecRendezett, lablecKijelolt, masikSor;
    bool kepes = false;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // Row 0 ADATVEDELEM (footer, current and selected), row 2 KAPCSOLAT (footer), row 3 NYITVA.
        auto* del = static_cast<QStyledItemDelegate*>(w->DBGrid1->itemDelegate());
        // Paints one cell through the grid's own delegate onto a white image and samples a pixel 3
        // from the right edge and 2 from the top as the cell's background. The selected state is
        // added by hand because initFrom takes the widget's state, not the row's selection.
        auto hatter = [&](int sor, int oszl) {
            QStyleOptionViewItem o;
            o.initFrom(w->DBGrid1);
            o.rect = w->DBGrid1->visualRect(w->modell->index(sor, oszl));
            if (w->DBGrid1->selectionModel()->isRowSelected(sor, {})) o.state |= QStyle::State_Selected;
            QImage kep(o.rect.size(), QImage::Format_RGB32);
            kep.fill(Qt::white);
            QPainter p(&kep);
            p.translate(-o.rect.topLeft());
            del->paint(&p, o, w->modell->index(sor, oszl));
            return QColor(kep.pixel(kep.width() - 3, 2));
        };
        // Row 2 is KAPCSOLAT, a footer row, in the title column: expected to get the footer
        // colour.
        lablecSor = hatter(2, 1);
        // The same footer row in column 0, the sort column, must not use the footer colour.
        lablecRendezett = hatter(2, 0);
        // Row 0 is ADATVEDELEM, a footer row, but it is current and selected, so the selection
        // wins over the footer colour.
        lablecKijelolt = hatter(0, 1);
        // Row 3 is NYITVA, not a footer row, so it keeps the plain background.
        masikSor = hatter(3, 1);
        // Column 2 is the Lábléc column, which must be reported by kepesOszlop.
        kepes = w->Lista->kepesOszlop(2);
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QCOMPARE(lablecSor, Tfrm_TorzsWebSzoveg::lableSzin());
    QVERIFY(lablecRendezett != Tfrm_TorzsWebSzoveg::lableSzin());
    QVERIFY(lablecKijelolt != Tfrm_TorzsWebSzoveg::lableSzin());
    QVERIFY(masikSor != Tfrm_TorzsWebSzoveg::lableSzin());
    QVERIFY(kepes);
}

void TstWebSzoveg::sortByTitleThenSearchGoesToTheFirstTitle() {
    // Rows whose key, title or text hold "ny": with the title as sort column the search must stop on
    // the first title beginning with it, not on the first row, nor on the first key beginning with it.
    m_db->exec(QStringLiteral("INSERT INTO web_szoveg (kulcs, cim, szoveg) VALUES "
                              "('NYAJANLO', 'Ajánló', ''), ('ZARVA', 'Nyári zárva', ''), "
                              "('SZUNET', 'Szünet', 'nyáron')"));
    QString cimSzerint, kulcsSzerint, sorrend, rendezes;
    int rendezett = -1;
    QWidget* fokusz = nullptr;
    QLineEdit* kereso = nullptr;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        kereso = w->Edit1;
        // Focus is put in the grid first, so the later check shows the header click moves it to
        // the search box.
        w->DBGrid1->setFocus();
        fejlecKattint(w->DBGrid1, 1);
        // The last line of the query text carries the sort order chosen by the click.
        rendezes = w->Qry->sorok().last();
        rendezett = Seged::RendezettOszlopa(w->DBGrid1);
        fokusz = QApplication::focusWidget();
        modal::gepel(w->Edit1, QStringLiteral("ny"));
        sorrend = oszlop(w->Qry, QStringLiteral("cim")).join(QLatin1Char(','));
        cimSzerint = w->Qry->mezo(QStringLiteral("cim")).toString();
        // Back to the key: the same text now stops on the first key beginning with it.
        fejlecKattint(w->DBGrid1, 0);
        // Clearing and typing again makes the search run once more, now under the key order.
        w->Edit1->clear();
        modal::gepel(w->Edit1, QStringLiteral("ny"));
        kulcsSzerint = w->Qry->mezo(QStringLiteral("kulcs")).toString();
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QCOMPARE(rendezes, QStringLiteral("ORDER BY cim;"));
    QCOMPARE(rendezett, 1);
    QCOMPARE(fokusz, static_cast<QWidget*>(kereso));
    QCOMPARE(sorrend, QStringLiteral("Ajánló,Nyári zárva,Nyitvatartás,Szünet"));
    QCOMPARE(cimSzerint, QStringLiteral("Nyári zárva"));
    QCOMPARE(kulcsSzerint, QStringLiteral("NYAJANLO"));
}

void TstWebSzoveg::searchLooksIntoTheText() {
    QStringList talalat, ket, ures;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // Only NYITVA has "péntek" in its text, so the search reaches into the text and not just
        // the key and title.
        modal::gepel(w->Edit1, QStringLiteral("péntek"));
        talalat = oszlop(w->Qry, QStringLiteral("kulcs"));
        // The comma-separated words both lead to KAPCSOLAT, and the row comes back once. "írjon"
        // also matches "Írjon" in its text, so the match ignores case on accented letters too.
        w->Edit1->setText(QStringLiteral("írjon,kapcsolat"));
        ket = oszlop(w->Qry, QStringLiteral("kulcs"));
        // The hidden row is not found by its text either; quotes in the text do no harm.
        w->Edit1->setText(QStringLiteral("sablonja"));
        ures = oszlop(w->Qry, QStringLiteral("kulcs"));
        // A single quote and a backslash in the search text must give an empty result, not a query
        // error.
        w->Edit1->setText(QStringLiteral("O'Brien \\"));
        QCOMPARE(w->Qry->rekordSzam(), 0);
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QCOMPARE(talalat, QStringList{QStringLiteral("NYITVA")});
    QCOMPARE(ket, QStringList{QStringLiteral("KAPCSOLAT")});
    QVERIFY(ures.isEmpty());
}

void TstWebSzoveg::copyTakesTheKeyOrTheClickedColumn() {
    QString kulcs, cim, kijelolt;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        w->DBGrid1->setFocus();
        // With no cell clicked, Ctrl+C in the grid copies the current row's key, here the first
        // row ADATVEDELEM.
        QTest::keyClick(w->DBGrid1, Qt::Key_C, Qt::ControlModifier);
        kulcs = QApplication::clipboard()->text();
        const QModelIndex cella = w->modell->index(2, 1);
        // Clicking row 2, column 1 makes the title of KAPCSOLAT the copied value.
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, w->DBGrid1->visualRect(cella).center());
        QTest::keyClick(w->DBGrid1, Qt::Key_C, Qt::ControlModifier);
        cim = QApplication::clipboard()->text();
        w->Edit1->setFocus();
        w->Edit1->setText(QStringLiteral("kapcsolat"));
        w->Edit1->setSelection(0, 4);
        // In the search box Ctrl+C copies the box's own selection, "kapc" from positions 0 to 3,
        // so the list's copy shortcut does not take it over.
        QTest::keyClick(w->Edit1, Qt::Key_C, Qt::ControlModifier);
        kijelolt = QApplication::clipboard()->text();
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QCOMPARE(kulcs, QStringLiteral("ADATVEDELEM"));
    QCOMPARE(cim, QStringLiteral("Kapcsolat"));
    QCOMPARE(kijelolt, QStringLiteral("kapc"));
}

void TstWebSzoveg::pickModeReturnsTheKey() {
    QString indulo;
    bool elfogadLatszik = false;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        indulo = w->Qry->mezo(QStringLiteral("kulcs")).toString();
        // Both visible and enabled, since the accept action is shown only in pick mode.
        elfogadLatszik = w->aElfogad->isVisible() && w->aElfogad->isEnabled();
        QTest::keyClick(w->Edit1, Qt::Key_Down); // into the grid
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        // In pick mode Return accepts, and the call returns the id of the current row: row 2,
        // KAPCSOLAT, id 3.
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    });
    // Opened on BELEPES; Down from the search box only enters the grid, the next Down moves on.
    QCOMPARE(WebSzovegValaszt(1, true), 3);
    QCOMPARE(indulo, QStringLiteral("BELEPES"));
    QVERIFY(elfogadLatszik);

    // A double click accepts in pick mode; Esc gives -1.
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // As the mouse makes it: press and release, then the double click.
        const QPoint p = w->DBGrid1->visualRect(w->modell->index(2, 0)).center();
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, p);
    });
    // Opened with no start row, the double click on grid row 2 picks KAPCSOLAT, id 3.
    QCOMPARE(WebSzovegValaszt(-1, true), 3);
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"),
                        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    // Esc gives -1 even when the dialog was opened on a valid row.
    QCOMPARE(WebSzovegValaszt(3, true), -1);
}

void TstWebSzoveg::refreshShowsAnotherWorkstationsRowAndRecordsTheAction() {
    int elotte = 0, utana = 0;
    QString aktualis, nyom;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        elotte = w->Qry->rekordSzam();
        // Inserted through the test connection while the dialog is open, as another workstation
        // would. Its key, AAA, sorts first, so jumping to the first row after refresh would show
        // AAA.
        m_db->exec(QStringLiteral("INSERT INTO web_szoveg (kulcs, cim) VALUES ('AAA', 'Másik gépről')"));
        // F5 reads the list again; the count goes from 4 to 5, and the current row stays on id 3,
        // where the dialog was opened.
        QTest::keyClick(w->DBGrid1, Qt::Key_F5);
        utana = w->Qry->rekordSzam();
        aktualis = w->Qry->mezo(QStringLiteral("kulcs")).toString();
        // The last action is recorded as the form name and the action name joined by a dot.
        nyom = UtolsoMuvelet::szoveg();
        w->reject();
    });
    WebSzovegValaszt(3, false);
    QCOMPARE(elotte, 4);
    QCOMPARE(utana, 5);
    QCOMPARE(aktualis, QStringLiteral("KAPCSOLAT")); // stays on its row
    QCOMPARE(nyom, QStringLiteral("frm_TorzsWebSzoveg.aFrissit"));
}

void TstWebSzoveg::deleteAsksAndRemovesForGood() {
    ScriptedDialogs dialogs;
    // Answers are used in order: the first delete question is declined and the second is accepted.
    dialogs.answerKerdes(false);
    dialogs.answerKerdes(true);
    QStringList maradt, utana;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // Opened on id 3, KAPCSOLAT. The declined question leaves all four rows in place.
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        maradt = oszlop(w->Qry, QStringLiteral("kulcs"));
        // This time the question is accepted, and KAPCSOLAT disappears from the list and from the
        // table.
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        utana = oszlop(w->Qry, QStringLiteral("kulcs"));
        w->reject();
    });
    WebSzovegValaszt(3, false);
    // Exactly one question for each Ctrl+Delete, both with the same caption and text.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Megerősítés"));
    QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(maradt.size(), 4);
    QCOMPARE(utana, (QStringList{"ADATVEDELEM", "BELEPES", "NYITVA"}));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM web_szoveg WHERE web_szoveg = 3")).toInt(), 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM web_szoveg")).toInt(), 4); // row 0 stays
}

void TstWebSzoveg::mainWindowActionOpensTheList() {
    // The main window needs the program's own connection and a profile to start on.
    m_db.reset();
    // A second TestDatabase replaces the first, and its connection string is written as a profile
    // for the main window to start on.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("webf"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main m;
    // The check runs before show(), so a failed start stops the test here.
    QVERIFY(!m.inditasSikertelen());
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QAction* a = m.muvelet(QStringLiteral("aWebSzoveg"));
    QVERIFY(a);
    QCOMPARE(a->text(), QStringLiteral("Webes belépés szövegezés"));
    QVERIFY(a->isEnabled());
    bool valasztas = true;
    // Armed before trigger() opens the list; the returned object reports afterwards whether the
    // dialog appeared at all.
    auto var = modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        valasztas = static_cast<Tfrm_TorzsWebSzoveg*>(d)->valasztas();
        d->reject();
    });
    a->trigger();
    QVERIFY(var.megjelent());
    // The main-window action opens the list for browsing, not in pick mode.
    QVERIFY(!valasztas);
    m.close();
}

void TstWebSzoveg::newTextStartsUncheckedAndKeyIsStoredInCapitals() {
    bool html = true, footer = true;
    QString kulcsDoboz, listaKulcs;
    int listaSorok = 0;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // The editor's callback is armed inside the list's callback, before Insert opens the
        // editor from the list.
        modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsWebSzoveg_Szerkeszt*>(e);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Web szöveg szerkesztés"));
            QCOMPARE(QApplication::focusWidget(), sz->DBEdit1);
            html = sz->DBCheckBox1->isChecked();
            footer = sz->DBCheckBox2->isChecked();
            // Typed in lower case; the key box shows capitals right away.
            QTest::keyClicks(sz->DBEdit1, QStringLiteral("gyik2"));
            kulcsDoboz = sz->DBEdit1->text();
            // Typed all in lower case, the title is stored as "Gyakori kérdések", so the title box
            // capitalises its first letter.
            modal::gepel(sz->DBEdit2, QStringLiteral("gyakori kérdések"));
            // Newline, single and double quotes and a backslash must be stored unchanged.
            sz->Memo1->setPlainText(QStringLiteral("1. sor\n2. sor 'idézet' \\ és \"más\""));
            // Ctrl+Return saves from any field, not just from the OK button.
            QTest::keyClick(sz->DBEdit2, Qt::Key_Return, Qt::ControlModifier);
        });
        QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
        // The list is read again and stands on the new row.
        listaKulcs = w->Qry->mezo(QStringLiteral("kulcs")).toString();
        listaSorok = w->Qry->rekordSzam();
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QVERIFY(!html);
    QVERIFY(!footer);
    QCOMPARE(kulcsDoboz, QStringLiteral("GYIK2"));
    QCOMPARE(listaKulcs, QStringLiteral("GYIK2"));
    // The four seeded visible rows plus the new one.
    QCOMPARE(listaSorok, 5);
    const QString sor = QStringLiteral("SELECT %1 FROM web_szoveg WHERE kulcs = 'GYIK2'");
    QCOMPARE(m_db->value(sor.arg(QStringLiteral("CONCAT(ezhtml, ezfooter)"))).toString(),
             QStringLiteral("NN"));
    // Compared as HEX bytes, so the check sees the stored case and not a comparison through the
    // column's collation.
    QCOMPARE(m_db->value(sor.arg(QStringLiteral("HEX(kulcs)"))).toString(), QStringLiteral("4759494B32"));
    QCOMPARE(m_db->value(sor.arg(QStringLiteral("HEX(cim)"))).toString(),
             QString::fromLatin1(QStringLiteral("Gyakori kérdések").toUtf8().toHex().toUpper()));
    QCOMPARE(m_db->value(sor.arg(QStringLiteral("szoveg"))).toString(),
             QStringLiteral("1. sor\n2. sor 'idézet' \\ és \"más\""));
}

void TstWebSzoveg::keyEditTakesOnlyLettersAndDigits() {
    Tfrm_TorzsWebSzoveg_Szerkeszt sz;
    sz.show();
    QVERIFY(QTest::qWaitForWindowActive(&sz));
    sz.DBEdit1->setFocus();
    // From "ab-é c_1Ő?9" the filter keeps a, b, c, 1 and 9 in capitals. It drops the hyphen, the
    // space, the underscore, the question mark and the accented letters, leaving "ABC19".
    modal::gepel(sz.DBEdit1, QStringLiteral("ab-é c_1Ő?9"));
    QCOMPARE(sz.DBEdit1->text(), QStringLiteral("ABC19"));
    // Editing keys still work.
    QTest::keyClick(sz.DBEdit1, Qt::Key_Backspace);
    QTest::keyClick(sz.DBEdit1, Qt::Key_Home);
    QTest::keyClick(sz.DBEdit1, Qt::Key_Delete);
    QCOMPARE(sz.DBEdit1->text(), QStringLiteral("BC1"));
    // Pasted text is taken in capitals, and left for OK to judge.
    QApplication::clipboard()->setText(QStringLiteral("árvíz"));
    sz.DBEdit1->selectAll();
    // The paste replaces the whole selection; it is capitalised but not filtered, so accented
    // letters get through until OK checks them.
    sz.DBEdit1->paste();
    QCOMPARE(sz.DBEdit1->text(), QStringLiteral("ÁRVÍZ"));
    // The check refuses accented capitals and takes plain letters and digits in any mix.
    QVERIFY(!Tfrm_TorzsWebSzoveg_Szerkeszt::ervenyesKulcs(sz.DBEdit1->text()));
    QVERIFY(Tfrm_TorzsWebSzoveg_Szerkeszt::ervenyesKulcs(QStringLiteral("ABC09XYZ")));
}

void TstWebSzoveg::missingOrForbiddenKeyIsRefused_data() {
    QTest::addColumn<QString>("kulcs");
    QTest::addColumn<QString>("uzenet");
    const QString szabaly =
        QStringLiteral("A kulcs csak az angol ábécé betűiből (A-Z) és számjegyekből (0-9) "
                       "állhat, szóköz, ékezetes betű és írásjel nélkül.");
    // An empty key gets its own message; every other bad key gets the rule text.
    QTest::newRow("empty") << QString() << QStringLiteral("Kulcs megadása kötelező");
    QTest::newRow("accented") << QStringLiteral("árvíz") << szabaly;
    QTest::newRow("blank inside") << QStringLiteral("NYITVA TART") << szabaly;
    QTest::newRow("punctuation") << QStringLiteral("A-B") << szabaly;
    // A single quote and a semicolon are refused like any other punctuation.
    QTest::newRow("quote") << QStringLiteral("X'; DROP") << szabaly;
}

void TstWebSzoveg::missingOrForbiddenKeyIsRefused() {
    QFETCH(QString, kulcs);
    QFETCH(QString, uzenet);
    ScriptedDialogs dialogs;
    bool nyitva = false;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_TorzsWebSzoveg_Szerkeszt*>(e);
        // As pasted: straight into the box, past the keyboard filter.
        QApplication::clipboard()->setText(kulcs);
        // paste() bypasses the keystroke filter, so the bad key reaches the OK check.
        sz->DBEdit1->paste();
        sz->DBEdit2->setText(QStringLiteral("Cím"));
        // OK is refused, the dialog stays visible, and focus goes back to the key box.
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        nyitva = sz->isVisible();
        QCOMPARE(QApplication::focusWidget(), sz->DBEdit1);
        // Corrected, it is stored.
        sz->DBEdit1->clear();
        // Typed through the filter this time, so it is a valid key and OK stores it.
        QTest::keyClicks(sz->DBEdit1, QStringLiteral("JO1"));
        QTest::mouseClick(sz->btnOK, Qt::LeftButton);
    });
    // Editing with -1 creates a new row and returns its id, which is greater than 0 once the save
    // succeeds.
    const int k = WebSzovegSzerkeszt(-1);
    QVERIFY(nyitva);
    // Exactly one error message per data row, so the refused OK shows one message and the
    // corrected one none.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{uzenet});
    QVERIFY(k > 0);
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT kulcs FROM web_szoveg WHERE web_szoveg = %1").arg(k)).toString(),
        QStringLiteral("JO1"));
    // Five seeded rows, hidden row included, plus the one stored by the corrected OK.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM web_szoveg")).toInt(), 6);
}

void TstWebSzoveg::databaseRefusalIsShownAndEditorStaysOpen() {
    // The trigger makes the server refuse any insert with the key TILOS, with its own message
    // text.
    m_db->exec(QStringLiteral("CREATE TRIGGER web_szoveg_tilt BEFORE INSERT ON web_szoveg FOR EACH ROW "
                              "IF NEW.kulcs = 'TILOS' THEN SIGNAL SQLSTATE '45000' "
                              "SET MESSAGE_TEXT = 'Ez a kulcs foglalt'; END IF"));
    ScriptedDialogs dialogs;
    bool nyitva = false;
    QString cim;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_TorzsWebSzoveg_Szerkeszt*>(e);
        QTest::keyClicks(sz->DBEdit1, QStringLiteral("TILOS"));
        sz->DBEdit2->setText(QStringLiteral("Próba"));
        // The save is refused by the server. The editor stays open with the typed title, and Esc
        // then closes it as a cancel.
        QTest::keyClick(sz->DBEdit1, Qt::Key_Return, Qt::ControlModifier);
        nyitva = sz->isVisible();
        cim = sz->DBEdit2->text();
        QTest::keyClick(sz->DBEdit1, Qt::Key_Escape);
    });
    QCOMPARE(WebSzovegSzerkeszt(-1), -1);
    QVERIFY(nyitva);
    QCOMPARE(cim, QStringLiteral("Próba"));
    const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    QCOMPARE(hibak.size(), 1);
    // The error text starts with a fixed line ending in CR LF, then carries the server's own
    // message.
    QVERIFY2(hibak.first().startsWith(QStringLiteral("Hibás, vagy hiányos adatmegadás\r\n")),
             qPrintable(hibak.first()));
    QVERIFY2(hibak.first().contains(QStringLiteral("Ez a kulcs foglalt")), qPrintable(hibak.first()));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM web_szoveg WHERE kulcs = 'TILOS'")).toInt(), 0);
}

void TstWebSzoveg::editedRowShowsInTheListAtOnce() {
    QString cim, lablec, kulcs;
    int sorok = 0;
    bool htmlBetoltve = false;
    QString memo;
    modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsWebSzoveg*>(d);
        // Moves the current row to BELEPES, and returns false if no such row is found.
        QVERIFY(w->Qry->keres(QStringLiteral("kulcs"), QStringLiteral("BELEPES")));
        modal::amikorNyitva(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsWebSzoveg_Szerkeszt*>(e);
            // The editor loads the current row: BELEPES is stored as HTML, so the box comes up
            // checked.
            htmlBetoltve = sz->DBCheckBox1->isChecked();
            memo = sz->Memo1->toPlainText();
            sz->DBEdit2->setText(QStringLiteral("Bejelentkezés"));
            sz->DBCheckBox2->setChecked(true);
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        // Enter in the list edits the current row outside pick mode.
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        cim = w->Qry->mezo(QStringLiteral("cim")).toString();
        lablec = w->Qry->mezo(QStringLiteral("ezfooter")).toString();
        kulcs = w->Qry->mezo(QStringLiteral("kulcs")).toString();
        sorok = w->Qry->rekordSzam();
        const int sor = w->Qry->aktualisSor();
        // The grid's model shows the new title at the current row without a refresh.
        QCOMPARE(w->DBGrid1->model()->index(sor, 1).data().toString(), QStringLiteral("Bejelentkezés"));
        w->reject();
    });
    WebSzovegValaszt(-1, false);
    QVERIFY(htmlBetoltve);
    QCOMPARE(memo, QStringLiteral("<p>Üdvözöljük!</p>"));
    QCOMPARE(kulcs, QStringLiteral("BELEPES"));
    QCOMPARE(cim, QStringLiteral("Bejelentkezés"));
    QCOMPARE(lablec, QStringLiteral("I"));
    // Still four rows, so the edit updated the row in place and added no copy.
    QCOMPARE(sorok, 4);
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT CONCAT(cim, ezhtml, ezfooter) FROM web_szoveg WHERE web_szoveg = 1"))
                 .toString(),
             QStringLiteral("BejelentkezésII"));
}

void TstWebSzoveg::everyFieldHasItsAltLetter_data() {
    QTest::addColumn<int>("betu");
    QTest::addColumn<QString>("mezo");
    // One row per field: the Alt letter and the object name that must get the focus.
    QTest::newRow("Kulcs") << int(Qt::Key_K) << "DBEdit1";
    QTest::newRow("Ez HTML?") << int(Qt::Key_H) << "DBCheckBox1";
    QTest::newRow("Ez menüpont a láblécben?") << int(Qt::Key_L) << "DBCheckBox2";
    QTest::newRow("Cím") << int(Qt::Key_C) << "DBEdit2";
    QTest::newRow("Szöveg") << int(Qt::Key_S) << "Memo1";
    QTest::newRow("Előnézet") << int(Qt::Key_E) << "Elonezet";
}

void TstWebSzoveg::everyFieldHasItsAltLetter() {
    QFETCH(int, betu);
    QFETCH(QString, mezo);
    Tfrm_TorzsWebSzoveg_Szerkeszt sz;
    sz.show();
    QVERIFY(QTest::qWaitForWindowActive(&sz));
    // Focus starts on the Cancel button, so a focus change can only come from the Alt shortcut.
    sz.btnMegsem->setFocus();
    QTest::keyClick(&sz, Qt::Key(betu), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), mezo);
}

void TstWebSzoveg::previewFollowsTextAndHtmlFlag() {
    // The largest font size of the workstation reaches the preview too.
    const int regi = Beall.FontSize;
    // Restores the global font size on every exit, including a failed check that returns early.
    const auto vissza = qScopeGuard([regi] { Beall.FontSize = regi; });
    Beall.FontSize = 14;
    Tfrm_TorzsWebSzoveg_Szerkeszt sz;
    sz.show();
    QVERIFY(QTest::qWaitForWindowActive(&sz));
    // The preview's default font follows the workstation setting of 14 points.
    QCOMPARE(sz.Elonezet->document()->defaultFont().pointSize(), 14);
    sz.Memo1->setFocus();
    QTest::keyClicks(sz.Memo1, QStringLiteral("<b>vastag</b>"));
    // Not HTML: shown as typed.
    QTRY_COMPARE(sz.Elonezet->toPlainText(), QStringLiteral("<b>vastag</b>"));
    // Alt+H toggles the HTML box, and the preview then renders the same text as HTML.
    QTest::keyClick(&sz, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(sz.DBCheckBox1->isChecked());
    QCOMPARE(sz.Elonezet->toPlainText(), QStringLiteral("vastag"));
    QTextCursor c(sz.Elonezet->document());
    // Position 2 falls inside "vastag", which must be bold.
    c.setPosition(2);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
}

void TstWebSzoveg::htmlColouring_data() {
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<int>("sor");
    QTest::addColumn<int>("hely");
    QTest::addColumn<QColor>("szin");
    const QString minta = QStringLiteral("<p class=\"nagy\">Szia &amp; jó napot, a < b</p>\n"
                                         "<!-- több\nsoros --> <img\n  src='x.png' width=20/>");
    // An invalid colour means no format range covers the position.
    const QColor semmi;
    QTest::newRow("tag name") << minta << 0 << 1 << HtmlKiemelo::cimkeSzin();
    QTest::newRow("attribute") << minta << 0 << 3 << HtmlKiemelo::attributumSzin();
    QTest::newRow("value") << minta << 0 << 11 << HtmlKiemelo::ertekSzin();
    QTest::newRow("closing bracket") << minta << 0 << 15 << HtmlKiemelo::cimkeSzin();
    QTest::newRow("text") << minta << 0 << 17 << semmi;
    QTest::newRow("entity") << minta << 0 << 22 << HtmlKiemelo::entitasSzin();
    QTest::newRow("lone <") << minta << 0 << 39 << semmi;
    QTest::newRow("end tag") << minta << 0 << 43 << HtmlKiemelo::cimkeSzin();
    QTest::newRow("comment") << minta << 1 << 6 << HtmlKiemelo::megjegyzesSzin();
    QTest::newRow("comment, next line") << minta << 2 << 2 << HtmlKiemelo::megjegyzesSzin();
    QTest::newRow("after comment") << minta << 2 << 9 << semmi;
    QTest::newRow("tag over lines: attribute") << minta << 3 << 3 << HtmlKiemelo::attributumSzin();
    QTest::newRow("tag over lines: value") << minta << 3 << 8 << HtmlKiemelo::ertekSzin();
    QTest::newRow("unquoted value") << minta << 3 << 20 << HtmlKiemelo::ertekSzin();
}

void TstWebSzoveg::htmlColouring() {
    QFETCH(QString, szoveg);
    QFETCH(int, sor);
    QFETCH(int, hely);
    QFETCH(QColor, szin);
    QTextDocument doc;
    HtmlKiemelo k(&doc);
    doc.setPlainText(szoveg);
    // The highlighter colours a fresh document from the event loop; now, for the test.
    k.rehighlight();
    const QTextBlock blokk = doc.findBlockByNumber(sor);
    QColor talalt;
    // If several ranges cover the position, the last one in the list decides.
    for (const QTextLayout::FormatRange& r : blokk.layout()->formats())
        if (hely >= r.start && hely < r.start + r.length) talalt = r.format.foreground().color();
    QCOMPARE(talalt, szin);
}

void TstWebSzoveg::previewLoadsNothingFromTheNetwork() {
    // Every resource URL below points at this server, so any request from the preview would show
    // as a connection.
    QTcpServer szerver;
    QVERIFY(szerver.listen(QHostAddress::LocalHost));
    const QString cim = QStringLiteral("http://127.0.0.1:%1/").arg(szerver.serverPort());
    HtmlElonezet e;
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // The sample holds a style sheet link, an @import, a script, body and table backgrounds, an
    // image and a link, all aimed at the server.
    e.mutat(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1a.css\">"
                           "<style>@import url(%1b.css);</style>"
                           "<script src=\"%1c.js\"></script></head>"
                           "<body background=\"%1d.png\"><p>Szöveg</p><img src=\"%1e.png\" width=\"20\">"
                           "<table background=\"%1f.png\"><tr><td>x</td></tr></table>"
                           "<a href=\"%1g.html\">link</a></body></html>")
                .arg(cim),
            true);
    // grab() forces layout and painting, which is when a text browser asks for resources.
    e.grab();
    // Waits 500 ms for a connection, and none may come.
    QVERIFY(!szerver.waitForNewConnection(500));
    QVERIFY(!szerver.hasPendingConnections());
    QCOMPARE(e.toPlainText().trimmed().left(6), QStringLiteral("Szöveg"));
    // The picture was asked for, and came from nowhere but the preview itself.
    QVERIFY(e.kertForrasok().contains(QUrl(cim + QStringLiteral("e.png"))));
    // A link target is not fetched at all, so it never appears among the requested sources.
    QVERIFY(!e.kertForrasok().contains(QUrl(cim + QStringLiteral("g.html"))));
}

void TstWebSzoveg::previewReadsNoLocalFileButShowsDataImages() {
    QTemporaryDir mappa;
    const QString fajl = mappa.filePath(QStringLiteral("kep.png"));
    {
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A 40×30 magenta picture on disk.
        f.write(png(magenta));
    }
    const QString css = mappa.filePath(QStringLiteral("s.css"));
    {
        QFile f(css);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A style sheet that would paint every paragraph magenta if it were applied.
        f.write("p { background-color: #ff00ff; }");
    }
    HtmlElonezet e;
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // By path, by file: address, relative to the file's folder, as a style sheet, as a background.
    e.document()->setBaseUrl(QUrl::fromLocalFile(mappa.path() + QLatin1Char('/')));
    // %1 is the plain path, %2 the file: URL of the picture and %3 the file: URL of the style
    // sheet.
    e.mutat(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%3\"></head>"
                           "<body background=\"%1\"><p>Szöveg szöveg szöveg</p>"
                           "<img src=\"%1\"><img src=\"%2\"><img src=\"kep.png\"></body></html>")
                .arg(fajl, QUrl::fromLocalFile(fajl).toString(), QUrl::fromLocalFile(css).toString()),
            true);
    QTest::qWait(50);
    // Not one magenta pixel, so neither the picture nor the style sheet was read from disk.
    QCOMPARE(szinPontok(e.viewport(), magenta), 0);
    // The file was asked for and refused, rather than never being requested.
    QVERIFY(e.kertForrasok().contains(QUrl::fromLocalFile(fajl)));

    // The same picture carried in the text shows: the check above would have seen it.
    e.mutat(QStringLiteral("<p>Beágyazott:</p><img src=\"data:image/png;base64,%1\">")
                .arg(QString::fromLatin1(png(magenta).toBase64())),
            true);
    QTest::qWait(50);
    // The embedded copy is 40×30, so at least 1200 magenta pixels show it was drawn.
    QVERIFY(szinPontok(e.viewport(), magenta) >= 40 * 30);
}

void TstWebSzoveg::previewRunsNoScriptAndFollowsNoLink() {
    // Records what it is asked to start; an empty list afterwards means no link was handed to an
    // outside program.
    testsupport::RecordingLauncher indito;
    HtmlElonezet e;
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowActive(&e));
    const QString html = QStringLiteral("<p>eleje</p><script>document.write('BETORT')</script>"
                                        "<p><a href=\"file:///etc/passwd\">jelszavak</a> "
                                        "<a href=\"http://127.0.0.1:9/\">kint</a></p><p>vége</p>");
    e.mutat(html, true);
    const QString elotte = e.toPlainText();
    // The script's output must not appear in the rendered text.
    QVERIFY2(!elotte.contains(QStringLiteral("BETORT")), qPrintable(elotte));
    // The link text still shows, even though its target is never opened.
    QVERIFY(elotte.contains(QStringLiteral("jelszavak")));
    // Tab walks to the links, Enter would follow one.
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_Tab);
    QTest::keyClick(&e, Qt::Key_Return);
    QTest::keyClick(&e, Qt::Key_Tab);
    QTest::keyClick(&e, Qt::Key_Return);
    // A click on a link neither.
    QTextCursor link = e.document()->find(QStringLiteral("jelszavak"));
    QVERIFY(!link.isNull());
    // Collapses the found selection to a point two characters into the word, so the click lands
    // inside the link text.
    link.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, e.cursorRect(link).center());
    // Text unchanged and no source set, so nothing navigated to either link.
    QCOMPARE(e.toPlainText(), elotte);
    QVERIFY(e.source().isEmpty());
    QVERIFY(indito.started().isEmpty());
    // Each requested resource must come from neither a file: nor an http: address.
    for (const QUrl& u : e.kertForrasok())
        QVERIFY2(u.scheme() != QLatin1String("file") && u.scheme() != QLatin1String("http"),
                 qPrintable(u.toString()));
}

int main(int argc, char* argv[]) {
    // The program's own application class is used instead of QTEST_MAIN, so the tests run under
    // the same application setup as the program.
    Alkalmazas app(argc, argv);
    TstWebSzoveg tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_webszoveg.moc"
