// The item import: the header against the staging table, the quoted fields of the delimited text,
// UTF-8 (with and without a byte-order mark) and Windows-1250 files, short lines, rows that cannot
// be staged (named by line and column, nothing loaded), the items the load creates with their
// lookups, the count per media type, the second load of the same text, the earlier version's
// Paradox table, and the window and its main-window action.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ParadoxIro.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "Telepites.h"
#include "core/HataroltOlvaso.h"
#include "core/LapindaHiba.h"
#include "core/ParadoxTabla.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "catalogue/KonyvBetolt.h"
#include "catalogue/TetelBetoltes.h"
#include "main/Main.h"
#include "core/Adathalmaz.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ParadoxMezo;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;
using Kind = testsupport::ScriptedDialogs::Kind;

namespace {

// Helpers and one fixture cover the whole item import. `initTestCase` installs once. `init` gives
// every test function, and every data row, a fresh temporary folder as the data folder plus a
// fresh test database; `cleanup` drops them in reverse order. `ablak` and the `ScriptedDialogs`
// instances drive the modal import window: a handler queued for "frm_KonyvBetolt" acts on it, and
// answers to open-file and yes/no questions are queued before the window asks, then consumed in
// order. `hex` turns a string's UTF-8 bytes into upper-case hex digits, so a database `HEX()`
// result can be compared byte for byte.
QString hex(const QString& s) {
    return QString::fromLatin1(s.toUtf8().toHex().toUpper());
}

// Collects a list widget's item texts in row order, so the window's column list can be compared as
// one string list.
QStringList elemek(QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

} // namespace

// Qt Test runs the private slots in declaration order, and each `*_data` slot feeds its rows to
// the test function of the same name, which then runs once per row.
class TstTetelBetoltes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void header_data();
    void header();
    void quotedFields_data();
    void quotedFields();
    void quotingReadsBack();
    void encodings_data();
    void encodings();
    void shortLineLeavesColumnsUnset();
    void badRowNamesLineAndColumnAndLoadsNothing_data();
    void badRowNamesLineAndColumnAndLoadsNothing();
    void loadCreatesItemsWithLookupNamesAndCountsThem();
    void twoWorkstationsImportingKeepTheirRowsApart();
    void secondLoadOfTheSameTextAsks();
    void unknownHeaderInTheWindow();
    void clipboardText();
    void earlierVersionParadoxTable();
    void earlierVersionTableWithoutColumn();
    void damagedParadoxTableIsRefused_data();
    void damagedParadoxTableIsRefused();
    void mainWindowActionAndListRefresh();

private:
    // Writes the bytes unchanged, with no text encoding applied, so the encoding tests hand the
    // reader exactly the bytes they built.
    QString fajl(const QByteArray& tartalom, const QString& nev = QString());
    // Counts every stored item, so a test can check that a failed load left the total unchanged.
    int konyvSzam() const { return m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv")).toInt(); }
    // Runs the import window for `tipus` with `lepesek`.
    void ablak(int tipus, std::function<void(Tfrm_KonyvBetolt*)> lepesek);

    // Replaced in every `init`; it is pointed at as the data folder, so converted files and
    // written tables vanish with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    // Never reset, so default file names keep rising across tests; the folder is new each time
    // anyway.
    int m_fajlok = 0;
};

void TstTetelBetoltes::initTestCase() {
    MindentTelepit();
}

// The folder must exist before it is made the data folder, and both come before the database
// connection is opened.
void TstTetelBetoltes::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tbet"));
}

// Closes the database before the folder is removed, the reverse of `init`.
void TstTetelBetoltes::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QString TstTetelBetoltes::fajl(const QByteArray& tartalom, const QString& nev) {
    // With no name given, `++m_fajlok` yields "tetelek1.csv", "tetelek2.csv" and so on, so two
    // files in one test never overwrite each other.
    const QString ut = m_dir->filePath(nev.isEmpty() ? QStringLiteral("tetelek%1.csv").arg(++m_fajlok) : nev);
    QFile f(ut);
    // A failed open or a short write stops the whole run, because every later check would read the
    // wrong content.
    if (!f.open(QIODevice::WriteOnly) || f.write(tartalom) != tartalom.size()) qFatal("cannot write");
    return ut;
}

// The handler is set up first, then `TetelekBetoltese` opens the window for the item type. The
// handler runs the steps and rejects the dialog so the call can return. `megjelent` confirms the
// window appeared at all, so a window that never opened cannot pass with all its checks skipped.
void TstTetelBetoltes::ablak(int tipus, std::function<void(Tfrm_KonyvBetolt*)> lepesek) {
    auto w = modal::amikorNyitva(QStringLiteral("frm_KonyvBetolt"), [&](QDialog* d) {
        lepesek(static_cast<Tfrm_KonyvBetolt*>(d));
        d->reject();
    });
    TetelekBetoltese(tipus);
    QVERIFY(w.megjelent());
}

