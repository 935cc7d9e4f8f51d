// The main window's tabs, actions, filters, search and sorting against a real library database.
#include "core/Adathalmaz.h"
#include "ui/Alkalmazas.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Racsok.h"
#include "main/Main.h"
#include "main/ReszletPanel.h"
#include "support/ScriptedDialogs.h"
#include "support/AdatMappa.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;

namespace {
// Inventory numbers of every row of the data set, sorted, so tests compare sets of items whatever
// order the grid shows.
QList<int> kulcsok(Adathalmaz* ds) {
    QList<int> k;
    for (int r = 0; r < ds->rekordSzam(); ++r)
        k << ds->ertek(r, ds->mezoIndex(QStringLiteral("konyv"))).toInt();
    std::sort(k.begin(), k.end());
    return k;
}
} // namespace

class TstFomenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tabsFollowTheEnabledMediaTypes();
    void membersTabSwitchesTheActions();
    void refreshOpensAListThatAFailedReadClosed();
    void administratorOnlyActions();
    void filters_data();
    void filters();
    void searchFindsExactlyTheRowsOfTheTwelveFieldClause_data();
    void searchFindsExactlyTheRowsOfTheTwelveFieldClause();
    void searchFollowsRenamedLookups();
    void onlyTheNewestSearchIsShown();
    void typingOnNarrowsTheLastResult();
    void sortingKeepsTheCurrentRow();
    void typeAheadAndModeZero();
    void fontSizeBounds();
    void rowDependentActions();
    void loanColours_data();
    void loanColours();
    void scannerNumberAndEnterGoesToTheItem();
    void rowsAndDetailTitleFollowTheFontSize();
    void datesInTheProgramsFormat();

private:
    // indit builds a main window and ends the whole run with qFatal if its start-up failed.
    std::unique_ptr<Tfrm_Main> indit();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
};

// Each test gets a fresh data folder and a fresh database made with 'fo' and 'fixture', and a
// profile named Teszt with that database's connection string is written.
void TstFomenu::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("fo"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
}

// The database is dropped before the folder, the reverse of the order they were made in.
void TstFomenu::cleanup() {
    m_db.reset();
    m_dir.reset();
}

std::unique_ptr<Tfrm_Main> TstFomenu::indit() {
    auto w = std::make_unique<Tfrm_Main>();
    if (w->inditasSikertelen()) qFatal("start-up failed");
    return w;
}

// After the server was lost the program works on with another one; the list whose read failed is
// empty until F5 reads it again, on the books tab and on the members tab alike.
void TstFomenu::refreshOpensAListThatAFailedReadClosed() {
    // Three items and three members, so that each list has a known count.
    for (int i = 1; i <= 3; ++i) {
        m_db->exec(
            QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, polcon, torolve) VALUES (%1, 1, 'Cím %1', "
                           "'I', 'N')")
                .arg(i));
        m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (%1, 'Tag %1')").arg(i));
    }
    auto w = indit();
    // The same steps run for the books tab, with Qry and table konyv, and for the members tab,
    // with QryUgyf and table ugyfel.
    for (const auto& [ful, tabla] : {std::pair{"aKonyvek", "konyv"}, std::pair{"aTagok", "ugyfel"}}) {
        w->muvelet(QString::fromLatin1(ful))->trigger();
        // The active tab decides which data set is checked.
        Adathalmaz* lista = w->tagokFul(w->aktivFul()) ? w->QryUgyf : w->Qry;
        QVERIFY(lista->aktiv());
        const int sorok = lista->rekordSzam();
        QCOMPARE(sorok, 3);
        // After the table is renamed, the next read fails and F5 throws LapindaHiba; the list must
        // then be closed rather than left showing the old rows.
        m_db->exec(QStringLiteral("RENAME TABLE %1 TO %1_el").arg(QLatin1String(tabla)));
        // (In the program the event loop hands the failure to the error handler.)
        QVERIFY_THROWS_EXCEPTION(LapindaHiba, w->muvelet("aFrissit")->trigger());
        QVERIFY2(!lista->aktiv(), tabla);
        // With the table back, one more F5 must reopen the list with the same number of rows.
        m_db->exec(QStringLiteral("RENAME TABLE %1_el TO %1").arg(QLatin1String(tabla)));
        w->muvelet("aFrissit")->trigger();
        QVERIFY2(lista->aktiv(), tabla);
        QCOMPARE(lista->rekordSzam(), sorok);
    }
}

