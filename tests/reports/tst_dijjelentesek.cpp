// The acquisition, discard and fee reports against a real library database: which rows a period
// (or a day) selects, the member and fee-title filters on the fetched rows, the group and grand
// totals (exact for money kept in decimals), an empty or reversed period, the main window's
// actions with their period, date and title dialogs, the payments window's print, and every
// layout on the demo library. Pages are read back from the PDF.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "catalogue/Datumbe.h"
#include "catalogue/Idoszak.h"
#include "core/Adathalmaz.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "members/Befizet.h"
#include "members/TorzsFiztip.h"
#include "reports/rptFizHiany.h"
#include "reports/rptFizLista.h"
#include "reports/rptFizLista2.h"
#include "reports/rpt_Beszerzes.h"
#include "reports/rpt_Selejtezes.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::PdfKimenet;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

enum Fajta { Beszerzes, Selejtezes, FizLista, FizLista2, FizHiany };

// A layout built and opened as its run does it; `id` is the member (title for FizLista2) or -1.
// The arrears take `tol` as their day.
std::unique_ptr<TqrAlap> keszit(int fajta, const QDate& tol, const QDate& ig, int id = -1) {
    switch (fajta) {
    case Beszerzes:
        return rpt_Beszerzes::Keszit(tol, ig);
    case Selejtezes:
        return rpt_Selejtezes::Keszit(tol, ig);
    case FizLista:
        return rptFizLista::Keszit(id, tol, ig);
    case FizLista2:
        return rptFizLista2::Keszit(id, tol, ig);
    default:
        return rptFizHiany::Keszit(id, tol);
    }
}

int elofordul(const QString& szoveg, const QString& minta) {
    return int(szoveg.count(minta));
}

bool van(const QString& szoveg, const QString& minta) {
    return szoveg.contains(QRegularExpression(minta));
}

// Group footers: "összesen" on its own, not inside "Mindösszesen".
int csoportLablecek(const QString& t) {
    return int(t.count(QRegularExpression(QStringLiteral("(?<!Mind)összesen"))));
}

const QDate Marc1(2025, 3, 1), Marc10(2025, 3, 10), Marc11(2025, 3, 11), Marc31(2025, 3, 31);

// The library of the tests (fixed dates in 2025):
//  - fee titles 1 "Éves tagdíj", 2 "Havi tagdíj"; payment 7 refers to title 9, which was removed;
//  - members 2 and 3 are both "Kovács János"; 5 is deleted;
//  - payments of March: Ács 3000 (9th) + 400 (10th); Kovács/2 400 (7th) + 3000 (10th);
//    Kovács/3 224.48 (5th) + 4893.61 (12th) + 1434.41 (14th) = 6552.50; Zöld 3000 (11th);
//    Zöld pays again on 2 April; older payments that expired: Zöld 2500 (2024-03-11) and 2800
//    (expires 2025-03-11), Ács 400 (2024-12-31), the deleted member 3000;
//  - acquisitions: 11 (10th, Líra), 12 (10th, no supplier, deleted, 2 volumes, 1999.50),
//    15 (10th, supplier -1), 13 (9th), 14 (11th); discards 16 (10th), 17 (12th, no reason), 18 (a
//    restored item that kept its date).
void fixture(const TestDatabase& db) {
    db.exec(QStringLiteral("UPDATE tulajdonos SET tulajdonos='Őrszentmiklósi Községi Könyvtár', irsz='2131', "
                           "varos='Göd', cim='Fő út 1.', telefon='27/345-678'"));
    db.exec(QStringLiteral("DELETE FROM fiztip"));
    db.exec(QStringLiteral("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg) VALUES "
                           "(1, 'Éves tagdíj', 365, 3000), (2, 'Havi tagdíj', 30, 400)"));
    db.exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, torolve) VALUES "
                       "(1, 'Ács Éva', 1, 'N'), (2, 'Kovács János', 2, 'N'), (3, 'Kovács János', 3, 'N'), "
                       "(4, 'Zöld Ödön', 4, 'N'), (5, 'Törölt Tivadar', 5, 'I')"));
    db.exec(QStringLiteral(
        "INSERT INTO ugyfel_fiz (ugyfel_fiz, ugyfel, fiztip, datum, lejarat, osszeg) VALUES "
        "(1, 1, 1, '2025-03-09', '2026-03-09', 3000), (2, 1, 2, '2025-03-10', '2025-04-09', 400), "
        "(3, 2, 1, '2025-03-10', '2026-03-10', 3000), (4, 3, 2, '2025-03-05', '2025-04-04', 224.48), "
        "(5, 2, 2, '2025-03-07', '2025-04-06', 400), (6, 3, 2, '2025-03-12', '2025-04-11', 4893.61), "
        "(7, 3, 9, '2025-03-14', '2026-03-14', 1434.41), (8, 4, 1, '2025-03-11', '2026-03-11', 3000), "
        "(9, 4, 1, '2025-04-02', '2026-04-02', 3000), (10, 4, 1, '2023-03-11', '2024-03-11', 2500), "
        "(11, 4, 1, '2024-03-11', '2025-03-11', 2800), (12, 5, 1, '2023-01-01', '2024-01-01', 3000), "
        "(13, 1, 2, '2024-12-01', '2024-12-31', 400)"));
    db.exec(
        QStringLiteral("INSERT INTO beszallito (beszallito, beszallito_nev) VALUES (1, 'Líra Könyv Zrt.')"));
    db.exec(QStringLiteral("INSERT INTO selejtok (selejtok, selejtok_nev) VALUES (1, 'Elhasználódott')"));
    db.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, dat_beszerzes, szamla, beszallito, ar_vesz, kotetszam, "
        "torolve, selejt, selejtok, dat_selejt) VALUES "
        "(11, 1, 'Egri csillagok', '2025-03-10', 'SZ-2025/0011', 1, 2500, 1, 'N', 'N', NULL, NULL), "
        "(12, 1, 'Abigél', '2025-03-10', 'B-77', NULL, 1999.50, 2, 'I', 'N', NULL, NULL), "
        "(13, 2, 'Psalmus Hungaricus – Kodály Zoltán művei a Magyar Rádió és Televízió Énekkarának "
        "előadásában, teljes felvétel két lemezen', '2025-03-09', 'SZ-2025/0013', 1, 4000, 1, 'N', 'N', "
        "NULL, NULL), "
        "(14, 1, 'Tüskevár', '2025-03-11', 'SZ-2025/0014', 1, 1500, 1, 'N', 'N', NULL, NULL), "
        "(15, 3, 'A tanú', '2025-03-10', 'V-5', -1, 3000, 1, 'N', 'N', NULL, NULL), "
        "(16, 1, 'Régi lexikon', '2019-05-05', NULL, 1, 800, 1, 'I', 'I', 1, '2025-03-10'), "
        "(17, 1, 'Kopott mese', '2018-01-01', NULL, 1, 300, 1, 'I', 'I', NULL, '2025-03-12'), "
        "(18, 1, 'Visszahozott atlasz', '2018-01-01', NULL, 1, 999, 1, 'N', 'N', 1, '2025-03-10')"));
}

