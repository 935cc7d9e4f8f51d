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
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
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
    void jeloloNelkulElcsuszna();
    void megallitasMegtartja();
    void vagolap();
    void xmlCsomag();
    void visszatoltes();

    void ablakAlapokEsExport();
    void ablakElutasitas();
    void ablakMegallit();
    void ablakVagolapra();
    void ablakMegnyitasUtana();
    void ablakMunkalap();
    void ablakHianyzoMappa();

    void foablakExcelbe();

private:
    std::unique_ptr<Adathalmaz> minta();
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

// Without a marker a separator inside an ordinary value would shift its line's columns: the run
// is refused, naming the row and the field, and the old file stays as it was.
void TstHatarolt::jeloloNelkulElcsuszna() {
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("regi.csv"));
    {
        QFile r(f);
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("régi");
    }
    HataroltIro::Beallitas b;
    b.kivalasztott = mind(6);
    try {
        HataroltIro::fajlba(*q, f, b);
        QFAIL("no refusal");
    } catch (const LapindaHiba& h) {
        const QString m = QString::fromUtf8(h.what());
        QVERIFY2(m.contains(QStringLiteral("3. sor")) && m.contains(QStringLiteral("\"nev\"")),
                 qPrintable(m));
    }
    QCOMPARE(olvas(f), QByteArray("régi"));
    // The same value under another separator is fine; the field left out is fine too.
    b.elvalaszto = QLatin1Char('|');
    QCOMPARE(HataroltIro::fajlba(*q, f, b).adatSorok, 3);
    b.elvalaszto = QLatin1Char(';');
    b.kivalasztott = {true, false, true};
    QCOMPARE(HataroltIro::fajlba(*q, f, b).adatSorok, 3);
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

// No marker and a separator in a value: "Hiba: ..." naming the row and field, no file, the window
// stays open and can export again.
void TstHatarolt::ablakElutasitas() {
    ScriptedDialogs dlg;
    auto q = minta();
    const QString f = m_mappa->filePath(QStringLiteral("nem.csv"));
    ablak(*q, [&](QDialog* d) {
        modal::elem<QLineEdit>(d, "Edit1")->setText(f);
        modal::elem<QPushButton>(d, "btnExport")->click();
        QVERIFY(d->isVisible());
        QVERIFY(!QFile::exists(f));
        QVERIFY(modal::elem<QPushButton>(d, "btnExport")->isEnabled());
        modal::elem<QAbstractButton>(d, "RadioGroup2_3")->click();
        modal::elem<QPushButton>(d, "btnExport")->click();
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    const QStringList hibak = dlg.texts(Kind::HibaUzenet);
    QCOMPARE(hibak.size(), 1);
    QVERIFY2(hibak[0].startsWith(QStringLiteral("Hiba: A(z) 3. sor \"nev\"")), qPrintable(hibak[0]));
    QVERIFY(QFile::exists(f));
    QCOMPARE(dlg.texts(Kind::Tajekoztat), QStringList{f + QStringLiteral(" file kész.")});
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
             f + QLatin1Char('x')});
    QVERIFY(p.waitForFinished(30000));
    const QString ki = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, qPrintable(QString::fromUtf8(p.readAllStandardError())));
    const QStringList sorok = ki.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(sorok.size(), 4);
    QCOMPARE(sorok[0], QStringLiteral("str:nev:B|str:megj:B|str:ar:B|str:datum:B|str:kep:B"));
    QCOMPARE(sorok[1], QStringLiteral("str:Árvíztűrő tükörfúrógép:|str:első sor<LF>második; sor:|"
                                      "float:12.5:|datetime:2024-03-05 00:00:00:|NoneType:None:"));
    QVERIFY2(sorok[2].startsWith(QStringLiteral("str:Kovács \"Öcsi\" János:|NoneType:None:|NoneType:None:")),
             qPrintable(sorok[2]));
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

QTEST_MAIN(TstHatarolt)
#include "tst_hatarolt.moc"
