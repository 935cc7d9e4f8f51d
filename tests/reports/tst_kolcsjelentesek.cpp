// The loan receipts and loan reports against a real library database whose loans were made through
// the lending desk's own operations: what each page says, the 80 mm roll, the receipt printer
// without a dialog, the histories printing what their windows show, the statistics' sums, and the
// print actions of the lending, history and statistics windows and of the main window.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "catalogue/Idoszak.h"
#include "circulation/KolcsExp.h"
#include "circulation/KolcsExp2.h"
#include "circulation/KolcsStat.h"
#include "circulation/Kolcsonzes.h"
#include "circulation/KolcsonzesMuvelet.h"
#include "circulation/KolcsonzesTelepit.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "reports/rptTetelKolcs.h"
#include "reports/rpt_AktualisKolcs.h"
#include "reports/rpt_KolcsStat.h"
#include "reports/rpt_Kolcsonzes.h"
#include "reports/rpt_Kolcsonzes80.h"
#include "reports/rpt_Lejart.h"
#include "reports/rpt_OsszesKolcs.h"
#include "reports/rpt_TagKolcs.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::PdfKimenet;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Read once when the program starts, so setup and every expected date in all tests use the same
// day even though init runs again before each test.
const QDate Ma = QDate::currentDate();

// Dates as the reports print them, for example 5 March 2026 gives "2026.03.05"; the expected texts
// below are built with this.
QString nap(const QDate& d) {
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// The member's items become pending and are lent, as the lending window's "Kész" does.
void kolcsonoz(int ugyfel, const QList<int>& tetelek) {
    // Each item must come back as added; a failed QCOMPARE returns from this helper only, so Kiad
    // is then not reached and the calling test goes on without that loan.
    for (int k : tetelek)
        QCOMPARE(Kolcson::Hozzaad(ugyfel, k, Kolcson::Lejarat::SajatIdo, false).eredmeny,
                 Kolcson::Hozzaadas::Eredmeny::Hozzaadva);
    // Lends every pending item of the member in one step, so a loan of several items is made from
    // one call.
    Kolcson::Kiad(ugyfel);
}

// A plain substring count, so a name that also stands inside a longer text is counted there too.
int elofordul(const QString& szoveg, const QString& minta) {
    return int(szoveg.count(minta));
}

// How many times `szam` stands on its own (not inside a longer number).
int szamSzor(const QString& szoveg, const QString& szam) {
    // The word boundaries keep a number from matching inside a longer one: "00003" counts in
    // "00003 Kiss" but not in "000030".
    return int(szoveg.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(szam))));
}

// The line of the page text that holds `minta` ("" when none).
QString sorral(const QString& szoveg, const QString& minta) {
    // Returns the first matching line, so when several loans of the same item are printed, the
    // earliest printed one is the one examined.
    for (const QString& s : szoveg.split(QLatin1Char('\n')))
        if (s.contains(minta)) return s;
    // An empty line makes the callers' contains checks fail and datumokSzama return 0.
    return {};
}

int datumokSzama(const QString& sor) {
    // Compiled once and kept for all calls; it matches the yyyy.MM.dd shape that nap produces.
    static const QRegularExpression re(QStringLiteral("\\d{4}\\.\\d{2}\\.\\d{2}"));
    // For example "Abigél 2026.03.05 2026.03.19" holds 2 dates.
    return int(sor.count(re));
}

// Answers the print-type dialog: `valasztas` 0 preview, 1 print; records the printer it proposed.
modal::Varakozas nyomtatasTipus(int valasztas, QString* javasolt = nullptr) {
    // Only arms a watcher for the dialog; the caller keeps the returned waiter to ask afterwards
    // whether the dialog appeared.
    return modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [=](QDialog* d) {
        // Read before any key is pressed, so it is the printer the dialog chose by itself when it
        // opened.
        if (javasolt) *javasolt = modal::elem<QComboBox>(d, "ComboBox1")->currentText();
        // The arrow keys move down the choices from the preview.
        auto* elso = modal::elem<QRadioButton>(d, "RadioGroup1_0");
        // The preview must be the starting choice, otherwise the number of Down presses below
        // would land on the wrong button.
        QVERIFY(elso->isChecked());
        // From the preview, 0 presses keep the preview and 1 press moves to printing.
        for (int i = 0; i < valasztas; ++i)
            QTest::keyClick(d->focusWidget(), Qt::Key_Down);
        // The buttons are named RadioGroup1_<index>, so this proves the keys reached the intended
        // choice.
        QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("RadioGroup1_%1").arg(valasztas))->isChecked());
        // Ctrl+Return accepts the dialog with the checked choice.
        QTest::keyClick(d, Qt::Key_Return, Qt::ControlModifier);
    });
}

void cimreKattint(QTableView* racs, int c) {
    QHeaderView* h = racs->horizontalHeader();
    // Clicks the middle of the section; sectionViewportPosition is already relative to the header
    // viewport, which is the widget that receives the click.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

QStringList oszlop(const QTableView* racs, int c) {
    QStringList l;
    // Reads the model the grid shows, row by row and as text, so after a header click the list
    // reflects the new sort order.
    for (int r = 0; r < racs->model()->rowCount(); ++r)
        l << racs->model()->index(r, c).data().toString();
    return l;
}

// True when the texts stand in `szoveg` in this order.
bool sorrendben(const QString& szoveg, const QStringList& reszek) {
    qsizetype hol = -1;
    // Each part is searched only after the previous match, so a repeated part needs a second
    // occurrence of its own.
    for (const QString& r : reszek) {
        const qsizetype i = szoveg.indexOf(r, hol + 1);
        // Because the search starts past the previous match, only a missing part (-1) fails here;
        // for example "abc" with {"b","a"} finds b at 1, then finds no a after it, and returns
        // false.
        if (i < 0 || i < hol) return false;
        hol = i;
    }
    return true;
}

} // namespace

// Each private slot is one test; init builds a fresh data folder and database before every test,
// and cleanup drops them, so no test sees another's loans.
class TstKolcsJelentesek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void receiptA4();
    void receiptOfAMemberWithoutLoans();
    void receipt80IsARollCutToItsContent();
    void lendingWindowPrintsTheReceipt_data();
    void lendingWindowPrintsTheReceipt();
    void currentLoans_data();
    void currentLoans();
    void dueTodayIsOverdue();
    void allLoansInAPeriod();
    void historiesPrintWhatTheirWindowsShow();
    void statisticsPrintTheirSums();
    void statisticsNeedSixMediaTypes();
    void statisticsRefuseAnotherSessionsFigures();
    void mainWindowActions();
    void demoLibraryPages();