void TstFomenu::tabsFollowTheEnabledMediaTypes() {
    // Only media type 2 is enabled, which leaves one media tab plus the members tab.
    m_db->exec(QStringLiteral("UPDATE tipus SET lehet = IF(tipus = 2, 'I', 'N')"));
    auto w = indit();
    QCOMPARE(w->fulsav()->count(), 2);
    QCOMPARE(w->fulsav()->tabText(0), QStringLiteral("Zenék"));
    QCOMPARE(w->fulsav()->tabText(1), QStringLiteral("Tagok"));
    QVERIFY(w->muvelet("aCDZene")->isChecked());
    QVERIFY(!w->muvelet("aKonyvek")->isVisible());
    QVERIFY(w->muvelet("aTagok")->isVisible());
    // fulSlot maps a tab to its slot and fulIndex maps back: slot 1 sits at tab 0, and slot 0 has
    // no tab, so it gives NincsFul.
    QCOMPARE(w->fulSlot(0), 1); // the music tab, with music's picture
    QCOMPARE(w->fulIndex(1), 0);
    QCOMPARE(w->fulIndex(0), Tfrm_Main::NincsFul);
}

void TstFomenu::membersTabSwitchesTheActions() {
    auto w = indit();
    // With the fixture's types there are six tabs, and the members tab is the last, index 5.
    QCOMPARE(w->fulsav()->count(), 6);
    QVERIFY(w->muvelet("aKolcsonad")->isVisible());
    QVERIFY(!w->muvelet("aTagdijFizet")->isVisible());
    w->muvelet("aTagok")->trigger();
    QCOMPARE(w->fulsav()->currentIndex(), 5);
    QVERIFY(w->tagokFul(w->aktivFul()));
    // On the members tab every item action is hidden and the fee action appears; only the member
    // list is open.
    for (const char* n :
         {"aUj2", "aCsatolt", "aKolcsonad", "aElojegyez", "aHosszabbit", "aVisszavesz", "aHolVan"})
        QVERIFY2(!w->muvelet(QString::fromLatin1(n))->isVisible(), n);
    QVERIFY(w->muvelet("aTagdijFizet")->isVisible());
    QVERIFY(w->QryUgyf->aktiv());
    QVERIFY(!w->Qry->aktiv());
    // Back on the books tab the lending action is visible again.
    w->muvelet("aKonyvek")->trigger();
    QVERIFY(w->muvelet("aKolcsonad")->isVisible());
    // An action whose window is not in this version yet is shown but cannot run.
    QVERIFY(!w->muvelet("aKolcsonad")->isEnabled());
    QVERIFY(w->muvelet("aFrissit")->isEnabled());
}

void TstFomenu::administratorOnlyActions() {
    auto w = indit();
    // The profile starts as administrator. The flag is cleared without rebuilding the window, so
    // the actions stay enabled and the refusal has to come when they run.
    QVERIFY(Jogok::rendszergazda());
    Jogok::setRendszergazda(false);
    ScriptedDialogs dialogs;
    for (const char* n : {"aBeallit", "aSQL", "aAdatbazis", "aMediatipus"}) {
        QVERIFY2(w->muvelet(QString::fromLatin1(n))->isEnabled(), n);
        w->muvelet(QString::fromLatin1(n))->trigger();
    }
    // Each of the four actions shows the same refusal once, and no other error message is shown.
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList(4, QStringLiteral("Nincs jogosultság a művelethez.")));
    // An administrator gets the window, or is told that this version has none yet: never silence.
    Jogok::setRendszergazda(true);
    // clearShown empties the record, so only the message from aSQL is compared.
    dialogs.clearShown();
    w->muvelet("aSQL")->trigger();
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Tajekoztat),
             QStringList{QStringLiteral(
                 "A(z) „Szabad lekérdezés (SQL)” funkció ebben a változatban még nem érhető el.")});
}

