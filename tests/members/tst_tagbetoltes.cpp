// The member import: the column list, UTF-8 (with and without a byte-order mark) and Windows-1250
// files, the card-number rule (existing members are never changed, a second import adds nobody),
// unticked and empty columns, lines that cannot be stored, and the result window.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "core/Seged.h"
#include "ui/Alkalmazas.h"
#include "members/TagBetoltes.h"
#include "members/UgyfelBetolt.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Turns a check list into one comparable list: each item's text followed by "+" when checked and
// "-" otherwise. For example, a ticked "[ugyfelkod]" becomes "[ugyfelkod]+".
QStringList lista(QListWidget* l) {
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text() +
                 (l->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
    return s;
}

} // namespace

// Each test slot runs between init and cleanup, so every test starts from a new temporary data
// folder and a new database that holds exactly one member.
class TstTagBetoltes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void columnList();
    void encodings_data();
    void encodings();
    void existingCardsAreSkippedAndSecondImportAddsNobody();
    void untickedAndBlankColumnsStayEmpty();
    void fileWithoutCardNumber();
    void badLineStopsWithLineAndColumn_data();
    void badLineStopsWithLineAndColumn();
    void windowRunsTheImportAndShowsTheLog();

private:
    // Writes the bytes unchanged, with no encoding step, so each test controls the exact byte form
    // the import reads.
    QString fajl(const QByteArray& tartalom);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    // Not reset in init; because each test gets a new directory, file names still cannot collide.
    int m_fajlok = 0;
};

// The steps must run in this order: the temporary directory, then the data folder inside it, then
// the database. The seeded member, with key 4, card 100 and phone '1', is what the card-number
// tests rely on. A file line with card 100 must leave it as 'Meglévő' with phone '1', and new keys
// must follow 4.
void TstTagBetoltes::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("bet"));
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, telefon) VALUES (4, 'Meglévő', 100, '1')"));
}

// Releases the database before the directory it was set up under, the reverse of init's order.
void TstTagBetoltes::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QString TstTagBetoltes::fajl(const QByteArray& tartalom) {
    // Pre-increment, so the first file of a test run is tagok1.csv and no later call reuses a
    // name.
    const QString ut = m_dir->filePath(QStringLiteral("tagok%1.csv").arg(++m_fajlok));
    QFile f(ut);
    // A failed open or a short write stops the whole run with qFatal instead of leaving a partial
    // file for the import to read.
    if (!f.open(QIODevice::WriteOnly) || f.write(tartalom) != tartalom.size()) qFatal("cannot write");
    return ut;
}

// Fejlec lower-cases and trims each header name and splits on ';', '|' and tab alike, giving
// 1-based positions that count the empty field between "||". So "Szín" becomes "szín" at position
// 4, not 3. Names in the known list are ticked and "szín", which is not in it, is unticked. The
// key column "ugyfel" is in the known list yet comes back unticked.
void TstTagBetoltes::columnList() {
    const auto o = TagBetoltes::Fejlec(QStringLiteral(" UGYFELKOD ;ugyfel_nev||Szín\tugyfel;telefon"),
                                       {"ugyfel", "ugyfel_nev", "ugyfelkod", "telefon"});
    QStringList s;
    for (const auto& x : o)
        s << QStringLiteral("%1@%2%3").arg(x.nev).arg(x.pozicio).arg(x.bejelolt ? "+" : "-");
    // The empty name between two bars gets no entry; the columns after it keep their positions.
    QCOMPARE(s, (QStringList{"ugyfelkod@1+", "ugyfel_nev@2+", "szín@4-", "ugyfel@5-", "telefon@6+"}));
}

// One text in three byte forms, all with CRLF line ends. It contains ő and ű, so reading the bytes
// with the wrong encoding would change the stored names.
void TstTagBetoltes::encodings_data() {
    QTest::addColumn<QByteArray>("tartalom");
    const QString szoveg = QStringLiteral("ugyfelkod;ugyfel_nev;cim_varos\r\n"
                                          "201;Árvíztűrő Tükörfúrógép;Őriszentpéter\r\n"
                                          "202;Ödön Ülő;Győr\r\n");
    QTest::newRow("UTF-8") << szoveg.toUtf8();
    // EF BB BF is the UTF-8 byte-order mark; the expected column list shows it does not end up in
    // the first column's name.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + szoveg.toUtf8();
    QTest::newRow("Windows-1250") << Seged::Cp1250re(szoveg);
}