private:
    // Writes report `r` to "<nev>.pdf" in the run's folder and returns the path; the same name
    // used twice overwrites the earlier file.
    QString pdf(TqrAlap& r, const QString& nev);
    // Empty text when the member has no open loan.
    QString loanNumber(int ugyfel) const;

    // The program's data folder, new for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The database of the current test, rebuilt in init.
    std::unique_ptr<TestDatabase> m_db;
    // Holds every PDF written during the run; it lives as long as the test object, not one test.
    QTemporaryDir m_mappa;
};

void TstKolcsJelentesek::initTestCase() {
    // Installation runs once for the whole run, before any per-test database exists.
    MindentTelepit();
    QVERIFY(m_mappa.isValid());
}

void TstKolcsJelentesek::init() {
    // Assigning a new folder drops the previous one, so each test gets an empty data folder.
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kj"), QStringLiteral("fixture"));
    // The program's own connection, as the main window opens it.
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
    // Reset before every test because some tests change them: A4 receipts, receipt printer
    // "Blokk", office printer "Irodai".
    Beall.Blokk80 = false;
    Beall.KolcsJegyNyomtato = QStringLiteral("Blokk");
    Beall.EgyebNyomtato = QStringLiteral("Irodai");
    // The demo test loads its own data, so it skips the fixtures below.
    if (QLatin1String(QTest::currentTestFunction()) == QLatin1String("demoLibraryPages")) return;

    m_db->exec("UPDATE tulajdonos SET tulajdonos='Kőszegi Városi Könyvtár', irsz='9730', varos='Kőszeg', "
               "telefon='94/123-456', cim='Jurisics tér 7.'");
    // Card number 1234 is printed padded to seven digits, "0001234", as receiptA4 expects.
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (1, 'Kiss Anna', 1234), "
               "(2, 'Nagy Béla', 57), (3, 'Tóth Cili', 3)");
    // Item types drive the printed names (1 Könyv, 2 Zene, 3 Videó, 5 Folyóirat), kolcsido sets
    // each item's due date (item 1 is due in 21 days, item 2 in 14), item 3's long title tests
    // wrapping, and item 9 has no author.
    m_db->exec(
        "INSERT INTO konyv (konyv, tipus, szerzo, cim, azonosito, kolcsido) VALUES "
        "(1, 1, 'Gárdonyi Géza', 'Egri csillagok', 'A-1', 21), "
        "(2, 2, 'Kodály Zoltán', 'Psalmus Hungaricus', 'CD-2', 14), "
        "(3, 1, 'Fekete István', 'Tüskevár – ifjúsági regény a Kis-Balaton nádasairól, "
        "egy nyári vakáció kalandjairól', 'A-3', 21), "
        "(4, 1, 'Jókai Mór', 'Az arany ember', 'A-4', 14), (5, 3, 'Fábri Zoltán', 'Körhinta', 'V-5', 7), "
        "(6, 1, 'Szabó Magda', 'Abigél', 'A-6', 14), (7, 1, 'Molnár Ferenc', 'A Pál utcai fiúk', 'A-7', 14), "
        "(8, 1, 'Móricz Zsigmond', 'Légy jó mindhalálig', 'A-8', 14), (9, 5, NULL, 'Jelenkor', 'F-9', 7)");
    // Abigél: Béla borrowed and returned it, then Anna did.
    kolcsonoz(2, {6});
    // Returning between the two loans matters: the history test expects Béla's loan of Abigél as
    // 00001 and Anna's as 00002, both lent and returned today.
    Kolcson::Visszavesz(6);
    kolcsonoz(1, {6});
    Kolcson::Visszavesz(6);
    // Out now: Anna three items, Béla three: one due today, one three days overdue, one due tomorrow.
    kolcsonoz(1, {1, 2, 3});
    kolcsonoz(2, {4, 5, 7});
    // Hosszabbit sets the due date itself: item 4 is due today, item 5 three days ago, item 7
    // tomorrow, so with a cut-off of today items 4 and 5 are overdue and item 7 is not.
    Kolcson::Hosszabbit(4, Ma);
    Kolcson::Hosszabbit(5, Ma.addDays(-3));
    Kolcson::Hosszabbit(7, Ma.addDays(1));
    // Cili's old loans of the book on the shelf: a month ago (returned), and the day before that.
    const QDate honapja = Ma.addMonths(-1);
    m_db->exec(
        QStringLiteral("INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, "
                       "dat_vissza, torolve) VALUES (90, 3, 8, '%1', '%2', '%2', 'N'), "
                       "(91, 3, 8, '%3', '%1', '%1', 'N')")
            .arg(honapja.toString(Qt::ISODate), honapja.addDays(5).toString(Qt::ISODate),
                 honapja.addDays(-1).toString(Qt::ISODate)));
}

void TstKolcsJelentesek::cleanup() {
    // Drops the database first, then the data folder, so the next init starts empty.
    m_db.reset();
    m_dir.reset();
}

QString TstKolcsJelentesek::pdf(TqrAlap& r, const QString& nev) {
    const QString f = m_mappa.filePath(nev + QStringLiteral(".pdf"));
    // The file name carries no test row, so a later call with the same name replaces this output.
    r.pdfbe(f);
    PdfKimenet::Megtart(f, nev);
    return f;
}

// The loan number a receipt of the member names: that of the member's latest open loan.
QString TstKolcsJelentesek::loanNumber(int ugyfel) const {
    // For example id 3 becomes "00003"; without an open loan MAX gives NULL, which reads back as
    // empty text.
    return m_db
        ->value(QStringLiteral("SELECT LPAD(MAX(kolcsonzesid), 5, '0') FROM kolcsonzes WHERE ugyfel=%1 "
                               "AND dat_vissza IS NULL")
                    .arg(ugyfel))
        .toString();
}