// Drives the print-type dialog: `valasztas` 0 preview, 1 print on `nyomtato`, -1 cancel.
modal::Varakozas nyomtatasTipus(int valasztas, const QString& nyomtato = QString()) {
    return modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [=](QDialog* d) {
        if (valasztas < 0) {
            QTest::mouseClick(modal::elem<QPushButton>(d, "btnMegsem"), Qt::LeftButton);
            return;
        }
        modal::elem<QRadioButton>(d, valasztas == 1 ? "RadioGroup1_1" : "RadioGroup1_0")->click();
        if (!nyomtato.isEmpty()) modal::elem<QComboBox>(d, "ComboBox1")->setEditText(nyomtato);
        QTest::mouseClick(modal::elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
}

// Drives the period dialog: records what it proposed, then sets `tol`..`ig` and accepts, or
// cancels when `tol` is invalid.
modal::Varakozas idoszakAblak(QDate tol, QDate ig, QDate* javasoltTol = nullptr,
                              QDate* javasoltIg = nullptr) {
    return modal::amikorNyitva(QStringLiteral("frm_Idoszak"), [=](QDialog* d) {
        auto* w = static_cast<Tfrm_Idoszak*>(d);
        if (javasoltTol) *javasoltTol = w->also();
        if (javasoltIg) *javasoltIg = w->felso();
        if (!tol.isValid()) {
            QTest::mouseClick(modal::elem<QPushButton>(d, "btnMegsem"), Qt::LeftButton);
            return;
        }
        w->setIdoszak(tol, ig);
        QTest::mouseClick(modal::elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
}

} // namespace

class TstDijJelentesek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void egyNaposIdoszak();
    void tagSzuroMindenOsszegbol();
    void jogcimSzuro();
    void csoportEsVegosszegek();
    void hatralekMindenLejartBefizetessel();
    void beszerzesBeszallitoNelkul();
    void beszerzesKotetszamFolyoiratEvNelkul();
    void selejtezesek();
    void forditottIdoszak_data();
    void forditottIdoszak();
    void uresLista_data();
    void uresLista();

    void fomenuIdoszakEsNyomtatas();
    void megszakitasNemNyomtat_data();
    void megszakitasNemNyomtat();
    void egyJogcimValasztassal();
    void egyTagCsakATagokFulon();
    void befizetesekAblakNyomtat();
    void torolJogcimNeveMarad();

    void demoKonyvtar();

private:
    QString szoveg(TqrAlap& r, const QString& nev);
    std::unique_ptr<Tfrm_Main> foablak();
    QAction* a(Tfrm_Main& m, const char* nev) { return m.muvelet(QString::fromLatin1(nev)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_pdf;
};

void TstDijJelentesek::initTestCase() {
    MindentTelepit();
    QVERIFY(m_pdf.isValid());
}

void TstDijJelentesek::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("dij"), QStringLiteral("fixture"));
    fixture(*m_db);
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    // The reports read through the program's connection.
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstDijJelentesek::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QString TstDijJelentesek::szoveg(TqrAlap& r, const QString& nev) {
    const QString pdf = m_pdf.filePath(nev + QStringLiteral(".pdf"));
    r.pdfbe(pdf);
    PdfKimenet::Megtart(pdf, nev);
    return PdfKimenet::PdfSzoveg(pdf);
}

std::unique_ptr<Tfrm_Main> TstDijJelentesek::foablak() {
    auto m = std::make_unique<Tfrm_Main>();
    if (m->inditasSikertelen()) qFatal("start-up failed");
    m->show();
    if (!QTest::qWaitForWindowExposed(m.get())) qFatal("main window not shown");
    return m;
}

// A period of one day holds that day's payments and acquisitions, and not the neighbouring days'.
void TstDijJelentesek::egyNaposIdoszak() {
    QString t = szoveg(*keszit(FizLista, Marc10, Marc10), QStringLiteral("egynap-fizlista"));
    QVERIFY(t.contains(QStringLiteral("2025.03.10 - 2025.03.10")));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+Havi tagdíj\\s+2025\\.04\\.09\\s+400")));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+Éves tagdíj\\s+2026\\.03\\.10\\s+3 000")));
    QVERIFY(!t.contains(QStringLiteral("2025.03.09")));
    QVERIFY(!t.contains(QStringLiteral("2025.03.11")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+3 400")));

    t = szoveg(*keszit(FizLista2, Marc10, Marc10), QStringLiteral("egynap-fizlista2"));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+Ács Éva\\s+2025\\.04\\.09\\s+400")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+3 400")));

    t = szoveg(*keszit(Beszerzes, Marc10, Marc10), QStringLiteral("egynap-beszerzes"));
    for (const char* k : {"00000011", "00000012", "00000015"})
        QVERIFY2(t.contains(QLatin1String(k)), k);
    for (const char* k : {"00000013", "00000014", "Psalmus", "Tüskevár"})
        QVERIFY2(!t.contains(QString::fromUtf8(k)), k);
    QVERIFY(van(t, QStringLiteral("Tételek száma\\s+3\\n")));
}

