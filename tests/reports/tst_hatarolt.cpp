// The export of a list: delimited text (header, separators, markers, memos, refusal of values that
// would shift the columns, stopping), the clipboard form, the XML packet, the spreadsheet, the
// export window, and where it is opened from (the print-type dialog, the main window's aExcelbe).
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "core/Adathalmaz.h"
#include "core/HataroltIro.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "reports/Hatarolt.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QXmlStreamReader>

using testsupport::RecordingLauncher;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

QByteArray olvas(const QString& f) {
    QFile file(f);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The fields of a line written with a marker: separators inside a marked value do not split it,
// a doubled marker is one marker.
QStringList mezokJelolve(const QString& sor, QChar elv, QChar jel) {
    QStringList out;
    QString akt;
    bool benne = false;
    for (int i = 0; i < sor.size(); ++i) {
        const QChar c = sor[i];
        if (benne) {
            if (c == jel && i + 1 < sor.size() && sor[i + 1] == jel) {
                akt += jel;
                ++i;
            } else if (c == jel) {
                benne = false;
            } else {
                akt += c;
            }
        } else if (c == jel) {
            benne = true;
        } else if (c == elv) {
            out << akt;
            akt.clear();
        } else {
            akt += c;
        }
    }
    out << akt;
    return out;
}

// A delimited file (Windows-1250) as an independent reader, Python's csv module, reads it.
QList<QStringList> csvOlvas(const QString& f, QChar elv) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv,json,sys\n"
                            "print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='cp1250',newline=''),"
                            "delimiter=sys.argv[2]))))"),
             f, QString(elv)});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QList<QStringList> sorok;
    for (const QJsonValue& s : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList sor;
        for (const QJsonValue& m : s.toArray())
            sor << m.toString();
        sorok << sor;
    }
    return sorok;
}

// One row of texts held in memory: values no database returns (a lone surrogate) reach the
// writers through it.
class SzovegSor : public SorForras {
public:
    SzovegSor(QStringList nevek, QStringList ertekek)
        : m_nevek(std::move(nevek)), m_ertekek(std::move(ertekek)) {}
    bool aktiv() const override { return true; }
    int rekordSzam() const override { return 1; }
    int aktualisSor() const override { return 0; }
    bool ugrik(int recNo) override { return recNo == 1; }
    int mezoSzam() const override { return int(m_nevek.size()); }
    int mezoIndex(const QString& field) const override {
        return int(m_nevek.indexOf(field)); // exact: enough here
    }
    QString mezoNev(int column) const override { return m_nevek.value(column); }
    QMetaType mezoTipus(int) const override { return QMetaType::fromType<QString>(); }
    QVariant ertek(int, int column) const override { return m_ertekek.value(column); }
    QString szoveg(int, int column) const override { return m_ertekek.value(column); }
    QString kulcsMezo() const override { return QString(); }
    bool keres(const QString&, const QVariant&) override { return false; }
    bool keresElotag(const QString&, const QString&) override { return false; }

private:
    QStringList m_nevek, m_ertekek;
};

QList<bool> mind(int n, bool b = true) {
    return QList<bool>(n, b);
}

} // namespace

class TstHatarolt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fajlFormatum_data();
    void fajlFormatum();
    void kepletszeruErtekek_data();
    void kepletszeruErtekek();
    void jeloloNelkulHatarolo();
    void megallitasMegtartja();
    void vagolap();
    void xmlCsomag();
    void xmlNevekErtekek_data();
    void xmlNevekErtekek();
    void visszatoltes();

    void ablakAlapokEsExport();
    void ablakHataroloErtek();
    void ablakTallozas();
    void ablakMegallit();
    void ablakVagolapra();
    void ablakMegnyitasUtana();
    void ablakMunkalap();
    void ablakMunkalapHosszuNul();
    void ablakHianyzoMappa();

    void foablakExcelbe();
    void foablakFeliratok();

private:
    std::unique_ptr<Adathalmaz> minta();
    // The workbook `f` read back by a spreadsheet reader (python3-openpyxl): per row the cells as
    // type:value:bold, joined by "|", CR and LF shown as <CR> and <LF>.
    QStringList munkalapSorok(const QString& f);
    // Runs the export window on `q`; `lepesek` drive it.
    void ablak(SorForras& q, std::function<void(QDialog*)> lepesek);

    std::unique_ptr<QTemporaryDir> m_adatMappa;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_mappa;
};

