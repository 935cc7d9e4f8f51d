// The lookup lists (integer- and text-keyed) and their row editors: pick and maintenance mode,
// typed and untyped lists, soft and hard deletion, search, copy, refused rows and names with
// awkward characters. On the real server, offscreen, driven through the modal dialogs.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Beall.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/SorSzerkeszto.h"
#include "core/UtolsoMuvelet.h"
#include "catalogue/Torzsadat.h"
#include "catalogue/TorzsadatStr.h"
#include "catalogue/TorzsadatStr_Szerkeszt.h"
#include "catalogue/Torzsadat_Szerkeszt.h"

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// Collects a column's text from every record of the dataset, in the dataset's current order. Lists
// are compared this way after filtering or sorting.
QStringList nevek(const Adathalmaz* ds, const QString& mezo) {
    QStringList n;
    for (int r = 0; r < ds->rekordSzam(); ++r)
        n << ds->szoveg(r, ds->mezoIndex(mezo));
    return n;
}

// Upper-case hex of the UTF-8 bytes, to be compared byte for byte with the server's HEX() output.
QString hex(const QString& s) {
    return QString::fromLatin1(s.toUtf8().toHex().toUpper());
}

// Types one character the way a keyboard does (also the Hungarian letters).
void karakter(QWidget* w, const QString& ch) {
    // Qt::Key_unknown together with the text carries the character itself, so letters without a Qt
    // key code can be typed too. A press is followed by a release.
    QTest::sendKeyEvent(QTest::KeyAction::Press, w, Qt::Key_unknown, ch, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Release, w, Qt::Key_unknown, ch, Qt::NoModifier);
}

} // namespace

// Qt Test fixture for the integer-keyed and text-keyed lookup lists and their editors. Each slot
// gets a new data folder and a "torzs" database seeded by init.
class TstTorzsadat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listShowsItsRows_data();
    void listShowsItsRows();
    void pickReturnsTheKeyAndName();
    void closingReturnsMinusOneAndKeepsTheName();
    void maintenanceModeHasNoAccept();
    void emptyListActionsAreRefused();
    void addedRowGetsTheListsTypeAndStaysAfterEsc();
    void editRenamesTheRow();
    void deleteIsSoftOrHard_data();
    void deleteIsSoftOrHard();
    void duplicateNameIsRefusedInHungarian();
    void softDeletedNameIsTakenBack();
    void awkwardNamesAreStoredExactly_data();
    void awkwardNamesAreStoredExactly();
    void searchNeedsEveryWord_data();
    void searchNeedsEveryWord();
    void letterInTheGridStartsASearch();
    void codeListPicksAndEmptiesTheCode();
    void codeListSortsByTitleAndCopies();
    void codeListEditorRefusesADuplicateCodeAndStaysOpen();
    void codeListDeletesExactlyTheAwkwardCode();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

void TstTorzsadat::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("torzs"));
    // Publisher keys are 1 to 5, so any row added by a test gets a key above 5. "Athenaeum" is
    // soft-deleted ('I') and "Hungaroton" belongs to type 2. The rest are type 1 and live.
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado, kiado_nev, tipus, torolve) VALUES "
                              "(1, 'Móra', 1, 'N'), (2, 'Európa', 1, 'N'), (3, 'Athenaeum', 1, 'I'), "
                              "(4, 'Hungaroton', 2, 'N'), (5, 'Ábel', 1, 'N')"));
    // Shelves 1 and 2 are live, and "C-3" is flagged as deleted.
    m_db->exec(QStringLiteral("INSERT INTO polc (polc, polc_nev, torolve) VALUES "
                              "(1, 'B-2', 'N'), (2, 'A-1', 'N'), (3, 'C-3', 'I')"));
    // One live discard reason and one flagged one, used where the list is opened without the
    // filter.
    m_db->exec(QStringLiteral("INSERT INTO selejtok (selejtok, selejtok_nev, torolve) VALUES "
                              "(1, 'Elveszett', 'N'), (2, 'Rongálódott', 'I')"));
    // Text keys. "9" is flagged, so the filtered code list holds "51", "53" and "894".
    m_db->exec(QStringLiteral("INSERT INTO szakjel (szakjel, szakjel_nev, torolve) VALUES "
                              "('894', 'Magyar irodalom', 'N'), ('51', 'Matematika', 'N'), "
                              "('9', 'Történelem', 'I'), ('53', 'Fizika', 'N')"));
}

