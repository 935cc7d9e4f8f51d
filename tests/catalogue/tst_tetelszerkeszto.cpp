// The item editor of every media type against a real library database: the fields and labels of
// each type, a new item's defaults and number, lookups typed or picked, authors, refused numbers,
// exact texts, pictures, the ISBN lookup and the keyboard.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedDownloader.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Beall.h"
#include "core/Kozos.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "catalogue/Szerk_Konyv.h"
#include "catalogue/Szerk_Tetel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScopeGuard>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

using Cimkek = QMap<QString, QString>;

namespace {

// Object names of the five editor dialogs, indexed directly by media type 1 to 5, so index 0 is an
// empty placeholder. Both szerkeszt and the row names of the data functions look names up by type,
// and the first test checks that each editor really carries the name listed here.
const char* const FormNevek[] = {
    "", "frm_Szerk_Konyv", "frm_Szerk_Zene", "frm_Szerk_Video", "frm_Szerk_Kotta", "frm_Szerk_Folyoirat"};

// Opens the editor of `tipus` on `konyv`, runs `lepesek` in it, returns what the entry returned.
int szerkeszt(int tipus, int konyv, const std::function<void(Tfrm_Szerk_Tetel*)>& lepesek) {
    // The hook has to be registered before TetelSzerkeszt runs, because that call shows the dialog
    // and comes back only after the steps have closed it. The cast is needed because the hook
    // hands over a plain QDialog.
    amikorNyitva(QString::fromLatin1(FormNevek[tipus]),
                 [&](QDialog* d) { lepesek(static_cast<Tfrm_Szerk_Tetel*>(d)); });
    // Per the checks below, the result is the number the item was stored under, or -1 when the
    // editor was cancelled.
    return TetelSzerkeszt(tipus, konyv);
}

// The button is clicked rather than the dialog accepted, so that the editor's own checks on OK
// run. Those checks refuse taken numbers and resolve typed names.
void ok(QDialog* d) {
    QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
}

// Cancel is also clicked through its button, so anything the editor does on cancelling, such as
// leaving unsaved pictures behind or not, runs as it would for the operator.
void megsem(QDialog* d) {
    QTest::mouseClick(elem<QPushButton>(d, "btnMegsem"), Qt::LeftButton);
}

// Replaces the text of a line edit (or a combo's edit) as the operator would.
void beir(QWidget* w, const QString& szoveg) {
    // For a combo, the text goes into its inner line edit, because that is where the editor
    // watches typing and focus.
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    // QVERIFY inside a void helper only returns from the helper; the failure is still recorded
    // against the running test.
    QVERIFY(e);
    // Focus first, so that the editor's focus-in handling, such as caret placement in lookup
    // combos, happens before the text changes.
    e->setFocus();
    // Select all and Backspace empties the field by keystroke. With an empty szoveg, nothing more
    // is typed, which is how a lookup combo is cleared in lookupResolvedOnLeavingAndCancelKeepsIt.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Typed key by key, so per-key handling applies; the periodical's ISBN field, for example,
    // turns "isSn-1x" into "ISSN-1X".
    gepel(e, szoveg);
}

// Picks the row named `nev` in the lookup picker that opens next.
void pickerbol(const QString& nev) {
    // Must be called before the click that opens the picker. The filter text goes into Edit1, and
    // the grid may narrow only after a delay, so QTRY_COMPARE waits for exactly one row. A filter
    // matching none, or several, fails here instead of picking the wrong row.
    amikorNyitva(QStringLiteral("frm_Torzsadat"), [nev](QDialog* d) {
        auto* kereso = elem<QLineEdit>(d, "Edit1");
        kereso->setText(nev);
        QTRY_COMPARE(elem<QTableView>(d, "DBGrid1")->model()->rowCount(), 1);
        // aElfogad takes the single remaining row as the choice; it is triggered directly rather
        // than through a button.
        elem<QAction>(d, "aElfogad")->trigger();
    });
}

} // namespace

// Each test slot runs against a fresh temporary data folder and database built in init, so rows
// and picture files inserted by one test never reach another.
class TstTetelszerkeszto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fieldsAndLabelsPerMediaType_data();
    void fieldsAndLabelsPerMediaType();
    void newItemGetsDefaultsAndNextNumber_data();
    void newItemGetsDefaultsAndNextNumber();
    void existingItemShowsItsNames();
    void typedLookupNames_data();
    void typedLookupNames();
    void lookupResolvedOnLeavingAndCancelKeepsIt();
    void pickerButtonsAndAuthors();
    void takenInventoryNumberIsRefused_data();
    void takenInventoryNumberIsRefused();
    void textsAreStoredExactly();
    void itemWithAHistoryKeepsItsNumber_data();
    void itemWithAHistoryKeepsItsNumber();
    void pictures_data();
    void pictures();
    void renumberedItemTakesItsPictures();
    void cancelledNewItemLeavesNoPicture();
    void numberTakenMeanwhileTakesTheNext();
    void subjectCodePicker();
    void isbnLookupFillsTheBook();
    void keyboard();
    void fitsASmallScreen_data();
    void fitsASmallScreen();
    void enterWalksTheFieldsInReadingOrder_data();
    void enterWalksTheFieldsInReadingOrder();
    void screenshots();

private:
    // Temporary folder holding the data folder and the pictures folder; deleting it in cleanup
    // removes every file a test made.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Database opened fresh per test; the helpers exec and value run SQL against it for setup and
    // for checking what the editor stored.
    std::unique_ptr<TestDatabase> m_db;
};

// The data folder is made first and the database opened last. Beall.Pictures points inside the
// temporary folder so picture files land where the test can look for them, and alapkolcsido 14 is
// the loan period a new item starts with, as checked in newItemGetsDefaultsAndNextNumber.
void TstTetelszerkeszto::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    Beall.Pictures = m_dir->path() + QStringLiteral("/Kepek");
    Beall.alapkolcsido = 14;
    m_db = std::make_unique<TestDatabase>(QStringLiteral("szerk"));
}

// Torn down in reverse order of creation: the database is closed before the folder it was set up
// in is deleted.
void TstTetelszerkeszto::cleanup() {
    m_db.reset();
    m_dir.reset();
}