// One member's payments: nobody else's rows, and every sum is that member's alone.
void TstDijJelentesek::tagSzuroMindenOsszegbol() {
    QString t = szoveg(*keszit(FizLista, Marc1, Marc31, 3), QStringLiteral("tagszuro-fizlista"));
    QCOMPARE(elofordul(t, QStringLiteral("Kovács János")), 1);
    for (const char* mas : {"Ács Éva", "Zöld Ödön", "3 000", "3 400", "2025.03.07", "2025.03.10"})
        QVERIFY2(!t.contains(QString::fromUtf8(mas)), mas);
    QCOMPARE(csoportLablecek(t), 1);
    QVERIFY(van(t, QStringLiteral("(?<!Mind)összesen\\s+6 553")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+6 553")));

    // The arrears with the same filter.
    t = szoveg(*keszit(FizHiany, Marc11, {}, 4), QStringLiteral("tagszuro-fizhiany"));
    QVERIFY(!t.contains(QStringLiteral("Ács Éva")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+5 300")));
}

// One fee title's payments: the other titles' rows and amounts are out of the print and the sums.
void TstDijJelentesek::jogcimSzuro() {
    const QString t = szoveg(*keszit(FizLista2, Marc1, Marc31, 2), QStringLiteral("jogcimszuro-fizlista2"));
    QVERIFY(t.contains(QStringLiteral("Havi tagdíj")));
    QVERIFY(!t.contains(QStringLiteral("Éves tagdíj")));
    QVERIFY(!t.contains(QStringLiteral("Zöld Ödön"))); // paid only the yearly fee in March
    QVERIFY(!t.contains(QStringLiteral("1 434")));
    QCOMPARE(csoportLablecek(t), 1);
    // 224.48 + 400 + 400 + 4893.61
    QVERIFY(van(t, QStringLiteral("(?<!Mind)összesen\\s+5 918")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+5 918")));
}

// Every group with its own sum and the grand total. Two members of the same name are two
// groups even when their payments' days interleave; a payment whose title was removed still
// counts; sums of amounts with fillér are exact (6552.50, not a double's 6552.4999...).
void TstDijJelentesek::csoportEsVegosszegek() {
    QString t = szoveg(*keszit(FizLista, Marc1, Marc31), QStringLiteral("csoport-fizlista"));
    QCOMPARE(csoportLablecek(t), 4);
    QVERIFY(van(t, QStringLiteral(
                       "Ács Éva[\\s\\S]*összesen\\s+3 400[\\s\\S]*"
                       "Kovács János[\\s\\S]*2025\\.03\\.07[\\s\\S]*2025\\.03\\.10[\\s\\S]*összesen\\s+3 400"
                       "[\\s\\S]*Kovács János[\\s\\S]*2025\\.03\\.05[\\s\\S]*2025\\.03\\.12[\\s\\S]*"
                       "2025\\.03\\.14[\\s\\S]*összesen\\s+6 553"
                       "[\\s\\S]*Zöld Ödön[\\s\\S]*összesen\\s+3 000[\\s\\S]*Mindösszesen\\s+16 353")));
    QVERIFY(!t.contains(QStringLiteral("2025.04.02")));
    QVERIFY(t.contains(QStringLiteral("Névsorban")));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.14\\s+\\(törölt jogcím\\)\\s+2026\\.03\\.14\\s+1 434")));

    t = szoveg(*keszit(FizLista2, Marc1, Marc31), QStringLiteral("csoport-fizlista2"));
    QCOMPARE(csoportLablecek(t), 3);
    QVERIFY(t.contains(QStringLiteral("Jogcímenként")));
    QVERIFY(van(t, QStringLiteral("Éves tagdíj[\\s\\S]*összesen\\s+9 000[\\s\\S]*Havi tagdíj[\\s\\S]*"
                                  "összesen\\s+5 918[\\s\\S]*Mindösszesen\\s+16 353")));
    QVERIFY(van(
        t, QStringLiteral(
               "\\(törölt jogcím\\)\\s*\\n\\s*2025\\.03\\.14\\s+Kovács János\\s+2026\\.03\\.14\\s+1 434")));
    QVERIFY(van(t, QStringLiteral("(?<!Mind)összesen\\s+1 434")));
}

// Arrears at a day: every payment of a member whose validity ended on or before it, the
// renewed ones too; nothing of deleted members, nothing still valid.
void TstDijJelentesek::hatralekMindenLejartBefizetessel() {
    const QString t = szoveg(*keszit(FizHiany, Marc11, {}), QStringLiteral("hatralek"));
    QVERIFY(t.contains(QStringLiteral("Tagdíj hátralékok")));
    QVERIFY(van(t, QStringLiteral("\\b2025\\.03\\.11\\b")));
    QVERIFY(!t.contains(QStringLiteral("2025.03.11 - ")));
    QVERIFY(!t.contains(QStringLiteral("Törölt Tivadar")));
    QVERIFY(!t.contains(QStringLiteral("Kovács János")));
    QVERIFY(van(t, QStringLiteral("Ács Éva[\\s\\S]*2024\\.12\\.01\\s+Havi tagdíj\\s+2024\\.12\\.31\\s+400"
                                  "[\\s\\S]*összesen\\s+400[\\s\\S]*Zöld Ödön[\\s\\S]*"
                                  "2023\\.03\\.11\\s+Éves tagdíj\\s+2024\\.03\\.11\\s+2 500[\\s\\S]*"
                                  "2024\\.03\\.11\\s+Éves tagdíj\\s+2025\\.03\\.11\\s+2 800[\\s\\S]*"
                                  "összesen\\s+5 300[\\s\\S]*Mindösszesen\\s+5 700")));
    // Zöld's payments still valid on the day are not arrears.
    QVERIFY(!t.contains(QStringLiteral("2026.03.11")));
    QCOMPARE(csoportLablecek(t), 2);
}

// Acquisitions without a supplier (none, or the missing reference -1) print an empty supplier
// column; deleted items are acquisitions too; the title runs on the item's second line.
void TstDijJelentesek::beszerzesBeszallitoNelkul() {
    const QString t = szoveg(*keszit(Beszerzes, Marc1, Marc31), QStringLiteral("beszerzes"));
    QVERIFY(van(
        t, QStringLiteral(
               "2025\\.03\\.10\\s+Líra Könyv Zrt\\.\\s+SZ-2025/0011\\s+00000011\\s+1\\s+Könyv\\s+2 500")));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+B-77\\s+00000012\\s+2\\s+Könyv\\s+2 000")));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+V-5\\s+00000015\\s+1\\s+Videó\\s+3 000")));
    // In number order, each title under its number.
    QVERIFY(
        van(t, QStringLiteral("00000011[^\\n]*\\n\\s*Egri csillagok[\\s\\S]*00000012[^\\n]*\\n\\s*Abigél"
                              "[\\s\\S]*00000013[\\s\\S]*00000014[\\s\\S]*00000015[^\\n]*\\n\\s*A tanú")));
    // A long title wraps onto further lines and pushes the next item down, not over it.
    QVERIFY(van(
        t,
        QStringLiteral(
            "00000013[^\\n]*\\n\\s*Psalmus Hungaricus[^\\n]*\\n[^\\n]*két lemezen\\s*\\n[\\s\\S]*00000014")));
    QVERIFY(!t.contains(QStringLiteral("00000016")));
    QVERIFY(van(t, QStringLiteral("Tételek száma\\s+5\\n")));
    QVERIFY(van(t, QStringLiteral("Kötetszám\\s+6\\n")));
    // 2500 + 1999.50 + 4000 + 1500 + 3000
    QVERIFY(van(t, QStringLiteral("Besz\\.érték\\s+13 000\\n")));
    QVERIFY(t.contains(QStringLiteral("Fő út 1.")));
    QVERIFY(t.contains(QStringLiteral("Lapinda.Net")));
    QVERIFY(t.contains(QStringLiteral("QrBeszerzes")));
}

// The volume total adds up the volumes of books, sheet music and the discs of music and video, but
// not a periodical's `kotetszam`, which holds its year; the periodical is still one of the items.
void TstDijJelentesek::beszerzesKotetszamFolyoiratEvNelkul() {
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, dat_beszerzes, ar_vesz, kotetszam) VALUES "
        "(21, 5, 'Természet Világa', '2025-03-20', 900, 2025), (22, 2, 'Bartók: Vonósnégyesek', "
        "'2025-03-20', 6000, 3), (23, 4, 'Kodály: Bicinia Hungarica', '2025-03-20', 1000, 4)"));
    const QString t = szoveg(*keszit(Beszerzes, Marc1, Marc31), QStringLiteral("beszerzes-kotetszam"));
    QVERIFY(van(t, QStringLiteral("00000021\\s+2025\\s+Folyóirat")));
    QVERIFY(van(t, QStringLiteral("Tételek száma\\s+8\\n")));
    // 1 + 2 + 1 + 1 + 1 of the fixture, 3 discs, 4 volumes of sheet music
    QVERIFY2(van(t, QStringLiteral("Kötetszám\\s+13\\n")), qPrintable(t.right(300)));
    QVERIFY(van(t, QStringLiteral("Besz\\.érték\\s+20 900\\n")));
}