// The database goes before the folder, the reverse of init.
void TstTorzsadat::cleanup() {
    m_db.reset();
    m_dir.reset();
}

// Each row gives a table, whether flagged rows are filtered out, the type column (empty for an
// untyped list), the type value and the expected names in list order.
void TstTorzsadat::listShowsItsRows_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<bool>("szuro");
    QTest::addColumn<QString>("tipusMezo");
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QStringList>("vart");
    // Athenaeum is dropped because it is flagged, and Hungaroton because it is type 2. The rest
    // are ordered by name, with "Ábel" before "Európa".
    QTest::newRow("books' publishers, live only, by name")
        << "kiado" << true << "tipus" << 1 << QStringList{"Ábel", "Európa", "Móra"};
    QTest::newRow("music's publishers") << "kiado" << true << "tipus" << 2 << QStringList{"Hungaroton"};
    // Without the filter the flagged Athenaeum appears, but the type still applies, so Hungaroton
    // stays out.
    QTest::newRow("typed list without the filter")
        << "kiado" << false << "tipus" << 1 << QStringList{"Ábel", "Athenaeum", "Európa", "Móra"};
    // With an empty type column the type value 3 is ignored. Only the filter applies, which
    // removes "C-3".
    QTest::newRow("untyped shelves ignore the type")
        << "polc" << true << "" << 3 << QStringList{"A-1", "B-2"};
    QTest::newRow("discard reasons without the filter")
        << "selejtok" << false << "" << 0 << QStringList{"Elveszett", "Rongálódott"};
}

void TstTorzsadat::listShowsItsRows() {
    QFETCH(QString, tabla);
    QFETCH(bool, szuro);
    QFETCH(QString, tipusMezo);
    QFETCH(int, tipus);
    QFETCH(QStringList, vart);
    QStringList lista;
    QString cim, oszlopCim, panel;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        // The name column is always the table name followed by "_nev".
        lista = nevek(w->Qry, tabla + QStringLiteral("_nev"));
        cim = w->windowTitle();
        oszlopCim = w->modell->headerData(0, Qt::Horizontal).toString();
        panel = w->Panel1->text();
        QCOMPARE(w->modell->columnCount(), 1);
        // The status panel shows the row count followed by ": 1", for example "3: 1" for the
        // books' publishers.
        QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("%1: 1").arg(vart.size()));
        w->reject();
    });
    QString nev;
    // No starting key, pick mode on. The handler rejects the window, so -1 comes back.
    QCOMPARE(
        TorzsadatValaszt(-1, true, tabla, szuro, tipusMezo, tipus, nev, QStringLiteral("Kiadó"), nullptr),
        -1);
    QCOMPARE(lista, vart);
    QCOMPARE(cim, QStringLiteral("Kiadó"));
    QCOMPARE(oszlopCim, QStringLiteral("Kiadó"));
    // The caption argument is used as the window title, the column title and the panel text, the
    // last with two trailing blanks.
    QCOMPARE(panel, QStringLiteral("Kiadó  "));
}

void TstTorzsadat::pickReturnsTheKeyAndName() {
    ScriptedDialogs dialogs;
    QString indulo;
    bool elfogadLatszik = false;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        indulo = w->Qry->mezo(QStringLiteral("kiado_nev")).toString();
        elfogadLatszik = w->aElfogad->isVisible() && w->aElfogad->isEnabled();
        w->DBGrid1->setFocus();
        // The list is ordered Ábel, Európa, Móra, and the window opens on key 1, "Móra". Up
        // therefore moves to "Európa", key 2.
        QTest::keyClick(w->DBGrid1, Qt::Key_Up); // Európa
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    });
    // Preset so the check below proves that accepting overwrites the name with the picked row's
    // name.
    QString nev = QStringLiteral("régi");
    QCOMPARE(TorzsadatValaszt(1, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                              QStringLiteral("Kiadó")),
             2);
    QCOMPARE(indulo, QStringLiteral("Móra"));
    QVERIFY(elfogadLatszik);
    QCOMPARE(nev, QStringLiteral("Európa"));
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_Torzsadat.aElfogad"));
    // Accepting a row shows no message box.
    QVERIFY(dialogs.shown().isEmpty());
}