void TstTetelszerkeszto::fieldsAndLabelsPerMediaType_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("caption");
    // column -> label; a column missing from the map has no field on that editor
    QTest::addColumn<Cimkek>("cimkek");
    // Object names of fields that exist but start hidden. Only the non-book, non-periodical
    // editors hide the loan fields.
    QTest::addColumn<QStringList>("rejtett");   // fields present but hidden (loan fields)
    QTest::addColumn<QStringList>("gombok");    // picker and author buttons
    // Expected Qt class of the "szerzo" field. An empty string means the check is skipped, which
    // the periodical row needs because it has no author field at all.
    QTest::addColumn<QString>("szerzoVezerlo"); // the author field's kind

    // The member name, the loan-date field, the return-date field and the loan check box, all
    // hidden on music, video and sheet music. The book and the periodical rows pass an empty list,
    // so their loan fields must all be visible.
    const QStringList kolcson{"Edit1", "DBEdit8", "DBEdit19", "DBCheckBox3"};
    QMap<QString, QString> konyv{{"konyv", "Leltári szám"},
                                 {"isbn", "ISBN"},
                                 {"azonosito", "Saját azonosító"},
                                 {"szerzo", "Szerző(k)"},
                                 {"szerkeszto", "Szerkesztő(k)"},
                                 {"cim", "Cím"},
                                 {"alcim", "Alcím"},
                                 {"kiado", "Kiadó"},
                                 {"sorozat", "Sorozat"},
                                 {"polc", "Polc"},
                                 {"targykor", "Tárgykör"},
                                 {"mufaj", "Műfaj"},
                                 {"hossz", "Terjedelem"},
                                 {"nyelv", "Nyelv"},
                                 {"rakjel", "Raktári jelzet"},
                                 {"szakjel", "Szakjel"},
                                 {"kiadas", "Kiadás (év)"},
                                 {"kotetszam", "Kötetszám"},
                                 {"kolcsido", "Kölcs. idő"},
                                 {"beszallito", "Beszállító"},
                                 {"szamla", "Számlaszám"},
                                 {"dat_beszerzes", "Beszerzés dátum"},
                                 {"ar_vesz", "Vételi ár"},
                                 {"ar_elad", "Eladási ár"},
                                 {"ugyfel_nev", "Kölcsönző tag"},
                                 {"dat_kiadva", "Kiadva"},
                                 {"dat_visszakell", "Visszérkezés"}};
    // The book editor has no "minoseg" or "hangszer" column in its map, so the test expects both
    // fields and labels to be absent. Its author field must be a QComboBox.
    QTest::newRow("book") << 1 << "Könyv adatainak szerkesztése" << konyv << QStringList()
                          << QStringList{"BitBtn1", "btnSzerzo", "btnSzerzoTorol", "btnKiado",
                                         "BitBtn3", "BitBtn5",   "btnTargykor",    "btnMufaj",
                                         "BitBtn4", "BitBtn6",   "BitBtn7"}
                          << "QComboBox";

    // Adds the purchase, shelf, publisher and loan labels shared by every non-book editor. These
    // are assigned after the row's own keys, so a row's own value for one of these columns would
    // be overwritten.
    auto kozos = [](QMap<QString, QString> m) {
        for (const char* k : {"beszallito", "szamla", "dat_beszerzes", "ar_vesz", "ar_elad", "polc", "kiado"})
            m.insert(QString::fromLatin1(k), QString());
        m["beszallito"] = "Beszállító";
        m["szamla"] = "Számlaszám";
        m["dat_beszerzes"] = "Beszerzés dátum";
        m["ar_vesz"] = "Vételi ár";
        m["ar_elad"] = "Eladási ár";
        m["polc"] = "Polc";
        m["kiado"] = "Kiadó";
        m["ugyfel_nev"] = "Kölcsönző tag";
        m["dat_kiadva"] = "Kiadva";
        m["dat_visszakell"] = "Visszérkezés";
        return m;
    };
    // Music reuses the database columns under other labels, for instance "szerkeszto" as performer
    // and "nyelv" as carrier. The test checks the labels per column, not per meaning.
    QTest::newRow("music") << 2 << "Zene adatainak szerkesztése"
                           << kozos({{"konyv", "Azonosító"},
                                     {"isbn", "ISBN vagy vonalkód"},
                                     {"azonosito", "Saját azonosító"},
                                     {"szerzo", "Szerző"},
                                     {"szerkeszto", "Előadó"},
                                     {"cim", "Album"},
                                     {"mufaj", "Műfaj"},
                                     {"nyelv", "Hordozó"},
                                     {"hossz", "Hossz"},
                                     {"kiadas", "Kiadás"},
                                     {"kotetszam", "CD-k száma"},
                                     {"kolcsido", "Kölcsönzési idő"}})
                           << kolcson << QStringList{"btnKiado", "btnMufaj", "BitBtn1", "BitBtn3", "BitBtn2"}
                           << "QLineEdit";
    // Video is the only editor with a "minoseg" field, and it shows "targykor" as the director.
    // Its author field is a plain QLineEdit.
    QTest::newRow("video") << 3 << "Video szerkesztése"
                           << kozos({{"konyv", "Leltári szám"},
                                     {"isbn", "ISBN vagy vonalkód"},
                                     {"szerzo", "Főszereplők"},
                                     {"szerkeszto", "Feliratok"},
                                     {"cim", "Film címe"},
                                     {"targykor", "Rendezte"},
                                     {"mufaj", "Műfaj"},
                                     {"minoseg", "Hordozó / formátum"},
                                     {"nyelv", "Nyelvi típus"},
                                     {"hossz", "Hossz"},
                                     {"kiadas", "Kiadás"},
                                     {"kotetszam", "CD-k"},
                                     {"kolcsido", "Kölcs. idő"}})
                           << kolcson
                           << QStringList{"btnSzerzo",  "btnSzerzoTorol", "btnKiado", "BitBtn3", "btnMufaj",
                                          "btnMinoseg", "BitBtn2",        "BitBtn1",  "BitBtn5"}
                           << "QLineEdit";
    // Sheet music is the only editor with a "hangszer" field.
    QTest::newRow("sheet music") << 4 << "Kotta adatainak szerkesztése"
                                 << kozos({{"konyv", "Leltári szám"},
                                           {"isbn", "ISBN"},
                                           {"szerzo", "Szerző(k)"},
                                           {"szerkeszto", "Szerkesztő(k)"},
                                           {"cim", "Cím"},
                                           {"alcim", "Alcím"},
                                           {"hangszer", "Hangszerek"},
                                           {"sorozat", "Sorozat"},
                                           {"targykor", "Típus"},
                                           {"mufaj", "Műfaj"},
                                           {"nyelv", "Nyelv"},
                                           {"hossz", "Terjedelem"},
                                           {"kiadas", "Kiadás (év)"},
                                           {"kotetszam", "Kötetszám"},
                                           {"kolcsido", "Kölcs. idő"}})
                                 << kolcson << QStringList{"btnSzerzo", "btnSzerzoTorol", "btnKiado",
                                                           "BitBtn3",   "btnTargykor",    "btnMufaj",
                                                           "BitBtn4",   "BitBtn5",        "BitBtn6"}
                                 << "QComboBox";
    // The periodical has no author, editor, genre or subject field. Its loan fields are visible
    // like the book's.
    QTest::newRow("periodical") << 5 << "Folyóirat adatainak szerkesztése"
                                << kozos({{"konyv", "Azonosító"},
                                          {"isbn", "ISSN vagy vonalkód"},
                                          {"cim", "Cím"},
                                          {"alcim", "Megjelenés"},
                                          {"nyelv", "Nyelv"},
                                          {"hossz", "Szám"},
                                          {"kiadas", "Évfolyam"},
                                          {"kotetszam", "Év"},
                                          {"kolcsido", "Kölcs. idő"}})
                                << QStringList() << QStringList{"btnKiado", "BitBtn4", "BitBtn3", "BitBtn6"}
                                << QString();
}

// Builds the editor directly, without the modal wrapper, because only its structure is inspected.
// Nothing is stored and no database row is needed.
void TstTetelszerkeszto::fieldsAndLabelsPerMediaType() {
    QFETCH(int, tipus);
    QFETCH(QString, caption);
    QFETCH(Cimkek, cimkek);
    QFETCH(QStringList, rejtett);
    QFETCH(QStringList, gombok);
    QFETCH(QString, szerzoVezerlo);

    Tfrm_Szerk_Tetel w(tipus);
    QCOMPARE(w.objectName(), QString::fromLatin1(FormNevek[tipus]));
    QCOMPARE(w.windowTitle(), caption);
    // Every column any editor might show. Each one is checked against the row's map, so a field
    // that appears on the wrong editor fails as well as a missing one.
    const QStringList oszlopok{"konyv",    "isbn",       "azonosito",  "szerzo",        "szerkeszto",
                               "cim",      "alcim",      "hangszer",   "kiado",         "sorozat",
                               "polc",     "targykor",   "mufaj",      "minoseg",       "hossz",
                               "nyelv",    "rakjel",     "szakjel",    "kiadas",        "kotetszam",
                               "kolcsido", "beszallito", "szamla",     "dat_beszerzes", "ar_vesz",
                               "ar_elad",  "ugyfel_nev", "dat_kiadva", "dat_visszakell"};
    for (const QString& o : oszlopok) {
        // An absent column must have neither field nor label, so a stray label with no field fails
        // here.
        if (!cimkek.contains(o)) {
            QVERIFY2(!w.mezo(o) && !w.cimke(o), qPrintable(o));
            continue;
        }
        QVERIFY2(w.mezo(o) && w.cimke(o), qPrintable(o));
        QCOMPARE(w.cimke(o)->text(), cimkek.value(o));
        // The label's buddy must be the field itself, so a click on the label or its mnemonic
        // reaches that field.
        QCOMPARE(w.cimke(o)->buddy(), w.mezo(o));
        // Visibility is compared in both directions: a listed field must be hidden, and any other
        // field must not be.
        QCOMPARE(w.mezo(o)->isHidden(), rejtett.contains(w.mezo(o)->objectName()));
    }
    // Lookups are plain combos whose hint is their column; typed names stay out of the list.
    for (const char* o :
         {"kiado", "sorozat", "polc", "targykor", "mufaj", "minoseg", "nyelv", "beszallito"}) {
        // torzsadatCombo returns null for lookups the editor lacks, such as "minoseg" on the book,
        // and those are skipped. NoInsert means a typed name is not added to the combo's list by
        // Qt; it is resolved by the editor instead.
        if (QComboBox* c = w.torzsadatCombo(QString::fromLatin1(o))) {
            QVERIFY(c->isEditable());
            QCOMPARE(c->toolTip(), QString::fromLatin1(o));
            QCOMPARE(c->insertPolicy(), QComboBox::NoInsert);
        }
    }
    if (!szerzoVezerlo.isEmpty())
        QCOMPARE(w.mezo("szerzo")->metaObject()->className(), qPrintable(szerzoVezerlo));
    for (const QString& g : gombok)
        QVERIFY2(w.findChild<QToolButton*>(g), qPrintable(g));
    // The count closes the list: any extra tool button named btn… or BitBtn… fails, as well as a
    // missing one.
    QCOMPARE(w.findChildren<QToolButton*>(QRegularExpression("^(btn|BitBtn)")).size(), gombok.size());
    // Check boxes, the loan-related one hidden with the loan fields; "Polcon" is read-only.
    QCOMPARE(w.findChild<QCheckBox*>("DBCheckBox2")->text(), QStringLiteral("Eladó"));
    QCOMPARE(w.findChild<QCheckBox*>("DBCheckBox3")->isHidden(), rejtett.contains("DBCheckBox3"));
    // The "Polcon" box takes no focus, so Tab and Enter never stop on it.
    QCOMPARE(w.findChild<QCheckBox*>("DBCheckBox1")->focusPolicy(), Qt::NoFocus);
    // Every editor has the same three pages, whatever the media type.
    QCOMPARE(w.lapok()->count(), 3);
    QCOMPARE(w.lapok()->tabText(1), QStringLiteral("Egyéb adatok"));
    QCOMPARE(w.lapok()->tabText(2), QStringLiteral("Képek"));
}