void TstFomenu::filters_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("expected");
    // 1 on the shelf, 2 lent due tomorrow, 3 lent due today, 4 lent overdue, 5 reserved,
    // 6 discarded (deleted), 7 deleted, 8 discarded but not marked deleted, 9 music (other tab)
    QTest::newRow("0 all") << 0 << QList<int>{1, 2, 3, 4, 5, 8};
    QTest::newRow("1 lent") << 1 << QList<int>{2, 3, 4};
    // Item 3 is due today and item 2 tomorrow, so only item 4, due three days ago, is overdue.
    QTest::newRow("2 overdue: due today is not in it") << 2 << QList<int>{4};
    QTest::newRow("3 reserved") << 3 << QList<int>{5};
    QTest::newRow("4 discarded, deleted or not") << 4 << QList<int>{6, 8};
    QTest::newRow("5 deleted, not discarded") << 5 << QList<int>{7};
}

void TstFomenu::filters() {
    QFETCH(int, filter);
    QFETCH(QList<int>, expected);
    // One member holds the loans; the member list's count is checked after filtering.
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Tag')"));
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, polcon, ugyfel, dat_visszakell, elojegyez, torolve, selejt) "
        "VALUES "
        "(1, 1, 'a', 'I', -1, NULL, 'N', 'N', 'N'), (2, 1, 'b', 'N', 1, CURDATE() + INTERVAL 1 DAY, 'N', "
        "'N', 'N'), "
        "(3, 1, 'c', 'N', 1, CURDATE(), 'N', 'N', 'N'), (4, 1, 'd', 'N', 1, CURDATE() - INTERVAL 3 DAY, 'N', "
        "'N', 'N'), "
        "(5, 1, 'e', 'I', -1, NULL, 'I', 'N', 'N'), (6, 1, 'f', 'I', -1, NULL, 'N', 'I', 'I'), "
        "(7, 1, 'g', 'I', -1, NULL, 'N', 'I', 'N'), (8, 1, 'h', 'I', -1, NULL, 'N', 'N', 'I'), "
        "(9, 2, 'i', 'N', 1, CURDATE() - INTERVAL 3 DAY, 'I', 'N', 'N')"));
    auto w = indit();
    // Filter actions are named by number, from aSzur0 to aSzur5.
    w->muvelet(QStringLiteral("aSzur%1").arg(filter))->trigger();
    QCOMPARE(w->szuro(), filter);
    QCOMPARE(kulcsok(w->Qry), expected);
    // The filter does not touch the member list.
    w->muvelet("aTagok")->trigger();
    // The member list keeps its single member whatever the item filter is.
    QCOMPARE(w->QryUgyf->rekordSzam(), 1);
}

void TstFomenu::searchFindsExactlyTheRowsOfTheTwelveFieldClause_data() {
    // No expected sets are written out: each text is compared with the rows that the clause built
    // by Seged::KeresoFeltetel selects.
    QTest::addColumn<QString>("text");
    QTest::newRow("one word") << "ember";
    QTest::newRow("two words in different fields") << "jókai móra";
    QTest::newRow("accent-insensitive a, case-insensitive") << "ARANY";
    QTest::newRow("ö and ő are one letter in a search") << "őz";
    QTest::newRow("o is not ö") << "odon";
    QTest::newRow("percent literally") << "50%";
    QTest::newRow("underscore literally") << "a_b";
    QTest::newRow("backslash") << "c:\\x";
    QTest::newRow("quote") << "o'neil";
    QTest::newRow("inventory number") << "0000012";
    QTest::newRow("shelf mark and series") << "sorozat3 p-12";
    QTest::newRow("nothing matches") << "zzzzqq";
    QTest::newRow("a word never spans two fields") << "963az";
    QTest::newRow("separators") << "jókai, ember;";
    QTest::newRow("empty") << "";
    QTest::newRow("ss is not ß in a search") << "strasse";
    QTest::newRow("ß") << QString::fromUtf8("straße");
    QTest::newRow("full-width letter") << "anna";
    QTest::newRow("ligature") << "fi";
    QTest::newRow("zero-width space between letters") << "ab";
}