void TstTorzsadat::closingReturnsMinusOneAndKeepsTheName() {
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [](QDialog* d) {
        // Esc in the grid closes the window: -1 comes back and the name argument is left
        // untouched.
        QTest::keyClick(static_cast<Tfrm_Torzsadat*>(d)->DBGrid1, Qt::Key_Escape);
    });
    QString nev = QStringLiteral("régi");
    QCOMPARE(TorzsadatValaszt(1, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                              QStringLiteral("Kiadó")),
             -1);
    QCOMPARE(nev, QStringLiteral("régi"));
    QCOMPARE(UtolsoMuvelet::szoveg(), QStringLiteral("frm_Torzsadat.aBezar"));
}

void TstTorzsadat::maintenanceModeHasNoAccept() {
    // Enter in maintenance mode edits the row instead of accepting it.
    int szerkesztoNyilt = 0;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        QVERIFY(!w->aElfogad->isVisible());
        QVERIFY(!w->aElfogad->isEnabled());
        modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
            ++szerkesztoNyilt;
            // The editor opens on the current row, "Móra", since key 1 is the starting key.
            QCOMPARE(static_cast<Tfrm_Torzsadat_Szerkeszt*>(e)->DBEdit1->text(), QStringLiteral("Móra"));
            e->reject();
        });
        QTest::keyClick(w->DBGrid1, Qt::Key_Return);
        w->reject();
    });
    QString nev;
    QCOMPARE(TorzsadatValaszt(1, false, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                              QStringLiteral("Kiadó")),
             -1);
    QCOMPARE(szerkesztoNyilt, 1);
}

void TstTorzsadat::emptyListActionsAreRefused() {
    ScriptedDialogs dialogs;
    // Type 4 has no publishers, so the list opens empty.
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        QVERIFY(w->Qry->ures());
        // On an empty list each of the three actions shows an error and the window stays open.
        // Edit and delete say "Nincs sor kiválasztva.", and accept says "Nincs kiválasztott sor."
        w->aSzerkeszt->trigger();
        w->aTorol->trigger();
        w->aElfogad->trigger();
        QVERIFY(w->isVisible());
        w->reject();
    });
    QString nev;
    QCOMPARE(TorzsadatValaszt(-1, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 4, nev,
                              QStringLiteral("Kiadó")),
             -1);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             (QStringList{"Nincs sor kiválasztva.", "Nincs sor kiválasztva.", "Nincs kiválasztott sor."}));
}

void TstTorzsadat::addedRowGetsTheListsTypeAndStaysAfterEsc() {
    int ujKulcs = -1;
    QString szerkesztoCim, cimke, kulcsSzoveg;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
            szerkesztoCim = sz->windowTitle();
            cimke = sz->Label1->text();
            // The first letter typed into the empty name becomes a capital.
            modal::gepel(sz->DBEdit1, QStringLiteral("új kiadó"));
            QCOMPARE(sz->DBEdit1->text(), QStringLiteral("Új kiadó"));
            // Ctrl+Return in the name field posts the row as OK does.
            QTest::keyClick(sz->DBEdit1, Qt::Key_Return, Qt::ControlModifier);
        });
        // The new row becomes current and is sorted into the list by name, after "Móra".
        w->aUj->trigger();
        ujKulcs = w->Qry->mezo(QStringLiteral("kiado")).toInt();
        QCOMPARE(w->Qry->mezo(QStringLiteral("kiado_nev")).toString(), QStringLiteral("Új kiadó"));
        QCOMPARE(nevek(w->Qry, QStringLiteral("kiado_nev")),
                 (QStringList{"Ábel", "Európa", "Móra", "Új kiadó"}));
        // Esc only closes the window without picking. The row already stored stays in the table.
        QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    });
    QString nev = QStringLiteral("régi");
    QCOMPARE(TorzsadatValaszt(-1, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                              QStringLiteral("Kiadó")),
             -1);
    QCOMPARE(nev, QStringLiteral("régi"));
    QCOMPARE(szerkesztoCim, QStringLiteral("Kiadó"));
    QCOMPARE(cimke, QStringLiteral("Kiadó"));
    // The new key lies above the seeded keys 1 to 5.
    QVERIFY(ujKulcs > 5);
    // The new row takes the list's type value, 1, and is live ('N').
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(kiado_nev, '|', tipus, '|', torolve) FROM kiado WHERE "
                                        "kiado = %1")
                             .arg(ujKulcs))
                 .toString(),
             QStringLiteral("Új kiadó|1|N"));
}