void TstHatarolt::initTestCase() {
    MindentTelepit();
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("hat"), QStringLiteral("fixture"));
    QSqlDatabase d = m_db->db();
    maint::DemoAdatok::betolt(d);
    m_db->exec(QStringLiteral("CREATE TABLE xminta (id INT PRIMARY KEY, nev VARCHAR(60), megj TEXT, "
                              "ar DECIMAL(10,2), datum DATE, kep BLOB)"));
    m_db->exec(QString::fromUtf8("INSERT INTO xminta VALUES "
                                 "(1, 'Árvíztűrő tükörfúrógép', 'első sor\\r\\nmásodik; sor', 12.50, "
                                 "'2024-03-05', NULL),"
                                 "(2, 'Kovács \"Öcsi\" János', NULL, NULL, NULL, x'0102'),"
                                 "(3, 'Pék; Pál', 'egy\\nkettő\\\\három\\tnégy', 3.00, '2023-12-31', NULL)"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstHatarolt::cleanupTestCase() {
    m_db.reset();
    m_adatMappa.reset();
}

void TstHatarolt::init() {
    m_mappa = std::make_unique<QTemporaryDir>();
    QVERIFY(m_mappa->isValid());
}

std::unique_ptr<Adathalmaz> TstHatarolt::minta() {
    auto q = std::make_unique<Adathalmaz>();
    q->setSql(QStringLiteral("SELECT id, nev, megj, ar, datum, kep\nFROM xminta\nORDER BY id;"));
    q->nyit();
    return q;
}

// Round trip: the delimited file (";" and no marker, the field names in the header) loads back
// through the program's own delimited import into an empty table of the same columns with every
// value exact: Hungarian letters, quotes, negative and fractional numbers, dates, NULLs.
void TstHatarolt::visszatoltes() {
    m_db->exec(
        QStringLiteral("CREATE TABLE xoda (id INT, nev VARCHAR(80), db INT, ar DECIMAL(12,2), datum DATE)"));
    m_db->exec(QStringLiteral("CREATE TABLE xvissza LIKE xoda"));
    m_db->exec(QString::fromUtf8("INSERT INTO xoda VALUES "
                                 "(1, 'Árvíztűrő tükörfúrógép ŐŰőű', 12, 5190.50, '2024-03-05'),"
                                 "(2, 'Kovács \"Öcsi\" O''Brien', -3, -0.25, NULL),"
                                 "(3, NULL, NULL, NULL, '1999-12-31'),"
                                 "(4, 'Zöld & <kék> 100% $HOME', 2147483647, 9999999999.99, '2026-02-28')"));
    Adathalmaz q;
    q.setSql(QStringLiteral("SELECT id, nev, db, ar, datum\nFROM xoda\nORDER BY id;"));
    q.nyit();
    HataroltIro::Beallitas b;
    b.kivalasztott = QList<bool>(q.mezoSzam(), true);
    b.elvalaszto = QLatin1Char(';');
    b.eredetiNevek = true;
    const QString f = m_mappa->filePath(QStringLiteral("oda.csv"));
    QCOMPARE(HataroltIro::fajlba(q, f, b).adatSorok, 4);
    QCOMPARE(KozosDB::HataroltBetolt(f, QStringLiteral("xvissza")), 4);
    const QString kulonbseg =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM xoda EXCEPT SELECT * FROM xvissza) k");
    QSqlQuery e(m_db->db());
    QVERIFY(e.exec(kulonbseg));
    QVERIFY(e.next());
    QCOMPARE(e.value(0).toInt(), 0);
    QVERIFY(e.exec(QStringLiteral("SELECT COUNT(*) FROM xvissza")));
    QVERIFY(e.next());
    QCOMPARE(e.value(0).toInt(), 4);
}

void TstHatarolt::ablak(SorForras& q, std::function<void(QDialog*)> lepesek) {
    auto w = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), std::move(lepesek));
    Hatarolt::Export(q);
    QVERIFY(w.megjelent());
}

// The file exactly: Windows-1250, CR LF after every line, the marker around every value and doubled
// inside, memos folded (line breaks as \n, backslash doubled, the separator turned into ','),
// blobs and unticked memos as BLOB, NULL as empty.
void TstHatarolt::fajlFormatum_data() {
    QTest::addColumn<QString>("elv");
    QTest::addColumn<QString>("jel");
    QTest::addColumn<QList<bool>>("mezok");
    QTest::addColumn<bool>("tobbsoros");
    QTest::addColumn<bool>("fejlecNelkul");
    QTest::addColumn<QStringList>("vart");

    QTest::newRow("pontosvessző, idézőjel, fejléc")
        << ";"
        << "\"" << mind(6) << true << false
        << QStringList{
               QStringLiteral("\"id\";\"nev\";\"megj\";\"ar\";\"datum\";\"kep\""),
               QStringLiteral("\"1\";\"Árvíztűrő tükörfúrógép\";\"első sor\\nmásodik, sor\";\"12.50\";"
                              "\"2024.03.05\";\"BLOB\""),
               QStringLiteral("\"2\";\"Kovács \"\"Öcsi\"\" János\";\"\";\"\";\"\";\"BLOB\""),
               QStringLiteral("\"3\";\"Pék; Pál\";\"egy\\nkettő\\\\három\tnégy\";\"3.00\";\"2023.12.31\";"
                              "\"BLOB\"")};
    QTest::newRow("tabulátor, semmi, fejléc nélkül, két mező")
        << "\t"
        << "" << QList<bool>{false, true, false, true, false, false} << true << true
        << QStringList{QStringLiteral("Árvíztűrő tükörfúrógép\t12.50"),
                       QStringLiteral("Kovács \"Öcsi\" János\t"), QStringLiteral("Pék; Pál\t3.00")};
    QTest::newRow("cső, aposztróf, memó nélkül")
        << "|"
        << "'" << QList<bool>{true, false, true} << false << false
        << QStringList{QStringLiteral("'id'|'megj'"), QStringLiteral("'1'|'BLOB'"),
                       QStringLiteral("'2'|'BLOB'"), QStringLiteral("'3'|'BLOB'")};
    QTest::newRow("tabulátor, memóban tabulátor")
        << "\t"
        << "" << QList<bool>{true, false, true} << true << true
        << QStringList{QStringLiteral("1\telső sor\\nmásodik; sor"), QStringLiteral("2\t"),
                       QStringLiteral("3\tegy\\nkettő\\\\három,négy")};
    QTest::newRow("egy mező sincs") << ";"
                                    << "\"" << mind(6, false) << true << false
                                    << QStringList{QString(), QString(), QString(), QString()};
}