void TstKolcsJelentesek::receiptA4() {
    // An item added in an open lending window is not lent yet: not on the receipt.
    QCOMPARE(Kolcson::Hozzaad(1, 8, Kolcson::Lejarat::SajatIdo, false).eredmeny,
             Kolcson::Hozzaadas::Eredmeny::Hozzaadva);
    const QString szam = loanNumber(1);
    QVERIFY(!szam.isEmpty());
    auto r = rpt_Kolcsonzes::Keszit(1);
    // The receipt's title is the loan number, which the footer prints again.
    QCOMPARE(r->cim, szam);
    const QString f = pdf(*r, QStringLiteral("kolcsonzes-a4"));
    QCOMPARE(PdfKimenet::PdfOldalak(f), 1);
    const QSizeF lap = PdfKimenet::PdfLapMeret(f);
    // One A4 sheet, 210 × 297 mm, within 1 mm.
    QVERIFY(qAbs(lap.width() - 210) < 1 && qAbs(lap.height() - 297) < 1);
    const QString t = PdfKimenet::PdfSzoveg(f);
    for (const char* s :
         {"Kölcsönzés", "Kőszegi Városi Könyvtár", "9730 Kőszeg", "94/123-456", "Sorszám", "Dátum",
          "Azonosító", "Saját azon.", "Médiatípus", "Tétel megnevezés", "Kölcs.dátum", "Lejárat dátum",
          "Könyvtáros", "Átvétel igazolás", "Lapinda.Net", "QrAktualisKolcs"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Kölcsönző tag\\s+Kiss Anna"))));
    // The card number 1234 padded to seven digits.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Kártyaszám\\s+0001234"))));
    // The loan number in its box and as the footer's title.
    QCOMPARE(szamSzor(t, szam), 2);
    QVERIFY(t.contains(nap(Ma)));
    // Every item with its numbers, type, author and title, lent today, due after its own period.
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("00000001\\s+A-1\\s+Könyv\\s+Gárdonyi Géza: Egri csillagok\\s+%1\\s+%2")
            .arg(nap(Ma), nap(Ma.addDays(21))))));
    // Item 2's kolcsido of 14 days gives a different due date on the same receipt.
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("00000002\\s+CD-2\\s+Zene\\s+Kodály Zoltán: Psalmus Hungaricus\\s+%1\\s+%2")
            .arg(nap(Ma), nap(Ma.addDays(14))))));
    // The long title wraps: its end is on the page too.
    QVERIFY(t.contains(QStringLiteral("00000003")));
    QVERIFY(t.contains(QStringLiteral("kalandjairól")));
    // Neither Béla's items nor the pending one.
    for (const char* s : {"Az arany ember", "Körhinta", "Légy jó mindhalálig", "Nagy Béla"})
        QVERIFY2(!t.contains(QString::fromUtf8(s)), s);
    // The signature lines come after the last item.
    QVERIFY(sorrendben(t, {QStringLiteral("kalandjairól"), QStringLiteral("Könyvtáros")}));
    QVERIFY(sorrendben(t, {QStringLiteral("Psalmus"), QStringLiteral("Átvétel igazolás")}));
}