// amikorNyitva registers a handler that runs when a dialog with that object name opens.
// UgyfelBetoltAblak then opens the import window and returns once the handler rejects it. Inside
// the handler, aMegnyit takes the scripted file answer, and the check list is read before loading.
void TstTagBetoltes::encodings() {
    QFETCH(QByteArray, tartalom);
    ScriptedDialogs dialogs;
    dialogs.answerOpenFile(fajl(tartalom));
    QStringList oszlopok;
    modal::amikorNyitva(QStringLiteral("frm_UgyfelBetolt"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_UgyfelBetolt*>(d);
        w->aMegnyit->trigger();
        oszlopok = lista(w->CheckListBox1);
        // Registered before aBetolt fires, so the handler is already waiting when the result
        // window opens during the load; rejecting it returns control to this handler.
        modal::amikorNyitva(QStringLiteral("frm_Eredmeny"), [](QDialog* e) { e->reject(); });
        w->aBetolt->trigger();
        w->reject();
    });
    UgyfelBetoltAblak();
    // Each file column appears in square brackets and ticked, in file order.
    QCOMPARE(oszlopok, (QStringList{"[ugyfelkod]+", "[ugyfel_nev]+", "[cim_varos]+"}));
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ugyfelkod, ':', ugyfel_nev, ':', cim_varos) "
                                   "ORDER BY ugyfelkod SEPARATOR '|') FROM ugyfel WHERE ugyfelkod > 200"))
            .toString(),
        QStringLiteral("201:Árvíztűrő Tükörfúrógép:Őriszentpéter|202:Ödön Ülő:Győr"));
    // Compares raw bytes through HEX, so the name must be stored as UTF-8 and not only read back
    // equal through the driver.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT HEX(ugyfel_nev) FROM ugyfel WHERE ugyfelkod = 201")).toString(),
        QString::fromLatin1(QStringLiteral("Árvíztűrő Tükörfúrógép").toUtf8().toHex().toUpper()));
}

// Splitting on '\n' yields the header, five lines including an empty one, and a trailing empty
// string. The import adds 300 and 301 and skips two lines: card 100, which already belongs to the
// seeded member, and the second 300 in the file. The empty lines count as neither added nor
// skipped.
void TstTagBetoltes::existingCardsAreSkippedAndSecondImportAddsNobody() {
    const QStringList sorok = QStringLiteral("ugyfelkod|ugyfel_nev|telefon\n"
                                             "100|Nem írja felül|999\n"
                                             "300|Ștefan Țurcanu|\n"
                                             "\n"
                                             "301|O'Brien \\ \"%\"|+36\n"
                                             "300|Kétszer a fájlban|\n")
                                  .split(QLatin1Char('\n'));
    const auto oszlopok =
        TagBetoltes::Fejlec(sorok.first(), {"ugyfel", "ugyfel_nev", "ugyfelkod", "telefon"});
    const TagBetoltes::Eredmeny e = TagBetoltes::Betolt(sorok, oszlopok, 1);
    QCOMPARE(e.uj, 2);
    QCOMPARE(e.kihagyott, 2);
    QCOMPARE(e.hiba, QString());
    // The log holds "card;name" for each added member only, in file order.
    QCOMPARE(e.naplo, (QStringList{"300;Ștefan Țurcanu", "301;O'Brien \\ \"%\""}));
    // "Meglévő1" shows that both the name and the phone of card 100 are unchanged, so the file's
    // "Nem írja felül" and 999 were ignored.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT CONCAT(ugyfel_nev, telefon) FROM ugyfel WHERE ugyfelkod = 100"))
            .toString(),
        QStringLiteral("Meglévő1"));
    // New keys follow the largest one; deleted flag 'N'.
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT GROUP_CONCAT(CONCAT(ugyfel, torolve) ORDER BY ugyfel) FROM ugyfel"))
                 .toString(),
             QStringLiteral("4N,5N,6N"));
    // The quote, backslash, double quote and percent sign must reach the column byte for byte,
    // with no escaping left in the value.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT HEX(ugyfel_nev) FROM ugyfel WHERE ugyfelkod = 301")).toString(),
        QString::fromLatin1(QStringLiteral("O'Brien \\ \"%\"").toUtf8().toHex().toUpper()));
    // The same lines again: every card now exists, so nothing is added and the row count stays at
    // the seeded one plus two.
    const TagBetoltes::Eredmeny masodik = TagBetoltes::Betolt(sorok, oszlopok, 1);
    QCOMPARE(masodik.uj, 0);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM ugyfel")).toInt(), 3);
    // The summary starts with the given date as yyyy.MM.dd, a blank line, the updated count
    // (always 0 here), the new count (two spaces after the colon), a blank line, "Kész" and
    // another blank line.
    const QStringList naplo = TagBetoltes::NaploSorok(e, QDate(2026, 3, 9));
    QCOMPARE(naplo.mid(0, 7),
             (QStringList{"2026.03.09", "", "Frissítve:  0", "Új ügyfél:  2", "", "Kész", ""}));
}

