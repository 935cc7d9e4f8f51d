// The free SQL window's script when the server goes away at its third statement: the run stops
// there and the message names the statement and tells that the ones before it ran (each was
// committed as it ran); once the server is back the window runs statements again.
#include "support/AdatMappa.h"
#include "support/KiesoSzerver.h"
#include "support/ScriptedDialogs.h"

#include "Telepites.h"
#include "admin/SqlAblak.h"
#include "admin/SqlSzerkeszto.h"
#include "ui/Alkalmazas.h"

#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::ScriptedDialogs;
using Kind = testsupport::ScriptedDialogs::Kind;
using Mikor = Kozvetito::Mikor;

class TstSqlAblakKieses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void scriptLostAtItsThirdStatement_data();
    void scriptLostAtItsThirdStatement();

private:
    static void futtat(Tfrm_SQL& w, const QString& sql);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KiesoSzerver> m_sz;
};

void TstSqlAblakKieses::initTestCase() {
    MindentTelepit();
}

void TstSqlAblakKieses::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("sqlkies"));
    m_sz->db().exec(QStringLiteral("CREATE TABLE s1 (a INT)"));
}

void TstSqlAblakKieses::cleanup() {
    m_sz.reset();
    m_dir.reset();
}

void TstSqlAblakKieses::futtat(Tfrm_SQL& w, const QString& sql) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.PageControl1->setCurrentIndex(0);
    w.Memo1->setPlainText(sql);
    w.Memo1->setFocus();
    QTest::keyClick(w.Memo1, Qt::Key_F5);
}

void TstSqlAblakKieses::scriptLostAtItsThirdStatement_data() {
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("szerverMarad"); // only the session is lost
    QTest::addColumn<QString>("tarolva");   // s1 afterwards
    QTest::newRow("server stopped before the third") << Mikor::Elotte << false << QStringLiteral("1,2");
    QTest::newRow("server stopped after the third ran") << Mikor::Utana << false << QStringLiteral("1,2,3");
    QTest::newRow("session lost before the third") << Mikor::Elotte << true << QStringLiteral("1,2");
}

void TstSqlAblakKieses::scriptLostAtItsThirdStatement() {
    QFETCH(Mikor, mikor);
    QFETCH(bool, szerverMarad);
    QFETCH(QString, tarolva);
    ScriptedDialogs dialogs;
    Tfrm_SQL w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    m_sz->kozvetito().elvagas("VALUES (3)", mikor, 1, szerverMarad);
    futtat(w, QStringLiteral("INSERT INTO s1 VALUES (1);\n"
                             "INSERT INTO s1 VALUES (2);\n"
                             "\n"
                             "INSERT INTO s1\n  VALUES (3);\n"
                             "INSERT INTO s1 VALUES (4);\n"
                             "INSERT INTO s1 VALUES (5);"));
    QCOMPARE(m_sz->kozvetito().elvagva(), !szerverMarad);
    QCOMPARE(m_sz->ertek(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(a ORDER BY a), '') FROM s1")).toString(),
             tarolva);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().kind, Kind::HibaUzenet);
    const QString uzenet = dialogs.lastText();
    QVERIFY2(uzenet.startsWith(QStringLiteral("Hiba: ")), qPrintable(uzenet));
    // Which statement: the third, ending on line 5; the two before it ran.
    QVERIFY2(uzenet.contains(QStringLiteral("3. utasítás")), qPrintable(uzenet));
    QVERIFY2(uzenet.contains(QStringLiteral("5. sor")), qPrintable(uzenet));
    QVERIFY2(uzenet.contains(QStringLiteral("előtte lévő 2 utasítás lefutott")), qPrintable(uzenet));
    // Whether the third itself ran cannot be known when its answer is lost.
    QVERIFY2(uzenet.contains(QStringLiteral("nem tudható")), qPrintable(uzenet));
    QVERIFY(!w.ProgressBar1->isHidden());

    // Back again: statements run, and a query fills the grid.
    m_sz->vissza();
    dialogs.clearShown();
    futtat(w, QStringLiteral("INSERT INTO s1 VALUES (9);"));
    QCOMPARE(dialogs.lastText(), QStringLiteral("SQL futtatás kész."));
    dialogs.clearShown();
    futtat(w, QStringLiteral("SELECT a FROM s1 ORDER BY a"));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.lastText()));
    QCOMPARE(w.DBGrid1->model()->rowCount(), int(tarolva.count(QLatin1Char(','))) + 2);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstSqlAblakKieses tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_sqlablak_kieses.moc"