void TstKolcsJelentesek::receiptOfAMemberWithoutLoans() {
    // Member 3's two loans are both returned, so no loan number exists and the title stays empty
    // for both papers.
    auto a4 = rpt_Kolcsonzes::Keszit(3);
    QCOMPARE(a4->cim, QString());
    auto r80 = rpt_Kolcsonzes80::Keszit(3);
    QCOMPARE(r80->cim, QString());
    // Both papers go through the same checks; the second PDF overwrites the first under the same
    // name.
    for (TqrAlap* r : {static_cast<TqrAlap*>(a4.get()), static_cast<TqrAlap*>(r80.get())}) {
        const QString t = PdfKimenet::PdfSzoveg(pdf(*r, QStringLiteral("kolcsonzes-ures")));
        for (const char* s : {"Kölcsönzés", "Kőszegi Városi Könyvtár", "Kölcsönző tag", "Kártyaszám",
                              "Sorszám", "Könyvtáros", "QrAktualisKolcs"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        // Case-insensitive because the A4 receipt prints "Átvétel igazolás" while the roll prints
        // "átvétel igazolás".
        QVERIFY(t.contains(QStringLiteral("átvétel igazolás"), Qt::CaseInsensitive));
        // Neither an inventory number nor a loan number is printed.
        QVERIFY(!t.contains(QStringLiteral("00000")));
        // Without a loan, the member's name does not appear either.
        QVERIFY(!t.contains(QStringLiteral("Tóth Cili")));
    }
}

void TstKolcsJelentesek::receipt80IsARollCutToItsContent() {
    auto r = rpt_Kolcsonzes80::Keszit(1);
    QCOMPARE(r->cim, loanNumber(1));
    const QString f = pdf(*r, QStringLiteral("kolcsonzes-80"));
    QCOMPARE(PdfKimenet::PdfOldalak(f), 1);
    const QSizeF lap = PdfKimenet::PdfLapMeret(f);
    // A 74 mm wide sheet for the roll.
    QVERIFY2(qAbs(lap.width() - 74) < 1, qPrintable(QString::number(lap.width())));
    // Cut to the content: three items fit between 80 and 200 mm rather than a full page length.
    QVERIFY2(lap.height() > 80 && lap.height() < 200, qPrintable(QString::number(lap.height())));
    const QString t = PdfKimenet::PdfSzoveg(f);
    for (const char* s : {"Kölcsönzés", "Kiss Anna", "0001234", "Kőszegi Városi Könyvtár", "Sorszám",
                          "Lejárat dátum", "Gárdonyi Géza: Egri csillagok", "Psalmus Hungaricus",
                          "Könyvtáros", "átvétel igazolás", "Lapinda.Net", "QrAktualisKolcs"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    // Twice, as on A4: in the box and as the footer title.
    QCOMPARE(szamSzor(t, loanNumber(1)), 2);
    // Two lines an item: number and title, then type and due date.
    QVERIFY(t.contains(
        QRegularExpression(QStringLiteral("00000001\\s+Gárdonyi Géza: Egri csillagok\\s+Könyv\\s+%1")
                               .arg(nap(Ma.addDays(21))))));
    // The long title wraps onto a second line and its type and due date still follow it.
    QVERIFY(t.contains(
        QRegularExpression(QStringLiteral("kalandjairól\\s+Könyv\\s+%1").arg(nap(Ma.addDays(21))))));
    QVERIFY(sorrendben(
        t, {QStringLiteral("kalandjairól"), QStringLiteral("Könyvtáros"), QStringLiteral("Lapinda.Net")}));

    // A member with one item more gets a longer strip, not another page.
    kolcsonoz(1, {8});
    auto hosszabb = rpt_Kolcsonzes80::Keszit(1);
    const QString f2 = pdf(*hosszabb, QStringLiteral("kolcsonzes-80-hosszabb"));
    QCOMPARE(PdfKimenet::PdfOldalak(f2), 1);
    const double tobblet = PdfKimenet::PdfLapMeret(f2).height() - lap.height();
    // One more item adds between 6 and 12 mm of strip.
    QVERIFY2(tobblet > 6 && tobblet < 12, qPrintable(QString::number(tobblet)));
}

void TstKolcsJelentesek::lendingWindowPrintsTheReceipt_data() {
    QTest::addColumn<bool>("blokk80");
    // The receipt printer setting for the row.
    QTest::addColumn<QString>("beallitott"); // KolcsJegyNyomtato
    // Whether the print-type dialog is expected at all.
    QTest::addColumn<bool>("parbeszed");
    QTest::addColumn<int>("fajta"); // PdfKimenet::Fajta of the job
    QTest::addColumn<QString>("nyomtato");
    // The expected page width in mm: 210 for A4, 74 for the roll.
    QTest::addColumn<double>("szelesseg");
    QTest::newRow("A4: the dialog proposes the receipt printer")
        << false << "Blokk" << true << int(PdfKimenet::Fajta::Elonezet) << "Blokk" << 210.0;
    QTest::newRow("80 mm: straight to the receipt printer")
        << true << "Blokk" << false << int(PdfKimenet::Fajta::Nyomtatas) << "Blokk" << 74.0;
    QTest::newRow("80 mm without a receipt printer: the default printer")
        << true << "" << false << int(PdfKimenet::Fajta::Nyomtatas) << "" << 74.0;
}

void TstKolcsJelentesek::lendingWindowPrintsTheReceipt() {
    QFETCH(bool, blokk80);
    QFETCH(QString, beallitott);
    QFETCH(bool, parbeszed);
    QFETCH(int, fajta);
    QFETCH(QString, nyomtato);
    QFETCH(double, szelesseg);
    Beall.Blokk80 = blokk80;
    Beall.KolcsJegyNyomtato = beallitott;
    // Catches any message box so the end can check that none came up.
    ScriptedDialogs dialogs;
    // Records each print or preview job, with its kind, printer, title and PDF.
    PdfKimenet ki;
    QString javasolt;
    // When no dialog is expected, the watcher rejects one if it appears, so the megjelent check
    // below fails instead of the test hanging.
    auto d = parbeszed
                 ? nyomtatasTipus(0, &javasolt)
                 : modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) { d->reject(); });
    Tfrm_Kolcsonzes ablak(1);
    bool lefutott = false;
    // Runs once megnyit's event loop is going; megnyit does not return until the window is closed.
    QTimer::singleShot(0, &ablak, [&] {
        QTRY_VERIFY(ablak.isActiveWindow());
        QVERIFY(ablak.aNyomtat->isEnabled());
        QCOMPARE(ablak.aNyomtat->text(), QStringLiteral("Nyomtat"));
        // F9 from the scanner's entry box.
        QTest::keyClick(ablak.Edit1, Qt::Key_F9);
        // Set only after the F9 step, so a failed check inside this lambda, which just returns
        // from it, is caught by the check after megnyit.
        lefutott = true;
        // Escape closes the window, which lets megnyit return.
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit(-1);
    QVERIFY(lefutott);
    QCOMPARE(d.megjelent(), parbeszed);
    // Stops the watcher so it cannot act on a dialog of a later test.
    d.leallit();
    // The dialog proposes the configured receipt printer.
    if (parbeszed) QCOMPARE(javasolt, beallitott);
    QCOMPARE(ki.munkak().size(), 1);
    const PdfKimenet::Munka& m = ki.munkak().first();
    QCOMPARE(int(m.fajta), fajta);
    QCOMPARE(m.nyomtato, nyomtato);
    // The job's title is the loan number, as on the receipt itself.
    QCOMPARE(m.cim, loanNumber(1));
    QVERIFY(qAbs(PdfKimenet::PdfLapMeret(m.pdf).width() - szelesseg) < 1);
    const QString t = PdfKimenet::PdfSzoveg(m.pdf);
    QVERIFY(t.contains(QStringLiteral("Egri csillagok")));
    QVERIFY(t.contains(QStringLiteral("Kiss Anna")));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstKolcsJelentesek::currentLoans_data() {
    QTest::addColumn<int>("ugyfel");
    QTest::addColumn<QStringList>("van");
    QTest::addColumn<QStringList>("nincs");
    // -1 means all members; no signature lines are printed then.
    QTest::newRow("all members: no signature lines")
        << -1 << QStringList{"Kiss Anna", "Nagy Béla", "Egri csillagok", "Körhinta", "A Pál utcai fiúk"}
        << QStringList{"Tóth Cili", "Abigél", "Légy jó mindhalálig", "Könyvtáros", "átvétel igazolás"};
    QTest::newRow("one member: signed after the list")
        << 2 << QStringList{"Nagy Béla", "Az arany ember", "Körhinta", "Könyvtáros", "átvétel igazolás"}
        << QStringList{"Kiss Anna", "Egri csillagok", "Abigél"};
    // Member 3 has no open loan: only the fixed texts and signature lines, not even the column
    // headings.
    QTest::newRow("a member without loans: signature lines only")
        << 3 << QStringList{"Kölcsönzés", "Könyvtáros", "átvétel igazolás"}
        << QStringList{"Tóth Cili", "Kiss Anna", "Egri csillagok", "Azonosító"};
}

void TstKolcsJelentesek::currentLoans() {
    QFETCH(int, ugyfel);
    QFETCH(QStringList, van);
    QFETCH(QStringList, nincs);
    auto r = rpt_AktualisKolcs::Keszit(ugyfel);
    QCOMPARE(r->cim, QStringLiteral("Aktuális kölcsönzések"));
    // For one member the member's condition is appended to the existing WHERE line, for example
    // "... AND (konyv.ugyfel=2)".
    if (ugyfel != -1)
        QCOMPARE(r->Qry.sorok().at(r->Qry.sorok().indexOf(QRegularExpression(QStringLiteral("^WHERE.*")))),
                 QStringLiteral("WHERE (konyv.polcon='N') AND (konyv.ugyfel=%1)").arg(ugyfel));
    const QString t = PdfKimenet::PdfSzoveg(
        pdf(*r, QStringLiteral("aktualis%1").arg(ugyfel == -1 ? QString() : QString::number(ugyfel))));
    for (const QString& s : van)
        QVERIFY2(t.contains(s), qPrintable(s));
    for (const QString& s : nincs)
        QVERIFY2(!t.contains(s), qPrintable(s));
    QVERIFY(t.contains(QStringLiteral("QrAktualisKolcs")));
    QVERIFY(t.contains(QStringLiteral("Kőszegi Városi Könyvtár")));
    if (ugyfel == -1) {
        // Member by member, each with its headings, in member order.
        QVERIFY(sorrendben(t, {QStringLiteral("Kiss Anna"), QStringLiteral("Egri csillagok"),
                               QStringLiteral("Nagy Béla"), QStringLiteral("Az arany ember")}));
        // One heading line per member with loans: Anna and Béla, while Cili has none.
        QCOMPARE(elofordul(t, QStringLiteral("Saját azonosító")), 2);
        // Item 5 was lent today but is due three days ago, as set by Hosszabbit in init.
        QVERIFY(
            t.contains(QRegularExpression(QStringLiteral("00000005\\s+V-5\\s+Videó\\s+Körhinta\\s+%1\\s+%2")
                                              .arg(nap(Ma), nap(Ma.addDays(-3))))));
    } else if (ugyfel == 2) {
        QVERIFY(sorrendben(t, {QStringLiteral("A Pál utcai fiúk"), QStringLiteral("Könyvtáros")}));
        QCOMPARE(elofordul(t, QStringLiteral("Saját azonosító")), 1);
    }
}

void TstKolcsJelentesek::dueTodayIsOverdue() {
    // A periodical without an author, a day overdue.
    kolcsonoz(3, {9});
    Kolcson::Hosszabbit(9, Ma.addDays(-1));
    auto r = rpt_Lejart::Keszit();
    QCOMPARE(r->cim, QStringLiteral("Lejárt kölcsönzések"));
    // The day is a literal of the statement, not typed text.
    QVERIFY(
        r->Qry.sql().contains(QStringLiteral("(konyv.dat_visszakell<='%1')").arg(Ma.toString(Qt::ISODate))));
    // Items 4 (due today), 5 (three days ago) and 9 (yesterday); item 7, due tomorrow, is not
    // included.
    QCOMPARE(r->Qry.rekordSzam(), 3);
    const QString t = PdfKimenet::PdfSzoveg(pdf(*r, QStringLiteral("lejart")));
    // With no author, only the title is printed, without the "author: " prefix.
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("00000009\\s+Jelenkor\\s+%1\\s+%2\\s+Tóth Cili").arg(nap(Ma), nap(Ma.addDays(-1))))));
    // Item 4 was lent and falls due on the same day, so today is printed twice.
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("00000004\\s+Jókai Mór: Az arany ember\\s+%1\\s+%1\\s+Nagy Béla").arg(nap(Ma)))));
    QVERIFY(t.contains(
        QRegularExpression(QStringLiteral("00000005\\s+Fábri Zoltán: Körhinta\\s+%1\\s+%2\\s+Nagy Béla")
                               .arg(nap(Ma), nap(Ma.addDays(-3))))));
    // Due tomorrow, or not due yet at all: not on it.
    for (const char* s : {"A Pál utcai fiúk", "Egri csillagok", "Abigél", "Kiss Anna"})
        QVERIFY2(!t.contains(QString::fromUtf8(s)), s);
    // Media type by media type, in type order.
    QVERIFY(
        sorrendben(t, {QStringLiteral("Könyv"), QStringLiteral("Az arany ember"), QStringLiteral("Videó"),
                       QStringLiteral("Körhinta"), QStringLiteral("Folyóirat"), QStringLiteral("Jelenkor")}));
    for (const char* s :
         {"Leltári szám", "Tétel megnevezés", "Kölcs.dátum", "Lejárat dátum", "Tag", "QrLejart"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);

    // Yesterday only the three-day one and the periodical due yesterday were.
    auto tegnap = rpt_Lejart::Keszit(Ma.addDays(-1));
    QCOMPARE(tegnap->Qry.rekordSzam(), 2);
}

