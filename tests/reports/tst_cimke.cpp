// Barcode labels against a real library database holding the demo library and, where the test
// command provides one, a private CUPS scheduler: the printer-language template filled from the
// current item and sent as a raw job that arrives byte for byte; the DYMO command file, whose
// every value reaches the label program as one argument whatever it holds; the built-in labels,
// whose barcodes an independent decoder (zbarimg) reads back from the rendered pages, printed to
// PDF directly and through a CUPS PDF printer; the label window and the main window's action.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/CimkeIv.h"
#include "core/CimkeKuldes.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "reports/CimkeAblak.h"
#include "reports/JelentesKimenet.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::PdfKimenet;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

QByteArray fajlTartalom(const QString& ut) {
    QFile f(ut);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void fajlIr(const QString& ut, const QByteArray& tartalom) {
    QFile f(ut);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tartalom);
}

// Waits up to `ms` for `feltetel`.
template <typename F> bool varakozik(F feltetel, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!feltetel()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(50);
    }
    return true;
}

// The barcodes zbarimg finds on each page of `pdf` (rendered at 300 dpi), sorted per page.
QList<QStringList> leolvas(const QString& pdf) {
    QTemporaryDir d;
    QProcess r;
    r.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), pdf, d.filePath(QStringLiteral("o"))});
    r.waitForFinished(120000);
    QList<QStringList> oldalak;
    QStringList kepek = QDir(d.path()).entryList({QStringLiteral("o*.png")}, QDir::Files, QDir::Name);
    for (const QString& k : kepek) {
        QProcess z;
        z.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), d.filePath(k)});
        z.waitForFinished(120000);
        QStringList kodok =
            QString::fromUtf8(z.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        kodok.sort();
        oldalak << kodok;
    }
    return oldalak;
}

QStringList egyben(const QList<QStringList>& oldalak) {
    QStringList r;
    for (const QStringList& o : oldalak)
        r << o;
    r.sort();
    return r;
}

} // namespace

class TstCimke : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sablon_data();
    void sablon();
    void sablonKodlap();
    void sablonErtekek_data();
    void sablonErtekek();
    void nyersJobCupson();
    void dymoSzkript();
    void beepitettIv_data();
    void beepitettIv();
    void lapHibak_data();
    void lapHibak();
    void beepitettCupsPdf();
    void cimkeAblak();
    void foablakBeallitasNelkul();
    void foablakSablon();

private:
    // The demo library's books, in the list's order, open on the main connection.
    std::unique_ptr<Adathalmaz> konyvek(const QString& szukites = QString()) {
        auto q = std::make_unique<Adathalmaz>();
        q->setSql(QStringLiteral("SELECT * FROM vw_konyv WHERE 1 = 1 %1 ORDER BY konyv").arg(szukites));
        q->nyit();
        return q;
    }
    std::unique_ptr<Tfrm_Main> foablak() {
        auto m = std::make_unique<Tfrm_Main>();
        if (m->inditasSikertelen()) return nullptr;
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m.get())) return nullptr;
        return m;
    }
    bool vanCups() const { return !qEnvironmentVariableIsEmpty("LAPINDA_TEST_CUPS_SERVER"); }

    std::unique_ptr<QTemporaryDir> m_adatMappa;
    std::unique_ptr<TestDatabase> m_db;
};

void TstCimke::initTestCase() {
    // Only this test's printer jobs go to the private scheduler.
    if (vanCups()) qputenv("CUPS_SERVER", qgetenv("LAPINDA_TEST_CUPS_SERVER"));
    MindentTelepit();
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("ck"), QStringLiteral("fixture"));
    QSqlDatabase d = m_db->db();
    maint::DemoAdatok::betolt(d);
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstCimke::cleanupTestCase() {
    m_db.reset();
    m_adatMappa.reset();
}