void TstTetelszerkeszto::newItemGetsDefaultsAndNextNumber_data() {
    QTest::addColumn<int>("tipus");
    // Every media type is run with the same setup.
    for (int t = 1; t <= 5; ++t)
        QTest::newRow(FormNevek[t]) << t;
}

void TstTetelszerkeszto::newItemGetsDefaultsAndNextNumber() {
    QFETCH(int, tipus);
    // A single existing item, number 41 and of type 2. Every editor, music or not, proposes 42, so
    // the proposed number does not depend on the type being edited.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (41, 2, 'Régi')");
    const int eredmeny = szerkeszt(tipus, -1, [&](Tfrm_Szerk_Tetel* d) {
        QCOMPARE(d->tetelSzam(), 42);
        // The number field shows the number zero-padded to eight digits: 42 appears as 00000042.
        QCOMPARE(elem<QLineEdit>(d, "DBEdit1")->text(), QStringLiteral("00000042"));
        // The default loan period comes from Beall.alapkolcsido, which init set to 14.
        QCOMPARE(elem<QLineEdit>(d, "DBEdit14")->text(), QStringLiteral("14"));
        QCOMPARE(elem<QLineEdit>(d, "DBEdit10")->text(), QStringLiteral("1"));
        QCOMPARE(elem<QDateEdit>(d, "DBEdit2")->date(), QDate::currentDate());
        QVERIFY(elem<QCheckBox>(d, "DBCheckBox1")->isChecked());
        QVERIFY(elem<QCheckBox>(d, "DBCheckBox3")->isChecked());
        QVERIFY(!elem<QCheckBox>(d, "DBCheckBox2")->isChecked());
        // A new item opens with the caret in the number field.
        QCOMPARE(QApplication::focusWidget(), elem<QLineEdit>(d, "DBEdit1"));
        // Only the title is typed; every other stored value below is a default set by the editor.
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Új cím"));
        ok(d);
    });
    QCOMPARE(eredmeny, 42);
    // Reads the stored flags and keys straight from the table, to check the defaults reached the
    // database and not just the form.
    QSqlQuery q = m_db->exec("SELECT tipus, cim, polcon, kolcsonozheto, megvasarolhato, torolve, kolcsido, "
                             "kotetszam, dat_beszerzes, kiado, ugyfel FROM konyv WHERE konyv = 42");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), tipus);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Új cím"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("I"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("I"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(6).toInt(), 14);
    QCOMPARE(q.value(7).toInt(), 1);
    QCOMPARE(q.value(8).toDate(), QDate::currentDate());
    // An untouched publisher lookup is stored as the key -1, not 0 or NULL. The member key, by
    // contrast, is stored as 0.
    QCOMPARE(q.value(9).toInt(), -1); // an empty publisher
    QCOMPARE(q.value(10).toInt(), 0);

    // A cancelled new item leaves nothing behind.
    const int megse = szerkeszt(tipus, -1, [](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Eldobott"));
        QTest::keyClick(elem<QLineEdit>(d, "DBEdit13"), Qt::Key_Escape);
    });
    QCOMPARE(megse, -1);
    // Two rows remain: the pre-existing 41 and the 42 stored above. The cancelled edit left
    // nothing behind.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv").toInt(), 2);
}

// Lookup columns of an item hold keys. The editor must show the names behind them: publisher 7,
// shelf 3 and member 5 each appear as their name rows.
void TstTetelszerkeszto::existingItemShowsItsNames() {
    m_db->exec("INSERT INTO kiado (kiado, kiado_nev, tipus) VALUES (7, 'Móra', 1)");
    m_db->exec("INSERT INTO polc (polc, polc_nev) VALUES (3, 'A-12')");
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (5, 'Kiss Anna')");
    m_db->exec(
        "INSERT INTO konyv (konyv, tipus, cim, kiado, polc, ugyfel, polcon, dat_kiadva, ar_vesz, tartalom) "
        "VALUES (12, 1, 'Abigél', 7, 3, 5, 'N', '2026-03-01', 1234.50, 'első sor\\nmásodik')");
    const int eredmeny = szerkeszt(1, 12, [](Tfrm_Szerk_Tetel* d) {
        QCOMPARE(elem<QLineEdit>(d, "DBEdit1")->text(), QStringLiteral("00000012"));
        QCOMPARE(elem<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Móra"));
        QCOMPARE(elem<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("A-12"));
        // The item has no "targykor" key set, so that combo must show an empty text.
        QCOMPARE(elem<QComboBox>(d, "ComboBox3")->currentText(), QString());
        QCOMPARE(elem<QLineEdit>(d, "Edit1")->text(), QStringLiteral("Kiss Anna"));
        // The member is shown by name and cannot be typed over; loans change it, not this editor.
        QVERIFY(elem<QLineEdit>(d, "Edit1")->isReadOnly());
        // The stored date is shown with dots as separators.
        QCOMPARE(elem<QLineEdit>(d, "DBEdit8")->text(), QStringLiteral("2026.03.01"));
        // The purchase price is shown with two decimals.
        QCOMPARE(elem<QLineEdit>(d, "DBEdit7")->text(), QStringLiteral("1234.50"));
        // Polcon 'N' leaves the box unchecked.
        QVERIFY(!elem<QCheckBox>(d, "DBCheckBox1")->isChecked());
        QCOMPARE(elem<QPlainTextEdit>(d, "DBMemo3")->toPlainText(), QStringLiteral("első sor\nmásodik"));
        // Caret after the first character, nothing selected, in the first page's combos.
        QCOMPARE(elem<QComboBox>(d, "ComboBox2")->lineEdit()->cursorPosition(), 1);
        QVERIFY(!elem<QComboBox>(d, "ComboBox2")->lineEdit()->hasSelectedText());
        // The publisher list of books.
        QCOMPARE(elem<QComboBox>(d, "ComboBox2")->count(), 1);
        ok(d);
    });
    QCOMPARE(eredmeny, 12);
    // Storing without a change keeps every key.
    QSqlQuery q = m_db->exec("SELECT kiado, polc, targykor, ugyfel, polcon FROM konyv WHERE konyv = 12");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 7);
    QCOMPARE(q.value(1).toInt(), 3);
    QCOMPARE(q.value(3).toInt(), 5);
    QCOMPARE(q.value(4).toString(), QStringLiteral("N"));
}