void TstKolcsJelentesek::allLoansInAPeriod() {
    const QDate tol = Ma.addMonths(-1);
    auto r = rpt_OsszesKolcs::Keszit(tol, Ma);
    QCOMPARE(r->kod, QStringLiteral("QrOsszesKolcs"));
    // BETWEEN includes both ends, so loan 90, lent exactly on the start day, counts, while loan
    // 91, lent the day before, does not.
    const int n =
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM kolcsonzes WHERE dat_kiadva BETWEEN '%1' AND '%2'")
                        .arg(tol.toString(Qt::ISODate), Ma.toString(Qt::ISODate)))
            .toInt();
    // Abigél twice, Anna's three, Béla's three, Cili's a month ago; not the one the day before.
    QCOMPARE(n, 9);
    // The report has exactly one row per loan counted.
    QCOMPARE(r->Qry.rekordSzam(), n);
    const QString t = PdfKimenet::PdfSzoveg(pdf(*r, QStringLiteral("osszes")));
    QVERIFY(t.contains(QStringLiteral("Összes kölcsönzés időszakra")));
    QVERIFY(t.contains(QStringLiteral("%1 - %2").arg(nap(tol), nap(Ma))));
    // The address is printed but the phone number is not.
    QVERIFY(t.contains(QStringLiteral("Jurisics tér 7.")));
    QVERIFY(!t.contains(QStringLiteral("94/123-456")));
    QVERIFY(t.contains(QStringLiteral("Kölcsönzések száma: %1").arg(n)));
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("Leltári szám\\s+Tétel megnevezés\\s+Médiatípus\\s+Tag\\s+Kölcs.dátum\\s+Lejárat "
                       "dátum\\s+Visszaérk\\?"))));
    // Lent and returned within the period: both days. Still out: no return day.
    const QString abigel = sorral(t, QStringLiteral("Szabó Magda: Abigél"));
    QVERIFY2(abigel.contains(QStringLiteral("Nagy Béla")), qPrintable(abigel));
    // Lent, due and returned: three dates, the last of them today's return.
    QCOMPARE(datumokSzama(abigel), 3);
    QVERIFY(abigel.trimmed().endsWith(nap(Ma)));
    const QString egri = sorral(t, QStringLiteral("Gárdonyi Géza: Egri csillagok"));
    // Still out: only the lent and due dates, so the line ends with the due date 21 days after
    // today.
    QCOMPARE(datumokSzama(egri), 2);
    QVERIFY(egri.trimmed().endsWith(nap(Ma.addDays(21))));
    const QString cili = sorral(t, QStringLiteral("Tóth Cili"));
    QVERIFY(cili.contains(nap(tol)));
    // Loan 91 is missing, and none of its dates shows anywhere, since its later dates equal the
    // start day printed elsewhere.
    QVERIFY(!t.contains(nap(tol.addDays(-1))));
    // The own identifier under the inventory number.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("00000001[^\\n]*\\n\\s*A-1"))));
    // In the order the loans were recorded: Cili's were written into the history last.
    QVERIFY(sorrendben(t, {QStringLiteral("Nagy Béla"), QStringLiteral("Kiss Anna"),
                           QStringLiteral("Egri csillagok"), QStringLiteral("Körhinta"),
                           QStringLiteral("Tóth Cili")}));

    // A period whose start lies after its end: nothing, and the dates as given.
    auto ures = rpt_OsszesKolcs::Keszit(Ma, tol);
    const QString u = PdfKimenet::PdfSzoveg(pdf(*ures, QStringLiteral("osszes-ures")));
    QVERIFY(u.contains(QStringLiteral("%1 - %2").arg(nap(Ma), nap(tol))));
    QVERIFY(u.contains(QStringLiteral("Kölcsönzések száma: 0")));
    QVERIFY(u.contains(QStringLiteral("Visszaérk?")));
    QVERIFY(!u.contains(QStringLiteral("Abigél")));
}