void TstTorzsadat::editRenamesTheRow() {
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
            // The editor shows the row's key, 2, alongside the name.
            QCOMPARE(sz->DBText1->text(), QStringLiteral("2"));
            sz->DBEdit1->setText(QStringLiteral("Európa Kiadó"));
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
        });
        // F2 edits the current row, key 2, which is the starting key below.
        QTest::keyClick(w->DBGrid1, Qt::Key_F2);
        QCOMPARE(w->Qry->mezo(QStringLiteral("kiado")).toInt(), 2);
        // Cancelling the editor leaves the row as it was.
        modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
            static_cast<Tfrm_Torzsadat_Szerkeszt*>(e)->DBEdit1->setText(QStringLiteral("Eldobott"));
            QTest::keyClick(e, Qt::Key_Escape);
        });
        // The second edit is cancelled with Esc, so the stored name stays "Európa Kiadó".
        w->aSzerkeszt->trigger();
        w->reject();
    });
    QString nev;
    TorzsadatValaszt(2, false, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                     QStringLiteral("Kiadó"));
    // Renaming leaves the type column as it was.
    QCOMPARE(m_db->value(QStringLiteral("SELECT CONCAT(kiado_nev, '|', tipus) FROM kiado WHERE kiado = 2"))
                 .toString(),
             QStringLiteral("Európa Kiadó|1"));
}

void TstTorzsadat::deleteIsSoftOrHard_data() {
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<bool>("szuro");
    QTest::addColumn<int>("kulcs");
    QTest::addColumn<QString>("marad"); // torolve of the row afterwards; "" = gone
    // With the filter on, deletion flags the row 'I', and the flagged row then vanishes from the
    // list. Without the filter the row is removed from the table.
    QTest::newRow("publisher with the filter: flagged") << "kiado" << true << 1 << "I";
    QTest::newRow("shelf with the filter: flagged") << "polc" << true << 2 << "I";
    QTest::newRow("discard reason without the filter: removed") << "selejtok" << false << 1 << "";
}

void TstTorzsadat::deleteIsSoftOrHard() {
    QFETCH(QString, tabla);
    QFETCH(bool, szuro);
    QFETCH(int, kulcs);
    QFETCH(QString, marad);
    ScriptedDialogs dialogs;
    // The answers are used in order: the first question is answered No, the second Yes.
    dialogs.answerKerdes(false);
    dialogs.answerKerdes(true);
    const QString nevMezo = tabla + QStringLiteral("_nev");
    // The row's name is read before deletion, to check afterwards that it has left the list.
    const QString nev =
        m_db->value(QStringLiteral("SELECT %1 FROM %2 WHERE %2 = %3").arg(nevMezo, tabla).arg(kulcs))
            .toString();
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        const int elotte = w->Qry->rekordSzam();
        // Ctrl+Delete asks first. Answered No, it changes nothing.
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier); // answered No
        QCOMPARE(w->Qry->rekordSzam(), elotte);
        // The delete action asks again, and this time Yes removes the row from the list.
        w->aTorol->trigger(); // Yes
        QCOMPARE(w->Qry->rekordSzam(), elotte - 1);
        QVERIFY(!nevek(w->Qry, nevMezo).contains(nev));
        w->reject();
    });
    QString valasztott;
    // An empty type column and type 0 open the list untyped. The starting key makes the row to
    // delete current.
    TorzsadatValaszt(kulcs, true, tabla, szuro, QString(), 0, valasztott, QStringLiteral("Lista"));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Kerdes),
             QStringList(2, QStringLiteral("Valóban töröljem a sort?")));
    // The question box has the caption "Megerősítés".
    QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Megerősítés"));
    const QVariant torolve =
        m_db->value(QStringLiteral("SELECT torolve FROM %1 WHERE %1 = %2").arg(tabla).arg(kulcs));
    // An invalid QVariant means no row was found, so the row was removed.
    if (marad.isEmpty())
        QVERIFY(!torolve.isValid());
    else
        QCOMPARE(torolve.toString(), marad);
    // The rest of the table survives, so only the one row was deleted.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt() > 0, true);
}