void TstFomenu::searchFindsExactlyTheRowsOfTheTwelveFieldClause() {
    QFETCH(QString, text);
    // The rows below refer to publishers 1 and 2 and to series 1 by key.
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1), ('Európa', 1)"));
    m_db->exec(QStringLiteral("INSERT INTO sorozat (sorozat_nev, tipus) VALUES ('Sorozat3', 1)"));
    QSqlQuery q(m_db->db());
    q.prepare(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, isbn, azonosito, kiado, "
        "sorozat, rakjel, torolve) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"));
    // Columns follow the INSERT: key, author, editor, title, subtitle, ISBN, identifier,
    // publisher, series, shelf mark. Items 12 and 120 share digits with '0000012', and item 121
    // holds ß, a full-width letter, a ligature and a zero-width space.
    const QList<QVariantList> rows{
        {1, "Jókai Mór", QVariant(), "Az arany ember", QVariant(), "963", "J1", 1, 0, "P-12"},
        {2, "Jókai Mór", QVariant(), "A kőszívű ember fiai", "Regény", QVariant(), QVariant(), 2, 1,
         QVariant()},
        {3, "Móricz", "Ödön Őz", "Árnyék", "50% kedvezmény", QVariant(), "a_b", 0, 0, "p-12"},
        {4, "O'Neil", QVariant(), "c:\\x mappa", "ab", QVariant(), QVariant(), 1, 0, QVariant()},
        {5, "Odon", QVariant(), "50 százalék", "axb", "J-ember", QVariant(), 0, 1, QVariant()},
        {12, QVariant(), QVariant(), "Tizenkettő", QVariant(), QVariant(), QVariant(), 0, 0, QVariant()},
        {120, "Kis Pál", QVariant(), "ARANYEMBER", QVariant(), QVariant(), "ember", 2, 0, "x"},
        {121, QString::fromUtf8("Straße Ａnna"), QVariant(), QString::fromUtf8("ﬁnom a\u200Bb"), QVariant(),
         QVariant(), QVariant(), 0, 0, QVariant()},
    };
    for (const QVariantList& r : rows) {
        for (const QVariant& v : r)
            q.addBindValue(v);
        // A failed insert stops the test before the window opens.
        QVERIFY(q.exec());
    }
    auto w = indit();
    w->keresoMezo()->setText(text);
    // keresesBefejez follows each setText before Qry is read, here and in the tests below.
    w->keresesBefejez();
    const QList<int> fast = kulcsok(w->Qry);

    // The clause as written: twelve LIKEs per word over the view.
    const QString literal =
        QStringLiteral("SELECT konyv FROM vw_konyv WHERE (tipus=1) AND (torolve = 'N')") +
        Seged::KeresoFeltetel(QStringLiteral("konyvstr;azonosito;szerzo;szerkeszto;isbn;cim;alcim;"
                                             "kiado_nev;sorozat_nev;mufaj_nev;targykor_nev;rakjel"),
                              text, true);
    QSqlQuery l = m_db->exec(literal);
    QList<int> expected;
    while (l.next())
        expected << l.value(0).toInt();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(fast, expected);
}