// Every placeholder form of a column, in any case, takes the current row's text; names that are
// no column stay; every line ends with CR LF, the last one too.
void TstCimke::sablon_data() {
    QTest::addColumn<QString>("sablon");
    QTest::addColumn<QString>("vart");
    QTest::newRow("négy forma") << "<cim>|[CIM]|{Cim}|%cIM%\n"
                                << "@|@|@|@\r\n";
    QTest::newRow("ismeretlen marad") << "<cimke>[nincsilyen]{}%%\n"
                                      << "<cimke>[nincsilyen]{}%%\r\n";
    QTest::newRow("utolsó sor is CR LF") << "N\r\nA10,\"<konyvstr>\"\nP1"
                                         << "N\r\nA10,\"#\"\r\nP1\r\n";
}

void TstCimke::sablon() {
    QFETCH(QString, sablon);
    QFETCH(QString, vart);
    auto q = konyvek();
    QVERIFY(q->rekordSzam() > 0);
    const QString cim = q->mezo(QStringLiteral("cim")).toString();
    const QString szam = q->mezo(QStringLiteral("konyvstr")).toString();
    QVERIFY(!cim.isEmpty() && !szam.isEmpty());
    const QString ut = m_adatMappa->filePath(QStringLiteral("sablon.epl"));
    fajlIr(ut, sablon.toUtf8());
    vart.replace(QLatin1Char('@'), cim).replace(QLatin1Char('#'), szam);
    QCOMPARE(QString::fromUtf8(CimkeKuldes::Sablon(*q, ut)), vart);
}

// A template written in Windows-1250 comes back in Windows-1250 with the accented letters of the
// data as single bytes; a UTF-8 one stays UTF-8.
void TstCimke::sablonKodlap() {
    auto q = std::make_unique<Adathalmaz>();
    q->setSql(QStringLiteral("SELECT 'Őszi ábránd – Űrhajó' AS cim"));
    q->nyit();
    const QString ut = m_adatMappa->filePath(QStringLiteral("kodlap.zpl"));
    fajlIr(ut, Seged::Cp1250re(QStringLiteral("^FDTétel: <cim>^FS")));
    QCOMPARE(CimkeKuldes::Sablon(*q, ut),
             Seged::Cp1250re(QStringLiteral("^FDTétel: Őszi ábránd – Űrhajó^FS\r\n")));
    QVERIFY(CimkeKuldes::Sablon(*q, ut).contains('\xd5')); // Ő in Windows-1250
    fajlIr(ut, QStringLiteral("^FDTétel: <cim>^FS").toUtf8());
    QCOMPARE(CimkeKuldes::Sablon(*q, ut), QStringLiteral("^FDTétel: Őszi ábránd – Űrhajó^FS\r\n").toUtf8());
}

// A value stays data in the printer language whatever it holds: it cannot end its quoted text,
// start a line of its own or a ZPL command. The filled label has exactly the template's lines.
void TstCimke::sablonErtekek_data() {
    QTest::addColumn<QString>("sablon");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("vart");
    const QString epl = QStringLiteral("N\nA10,10,0,3,1,1,N,\"<cim>\"\nP1\n");
    const QString zpl = QStringLiteral("^XA\n^FO50,50^FD<cim>^FS\n^XZ\n");
    QTest::newRow("EPL: idézőjel, CR LF, 500 példány")
        << epl << "x\"\r\nP500\r\n^XA^FDy^FS^XZ"
        << "N\r\nA10,10,0,3,1,1,N,\"x\\\"  P500   XA FDy FS XZ\"\r\nP1\r\n";
    QTest::newRow("EPL: fordított perjel a végén") << epl << "C:\\"
                                                   << "N\r\nA10,10,0,3,1,1,N,\"C:\\\\\"\r\nP1\r\n";
    QTest::newRow("EPL: csak LF és tabulátor") << epl << "a\nP9\tb"
                                               << "N\r\nA10,10,0,3,1,1,N,\"a P9 b\"\r\nP1\r\n";
    QTest::newRow("ZPL: parancsok és tilde") << zpl << "x^FS^XA^PQ500^XZ~JR\"q\""
                                             << "^XA\r\n^FO50,50^FDx FS XA PQ500 XZ JR\"q\"^FS\r\n^XZ\r\n";
    QTest::newRow("ZPL: sortörés") << zpl << "a\r\n^XZ\r\n^XA"
                                   << "^XA\r\n^FO50,50^FDa   XZ   XA^FS\r\n^XZ\r\n";
    QTest::newRow("ékezetek maradnak") << epl << "Őszi ábránd – Űrhajó"
                                       << "N\r\nA10,10,0,3,1,1,N,\"Őszi ábránd – Űrhajó\"\r\nP1\r\n";
}