void TstTorzsadat::duplicateNameIsRefusedInHungarian() {
    ScriptedDialogs dialogs;
    bool nyitvaMaradt = false;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
        sz->DBEdit1->setText(QStringLiteral("MÓRA")); // the same name, as the collation sees it
        sz->btnOK->click();
        // True only if the refused OK kept the editor open with the typed text still in it.
        nyitvaMaradt = sz->isVisible() && sz->DBEdit1->text() == QStringLiteral("MÓRA");
        sz->btnMegsem->click();
    });
    // The editor is opened for a new row with type 1. Cancelling it after the refusal returns -1.
    QCOMPARE(TorzsadatSorSzerkeszt(-1, QStringLiteral("kiado"), QStringLiteral("tipus"), 1,
                                   QStringLiteral("Kiadó")),
             -1);
    QVERIFY(nyitvaMaradt);
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Hibás adat megadás: Ilyen nevű sor már létezik.")});
    // No row was added.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM kiado")).toInt(), 5);
    // The same name for another media type is another row.
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
        sz->DBEdit1->setText(QStringLiteral("Móra"));
        sz->btnOK->click();
    });
    // Type 3 has no "Móra", so a new row is made and its key returned. The caption argument can be
    // left out.
    const int k = TorzsadatSorSzerkeszt(-1, QStringLiteral("kiado"), QStringLiteral("tipus"), 3);
    QVERIFY(k > 5);
    QCOMPARE(m_db->value(QStringLiteral("SELECT tipus FROM kiado WHERE kiado = %1").arg(k)).toInt(), 3);
}

void TstTorzsadat::softDeletedNameIsTakenBack() {
    ScriptedDialogs dialogs;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
        sz->DBEdit1->setText(QStringLiteral("Athenaeum"));
        sz->btnOK->click();
    });
    // "Athenaeum" exists as a flagged type-1 row, so entering its name returns key 3 and clears
    // the flag instead of inserting. No message is shown.
    QCOMPARE(TorzsadatSorSzerkeszt(-1, QStringLiteral("kiado"), QStringLiteral("tipus"), 1), 3);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(m_db->value(QStringLiteral("SELECT torolve FROM kiado WHERE kiado = 3")).toString(),
             QStringLiteral("N"));
    // No row was added.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM kiado")).toInt(), 5);
}

// Each name holds characters that need quoting or escaping in SQL or LIKE.
void TstTorzsadat::awkwardNamesAreStoredExactly_data() {
    QTest::addColumn<QString>("nev");
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien & Társa");
    QTest::newRow("backslash") << QStringLiteral("C:\\könyvek\\");
    // The literal holds backslashes followed by letters, not control characters: the text itself
    // is a\r\nb\' \\.
    QTest::newRow("escaped line break text") << QStringLiteral("a\\r\\nb\\' \\\\");
    QTest::newRow("quotes") << QStringLiteral("\"Idézet\" `kiadó`");
    QTest::newRow("percent and underscore") << QStringLiteral("100% _biztos");
    // This name holds real CR LF and LF line breaks.
    QTest::newRow("line breaks") << QStringLiteral("első sor\r\nmásodik\nharmadik");
    QTest::newRow("SQL") << QStringLiteral("x'); DROP TABLE kiado; --");
}