void TstFomenu::searchFollowsRenamedLookups() {
    // Item 1 refers to publisher 1; item 2 refers to key 0.
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Móra', 1)"));
    m_db->exec(
        QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, kiado) VALUES (1, 1, 'A', 1), (2, 1, 'B', 0)"));
    auto w = indit();
    w->keresoMezo()->setText(QStringLiteral("ciceró"));
    w->keresesBefejez();
    // Before the rename, no item carries the word.
    QCOMPARE(w->Qry->rekordSzam(), 0);
    m_db->exec(QStringLiteral("UPDATE kiado SET kiado_nev = 'Ciceró' WHERE kiado = 1"));
    // Typing on narrows the last result for a few seconds; after that the whole catalogue is read.
    QTest::qWait(3100);
    w->keresoMezo()->setText(QStringLiteral("ciceró "));
    w->keresesBefejez();
    // After the rename, item 1 matches through the publisher's new name, so the search reads the
    // lookup's current value.
    QCOMPARE(kulcsok(w->Qry), QList<int>{1});
    // Item 2 now points at publisher 1, and then every publisher is deleted, so neither item may
    // match on a name that is gone.
    m_db->exec(QStringLiteral("UPDATE konyv SET kiado = 1 WHERE konyv = 2"));
    m_db->exec(QStringLiteral("DELETE FROM kiado"));
    w->keresoMezo()->setText(QStringLiteral("ciceró"));
    w->keresesBefejez();
    QCOMPARE(w->Qry->rekordSzam(), 0);
    // Clearing the box shows the whole filtered list again.
    w->keresoMezo()->clear();
    w->keresesBefejez();
    // Both items are listed again.
    QCOMPARE(w->Qry->rekordSzam(), 2);
}

void TstFomenu::typingOnNarrowsTheLastResult() {
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, cim) VALUES (1, 1, 'Jókai', 'Az arany ember'), "
        "(2, 1, 'Jókai', 'A kőszívű ember fiai'), (3, 2, 'Jókai', 'Arany lemez')"));
    auto w = indit();
    QStringList typed;
    // Records the size of each result. Most texts extend the one before; the limits on narrowing
    // are given in the comments after the loop and in searchFollowsRenamedLookups.
    for (const QString& t :
         {QStringLiteral("j"), QStringLiteral("jó"), QStringLiteral("jók"), QStringLiteral("jókai "),
          QStringLiteral("jókai ar"), QStringLiteral("jókai ara"), QStringLiteral("jókai arx"),
          QStringLiteral("jókai a")}) {
        w->keresoMezo()->setText(t);
        w->keresesBefejez();
        typed << QString::number(kulcsok(w->Qry).size());
    }
    // Same answers as searching each text afresh; "jókai a" is shorter, so it reads everything.
    QCOMPARE(typed, (QStringList{"2", "2", "2", "2", "1", "1", "0", "2"}));
    // The other tab's item was among the keys all along: the tab change shows it.
    w->muvelet("aCDZene")->trigger();
    QCOMPARE(kulcsok(w->Qry), QList<int>{3});
}

void TstFomenu::onlyTheNewestSearchIsShown() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, szerzo, cim) VALUES (1, 1, 'Jókai', 'a'), "
                              "(2, 1, 'Móricz', 'b'), (3, 1, 'Móra', 'c')"));
    auto w = indit();
    // Two searches are asked for before either answer arrives: the list shows the second one.
    w->keresoMezo()->setText(QStringLiteral("jókai"));
    // qWait(0) lets the first search start before the text changes.
    QTest::qWait(0);
    w->keresoMezo()->setText(QStringLiteral("mór"));
    w->keresesBefejez();
    QCOMPARE(kulcsok(w->Qry), (QList<int>{2, 3}));
    // After a further wait, the first search's answer must still not have replaced the list.
    QTest::qWait(200);
    QCOMPARE(kulcsok(w->Qry), (QList<int>{2, 3}));
}

void TstFomenu::sortingKeepsTheCurrentRow() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, szerzo, cim) VALUES (1, 1, 'Zalka', 'a'), "
                              "(2, 1, 'Ady', 'b'), (3, 1, 'Petőfi', 'c'), (4, 1, 'Örkény', 'd')"));
    auto w = indit();
    // Item 3 is made current before sorting and must still be current afterwards.
    QVERIFY(w->Qry->keres(QStringLiteral("konyv"), 3));
    // Sorts by author; the label given is what the status bar's third field shows.
    w->Rendez(QStringLiteral("szerzo"), QStringLiteral("Szerző"), 0);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 3);
    QCOMPARE(w->allapotSzoveg(2), QStringLiteral("Sorrend: Szerző"));
    QCOMPARE(kulcsok(w->Qry).size(), 4);
    // Hungarian order: Ö after O, before P.
    QStringList authors;
    // Walks the data set in its order, from the first row to eof.
    for (w->Qry->elso(); !w->Qry->eof(); w->Qry->kovetkezo())
        authors << w->Qry->mezo(QStringLiteral("szerzo")).toString();
    QCOMPARE(authors, (QStringList{"Ady", "Örkény", "Petőfi", "Zalka"}));
}