// Discards of a period: only items marked discarded, by title, with reason and value.
void TstDijJelentesek::selejtezesek() {
    auto r = keszit(Selejtezes, Marc1, Marc31);
    QCOMPARE(r->cim, QStringLiteral("Selejtezések időszakra"));
    const QString t = szoveg(*r, QStringLiteral("selejtezes"));
    QVERIFY(van(
        t, QStringLiteral("2025\\.03\\.12\\s+00000017\\s+Kopott mese\\s+Könyv\\s+300\\s*\\n[\\s\\S]*"
                          "2025\\.03\\.10\\s+00000016\\s+Régi lexikon\\s+Könyv\\s+800\\s+Elhasználódott")));
    QVERIFY(!t.contains(QStringLiteral("Visszahozott atlasz")));
    QVERIFY(van(t, QStringLiteral("Tételek száma\\s+2\\n")));
    QVERIFY(van(t, QStringLiteral("Selejtezési érték\\s+1 100")));
    QVERIFY(t.contains(QStringLiteral("27/345-678")));
}

void TstDijJelentesek::forditottIdoszak_data() {
    QTest::addColumn<int>("fajta");
    QTest::addColumn<QString>("nulla");
    QTest::newRow("beszerzes") << int(Beszerzes) << "Besz\\.érték\\s+0\\n";
    QTest::newRow("selejtezes") << int(Selejtezes) << "Selejtezési érték\\s+0\\n";
    QTest::newRow("fizlista") << int(FizLista) << "Mindösszesen\\s+0\\n";
    QTest::newRow("fizlista2") << int(FizLista2) << "Mindösszesen\\s+0\\n";
}