void TstKolcsJelentesek::historiesPrintWhatTheirWindowsShow() {
    ScriptedDialogs dialogs;
    PdfKimenet ki;
    // Anna's history sorted by a title click on "Azonosító", then Ctrl+P.
    Tfrm_KolcsExp tag(1);
    QStringList racsban;
    QString javasolt;
    QTimer::singleShot(0, &tag, [&] {
        QTRY_VERIFY(tag.isActiveWindow());
        QVERIFY(tag.aNyomtat->isEnabled());
        QVERIFY(tag.aExcel->isEnabled());
        // Before sorting, Abigél, the first loan recorded, comes first.
        QCOMPARE(oszlop(tag.DBGrid1, 2).first(), QStringLiteral("Abigél"));
        // Sorting by this column orders the items by number: 1, 2, 3, 6.
        cimreKattint(tag.DBGrid1, 1);
        racsban = oszlop(tag.DBGrid1, 2);
        // Armed before Ctrl+P, because the print-type dialog is modal and blocks the key press
        // until it closes.
        auto d = nyomtatasTipus(0, &javasolt);
        QTest::keyClick(tag.Edit1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(d.megjelent());
        // Escape closes the window so megnyit returns.
        QTest::keyClick(tag.Edit1, Qt::Key_Escape);
    });
    tag.megnyit();
    QCOMPARE(
        racsban,
        (QStringList{"Egri csillagok", "Psalmus Hungaricus",
                     "Tüskevár – ifjúsági regény a Kis-Balaton nádasairól, egy nyári vakáció kalandjairól",
                     "Abigél"}));
    // Histories go to the office printer, not the receipt printer.
    QCOMPARE(javasolt, QStringLiteral("Irodai"));
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak().at(0).cim, QStringLiteral("Tag kölcsönzései"));
    QString t = PdfKimenet::PdfSzoveg(ki.munkak().at(0).pdf);
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Tag kölcsönzései\\s[\\s\\S]*Kiss Anna"))));
    QVERIFY(sorrendben(t, {QStringLiteral("Egri csillagok"), QStringLiteral("Psalmus Hungaricus"),
                           QStringLiteral("Tüskevár"), QStringLiteral("Abigél")}));
    QVERIFY(!t.contains(QStringLiteral("Az arany ember")));
    // The loan still out has no return day; the returned one has its day.
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("00003\\s+00000001\\s+Könyv\\s+Egri csillagok\\s+%1\\s*\\n").arg(nap(Ma)))));
    QVERIFY(t.contains(
        QRegularExpression(QStringLiteral("00002\\s+00000006\\s+Könyv\\s+Abigél\\s+%1\\s+%1").arg(nap(Ma)))));
    for (const char* s : {"Kölcsönzés", "Azonosító", "Típus", "Tétel megnevezés", "Kölcs.dátum",
                          "Visszaérkezés", "QrTagKolcs"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);

    // Abigél's history sorted by member name: Anna before Béla, though Béla borrowed it first.
    Tfrm_KolcsExp2 tetel(6);
    QTimer::singleShot(0, &tetel, [&] {
        QTRY_VERIFY(tetel.isActiveWindow());
        // At first in the order the loans were recorded: Béla, then Anna.
        QCOMPARE(oszlop(tetel.DBGrid1, 1), (QStringList{"Nagy Béla", "Kiss Anna"}));
        cimreKattint(tetel.DBGrid1, 1);
        QCOMPARE(oszlop(tetel.DBGrid1, 1), (QStringList{"Kiss Anna", "Nagy Béla"}));
        auto d = nyomtatasTipus(0);
        // Ctrl+P also works with the focus in the grid.
        QTest::keyClick(tetel.DBGrid1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(d.megjelent());
        QTest::keyClick(tetel.Edit1, Qt::Key_Escape);
    });
    tetel.megnyit();
    QCOMPARE(ki.munkak().size(), 2);
    t = PdfKimenet::PdfSzoveg(ki.munkak().at(1).pdf);
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Tétel kölcsönzései\\s[\\s\\S]*Abigél"))));
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("00002\\s+Kiss Anna\\s+%1\\s+%1").arg(nap(Ma)))));
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("00001\\s+Nagy Béla\\s+%1\\s+%1").arg(nap(Ma)))));
    QVERIFY(sorrendben(t, {QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")}));
    QVERIFY(!t.contains(QStringLiteral("Egri csillagok")));
    // The item history carries the same report code and heading text as the member history.
    for (const char* s : {"Kölcsönző tag", "Vissza dátum", "QrTagKolcs", "Tag kölcsönzései"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstKolcsJelentesek::statisticsPrintTheirSums() {
    ScriptedDialogs dialogs;
    PdfKimenet ki;
    // Two months back, so the period touches three calendar months.
    const QDate tol = Ma.addMonths(-2);
    Tfrm_KolcsStat ablak(tol, Ma);
    QList<int> osszegek;
    QTimer::singleShot(0, &ablak, [&] {
        QTRY_VERIFY(ablak.isActiveWindow());
        QVERIFY(ablak.aNyomtat->isEnabled());
        // The sums of this session's figures.
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(
            QStringLiteral("SELECT SUM(t1), SUM(t2), SUM(t3), SUM(t4), SUM(t5), SUM(t6) FROM kolcsstat")));
        QVERIFY(q.next());
        for (int i = 0; i < 6; ++i)
            osszegek << q.value(i).toInt();
        auto d = nyomtatasTipus(0);
        QTest::keyClick(ablak.Edit1, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(d.megjelent());
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
    // Today's six books, Cili's two, one record, one film.
    QCOMPARE(osszegek, (QList<int>{8, 1, 1, 0, 0, 0}));
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak().at(0).cim, QStringLiteral("Kölcsönzések statisztika"));
    const QString t = PdfKimenet::PdfSzoveg(ki.munkak().at(0).pdf);
    QVERIFY(t.contains(QStringLiteral("%1 - %2").arg(nap(tol), nap(Ma))));
    QVERIFY(t.contains(QRegularExpression(
        QStringLiteral("Hónap\\s+Könyv\\s+Zene\\s+Videó\\s+Kotta\\s+Folyóirat\\s+Egyéb"))));
    // The current month holds everything lent today; Cili's two books fall into an earlier month.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("%1\\s+6\\s+1\\s+1\\s+0\\s+0\\s+0\\s*\\n")
                                              .arg(Ma.toString(QStringLiteral("yyyy.MM"))))));
    // Three months, then the sums under their columns.
    const QRegularExpression honap(QStringLiteral("^\\s*\\d{4}\\.\\d{2}\\s"),
                                   QRegularExpression::MultilineOption);
    // One line per calendar month of the period.
    QCOMPARE(int(t.count(honap)), 3);
    // The totals line starts with no month, only the six column sums.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("\\n\\s+8\\s+1\\s+1\\s+0\\s+0\\s+0\\s*\\n"))));
    QVERIFY(t.contains(QStringLiteral("QrKolcsStat")));
}

void TstKolcsJelentesek::statisticsNeedSixMediaTypes() {
    // One name per type in type order; the statistics have these six columns.
    QCOMPARE(rpt_KolcsStat::TipusNevek(),
             (QStringList{"Könyv", "Zene", "Videó", "Kotta", "Folyóirat", "Egyéb"}));
    // Type 6, Egyéb, is removed, leaving five.
    m_db->exec("DELETE FROM tipus WHERE tipus = 6");
    PdfKimenet ki;
    try {
        // Building the report throws before anything is printed.
        rpt_KolcsStat::Keszit(QStringLiteral("2026.01.01 - 2026.02.01"));
        QFAIL("printed with five media types");
    } catch (const LapindaHiba& h) {
        QCOMPARE(h.message(), QStringLiteral("A kölcsönzési statisztikához legalább hat médiatípus kell, "
                                             "az adatbázisban csak 5 van."));
    }
    // The failed build leaves no job behind.
    QVERIFY(ki.munkak().isEmpty());
}

void TstKolcsJelentesek::statisticsRefuseAnotherSessionsFigures() {
    ScriptedDialogs dialogs;
    PdfKimenet ki;
    Tfrm_KolcsStat ablak(Ma.addMonths(-2), Ma);
    QTimer::singleShot(0, &ablak, [&] {
        QTRY_VERIFY(ablak.isActiveWindow());
        // The session of the window's figures is lost; the client library connects again.
        QSqlQuery q(QSqlDatabase::database());
        // The id of the program's own session, read over that same connection.
        QVERIFY(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next());
        // Killed from the test's separate connection, so the window's session-bound figures are
        // lost.
        m_db->exec(QStringLiteral("KILL CONNECTION %1").arg(q.value(0).toLongLong()));
        QTest::keyClick(ablak.Edit1, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit();
    // Nothing printed as if no loans had been made: the librarian is told instead.
    QVERIFY(ki.munkak().isEmpty());
    // Exactly one error message, and no print.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral(
                 "Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.")});
}

void TstKolcsJelentesek::mainWindowActions() {
    // Written before the main window is built, so it connects to the test database on start-up.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    ScriptedDialogs dialogs;
    auto m = std::make_unique<Tfrm_Main>();
    // Start-up must not have failed, otherwise the actions below would be tested on a window
    // without data.
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    // Set again after start-up, so the dialogs below propose exactly these two printers.
    Beall.KolcsJegyNyomtato = QStringLiteral("Blokk");
    Beall.EgyebNyomtato = QStringLiteral("Irodai");
    PdfKimenet ki;
    // Looks an action up by its object name.
    auto a = [&m](const char* n) { return m->muvelet(QString::fromLatin1(n)); };
    for (const char* n :
         {"aAktualisKolcsonzes", "aAktualisKolcsonzesOsszes", "aNyomLejart", "aOsszesKolcs"}) {
        QVERIFY2(a(n)->isEnabled(), n);
        QVERIFY2(a(n)->isVisible(), n);
        // An action that cannot be used says "nem elérhető" in its tooltip; none of these four may
        // do so.
        QVERIFY2(!a(n)->toolTip().contains(QStringLiteral("nem elérhető")), n);
    }
    QCOMPARE(a("aAktualisKolcsonzes")->text(), QStringLiteral("Aktuális kölcsönzések (egy tag)"));
    QCOMPARE(a("aAktualisKolcsonzesOsszes")->text(), QStringLiteral("Aktuális kölcsönzések (összes)"));
    // "Kölcsön" ends with the current loans of one member.
    QMenu* kolcson = nullptr;
    // The & mnemonic markers are removed before comparing the menu title.
    for (QAction* ma : m->menuBar()->actions())
        if (QString(ma->text()).remove(QLatin1Char('&')) == QStringLiteral("Kölcsön")) kolcson = ma->menu();
    QVERIFY(kolcson);
    QCOMPARE(kolcson->actions().last(), a("aAktualisKolcsonzes"));

    // All members: the receipt printer proposed, no signature lines.
    QString javasolt;
    // Armed before the trigger, since trigger blocks until the modal dialog closes.
    auto d = nyomtatasTipus(0, &javasolt);
    a("aAktualisKolcsonzesOsszes")->trigger();
    QVERIFY(d.megjelent());
    QCOMPARE(javasolt, QStringLiteral("Blokk"));
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak().last().cim, QStringLiteral("Aktuális kölcsönzések"));
    QString t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("Kiss Anna")) && t.contains(QStringLiteral("Nagy Béla")));
    QVERIFY(!t.contains(QStringLiteral("Könyvtáros")));

    // Overdue, printed on the office printer chosen in the dialog.
    d = nyomtatasTipus(1, &javasolt);
    a("aNyomLejart")->trigger();
    QVERIFY(d.megjelent());
    QCOMPARE(javasolt, QStringLiteral("Irodai"));
    QCOMPARE(ki.munkak().size(), 2);
    QCOMPARE(ki.munkak().last().fajta, PdfKimenet::Fajta::Nyomtatas);
    QCOMPARE(ki.munkak().last().nyomtato, QStringLiteral("Irodai"));
    QVERIFY(ki.szoveg().contains(QStringLiteral("Körhinta")));

    // The period: the last month offered; the chosen one printed.
    QDate tol, ig;
    // The period dialog is handled first; its handler arms the print-type watcher, because that
    // dialog opens only after the period dialog is accepted.
    modal::amikorNyitva(QStringLiteral("frm_Idoszak"), [&](QDialog* dd) {
        auto* w = static_cast<Tfrm_Idoszak*>(dd);
        tol = w->also();
        ig = w->felso();
        d = nyomtatasTipus(0);
        QTest::keyClick(dd, Qt::Key_Return, Qt::ControlModifier);
    });
    a("aOsszesKolcs")->trigger();
    // The offered period runs from one month ago to today.
    QCOMPARE(tol, Ma.addMonths(-1));
    QCOMPARE(ig, Ma);
    QCOMPARE(ki.munkak().size(), 3);
    QVERIFY(ki.szoveg().contains(QStringLiteral("%1 - %2").arg(nap(tol), nap(Ma))));
    // The same 9 loans as in allLoansInAPeriod.
    QVERIFY(ki.szoveg().contains(QStringLiteral("Kölcsönzések száma: 9")));
    // Cancelled: nothing.
    modal::amikorNyitva(QStringLiteral("frm_Idoszak"),
                        [](QDialog* dd) { QTest::keyClick(dd, Qt::Key_Escape); });
    a("aOsszesKolcs")->trigger();
    QCOMPARE(ki.munkak().size(), 3);

    // One member on an item tab: the member picker chooses; a cancelled picker prints nothing.
    int kerdezve = 0;
    int valasz = 2;
    // The previous picker is kept so it can be restored at the end.
    const auto elozo = Kolcson::TagValaszto();
    // The replacement counts its calls and returns valasz as the chosen member: 2 at first, -1
    // later for a cancelled picker.
    Kolcson::TagValaszto() = [&](QWidget*) {
        ++kerdezve;
        return valasz;
    };
    // The active tab is not the members tab, so the action must ask the picker.
    QVERIFY(!m->tagokFul(m->aktivFul()));
    d = nyomtatasTipus(0);
    a("aAktualisKolcsonzes")->trigger();
    QCOMPARE(kerdezve, 1);
    QCOMPARE(ki.munkak().size(), 4);
    t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("Nagy Béla")) && !t.contains(QStringLiteral("Kiss Anna")));
    QVERIFY(t.contains(QStringLiteral("Könyvtáros")));
    // -1 stands for a cancelled picker; nothing must be printed.
    valasz = -1;
    // Rejects a print-type dialog if one opens, so its appearance can be checked.
    auto semmi = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* dd) { dd->reject(); });
    a("aAktualisKolcsonzes")->trigger();
    QCOMPARE(kerdezve, 2);
    QVERIFY(!semmi.megjelent());
    semmi.leallit();
    QCOMPARE(ki.munkak().size(), 4);

    // On the members tab (Ctrl+F9) the current member, without the picker.
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.get()));
    // Ctrl+F9 switches to the members tab.
    QTest::keyClick(m.get(), Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(m->tagokFul(m->aktivFul()));
    // Makes member 1 the current record, whose loans are printed.
    QVERIFY(m->QryUgyf->keres(QStringLiteral("ugyfel"), 1));
    d = nyomtatasTipus(0);
    a("aAktualisKolcsonzes")->trigger();
    // Still 2: on the members tab the picker is not asked.
    QCOMPARE(kerdezve, 2);
    QCOMPARE(ki.munkak().size(), 5);
    t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("Egri csillagok")) && !t.contains(QStringLiteral("Nagy Béla")));
    // Restores the picker so it does not carry over into later tests.
    Kolcson::TagValaszto() = elozo;
    QVERIFY(dialogs.shown().isEmpty());
    m->close();
}

