// The free SQL window on a real server: a query fills the grid, a script runs statement by
// statement (its last statement without a delimiter too, a procedure body behind a delimiter
// change), server errors are shown and the window goes on, a lost session stops a script, the
// table mode writes edits back, search, copy, export, files, keys, and the administrator right.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "admin/SqlAblak.h"
#include "admin/SqlSzerkeszto.h"
#include "admin/SqlTablaForras.h"
#include "core/Adathalmaz.h"
#include "core/Jogok.h"
#include "core/KozosDB.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using testsupport::ScriptedDialogs;
using testsupport::TestDatabase;
using Kind = testsupport::ScriptedDialogs::Kind;

class TstSqlAblak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lekerdezesRacsba();
    void szkript_data();
    void szkript();
    void szerverHibaUtanIsHasznalhato();
    void elveszettMunkamenetMegallitja();
    void tablaModSzerkeszt();
    void keresesMasolasExport();
    void fajlok();
    void billentyuk();
    void jogosultsag();

private:
    // A fresh window on the program's connection, shown.
    std::unique_ptr<Tfrm_SQL> ablak();
    // Types `sql` into the editor and presses `gomb` there.
    static void futtat(Tfrm_SQL& w, const QString& sql, QKeyCombination gomb = QKeyCombination(Qt::Key_F5));
    static QString cella(QTableView* racs, int sor, int oszlop);

    std::unique_ptr<QTemporaryDir> m_adatMappa;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedDialogs> m_dlg;
};

