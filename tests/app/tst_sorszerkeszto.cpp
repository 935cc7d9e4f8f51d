// The row editor: one row loaded or started, changed, stored with only its changed columns, or
// discarded; widgets bound to its columns; the editor dialog around it. On the real server.
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include "core/Beall.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "ui/SorKotes.h"
#include "core/SorSzerkeszto.h"
#include "ui/SzerkesztoAblak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {

// A member editor as the windows build theirs.
class TagSzerkeszto : public SzerkesztoAblak {
public:
    // Edits the ugyfel table keyed by its ugyfel column. The name in the first argument is the one
    // the tests wait for with amikorNyitva. nev is bound to the name column, kod to the key, and
    // the two buttons become the dialog's OK and cancel.
    explicit TagSzerkeszto(bool sajatHibauzenet)
        : SzerkesztoAblak(QStringLiteral("frm_ProbaSzerkeszto"), QStringLiteral("ugyfel"),
                          QStringLiteral("ugyfel")),
          m_sajat(sajatHibauzenet) {
        nev = new QLineEdit(this);
        kod = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        megsem = new QPushButton(QStringLiteral("Mégsem"), this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(nev);
        l->addWidget(kod);
        l->addWidget(ok);
        l->addWidget(megsem);
        kot(nev, QStringLiteral("ugyfel_nev"));
        kot(kod, QStringLiteral("ugyfel"));
        okGomb(ok);
        megsemGomb(megsem);
    }
    QLineEdit* nev;
    QLineEdit* kod;
    QPushButton* ok;
    QPushButton* megsem;
    // Messages gathered by rogzitesHiba, only when the editor was built with sajatHibauzenet set.
    QStringList hibak;

protected:
    // Returning true takes over the failure: the text is recorded, and
    // editorStoreFailureKeepsItOpen shows the dialog then stays open. Returning false leaves the
    // failure to SzerkesztoAblak, which in editorStoreFailureGoesOnByDefault lets the LapindaHiba
    // out of rogzites.
    bool rogzitesHiba(const LapindaHiba& h) override {
        if (!m_sajat) return false;
        hibak << hibaSzoveg(h);
        return true;
    }

private:
    bool m_sajat;
};

} // namespace

class TstSorSzerkeszto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void insertWritesTheColumnsThatHoldAValue();
    void insertTakesTheServersKey();
    void editWritesOnlyChangedColumns();
    void editCanChangeTheKey();
    void nothingChangedSendsNothing();
    void cancelDiscards_data();
    void cancelDiscards();
    void duplicateKeyKeepsTheRowForCorrection();
    void emptyTextStaysNull();
    void hungarianTextIsStoredAsUtf8();
    void unknownColumnOrTableThrows();
    void missingRowIsNoEditState();
    void widgetsShowAndFillTheRow_data();
    void widgetsShowAndFillTheRow();
    void valueSetInCodeShowsInItsWidget();
    void lineEditTakesTheColumnLength();
    void editorOkStoresAndReturnsTheKey();
    void editorCancelReturnsNothing();
    void editorStoreFailureKeepsItOpen();
    void editorStoreFailureGoesOnByDefault();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Runs a query against the test database and returns its single value.
    QVariant ertek(const QString& sql) const { return m_db->value(sql); }
};

// Runs before each test with a fresh data folder and database. Row 1 has every column filled. Row
// 2 leaves telefon, dat_szul and osztaly1 NULL, which the NULL and emptying tests rely on.
void TstSorSzerkeszto::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("sor"));
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, telefon, dat_szul, osztaly1, torolve) "
        "VALUES (1, 'Kiss Anna', 11, '123', '2001-02-03', 5, 'N'), "
        "(2, 'Nagy Béla', 12, NULL, NULL, NULL, 'N')"));
}

// The database is released before the temporary folder that was created before it.
void TstSorSzerkeszto::cleanup() {
    m_db.reset();
    m_dir.reset();
}