// Each row types a name into a lookup combo of a new item. "mutatott" is the text the combo shows
// afterwards, and "uj" says whether a new lookup row must have been added.
void TstTetelszerkeszto::typedLookupNames_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("beirt");
    QTest::addColumn<QString>("mutatott");
    QTest::addColumn<bool>("uj");
    // Existing rows: kiado 'Penguin' of books, kiado 'Hungaroton' of music, polc 'B-1' (untyped).
    QTest::newRow("book: other case finds Penguin") << 1 << "ComboBox2"
                                                    << "kiado"
                                                    << "penguin"
                                                    << "Penguin" << false;
    QTest::newRow("book: new publisher") << 1 << "ComboBox2"
                                         << "kiado"
                                         << "Európa"
                                         << "Európa" << true;
    // The same spelling as the type-1 publisher still adds a row for music, because publishers are
    // matched only within the item's own type.
    QTest::newRow("music: Penguin of books is not music's") << 2 << "ComboBox2"
                                                            << "kiado"
                                                            << "Penguin"
                                                            << "Penguin" << true;
    QTest::newRow("music: its own publisher") << 2 << "ComboBox2"
                                              << "kiado"
                                              << "HUNGAROTON"
                                              << "Hungaroton" << false;
    QTest::newRow("video: director in targykor") << 3 << "ComboBox3"
                                                 << "targykor"
                                                 << "Fábri Zoltán"
                                                 << "Fábri Zoltán" << true;
    QTest::newRow("video: format") << 3 << "ComboBox7"
                                   << "minoseg"
                                   << "DVD"
                                   << "DVD" << true;
    QTest::newRow("sheet music: series") << 4 << "ComboBox4"
                                         << "sorozat"
                                         << "Urtext"
                                         << "Urtext" << true;
    QTest::newRow("periodical: language") << 5 << "ComboBox6"
                                          << "nyelv"
                                          << "magyar"
                                          << "magyar" << true;
    // Shelf rows have no type, so any editor matches the existing shelf, again regardless of case.
    QTest::newRow("periodical: shelf of any type") << 5 << "ComboBox1"
                                                   << "polc"
                                                   << "b-1"
                                                   << "B-1" << false;
}

void TstTetelszerkeszto::typedLookupNames() {
    QFETCH(int, tipus);
    QFETCH(QString, combo);
    QFETCH(QString, tabla);
    QFETCH(QString, beirt);
    QFETCH(QString, mutatott);
    QFETCH(bool, uj);
    // Two publishers, one for type 1 and one for type 2, and one shelf, as described above the
    // data rows.
    m_db->exec("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Penguin', 1), ('Hungaroton', 2)");
    m_db->exec("INSERT INTO polc (polc_nev) VALUES ('B-1')");
    // Row count of the lookup table before the edit. Afterwards it must have grown by exactly one
    // for a new name, or not at all.
    const int elotte = m_db->value("SELECT COUNT(*) FROM " + tabla).toInt();
    // Ctrl+Enter while still in the combo: the name is resolved at OK on every editor.
    const int konyv = szerkeszt(tipus, -1, [&](Tfrm_Szerk_Tetel* d) {
        beir(elem<QComboBox>(d, qPrintable(combo)), beirt);
        // Ctrl+Return stores while the combo still has focus, so the typed name is resolved by OK
        // itself and not by leaving the field.
        QTest::keyClick(elem<QComboBox>(d, qPrintable(combo))->lineEdit(), Qt::Key_Return,
                        Qt::ControlModifier);
        QCOMPARE(elem<QComboBox>(d, qPrintable(combo))->currentText(), mutatott);
    });
    QVERIFY(konyv > 0);
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM " + tabla).toInt(), elotte + (uj ? 1 : 0));
    // Joins the item to the lookup row through its key to read the name that was stored. For
    // tables with a type, that type is read too; shelves have none.
    const QString nevSql = "SELECT t." + tabla + "_nev" + (tabla == "polc" ? QString() : ", t.tipus") +
                           " FROM konyv k JOIN " + tabla + " t ON t." + tabla + " = k." + tabla +
                           " WHERE k.konyv = " + QString::number(konyv);
    QSqlQuery q = m_db->exec(nevSql);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), mutatott);
    // A new lookup row gets the type of the editor it was typed into, for example 2 when typed in
    // the music editor.
    if (tabla != "polc") QCOMPARE(q.value(1).toInt(), tipus);
}

// An existing music item uses publisher 7. Its shelf key is never set, so it starts as the
// column's default.
void TstTetelszerkeszto::lookupResolvedOnLeavingAndCancelKeepsIt() {
    m_db->exec("INSERT INTO kiado (kiado, kiado_nev, tipus) VALUES (7, 'Móra', 2)");
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, kiado) VALUES (3, 2, 'Album', 7)");
    const int eredmeny = szerkeszt(2, 3, [](Tfrm_Szerk_Tetel* d) {
        auto* kiado = elem<QComboBox>(d, "ComboBox2");
        beir(kiado, QStringLiteral("Új Hang"));
        // Typing alone does not mark the row as changed; the name has not been resolved yet.
        QVERIFY(!d->sor()->valtozott());
        // Leaving the combo is what resolves it: a name not yet in the table gets a new positive
        // key, different from 7.
        elem<QLineEdit>(d, "DBEdit13")->setFocus(); // leaving the combo resolves it
        const int kulcs = d->sor()->ertek("kiado").toInt();
        QVERIFY(kulcs != 7 && kulcs > 0);
        // Emptying a combo and leaving it gives -1.
        auto* polc = elem<QComboBox>(d, "ComboBox1");
        // Clearing a combo and leaving it sets the key to -1, the same value an untouched lookup
        // gets on a new item.
        beir(polc, QString());
        elem<QLineEdit>(d, "DBEdit13")->setFocus();
        QCOMPARE(d->sor()->ertek("polc").toInt(), -1);
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Átírt"));
        // Cancel after these changes must not store them.
        megsem(d);
    });
    QCOMPARE(eredmeny, -1);
    // The new publisher stays, the item does not change.
    QCOMPARE(m_db->value("SELECT tipus FROM kiado WHERE kiado_nev = 'Új Hang'").toInt(), 2);
    QSqlQuery q = m_db->exec("SELECT cim, kiado, polc FROM konyv WHERE konyv = 3");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Album"));
    QCOMPARE(q.value(1).toInt(), 7);
    // The shelf is still the 0 it started with; the -1 set in the form was never written.
    QCOMPARE(q.value(2).toInt(), 0);
}

void TstTetelszerkeszto::pickerButtonsAndAuthors() {
    // Two type-1 authors and a type-3 author whose name begins with the first one's name. The
    // book's picker must list only type-1 rows, otherwise the filter on the first name would match
    // two rows and pickerbol would fail.
    m_db->exec("INSERT INTO szerzo (szerzo_nev, tipus) VALUES ('Arany János', 1), ('Babits Mihály', 1), "
               "('Arany Jánosné', 3)");
    // Same for series: the filter "Olcsó" matches both rows, and only the type-1 one may be
    // listed.
    m_db->exec("INSERT INTO sorozat (sorozat, sorozat_nev, tipus) VALUES (4, 'Olcsó Könyvtár', 1), "
               "(5, 'Olcsó Zene', 2)");
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, szerzo) VALUES (8, 1, 'Versek', 'Petőfi')");
    const int eredmeny = szerkeszt(1, 8, [](Tfrm_Szerk_Tetel* d) {
        // Clearing gives the empty text, then two authors are joined by ", ".
        QTest::mouseClick(elem<QToolButton>(d, "btnSzerzoTorol"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "DBComboBox9")->currentText(), QString());
        QCOMPARE(QApplication::focusWidget(), elem<QToolButton>(d, "btnSzerzo"));
        // pickerbol registers the choice before the click that opens the picker. Each pick is
        // appended to the author text with ", " between names.
        pickerbol(QStringLiteral("Arany János"));
        QTest::mouseClick(elem<QToolButton>(d, "btnSzerzo"), Qt::LeftButton);
        pickerbol(QStringLiteral("Babits"));
        QTest::mouseClick(elem<QToolButton>(d, "btnSzerzo"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "DBComboBox9")->currentText(),
                 QStringLiteral("Arany János, Babits Mihály"));
        // The series picker lists the books' series; the choice goes into the item and the
        // combo, and the focus moves on to the subject picker.
        pickerbol(QStringLiteral("Olcsó"));
        // A picked series fills both the item's key (4) and the combo's name. Focus then moves to
        // the next picker button.
        QTest::mouseClick(elem<QToolButton>(d, "BitBtn3"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "ComboBox4")->currentText(), QStringLiteral("Olcsó Könyvtár"));
        QCOMPARE(d->sor()->ertek("sorozat").toInt(), 4);
        QCOMPARE(d->focusWidget(), elem<QToolButton>(d, "btnTargykor"));
        // A cancelled picker changes nothing.
        amikorNyitva(QStringLiteral("frm_Torzsadat"), [](QDialog* p) { p->reject(); });
        QTest::mouseClick(elem<QToolButton>(d, "btnKiado"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "ComboBox2")->currentText(), QString());
        ok(d);
    });
    QCOMPARE(eredmeny, 8);
    QSqlQuery q = m_db->exec("SELECT szerzo, sorozat FROM konyv WHERE konyv = 8");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Arany János, Babits Mihály"));
    QCOMPARE(q.value(1).toInt(), 4);

    // Clearing the authors and storing writes an empty string, not NULL. HEX of an empty string is
    // empty, and the second check rules out NULL.
    const int torolt = szerkeszt(1, 8, [](Tfrm_Szerk_Tetel* d) {
        QTest::mouseClick(elem<QToolButton>(d, "btnSzerzoTorol"), Qt::LeftButton);
        ok(d);
    });
    QCOMPARE(torolt, 8);
    // The empty text, not NULL.
    QCOMPARE(m_db->value("SELECT HEX(szerzo) FROM konyv WHERE konyv = 8").toString(), QString(""));
    QVERIFY(!m_db->value("SELECT szerzo FROM konyv WHERE konyv = 8").isNull());
}