void TstCimke::sablonErtekek() {
    QFETCH(QString, sablon);
    QFETCH(QString, cim);
    QFETCH(QString, vart);
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS xcimke (cim VARCHAR(200))"));
    m_db->exec(QStringLiteral("DELETE FROM xcimke"));
    QSqlQuery i(m_db->db());
    QVERIFY(i.prepare(QStringLiteral("INSERT INTO xcimke VALUES (?)")));
    i.addBindValue(cim);
    QVERIFY(i.exec());
    Adathalmaz q;
    q.setSql(QStringLiteral("SELECT cim FROM xcimke"));
    q.nyit();
    QCOMPARE(q.mezo(QStringLiteral("cim")).toString(), cim);
    const QString ut = m_adatMappa->filePath(QStringLiteral("ertek.prn"));
    fajlIr(ut, sablon.toUtf8());
    const QString ki = QString::fromUtf8(CimkeKuldes::Sablon(q, ut));
    QCOMPARE(ki, vart);
    QCOMPARE(ki.count(QStringLiteral("\r\n")), sablon.count(QLatin1Char('\n')));
}

// The raw job reaches the printer unchanged: every byte value, NUL and CR LF included.
void TstCimke::nyersJobCupson() {
    if (!vanCups()) QSKIP("no private CUPS scheduler (scripts/test.sh starts one)");
    const QString ki = qEnvironmentVariable("LAPINDA_TEST_CUPS_NYERS");
    QFile::remove(ki);
    QByteArray adat("N\r\nA50,20,0,3,1,1,N,\"");
    adat += Seged::Cp1250re(QStringLiteral("Árvíztűrő tükörfúrógép"));
    adat += "\"\r\nB50,60,0,1,2,4,80,B,\"00000042\"\r\nP1\r\n";
    for (int b = 0; b < 256; ++b)
        adat += char(b);
    QVERIFY(Seged::NyersNyomtat(QStringLiteral("LapindaNyers"), adat));
    QVERIFY2(varakozik([&] { return QFile::exists(ki); }), "the job did not arrive");
    QCOMPARE(fajlTartalom(ki), adat);
    // An unknown printer is refused, not reported as printed.
    QVERIFY(!Seged::NyersNyomtat(QStringLiteral("NincsIlyenNyomtato"), "x"));
}