void TstSqlAblak::initTestCase() {
    MindentTelepit();
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("sql"), QStringLiteral("fixture"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    QSqlDatabase d = m_db->db();
    maint::DemoAdatok::betolt(d);
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstSqlAblak::cleanupTestCase() {
    QSqlDatabase::database().close();
    m_db.reset();
    m_adatMappa.reset();
}

void TstSqlAblak::init() {
    m_db->exec(QStringLiteral("DROP TABLE IF EXISTS xminta, s1"));
    m_db->exec(QStringLiteral("DROP PROCEDURE IF EXISTS sp_ketto"));
    m_db->exec(QStringLiteral("CREATE TABLE xminta (id INT PRIMARY KEY, nev VARCHAR(60), datum DATE)"));
    m_db->exec(QString::fromUtf8("INSERT INTO xminta VALUES (1, 'Árvíztűrő tükörfúrógép', '2024-03-05'), "
                                 "(2, 'Kovács János', NULL), (3, 'Pék; Pál', '2023-12-31')"));
    m_db->exec(QStringLiteral("CREATE TABLE s1 (a INT)"));
    m_dlg = std::make_unique<ScriptedDialogs>();
}

void TstSqlAblak::cleanup() {
    m_dlg.reset();
}

std::unique_ptr<Tfrm_SQL> TstSqlAblak::ablak() {
    auto w = std::make_unique<Tfrm_SQL>();
    w->show();
    if (!QTest::qWaitForWindowActive(w.get())) qWarning("the window did not become active");
    return w;
}

void TstSqlAblak::futtat(Tfrm_SQL& w, const QString& sql, QKeyCombination gomb) {
    // Shortcuts reach an active window only; the offscreen platform does not activate it again
    // after a modal box as a window manager does.
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qWarning("the SQL window is not active");
    w.PageControl1->setCurrentIndex(0);
    w.Memo1->setPlainText(sql);
    w.Memo1->setFocus();
    QTest::keyClick(w.Memo1, gomb.key(), gomb.keyboardModifiers());
}

QString TstSqlAblak::cella(QTableView* racs, int sor, int oszlop) {
    return racs->model()->index(sor, oszlop).data().toString();
}

void TstSqlAblak::lekerdezesRacsba() {
    auto w = ablak();
    QCOMPARE(w->windowTitle(), QStringLiteral("SQL lekérdezés"));
    QVERIFY(!w->aExport->isEnabled());
    QVERIFY(!w->aMasol->isEnabled());

    // F5 on a SELECT: the rows in the grid, on the tab "Eredmény", every column 100 pixels.
    futtat(*w, QStringLiteral("  select id, nev, datum\nFROM xminta\nORDER BY id DESC"));
    QVERIFY(m_dlg->shown().isEmpty());
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QAbstractItemModel* m = w->DBGrid1->model();
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->columnCount(), 3);
    QCOMPARE(cella(w->DBGrid1, 0, 1), QStringLiteral("Pék; Pál"));
    QCOMPARE(cella(w->DBGrid1, 2, 1), QString::fromUtf8("Árvíztűrő tükörfúrógép"));
    QCOMPARE(cella(w->DBGrid1, 2, 2), QStringLiteral("2024.03.05"));
    QCOMPARE(w->DBGrid1->horizontalHeader()->sectionSize(1), 100);
    QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("3: 1"));
    QVERIFY(w->aExport->isEnabled());
    QVERIFY(w->aMasol->isEnabled());
    // The grid's current row is the status line's.
    w->DBGrid1->setCurrentIndex(m->index(2, 0));
    QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("3: 3"));

    // F9 opens the part before the first ";" as a query, whatever follows.
    futtat(*w, QStringLiteral("SELECT nev FROM xminta WHERE id = 2;\nDELETE FROM xminta;"),
           QKeyCombination(Qt::Key_F9));
    QVERIFY(m_dlg->shown().isEmpty());
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(cella(w->DBGrid1, 0, 0), QStringLiteral("Kovács János"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM xminta")).toInt(), 3);

    // A selection is the input: only the selected query runs; SHOW and DESCRIBE fill the grid too.
    w->PageControl1->setCurrentIndex(0);
    w->Memo1->setPlainText(QStringLiteral("DELETE FROM xminta;\nSHOW TABLES LIKE 'xminta'"));
    QTextCursor c = w->Memo1->textCursor();
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    w->Memo1->setTextCursor(c);
    QTest::keyClick(w->Memo1, Qt::Key_F5);
    QVERIFY(m_dlg->shown().isEmpty());
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    QCOMPARE(cella(w->DBGrid1, 0, 0), QStringLiteral("xminta"));
    futtat(*w, QStringLiteral("DESCRIBE xminta"));
    QCOMPARE(w->DBGrid1->model()->rowCount(), 3);
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM xminta")).toInt(), 3);
}

void TstSqlAblak::szkript_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("uzenet");   // the one box shown
    QTest::addColumn<QString>("tartalom"); // s1's values afterwards
    QTest::addColumn<bool>("savLathato");  // the progress bar after the run

    const QString kesz = QStringLiteral("SQL futtatás kész.");
    QTest::newRow("three statements, the last without delimiter")
        << QStringLiteral(
               "INSERT INTO s1 VALUES (1);\n\n  UPDATE s1 SET a = a + 1;\nINSERT INTO s1\n  VALUES (7)")
        << kesz << QStringLiteral("2,7") << false;
    QTest::newRow("procedure body behind a delimiter change")
        << QStringLiteral("delimiter //\n"
                          "CREATE PROCEDURE sp_ketto()\n"
                          "BEGIN\n"
                          "  INSERT INTO s1 VALUES (10);\n"
                          "  INSERT INTO s1 VALUES (11);\n"
                          "END//\n"
                          "delimiter ;\n"
                          "CALL sp_ketto();\n"
                          "CALL sp_ketto();")
        << kesz << QStringLiteral("10,10,11,11") << false;
    // A capital DELIMITER is no delimiter line: the server gets it and refuses the statement.
    QTest::newRow("DELIMITER in capitals is sent to the server")
        << QStringLiteral("INSERT INTO s1 VALUES (1);\nDELIMITER //\nINSERT INTO s1 VALUES (2);\nINSERT INTO "
                          "s1 VALUES (3);")
        << QStringLiteral("Hiba: You have an error in your SQL syntax") << QStringLiteral("1") << true;
    // Comments after the last statement, and a lone ";", are nothing to run.
    QTest::newRow("trailing comment")
        << QStringLiteral("INSERT INTO s1 VALUES (5);\n;\n-- the end;\n/* really */") << kesz
        << QStringLiteral("5") << false;
    // Two statements selected are one text (the server refuses it) and nothing after the error runs.
    QTest::newRow("error stops the run")
        << QStringLiteral(
               "INSERT INTO s1 VALUES (1);\nINSERT INTO nincs_ilyen VALUES (2);\nINSERT INTO s1 VALUES (3)")
        << QStringLiteral("Hiba: Table '") << QStringLiteral("1") << true;
    QTest::newRow("the unterminated last statement fails loudly")
        << QStringLiteral("INSERT INTO s1 VALUES (1);\nINSERT INTO s1 VALUES (2") << QStringLiteral("Hiba: ")
        << QStringLiteral("1") << true;
}