void TstTetelszerkeszto::takenInventoryNumberIsRefused_data() {
    // -1 opens a new item. Any other value is the number of an existing item that gets renumbered.
    QTest::addColumn<int>("nyitott"); // -1: a new item
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("uzenet");
    // The message names the field by its label on that editor and gives the taken number padded to
    // eight digits, as the number field shows it.
    QTest::newRow("new book") << -1 << 1 << "Már van leltári számú tétel: 00000001. Adj meg másik számot!";
    QTest::newRow("renumbered music")
        << 2 << 2 << "Már van azonosítójú tétel: 00000001. Adj meg másik számot!";
}

void TstTetelszerkeszto::takenInventoryNumberIsRefused() {
    QFETCH(int, nyitott);
    QFETCH(int, tipus);
    QFETCH(QString, uzenet);
    // Item 1 is a book and item 2 is music. Both rows try to store under number 1.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (1, 1, 'Első'), (2, 2, 'Második')");
    ScriptedDialogs dialogs;
    const int eredmeny = szerkeszt(tipus, nyitott, [&](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit1"), QStringLiteral("1"));
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Felülírná"));
        ok(d);
        // The refused OK leaves the dialog open with one error message, and focus goes back to the
        // number field for correction.
        QVERIFY(d->isVisible());
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet), QStringList{uzenet});
        QCOMPARE(QApplication::focusWidget(), elem<QLineEdit>(d, "DBEdit1"));
        // Another number is taken.
        beir(elem<QLineEdit>(d, "DBEdit1"), QStringLiteral("77"));
        ok(d);
    });
    QCOMPARE(eredmeny, 77);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = 1").toString(), QStringLiteral("Első"));
    QCOMPARE(m_db->value("SELECT tipus FROM konyv WHERE konyv = 1").toInt(), 1);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = 77").toString(), QStringLiteral("Felülírná"));
    // A new item adds a third row. A renumbered item moves from 2 to 77, so the count stays 2.
    // Item 1 is unchanged in both cases.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv").toInt(), nyitott == -1 ? 3 : 2);
}

void TstTetelszerkeszto::itemWithAHistoryKeepsItsNumber_data() {
    // Each non-empty row makes item 2 referenced or marked somewhere. Any of them blocks
    // renumbering: a returned loan, an attachment, a current loan, or a reservation.
    QTest::addColumn<QString>("elozmeny"); // SQL that gives item 2 something pointing at its number
    QTest::addColumn<bool>("atszamozhato");
    QTest::newRow("no history") << QString() << true;
    QTest::newRow("a returned loan")
        << "INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_vissza) VALUES "
           "(1, 1, 2, '2026-01-05', '2026-01-20')"
        << false;
    QTest::newRow("an attachment") << "INSERT INTO megj (konyv, doknev_rovid, doknev) VALUES (2, 'x', '/x')"
                                   << false;
    QTest::newRow("lent") << "UPDATE konyv SET ugyfel = 1, polcon = 'N' WHERE konyv = 2" << false;
    QTest::newRow("reserved") << "UPDATE konyv SET elojegyez = 'I' WHERE konyv = 2" << false;
}

void TstTetelszerkeszto::itemWithAHistoryKeepsItsNumber() {
    QFETCH(QString, elozmeny);
    QFETCH(bool, atszamozhato);
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Tag')");
    // The item starts with member key -1. The "lent" row sets it to member 1 and polcon to 'N'.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, ugyfel) VALUES (2, 1, 'Második', -1)");
    if (!elozmeny.isEmpty()) m_db->exec(elozmeny);
    ScriptedDialogs dialogs;
    const int eredmeny = szerkeszt(1, 2, [&](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit1"), QStringLiteral("50"));
        ok(d);
        // A renumberable item was stored under 50 by the first OK, and the dialog has closed, so
        // there is nothing left to do.
        if (atszamozhato) return;
        QVERIFY(d->isVisible());
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
                 QStringList{"A tétel száma nem változtatható meg: kölcsönzései, csatolt dokumentumai vagy "
                             "előjegyzése erre a számra hivatkoznak."});
        // The number is back; other changes are stored under it.
        QCOMPARE(elem<QLineEdit>(d, "DBEdit1")->text(), QStringLiteral("00000002"));
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Átírt"));
        ok(d);
    });
    QCOMPARE(eredmeny, atszamozhato ? 50 : 2);
    // Either way there is still exactly one item: a renumber moves the row rather than copying it.
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv").toInt(), 1);
    if (!atszamozhato)
        QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = 2").toString(), QStringLiteral("Átírt"));
}

void TstTetelszerkeszto::textsAreStoredExactly() {
    // Apostrophe, backslash, percent, double quote, underscore and an accented letter: characters
    // that need escaping in SQL literals or act as wildcards in LIKE patterns.
    const QString furcsa = QStringLiteral("O'Brien \\ 100% \"x\" _ő");
    const int konyv = szerkeszt(1, -1, [&](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit13"), furcsa);
        beir(elem<QComboBox>(d, "DBComboBox9"), furcsa);
        beir(elem<QComboBox>(d, "ComboBox2"), furcsa);
        beir(elem<QComboBox>(d, "ComboBox1"), furcsa);
        ok(d);
    });
    QVERIFY(konyv > 0);
    // Both sides are compared as hex of the UTF-8 bytes, so any change by escaping, trimming or
    // re-encoding shows up, byte for byte.
    const QString hex = QString::fromLatin1(furcsa.toUtf8().toHex().toUpper());
    const QString k = QString::number(konyv);
    QCOMPARE(m_db->value("SELECT HEX(cim) FROM konyv WHERE konyv = " + k).toString(), hex);
    QCOMPARE(m_db->value("SELECT HEX(szerzo) FROM konyv WHERE konyv = " + k).toString(), hex);
    // The publisher and shelf typed as names are checked through the view, which joins the stored
    // keys back to their name rows.
    QCOMPARE(m_db->value("SELECT HEX(kiado_nev) FROM vw_konyv WHERE konyv = " + k).toString(), hex);
    QCOMPARE(m_db->value("SELECT HEX(polc_nev) FROM vw_konyv WHERE konyv = " + k).toString(), hex);
    // The same name again finds the same row.
    QCOMPARE(Kozos::TorzsadatKulcs("kiado", furcsa, 1),
             m_db->value("SELECT kiado FROM konyv WHERE konyv = " + k).toInt());
}