void TstHatarolt::fajlFormatum() {
    QFETCH(QString, elv);
    QFETCH(QString, jel);
    QFETCH(QList<bool>, mezok);
    QFETCH(bool, tobbsoros);
    QFETCH(bool, fejlecNelkul);
    QFETCH(QStringList, vart);
    auto q = minta();
    q->ugrik(2);
    HataroltIro::Beallitas b;
    b.kivalasztott = mezok;
    b.elvalaszto = elv[0];
    b.jelolo = jel.isEmpty() ? QChar() : jel[0];
    b.tobbsoros = tobbsoros;
    b.fejlecNelkul = fejlecNelkul;
    const QString f = m_mappa->filePath(QStringLiteral("ki.csv"));
    const HataroltIro::Eredmeny e = HataroltIro::fajlba(*q, f, b);
    QCOMPARE(e.adatSorok, 3);
    QVERIFY(!e.megallitva);
    const QByteArray bajtok = olvas(f);
    QByteArray vartBajtok;
    for (const QString& s : vart)
        vartBajtok += Seged::Cp1250re(s) + "\r\n";
    QCOMPARE(bajtok, vartBajtok);
    // Windows-1250: ő is the single byte F5.
    if (vart.join(QString()).contains(QStringLiteral("ő"))) QVERIFY(bajtok.contains('\xF5'));
    // Every line has as many columns as the header.
    const QString szoveg = Seged::Cp1250bol(bajtok);
    QStringList sorok = szoveg.split(QStringLiteral("\r\n"));
    QCOMPARE(sorok.takeLast(), QString());
    const int oszlopok = int(mezok.count(true));
    for (const QString& s : sorok) {
        if (oszlopok == 0) {
            QCOMPARE(s, QString());
            continue;
        }
        const QStringList m = jel.isEmpty() ? s.split(elv[0]) : mezokJelolve(s, elv[0], jel[0]);
        QCOMPARE(m.size(), oszlopok);
    }
    // The list stays where it was.
    QCOMPARE(q->pozicio(), 2);
}

// A text a spreadsheet would run as a formula gets a leading apostrophe, in the file and on the
// clipboard alike; a number column keeps its negative number as a number; a text that only holds
// such a character further on stays as it is.
void TstHatarolt::kepletszeruErtekek_data() {
    QTest::addColumn<QString>("ertek");
    QTest::addColumn<QString>("fajlban");   // ";" and no marker
    QTest::addColumn<QString>("vagolapon"); // tab and no marker
    const QString hiv = QStringLiteral("=HYPERLINK(\"http://x.hu/?a=1\",\"katt\")");
    QTest::newRow("HYPERLINK") << hiv << "'" + hiv << "'" + hiv;
    QTest::newRow("DDE") << "=cmd|' /C calc'!A0"
                         << "'=cmd|' /C calc'!A0"
                         << "'=cmd|' /C calc'!A0";
    QTest::newRow("plusz") << "+1+1"
                           << "'+1+1"
                           << "'+1+1";
    QTest::newRow("kukac") << "@SUM(1)"
                           << "'@SUM(1)"
                           << "'@SUM(1)";
    QTest::newRow("mínusz") << "-2+3"
                            << "'-2+3"
                            << "'-2+3";
    QTest::newRow("tabulátor elöl") << "\t=1+1"
                                    << "'\t=1+1"
                                    << "\"'\t=1+1\"";
    QTest::newRow("CR elöl") << "\r=1+1"
                             << "'\\n=1+1"
                             << "'\\n=1+1";
    QTest::newRow("határolóval") << "=1;2"
                                 << "\"'=1;2\""
                                 << "'=1;2";
    QTest::newRow("csak belül") << "a=1+1 @x"
                                << "a=1+1 @x"
                                << "a=1+1 @x";
}

void TstHatarolt::kepletszeruErtekek() {
    QFETCH(QString, ertek);
    QFETCH(QString, fajlban);
    QFETCH(QString, vagolapon);
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS xkeplet (szoveg VARCHAR(200), szam INT)"));
    m_db->exec(QStringLiteral("DELETE FROM xkeplet"));
    QSqlQuery i(m_db->db());
    QVERIFY(i.prepare(QStringLiteral("INSERT INTO xkeplet VALUES (?, -5)")));
    i.addBindValue(ertek);
    QVERIFY2(i.exec(), qPrintable(i.lastError().text()));
    Adathalmaz q;
    q.setSql(QStringLiteral("SELECT szoveg, szam\nFROM xkeplet"));
    q.nyit();
    HataroltIro::Beallitas b;
    b.kivalasztott = mind(2);
    b.elvalaszto = QLatin1Char(';');
    const QString f = m_mappa->filePath(QStringLiteral("keplet.csv"));
    try {
        HataroltIro::fajlba(q, f, b);
    } catch (const std::exception& h) {
        QFAIL(h.what());
    }
    QCOMPARE(Seged::Cp1250bol(olvas(f)),
             QStringLiteral("szoveg;szam\r\n") + fajlban + QStringLiteral(";-5\r\n"));
    QCOMPARE(HataroltIro::vagolapSzoveg(q, b),
             QStringLiteral("szoveg\tszam\r\n") + vagolapon + QStringLiteral("\t-5"));
}