// Expected values: 400's phone is NULL although the file gives 555, because its column is
// unticked. "2024.09.01" is stored as the date 2024-09-01. Empty fields, on 400's osztaly1 and all
// of 401's, are stored as NULL and not as empty strings, and ugyftipus takes 0.
void TstTagBetoltes::untickedAndBlankColumnsStayEmpty() {
    const QStringList sorok = QStringLiteral("ugyfelkod;ugyfel_nev;telefon;dat_belep;osztaly1\n"
                                             "400;Telefonos;555;2024.09.01;\n"
                                             "401;Üres mezők;;;\n")
                                  .split(QLatin1Char('\n'));
    auto oszlopok = TagBetoltes::Fejlec(
        sorok.first(), {"ugyfel", "ugyfel_nev", "ugyfelkod", "telefon", "dat_belep", "osztaly1"});
    // Index 2 is telefon only because Fejlec keeps the header's order (ugyfelkod, ugyfel_nev,
    // telefon, ...).
    oszlopok[2].bejelolt = false; // telefon
    const auto e = TagBetoltes::Betolt(sorok, oszlopok, 1);
    QCOMPARE(e.uj, 2);
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT GROUP_CONCAT(CONCAT_WS('|', ugyfelkod, COALESCE(telefon, '-'), "
                             "COALESCE(dat_belep, '-'), COALESCE(osztaly1, '-'), COALESCE(ugyftipus, '-')) "
                             "ORDER BY ugyfelkod SEPARATOR ' ') FROM ugyfel WHERE ugyfelkod >= 400"))
                 .toString(),
             // No joining date and the column's own default type: the editor's defaults are not applied.
             QStringLiteral("400|-|2024-09-01|-|0 401|-|-|-|0"));
}

// szovegBetolt puts the text into the window directly, so no open-file answer is needed. A header
// without ugyfelkod refuses the whole load with one error message, and the table keeps only the
// seeded row.
void TstTagBetoltes::fileWithoutCardNumber() {
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_UgyfelBetolt"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_UgyfelBetolt*>(d);
        w->szovegBetolt(QStringLiteral("ugyfel_nev;telefon\nValaki;1\n"));
        w->aBetolt->trigger();
        w->reject();
    });
    UgyfelBetoltAblak();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Az állomány nem tartalmaz ügyfélkódot")});
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM ugyfel")).toInt(), 1);
}

// In every row the bad line is the file's third line, counting the header as the first, and the
// message names the column and the reason. The limits are 75 characters for the name and the
// 32-bit signed range for numbers: 2147483648 is one above 2147483647, 4294967296 is 2^32, and
// -99999999999 lies below -2147483648.
void TstTagBetoltes::badLineStopsWithLineAndColumn_data() {
    QTest::addColumn<QString>("rossz");
    QTest::addColumn<QString>("uzenet");
    QTest::newRow("name too long")
        << QStringLiteral("502;%1;2024.01.01").arg(QString(300, QLatin1Char('x')))
        << QStringLiteral(
               "A(z) 3. sor „ugyfel_nev” oszlopa hibás: túl hosszú (300 karakter, legfeljebb 75 fér el).");
    QTest::newRow("date does not parse")
        << QStringLiteral("502;Dátum;tavaly")
        << QStringLiteral("A(z) 3. sor „dat_belep” oszlopa hibás: nem dátum: „tavaly”.");
    // A number that does not fit its column is never stored as 0.
    QTest::newRow("card number too large")
        << QStringLiteral("99999999999999999999999;Nagy;2024.01.01")
        << QStringLiteral(
               "A(z) 3. sor „ugyfelkod” oszlopa hibás: a szám nem fér el: „99999999999999999999999” "
               "(-2147483648 és 2147483647 között lehet).");
    QTest::newRow("card number just past the largest")
        << QStringLiteral("2147483648;Nagy;2024.01.01")
        << QStringLiteral("A(z) 3. sor „ugyfelkod” oszlopa hibás: a szám nem fér el: „2147483648” "
                          "(-2147483648 és 2147483647 között lehet).");
    QTest::newRow("class year too large")
        << QStringLiteral("502;Osztály;2024.01.01;4294967296")
        << QStringLiteral("A(z) 3. sor „osztaly1” oszlopa hibás: a szám nem fér el: „4294967296” "
                          "(-2147483648 és 2147483647 között lehet).");
    QTest::newRow("class year too small")
        << QStringLiteral("502;Osztály;2024.01.01;-99999999999")
        << QStringLiteral("A(z) 3. sor „osztaly1” oszlopa hibás: a szám nem fér el: „-99999999999” "
                          "(-2147483648 és 2147483647 között lehet).");
}