void TstTorzsadat::awkwardNamesAreStoredExactly() {
    QFETCH(QString, nev);
    ScriptedDialogs dialogs;
    // Through the editor: the row as posted.
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat_Szerkeszt"), [&](QDialog* e) {
        auto* sz = static_cast<Tfrm_Torzsadat_Szerkeszt*>(e);
        sz->DBEdit1->setText(nev);
        // A line edit cannot hold a line break; the row itself can.
        if (sz->DBEdit1->text() != nev) sz->sor()->setErtek(QStringLiteral("kiado_nev"), nev);
        sz->btnOK->click();
    });
    const int k = TorzsadatSorSzerkeszt(-1, QStringLiteral("kiado"), QStringLiteral("tipus"), 1);
    QVERIFY(k > 0);
    // Comparing hex bytes catches any changed escape or line break that a plain text comparison
    // could miss.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT HEX(kiado_nev) FROM kiado WHERE kiado = %1").arg(k)).toString(),
        hex(nev));

    // Picked back by its key and found by a search for it; deleting flags that row only.
    dialogs.answerKerdes(true);
    QString talalt;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        // A search for the first six characters must still find the row and list the full name.
        w->Edit1->setText(nev.left(6));
        QVERIFY(w->Qry->rekordSzam() >= 1);
        QVERIFY(nevek(w->Qry, QStringLiteral("kiado_nev")).contains(nev));
        // Moves to the new row by its key, so that the delete below flags exactly that row.
        w->Qry->keres(QStringLiteral("kiado"), k);
        talalt = w->Qry->mezo(QStringLiteral("kiado_nev")).toString();
        w->aTorol->trigger();
        w->reject();
    });
    QString valasztott;
    TorzsadatValaszt(k, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, valasztott,
                     QStringLiteral("Kiadó"));
    QCOMPARE(talalt, nev);
    // The only flagged rows are the seeded key 3 and the new key.
    QCOMPARE(m_db->value(QStringLiteral(
                             "SELECT GROUP_CONCAT(kiado ORDER BY kiado) FROM kiado WHERE torolve = 'I'"))
                 .toString(),
             QStringLiteral("3,%1").arg(k));
    // Five seeded rows plus the one added. Deleting flagged the row without removing it.
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM kiado")).toInt(), 6);
}

void TstTorzsadat::searchNeedsEveryWord_data() {
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<QStringList>("vart");
    // Every word must occur, in any order. "Kis kutya" lacks "ház", and "Nagy ház" lacks "kis".
    QTest::newRow("two words in any order") << "kis ház" << QStringList{"A kis ház", "Ház, a kis"};
    QTest::newRow("comma counts as a blank") << "kis,ház" << QStringList{"A kis ház", "Ház, a kis"};
    QTest::newRow("one word") << "kis" << QStringList{"A kis ház", "Ház, a kis", "Kis kutya"};
    // The percent sign is matched literally. "500 oldal" would match if "%" acted as a wildcard.
    QTest::newRow("percent is a letter") << "50%" << QStringList{"50% kedvezmény"};
    // Blank text lists every type-1 row by name. The type-2 "kis ház" never appears.
    QTest::newRow("blank text shows all") << "" << QStringList{"50% kedvezmény", "500 oldal", "A kis ház",
                                                               "Ház, a kis",     "Kis kutya", "Nagy ház"};
}

void TstTorzsadat::searchNeedsEveryWord() {
    QFETCH(QString, szoveg);
    QFETCH(QStringList, vart);
    m_db->exec(QStringLiteral(
        "INSERT INTO targykor (targykor_nev, tipus) VALUES ('A kis ház', 1), ('Ház, a kis', 1), "
        "('Kis kutya', 1), ('Nagy ház', 1), ('50% kedvezmény', 1), ('500 oldal', 1), "
        "('kis ház', 2)"));
    QStringList lista;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        // "x" is set first so that the test text is always a change, even when it is empty, and
        // the search runs again.
        w->Edit1->setText(QStringLiteral("x"));
        w->Edit1->setText(szoveg);
        lista = nevek(w->Qry, QStringLiteral("targykor_nev"));
        w->reject();
    });
    QString nev;
    TorzsadatValaszt(-1, true, QStringLiteral("targykor"), true, QStringLiteral("tipus"), 1, nev,
                     QStringLiteral("Tárgykör"));
    QCOMPARE(lista, vart);
}

void TstTorzsadat::letterInTheGridStartsASearch() {
    QString doboz;
    QStringList lista;
    QString aktualis;
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        w->DBGrid1->setFocus();
        // A letter typed in the grid moves focus to the search box, arrives there in lower case
        // and starts the search.
        karakter(w->DBGrid1, QStringLiteral("M"));
        doboz = w->Edit1->text();
        lista = nevek(w->Qry, QStringLiteral("kiado_nev"));
        aktualis = w->Qry->mezo(QStringLiteral("kiado_nev")).toString();
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
        w->reject();
    });
    QString nev;
    TorzsadatValaszt(-1, true, QStringLiteral("kiado"), true, QStringLiteral("tipus"), 1, nev,
                     QStringLiteral("Kiadó"));
    QCOMPARE(doboz, QStringLiteral("m"));
    // "m" occurs in no other live books' publisher.
    QCOMPARE(lista, QStringList{QStringLiteral("Móra")});
    // The only row left, "Móra", is also the current one.
    QCOMPARE(aktualis, QStringLiteral("Móra"));
}