// Without a marker a value that holds the separator is put in double quotes (a quote inside
// doubled), so that its line keeps its columns: with the comma every item with two authors is
// written; the export is never refused for it.
void TstHatarolt::jeloloNelkulHatarolo() {
    // Two authors under the comma; a value that opens with a quote is quoted too.
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS xszerzok (szerzo VARCHAR(100), cim VARCHAR(100))"));
    m_db->exec(QStringLiteral("DELETE FROM xszerzok"));
    m_db->exec(QString::fromUtf8("INSERT INTO xszerzok VALUES ('Kovács Anna, Nagy Béla', 'Közös \"mű\"'),"
                                 "('Szabó Éva', '\"Idézet\", avagy cím')"));
    Adathalmaz sz;
    sz.setSql(QStringLiteral("SELECT szerzo, cim\nFROM xszerzok\nORDER BY szerzo"));
    sz.nyit();
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("hatarolo.csv"));
    const QString f2 = m_mappa->filePath(QStringLiteral("szerzok.csv"));
    HataroltIro::Beallitas b;
    b.kivalasztott = {true, true};
    try {
        QCOMPARE(HataroltIro::fajlba(*q, f, b).adatSorok, 3);
        b.elvalaszto = QLatin1Char(',');
        QCOMPARE(HataroltIro::fajlba(sz, f2, b).adatSorok, 2);
    } catch (const std::exception& h) {
        QFAIL(h.what());
    }
    QCOMPARE(Seged::Cp1250bol(olvas(f)),
             QStringLiteral(
                 "id;nev\r\n1;Árvíztűrő tükörfúrógép\r\n2;Kovács \"Öcsi\" János\r\n3;\"Pék; Pál\"\r\n"));
    QCOMPARE(Seged::Cp1250bol(olvas(f2)),
             QStringLiteral("szerzo,cim\r\n\"Kovács Anna, Nagy Béla\",Közös \"mű\"\r\n"
                            "Szabó Éva,\"\"\"Idézet\"\", avagy cím\"\r\n"));
    // Read back by a CSV reader of its own (Python's), every line has two columns and every value
    // is whole.
    QCOMPARE(csvOlvas(f2, QLatin1Char(',')),
             (QList<QStringList>{{QStringLiteral("szerzo"), QStringLiteral("cim")},
                                 {QStringLiteral("Kovács Anna, Nagy Béla"), QStringLiteral("Közös \"mű\"")},
                                 {QStringLiteral("Szabó Éva"), QStringLiteral("\"Idézet\", avagy cím")}}));
}

// A stop keeps what was collected and saves it.
void TstHatarolt::megallitasMegtartja() {
    auto q = minta();
    HataroltIro::Beallitas b;
    b.kivalasztott = {true, true};
    b.jelolo = QLatin1Char('"');
    const QString f = m_mappa->filePath(QStringLiteral("fel.csv"));
    QList<int> latott;
    const auto e = HataroltIro::fajlba(*q, f, b, [&](int sor, int osszes) {
        latott << sor;
        return !(sor == 2 && osszes == 3);
    });
    QVERIFY(e.megallitva);
    QCOMPARE(e.adatSorok, 2);
    QCOMPARE(latott, (QList<int>{0, 1, 2}));
    QCOMPARE(
        Seged::Cp1250bol(olvas(f)),
        QStringLiteral(
            "\"id\";\"nev\"\r\n\"1\";\"Árvíztűrő tükörfúrógép\"\r\n\"2\";\"Kovács \"\"Öcsi\"\" János\"\r\n"));
}

// The clipboard form: tab and no marker whatever the choices say, tabs in memos as ',', the
// lines joined with CR LF.
void TstHatarolt::vagolap() {
    auto q = minta();
    HataroltIro::Beallitas b;
    b.kivalasztott = {true, true, true};
    b.elvalaszto = QLatin1Char(';');
    b.jelolo = QLatin1Char('"');
    QCOMPARE(HataroltIro::vagolapSzoveg(*q, b),
             QStringLiteral("id\tnev\tmegj\r\n1\tÁrvíztűrő tükörfúrógép\telső sor\\nmásodik; sor\r\n"
                            "2\tKovács \"Öcsi\" János\t\r\n3\tPék; Pál\tegy\\nkettő\\\\három,négy"));
}

// The XML packet: every field with its type, every row, NULL left out, UTF-8.
void TstHatarolt::xmlCsomag() {
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("ki.xml"));
    HataroltIro::xmlbe(*q, f);
    QXmlStreamReader r(olvas(f));
    QList<QXmlStreamAttributes> mezok, sorok;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("FIELD")) mezok << r.attributes();
        if (r.name() == QLatin1String("ROW")) sorok << r.attributes();
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString()));
    QCOMPARE(mezok.size(), 6);
    QCOMPARE(mezok[3].value(QStringLiteral("fieldtype")).toString(), QStringLiteral("r8"));
    QCOMPARE(mezok[4].value(QStringLiteral("fieldtype")).toString(), QStringLiteral("date"));
    QCOMPARE(sorok.size(), 3);
    QCOMPARE(sorok[0].value(QStringLiteral("nev")).toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    QCOMPARE(sorok[0].value(QStringLiteral("megj")).toString(), QStringLiteral("első sor\r\nmásodik; sor"));
    QCOMPARE(sorok[0].value(QStringLiteral("datum")).toString(), QStringLiteral("20240305"));
    QVERIFY(!sorok[0].hasAttribute(QStringLiteral("kep")));
    QCOMPARE(sorok[1].value(QStringLiteral("kep")).toString(), QStringLiteral("0102"));
    QVERIFY(!sorok[1].hasAttribute(QStringLiteral("ar")));
}