void TstSorSzerkeszto::insertWritesTheColumnsThatHoldAValue() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    // The values given to beszur count as changes, so valtozottMezok lists them in the order
    // given, followed by dat_belep set afterwards.
    sor.beszur({{QStringLiteral("ugyfel"), 3}, {QStringLiteral("ugyfel_nev"), QStringLiteral("Tóth Ede")}});
    QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Beszuras);
    sor.setErtek(QStringLiteral("dat_belep"), QDate(2024, 5, 6));
    QCOMPARE(sor.valtozottMezok(), QStringList({QStringLiteral("ugyfel"), QStringLiteral("ugyfel_nev"),
                                                QStringLiteral("dat_belep")}));

    // rogzit returns the key of the stored row.
    QCOMPARE(sor.rogzit(), QVariant(3));
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(ugyfel_nev, '|', dat_belep) FROM ugyfel WHERE ugyfel = 3")),
             QVariant(QStringLiteral("Tóth Ede|2024-05-06")));
    // The columns left alone took the table's defaults, and the row read back shows them.
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(torolve, ugyftipus) FROM ugyfel WHERE ugyfel = 3")),
             QVariant(QStringLiteral("N0")));
    // After storing, the row is read back, so ertek now shows torolve's default. The editor
    // switches to Szerkesztes with nothing pending.
    QCOMPARE(sor.ertek(QStringLiteral("torolve")).toString(), QStringLiteral("N"));
    QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Szerkesztes);
    QVERIFY(!sor.valtozott());
}

void TstSorSzerkeszto::insertTakesTheServersKey() {
    SorSzerkeszto sor(QStringLiteral("ugyftipus"), QStringLiteral("ugyftipus"));
    // ugyftipus gets its key from the server, so the new row is started without one.
    QVERIFY(sor.automatikusKulcs());
    // COALESCE gives 0 when the table is empty, so the comparison with the new key still holds.
    const int eddig = ertek(QStringLiteral("SELECT COALESCE(MAX(ugyftipus), 0) FROM ugyftipus")).toInt();
    sor.beszur({{QStringLiteral("ugyftipus_nev"), QStringLiteral("Nyugdíjas")}});
    const QVariant kulcs = sor.rogzit();
    QVERIFY(kulcs.toInt() > eddig);
    QCOMPARE(
        ertek(QStringLiteral("SELECT ugyftipus_nev FROM ugyftipus WHERE ugyftipus = %1").arg(kulcs.toInt())),
        QVariant(QStringLiteral("Nyugdíjas")));
    QCOMPARE(sor.kulcs(), kulcs);
}