// A start after the end selects nothing, and the header still shows both dates as given.
void TstDijJelentesek::forditottIdoszak() {
    QFETCH(int, fajta);
    QFETCH(QString, nulla);
    auto r = keszit(fajta, Marc31, Marc1);
    QCOMPARE(r->Qry.rekordSzam(), 0);
    const QString t = szoveg(*r, QStringLiteral("forditott-%1").arg(fajta));
    QVERIFY(t.contains(QStringLiteral("2025.03.31 - 2025.03.01")));
    QVERIFY(van(t, nulla));
}

void TstDijJelentesek::uresLista_data() {
    QTest::addColumn<int>("fajta");
    QTest::addColumn<QString>("fejCim");
    QTest::addColumn<QString>("oszlop");
    QTest::addColumn<QString>("nulla");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("lablec");
    QTest::newRow("beszerzes")
        << int(Beszerzes) << "Beszerzések időszakra"
        << "Tétel lsz/megnev."
        << "Tételek száma\\s+0\\n[\\s\\S]*Kötetszám\\s+0\\n[\\s\\S]*Besz\\.érték\\s+0\\n"
        << "QrBeszerzes"
        << "Lapinda.Net";
    QTest::newRow("selejtezes") << int(Selejtezes) << "Selejtezések időszakra"
                                << "Selejtezés oka"
                                << "Tételek száma\\s+0\\n[\\s\\S]*Selejtezési érték\\s+0\\n"
                                << "QrBeszerzes"
                                << "Lapinda.Net";
    QTest::newRow("fizlista") << int(FizLista) << "Névsorban"
                              << "Jogcím"
                              << "Mindösszesen\\s+0\\n"
                              << "QrFizLista"
                              << "Lapinda ";
    QTest::newRow("fizlista2") << int(FizLista2) << "Jogcímenként"
                               << "Tag"
                               << "Mindösszesen\\s+0\\n"
                               << "QrFizLista2"
                               << "Lapinda ";
    QTest::newRow("fizhiany") << int(FizHiany) << "Tagdíj hátralékok"
                              << "Lejárat"
                              << "Mindösszesen\\s+0\\n"
                              << "QrFizLista"
                              << "Lapinda ";
}

// A period without rows still prints one page with the header, the headings, the summary with
// zeros and the footer.
void TstDijJelentesek::uresLista() {
    QFETCH(int, fajta);
    QFETCH(QString, fejCim);
    QFETCH(QString, oszlop);
    QFETCH(QString, nulla);
    QFETCH(QString, kod);
    QFETCH(QString, lablec);
    auto r = keszit(fajta, QDate(1990, 1, 1), QDate(1990, 1, 31));
    QCOMPARE(r->Qry.rekordSzam(), 0);
    const QString pdf = m_pdf.filePath(QStringLiteral("ures%1.pdf").arg(fajta));
    QCOMPARE(r->pdfbe(pdf), 1);
    const QString t = PdfKimenet::PdfSzoveg(pdf);
    QVERIFY(t.contains(fejCim));
    QVERIFY(t.contains(oszlop));
    QVERIFY(t.contains(QStringLiteral("Dátum")));
    QVERIFY(t.contains(QStringLiteral("1990.01.01")));
    QVERIFY(t.contains(QStringLiteral("Őrszentmiklósi Községi Könyvtár")));
    QVERIFY(t.contains(QStringLiteral("2131 Göd")));
    QVERIFY2(van(t, nulla), qPrintable(t));
    QCOMPARE(csoportLablecek(t), 0);
    QVERIFY(t.contains(QStringLiteral("oldal: 1")));
    QVERIFY(t.contains(kod));
    QVERIFY(t.contains(lablec));
}