// Each row gives a first line, the accepted names, their 1-based positions in that line, and the
// expected error (empty when none). For " cim ;;  kiado_nev |" the empty second field still takes
// position 2, so kiado_nev is at 3, and the trailing separator adds nothing.
void TstTetelBetoltes::header_data() {
    QTest::addColumn<QString>("elsoSor");
    QTest::addColumn<QStringList>("nevek");
    QTest::addColumn<QList<int>>("poziciok");
    QTest::addColumn<QString>("hiba");
    QTest::newRow("upper case accepted")
        << "ISBN;Cim;Szerzo" << QStringList{"isbn", "cim", "szerzo"} << QList<int>{1, 2, 3} << QString();
    // Reading stops at the first unknown name: "cim" is kept, "isbn" after it is dropped, and the
    // message shows the name in lower case.
    QTest::newRow("unknown name rejected, names before it kept")
        << "cim;Szerzok;isbn" << QStringList{"cim"} << QList<int>{1} << "Ismeretlen mezőnév: szerzok";
    // Bar and tab both act as separators, even mixed in one line.
    QTest::newRow("bar and tab") << "cim|szerzo\tisbn" << QStringList{"cim", "szerzo", "isbn"}
                                 << QList<int>{1, 2, 3} << QString();
    QTest::newRow("blanks, an empty name, a trailing separator")
        << " cim ;;  kiado_nev |" << QStringList{"cim", "kiado_nev"} << QList<int>{1, 3} << QString();
    // A text never puts its rows into another workstation's import.
    QTest::newRow("the import key is no column of a text")
        << "cim;betoltes" << QStringList{"cim"} << QList<int>{1} << "Ismeretlen mezőnév: betoltes";
}

void TstTetelBetoltes::header() {
    QFETCH(QString, elsoSor);
    QFETCH(QStringList, nevek);
    QFETCH(QList<int>, poziciok);
    QFETCH(QString, hiba);
    // A data line is appended so that only the first line is read as the header; `Oszlopok()`
    // supplies the known staging columns the names are checked against.
    const auto f =
        TetelBetoltes::FejlecOlvas(elsoSor + QStringLiteral("\nx;y;z\n"), TetelBetoltes::Oszlopok());
    QCOMPARE(f.nevek, nevek);
    QCOMPARE(f.poziciok, poziciok);
    QCOMPARE(f.hiba(), hiba);
}

void TstTetelBetoltes::quotedFields_data() {
    QTest::addColumn<QString>("szoveg");
    // Each expected record is its first line's number, a colon, then its fields joined by bars.
    QTest::addColumn<QStringList>("rekordok"); // "line:field|field"
    // Fields are trimmed: " d \t e" splits on the tab into " d " and " e", which become "d" and
    // "e".
    QTest::newRow("plain") << "a;b|c\n d \t e\n" << QStringList{"1:a|b|c", "2:d|e"};
    QTest::newRow("separator inside quotes") << "\"Kovács; Nagy\";x\n" << QStringList{"1:Kovács; Nagy|x"};
    QTest::newRow("doubled quote") << "\"a \"\"b\"\" c\";\"\"\n" << QStringList{"1:a \"b\" c|"};
    QTest::newRow("line break inside quotes, lines still counted")
        << "a;\"egy\r\nkettő\";b\r\n\r\nc;d" << QStringList{"1:a|egy\nkettő|b", "4:c|d"};
    QTest::newRow("a quote that does not close the field is text")
        << "\"Rejtő\" regények;x\n\"nyitva;y\n"
        << QStringList{"1:\"Rejtő\" regények|x", "2:\"nyitva|y"};
    QTest::newRow("lines of empty fields are no records") << "a\n;;\n  \nb" << QStringList{"1:a", "4:b"};
}

void TstTetelBetoltes::quotedFields() {
    QFETCH(QString, szoveg);
    QFETCH(QStringList, rekordok);
    QStringList kapott;
    for (const auto& r : HataroltOlvaso::Rekordok(szoveg))
        kapott << QString::number(r.sor) + QLatin1Char(':') + r.mezok.join(QLatin1Char('|'));
    QCOMPARE(kapott, rekordok);
}

// Every value is quoted with `Idez` and followed by ';', including values that hold the
// separators, a line break, quotes, or nothing at all. Reading this back must give exactly one
// record.
void TstTetelBetoltes::quotingReadsBack() {
    const QStringList ertekek{"sima", "pont; vessző", "sor\nvége", "\"idézet\"", "a|b\tc", "", "Rejtő \"P\""};
    QString sor;
    for (const QString& e : ertekek)
        sor += HataroltOlvaso::Idez(e) + QLatin1Char(';');
    const auto r = HataroltOlvaso::Rekordok(sor);
    QCOMPARE(r.size(), 1);
    // Only the first seven fields are compared, because the trailing ';' may leave one more empty
    // field.
    QCOMPARE(r.first().mezok.mid(0, ertekek.size()), ertekek);
}

void TstTetelBetoltes::encodings_data() {
    QTest::addColumn<QByteArray>("tartalom");
    // The same three lines are supplied as UTF-8, as UTF-8 behind a byte-order mark, and as
    // Windows-1250 bytes from `Cp1250re`; all three must load identically.
    const QString szoveg = QStringLiteral("cim;szerzo;kiado_nev\r\n"
                                          "Árvíztűrő tükörfúrógép;Őze Ödön;Móra\r\n"
                                          "Üvegház;Szűcs Éva;Móra\r\n");
    QTest::newRow("UTF-8") << szoveg.toUtf8();
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + szoveg.toUtf8();
    QTest::newRow("Windows-1250") << Seged::Cp1250re(szoveg);
}