// Any query gives a well-formed packet, as a real XML reader sees it: a field name that is no
// valid XML name, or is one twice, gets a valid, unique attribute name (its own name kept as
// fieldname); characters XML cannot hold become U+FFFD, characters beyond U+FFFF stay.
void TstHatarolt::xmlNevekErtekek_data() {
    QTest::addColumn<QString>("sql"); // empty: the row of `nevek` and `ertekek` held in memory
    QTest::addColumn<QStringList>("nevek");
    QTest::addColumn<QStringList>("ertekek");
    QTest::addColumn<QStringList>("attrnevek");
    QTest::addColumn<QStringList>("mezonevek"); // "" where no fieldname is written
    QTest::addColumn<QStringList>("vart");
    const QStringList nincs;
    const QString fffd(QChar::ReplacementCharacter);
    QTest::newRow("szóköz") << "SELECT 'x' AS `a b`" << nincs << nincs << QStringList{"a_b"}
                            << QStringList{"a b"} << QStringList{"x"};
    QTest::newRow("számmal kezdődik") << "SELECT 1 AS `1st`" << nincs << nincs << QStringList{"_1st"}
                                      << QStringList{"1st"} << QStringList{"1"};
    QTest::newRow("kétszer") << "SELECT 1 AS nev, 2 AS nev" << nincs << nincs << QStringList{"nev", "nev_2"}
                             << QStringList{"", "nev"} << QStringList{"1", "2"};
    QTest::newRow("ütközés") << "SELECT 1 AS `a b`, 2 AS a_b" << nincs << nincs << QStringList{"a_b", "a_b_2"}
                             << QStringList{"a b", "a_b"} << QStringList{"1", "2"};
    QTest::newRow("xmlns, kettőspont")
        << "SELECT 1 AS xmlns, 2 AS `ns:név`" << nincs << nincs << QStringList{"_xmlns", "ns_név"}
        << QStringList{"xmlns", "ns:név"} << QStringList{"1", "2"};
    QTest::newRow("U+0001") << QString::fromUtf8(
                                   "SELECT CONVERT(CONCAT('a', CHAR(1), 'b\tc') USING utf8mb4) AS `v\x01`")
                            << nincs << nincs << QStringList{"v_"} << QStringList{"v" + fffd}
                            << QStringList{"a" + fffd + "b\tc"};
    QTest::newRow("magányos helyettesítő")
        << QString() << QStringList{"cim"}
        << QStringList{QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xFFFF) +
                       QString::fromUtf8("😀") + QChar(0xDC00)}
        << QStringList{"cim"} << QStringList{""}
        << QStringList{QStringLiteral("a") + fffd + QStringLiteral("b") + fffd + QString::fromUtf8("😀") +
                       fffd};
}

void TstHatarolt::xmlNevekErtekek() {
    QFETCH(QString, sql);
    QFETCH(QStringList, nevek);
    QFETCH(QStringList, ertekek);
    QFETCH(QStringList, attrnevek);
    QFETCH(QStringList, mezonevek);
    QFETCH(QStringList, vart);
    std::unique_ptr<SorForras> forras;
    if (sql.isEmpty()) {
        forras = std::make_unique<SzovegSor>(nevek, ertekek);
    } else {
        auto q = std::make_unique<Adathalmaz>();
        q->setSql(sql);
        q->nyit();
        forras = std::move(q);
    }
    const QString f = m_mappa->filePath(QStringLiteral("nevek.xml"));
    try {
        HataroltIro::xmlbe(*forras, f);
    } catch (const std::exception& h) {
        QFAIL(h.what());
    }
    QXmlStreamReader r(olvas(f));
    QStringList attr, mezo;
    QList<QXmlStreamAttributes> sorok;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("FIELD")) {
            attr << r.attributes().value(QStringLiteral("attrname")).toString();
            mezo << r.attributes().value(QStringLiteral("fieldname")).toString();
        }
        if (r.name() == QLatin1String("ROW")) sorok << r.attributes();
    }
    QVERIFY2(!r.hasError(), qPrintable(r.errorString() + QStringLiteral(" @%1").arg(r.lineNumber())));
    QCOMPARE(attr, attrnevek);
    QCOMPARE(mezo, mezonevek);
    QCOMPARE(sorok.size(), 1);
    QCOMPARE(sorok[0].size(), qsizetype(vart.size()));
    for (int i = 0; i < vart.size(); ++i)
        QCOMPARE(sorok[0].value(attrnevek[i]).toString(), vart[i]);
}