void TstSqlAblak::szkript() {
    QFETCH(QString, sql);
    QFETCH(QString, uzenet);
    QFETCH(QString, tartalom);
    QFETCH(bool, savLathato);
    auto w = ablak();
    // The bar moves while the run goes on.
    int lepesek = 0;
    connect(w->ProgressBar1, &QProgressBar::valueChanged, this, [&] { ++lepesek; });
    futtat(*w, sql);
    QCOMPARE(m_dlg->shown().size(), 1);
    QVERIFY2(m_dlg->lastText().startsWith(uzenet), qPrintable(m_dlg->lastText()));
    QCOMPARE(m_dlg->shown().first().kind,
             uzenet.startsWith(QStringLiteral("Hiba")) ? Kind::HibaUzenet : Kind::Tajekoztat);
    QCOMPARE(m_db->value(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(a ORDER BY a), '') FROM s1")).toString(),
             tartalom);
    QCOMPARE(w->ProgressBar1->isVisible(), savLathato);
    QVERIFY(lepesek > 0);
    // The error's text comes with the server's error number.
    if (uzenet.startsWith(QStringLiteral("Hiba")))
        QVERIFY2(m_dlg->lastText().contains(QRegularExpression(QStringLiteral("\\(\\d{4}\\)"))),
                 qPrintable(m_dlg->lastText()));
}

void TstSqlAblak::szerverHibaUtanIsHasznalhato() {
    auto w = ablak();
    futtat(*w, QStringLiteral("SELECT id FROM xminta"));
    QCOMPARE(w->DBGrid1->model()->rowCount(), 3);

    futtat(*w, QStringLiteral("SELECT nincs_ilyen FROM xminta"));
    QCOMPARE(m_dlg->texts(Kind::HibaUzenet).size(), 1);
    const QString szoveg = m_dlg->texts(Kind::HibaUzenet).first();
    QVERIFY2(szoveg.startsWith(QStringLiteral("SQL hiba:\r\nUnknown column 'nincs_ilyen'")),
             qPrintable(szoveg));
    QVERIFY2(szoveg.endsWith(QStringLiteral("(1054)")), qPrintable(szoveg));
    // The previous result is closed.
    QCOMPARE(w->DBGrid1->model()->rowCount(), 0);
    QVERIFY(!w->aExport->isEnabled());

    // The window goes on working.
    m_dlg->clearShown();
    futtat(*w, QStringLiteral("SELECT nev FROM xminta WHERE id = 1"));
    QVERIFY(m_dlg->shown().isEmpty());
    QCOMPARE(w->DBGrid1->model()->rowCount(), 1);
    futtat(*w, QStringLiteral("INSERT INTO s1 VALUES (4)"));
    QCOMPARE(m_dlg->lastText(), QStringLiteral("SQL futtatás kész."));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM s1")).toInt(), 1);
}