void TstSorSzerkeszto::editWritesOnlyChangedColumns() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    QVERIFY(sor.szerkeszt(1));
    QCOMPARE(sor.ertek(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Kiss Anna"));
    sor.setErtek(QStringLiteral("telefon"), QStringLiteral("456"));
    // Meanwhile another workstation changes another column of the same row.
    m_db->exec(QStringLiteral("UPDATE ugyfel SET ugyfel_nev = 'Kiss Anna Mária' WHERE ugyfel = 1"));
    QCOMPARE(sor.valtozottMezok(), QStringList{QStringLiteral("telefon")});
    sor.rogzit();
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(ugyfel_nev, '|', telefon) FROM ugyfel WHERE ugyfel = 1")),
             QVariant(QStringLiteral("Kiss Anna Mária|456")));
    // Read back: the editor now holds the other change too.
    QCOMPARE(sor.ertek(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Kiss Anna Mária"));
}

void TstSorSzerkeszto::editCanChangeTheKey() {
    m_db->exec(QStringLiteral(
        "INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev) VALUES ('anna', 'Kiss Anna')"));
    SorSzerkeszto sor(QStringLiteral("felhasznalo"), QStringLiteral("felhasznalo"));
    // Keys may be text; szerkeszt loads the row by its string key.
    QVERIFY(sor.szerkeszt(QStringLiteral("anna")));
    // Changing the key column itself is allowed. rogzit returns the new key, and the GROUP_CONCAT
    // shows the old row was renamed, not copied.
    sor.setErtek(QStringLiteral("felhasznalo"), QStringLiteral("kanna"));
    QCOMPARE(sor.rogzit(), QVariant(QStringLiteral("kanna")));
    QCOMPARE(ertek(QStringLiteral("SELECT GROUP_CONCAT(felhasznalo) FROM felhasznalo")),
             QVariant(QStringLiteral("kanna")));
}

void TstSorSzerkeszto::nothingChangedSendsNothing() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    QVERIFY(sor.szerkeszt(1));
    // The same values again (a date as text, a number as text) are no change.
    sor.setErtek(QStringLiteral("dat_szul"), QDate(2001, 2, 3));
    sor.setErtek(QStringLiteral("osztaly1"), QStringLiteral("5"));
    QVERIFY(!sor.valtozott());
    // The row disappears behind the editor's back. Since nothing changed, no UPDATE notices this,
    // but the read-back after storing fails and throws.
    m_db->exec(QStringLiteral("DELETE FROM ugyfel WHERE ugyfel = 1"));
    // No statement is sent, so the vanished row is not noticed; reading it back is.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sor.rogzit());
}

void TstSorSzerkeszto::cancelDiscards_data() {
    QTest::addColumn<bool>("uj");
    QTest::newRow("edited row") << false;
    QTest::newRow("new row") << true;
}

void TstSorSzerkeszto::cancelDiscards() {
    QFETCH(bool, uj);
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    // betoltve fires once when the row is loaded or started, and once more when elvet discards the
    // edits, hence the count of 2.
    QSignalSpy betoltve(&sor, &SorSzerkeszto::betoltve);
    if (uj)
        sor.beszur({{QStringLiteral("ugyfel"), 9}});
    else
        QVERIFY(sor.szerkeszt(1));
    sor.setErtek(QStringLiteral("ugyfel_nev"), QStringLiteral("Elvetett"));
    sor.elvet();
    QCOMPARE(betoltve.count(), 2);
    if (uj) {
        // Discarding a new row leaves no row at all, so values read as invalid. Discarding an
        // edited row reloads the stored values.
        QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Nincs);
        QVERIFY(!sor.ertek(QStringLiteral("ugyfel_nev")).isValid());
    } else {
        QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Szerkesztes);
        QCOMPARE(sor.ertek(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Kiss Anna"));
    }
    // Neither case wrote anything to the server.
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE ugyfel_nev = 'Elvetett' OR ugyfel = 9")),
             QVariant(0));
}