// The window's defaults, then an export with the quote marker and no header, reported as ready;
// "Egyik sem" / "Összes".
void TstHatarolt::ablakAlapokEsExport() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("ablak.csv"));
    ablak(*q, [&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Határolt szöveg export"));
        if (qEnvironmentVariableIsSet("LAPINDA_PNG_MAPPA"))
            d->grab().save(qEnvironmentVariable("LAPINDA_PNG_MAPPA") + QStringLiteral("/frm_Hatarolt.png"));
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        QCOMPARE(lista->count(), 6);
        for (int i = 0; i < lista->count(); ++i)
            QCOMPARE(lista->item(i)->checkState(), Qt::Checked);
        QCOMPARE(lista->item(2)->text(), QStringLiteral("megj"));
        QVERIFY(modal::elem<QAbstractButton>(d, "RadioGroup2_0")->isChecked());
        QCOMPARE(modal::elem<QAbstractButton>(d, "RadioGroup2_3")->text(), QStringLiteral("Cső (|)"));
        QVERIFY(modal::elem<QAbstractButton>(d, "RadioGroup1_2")->isChecked());
        QVERIFY(modal::elem<QCheckBox>(d, "CheckBox1")->isChecked());
        QVERIFY(!modal::elem<QCheckBox>(d, "CheckBox3")->isChecked());
        QVERIFY(!modal::elem<QPushButton>(d, "btnMegallit")->isEnabled());
        QVERIFY(modal::elem<QPushButton>(d, "btnExport")->isDefault());
        auto* edit = modal::elem<QLineEdit>(d, "Edit1");
        QCOMPARE(edit->text(), Seged::DokumentumMappa() + QStringLiteral("/File001.csv"));

        modal::elem<QPushButton>(d, "btnEgyikSem")->click();
        QCOMPARE(lista->item(0)->checkState(), Qt::Unchecked);
        modal::elem<QPushButton>(d, "btnOsszes")->click();
        QCOMPARE(lista->item(5)->checkState(), Qt::Checked);
        lista->item(2)->setCheckState(Qt::Unchecked);
        lista->item(5)->setCheckState(Qt::Unchecked);
        modal::elem<QAbstractButton>(d, "RadioGroup1_0")->click();
        modal::elem<QCheckBox>(d, "CheckBox3")->setChecked(true);
        edit->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        QVERIFY(d->isVisible());
        QVERIFY(!modal::elem<QPushButton>(d, "btnMegallit")->isEnabled());
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
    QCOMPARE(Seged::Cp1250bol(olvas(f)),
             QStringLiteral("\"1\";\"Árvíztűrő tükörfúrógép\";\"12.50\";\"2024.03.05\"\r\n"
                            "\"2\";\"Kovács \"\"Öcsi\"\" János\";\"\";\"\"\r\n"
                            "\"3\";\"Pék; Pál\";\"3.00\";\"2023.12.31\"\r\n"));
}

// No marker and a separator in a value: the window exports, with that value in double quotes.
void TstHatarolt::ablakHataroloErtek() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("idezett.csv"));
    ablak(*q, [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i : {2, 3, 4, 5})
            lista->item(i)->setCheckState(Qt::Unchecked);
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QVERIFY(dlg.texts(Kind::HibaUzenet).isEmpty());
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
    QCOMPARE(csvOlvas(f, QLatin1Char(';')).value(3),
             (QStringList{QStringLiteral("3"), QStringLiteral("Pék; Pál")}));
}