void TstSqlAblak::elveszettMunkamenetMegallitja() {
    auto w = ablak();
    const int azon = KozosDB::SqlEgesz(QStringLiteral("SELECT CONNECTION_ID()"));
    // The session dies between the first statement and the second: the second would find @a gone.
    connect(w->ProgressBar1, &QProgressBar::valueChanged, this, [&](int ertek) {
        if (ertek == 2) m_db->exec(QStringLiteral("KILL %1").arg(azon));
    });
    futtat(*w, QStringLiteral("SET @a = 5;\nINSERT INTO s1 VALUES (@a);"));
    QCOMPARE(m_dlg->texts(Kind::HibaUzenet).size(), 1);
    QVERIFY2(m_dlg->lastText().startsWith(QStringLiteral("Hiba: ")), qPrintable(m_dlg->lastText()));
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM s1")).toInt(), 0);
    // The program's connection works again afterwards.
    m_dlg->clearShown();
    futtat(*w, QStringLiteral("SELECT COUNT(*) FROM xminta"));
    QVERIFY(m_dlg->shown().isEmpty());
    QCOMPARE(cella(w->DBGrid1, 0, 0), QStringLiteral("3"));
    // A query's decimals as the server gives them, not rounded into the lists' money format.
    futtat(*w, QStringLiteral("SELECT CAST(1390.5 AS DECIMAL(12, 2))"));
    QCOMPARE(cella(w->DBGrid1, 0, 0), QStringLiteral("1390.50"));
}

void TstSqlAblak::tablaModSzerkeszt() {
    auto w = ablak();
    // "table" in any case, the name after the first ':'.
    futtat(*w, QStringLiteral("TaBlE:  xminta \nignored"));
    QVERIFY(m_dlg->shown().isEmpty());
    QVERIFY(w->Tbl->aktiv());
    QCOMPARE(w->eredmeny(), w->Tbl);
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QCOMPARE(w->DBGrid1->model()->rowCount(), 3);
    QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("3: 1"));
    // Dates in the program's own format, as in a query's grid.
    QCOMPARE(qobject_cast<QStyledItemDelegate*>(w->DBGrid1->itemDelegate())
                 ->displayText(w->DBGrid1->model()->index(0, 2).data(), QLocale()),
             QStringLiteral("2024.03.05"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(w->DBGrid1->horizontalHeader()->sectionSize(i) <= 100);

    // An edit is written when the grid leaves its row.
    QTableView* racs = w->DBGrid1;
    racs->setFocus();
    racs->setCurrentIndex(racs->model()->index(1, 1));
    QTest::keyClick(racs, Qt::Key_F2);
    auto* szerk = racs->findChild<QLineEdit*>();
    QVERIFY(szerk);
    szerk->selectAll();
    modal::gepel(szerk, QString::fromUtf8("Kovács Ödön"));
    QTest::keyClick(szerk, Qt::Key_Return);
    QTest::keyClick(racs, Qt::Key_Down);
    QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("3: 3"));
    QCOMPARE(m_db->value(QStringLiteral("SELECT HEX(nev) FROM xminta WHERE id = 2")).toString(),
             QString::fromLatin1(QString::fromUtf8("Kovács Ödön").toUtf8().toHex().toUpper()));
    QVERIFY(m_dlg->shown().isEmpty());

    // A refused write is shown, and the window does not close over the unwritten row unless asked.
    racs->setCurrentIndex(racs->model()->index(2, 0));
    QVERIFY(racs->model()->setData(racs->model()->index(2, 0), 1)); // duplicate key
    m_dlg->answerKerdes(false);
    w->reject();
    QVERIFY(w->isVisible());
    QVERIFY(
        m_dlg->texts(Kind::HibaUzenet).value(0).startsWith(QStringLiteral("SQL hiba:\r\nDuplicate entry")));
    m_dlg->answerKerdes(true);
    w->reject();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_db->value(QStringLiteral("SELECT COUNT(*) FROM xminta WHERE id = 3")).toInt(), 1);

    // A table the database does not know: a Hungarian message, no result.
    auto w2 = ablak();
    m_dlg->clearShown();
    futtat(*w2, QStringLiteral("table: nincs_ilyen_tabla"));
    QCOMPARE(
        m_dlg->texts(Kind::HibaUzenet),
        QStringList{QString::fromUtf8("SQL hiba:\r\nAz adatbázisban nincs „nincs_ilyen_tabla” nevű tábla.")});
    QVERIFY(!w2->Tbl->aktiv());
}