void TstTetelszerkeszto::pictures_data() {
    QTest::addColumn<QString>("eset");
    // The expected error only has to begin with this text, because the rest depends on the file
    // path.
    QTest::addColumn<QString>("uzenet"); // beginning of the error shown; empty: none
    QTest::newRow("JPEG, shrunk to fit") << "jpeg" << QString();
    QTest::newRow("not a JPEG") << "szoveg"
                                << "A kiválasztott fájl nem JPEG kép: ";
    QTest::newRow("PNG named .jpg") << "png"
                                    << "A kiválasztott fájl nem JPEG kép: ";
    QTest::newRow("picture folder cannot be made") << "mappa"
                                                   << "A képek mappája nem írható: ";
}

// Video (type 3) is used. The side 1 button gets the prepared file, and the side 2 button gets a
// cancelled file dialog.
void TstTetelszerkeszto::pictures() {
    QFETCH(QString, eset);
    QFETCH(QString, uzenet);
    const QString forras = m_dir->path() + QStringLiteral("/forras.jpg");
    // "szoveg" writes plain text under a .jpg name; the other cases save a real 600×400 image.
    if (eset == "szoveg") {
        QFile f(forras);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ez nem kép");
    } else {
        QImage kep(600, 400, QImage::Format_RGB32);
        kep.fill(Qt::darkGreen);
        // "png" saves PNG data under the .jpg name, so only the contents, not the extension, can
        // reveal it. The "mappa" case still saves a real JPEG.
        QVERIFY(kep.save(forras, eset == "png" ? "PNG" : "JPG"));
    }
    if (eset == "mappa") {
        // A file where the folder should be.
        QFile f(m_dir->path() + QStringLiteral("/nemmappa"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        Beall.Pictures = f.fileName() + QStringLiteral("/Kepek");
    }
    ScriptedDialogs dialogs;
    // Answers are queued in order: the first file dialog gets the source file, and the second gets
    // an empty path, as if cancelled.
    dialogs.answerOpenFile(forras);
    dialogs.answerOpenFile(QString()); // the second side: cancelled
    const int konyv = szerkeszt(3, -1, [&](Tfrm_Szerk_Tetel* d) {
        // Switches to the pictures page before triggering its actions.
        d->lapok()->setCurrentIndex(2);
        elem<QAction>(d, "aUj1")->trigger();
        elem<QAction>(d, "aUj2")->trigger();
        QVERIFY(d->kep(2).isNull());
        if (uzenet.isEmpty()) {
            // Shrunk to fit with the aspect ratio kept: 600×400 becomes 277 wide and 400·277/600 ≈
            // 184.7, so 185 high.
            QCOMPARE(d->kep(1).size(), QSize(277, 185));
        } else {
            // A refused file leaves side 1 empty and produces exactly one error message.
            QVERIFY(d->kep(1).isNull());
            const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
            QCOMPARE(hibak.size(), 1);
            QVERIFY2(hibak[0].startsWith(uzenet), qPrintable(hibak[0]));
        }
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Képes"));
        ok(d);
    });
    // The item is stored either way, and the picture carries its number.
    QVERIFY(konyv > 0);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = " + QString::number(konyv)).toString(),
             QStringLiteral("Képes"));
    // The picture file is named after the number the item was stored under; it exists only when no
    // error was shown.
    const QString kep1 = Kozos::Kep1Utvonal(konyv);
    QCOMPARE(QFile::exists(kep1), uzenet.isEmpty());
    QVERIFY(!QFile::exists(Kozos::Kep2Utvonal(konyv)));
    if (uzenet.isEmpty()) {
        QImageReader r(kep1);
        // Stored as a JPEG at the shrunk size, not as a copy of the source.
        QCOMPARE(r.format(), QByteArray("jpeg"));
        QCOMPARE(r.size(), QSize(277, 185));
        // Shown again when the item is opened; "Kép törlése" removes the file.
        szerkeszt(3, konyv, [](Tfrm_Szerk_Tetel* d) {
            QVERIFY(!d->kep(1).isNull());
            // Deleting removes the file at once, so the later Cancel does not bring it back.
            elem<QAction>(d, "aTorol1")->trigger();
            QVERIFY(d->kep(1).isNull());
            megsem(d);
        });
        QVERIFY(!QFile::exists(kep1));
    }
}

void TstTetelszerkeszto::renumberedItemTakesItsPictures() {
    // Sheet music item 5 already has a side 2 picture on disk.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (5, 4, 'Etűdök')");
    QDir().mkpath(Beall.Pictures);
    QImage kep(50, 60, QImage::Format_RGB32);
    kep.fill(Qt::red);
    QVERIFY(kep.save(Kozos::Kep2Utvonal(5), "JPG"));
    const int eredmeny = szerkeszt(4, 5, [](Tfrm_Szerk_Tetel* d) {
        QVERIFY(!d->kep(2).isNull());
        beir(elem<QLineEdit>(d, "DBEdit1"), QStringLiteral("6"));
        // Typing a new number does not change tetelSzam; the new number applies only when the item
        // is stored.
        QCOMPARE(d->tetelSzam(), 5);
        ok(d);
    });
    QCOMPARE(eredmeny, 6);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = 6").toString(), QStringLiteral("Etűdök"));
    QVERIFY(!m_db->value("SELECT COUNT(*) FROM konyv WHERE konyv = 5").toInt());
    // Storing under 6 moves the picture file with the item, so none is left under 5.
    QVERIFY(QFile::exists(Kozos::Kep2Utvonal(6)));
    QVERIFY(!QFile::exists(Kozos::Kep2Utvonal(5)));
}

void TstTetelszerkeszto::cancelledNewItemLeavesNoPicture() {
    const QString forras = m_dir->path() + QStringLiteral("/forras.jpg");
    QImage kep(100, 100, QImage::Format_RGB32);
    kep.fill(Qt::blue);
    QVERIFY(kep.save(forras, "JPG"));
    ScriptedDialogs dialogs;
    dialogs.answerOpenFile(forras);
    int szam = 0;
    const int eredmeny = szerkeszt(2, -1, [&](Tfrm_Szerk_Tetel* d) {
        // On an empty table, the new item is proposed number 1.
        szam = d->tetelSzam();
        elem<QAction>(d, "aUj2")->trigger();
        // A square 100×100 source is shrunk to fit 277×277.
        QCOMPARE(d->kep(2).size(), QSize(277, 277));
        megsem(d);
    });
    QCOMPARE(eredmeny, -1);
    QCOMPARE(szam, 1);
    // Number 1 was only proposed: the next item stored under it must not inherit the picture.
    QVERIFY(!QFile::exists(Kozos::Kep2Utvonal(1)));
    QCOMPARE(m_db->value("SELECT COUNT(*) FROM konyv").toInt(), 0);
}

// The number proposed when the editor opened is taken by someone else before OK.
void TstTetelszerkeszto::numberTakenMeanwhileTakesTheNext() {
    const QString forras = m_dir->path() + QStringLiteral("/forras.jpg");
    QImage kep(100, 100, QImage::Format_RGB32);
    kep.fill(Qt::blue);
    QVERIFY(kep.save(forras, "JPG"));
    // The folder is made up front, so the other item's picture can be saved while the editor is
    // open.
    QDir().mkpath(Beall.Pictures);
    ScriptedDialogs dialogs;
    dialogs.answerOpenFile(forras);
    int javasolt = 0;
    const int eredmeny = szerkeszt(1, -1, [&](Tfrm_Szerk_Tetel* d) {
        javasolt = d->tetelSzam();
        elem<QAction>(d, "aUj2")->trigger();
        beir(elem<QLineEdit>(d, "DBEdit13"), QStringLiteral("Az enyém"));
        // Another workstation stores an item, with its picture, under the same number.
        m_db->exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (" + QString::number(javasolt) +
                   ", 1, 'A másiké')");
        QImage masik(50, 60, QImage::Format_RGB32);
        masik.fill(Qt::red);
        QVERIFY(masik.save(Kozos::Kep2Utvonal(javasolt), "JPG"));
        ok(d);
    });
    // OK quietly stores under the next number instead of refusing: javasolt + 1, with no error
    // message.
    QCOMPARE(eredmeny, javasolt + 1);
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = " + QString::number(javasolt)).toString(),
             QStringLiteral("A másiké"));
    QCOMPARE(m_db->value("SELECT cim FROM konyv WHERE konyv = " + QString::number(eredmeny)).toString(),
             QStringLiteral("Az enyém"));
    // The other item's 50×60 picture is untouched. The editor's own 277×277 picture went under the
    // number it actually stored.
    QCOMPARE(QImageReader(Kozos::Kep2Utvonal(javasolt)).size(), QSize(50, 60));
    QCOMPARE(QImageReader(Kozos::Kep2Utvonal(eredmeny)).size(), QSize(277, 277));
    QVERIFY(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).isEmpty());
}