// The browse button's save dialog has a Hungarian caption and its answer goes into the edit.
void TstHatarolt::ablakTallozas() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("valasztott.xml"));
    dlg.answerSaveFile(f);
    QString szoveg;
    ablak(*q, [&](QDialog* d) {
        modal::elem<QPushButton>(d, "btnTalloz")->click();
        szoveg = modal::elem<QLineEdit>(d, "Edit1")->text();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(dlg.shown().size(), 1);
    QCOMPARE(dlg.shown()[0].kind, Kind::SaveFile);
    QCOMPARE(dlg.shown()[0].caption, QStringLiteral("Határolt szöveg export"));
    QCOMPARE(szoveg, f);
}

// "Megállít" pressed while the rows are written: the rows so far are saved and reported.
void TstHatarolt::ablakMegallit() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("megall.csv"));
    bool engedett = false;
    ablak(*q, [&](QDialog* d) {
        auto* megallit = modal::elem<QPushButton>(d, "btnMegallit");
        auto* pb = modal::elem<QProgressBar>(d, "ProgressBar1");
        QObject::connect(pb, &QProgressBar::valueChanged, d, [&, megallit](int v) {
            if (v == 2) {
                engedett = megallit->isEnabled();
                megallit->click();
            }
        });
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QAbstractButton>(d, "RadioGroup1_0")->click();
        modal::elem<QPushButton>(d, "btnExport")->click();
        QVERIFY(!megallit->isEnabled());
        QCOMPARE(pb->value(), 0);
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QVERIFY(engedett);
    const QStringList sorok = Seged::Cp1250bol(olvas(f)).split(QStringLiteral("\r\n"));
    QCOMPARE(sorok.size(), 3); // header, the first row, the end
    QVERIFY(sorok[1].startsWith(QStringLiteral("\"1\";")));
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
}

// "Vágólapra!": tab-separated, unmarked text on the clipboard whatever the choices; the window stays.
void TstHatarolt::ablakVagolapra() {
    ScriptedDialogs dlg;
    auto q = minta();
    ablak(*q, [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i : {2, 3, 4, 5})
            lista->item(i)->setCheckState(Qt::Unchecked);
        modal::elem<QAbstractButton>(d, "RadioGroup1_0")->click();
        modal::elem<QAbstractButton>(d, "RadioGroup2_2")->click();
        modal::elem<QPushButton>(d, "btnVagolap")->click();
        QVERIFY(d->isVisible());
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(
        QGuiApplication::clipboard()->text(),
        QStringLiteral("id\tnev\r\n1\tÁrvíztűrő tükörfúrógép\r\n2\tKovács \"Öcsi\" János\r\n3\tPék; Pál"));
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{QStringLiteral("Adatok vágólapra másolása kész.")});
}

// "Export után megnyitás": the written file is opened and the window closes; also for XML.
void TstHatarolt::ablakMegnyitasUtana() {
    for (const QString& nev : {QStringLiteral("nyit.txt"), QStringLiteral("nyit.xml")}) {
        ScriptedDialogs dlg;
        RecordingLauncher indito;
        auto q = minta();
        const QString f = m_mappa->filePath(nev);
        ablak(*q, [&](QDialog* d) {
            modal::elem<QLineEdit>(d, "Edit1")->setText(f);
            modal::elem<QAbstractButton>(d, "RadioGroup1_1")->click();
            modal::elem<QCheckBox>(d, "CheckBox4")->setChecked(true);
            modal::elem<QPushButton>(d, "btnExport")->click();
        });
        QCOMPARE(indito.started(), QStringList{f});
        QVERIFY(QFile::exists(f));
        QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
    }
}

// A file in a folder that does not exist: the folder is named and nothing is written, whatever the
// format; the documents folder the window proposes is made when a new account has none yet.
void TstHatarolt::ablakHianyzoMappa() {
    for (const QString& nev : {QStringLiteral("x.csv"), QStringLiteral("x.xlsx"), QStringLiteral("x.xml")}) {
        ScriptedDialogs dlg;
        auto q = minta();
        const QString f = m_mappa->filePath(QStringLiteral("nincs/") + nev);
        ablak(*q, [&](QDialog* d) {
            modal::elem<QLineEdit>(d, "Edit1")->setText(f);
            modal::elem<QPushButton>(d, "btnExport")->click();
            modal::elem<QPushButton>(d, "btnBezar")->click();
        });
        QCOMPARE(dlg.texts(Kind::HibaUzenet),
                 QStringList{QStringLiteral("A(z) %1 mappa nem létezik.")
                                 .arg(m_mappa->filePath(QStringLiteral("nincs")))});
        QVERIFY(!QFile::exists(f));
    }
    ScriptedDialogs dlg;
    auto q = minta();
    QDir(Seged::DokumentumMappa()).removeRecursively();
    const QString f = Seged::DokumentumMappa() + QStringLiteral("/konyvek.xlsx");
    ablak(*q, [&](QDialog* d) {
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
    QVERIFY(QFile::exists(f));
}

// .xls / .xlsx: a workbook (.xlsx) with a bold header, numbers as numbers, dates as dates, texts as
// text and NULL as empty, read back by a spreadsheet reader; only the ticked fields.
void TstHatarolt::ablakMunkalap() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("lap.xls"));
    ablak(*q, [&](QDialog* d) {
        modal::elem<QListWidget>(d, "CheckListBox1")->item(0)->setCheckState(Qt::Unchecked);
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        QCOMPARE(modal::elem<QLineEdit>(d, "Edit1")->text(), f + QLatin1Char('x'));
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral("x file kész.")});
    const QStringList sorok = munkalapSorok(f + QLatin1Char('x'));
    QCOMPARE(sorok.size(), 4);
    QCOMPARE(sorok[0], QStringLiteral("str:nev:B|str:megj:B|str:ar:B|str:datum:B|str:kep:B"));
    QCOMPARE(sorok[1], QStringLiteral("str:Árvíztűrő tükörfúrógép:|str:első sor<LF>második; sor:|"
                                      "float:12.5:|datetime:2024-03-05 00:00:00:|NoneType:None:"));
    QVERIFY2(sorok[2].startsWith(QStringLiteral("str:Kovács \"Öcsi\" János:|NoneType:None:|NoneType:None:")),
             qPrintable(sorok[2]));
}

QStringList TstHatarolt::munkalapSorok(const QString& f) {
    QProcess p;
    // The reader comes with the system Python (python3-openpyxl).
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,openpyxl\n"
                            "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                            "for r in ws.iter_rows():\n"
                            "  "
                            "print('|'.join('%s:%s:%s'%(type(c.value).__name__,str(c.value).replace(chr(13),'"
                            "<CR>').replace(chr(10),'<LF>'),'B' if c.font.b else '') "
                            "for c in r))\n"),
             f});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}