void TstTetelBetoltes::encodings() {
    QFETCH(QByteArray, tartalom);
    ScriptedDialogs dialogs;
    const QString ut = fajl(tartalom);
    dialogs.answerOpenFile(ut);
    QStringList oszlopok;
    QString memo;
    ablak(1, [&](Tfrm_KonyvBetolt* w) {
        // Ctrl+O opens the file whose path was queued with `answerOpenFile`; the window then shows
        // the path, the columns and the text, with the text tab current.
        QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
        oszlopok = elemek(w->ListBox1);
        memo = w->Memo1->toPlainText();
        QCOMPARE(w->Edit1->text(), ut);
        QCOMPARE(w->PageControl1->currentWidget(), w->Memo1);
        // F5 on the text loads it as type 1, which must yield two books.
        QTest::keyClick(w->Memo1, Qt::Key_F5);
    });
    QCOMPARE(oszlopok, (QStringList{"cim", "szerzo", "kiado_nev"}));
    // The CRLF line ends come back as "\n" in the text view.
    QVERIFY(memo.startsWith(QStringLiteral("cim;szerzo;kiado_nev\nÁrvíztűrő tükörfúrógép;Őze Ödön;Móra\n")));
    QCOMPARE(dialogs.texts(Kind::Tajekoztat),
             QStringList{QStringLiteral("A betöltés kész, 2 új tétel jött létre:\nKönyv: 2 db")});
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cim, '/', szerzo, '/', kiado_nev) ORDER BY "
                                   "konyv SEPARATOR '|') FROM vw_konyv"))
            .toString(),
        QStringLiteral("Árvíztűrő tükörfúrógép/Őze Ödön/Móra|Üvegház/Szűcs Éva/Móra"));
    // Compares the stored bytes, so a Windows-1250 or byte-order-marked file stored without
    // decoding cannot pass just by looking alike.
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(cim) FROM konyv ORDER BY konyv LIMIT 1")).toString(),
             hex(QStringLiteral("Árvíztűrő tükörfúrógép")));
}

// "Csak cím" has only one field. szerzo and isbn stay NULL (shown as "-" by COALESCE), while
// kiadas and ar_vesz read back as 0 and 0.00. The price "1 234,50", with a space between digit
// groups and a decimal comma, is stored as 1234.50.
void TstTetelBetoltes::shortLineLeavesColumnsUnset() {
    const auto e = TetelBetoltes::Betolt(QStringLiteral("cim;szerzo;isbn;kiadas;ar_vesz\n"
                                                        "Csak cím\n"
                                                        "Teljes;Író;963-1;2001;1 234,50\n"),
                                         1);
    QCOMPARE(e.hiba, QString());
    QCOMPARE(e.bejegyzett, 2);
    QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', cim, COALESCE(szerzo, '-'), "
                                        "COALESCE(isbn, '-'), kiadas, ar_vesz) ORDER BY konyv SEPARATOR '|') "
                                        "FROM konyv"))
                 .toString(),
             QStringLiteral("Csak cím/-/-/0/0.00|Teljes/Író/963-1/2001/1234.50"));
}

void TstTetelBetoltes::badRowNamesLineAndColumnAndLoadsNothing_data() {
    QTest::addColumn<QString>("rossz");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("text too long, caught before the server")
        << QStringLiteral("%1;Író;1").arg(QString(300, QLatin1Char('x')))
        << QStringLiteral(
               "A(z) 5. sor „cim” oszlopa hibás: túl hosszú (300 karakter, legfeljebb 255 fér el).");
    // Only the prefix is checked here, since the rest of the message comes from the server.
    QTest::newRow("price out of range, refused by the server")
        << QStringLiteral("Drága;Író;123456789012345")
        << QStringLiteral("A(z) 5. sor „ar_vesz” oszlopa hibás:");
    QTest::newRow("whole number too large for its column")
        << QStringLiteral("Régi;Író;1;99999999999999999999999")
        << QStringLiteral("A(z) 5. sor „kiadas” oszlopa hibás: a szám nem fér el: „99999999999999999999999” "
                          "(-2147483648 és 2147483647 között lehet).");
    // -2147483649 is one below the smallest value the column holds, -2147483648.
    QTest::newRow("whole number too small for its column")
        << QStringLiteral("Régi;Író;1;-2147483649")
        << QStringLiteral("A(z) 5. sor „kiadas” oszlopa hibás: a szám nem fér el: „-2147483649”");
}