void TstSqlAblak::keresesMasolasExport() {
    auto w = ablak();
    futtat(*w, QStringLiteral("SELECT id, nev, datum FROM xminta ORDER BY id"));
    // "Következő" stops on the first row from the current one that holds the text, ignoring case;
    // on a row that matches it stays; without a match it ends on the last row.
    w->Edit1->setText(QStringLiteral("PÁL"));
    w->btnKovetkezo->click();
    QCOMPARE(w->Qry->pozicio(), 3);
    w->Qry->ugrik(1);
    w->Edit1->setText(QString::fromUtf8("ÁRVÍZ"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(w->Qry->pozicio(), 1);
    QCOMPARE(w->DBGrid1->currentIndex().row(), 0);
    w->Edit1->setText(QStringLiteral("2023.12"));
    w->btnKovetkezo->click();
    QCOMPARE(w->Qry->pozicio(), 3);
    QCOMPARE(w->DBGrid1->currentIndex().row(), 2);

    // F3 copies the grid: a header of field names, tabs after every field, ';' in values as ','.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w->DBGrid1, Qt::Key_F3);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("id\tnev\tdatum\t\r\n1\tÁrvíztűrő tükörfúrógép\t2024.03.05\t\r\n"
                               "2\tKovács János\t\t\r\n3\tPék, Pál\t2023.12.31\t"));

    // Ctrl+E opens the export window on the result, every field offered.
    QStringList mezok;
    auto v = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i = 0; i < lista->count(); ++i)
            mezok << lista->item(i)->text();
        d->reject();
    });
    QTest::keyClick(w->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(v.megjelent());
    QCOMPARE(mezok, (QStringList{QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("datum")}));

    // The same for an open table: search, copy and export work on it.
    futtat(*w, QStringLiteral("table:xminta"));
    QCOMPARE(w->eredmeny(), w->Tbl);
    w->Edit1->setText(QStringLiteral("kovács"));
    w->btnKovetkezo->click();
    QCOMPARE(w->DBGrid1->currentIndex().row(), 1);
    QCOMPARE(w->StatusBar1Panel0->text(), QStringLiteral("3: 2"));
    w->aMasol->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 3);
    mezok.clear();
    auto v2 = modal::amikorNyitva(QStringLiteral("frm_Hatarolt"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "CheckListBox1");
        for (int i = 0; i < lista->count(); ++i)
            mezok << lista->item(i)->text();
        d->reject();
    });
    w->aExport->trigger();
    QVERIFY(v2.megjelent());
    QCOMPARE(mezok.size(), 3);
}

void TstSqlAblak::fajlok() {
    auto w = ablak();
    const QString mappa = Seged::AdatMappa() + QStringLiteral("/SQL");
    const QString szoveg = QString::fromUtf8("-- Árvíztűrő\nSELECT 'tükörfúrógép';\n\tSELECT 2;");
    w->Memo1->setPlainText(szoveg);
    // Saved without an extension: ".sql" is added; the dialog starts in the SQL folder.
    m_dlg->answerSaveFile(mappa + QStringLiteral("/proba"));
    QTest::keyClick(w->Memo1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_dlg->shown().value(0).caption, QStringLiteral("SQL mentése"));
    QVERIFY(m_dlg->shown().value(0).text.startsWith(mappa));
    QCOMPARE(w->fajlNev(), mappa + QStringLiteral("/proba.sql"));
    QFile f(w->fajlNev());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), szoveg);

    // "Új SQL file" clears the editor and keeps the file name; "Megnyit" loads it back.
    QTest::keyClick(w->Memo1, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(w->Memo1->toPlainText().isEmpty());
    QCOMPARE(w->fajlNev(), mappa + QStringLiteral("/proba.sql"));
    m_dlg->answerOpenFile(mappa + QStringLiteral("/proba.sql"));
    QTest::keyClick(w->Memo1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_dlg->shown().value(1).caption, QStringLiteral("SQL megnyitás"));
    QCOMPARE(w->Memo1->toPlainText(), szoveg);
    // A cancelled dialog changes nothing.
    m_dlg->answerOpenFile(QString());
    w->aMegnyit->trigger();
    QCOMPARE(w->Memo1->toPlainText(), szoveg);
}