void TstSorSzerkeszto::duplicateKeyKeepsTheRowForCorrection() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    // Key 2 already belongs to row 2, so the server rejects the insert with duplicate-key error
    // 1062. The number also closes the message, and hibaSzoveg turns it into the Hungarian text.
    sor.beszur({{QStringLiteral("ugyfel"), 2}, {QStringLiteral("ugyfel_nev"), QStringLiteral("Új Tag")}});
    try {
        sor.rogzit();
        QFAIL("a key that exists was stored");
    } catch (const LapindaHiba& h) {
        QCOMPARE(h.hibaszam(), 1062);
        QVERIFY(h.message().endsWith(QStringLiteral("(1062)")));
        QCOMPARE(SzerkesztoAblak::hibaSzoveg(h), QStringLiteral("Ilyen azonosítójú sor már létezik."));
    }
    // After the failure the editor is still in Beszuras with its values kept, so correcting the
    // key and calling rogzit again stores the row. Row 2 is left untouched.
    QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Beszuras);
    QCOMPARE(sor.ertek(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Új Tag"));
    sor.setErtek(QStringLiteral("ugyfel"), 3);
    QCOMPARE(sor.rogzit(), QVariant(3));
    QCOMPARE(ertek(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 2")),
             QVariant(QStringLiteral("Nagy Béla")));
}

void TstSorSzerkeszto::emptyTextStaysNull() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    QVERIFY(sor.szerkeszt(2));
    // Row 2 is already NULL in both columns, and a null QString equals NULL, so nothing changes.
    sor.setErtek(QStringLiteral("telefon"), QString());
    sor.setErtek(QStringLiteral("osztaly1"), QString());
    QVERIFY(!sor.valtozott());
    // A text that had a value may be emptied; a number cannot be an empty text.
    QVERIFY(sor.szerkeszt(1));
    // QString("") is empty but not null. The text column stores an empty string, while the number
    // column becomes NULL. The result "[]1" shows both, since CONCAT with a NULL telefon would
    // have given NULL instead.
    sor.setErtek(QStringLiteral("telefon"), QString(""));
    sor.setErtek(QStringLiteral("osztaly1"), QString(""));
    sor.rogzit();
    QCOMPARE(ertek(QStringLiteral(
                 "SELECT CONCAT('[', telefon, ']', ISNULL(osztaly1)) FROM ugyfel WHERE ugyfel = 1")),
             QVariant(QStringLiteral("[]1")));
}

void TstSorSzerkeszto::hungarianTextIsStoredAsUtf8() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    QVERIFY(sor.szerkeszt(2));
    // Long accented vowels together with a quote and a backslash check both the encoding and the
    // escaping. The stored bytes are compared in hex with the string's UTF-8 bytes.
    const QString nev = QStringLiteral("Őrző Ügyes Ű'\\");
    sor.setErtek(QStringLiteral("ugyfel_nev"), nev);
    sor.rogzit();
    QCOMPARE(ertek(QStringLiteral("SELECT HEX(ugyfel_nev) FROM ugyfel WHERE ugyfel = 2")).toString(),
             QString::fromLatin1(nev.toUtf8().toHex().toUpper()));
}

void TstSorSzerkeszto::unknownColumnOrTableThrows() {
    // An unknown table, an unknown key column and a table name carrying SQL all throw when the
    // editor is built.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, SorSzerkeszto(QStringLiteral("nincsilyen"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             SorSzerkeszto(QStringLiteral("ugyfel"), QStringLiteral("ugyfel_id")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             SorSzerkeszto(QStringLiteral("ugyfel; DROP"), QStringLiteral("ugyfel")));
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    QVERIFY(sor.szerkeszt(1));
    // Unknown columns throw both in setErtek and among beszur's initial values.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sor.setErtek(QStringLiteral("ugyfelnev"), 1));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sor.beszur({{QStringLiteral("nincs"), 1}}));
}

void TstSorSzerkeszto::missingRowIsNoEditState() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    // A key with no row makes szerkeszt return false and leaves the editor in Nincs. From there,
    // setting a value or storing throws.
    QVERIFY(!sor.szerkeszt(77));
    QCOMPARE(sor.allapot(), SorSzerkeszto::Allapot::Nincs);
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sor.setErtek(QStringLiteral("ugyfel_nev"), QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sor.rogzit());
}