// "Tagok befizetései név szerint" from the main window: the period dialog proposes the last
// month, the print-type dialog sends it to the chosen printer; one job with the whole list.
void TstDijJelentesek::fomenuIdoszakEsNyomtatas() {
    auto m = foablak();
    PdfKimenet ki;
    QDate tol, ig;
    auto p = idoszakAblak(Marc1, Marc31, &tol, &ig);
    auto n = nyomtatasTipus(1, QStringLiteral("Irodai"));
    QVERIFY(a(*m, "aNyomBefizet1")->isEnabled());
    a(*m, "aNyomBefizet1")->trigger();
    QVERIFY(p.megjelent());
    QVERIFY(n.megjelent());
    QCOMPARE(tol, QDate::currentDate().addMonths(-1));
    QCOMPARE(ig, QDate::currentDate());
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak().first().fajta, PdfKimenet::Fajta::Nyomtatas);
    QCOMPARE(ki.munkak().first().nyomtato, QStringLiteral("Irodai"));
    QCOMPARE(ki.munkak().first().cim, QStringLiteral("Befizetések"));
    const QString t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("2025.03.01 - 2025.03.31")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+16 353")));
    m->close();
}

void TstDijJelentesek::megszakitasNemNyomtat_data() {
    QTest::addColumn<QString>("muvelet");
    QTest::addColumn<int>("napja");             // the start proposed: days before today (-1: a month)
    QTest::addColumn<bool>("idoszak");          // false: the date dialog
    QTest::addColumn<bool>("nyomtatasTipusig"); // the period is accepted, the print type cancelled
    QTest::newRow("aBeszerzesek") << "aBeszerzesek" << 30 << true << false;
    QTest::newRow("aSelejtez") << "aSelejtez" << 30 << true << false;
    QTest::newRow("aNyomBefizet1") << "aNyomBefizet1" << -1 << true << false;
    QTest::newRow("aNyomJogcim2") << "aNyomJogcim2" << -1 << true << false;
    QTest::newRow("aNyomEgyJogcim") << "aNyomEgyJogcim" << -1 << true << false;
    QTest::newRow("aNyomTagdijHatralek") << "aNyomTagdijHatralek" << 0 << false << false;
    QTest::newRow("aSelejtez, print type cancelled") << "aSelejtez" << 30 << true << true;
    QTest::newRow("aNyomTagdijHatralek, print type cancelled") << "aNyomTagdijHatralek" << 0 << false << true;
}

// Cancelling the period or date dialog (or then the print-type dialog) ends the action without
// output and without any further window.
void TstDijJelentesek::megszakitasNemNyomtat() {
    QFETCH(QString, muvelet);
    QFETCH(int, napja);
    QFETCH(bool, idoszak);
    QFETCH(bool, nyomtatasTipusig);
    auto m = foablak();
    PdfKimenet ki;
    ScriptedDialogs dialogs;
    const QDate ma = QDate::currentDate();
    QDate tol, ig;
    modal::Varakozas ablak;
    if (idoszak) {
        ablak = idoszakAblak(nyomtatasTipusig ? Marc1 : QDate(), Marc31, &tol, &ig);
    } else {
        ablak = modal::amikorNyitva(QStringLiteral("frm_Datumbe"), [&](QDialog* d) {
            tol = ig = static_cast<Tfrm_Datumbe*>(d)->datum();
            if (nyomtatasTipusig)
                d->accept();
            else
                d->reject();
        });
    }
    auto n = nyomtatasTipus(-1);
    auto picker = modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [](QDialog* d) { d->reject(); });
    QVERIFY(a(*m, muvelet.toLatin1().constData())->isEnabled());
    a(*m, muvelet.toLatin1().constData())->trigger();
    QVERIFY(ablak.megjelent());
    QCOMPARE(tol, napja < 0 ? ma.addMonths(-1) : ma.addDays(-napja));
    QCOMPARE(ig, ma);
    QCOMPARE(n.megjelent(), nyomtatasTipusig);
    QVERIFY(!picker.megjelent());
    n.leallit();
    picker.leallit();
    QCOMPARE(ki.munkak().size(), 0);
    QVERIFY(dialogs.shown().isEmpty());
    m->close();
}