void TstTetelszerkeszto::subjectCodePicker() {
    // Subject codes are text keys, so their picker is frm_TorzsadatStr, titled by the code
    // column's label.
    m_db->exec("INSERT INTO szakjel (szakjel, szakjel_nev) VALUES ('82', 'Irodalom'), ('53', 'Fizika')");
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, szakjel) VALUES (3, 1, 'Kvantumok', '82')");
    const int eredmeny = szerkeszt(1, 3, [](Tfrm_Szerk_Tetel* d) {
        QCOMPARE(elem<QComboBox>(d, "DBComboBox6")->currentText(), QStringLiteral("82"));
        amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [](QDialog* p) {
            QCOMPARE(p->windowTitle(), QStringLiteral("Szakjel"));
            // The filter is typed in lower case and still finds the capitalised name; accepting
            // puts that row's code, 53, into the combo.
            elem<QLineEdit>(p, "Edit1")->setText(QStringLiteral("fizika"));
            QTRY_COMPARE(elem<QTableView>(p, "DBGrid1")->model()->rowCount(), 1);
            elem<QAction>(p, "aElfogad")->trigger();
        });
        QTest::mouseClick(elem<QToolButton>(d, "BitBtn6"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "DBComboBox6")->currentText(), QStringLiteral("53"));
        // Closing the picker without a choice keeps the code.
        amikorNyitva(QStringLiteral("frm_TorzsadatStr"), [](QDialog* p) { p->reject(); });
        QTest::mouseClick(elem<QToolButton>(d, "BitBtn6"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "DBComboBox6")->currentText(), QStringLiteral("53"));
        ok(d);
    });
    QCOMPARE(eredmeny, 3);
    QCOMPARE(m_db->value("SELECT szakjel FROM konyv WHERE konyv = 3").toString(), QStringLiteral("53"));
}

void TstTetelszerkeszto::isbnLookupFillsTheBook() {
    // Sets the address of the lookup service. The request is that address plus a path and the ISBN
    // with its hyphens dropped: "963-11-1234-5" is sent as 9631112345.
    Seged::IniIr("Web", "Cim", "http://szolgaltatas.teszt/lapinda");
    testsupport::ScriptedDownloader letolto;
    // The canned answer is in INI form: a [konyv] section, a match flag, and the values to fill
    // in.
    letolto.serve("http://szolgaltatas.teszt/lapinda/lp.php?isbn=9631112345",
                  QStringLiteral("[konyv]\ntalalat=1\nszerzo=Szabó Magda\ncim=Abigél\noldal=322\nkiado=Móra\n"
                                 "nyelv=magyar\nkiadas=1970\nmufaj=regény\n")
                      .toUtf8());
    ScriptedDialogs dialogs;
    const int konyv = szerkeszt(1, -1, [](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit12"), QStringLiteral("963-11-1234-5"));
        // The lookup button fills the author, title and publisher combo at once, without a dialog.
        QTest::mouseClick(elem<QToolButton>(d, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(elem<QComboBox>(d, "DBComboBox9")->currentText(), QStringLiteral("Szabó Magda"));
        QCOMPARE(elem<QLineEdit>(d, "DBEdit13")->text(), QStringLiteral("Abigél"));
        QCOMPARE(elem<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Móra"));
        // Ctrl+Return in the title field stores the book.
        QTest::keyClick(elem<QLineEdit>(d, "DBEdit13"), Qt::Key_Return, Qt::ControlModifier);
    });
    QVERIFY(konyv > 0);
    // Exactly one download happened and no dialog was shown, so a match is applied silently.
    QCOMPARE(letolto.requested().size(), 1);
    QCOMPARE(dialogs.shown().size(), 0);
    QSqlQuery q = m_db->exec(
        "SELECT isbn, hossz, kiadas, kiado_nev, nyelv_nev, mufaj_nev FROM vw_konyv WHERE konyv = " +
        QString::number(konyv));
    QVERIFY(q.next());
    // The stored ISBN keeps the hyphens as typed; only the request dropped them.
    QCOMPARE(q.value(0).toString(), QStringLiteral("963-11-1234-5"));
    // The service's page count goes into "hossz", its year into "kiadas", and the language and
    // genre names are resolved into lookup rows shown by the view.
    QCOMPARE(q.value(1).toString(), QStringLiteral("322"));
    QCOMPARE(q.value(2).toInt(), 1970);
    QCOMPARE(q.value(3).toString(), QStringLiteral("Móra"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("magyar"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("regény"));

    // No match: the lookup says so and nothing changes.
    letolto.serve("http://szolgaltatas.teszt/lapinda/lp.php?isbn=1", "[konyv]\ntalalat=0\n");
    szerkeszt(1, konyv, [](Tfrm_Szerk_Tetel* d) {
        beir(elem<QLineEdit>(d, "DBEdit12"), QStringLiteral("x1"));
        QTest::mouseClick(elem<QToolButton>(d, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(elem<QLineEdit>(d, "DBEdit13")->text(), QStringLiteral("Abigél"));
        megsem(d);
    });
    // A failed lookup shows one warning and leaves the fields as they were.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Figyelmeztet), QStringList{"Nincs találat."});
}

void TstTetelszerkeszto::keyboard() {
    // A periodical item with no ISBN, so the ISBN field starts empty.
    m_db->exec("INSERT INTO konyv (konyv, tipus, cim, isbn) VALUES (9, 5, 'Élet és Irodalom', NULL)");
    const int eredmeny = szerkeszt(5, 9, [](Tfrm_Szerk_Tetel* d) {
        auto* isbn = elem<QLineEdit>(d, "DBEdit12");
        // Enter moves on; Right at the end of a field moves on, Left at its beginning back.
        QTest::keyClick(elem<QLineEdit>(d, "DBEdit1"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), isbn);
        // Letters are upper-cased as they are typed.
        gepel(isbn, QStringLiteral("isSn-1x"));
        QCOMPARE(isbn->text(), QStringLiteral("ISSN-1X"));
        // Right inside the text just moves the caret; focus stays.
        isbn->setCursorPosition(3);
        QTest::keyClick(isbn, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), isbn);
        // Right at the end of the text moves on to the title.
        isbn->end(false);
        QTest::keyClick(isbn, Qt::Key_Right);
        auto* cim = elem<QLineEdit>(d, "DBEdit13");
        QCOMPARE(QApplication::focusWidget(), cim);
        // Left with the caret at the start goes back to the ISBN.
        cim->setCursorPosition(0);
        QTest::keyClick(cim, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), isbn);
        // Enter in the contents memo is a line break.
        d->lapok()->setCurrentIndex(1);
        auto* memo = elem<QPlainTextEdit>(d, "DBMemo3");
        memo->setFocus();
        gepel(memo, QStringLiteral("a"));
        QTest::keyClick(memo, Qt::Key_Return);
        gepel(memo, QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), memo);
        // Ctrl+Enter stores and closes from anywhere.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    });
    QCOMPARE(eredmeny, 9);
    QSqlQuery q = m_db->exec("SELECT isbn, tartalom FROM konyv WHERE konyv = 9");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ISSN-1X"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("a\nb"));
}

void TstTetelszerkeszto::fitsASmallScreen_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<int>("betu");
    // Five types at two workstation font sizes each: ten rows.
    for (int t = 1; t <= 5; ++t)
        for (int betu : {9, 11})
            QTest::addRow("%s %dpt", FormNevek[t], betu) << t << betu;
}

void TstTetelszerkeszto::fitsASmallScreen() {
    // The design screen of the main window: the editors open over it at the workstation's font.
    QFETCH(int, tipus);
    QFETCH(int, betu);
    // The font size is global, so the guard puts the old value back even when a check below
    // returns early.
    const int regi = Beall.FontSize;
    Beall.FontSize = betu;
    const auto vissza = qScopeGuard([regi] { Beall.FontSize = regi; });
    // Target: 1018×654. A long title and a 40-character publisher name give the fields as much to
    // show as they are likely to get.
    const QSize kicsi(1018, 654);
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, ugyfel, polcon) VALUES (7, %1, "
                              "'Egy nagyon hosszú cím, amely kitölti a mezőt', -1, 'I')")
                   .arg(tipus));
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('%1', %2)")
                   .arg(QString(40, QLatin1Char('K')))
                   .arg(tipus));
    szerkeszt(tipus, 7, [&](Tfrm_Szerk_Tetel* d) {
        QCOMPARE(d->font().pointSize(), betu);
        const auto elfer = [&](const QSize& s) {
            return s.width() <= kicsi.width() && s.height() <= kicsi.height();
        };
        // The editor must be able to fit the small size by its size hint, by its minimum size hint
        // and by its minimum size, and must open no larger.
        QVERIFY2(
            elfer(d->sizeHint()),
            qPrintable(
                QStringLiteral("size hint %1x%2").arg(d->sizeHint().width()).arg(d->sizeHint().height())));
        QVERIFY(elfer(d->minimumSizeHint()));
        QVERIFY(elfer(d->minimumSize()));
        // It opens at a size that fits, and follows a resize both ways.
        QVERIFY(elfer(d->size()));
        // Resizing small, large, then small again must each give exactly the asked size, so no
        // minimum grows on the way.
        for (const QSize& meret : {kicsi, QSize(1280, 800), kicsi}) {
            d->resize(meret);
            QCOMPARE(d->size(), meret);
        }
        const QRect ablak = d->rect();
        for (const char* nev : {"btnOK", "btnMegsem"}) {
            auto* b = elem<QPushButton>(d, nev);
            QVERIFY(b->isVisible());
            // The OK and Cancel buttons must lie wholly inside the window at the small size.
            QVERIFY2(ablak.contains(QRect(b->mapTo(d, QPoint(0, 0)), b->size())), nev);
        }
        // Every field of every page is whole and inside its page.
        for (int lap = 0; lap < d->lapok()->count(); ++lap) {
            d->lapok()->setCurrentIndex(lap);
            QWidget* oldal = d->lapok()->widget(lap);
            // The layout is activated so a page not yet shown has its real geometry.
            oldal->layout()->activate();
            for (QWidget* w : oldal->findChildren<QWidget*>()) {
                // Inner parts of combos, spin boxes, toolbars and scroll areas are skipped: their
                // geometry follows their parent.
                if (!w->isVisible() || w->parentWidget()->inherits("QComboBox") ||
                    w->parentWidget()->inherits("QAbstractSpinBox") || w->inherits("QToolBar") ||
                    w->parentWidget()->inherits("QToolBar") ||
                    w->parentWidget()->inherits("QAbstractScrollArea"))
                    continue;
                const QRect hol(w->mapTo(oldal, QPoint(0, 0)), w->size());
                QVERIFY2(oldal->rect().contains(hol), qPrintable(w->objectName()));
                // Every visible field must be inside its page and no smaller than its minimum size
                // hint, so no field is clipped or squeezed.
                QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
                QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
            }
        }
        megsem(d);
    });
}

void TstTetelszerkeszto::enterWalksTheFieldsInReadingOrder_data() {
    QTest::addColumn<int>("tipus");
    for (int t = 1; t <= 5; ++t)
        QTest::addRow("%s", FormNevek[t]) << t;
}

void TstTetelszerkeszto::enterWalksTheFieldsInReadingOrder() {
    // Enter from the inventory number visits every field of the first page once, each one below
    // the one before it or in a block to its right, never back up and to the left.
    QFETCH(int, tipus);
    // The guard sets the font back to 9, not to whatever it was before.
    Beall.FontSize = 11;
    const auto vissza = qScopeGuard([] { Beall.FontSize = 9; });
    szerkeszt(tipus, -1, [&](Tfrm_Szerk_Tetel* d) {
        // Uses the small size, where the layout has to wrap the most.
        d->resize(1018, 654);
        QWidget* oldal = d->lapok()->widget(0);
        QList<QWidget*> mezok;
        // The fields are the focusable, visible widgets of the first page. Widgets with a focus
        // proxy and the inner parts of combos and spin boxes are left out, so each field counts
        // once.
        for (QWidget* w : oldal->findChildren<QWidget*>())
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                !w->parentWidget()->inherits("QComboBox") && !w->parentWidget()->inherits("QAbstractSpinBox"))
                mezok << w;
        QWidget* most = elem<QLineEdit>(d, "DBEdit1");
        most->setFocus();
        QList<QWidget*> bejart{most};
        // Stops after one step more than there are fields, so a cycle cannot loop forever. The
        // check at 981 would already catch it.
        while (bejart.size() <= mezok.size()) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f, Qt::Key_Return);
            QWidget* kov = QApplication::focusWidget();
            // The focus may land on the inner editor of a spin box or combo; it is mapped to the
            // field itself.
            if (kov && kov->parentWidget() && kov->parentWidget()->inherits("QAbstractSpinBox"))
                kov = kov->parentWidget();
            if (kov && kov->parentWidget() && kov->parentWidget()->inherits("QComboBox"))
                kov = kov->parentWidget();
            // Leaving the page's fields, for example to a button, ends the walk.
            if (!mezok.contains(kov)) break;
            QVERIFY2(!bejart.contains(kov), qPrintable(kov->objectName()));
            const QRect a(most->mapTo(oldal, QPoint(0, 0)), most->size());
            const QRect b(kov->mapTo(oldal, QPoint(0, 0)), kov->size());
            // Example: a field whose top is at or below the previous field's bottom passes, as
            // does one wholly to the right. A field on the same top edge passes if it starts
            // further right.
            QVERIFY2(b.top() >= a.bottom() || b.left() > a.right() ||
                         (b.top() == a.top() && b.left() > a.left()),
                     qPrintable(most->objectName() + QStringLiteral(" -> ") + kov->objectName()));
            bejart << kov;
            most = kov;
        }
        // Every field on the first page must be visited, so none is unreachable with Enter.
        for (QWidget* w : mezok)
            QVERIFY2(bejart.contains(w), qPrintable(w->objectName()));
        megsem(d);
    });
}