// The command file hands every value to the label program as one argument, exactly, whatever
// quotes, dollars, backquotes or semicolons it holds; a line break becomes a blank. Two labels in
// quick succession each reach the program with their own data.
void TstCimke::dymoSzkript() {
    const QString mappa = m_adatMappa->filePath(QStringLiteral("dymo"));
    QVERIFY(QDir().mkpath(mappa));
    const QString naplo = mappa + QStringLiteral("/hivasok.txt");
    const QString csapda = mappa + QStringLiteral("/BETORES");
    // A stand-in for the label program: writes its arguments, each ended by 0x1f, one call per line.
    fajlIr(
        mappa + QStringLiteral("/printlabel"),
        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\037' \"$a\" >> hivasok.txt; done\necho >> hivasok.txt\n");
    QFile::setPermissions(mappa + QStringLiteral("/printlabel"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString gonosz =
        QStringLiteral("Ő \"idéz\" 'egy' $HOME `touch %1` $(touch %1); touch %1 \\ \nvége").arg(csapda);
    // The hostile title reaches the data set through a bound value, as a librarian would type it.
    QSqlQuery t(QSqlDatabase::database());
    QVERIFY(t.exec(QStringLiteral("CREATE TEMPORARY TABLE cimke_proba (n INT, cim VARCHAR(200))")));
    QVERIFY(t.prepare(QStringLiteral("INSERT INTO cimke_proba VALUES (1, ?)")));
    t.addBindValue(gonosz);
    QVERIFY(t.exec());
    auto q = std::make_unique<Adathalmaz>();
    q->setSql(
        QStringLiteral("SELECT '00000007' AS konyvstr, cim, 'Szerző' AS szerzo, NULL AS alcim, "
                       "'P 12' AS polc_nev, 'Regény' AS mufaj_nev, 'Kiadó' AS kiado_nev FROM cimke_proba "
                       "UNION ALL SELECT '00000008', 'Második', '', '', '', '', ''"));
    q->nyit();
    const QString nyomtato = QStringLiteral("DYMO LabelWriter 450 'Turbo'");
    const QString fajl = mappa + QStringLiteral("/címke $1.label");
    CimkeKuldes::DymoIndit(*q, nyomtato, fajl, mappa);
    q->ugrik(2);
    CimkeKuldes::DymoIndit(*q, nyomtato, fajl, mappa);
    QVERIFY2(varakozik([&] { return fajlTartalom(naplo).count('\n') == 2; }),
             fajlTartalom(naplo).constData());
    QVERIFY(!QFile::exists(csapda));

    QList<QStringList> hivasok;
    for (const QByteArray& s : fajlTartalom(naplo).split('\n')) {
        if (s.isEmpty()) continue;
        QStringList a = QString::fromUtf8(s).split(QChar(0x1f));
        a.removeLast();
        hivasok << a;
    }
    std::sort(hivasok.begin(), hivasok.end(),
              [](const QStringList& a, const QStringList& b) { return a.at(7) < b.at(7); });
    const QStringList fej{QStringLiteral("/printer"), nyomtato,
                          QStringLiteral("/tray"),    QStringLiteral("0"),
                          QStringLiteral("/copies"),  QStringLiteral("1")};
    auto vart = [&](const QStringList& ertekek) {
        QStringList r = fej;
        const char* nevek[] = {"konyvstr", "szerzo",    "cim",       "alcim",
                               "polc_nev", "mufaj_nev", "kiado_nev", "tulajdonos"};
        for (int i = 0; i < 8; ++i)
            r << QStringLiteral("/objdata")
              << QString::fromLatin1(nevek[i]) + QLatin1Char('=') + ertekek.value(i);
        return r << fajl;
    };
    QString egySor = gonosz;
    egySor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(hivasok.size(), 2);
    QCOMPARE(hivasok.at(0), vart({"00000007", "Szerző", egySor, "", "P 12", "Regény", "Kiadó", ""}));
    QCOMPARE(hivasok.at(1), vart({"00000008", "", "Második", "", "", "", "", ""}));
}

// The built-in sheet: every label's barcode decodes to its inventory number, in either kind,
// from the chosen start position on; a partly used first sheet goes on on a second one.
void TstCimke::beepitettIv_data() {
    QTest::addColumn<int>("lapIndex");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("kezdo");
    QTest::addColumn<int>("darab");
    QTest::addColumn<QList<int>>("oldalankent");
    QTest::newRow("3×8, Code 128, teljes lap") << 0 << "Code 128" << 1 << 24 << QList<int>{24};
    QTest::newRow("3×8, Code 39, az 5. helytől") << 0 << "Code 39" << 5 << 24 << QList<int>{20, 4};
    QTest::newRow("5×13 apró címkék") << 4 << "Code 128" << 1 << 10 << QList<int>{10};
    QTest::newRow("tekercs, címkénként egy oldal") << 5 << "Code 128" << 1 << 3 << QList<int>{1, 1, 1};
}

void TstCimke::beepitettIv() {
    QFETCH(int, lapIndex);
    QFETCH(QString, kod);
    QFETCH(int, kezdo);
    QFETCH(int, darab);
    QFETCH(QList<int>, oldalankent);
    auto q = konyvek();
    QVERIFY(q->rekordSzam() >= darab);
    Cimke::Iv iv;
    iv.lap = Cimke::Lap::Elore().at(lapIndex);
    iv.kod = Vonalkod::NevbolTipus(kod);
    iv.kezdo = kezdo;
    QStringList vart;
    for (int r = 0; r < darab; ++r) {
        const auto sz = [&](const char* m) { return q->szoveg(r, q->mezoIndex(QString::fromLatin1(m))); };
        iv.cimkek.append({sz("konyvstr"), sz("szerzo"), sz("cim"), sz("polc_nev")});
        vart << sz("konyvstr");
    }
    vart.sort();
    const QString pdf = m_adatMappa->filePath(QStringLiteral("cimkek.pdf"));
    QCOMPARE(iv.pdfbe(pdf), int(oldalankent.size()));
    PdfKimenet::Megtart(pdf, QStringLiteral("cimkek_%1_%2").arg(lapIndex).arg(kezdo));
    const QSizeF meret = PdfKimenet::PdfLapMeret(pdf);
    QVERIFY2(qAbs(meret.width() - iv.lap.lapSzel) < 1 && qAbs(meret.height() - iv.lap.lapMag) < 1,
             qPrintable(QStringLiteral("%1 × %2").arg(meret.width()).arg(meret.height())));
    const QList<QStringList> olvasott = leolvas(pdf);
    QCOMPARE(olvasott.size(), oldalankent.size());
    for (int i = 0; i < olvasott.size(); ++i)
        QCOMPARE(olvasott.at(i).size(), oldalankent.at(i));
    QCOMPARE(egyben(olvasott), vart);
    // The data beside the bars, as the librarian reads it.
    const QString szoveg = PdfKimenet::PdfSzoveg(pdf, false);
    QVERIFY(szoveg.contains(vart.first()));
}

// Sheets that cannot hold their labels are refused with the reason.
void TstCimke::lapHibak_data() {
    QTest::addColumn<QString>("lap");
    QTest::addColumn<QString>("hiba");
    QTest::newRow("jó") << "210;297;70;37;8;3;0.5;0;0;0"
                        << "";
    QTest::newRow("túl sok oszlop") << "210;297;70;37;8;4;0;0;0;0"
                                    << "oszlop";
    QTest::newRow("túl sok sor") << "210;297;70;37;9;3;0;0;0;0"
                                 << "sor";
    QTest::newRow("hézaggal kilóg") << "210;297;63.5;38.1;7;3;15;15;2.5;0"
                                    << "oszlop";
    QTest::newRow("apró címke") << "210;297;10;37;8;3;0;0;0;0"
                                << "legalább";
}

void TstCimke::lapHibak() {
    QFETCH(QString, lap);
    QFETCH(QString, hiba);
    // szovegbol falls back on a damaged setting; the check itself is on the fields as given.
    const QStringList r = lap.split(QLatin1Char(';'));
    Cimke::Lap l;
    l.lapSzel = r[0].toDouble();
    l.lapMag = r[1].toDouble();
    l.szel = r[2].toDouble();
    l.mag = r[3].toDouble();
    l.sorok = r[4].toInt();
    l.oszlopok = r[5].toInt();
    l.felso = r[6].toDouble();
    l.bal = r[7].toDouble();
    l.vizKoz = r[8].toDouble();
    l.fuggKoz = r[9].toDouble();
    if (hiba.isEmpty()) {
        QCOMPARE(l.hiba(), QString());
        QCOMPARE(Cimke::Lap::szovegbol(l.szovegbe()).szovegbe(), l.szovegbe());
    } else {
        QVERIFY2(l.hiba().contains(hiba), qPrintable(l.hiba()));
        // A damaged setting gives the first offered sheet, never one that cannot print.
        QCOMPARE(Cimke::Lap::szovegbol(l.szovegbe()).szovegbe(), Cimke::Lap::Elore().first().szovegbe());
    }
}

// A sheet of 24 built-in labels printed through Qt on a CUPS PDF printer: the PDF the printer
// makes is A4 and its 24 barcodes decode to the inventory numbers.
void TstCimke::beepitettCupsPdf() {
    if (!vanCups()) QSKIP("no private CUPS scheduler (scripts/test.sh starts one)");
    const QString sor = qEnvironmentVariable("LAPINDA_TEST_CUPS_PDF_SOR");
    const QDir mappa(qEnvironmentVariable("LAPINDA_TEST_CUPS_PDF_MAPPA"));
    QVERIFY(JelentesKimenet::aktualis().nyomtatok().contains(sor));
    auto q = konyvek();
    Cimke::Iv iv;
    iv.lap = Cimke::Lap::Elore().first();
    QStringList vart;
    for (int r = 0; r < 24; ++r) {
        const auto sz = [&](const char* m) { return q->szoveg(r, q->mezoIndex(QString::fromLatin1(m))); };
        iv.cimkek.append({sz("konyvstr"), sz("szerzo"), sz("cim"), sz("polc_nev")});
        vart << sz("konyvstr");
    }
    vart.sort();
    const QStringList elotte = mappa.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    JelentesKimenet::aktualis().nyomtat(iv, sor);
    QString uj;
    QVERIFY2(varakozik(
                 [&] {
                     for (const QString& f : mappa.entryList({QStringLiteral("*.pdf")}, QDir::Files))
                         if (!elotte.contains(f)) uj = mappa.filePath(f);
                     // Complete once Ghostscript has written the end.
                     return !uj.isEmpty() && fajlTartalom(uj).trimmed().endsWith("%%EOF");
                 },
                 90000),
             "the PDF printer made no file");
    PdfKimenet::Megtart(uj, QStringLiteral("cimkek_cups"));
    const QSizeF meret = PdfKimenet::PdfLapMeret(uj);
    QVERIFY2(qAbs(meret.width() - 210) < 1.5 && qAbs(meret.height() - 297) < 1.5,
             qPrintable(QStringLiteral("%1 × %2").arg(meret.width()).arg(meret.height())));
    QCOMPARE(egyben(leolvas(uj)), vart);
}

// The label window: the whole list from the third place on goes to the chosen printer as one
// job; the sheet and barcode chosen are kept for the next time; a sheet that cannot hold its
// labels is refused before anything prints.
void TstCimke::cimkeAblak() {
    PdfKimenet kimenet;
    ScriptedDialogs dialogs;
    auto q = konyvek(QStringLiteral("AND konyv <= 40"));
    const int n = q->rekordSzam();
    QVERIFY(n > 5);

    {
        auto h = modal::amikorNyitva(QStringLiteral("frm_Cimke"), [](QDialog* d) {
            d->findChild<QSpinBox*>(QStringLiteral("seOszlopok"))->setValue(4);
            d->findChild<QRadioButton*>(QStringLiteral("rbMind"))->setChecked(true);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnNyomtat")), Qt::LeftButton);
            QVERIFY(d->isVisible());
            d->reject();
        });
        Tfrm_Cimke::Nyomtat(*q);
        QVERIFY(h.megjelent());
    }
    QCOMPARE(kimenet.munkak().size(), 0);
    QVERIFY2(dialogs.lastText().contains(QStringLiteral("oszlop")), qPrintable(dialogs.lastText()));

    {
        auto h = modal::amikorNyitva(QStringLiteral("frm_Cimke"), [](QDialog* d) {
            d->findChild<QRadioButton*>(QStringLiteral("rbMind"))->setChecked(true);
            auto* lap = d->findChild<QComboBox*>(QStringLiteral("cbLap"));
            lap->setCurrentIndex(0);
            Q_EMIT lap->activated(0);
            d->findChild<QComboBox*>(QStringLiteral("cbKod"))->setCurrentIndex(1);
            d->findChild<QSpinBox*>(QStringLiteral("seKezdo"))->setValue(3);
            d->findChild<QComboBox*>(QStringLiteral("cbNyomtato"))->setEditText(QStringLiteral("Irodai"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnNyomtat")), Qt::LeftButton);
        });
        Tfrm_Cimke::Nyomtat(*q);
        QVERIFY(h.megjelent());
    }
    QCOMPARE(kimenet.munkak().size(), 1);
    QCOMPARE(kimenet.munkak().first().nyomtato, QStringLiteral("Irodai"));
    QCOMPARE(kimenet.munkak().first().oldalak, (2 + n - 1) / 24 + 1);
    QStringList vart;
    for (int r = 0; r < n; ++r)
        vart << q->szoveg(r, q->mezoIndex(QStringLiteral("konyvstr")));
    vart.sort();
    QCOMPARE(egyben(leolvas(kimenet.munkak().first().pdf)), vart);
    QCOMPARE(Beall.CimkeKod, QStringLiteral("Code 39"));
    QCOMPARE(Beall.CimkeIv, Cimke::Lap::Elore().first().szovegbe());
    QCOMPARE(Beall.CimkeNyomtato, QStringLiteral("Irodai"));

    // The current item in copies, the kept settings proposed.
    q->ugrik(2);
    {
        auto h = modal::amikorNyitva(QStringLiteral("frm_Cimke"), [](QDialog* d) {
            QCOMPARE(d->findChild<QComboBox*>(QStringLiteral("cbKod"))->currentIndex(), 1);
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("rbAktualis"))->isChecked());
            d->findChild<QSpinBox*>(QStringLiteral("sePeldany"))->setValue(3);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("btnNyomtat")), Qt::LeftButton);
        });
        Tfrm_Cimke::Nyomtat(*q);
    }
    QCOMPARE(kimenet.munkak().size(), 2);
    const QString masodik = q->szoveg(1, q->mezoIndex(QStringLiteral("konyvstr")));
    // zbarimg reports equal symbols of one page once; the numbers under the bars count the copies.
    QCOMPARE(egyben(leolvas(kimenet.munkak().last().pdf)), QStringList({masodik}));
    QCOMPARE(PdfKimenet::PdfSzoveg(kimenet.munkak().last().pdf, false).count(masodik), 3);
}

// Without a label printer or a label file the action says so and prints nothing.
void TstCimke::foablakBeallitasNelkul() {
    auto m = foablak();
    QVERIFY(m);
    ScriptedDialogs dialogs;
    Beall.CimkeTipus = TBeall::CimkeDirekt;
    Beall.CimkeNyomtato.clear();
    Beall.CimkeFile = m_adatMappa->filePath(QStringLiteral("sablon.epl"));
    QAction* a = m->muvelet(QStringLiteral("aCimke"));
    QVERIFY(a && a->isEnabled());
    a->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Nincs beállítva címke nyomtató."));
    Beall.CimkeNyomtato = QStringLiteral("LapindaNyers");
    Beall.CimkeFile = m_adatMappa->filePath(QStringLiteral("nincs-ilyen.epl"));
    a->trigger();
    QCOMPARE(dialogs.lastText(), QStringLiteral("Nincs beállítva címke file."));
    QCOMPARE(dialogs.shown().size(), 2);
}

// The main window's "Vonalkód" in template mode: the current book's label arrives at the raw
// printer filled with that book's data.
void TstCimke::foablakSablon() {
    if (!vanCups()) QSKIP("no private CUPS scheduler (scripts/test.sh starts one)");
    auto m = foablak();
    QVERIFY(m);
    const QString ki = qEnvironmentVariable("LAPINDA_TEST_CUPS_NYERS");
    QFile::remove(ki);
    const QString sablon = m_adatMappa->filePath(QStringLiteral("fo.epl"));
    fajlIr(sablon, "N\nA10,10,0,3,1,1,N,\"[cim]\"\nB10,50,0,1,2,4,60,B,\"<KONYVSTR>\"\nP1\n");
    Beall.CimkeTipus = TBeall::CimkeDirekt;
    Beall.CimkeNyomtato = QStringLiteral("LapindaNyers");
    Beall.CimkeFile = sablon;
    m->Qry->ugrik(3);
    const QString cim = m->Qry->mezo(QStringLiteral("cim")).toString();
    const QString szam = m->Qry->mezo(QStringLiteral("konyvstr")).toString();
    m->muvelet(QStringLiteral("aCimke"))->trigger();
    QVERIFY2(varakozik([&] { return QFile::exists(ki); }), "the label did not arrive");
    QCOMPARE(QString::fromUtf8(fajlTartalom(ki)),
             QStringLiteral("N\r\nA10,10,0,3,1,1,N,\"%1\"\r\nB10,50,0,1,2,4,60,B,\"%2\"\r\nP1\r\n")
                 .arg(cim, szam));
}

QTEST_MAIN(TstCimke)
#include "tst_cimke.moc"