// "Egy jogcímre érkezett befizetések": period, then the fee titles to choose from; closing them
// prints nothing, a chosen title prints its payments only.
void TstDijJelentesek::egyJogcimValasztassal() {
    auto m = foablak();
    PdfKimenet ki;
    auto p = idoszakAblak(Marc1, Marc31);
    bool valaszthato = false;
    auto v = modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        valaszthato = static_cast<Tfrm_TorzsFiztip*>(d)->aElfogad->isVisible();
        d->reject();
    });
    auto n = nyomtatasTipus(0);
    a(*m, "aNyomEgyJogcim")->trigger();
    QVERIFY(p.megjelent());
    QVERIFY(v.megjelent());
    QVERIFY(valaszthato);
    QVERIFY(!n.megjelent());
    n.leallit();
    QCOMPARE(ki.munkak().size(), 0);

    p = idoszakAblak(Marc1, Marc31);
    v = modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [](QDialog* d) {
        auto* f = static_cast<Tfrm_TorzsFiztip*>(d);
        QVERIFY(f->Qry->keres(QStringLiteral("fiztip"), 2));
        f->aElfogad->trigger();
    });
    n = nyomtatasTipus(0);
    a(*m, "aNyomEgyJogcim")->trigger();
    QVERIFY(n.megjelent());
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak().first().fajta, PdfKimenet::Fajta::Elonezet);
    const QString t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("Havi tagdíj")));
    QVERIFY(!t.contains(QStringLiteral("Éves tagdíj")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+5 918")));
    m->close();
}

// "Egy tag befizetései" works on the members tab's current member; elsewhere it says so and
// brings the members tab forward, asking nothing.
void TstDijJelentesek::egyTagCsakATagokFulon() {
    auto m = foablak();
    PdfKimenet ki;
    ScriptedDialogs dialogs;
    QVERIFY(!m->tagokFul(m->aktivFul()));
    auto p = idoszakAblak(QDate(), QDate());
    a(*m, "aNyomEgyTagFizet")->trigger();
    QVERIFY(!p.megjelent());
    p.leallit();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Nincs tag kiválasztva.")});
    QVERIFY(m->tagokFul(m->aktivFul()));
    QVERIFY(a(*m, "aTagok")->isChecked());
    QCOMPARE(ki.munkak().size(), 0);

    QVERIFY(m->QryUgyf->keres(QStringLiteral("ugyfel"), 3));
    QDate tol;
    p = idoszakAblak(Marc1, Marc31, &tol);
    auto n = nyomtatasTipus(0);
    a(*m, "aNyomEgyTagFizet")->trigger();
    QVERIFY(n.megjelent());
    QCOMPARE(tol, QDate::currentDate().addMonths(-1));
    QCOMPARE(ki.munkak().size(), 1);
    const QString t = ki.szoveg();
    QCOMPARE(elofordul(t, QStringLiteral("Kovács János")), 1);
    QVERIFY(!t.contains(QStringLiteral("Ács Éva")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+6 553")));
    m->close();
}

// The payments window prints its member's payments of a period, the last month proposed.
void TstDijJelentesek::befizetesekAblakNyomtat() {
    PdfKimenet ki;
    QDate tol, ig;
    bool engedelyezett = false;
    QKeySequence gyors;
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        engedelyezett = w->aNyomtat->isEnabled();
        gyors = w->aNyomtat->shortcut();
        auto p = idoszakAblak(Marc1, Marc31, &tol, &ig);
        auto n = nyomtatasTipus(0);
        w->aNyomtat->trigger();
        QVERIFY(n.megjelent());
        w->reject();
    });
    BefizetAblak(2);
    QVERIFY(engedelyezett);
    QCOMPARE(gyors, QKeySequence(Qt::CTRL | Qt::Key_P));
    QCOMPARE(tol, QDate::currentDate().addMonths(-1));
    QCOMPARE(ig, QDate::currentDate());
    QCOMPARE(ki.munkak().size(), 1);
    const QString t = ki.szoveg();
    QCOMPARE(elofordul(t, QStringLiteral("Kovács János")), 1);
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.07[\\s\\S]*2025\\.03\\.10[\\s\\S]*Mindösszesen\\s+3 400")));
    QVERIFY(!t.contains(QStringLiteral("6 553")));
}

// A fee title deleted in its window leaves its list, while the payments made under it keep its
// name in the payments window and in the fee reports (grouped under it, too).
void TstDijJelentesek::torolJogcimNeveMarad() {
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    QStringList maradt;
    modal::amikorNyitva(QStringLiteral("frm_TorzsFiztip"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsFiztip*>(d);
        QVERIFY(w->Qry->keres(QStringLiteral("fiztip"), 2));
        w->aTorol->trigger();
        for (int r = 0; r < w->Qry->rekordSzam(); ++r)
            maradt << w->Qry->szoveg(r, w->Qry->mezoIndex(QStringLiteral("fiztip_nev")));
        w->reject();
    });
    FiztipValaszt(-1, false);
    QCOMPARE(dialogs.lastText(), QStringLiteral("Valóban töröljem a sort?"));
    QCOMPARE(maradt, QStringList{QStringLiteral("Éves tagdíj")});

    QStringList jogcimek;
    modal::amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        for (int r = 0; r < w->Qry->rekordSzam(); ++r)
            jogcimek << w->Qry->szoveg(r, w->Qry->mezoIndex(QStringLiteral("fiztip_nev")));
        w->reject();
    });
    BefizetAblak(1);
    jogcimek.sort();
    QCOMPARE(jogcimek, (QStringList{"Havi tagdíj", "Havi tagdíj", "Éves tagdíj"}));

    QString t = szoveg(*keszit(FizLista, Marc1, Marc31), QStringLiteral("torolt-jogcim-fizlista"));
    QVERIFY(van(t, QStringLiteral("2025\\.03\\.10\\s+Havi tagdíj\\s+2025\\.04\\.09\\s+400")));
    t = szoveg(*keszit(FizLista2, Marc1, Marc31, 2), QStringLiteral("torolt-jogcim-fizlista2"));
    QVERIFY(t.contains(QStringLiteral("Havi tagdíj")));
    QVERIFY(van(t, QStringLiteral("Mindösszesen\\s+5 918")));
    t = szoveg(*keszit(FizHiany, Marc11, {}, 1), QStringLiteral("torolt-jogcim-fizhiany"));
    QVERIFY(t.contains(QStringLiteral("Havi tagdíj")));
}