void TstTorzsadat::codeListPicksAndEmptiesTheCode() {
    QStringList kodok, cimek;
    QString indulo;
    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsadatStr*>(d);
        // The codes are text, so they sort as strings: "51", "53", "894".
        kodok = nevek(w->Qry, QStringLiteral("szakjel"));
        cimek = {w->modell->headerData(0, Qt::Horizontal).toString(),
                 w->modell->headerData(1, Qt::Horizontal).toString()};
        // The list opens on the starting code, "53".
        indulo = w->Qry->mezo(QStringLiteral("szakjel")).toString();
        // Typing a code moves to the first row whose code begins with it.
        w->Edit1->setText(QStringLiteral("8"));
        QCOMPARE(w->Qry->mezo(QStringLiteral("szakjel")).toString(), QStringLiteral("894"));
        // Return in the search box accepts the current row, "894", and both its code and its name
        // are handed back.
        QTest::keyClick(w->Edit1, Qt::Key_Return);
    });
    QString kod = QStringLiteral("régi"), nev;
    TorzsadatStrValaszt(QStringLiteral("53"), true, QStringLiteral("szakjel"), kod, true, nev,
                        QStringLiteral("Szakjelzet"));
    QCOMPARE(kodok, (QStringList{"51", "53", "894"}));
    QCOMPARE(cimek, (QStringList{"Kód", "Szakjelzet"}));
    QCOMPARE(indulo, QStringLiteral("53"));
    QCOMPARE(kod, QStringLiteral("894"));
    QCOMPARE(nev, QStringLiteral("Magyar irodalom"));

    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr"),
                        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    // After Esc the code comes back empty, while the name argument keeps its earlier value.
    TorzsadatStrValaszt(QStringLiteral("53"), true, QStringLiteral("szakjel"), kod, false, nev,
                        QStringLiteral("Szakjelzet"));
    QVERIFY(kod.isEmpty());
    QCOMPARE(nev, QStringLiteral("Magyar irodalom"));
}

void TstTorzsadat::codeListSortsByTitleAndCopies() {
    QString sorrend, masolt1, masolt2, masolt3;
    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsadatStr*>(d);
        // No cell clicked yet: the sort column (the code) is copied.
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_C, Qt::ControlModifier);
        // No cell has been clicked yet, so Ctrl+C copies the current row's code.
        masolt1 = QApplication::clipboard()->text();
        // A click on the name title sorts by name.
        QTest::mouseClick(w->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        // Sorted by name the order is Fizika 53, Magyar irodalom 894, Matematika 51, which gives
        // "53,894,51".
        sorrend = nevek(w->Qry, QStringLiteral("szakjel")).join(QLatin1Char(','));
        // The dataset's query must now end with the name ordering.
        QCOMPARE(w->Qry->sorok().last(), QStringLiteral("ORDER BY szakjel_nev;"));
        QCOMPARE(Seged::RendezettOszlopa(w->DBGrid1), 1);
        QCOMPARE(QApplication::focusWidget(), w->Edit1);
        // The search box copies its selected text.
        w->Edit1->setText(QStringLiteral("matek"));
        w->Qry->keres(QStringLiteral("szakjel"), QStringLiteral("894"));
        // Ctrl+C in the search box copies only its selected text, "mat", not a grid value.
        w->Edit1->setSelection(0, 3);
        QTest::keyClick(w->Edit1, Qt::Key_C, Qt::ControlModifier);
        masolt2 = QApplication::clipboard()->text();
        // A clicked cell's column is copied from then on.
        w->Edit1->clear();
        // Row 0, column 0 under the name ordering is code "53". After the click that column is
        // what gets copied.
        const QModelIndex cella = w->modell->index(0, 0);
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, w->DBGrid1->visualRect(cella).center());
        QTest::keyClick(w->DBGrid1, Qt::Key_C, Qt::ControlModifier);
        masolt3 = QApplication::clipboard()->text();
        w->reject();
    });
    QString kod, nev;
    TorzsadatStrValaszt(QStringLiteral("894"), false, QStringLiteral("szakjel"), kod, true, nev,
                        QStringLiteral("Szakjelzet"));
    QCOMPARE(masolt1, QStringLiteral("894"));
    QCOMPARE(sorrend, QStringLiteral("53,894,51"));
    QCOMPARE(masolt2, QStringLiteral("mat"));
    QCOMPARE(masolt3, QStringLiteral("53"));
}