void TstKolcsJelentesek::demoLibraryPages() {
    QSqlDatabase db = m_db->db();
    // The result reports how many overdue and current loans the demo data made; both must be
    // nonzero for the checks below to mean anything.
    const maint::DemoAdatok::Eredmeny e = maint::DemoAdatok::betolt(db);
    QVERIFY(e.lejart > 0 && e.aktualis > 0);

    auto osszes = rpt_AktualisKolcs::Keszit(-1);
    const int kint = m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE polcon='N'")).toInt();
    // One row per item out on loan.
    QCOMPARE(osszes->Qry.rekordSzam(), kint);
    const QString fo = pdf(*osszes, QStringLiteral("demo-aktualis"));
    const QString t = PdfKimenet::PdfSzoveg(fo);
    // The all-members list has no signature lines, even on several pages.
    QVERIFY(!t.contains(QStringLiteral("Könyvtáros")));
    // Every member who holds something has a heading of their own.
    QSqlQuery q(db);
    QVERIFY(
        q.exec(QStringLiteral("SELECT DISTINCT u.ugyfel_nev FROM konyv k JOIN ugyfel u ON u.ugyfel=k.ugyfel "
                              "WHERE k.polcon='N'")));
    int tagok = 0;
    while (q.next()) {
        ++tagok;
        QVERIFY2(t.contains(q.value(0).toString()), qPrintable(q.value(0).toString()));
    }
    // More than one member, so grouping by member is really exercised.
    QVERIFY(tagok > 1);
    // One heading line per member holding something.
    QCOMPARE(elofordul(t, QStringLiteral("Saját azonosító")), tagok);
    // Every page has its footer.
    const int oldalak = PdfKimenet::PdfOldalak(fo);
    for (int o = 1; o <= oldalak; ++o)
        QVERIFY(t.contains(QStringLiteral("oldal: %1").arg(o)));

    auto lejart = rpt_Lejart::Keszit();
    // Due on or before today, the same cut-off the report uses by default.
    const int vart =
        m_db->value(
                QStringLiteral("SELECT COUNT(*) FROM konyv WHERE polcon='N' AND dat_visszakell<=CURDATE()"))
            .toInt();
    QVERIFY(vart >= e.lejart);
    QCOMPARE(lejart->Qry.rekordSzam(), vart);
    const QString l = PdfKimenet::PdfSzoveg(pdf(*lejart, QStringLiteral("demo-lejart")));
    QVERIFY(l.contains(QStringLiteral("Lejárt kölcsönzések")));

    // The receipt of the member with the most items, on both papers, for looking at.
    const int tag = m_db->value(QStringLiteral("SELECT ugyfel FROM konyv WHERE polcon='N' GROUP BY ugyfel "
                                               "ORDER BY COUNT(*) DESC, ugyfel LIMIT 1"))
                        .toInt();
    pdf(*rpt_Kolcsonzes::Keszit(tag), QStringLiteral("demo-kolcsonzes-a4"));
    auto blokk = rpt_Kolcsonzes80::Keszit(tag);
    // The strip stays under 400 mm for that member.
    QVERIFY(PdfKimenet::PdfLapMeret(pdf(*blokk, QStringLiteral("demo-kolcsonzes-80"))).height() < 400);
}

int main(int argc, char* argv[]) {
    // The program's own application object is built here instead of through QTEST_MAIN, which
    // would create a plain Qt one.
    Alkalmazas app(argc, argv);
    TstKolcsJelentesek tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_kolcsjelentesek.moc"