void TstSqlAblak::billentyuk() {
    auto w = ablak();
    QCOMPARE(w->focusWidget(), w->Memo1);
    QCOMPARE(w->Memo1->tabStopDistance(), 2.0 * w->Memo1->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    QVERIFY(QFontInfo(w->Memo1->font()).fixedPitch());
    QVERIFY(w->Memo1->margoSzelesseg() > 0);

    // Ctrl+Enter in the editor runs, and does not close the window.
    futtat(*w, QStringLiteral("SELECT 42 AS valasz"), QKeyCombination(Qt::ControlModifier, Qt::Key_Return));
    QVERIFY(w->isVisible());
    QCOMPARE(cella(w->DBGrid1, 0, 0), QStringLiteral("42"));
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    // The rows have the keyboard; Ctrl+Tab switches between the tabs.
    QCOMPARE(w->focusWidget(), w->DBGrid1);
    QTest::keyClick(w->DBGrid1, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QTest::keyClick(w->Memo1, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    // F4 shows the table list; Enter on a table opens it.
    QVERIFY(!w->ListBox1->isVisible());
    QTest::keyClick(w->DBGrid1, Qt::Key_F4);
    QVERIFY(w->ListBox1->isVisible());
    QVERIFY(w->ListBox1->hasFocus());
    const auto talalat = w->ListBox1->findItems(QStringLiteral("xminta"), Qt::MatchExactly);
    QCOMPARE(talalat.size(), 1);
    w->ListBox1->setCurrentItem(talalat.first());
    QTest::keyClick(w->ListBox1, Qt::Key_Return);
    QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("table:xminta"));
    QVERIFY(w->Tbl->aktiv());
    QTest::keyClick(w->ListBox1, Qt::Key_F4);
    QVERIFY(!w->ListBox1->isVisible());
    QVERIFY(m_dlg->shown().isEmpty());
    // Esc closes the window.
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TstSqlAblak::jogosultsag() {
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    QAction* aSQL = m->muvelet(QStringLiteral("aSQL"));
    QCOMPARE(aSQL->text(), QStringLiteral("Szabad lekérdezés (SQL)"));

    Jogok::setRendszergazda(false);
    auto nem = modal::amikorNyitva(QStringLiteral("frm_SQL"), [](QDialog* d) { d->reject(); });
    aSQL->trigger();
    nem.leallit();
    QVERIFY(!nem.megjelent());
    QCOMPARE(m_dlg->texts(Kind::HibaUzenet), QStringList{QStringLiteral("Nincs jogosultság a művelethez.")});

    // With the right the window opens; what it changed shows in the main list when it closes.
    Jogok::setRendszergazda(true);
    QVERIFY(m->Qry->rekordSzam() > 0);
    const int konyv = m->Qry->mezo(QStringLiteral("konyv")).toInt();
    QStringList tablak;
    auto igen = modal::amikorNyitva(QStringLiteral("frm_SQL"), [&](QDialog* d) {
        auto* lista = modal::elem<QListWidget>(d, "ListBox1");
        for (int i = 0; i < lista->count(); ++i)
            tablak << lista->item(i)->text();
        auto* w = qobject_cast<Tfrm_SQL*>(d);
        w->Memo1->setPlainText(
            QString::fromUtf8("UPDATE konyv SET cim = 'Átírt cím' WHERE konyv = %1").arg(konyv));
        w->aFuttat->trigger();
        d->reject();
    });
    aSQL->trigger();
    QVERIFY(igen.megjelent());
    QVERIFY(tablak.contains(QStringLiteral("konyv")));
    QVERIFY(tablak.contains(QStringLiteral("xminta")));
    QCOMPARE(m_dlg->lastText(), QStringLiteral("SQL futtatás kész."));
    QTRY_COMPARE(m->Qry->mezo(QStringLiteral("cim")).toString(), QString::fromUtf8("Átírt cím"));
    QCOMPARE(m->Qry->mezo(QStringLiteral("konyv")).toInt(), konyv);
    m->close();
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstSqlAblak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_sqlablak.moc"