void TstTetelszerkeszto::screenshots() {
    // Pictures of the five editors for looking at: LAPINDA_KEPERNYOKEP=<folder prefix>.
    const QString elotag = qEnvironmentVariable("LAPINDA_KEPERNYOKEP");
    // Skipped unless the variable is set. The prefix is joined directly to the file name, so a
    // folder prefix needs a trailing separator.
    if (elotag.isEmpty()) QSKIP("LAPINDA_KEPERNYOKEP is not set");
    m_db->exec("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1), ('Hungaroton', 2)");
    m_db->exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (5, 'Kiss Anna')");
    // The workstation font of a large screen setting, in a window as big as the main window's
    // design size.
    Beall.FontSize = 11;
    const auto vissza = qScopeGuard([] { Beall.FontSize = 9; });
    for (int t = 1; t <= 5; ++t) {
        // One item per type, numbered like its type, with loan fields filled so they show on the
        // pictures.
        m_db->exec(
            QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, szerzo, isbn, kiado, ugyfel, polcon, "
                           "dat_kiadva, dat_visszakell, ar_vesz, kolcsido) VALUES (%1, %1, 'Abigél', "
                           "'Szabó Magda', '963 11 1234 5', 1, 5, 'N', '2026-03-01', '2026-03-22', 2490, 21)")
                .arg(t));
        szerkeszt(t, t, [&](Tfrm_Szerk_Tetel* d) {
            const QString nev = elotag + QString::fromLatin1(FormNevek[t]);
            // One picture at the size the editor opens at, one at the small main-window size, and
            // the pictures and other pages only for the book.
            QVERIFY(d->grab().save(nev + QStringLiteral("_alap.png")));
            d->resize(1018, 654);
            QVERIFY(d->grab().save(nev + QStringLiteral(".png")));
            d->lapok()->setCurrentIndex(2);
            if (t == 1) QVERIFY(d->grab().save(elotag + QStringLiteral("kepek.png")));
            d->lapok()->setCurrentIndex(1);
            if (t == 1) QVERIFY(d->grab().save(elotag + QStringLiteral("egyeb.png")));
            megsem(d);
        });
    }
}

// QTEST_MAIN supplies main with an application object. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstTetelszerkeszto)
#include "tst_tetelszerkeszto.moc"