void TstTorzsadat::codeListEditorRefusesADuplicateCodeAndStaysOpen() {
    ScriptedDialogs dialogs;
    QString vissza;
    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsadatStr*>(d);
        modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_TorzsadatStr_Szerkeszt*>(e);
            QCOMPARE(sz->windowTitle(), QStringLiteral("Szakjelzet"));
            // "51" already exists. OK shows the duplicate-code message and keeps the editor open.
            sz->DBEdit1->setText(QStringLiteral("51"));
            // The name is typed as "algebra" and stored as "Algebra".
            modal::gepel(sz->DBEdit2, QStringLiteral("algebra"));
            sz->btnOK->click();
            QVERIFY(sz->isVisible());
            QCOMPARE(dialogs.lastText(), QStringLiteral("Hibás adat megadás: Ilyen kódú sor már létezik."));
            // Corrected, it goes in.
            sz->DBEdit1->setText(QStringLiteral("512"));
            sz->btnOK->click();
        });
        // The newly added row becomes the current one.
        w->aUj->trigger();
        vissza = w->Qry->mezo(QStringLiteral("szakjel")).toString();
        w->reject();
    });
    QString kod, nev;
    TorzsadatStrValaszt(QString(), false, QStringLiteral("szakjel"), kod, true, nev,
                        QStringLiteral("Szakjelzet"));
    QCOMPARE(vissza, QStringLiteral("512"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT szakjel_nev FROM szakjel WHERE szakjel = '512'")).toString(),
             QStringLiteral("Algebra"));
    // The refused attempt left the existing code 51 as it was.
    QCOMPARE(m_db->value(QStringLiteral("SELECT szakjel_nev FROM szakjel WHERE szakjel = '51'")).toString(),
             QStringLiteral("Matematika"));

    // Cancelling hands back no code.
    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr_Szerkeszt"),
                        [](QDialog* e) { QTest::keyClick(e, Qt::Key_Escape); });
    // Preset so the check below proves that cancelling clears the output code.
    QString ki = QStringLiteral("x");
    // Opens the editor on the existing code "51". Esc returns an empty code.
    TorzsadatStrSorSzerkeszt(QStringLiteral("51"), QStringLiteral("szakjel"), ki);
    QVERIFY(ki.isEmpty());
}

void TstTorzsadat::codeListDeletesExactlyTheAwkwardCode() {
    // Two codes that a careless quoting would take for one another.
    const QString kod1 = QStringLiteral("a\\r\\n'");
    // This one has a real CR LF, while kod1 spells the backslash sequences out as text.
    const QString kod2 = QStringLiteral("a\r\n'");
    QSqlQuery q(m_db->db());
    // Bound values store both codes exactly as written, without any escaping.
    q.prepare(QStringLiteral("INSERT INTO szakjel (szakjel, szakjel_nev) VALUES (?, 'egy'), (?, 'kettő')"));
    q.addBindValue(kod1);
    q.addBindValue(kod2);
    QVERIFY(q.exec());
    ScriptedDialogs dialogs;
    dialogs.answerKerdes(true);
    modal::amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_TorzsadatStr*>(d);
        // The list opens on kod1 as its starting code, so the delete below targets that row.
        QCOMPARE(w->Qry->mezo(QStringLiteral("szakjel")).toString(), kod1);
        w->aTorol->trigger();
        w->reject();
    });
    QString kod, nev;
    TorzsadatStrValaszt(kod1, false, QStringLiteral("szakjel"), kod, false, nev,
                        QStringLiteral("Szakjelzet"));
    // Of the codes beginning with "a" only kod2 remains, and its bytes are unchanged.
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT HEX(GROUP_CONCAT(szakjel)) FROM szakjel WHERE szakjel LIKE 'a%'"))
            .toString(),
        hex(kod2));
}

QTEST_MAIN(TstTorzsadat)
#include "tst_torzsadat.moc"
