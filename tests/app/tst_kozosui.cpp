// KozosDB routines on widgets: combo filling and the capital first letter.
#include "support/TestDatabase.h"

#include "ui/KozosUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using testsupport::TestDatabase;

// The combo routines are checked on real widgets filled from nyelv. Its two rows are inserted once
// in initTestCase and serve every test function.
class TstKozosUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void comboFeltolt_data();
    void comboFeltolt();
    void dbComboFeltoltKeepsBoundText();
    void nagyKezdobetu();
    void nagyKezdobetuTyped();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TstKozosUi::initTestCase() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kui"));
    // Sorted by name the rows are angol, then magyar.
    m_db->exec(QStringLiteral(
        "INSERT INTO nyelv (nyelv, nyelv_nev, tipus) VALUES (1, 'magyar', 1), (2, 'angol', 1)"));
}

void TstKozosUi::cleanupTestCase() {
    m_db.reset();
}

void TstKozosUi::comboFeltolt_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    const QString nyelvek = QStringLiteral("SELECT nyelv_nev FROM nyelv ORDER BY nyelv_nev");
    const QString semmi = QStringLiteral("SELECT nyelv_nev FROM nyelv WHERE 1=0");
    // Columns: whether the combo is editable, the statement, the first item, the items expected
    // afterwards and the current text expected afterwards.
    QTest::newRow("list, first item")
        << false << nyelvek << "(mind)" << QStringList{"(mind)", "angol", "magyar"} << "(mind)";
    QTest::newRow("list, no first item")
        << false << nyelvek << "" << QStringList{"angol", "magyar"} << "angol";
    QTest::newRow("editable, first item")
        << true << nyelvek << "(mind)" << QStringList{"(mind)", "angol", "magyar"} << "(mind)";
    // An editable combo with no first item ends with empty text; the typed "gépelt" is not kept.
    QTest::newRow("editable, no first item") << true << nyelvek << "" << QStringList{"angol", "magyar"} << "";
    QTest::newRow("editable, nothing at all") << true << semmi << "" << QStringList{} << "";
    QTest::newRow("list, nothing at all") << false << semmi << "" << QStringList{} << "";
    QTest::newRow("NULL as empty") << false << "SELECT NULL UNION ALL SELECT 'x'"
                                   << "" << QStringList{"", "x"} << "";
}

void TstKozosUi::comboFeltolt() {
    QFETCH(bool, editable);
    QFETCH(QString, sql);
    QFETCH(QString, first);
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QComboBox combo;
    combo.setEditable(editable);
    // None of these old items may remain afterwards.
    combo.addItems({QStringLiteral("régi1"), QStringLiteral("régi2")});
    if (editable) combo.setEditText(QStringLiteral("gépelt"));
    KozosDB::ComboFeltolt(&combo, sql, first);
    QStringList l;
    for (int i = 0; i < combo.count(); ++i)
        l << combo.itemText(i);
    QCOMPARE(l, items);
    QCOMPARE(combo.currentText(), text);
}

void TstKozosUi::dbComboFeltoltKeepsBoundText() {
    QComboBox szerkesztheto;
    szerkesztheto.setEditable(true);
    szerkesztheto.setEditText(QStringLiteral("Petőfi Sándor"));
    // Unlike ComboFeltolt, DbComboFeltolt adds the two rows and keeps the text the editable combo
    // already showed.
    KozosDB::DbComboFeltolt(&szerkesztheto, QStringLiteral("SELECT nyelv_nev FROM nyelv ORDER BY 1"),
                            QString());
    QCOMPARE(szerkesztheto.count(), 2);
    QCOMPARE(szerkesztheto.currentText(), QStringLiteral("Petőfi Sándor"));

    QComboBox lista;
    // With "-" as the first item, the list holds three items and the first is selected.
    KozosDB::DbComboFeltolt(&lista, QStringLiteral("SELECT nyelv_nev FROM nyelv ORDER BY 1"),
                            QStringLiteral("-"));
    QCOMPARE(lista.count(), 3);
    QCOMPARE(lista.currentIndex(), 0);
}

void TstKozosUi::nagyKezdobetu() {
    QLineEdit e;
    // On an empty editor the text comes back with a capital first letter. Once the editor holds
    // text, it comes back unchanged.
    QCOMPARE(KozosDB::NagyKezdobetu(&e, QStringLiteral("ő")), QStringLiteral("Ő"));
    e.setText(QStringLiteral("X"));
    QCOMPARE(KozosDB::NagyKezdobetu(&e, QStringLiteral("ő")), QStringLiteral("ő"));
    QComboBox c;
    c.setEditable(true);
    // An editable combo gets the same treatment as a line edit.
    QCOMPARE(KozosDB::NagyKezdobetu(&c, QStringLiteral("a")), QStringLiteral("A"));
}

void TstKozosUi::nagyKezdobetuTyped() {
    QLineEdit e;
    // After NagyKezdobetuBeallit, only the first letter typed into the empty editor becomes a
    // capital. The key events carry text with Key_unknown.
    KozosDB::NagyKezdobetuBeallit(&e);
    QTest::sendKeyEvent(QTest::KeyAction::Click, &e, Qt::Key_unknown, QStringLiteral("é"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Click, &e, Qt::Key_unknown, QStringLiteral("v"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Click, &e, Qt::Key_unknown, QStringLiteral("a"), Qt::NoModifier);
    QCOMPARE(e.text(), QStringLiteral("Éva"));

    QPlainTextEdit p;
    // The same holds for a QPlainTextEdit.
    KozosDB::NagyKezdobetuBeallit(&p);
    QTest::sendKeyEvent(QTest::KeyAction::Click, &p, Qt::Key_unknown, QStringLiteral("ű"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Click, &p, Qt::Key_unknown, QStringLiteral("r"), Qt::NoModifier);
    QCOMPARE(p.toPlainText(), QStringLiteral("Űr"));
}

QTEST_MAIN(TstKozosUi)
#include "tst_kozosui.moc"