// Each widget kind: the loaded value shows, a value put into the widget reaches the server.
void TstSorSzerkeszto::widgetsShowAndFillTheRow_data() {
    QTest::addColumn<QString>("fajta");
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<QString>("latszik"); // what the widget shows for row 1
    QTest::addColumn<QString>("beir");    // what the test puts into it
    QTest::addColumn<QString>("tarolva"); // the column as text on the server afterwards
    // Rows use the same widget-to-server rules throughout. An emptied number or date box stores
    // NULL, date boxes show yyyy.MM.dd while the server holds ISO dates, the list combo stores the
    // chosen item's data (7) rather than its text, and the read-only label stores the loaded value
    // unchanged.
    QTest::newRow("line edit, text") << "edit"
                                     << "telefon"
                                     << "123"
                                     << "06-1 234"
                                     << "06-1 234";
    QTest::newRow("line edit, number") << "edit"
                                       << "osztaly1"
                                       << "5"
                                       << "12"
                                       << "12";
    QTest::newRow("line edit, number emptied") << "edit"
                                               << "osztaly1"
                                               << "5"
                                               << ""
                                               << "NULL";
    QTest::newRow("line edit, date") << "edit"
                                     << "dat_szul"
                                     << "2001.02.03"
                                     << "2002.12.31"
                                     << "2002-12-31";
    QTest::newRow("memo") << "memo"
                          << "megjegyzes"
                          << ""
                          << "első sor\nmásodik"
                          << "első sor\nmásodik";
    QTest::newRow("editable combo") << "combo"
                                    << "cim_varos"
                                    << ""
                                    << "Győr"
                                    << "Győr";
    QTest::newRow("list combo with keys") << "lista"
                                          << "ugyftipus"
                                          << "Alap"
                                          << "Diák"
                                          << "7";
    QTest::newRow("date box") << "datum"
                              << "dat_szul"
                              << "2001.02.03"
                              << "2010.01.15"
                              << "2010-01-15";
    QTest::newRow("date box emptied") << "datum"
                                      << "dat_szul"
                                      << "2001.02.03"
                                      << ""
                                      << "NULL";
    QTest::newRow("spin box") << "spin"
                              << "osztaly1"
                              << "5"
                              << "8"
                              << "8";
    QTest::newRow("check box ticked") << "jelolo"
                                      << "torolve"
                                      << "N"
                                      << "I"
                                      << "I";
    QTest::newRow("label") << "cimke"
                           << "ugyfel_nev"
                           << "Kiss Anna"
                           << ""
                           << "Kiss Anna";
}

void TstSorSzerkeszto::widgetsShowAndFillTheRow() {
    QFETCH(QString, fajta);
    QFETCH(QString, mezo);
    QFETCH(QString, latszik);
    QFETCH(QString, beir);
    QFETCH(QString, tarolva);

    // ugyftipus 0 makes the list combo show "Alap", whose item data is 0.
    m_db->exec(QStringLiteral("UPDATE ugyfel SET ugyftipus = 0 WHERE ugyfel = 1"));
    // tarto owns every widget created below, so they are deleted with it.
    QWidget tarto;
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    SorKotes kotes(&sor);
    QWidget* w = nullptr;
    std::function<QString()> mutat;
    std::function<void()> ir;
    if (fajta == QLatin1String("edit")) {
        auto* e = new QLineEdit(&tarto);
        w = e;
        mutat = [e] { return e->text(); };
        ir = [e, beir] { e->setText(beir); };
    } else if (fajta == QLatin1String("memo")) {
        auto* e = new QPlainTextEdit(&tarto);
        w = e;
        mutat = [e] { return e->toPlainText(); };
        ir = [e, beir] { e->setPlainText(beir); };
    } else if (fajta == QLatin1String("combo")) {
        auto* c = new QComboBox(&tarto);
        c->setEditable(true);
        c->addItems({QStringLiteral("Budapest"), QStringLiteral("Győr")});
        w = c;
        mutat = [c] { return c->currentText(); };
        ir = [c, beir] { c->setCurrentIndex(c->findText(beir)); };
    } else if (fajta == QLatin1String("lista")) {
        auto* c = new QComboBox(&tarto);
        c->addItem(QStringLiteral("Alap"), 0);
        c->addItem(QStringLiteral("Diák"), 7);
        w = c;
        mutat = [c] { return c->currentText(); };
        ir = [c, beir] { c->setCurrentIndex(c->findText(beir)); };
    } else if (fajta == QLatin1String("datum")) {
        auto* d = new QDateEdit(&tarto);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        w = d;
        // A date box cannot be empty, so its minimum date stands for no date both when showing and
        // when entering. The "date box emptied" row shows this is stored as NULL.
        mutat = [d] {
            return d->date() == d->minimumDate() ? QString()
                                                 : d->date().toString(QStringLiteral("yyyy.MM.dd"));
        };
        ir = [d, beir] {
            d->setDate(beir.isEmpty() ? d->minimumDate()
                                      : QDate::fromString(beir, QStringLiteral("yyyy.MM.dd")));
        };
    } else if (fajta == QLatin1String("spin")) {
        auto* s = new QSpinBox(&tarto);
        w = s;
        mutat = [s] { return QString::number(s->value()); };
        ir = [s, beir] { s->setValue(beir.toInt()); };
    } else if (fajta == QLatin1String("jelolo")) {
        auto* c = new QCheckBox(&tarto);
        w = c;
        mutat = [c] { return c->isChecked() ? QStringLiteral("I") : QStringLiteral("N"); };
        ir = [c, beir] { c->setChecked(beir == QLatin1String("I")); };
    } else {
        auto* l = new QLabel(&tarto);
        w = l;
        mutat = [l] { return l->text(); };
        ir = [] {};
    }
    // The widget is bound before the row is loaded, so szerkeszt fills it.
    kotes.kot(w, mezo);
    QVERIFY(sor.szerkeszt(1));
    QCOMPARE(mutat(), latszik);
    // The value put into the widget reaches the row through the binding, so rogzit sends it.
    ir();
    sor.rogzit();
    // COALESCE turns NULL into the text NULL, so it can be compared with the tarolva column.
    QCOMPARE(ertek(QStringLiteral("SELECT COALESCE(%1, 'NULL') FROM ugyfel WHERE ugyfel = 1").arg(mezo))
                 .toString(),
             tarolva);
}