void TstFomenu::typeAheadAndModeZero() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, szerzo, cim) VALUES (1, 1, 'Zalka', 'a'), "
                              "(2, 1, 'Abody', 'b'), (12, 1, 'Ábel', 'c'), (13, 1, 'Áron', 'd')"));
    auto w = indit();
    // The window is shown because focus and key events are checked below.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // In mode 0 the text moves the current row: while the list is sorted by number, '12' lands on
    // item 12.
    w->muvelet("aKeres0")->trigger();
    QCOMPARE(w->keresesiMod(), 0);
    // Sorted by inventory number: a number jumps to that item.
    w->keresoMezo()->setText(QStringLiteral("12"));
    w->keresesBefejez();
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 12);
    // Sorted by author: the first author starting with the text, accents and case ignored as the
    // server's Hungarian order does for á/a.
    w->Rendez(QStringLiteral("szerzo"), QStringLiteral("Szerző"), 0);
    w->keresoMezo()->setText(QStringLiteral("ab"));
    w->keresesBefejez();
    QVERIFY(w->Qry->mezo(QStringLiteral("szerzo")).toString().startsWith(QStringLiteral("Ab")));
    // A Hungarian letter typed in the grid goes to the search box, lower-cased.
    QTableView* grid = w->racs(0);
    grid->setFocus();
    // The event has Key_unknown and only the text 'Á', so the grid has to go by the character.
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_unknown, QStringLiteral("Á"), Qt::NoModifier);
    // The search runs once the pending events are through.
    QTRY_VERIFY(w->Qry->mezo(QStringLiteral("szerzo")).toString().startsWith(QStringLiteral("Á")));
    QCOMPARE(w->keresoMezo()->text(), QStringLiteral("á"));
    QVERIFY(w->keresoMezo()->hasFocus());
    QVERIFY(w->Qry->mezo(QStringLiteral("szerzo")).toString().startsWith(QStringLiteral("Á")));
    // Down from the box goes into the grid.
    QTest::keyClick(w->keresoMezo(), Qt::Key_Down);
    QVERIFY(grid->hasFocus());
    // Mode 1: nothing while typing, Enter jumps to the item with that number.
    w->muvelet("aKeres1")->trigger();
    w->Qry->elso();
    const int first = w->Qry->mezo(QStringLiteral("konyv")).toInt();
    w->keresoMezo()->setText(QStringLiteral("13"));
    w->keresesBefejez();
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), first);
    QTest::keyClick(w->keresoMezo(), Qt::Key_Return);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 13);
    w->close();
}

void TstFomenu::fontSizeBounds() {
    auto w = indit();
    // Starting at 9, five increases stop at 11 and six decreases stop at 8: the buttons keep the
    // size within 8 to 11.
    Beall.FontSize = 9;
    for (int i = 0; i < 5; ++i)
        w->muvelet("aBetuNovel")->trigger();
    QCOMPARE(Beall.FontSize, 11);
    for (int i = 0; i < 6; ++i)
        w->muvelet("aBetuCsokkent")->trigger();
    QCOMPARE(Beall.FontSize, 8);
    // The window's font follows the setting.
    QCOMPARE(w->font().pointSize(), 8);
    // A larger size from the settings file can only be lowered.
    Beall.FontSize = 14;
    w->muvelet("aBetuNovel")->trigger();
    // 14 is above the cap, so an increase leaves it unchanged and a decrease gives 13.
    QCOMPARE(Beall.FontSize, 14);
    w->muvelet("aBetuCsokkent")->trigger();
    QCOMPARE(Beall.FontSize, 13);
}