void TstTetelBetoltes::badRowNamesLineAndColumnAndLoadsNothing() {
    QFETCH(QString, rossz);
    QFETCH(QString, uzenet);
    const int elotte = konyvSzam();
    const QString szoveg =
        QStringLiteral("cim;szerzo;ar_vesz;kiadas\nJó;Első;1\n\"Két\nsoros\";Második;2\n") + rossz +
        QStringLiteral("\nUtána;Harmadik;3\n");
    const auto e = TetelBetoltes::Betolt(szoveg, 1);
    QVERIFY2(e.hiba.startsWith(uzenet), qPrintable(e.hiba));
    QCOMPARE(e.bejegyzett, 0);
    QCOMPARE(e.letrejottOsszesen(), 0);
    QCOMPARE(konyvSzam(), elotte);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyvimp")).toInt(), 0);

    // The window says so and tells nothing of a success.
    ScriptedDialogs dialogs;
    // The window path must report the same error exactly once, and show no success message.
    ablak(1, [&](Tfrm_KonyvBetolt* w) {
        w->szovegOlvas(szoveg);
        w->aBetolt->trigger();
    });
    QCOMPARE(dialogs.texts(Kind::Tajekoztat), QStringList());
    QCOMPARE(dialogs.texts(Kind::HibaUzenet).size(), 1);
    QVERIFY(dialogs.texts(Kind::HibaUzenet).first().startsWith(uzenet));
    QCOMPARE(konyvSzam(), elotte);
}

// Two workstations import at the same time through connections of their own: each one's window,
// load and procedure touch only its own staged rows.
void TstTetelBetoltes::twoWorkstationsImportingKeepTheirRowsApart() {
    const QString nev = QStringLiteral("masik_munkaallomas");
    {
        // The clone is a separate connection, so the two imports run in separate sessions with
        // their own staged rows.
        QSqlDatabase masik = QSqlDatabase::cloneDatabase(QSqlDatabase::database(), nev);
        QVERIFY(masik.open());
        // Lists the title and type of every row in the given table, sorted by title; "-" marks a
        // NULL type, which means the row is still only staged.
        auto import = [&](const QString& sql) {
            return m_db
                ->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cim, '/', IFNULL(tipus, '-')) ORDER BY "
                                       "cim SEPARATOR '|') FROM ") +
                        sql)
                .toString();
        };
        // The other workstation has staged its text; its procedure has not run yet.
        const auto b =
            TetelBetoltes::Bejegyez(QStringLiteral("cim;szerzo\nMásik egy;B\nMásik kettő;B\n"), {}, masik);
        QCOMPARE(b.bejegyzett, 2);

        ScriptedDialogs dialogs;
        QString megnyitaskor;
        ablak(1, [&](Tfrm_KonyvBetolt* w) {
            megnyitaskor = import(QStringLiteral("konyvimp"));
            w->szovegOlvas(QStringLiteral("cim;szerzo\nEz egy;A\n"));
            w->aBetolt->trigger();
        });
        // Opening the window left the other's rows; loading typed and took only its own.
        QCOMPARE(megnyitaskor, QStringLiteral("Másik egy/-|Másik kettő/-"));
        QCOMPARE(dialogs.texts(Kind::Tajekoztat),
                 QStringList{QStringLiteral("A betöltés kész, 1 új tétel jött létre:\nKönyv: 1 db")});
        QCOMPARE(import(QStringLiteral("konyv")), QStringLiteral("Ez egy/1"));
        QCOMPARE(import(QStringLiteral("konyvimp")), QStringLiteral("Másik egy/-|Másik kettő/-"));

        // Meanwhile this workstation stages another text; the other one's procedure leaves it.
        const auto a = TetelBetoltes::Bejegyez(QStringLiteral("cim\nHarmadik\n"));
        QCOMPARE(a.bejegyzett, 1);
        // Processing the other's key as type 2 creates its two items and leaves "Harmadik", which
        // this workstation staged meanwhile.
        const auto lista = TetelBetoltes::Feldolgoz(2, b.betoltes, masik);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().darab, 2);
        QCOMPARE(import(QStringLiteral("konyv")), QStringLiteral("Ez egy/1|Másik egy/2|Másik kettő/2"));
        QCOMPARE(import(QStringLiteral("konyvimp")), QStringLiteral("Harmadik/-"));
        masik.close();
    }
    // Called only after the block, once `masik` is out of scope; Qt requires that no QSqlDatabase
    // still uses a connection when it is removed.
    QSqlDatabase::removeDatabase(nev);
}