void TstSorSzerkeszto::valueSetInCodeShowsInItsWidget() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    SorKotes kotes(&sor);
    QLineEdit nev;
    QCheckBox torolve;
    kotes.kot(&nev, QStringLiteral("ugyfel_nev"));
    kotes.kot(&torolve, QStringLiteral("torolve"));
    // Columns are looked up without regard to case: "UGYFEL_NEV" finds the widget bound as
    // ugyfel_nev.
    QCOMPARE(kotes.widget(QStringLiteral("UGYFEL_NEV")), &nev);
    QVERIFY(sor.szerkeszt(1));
    // Values set from code reach the bound widgets at once: the text into the line edit, and "I"
    // ticks the check box.
    sor.setErtek(QStringLiteral("ugyfel_nev"), QStringLiteral("Kovács Éva"));
    sor.setErtek(QStringLiteral("torolve"), QStringLiteral("I"));
    QCOMPARE(nev.text(), QStringLiteral("Kovács Éva"));
    QVERIFY(torolve.isChecked());
    // Cancelling shows the loaded values again.
    sor.elvet();
    QCOMPARE(nev.text(), QStringLiteral("Kiss Anna"));
    QVERIFY(!torolve.isChecked());
    // A new row with defaults shows them.
    sor.beszur({{QStringLiteral("ugyfel_nev"), QStringLiteral("Alapérték")}});
    QCOMPARE(nev.text(), QStringLiteral("Alapérték"));
}

void TstSorSzerkeszto::lineEditTakesTheColumnLength() {
    SorSzerkeszto sor(QStringLiteral("ugyfel"), QStringLiteral("ugyfel"));
    SorKotes kotes(&sor);
    QLineEdit irsz, nev;
    kotes.kot(&irsz, QStringLiteral("cim_irsz"));
    kotes.kot(&nev, QStringLiteral("ugyfel_nev"));
    // A bound line edit takes its length limit from the column, 5 and 75 here. Binding an unknown
    // column throws.
    QCOMPARE(irsz.maxLength(), 5);
    QCOMPARE(nev.maxLength(), 75);
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, kotes.kot(&nev, QStringLiteral("nincs_ilyen")));
}