void TstFomenu::rowDependentActions() {
    // One live item and one deleted item.
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, torolve) VALUES (1, 1, 'Élő', 'N'), "
                              "(2, 1, 'Törölt', 'I')"));
    auto w = indit();
    // Under filter 0 the live item is shown: delete is offered, restore is not, and the detail
    // panel shows its title.
    QVERIFY(w->muvelet("aTorol")->isVisible());
    QVERIFY(!w->muvelet("aHelyreallit")->isVisible());
    QCOMPARE(w->reszlet(0)->ertek(QString()), QStringLiteral("Élő"));
    // Filter 5 shows only the deleted item, which swaps the two actions, and the status bar's
    // first field is then not empty.
    w->muvelet("aSzur5")->trigger();
    QCOMPARE(w->Qry->rekordSzam(), 1);
    QVERIFY(!w->muvelet("aTorol")->isVisible());
    QVERIFY(w->muvelet("aHelyreallit")->isVisible());
    QCOMPARE(w->reszlet(0)->ertek(QString()), QStringLiteral("Törölt"));
    QCOMPARE(w->allapotSzoveg(0).isEmpty(), false);
    // An empty list hides both.
    w->keresoMezo()->setText(QStringLiteral("nincs ilyen"));
    w->keresesBefejez();
    QVERIFY(!w->muvelet("aTorol")->isVisible());
    QVERIFY(!w->muvelet("aHelyreallit")->isVisible());
}

void TstFomenu::loanColours_data() {
    QTest::addColumn<QString>("polcon");
    QTest::addColumn<int>("dueInDays"); // 999 = no due date
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("sortColumn");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    // An invalid QColor means that part gets no colour.
    const QColor none;
    QTest::newRow("on the shelf") << "I" << 0 << false << false << none << none;
    QTest::newRow("due tomorrow") << "N" << 1 << false << false << TetelSzinek::kolcsonSzin()
                                  << QColor(Qt::blue);
    QTest::newRow("due today") << "N" << 0 << false << false << TetelSzinek::lejartSzin() << QColor(Qt::red);
    QTest::newRow("overdue") << "N" << -5 << false << false << TetelSzinek::lejartSzin() << QColor(Qt::red);
    // An item off the shelf with no due date is coloured as overdue.
    QTest::newRow("no due date") << "N" << 999 << false << false << TetelSzinek::lejartSzin()
                                 << QColor(Qt::red);
    // The selected row loses its background and shows yellow text. The sort column keeps the red
    // text but has no background.
    QTest::newRow("selected") << "N" << -5 << true << false << none << QColor(Qt::yellow);
    QTest::newRow("sort column keeps its colour") << "N" << -5 << false << true << none << QColor(Qt::red);
}

void TstFomenu::loanColours() {
    QFETCH(QString, polcon);
    QFETCH(int, dueInDays);
    QFETCH(bool, selected);
    QFETCH(bool, sortColumn);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    // A fixed day is passed to sorSzinek as today, so due dates are measured from it and not from
    // the clock.
    const QDate today(2026, 12, 12);
    // 999 becomes a null QDate, which is the no-due-date case.
    const auto c = TetelSzinek::sorSzinek(polcon, dueInDays == 999 ? QDate() : today.addDays(dueInDays),
                                          selected, sortColumn, today);
    QCOMPARE(c.hatter, background);
    QCOMPARE(c.szoveg, text);
}