void TstTetelBetoltes::loadCreatesItemsWithLookupNamesAndCountsThem() {
    // A publisher of type 1 exists beforehand. The type-2 load must not reuse it, even though
    // "EURÓPA" matches its name apart from case.
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Európa', 1)"));
    const int europa =
        m_db->value(QStringLiteral("SELECT kiado FROM kiado WHERE kiado_nev = 'Európa'")).toInt();
    const QString szoveg = QStringLiteral("cim;kiado_nev;polc_nev;nyelv_nev;targykor_nev;kotetszam;konyvimp\n"
                                          "Lemez egy;EURÓPA;A-1;magyar;Jazz;2;999\n"
                                          "Lemez kettő;Hungaroton;A-1;angol;Jazz;;999\n");
    const auto e = TetelBetoltes::Betolt(szoveg, 2);
    QCOMPARE(e.hiba, QString());
    QCOMPARE(e.letrejott.size(), 1);
    QCOMPARE(e.letrejott.first().tipus, 2);
    QCOMPARE(e.letrejott.first().nev, QStringLiteral("Zene"));
    QCOMPARE(e.letrejott.first().darab, 2);
    // One count per media type is created. Here only type 2, named "Zene", has 2 items, and the
    // message lists it.
    QCOMPARE(TetelBetoltes::Uzenet(e), QStringLiteral("A betöltés kész, 2 új tétel jött létre:\nZene: 2 db"));
    // The list view shows the items with their lookups resolved (the publisher of another type is
    // not this type's: a music publisher "Európa" is made).
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', tipus, cim, kiado_nev, polc_nev, "
                                   "nyelv_nev, targykor_nev, kotetszam) ORDER BY konyv SEPARATOR '|') "
                                   "FROM vw_konyv"))
            .toString(),
        QStringLiteral("2/Lemez egy/EURÓPA/A-1/magyar/Jazz/2|2/Lemez kettő/Hungaroton/A-1/angol/Jazz/1"));
    QVERIFY(m_db->value(QStringLiteral("SELECT kiado FROM konyv WHERE cim = 'Lemez egy'")).toInt() != europa);
    // A successful load empties the staging table.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyvimp")).toInt(), 0);
    // The search finds them: their search texts were made in one go after the insert, and an item
    // added afterwards gets its own again as it is stored.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv_kereso WHERE kereso LIKE '%Lemez%EURÓPA%' "
                                   "OR kereso LIKE '%Lemez kettő%Hungaroton%'"))
            .toInt(),
        2);
    // An item stored directly, with id 900, must get its own search text.
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (900, 1, 'Kézzel')"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM konyv_kereso WHERE konyv = 900 AND kereso LIKE "
                                        "'%Kézzel%'"))
                 .toInt(),
             1);
    // Nothing staged: nothing created, and the message says so.
    const auto ures = TetelBetoltes::Betolt(QStringLiteral("cim\n"), 1);
    // A text with a header and no rows stages nothing, and the message says no item was created.
    QCOMPARE(TetelBetoltes::Uzenet(ures), QStringLiteral("A betöltés kész, új tétel nem jött létre."));
}

void TstTetelBetoltes::secondLoadOfTheSameTextAsks() {
    ScriptedDialogs dialogs;
    // Answers are consumed in order: the first repeated load gets "no", the second gets "yes".
    dialogs.answerKerdes(false);
    dialogs.answerKerdes(true);
    int frissites = 0;
    auto w = modal::amikorNyitva(QStringLiteral("frm_KonyvBetolt"), [&](QDialog* d) {
        auto* a = static_cast<Tfrm_KonyvBetolt*>(d);
        // The first load of this text asks nothing and creates 2 items.
        a->szovegOlvas(QStringLiteral("cim;szerzo\nEgy;Első\nKettő;Második\n"));
        a->aBetolt->trigger();
        QCOMPARE(konyvSzam(), 2);
        a->aBetolt->trigger(); // "No": nothing more
        QCOMPARE(konyvSzam(), 2);
        a->aBetolt->trigger(); // "Yes": loaded again
        QCOMPARE(konyvSzam(), 4);
        // A corrected text is another text: no question.
        a->Memo1->appendPlainText(QStringLiteral("Három;Harmadik"));
        a->aBetolt->trigger();
        QCOMPARE(konyvSzam(), 7);
        d->reject();
    });
    // The third argument runs after each load that happened, so it counts 3, one per info message;
    // the "no" answer loaded nothing.
    TetelekBetoltese(1, nullptr, [&] { ++frissites; });
    QVERIFY(w.megjelent());
    QCOMPARE(dialogs.texts(Kind::Kerdes).size(), 2);
    QVERIFY(dialogs.texts(Kind::Kerdes)
                .first()
                .startsWith(QStringLiteral("Ezt a szöveget ebben az ablakban már")));
    QCOMPARE(dialogs.texts(Kind::Tajekoztat).size(), 3);
    QCOMPARE(frissites, 3);
}

// An unknown header name shows an error, leaves the text view empty, and keeps the names read
// before it, here isbn and cim.
void TstTetelBetoltes::unknownHeaderInTheWindow() {
    ScriptedDialogs dialogs;
    ablak(1, [&](Tfrm_KonyvBetolt* w) {
        w->szovegOlvas(QStringLiteral("ISBN;Cim;Szerzok;kiado_nev\n1;A;B;C\n"));
        QCOMPARE(w->Memo1->toPlainText(), QString());
        QCOMPARE(elemek(w->ListBox1), (QStringList{"isbn", "cim"}));
        // An empty text or first line does nothing.
        w->szovegOlvas(QStringLiteral("\ncim\nA\n"));
        w->szovegOlvas(QString());
        QCOMPARE(elemek(w->ListBox1), (QStringList{"isbn", "cim"}));
    });
    QCOMPARE(dialogs.texts(Kind::HibaUzenet), QStringList{QStringLiteral("Ismeretlen mezőnév: szerzok")});
}

void TstTetelBetoltes::clipboardText() {
    ScriptedDialogs dialogs;
    // Tab-separated with CRLF line ends, as a spreadsheet copy might look.
    QGuiApplication::clipboard()->setText(QStringLiteral("cim\tszerzo\r\nVágólapos\tÍró\r\n"));
    ablak(3, [&](Tfrm_KonyvBetolt* w) {
        // F3 reads the clipboard; F5 loads it as type 3, so the stored row begins with "3".
        QTest::keyClick(w, Qt::Key_F3);
        QCOMPARE(elemek(w->ListBox1), (QStringList{"cim", "szerzo"}));
        QTest::keyClick(w, Qt::Key_F5);
    });
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(tipus, cim, szerzo) FROM konyv")).toString(),
             QStringLiteral("3VágólaposÍró"));
}