// A text longer than a cell's 32,767 characters is cut to them, with a warning naming the row and
// the field, and the workbook is still reported; a NUL neither cuts its text nor empties the cell.
void TstHatarolt::ablakMunkalapHosszuNul() {
    m_db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS xhosszu (id INT, szoveg TEXT)"));
    m_db->exec(QStringLiteral("DELETE FROM xhosszu"));
    m_db->exec(QStringLiteral("INSERT INTO xhosszu VALUES (1, CONCAT('eleje', REPEAT('x', 39990), 'vége')),"
                              "(2, CONCAT('a', CHAR(0 USING utf8mb4), 'b utána')), (3, 'rövid')"));
    Adathalmaz q;
    q.setSql(QStringLiteral("SELECT id, szoveg\nFROM xhosszu\nORDER BY id"));
    q.nyit();
    QCOMPARE(q.ertek(0, 1).toString().size(), 39999);
    QCOMPARE(q.ertek(1, 1).toString().size(), 9);
    ScriptedDialogs dlg;
    const QString f = m_mappa->filePath(QStringLiteral("hosszu.xlsx"));
    ablak(q, [&](QDialog* d) {
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    QCOMPARE(dlg.texts(Kind::Figyelmeztet),
             QStringList{
                 QStringLiteral("A(z) 1. sor \"szoveg\" mezője 39999 karakter hosszú; a munkalapra csak az "
                                "első 32767 karaktere került.")});
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
    const QStringList sorok = munkalapSorok(f);
    QCOMPARE(sorok.size(), 4);
    QCOMPARE(sorok[1],
             QStringLiteral("int:1:|str:eleje") + QString(32767 - 5, QLatin1Char('x')) + QStringLiteral(":"));
    QCOMPARE(sorok[2], QStringLiteral("int:2:|str:a") + QChar(QChar::ReplacementCharacter) +
                           QStringLiteral("b utána:"));
    QCOMPARE(sorok[3], QStringLiteral("int:3:|str:rövid:"));
}

// The main window: aExcelbe exports the item list and leaves it on the same item; on the members
// tab the member list; "Excelbe (CSV)" of a report's print-type dialog opens the window with
// every column of the report's query ticked.
void TstHatarolt::foablakExcelbe() {
    ScriptedDialogs dlg;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    QAction* aExcelbe = m->muvelet(QStringLiteral("aExcelbe"));
    QVERIFY(aExcelbe->isEnabled());
    QVERIFY(m->Qry->rekordSzam() > 5);
    QVERIFY(m->Qry->ugrik(4));
    const QVariant konyv = m->Qry->mezo(QStringLiteral("konyv"));
    const QString f = m_mappa->filePath(QStringLiteral("tetelek.csv"));
    QStringList mezok;
    auto w = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i = 0; i < lista->count(); ++i)
            mezok << lista->item(i)->text();
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QAbstractButton>(d, "RadioGroup1_0")->click();
        modal::elem<QPushButton>(d, "btnExport")->click();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    aExcelbe->trigger();
    QVERIFY(w.megjelent());
    QCOMPARE(mezok, m->Qry->mezoNevek());
    QCOMPARE(m->Qry->mezo(QStringLiteral("konyv")), konyv);
    QCOMPARE(Seged::Cp1250bol(olvas(f)).count(QStringLiteral("\r\n")), m->Qry->rekordSzam() + 1);

    // A report's "Excelbe (CSV)": every column of its query, all ticked.
    QStringList jeloltek;
    int jeloletlen = 0;
    auto nyv = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) {
        modal::elem<QAbstractButton>(d, "RadioGroup1_2")->click();
        modal::elem<QPushButton>(d, "btnOK")->click();
    });
    auto w2 = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->checkState() == Qt::Checked)
                jeloltek << lista->item(i)->text();
            else
                ++jeloletlen;
        }
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    m->muvelet(QStringLiteral("aNyomtat"))->trigger();
    QVERIFY(nyv.megjelent());
    QVERIFY(w2.megjelent());
    QCOMPARE(jeloletlen, 0);
    QCOMPARE(jeloltek, m->Qry->mezoNevek());
    QVERIFY(jeloltek.size() > 5);

    // The members tab exports the member list.
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    QVERIFY(aExcelbe->isEnabled());
    mezok.clear();
    auto w3 = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i = 0; i < lista->count(); ++i)
            mezok << lista->item(i)->text();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    aExcelbe->trigger();
    QVERIFY(w3.megjelent());
    QCOMPARE(mezok, m->QryUgyf->mezoNevek());
}

// The header names the columns as the list on screen titles them ("Tag neve" for ugyfel_nev); a
// field the list does not show keeps its name; "Eredeti mezőneveket használja" writes the field
// names. The spreadsheet's header follows the same choice.
void TstHatarolt::foablakFeliratok() {
    ScriptedDialogs dlg;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    QVERIFY(m->QryUgyf->rekordSzam() > 0);
    const QString f = m_mappa->filePath(QStringLiteral("tagok.csv"));
    const QString x = m_mappa->filePath(QStringLiteral("tagok.xlsx"));
    auto exportal = [&](bool eredeti) {
        auto w = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
            auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
            for (int i = 0; i < lista->count(); ++i) {
                const QString n = lista->item(i)->text();
                lista->item(i)->setCheckState(n == QLatin1String("ugyfel_nev") ||
                                                      n == QLatin1String("ugyfel") ||
                                                      n == QLatin1String("ugyfelkodstr")
                                                  ? Qt::Checked
                                                  : Qt::Unchecked);
            }
            modal::elem<QCheckBox>(d, "CheckBox2")->setChecked(eredeti);
            modal::elem<QLineEdit>(d, "Edit1")->setText(f);
            modal::elem<QPushButton>(d, "btnExport")->click();
            modal::elem<QLineEdit>(d, "Edit1")->setText(x);
            modal::elem<QPushButton>(d, "btnExport")->click();
            modal::elem<QPushButton>(d, "btnBezar")->click();
        });
        m->muvelet(QStringLiteral("aExcelbe"))->trigger();
        QVERIFY(w.megjelent());
    };
    // The fields in the query's order.
    QStringList mezok;
    for (const QString& n : m->QryUgyf->mezoNevek())
        if (n == QLatin1String("ugyfel_nev") || n == QLatin1String("ugyfel") ||
            n == QLatin1String("ugyfelkodstr"))
            mezok << n;
    QCOMPARE(mezok.size(), 3);
    QStringList cimek = mezok;
    cimek.replaceInStrings(QRegularExpression(QStringLiteral("^ugyfel_nev$")), QStringLiteral("Tag neve"));
    cimek.replaceInStrings(QRegularExpression(QStringLiteral("^ugyfelkodstr$")),
                           QStringLiteral("Kártyaszám"));

    exportal(false);
    QCOMPARE(csvOlvas(f, QLatin1Char(';')).value(0), cimek);
    QStringList xfej = cimek;
    xfej.replaceInStrings(QRegularExpression(QStringLiteral("^(.*)$")), QStringLiteral("str:\\1:B"));
    QCOMPARE(munkalapSorok(x).value(0), xfej.join(QLatin1Char('|')));

    exportal(true);
    QCOMPARE(csvOlvas(f, QLatin1Char(';')).value(0), mezok);
    xfej = mezok;
    xfej.replaceInStrings(QRegularExpression(QStringLiteral("^(.*)$")), QStringLiteral("str:\\1:B"));
    QCOMPARE(munkalapSorok(x).value(0), xfej.join(QLatin1Char('|')));
}

QTEST_MAIN(TstHatarolt)
#include "tst_hatarolt.moc"