// The good 501 line before the bad one is stored, and the bad line stops the import, so 503 is
// never stored and the table reads "100,501". The 501 line has three fields for four columns and
// is still accepted, so a short line leaves the last column empty.
void TstTagBetoltes::badLineStopsWithLineAndColumn() {
    QFETCH(QString, rossz);
    QFETCH(QString, uzenet);
    const QStringList sorok =
        (QStringLiteral("ugyfelkod;ugyfel_nev;dat_belep;osztaly1\n501;Jó;2024.01.01\n") + rossz +
         QStringLiteral("\n503;Utána;\n"))
            .split(QLatin1Char('\n'));
    const auto oszlopok =
        TagBetoltes::Fejlec(sorok.first(), {"ugyfel", "ugyfel_nev", "ugyfelkod", "dat_belep", "osztaly1"});
    const auto e = TagBetoltes::Betolt(sorok, oszlopok, 1);
    QCOMPARE(e.hiba, uzenet);
    QCOMPARE(e.uj, 1);
    QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(ugyfelkod ORDER BY ugyfelkod) FROM ugyfel"))
                 .toString(),
             QStringLiteral("100,501"));
    // Even after a stop, the summary's new-member count, its fourth line, reports the one member
    // already stored.
    QCOMPARE(TagBetoltes::NaploSorok(e, QDate(2026, 1, 2)).at(3), QStringLiteral("Új ügyfél:  1"));
}

// The title is checked first. F5 pressed in the text pane starts the load just as aBetolt does,
// and it loads what the pane holds at that moment, including the line appended by hand. The result
// window's text starts with a date line and ends with the two added "card;name" lines.
void TstTagBetoltes::windowRunsTheImportAndShowsTheLog() {
    ScriptedDialogs dialogs;
    QString naplo;
    modal::amikorNyitva(QStringLiteral("frm_UgyfelBetolt"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_UgyfelBetolt*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ügyfelek betöltése"));
        w->szovegBetolt(QStringLiteral("ugyfelkod;ugyfel_nev\n600;Első\n"));
        // The pane may be edited before loading: what it holds then is loaded.
        w->Memo1->appendPlainText(QStringLiteral("601;Kézzel hozzáírt"));
        modal::amikorNyitva(QStringLiteral("frm_Eredmeny"), [&](QDialog* e) {
            naplo = modal::elem<QPlainTextEdit>(e, "Memo1")->toPlainText();
            e->reject();
        });
        QTest::keyClick(w->Memo1, Qt::Key_F5);
        w->reject();
    });
    UgyfelBetoltAblak();
    const QStringList s = naplo.split(QLatin1Char('\n'));
    QCOMPARE(s.mid(1), (QStringList{"", "Frissítve:  0", "Új ügyfél:  2", "", "Kész", "", "600;Első",
                                    "601;Kézzel hozzáírt"}));
    // The window uses the current date, so the test compares with today's date in yyyy.MM.dd form.
    QCOMPARE(s.first(), QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
}

int main(int argc, char* argv[]) {
    // The application object must exist before the test object and any widget; qExec then runs
    // every private slot in declaration order.
    Alkalmazas app(argc, argv);
    TstTagBetoltes tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_tagbetoltes.moc"