// Every layout on the demo library over its last year: the counts and totals are those the
// database computes, every page has its footer. The PDFs are kept for looking at the pages.
void TstDijJelentesek::demoKonyvtar() {
    TestDatabase demo(QStringLiteral("dijdemo"), QStringLiteral("demo"));
    QSqlDatabase d = demo.db();
    maint::DemoAdatok::betolt(d);
    Tfrm_Main::Kapcsolodik(demo.conStr(QStringLiteral("Demo")));
    const QDate ma = QDate::currentDate();
    const QDate tol = ma.addYears(-1);
    const QString idoszak =
        QStringLiteral("BETWEEN '%1' AND '%2'").arg(tol.toString(Qt::ISODate), ma.toString(Qt::ISODate));
    auto ertek = [&](const QString& sql) { return demo.value(sql).toLongLong(); };
    auto penz = [](qint64 n) { return Seged::SzamFormaz(n, QStringLiteral("### ### ##0")); };

    struct Eset {
        int fajta;
        QString nev;
        QString osszegCimke;
        qint64 osszeg;
        qint64 darab; // -1: not printed
    };
    const QList<Eset> esetek{
        {Beszerzes, QStringLiteral("demo-beszerzes"), QStringLiteral("Besz\\.érték"),
         ertek(QStringLiteral(
                   "SELECT ROUND(SUM(ar_vesz)) FROM konyv JOIN tipus USING (tipus) WHERE dat_beszerzes ") +
               idoszak),
         ertek(QStringLiteral("SELECT COUNT(*) FROM konyv JOIN tipus USING (tipus) WHERE dat_beszerzes ") +
               idoszak)},
        {Selejtezes, QStringLiteral("demo-selejtezes"), QStringLiteral("Selejtezési érték"),
         ertek(QStringLiteral(
                   "SELECT IFNULL(ROUND(SUM(ar_vesz)), 0) FROM konyv WHERE selejt='I' AND dat_selejt ") +
               idoszak),
         ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE selejt='I' AND dat_selejt ") + idoszak)},
        {FizLista, QStringLiteral("demo-fizlista"), QStringLiteral("Mindösszesen"),
         ertek(QStringLiteral(
                   "SELECT ROUND(SUM(osszeg)) FROM ugyfel_fiz JOIN ugyfel USING (ugyfel) WHERE datum ") +
               idoszak),
         -1},
        {FizLista2, QStringLiteral("demo-fizlista2"), QStringLiteral("Mindösszesen"),
         ertek(QStringLiteral(
                   "SELECT ROUND(SUM(osszeg)) FROM ugyfel_fiz JOIN ugyfel USING (ugyfel) WHERE datum ") +
               idoszak),
         -1},
        {FizHiany, QStringLiteral("demo-fizhiany"), QStringLiteral("Mindösszesen"),
         ertek(QStringLiteral("SELECT ROUND(SUM(f.osszeg)) FROM ugyfel_fiz f JOIN ugyfel u USING (ugyfel) "
                              "WHERE f.lejarat <= CURDATE() AND u.torolve = 'N'")),
         -1},
    };
    for (const Eset& e : esetek) {
        auto r = keszit(e.fajta, e.fajta == FizHiany ? ma : tol, ma);
        QVERIFY2(r->Qry.rekordSzam() > 0, qPrintable(e.nev));
        const QString pdf = m_pdf.filePath(e.nev + QStringLiteral(".pdf"));
        const int oldalak = r->pdfbe(pdf);
        PdfKimenet::Megtart(pdf, e.nev);
        const QString t = PdfKimenet::PdfSzoveg(pdf);
        QVERIFY2(van(t, e.osszegCimke + QStringLiteral("\\s+") + penz(e.osszeg) + QStringLiteral("\\n")),
                 qPrintable(e.nev + QStringLiteral(": ") + penz(e.osszeg)));
        if (e.darab >= 0)
            QVERIFY2(van(t, QStringLiteral("Tételek száma\\s+%1\\n").arg(e.darab)), qPrintable(e.nev));
        if (e.fajta == Beszerzes) {
            // Volumes of every media type but the periodicals, whose column holds the year.
            const qint64 kotet =
                ertek(QStringLiteral("SELECT IFNULL(SUM(kotetszam), 0) FROM konyv JOIN tipus "
                                     "USING (tipus) WHERE tipus <> 5 AND dat_beszerzes ") +
                      idoszak);
            QVERIFY2(van(t, QStringLiteral("Kötetszám\\s+") + penz(kotet) + QStringLiteral("\\n")),
                     qPrintable(penz(kotet)));
        }
        for (int o = 1; o <= oldalak; ++o)
            QVERIFY2(t.contains(QStringLiteral("oldal: %1").arg(o)), qPrintable(e.nev));
        QCOMPARE(elofordul(t, QStringLiteral("Mindösszesen")),
                 e.osszegCimke == QStringLiteral("Mindösszesen") ? 1 : 0);
    }
    // The members' payments: one group per member who paid in the year.
    auto r = keszit(FizLista, tol, ma);
    const QString t = szoveg(*r, QStringLiteral("demo-fizlista-csoportok"));
    QCOMPARE(
        csoportLablecek(t),
        int(ertek(QStringLiteral("SELECT COUNT(DISTINCT ugyfel) FROM ugyfel_fiz JOIN ugyfel USING (ugyfel) "
                                 "WHERE datum ") +
                  idoszak)));
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstDijJelentesek tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_dijjelentesek.moc"