void TstFomenu::scannerNumberAndEnterGoesToTheItem() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (1, 1, 'a'), (12, 1, 'b'), "
                              "(13, 1, 'c'), (14, 1, 'd')"));
    auto w = indit();
    w->show();
    // The window is made active and the box focused, so the key events reach the box as a
    // scanner's keys would.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    w->muvelet("aKeres1")->trigger();
    QLineEdit* doboz = w->keresoMezo();
    doboz->setFocus();
    QTRY_VERIFY(doboz->hasFocus());
    // A scanner types the number and Enter, with the window's "Enter moves on" rule in force.
    QTest::keyClicks(doboz, QStringLiteral("13"));
    QTest::keyClick(doboz, Qt::Key_Return);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 13);
    QVERIFY(doboz->hasFocus());
    // The number stays selected, so the next scan replaces it without another key.
    QCOMPARE(doboz->selectedText(), QStringLiteral("13"));
    QTest::keyClicks(doboz, QStringLiteral("12"));
    // Keypad Enter works the same as Return.
    QTest::keyClick(doboz, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(w->Qry->mezo(QStringLiteral("konyv")).toInt(), 12);
    w->close();
}

void TstFomenu::rowsAndDetailTitleFollowTheFontSize() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, cim) VALUES (1, 1, 'Egri csillagok')"));
    auto w = indit();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // From 8, the first increase happens outside the loop, so the loop checks sizes 10, 11, and 11
    // again at the cap.
    Beall.FontSize = 8;
    w->muvelet("aBetuNovel")->trigger();
    for (int i = 0; i < 3; ++i) {
        w->muvelet("aBetuNovel")->trigger();
        QTableView* racs = w->racs(0);
        // The row leaves room around the text at every size.
        QVERIFY2(racs->verticalHeader()->defaultSectionSize() >= racs->fontMetrics().height() + 4,
                 qPrintable(QString::number(Beall.FontSize)));
        QVERIFY(racs->rowHeight(0) >= racs->fontMetrics().height() + 4);
        // The detail title stays larger than the window's text, and the area shows all of it.
        auto* cim = w->reszlet(0)->findChild<QLabel*>(QStringLiteral("lblCim"));
        QVERIFY(cim->font().bold());
        // The title is bold at 1.3 times the window's point size; for example, 11 pt gives 14.3.
        QCOMPARE(cim->font().pointSizeF(), w->font().pointSizeF() * 1.3);
        // QTRY_VERIFY lets the layout grow the detail area after the font changes.
        QTRY_VERIFY(w->reszlet(0)->height() >= w->reszlet(0)->sizeHint().height());
    }
    // Titles that do not fit are shortened at their end, not cut on both sides.
    QHeaderView* fej = w->racs(0)->horizontalHeader();
    QVERIFY(fej->defaultAlignment() & Qt::AlignLeft);
    QCOMPARE(fej->textElideMode(), Qt::ElideRight);
    QCOMPARE(w->racs(0)->textElideMode(), Qt::ElideRight);
    w->close();
}

void TstFomenu::datesInTheProgramsFormat() {
    // A member with a fee date, which is later read back through the grid's delegate.
    m_db->exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev, dat_dijfizet) VALUES (1, 'Tag Teréz', '2027-01-13')"));
    auto w = indit();
    // A search typed on a book tab stays in the box and searches the member list as well.
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (2, 'Más Márta')"));
    w->keresoMezo()->setText(QStringLiteral("teréz"));
    w->keresesBefejez();
    w->muvelet("aTagok")->trigger();
    QCOMPARE(w->QryUgyf->rekordSzam(), 1);
    QTableView* racs = w->racs(Tfrm_Main::TagokSlot);
    // Column 4 of the member grid is the fee date, as its header confirms.
    const QModelIndex datum = racs->model()->index(0, 4);
    QCOMPARE(racs->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Tagdíj fiz."));
    // Whatever the desktop's locale, the grid shows the program's own date format.
    auto* rajzolo = qobject_cast<QStyledItemDelegate*>(racs->itemDelegate());
    QVERIFY(rajzolo);
    // Two locales with different date formats must both get the program's year.month.day form from
    // the delegate.
    for (const QLocale& hely : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German)})
        QCOMPARE(rajzolo->displayText(datum.data(), hely), QStringLiteral("2027.01.13"));
}

int main(int argc, char* argv[]) {
    // The test runs under the program's own application class.
    Alkalmazas app(argc, argv);
    TstFomenu tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_fomenu.moc"