void TstTetelBetoltes::earlierVersionParadoxTable() {
    using F = ParadoxMezo::Fajta;
    // Twenty-one fields in the earlier version's layout; the memo field "Tartalom" is given a size
    // of 30.
    const QList<ParadoxMezo> mezok{
        {"Tipus", F::Rovid},
        {"Szerzo", F::Szoveg, 60},
        {"Szerkeszto", F::Szoveg, 40},
        {"Cim", F::Szoveg, 80},
        {"Alcim", F::Szoveg, 40},
        {"Kiado_nev", F::Szoveg, 40},
        {"Targykor_nev", F::Szoveg, 40},
        {"Mufaj_nev", F::Szoveg, 40},
        {"Minoseg_nev", F::Szoveg, 40},
        {"Sorozat_nev", F::Szoveg, 40},
        {"Polc_nev", F::Szoveg, 20},
        {"Kiadas", F::Rovid},
        {"Prgkod", F::Szoveg, 20},
        {"Szakjel", F::Szoveg, 10},
        {"Kotetszam", F::Rovid},
        {"Hossz", F::Szoveg, 10},
        {"Isbn", F::Szoveg, 20},
        {"Ar", F::Szam},
        {"Rakjel", F::Szoveg, 20},
        {"Tartalom", F::Jegyzet, 30},
        {"Torolve", F::Szoveg, 1},
    };
    // The long text holds a separator, a line break, a bar and quotes, and is longer than the memo
    // field's size, so the conversion has to quote it and take it from the memo file.
    const QString hosszu = QStringLiteral("Első fejezet; a kezdet\nMásodik fejezet | vége \"idézve\"") +
                           QString(200, QLatin1Char('.'));
    // Builds one row in the order of `mezok`; each QVariant() is a NULL field.
    auto sor = [](int tipus, const QString& szerzo, const QString& cim, const QVariant& tartalom,
                  const QString& torolve, double ar) {
        return QVariantList{tipus,
                            szerzo,
                            QVariant(),
                            cim,
                            QVariant(),
                            QStringLiteral("Móra Kiadó"),
                            QStringLiteral("Regény"),
                            QVariant(),
                            QVariant(),
                            QVariant(),
                            QStringLiteral("Ő-12"),
                            1999,
                            QVariant(),
                            QStringLiteral("894"),
                            1,
                            QVariant(),
                            QStringLiteral("963 11"),
                            ar,
                            QStringLiteral("R1"),
                            tartalom,
                            torolve};
    };
    // Rows 2 and 3 are to be skipped: one is marked deleted with "I", the other is type 2. Only
    // rows 1 and 4 should load as type 1.
    const QList<QVariantList> sorok{
        sor(1, QStringLiteral("Kovács; Nagy"), QStringLiteral("Árvíztűrő tükörfúrógép"), hosszu, "N", 1250.5),
        sor(1, QStringLiteral("Törölt"), QStringLiteral("Törölt tétel"), QVariant(), "I", 0),
        sor(2, QStringLiteral("Zenész"), QStringLiteral("Más típus"), QVariant(), "N", 0),
        sor(1, QStringLiteral("Őri Ügyes"), QStringLiteral("Rövid jegyzet"), QStringLiteral("rövid"), "N", 0),
    };
    const QString db = m_dir->filePath(QStringLiteral("regi/konyv.DB"));
    QDir().mkpath(QFileInfo(db).path());
    // The last argument is the code page, read back by `kodlap()` below.
    testsupport::ParadoxIr(db, mezok, sorok, 852);

    // The reader: the code page from the header, the fields, the memo from the memo file.
    const ParadoxTabla t(db);
    QCOMPARE(t.kodlap(), 852);
    QCOMPARE(t.sorok().size(), 4);
    // The field lookup ignores case, and the index is 0-based, so "CIM" is 3.
    QCOMPARE(t.mezoIndex(QStringLiteral("CIM")), 3);
    QCOMPARE(t.sorok()[0][3].toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    QCOMPARE(t.sorok()[0][19].toString(), hosszu);
    QCOMPARE(t.sorok()[3][19].toString(), QStringLiteral("rövid"));
    // A NULL memo reads back as a null value, not an empty string.
    QVERIFY(t.sorok()[1][19].isNull());

    // The window: "Korábbi verzióból" converts it, the text shows it, "Betöltés" loads it.
    ScriptedDialogs dialogs;
    dialogs.answerOpenFile(db);
    QString memo;
    QString ut;
    ablak(1, [&](Tfrm_KonyvBetolt* w) {
        // F6 converts the table chosen with the queued path. The 20 columns are the 21 fields
        // without "Torolve".
        QTest::keyClick(w, Qt::Key_F6);
        memo = w->Memo1->toPlainText();
        ut = w->Edit1->text();
        QCOMPARE(w->ListBox1->count(), 20);
        QTest::keyClick(w, Qt::Key_F5);
    });
    // The converted text is written as an "lp…csv" file.
    QVERIFY2(QFileInfo(ut).fileName().startsWith(QStringLiteral("lp")) && ut.endsWith(QStringLiteral(".csv")),
             qPrintable(ut));
    // Appending a dummy name "x" makes both sides pass through QFileInfo, so the folder is
    // compared in the same form.
    QCOMPARE(QFileInfo(ut).path(), QFileInfo(Seged::AdatMappa() + QStringLiteral("/x")).path());
    // The names are lower-cased, "Ar" becomes ar_vesz, Torolve is left out, a separator trails the
    // header line, and "Kovács; Nagy" is quoted.
    QVERIFY(
        memo.startsWith(QStringLiteral("tipus;szerzo;szerkeszto;cim;alcim;kiado_nev;targykor_nev;mufaj_nev;"
                                       "minoseg_nev;sorozat_nev;polc_nev;kiadas;prgkod;szakjel;kotetszam;"
                                       "hossz;isbn;ar_vesz;rakjel;tartalom;\n1;\"Kovács; Nagy\";;")));
    QCOMPARE(dialogs.texts(Kind::Tajekoztat),
             QStringList{QStringLiteral("A betöltés kész, 2 új tétel jött létre:\nKönyv: 2 db")});
    QSqlQuery q =
        m_db->exec(QStringLiteral("SELECT szerzo, cim, kiado_nev, targykor_nev, polc_nev, kiadas, szakjel, "
                                  "isbn, ar_vesz, rakjel, tartalom, HEX(cim) FROM vw_konyv ORDER BY konyv"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Kovács; Nagy"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Árvíztűrő tükörfúrógép"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Móra Kiadó"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Regény"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Ő-12"));
    QCOMPARE(q.value(5).toInt(), 1999);
    QCOMPARE(q.value(6).toString(), QStringLiteral("894"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("963 11"));
    QCOMPARE(q.value(8).toDouble(), 1250.5);
    QCOMPARE(q.value(9).toString(), QStringLiteral("R1"));
    QCOMPARE(q.value(10).toString(), hosszu);
    QCOMPARE(q.value(11).toString(), hex(QStringLiteral("Árvíztűrő tükörfúrógép")));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("Rövid jegyzet"));
    QCOMPARE(q.value(10).toString(), QStringLiteral("rövid"));
    // Only the two kept rows were loaded; the deleted row and the type-2 row are absent.
    QVERIFY(!q.next());
}

void TstTetelBetoltes::earlierVersionTableWithoutColumn() {
    using F = ParadoxMezo::Fajta;
    const QString db = m_dir->filePath(QStringLiteral("konyv.DB"));
    testsupport::ParadoxIr(db, {{"tipus", F::Rovid}, {"cim", F::Szoveg, 20}, {"torolve", F::Szoveg, 1}},
                           {{1, QStringLiteral("Cím"), QStringLiteral("N")}}, 1250);
    try {
        // The table has no "szerzo" field, so the conversion must throw and name that field.
        TetelBetoltes::KorabbiSzoveg(db, 1);
        QFAIL("no error");
    } catch (const LapindaHiba& h) {
        QVERIFY2(h.message().contains(QStringLiteral("nincs „szerzo” mező")), qPrintable(h.message()));
    }
    const QString nemTabla = fajl("nem Paradox", QStringLiteral("rossz.DB"));
    // Random bytes under a .DB name must be refused when the table is opened.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, ParadoxTabla{nemTabla});
}

void TstTetelBetoltes::damagedParadoxTableIsRefused_data() {
    // A table written by pxlib, then changed: bytes written at `hely`, the file cut to `hossz`
    // bytes (-1: kept whole). Opened as they were, pxlib kept reading each for ever or for minutes.
    QTest::addColumn<int>("hely");
    // Each row gives an offset, the bytes written there, a length to cut the file to (-1 keeps it
    // whole), and text the error must contain.
    QTest::addColumn<QByteArray>("bajtok");
    QTest::addColumn<int>("hossz");
    QTest::addColumn<QString>("ok");
    // Found by fuzzing: encrypted, 256 blocks from block 256 on, the file only 323 bytes long.
    QTest::newRow("titkosított, blokkjai a fájlon túl")
        << 0x0C << QByteArray("\x00\x01\x00\x01", 4) << 323 << QStringLiteral("fájlnál");
    QTest::newRow("titkosított, ép") << 0x5C << QByteArray("\xBA\xBA\xBA\xBA", 4) << -1
                                     << QStringLiteral("titkosított");
    // Found by fuzzing: the key after the header is the very value that marks it in the header.
    QTest::newRow("titkosított, kulcsa a jelölő")
        << 0x5C << QByteArray("\x00\xFF\x00\xFF", 4) << 2062 << QStringLiteral("titkosított");
    // Found by fuzzing: 5376 fields in a file of 376 bytes.
    QTest::newRow("mezők a fájlon túl")
        << 0x21 << QByteArray("\x00\x15", 2) << 376 << QStringLiteral("fájlnál");
    QTest::newRow("5376 mező") << 0x21 << QByteArray("\x00\x15", 2) << -1 << QStringLiteral("5376 mező");
    QTest::newRow("negatív mezőszám") << 0x21 << QByteArray("\xFF\xFF", 2) << -1 << QStringLiteral("-1 mező");
    // Found by fuzzing: a money field of 40 bytes (pxlib copied it into an 8-byte variable).
    QTest::newRow("40 bájtos pénzösszeg")
        << 0x7A << QByteArray("\x05", 1) << -1 << QStringLiteral("„cim” mező hossza 20");
    // Cut to 0x40 bytes, the file holds no complete header.
    QTest::newRow("fejléc nélkül") << 0 << QByteArray() << 0x40 << QStringLiteral("túl rövid");
    // Writes at 0x800, where the first block starts.
    QTest::newRow("körbe mutató blokk")
        << 0x800 << QByteArray("\x01\x00", 2) << -1 << QStringLiteral("körbe mutat");
    QTest::newRow("első blokk a fájlon túl")
        << 0x0E << QByteArray("\xFF\x00", 2) << -1 << QStringLiteral("túl van");
    QTest::newRow("0 méretű blokkok") << 0x05 << QByteArray(1, '\0') << -1 << QStringLiteral("blokkméret 0");
}

void TstTetelBetoltes::damagedParadoxTableIsRefused() {
    QFETCH(int, hely);
    QFETCH(QByteArray, bajtok);
    QFETCH(int, hossz);
    QFETCH(QString, ok);
    using F = ParadoxMezo::Fajta;
    const QString db = m_dir->filePath(QStringLiteral("serult/konyv.DB"));
    QDir().mkpath(QFileInfo(db).path());
    testsupport::ParadoxIr(db, {{"tipus", F::Rovid}, {"cim", F::Szoveg, 20}, {"torolve", F::Szoveg, 1}},
                           {{1, QStringLiteral("Cím"), QStringLiteral("N")}}, 1250);
    // The unchanged table must read, so any error below comes from the damage alone.
    QCOMPARE(ParadoxTabla(db).sorok().size(), 1);
    // The tests' tables start their first block 0x800 bytes in.
    QCOMPARE(QFileInfo(db).size(), 0x800 + 0x400 * 2);

    QFile f(db);
    QVERIFY(f.open(QIODevice::ReadWrite));
    if (hely == 0x0C) {
        // The finding's header: also encrypted (version 4 and later keep the key after the header).
        QVERIFY(f.seek(0x5C));
        f.write(QByteArray("\xBA\xBA\xBA\xBA", 4));
    }
    QVERIFY(f.seek(hely));
    f.write(bajtok);
    // Runs only when a length is given; -1 keeps the file whole.
    if (hossz >= 0) QVERIFY(f.resize(hossz));
    f.close();

    try {
        const ParadoxTabla t(db);
        QFAIL("no error");
    } catch (const LapindaHiba& h) {
        // The message must name both the reason and the file's path.
        QVERIFY2(h.message().contains(ok) && h.message().contains(db), qPrintable(h.message()));
    }
    // The import's conversion path must refuse the same file too.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, TetelBetoltes::KorabbiSzoveg(db, 1));
}

void TstTetelBetoltes::mainWindowActionAndListRefresh() {
    ScriptedDialogs dialogs;
    // Left by an import that never ended two days ago, and staged by another workstation just now.
    m_db->exec(QStringLiteral("INSERT INTO konyvimp (cim, betoltes, betoltes_ideje) VALUES ('Régi maradék', "
                              "'regi', NOW() - INTERVAL 2 DAY), ('Másik gépé', 'masik', NOW())"));
    // A profile and a connection must exist before the main window is built, or its start fails.
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    QAction* a = m->muvelet(QStringLiteral("aTetelBetolt"));
    QVERIFY(a->isEnabled());
    // The main list starts empty in the fresh database.
    QCOMPARE(m->Qry->rekordSzam(), 0);
    int listaSorok = -1;
    int tipus = 0;
    auto w = modal::amikorNyitva(QStringLiteral("frm_KonyvBetolt"), [&](QDialog* d) {
        auto* b = static_cast<Tfrm_KonyvBetolt*>(d);
        tipus = b->tipus();
        // Only what a lost import left long ago went when the window opened.
        QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(cim) FROM konyvimp")).toString(),
                 QStringLiteral("Másik gépé"));
        b->szovegOlvas(QStringLiteral("cim;szerzo\nÚj könyv;Író\n"));
        b->aBetolt->trigger();
        listaSorok = m->Qry->rekordSzam();
        // Closes through the window's own close action rather than rejecting the dialog.
        b->aBezar->trigger();
    });
    a->trigger();
    QVERIFY(w.megjelent());
    QCOMPARE(tipus, 1);
    // Read while the window was still open, so the list had been refreshed by the load itself.
    QCOMPARE(listaSorok, 1); // the main list was read again right after the load
    QCOMPARE(m->Qry->mezo(QStringLiteral("cim")).toString(), QStringLiteral("Új könyv"));
    // Not on the members tab.
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    QVERIFY(!a->isEnabled());
    m->close();
}

int main(int argc, char* argv[]) {
    // The application object has to exist before the test object and any widget it creates.
    Alkalmazas app(argc, argv);
    TstTetelBetoltes tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_tetelbetoltes.moc"