void TstSorSzerkeszto::editorOkStoresAndReturnsTheKey() {
    ScriptedDialogs dialogs;
    TagSzerkeszto sz(true);
    // Szerkeszt blocks while the dialog is open, so the handler, armed for this dialog's name,
    // fills the fields and presses OK.
    modal::amikorNyitva(QStringLiteral("frm_ProbaSzerkeszto"), [&](QDialog*) {
        QCOMPARE(sz.kod->text(), QString());
        sz.kod->setText(QStringLiteral("5"));
        sz.nev->setText(QStringLiteral("Szabó Ödön"));
        QTest::mouseClick(sz.ok, Qt::LeftButton);
    });
    // -1 starts a new row with the given initial values. The key typed into kod comes back, and
    // the dialog is hidden afterwards.
    QCOMPARE(sz.Szerkeszt(-1, {{QStringLiteral("torolve"), QStringLiteral("N")}}), 5);
    QVERIFY(!sz.isVisible());
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(ugyfel_nev, torolve) FROM ugyfel WHERE ugyfel = 5")),
             QVariant(QStringLiteral("Szabó ÖdönN")));
}

void TstSorSzerkeszto::editorCancelReturnsNothing() {
    ScriptedDialogs dialogs;
    TagSzerkeszto sz(true);
    modal::amikorNyitva(QStringLiteral("frm_ProbaSzerkeszto"), [&](QDialog*) {
        QCOMPARE(sz.nev->text(), QStringLiteral("Nagy Béla"));
        sz.nev->setText(QStringLiteral("Elvetett"));
        QTest::mouseClick(sz.megsem, Qt::LeftButton);
    });
    // Cancel returns -1, the editor goes back to the loaded name, and nothing reaches the server.
    QCOMPARE(sz.Szerkeszt(2), -1);
    QCOMPARE(sz.sor()->ertek(QStringLiteral("ugyfel_nev")).toString(), QStringLiteral("Nagy Béla"));
    QCOMPARE(ertek(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 2")),
             QVariant(QStringLiteral("Nagy Béla")));
}

void TstSorSzerkeszto::editorStoreFailureKeepsItOpen() {
    ScriptedDialogs dialogs;
    TagSzerkeszto sz(true);
    modal::amikorNyitva(QStringLiteral("frm_ProbaSzerkeszto"), [&](QDialog*) {
        // Key 1 is taken, so pressing OK fails. The editor's own handler records the message, and
        // the dialog stays open with the row still in Beszuras.
        sz.kod->setText(QStringLiteral("1")); // taken
        sz.nev->setText(QStringLiteral("Második Anna"));
        QTest::mouseClick(sz.ok, Qt::LeftButton);
        QVERIFY(sz.isVisible());
        QCOMPARE(sz.hibak, QStringList{QStringLiteral("Ilyen azonosítójú sor már létezik.")});
        QCOMPARE(sz.sor()->allapot(), SorSzerkeszto::Allapot::Beszuras);
        // Corrected, it goes through, also with Ctrl+Enter.
        sz.kod->setText(QStringLiteral("6"));
        // Ctrl+Return stores just as the OK button does.
        QTest::keyClick(sz.nev, Qt::Key_Return, Qt::ControlModifier);
    });
    QCOMPARE(sz.Szerkeszt(-1), 6);
    QCOMPARE(ertek(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = 6")),
             QVariant(QStringLiteral("Második Anna")));
}

void TstSorSzerkeszto::editorStoreFailureGoesOnByDefault() {
    TagSzerkeszto sz(false);
    // The row is started directly, without the modal dialog. Since this editor does not take over
    // failures, the duplicate key escapes rogzites, while the window stays visible and the row
    // stays in Beszuras.
    sz.sor()->beszur({{QStringLiteral("ugyfel"), 1}});
    sz.show();
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, sz.rogzites());
    QVERIFY(sz.isVisible());
    QCOMPARE(sz.sor()->allapot(), SorSzerkeszto::Allapot::Beszuras);
}

QTEST_MAIN(TstSorSzerkeszto)
#include "tst_sorszerkeszto.moc"
