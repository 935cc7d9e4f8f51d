// The imports when the server goes away half-way: the delimited member import keeps the batches
// it committed and says how many, the item import leaves nothing staged for the next text and
// never reports a load it cannot vouch for; loading the same text again afterwards ends with
// every row in the catalogue once.
#include "support/KiesoSzerver.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"

#include "catalogue/KonyvBetolt.h"
#include "catalogue/TetelBetoltes.h"
#include "members/UgyfelBetolt.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;
using Mikor = Kozvetito::Mikor;

namespace {

const QString Halozat =
    QStringLiteral("Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.");

// A text of `n` rows: a header and one row per line.
QString szoveg(const QString& fejlec, int n, const std::function<QString(int)>& sor) {
    QStringList s{fejlec};
    for (int i = 1; i <= n; ++i)
        s << sor(i);
    return s.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

class TstBetoltesek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void memberImportKeepsTheCommittedBatches();
    void itemImportNeverLoadsTwice_data();
    void itemImportNeverLoadsTwice();

private:
    std::unique_ptr<KiesoSzerver> m_sz;
};

void TstBetoltesek::init() {
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("betolt"));
}

void TstBetoltesek::cleanup() {
    m_sz.reset();
}

void TstBetoltesek::memberImportKeepsTheCommittedBatches() {
    // Batches of 500 members are committed as they fill: the 700th insert loses the server.
    const QString tagok = szoveg(QStringLiteral("ugyfelkod;ugyfel_nev"), 1200,
                                 [](int i) { return QStringLiteral("%1;Tag %1").arg(5000 + i); });
    const int elotte = m_sz->egesz("SELECT COUNT(*) FROM ugyfel");
    ScriptedDialogs dialogs;
    QStringList naplok;
    modal::amikorNyitva(QStringLiteral("frm_UgyfelBetolt"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_UgyfelBetolt*>(d);
        w->szovegBetolt(tagok);
        auto naplo = [&](QDialog* e) {
            naplok << modal::elem<QPlainTextEdit>(e, "Memo1")->toPlainText();
            e->reject();
        };
        modal::amikorNyitva(QStringLiteral("frm_Eredmeny"), naplo);
        m_sz->kozvetito().elvagas("INSERT INTO ugyfel", Mikor::Elotte, 700);
        QTest::keyClick(w->Memo1, Qt::Key_F5);
        QVERIFY(m_sz->kozvetito().elvagva());
        QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM ugyfel") - elotte, 500);
        // The server is back: the same text again skips the stored cards and adds the rest.
        m_sz->vissza();
        modal::amikorNyitva(QStringLiteral("frm_Eredmeny"), naplo);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->Memo1, Qt::Key_F5);
        w->reject();
    });
    UgyfelBetoltAblak();
    const QStringList hibak = dialogs.texts(Kind::HibaUzenet);
    QCOMPARE(hibak.size(), 1);
    QVERIFY2(hibak[0].endsWith(QStringLiteral("A betöltés leállt; az előtte lévő 500 új tag tárolva.")),
             qPrintable(hibak[0]));
    QCOMPARE(naplok.size(), 2);
    // The first log lists the 500 stored members only, the second the other 700.
    const QStringList elso = naplok[0].split(QLatin1Char('\n'));
    QCOMPARE(elso.at(3), QStringLiteral("Új ügyfél:  500"));
    QVERIFY(elso.at(5).startsWith(QStringLiteral("Megszakítva: ")));
    QCOMPARE(elso.size(), 7 + 500);
    QCOMPARE(elso.last(), QStringLiteral("5500;Tag 5500"));
    QCOMPARE(naplok[1].split(QLatin1Char('\n')).at(3), QStringLiteral("Új ügyfél:  700"));
    QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM ugyfel WHERE ugyfelkod BETWEEN 5001 AND 6200"), 1200);
    QCOMPARE(
        m_sz->egesz("SELECT COUNT(DISTINCT ugyfelkod) FROM ugyfel WHERE ugyfelkod BETWEEN 5001 AND 6200"),
        1200);
}

void TstBetoltesek::itemImportNeverLoadsTwice_data() {
    QTest::addColumn<QByteArray>("minta");
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("szerverMarad");
    QTest::addColumn<int>("tetelek");     // items in the catalogue after the first load
    QTest::addColumn<QString>("uzenet");  // what the librarian is told first
    QTest::addColumn<bool>("ujraKerdez"); // a second load of the text asks first
    const QString semmi = QStringLiteral("\nA szövegből semmi sem töltődött be; javítsa, és töltse be újra.");
    const QString bizonytalan = TetelBetoltes::BizonytalanUzenet();
    QTest::newRow("staging lost") << QByteArray("INSERT INTO konyvimp") << Mikor::Elotte << false << 0
                                  << semmi << false;
    QTest::newRow("staging committed, answer lost, server stopped")
        << QByteArray("COMMIT") << Mikor::Utana << false << 0 << bizonytalan << true;
    QTest::newRow("staging committed, answer lost, server answers")
        << QByteArray("COMMIT") << Mikor::Utana << true << 30
        << QStringLiteral("A betöltés kész, 30 új tétel jött létre:") << true;
    QTest::newRow("procedure never ran, server stopped")
        << QByteArray("sp_betoltes") << Mikor::Elotte << false << 0 << bizonytalan << true;
    QTest::newRow("procedure never ran, server answers")
        << QByteArray("sp_betoltes") << Mikor::Elotte << true << 0 << Halozat << false;
    QTest::newRow("procedure ran, answer lost, server stopped")
        << QByteArray("sp_betoltes") << Mikor::Utana << false << 30 << bizonytalan << true;
    QTest::newRow("procedure ran, answer lost, server answers")
        << QByteArray("sp_betoltes") << Mikor::Utana << true << 30
        << QStringLiteral("A betöltés kész: a szöveg 30 sora a katalógusba került.") << true;
}

void TstBetoltesek::itemImportNeverLoadsTwice() {
    QFETCH(QByteArray, minta);
    QFETCH(Mikor, mikor);
    QFETCH(bool, szerverMarad);
    QFETCH(int, tetelek);
    QFETCH(QString, uzenet);
    QFETCH(bool, ujraKerdez);
    const QString tetelSzoveg = szoveg(QStringLiteral("cim;szerzo"), 30,
                                       [](int i) { return QStringLiteral("Cím %1;Szerző %1").arg(i); });
    auto darab = [&] { return m_sz->egesz("SELECT COUNT(*) FROM konyv WHERE cim LIKE 'Cím %'"); };
    ScriptedDialogs dialogs;
    // A second load of a text that may be in the catalogue asks; the librarian looked and goes on
    // only when the items are not there.
    if (ujraKerdez) dialogs.answerKerdes(tetelek == 0);
    modal::amikorNyitva(QStringLiteral("frm_KonyvBetolt"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_KonyvBetolt*>(d);
        w->szovegOlvas(tetelSzoveg);
        m_sz->kozvetito().elvagas(minta, mikor, 1, szerverMarad);
        QTest::keyClick(w->Memo1, Qt::Key_F5);
        QCOMPARE(darab(), tetelek);
        const QList<ScriptedDialogs::Shown> elso = dialogs.shown();
        QVERIFY(!elso.isEmpty());
        QVERIFY2(elso.last().text.contains(uzenet), qPrintable(elso.last().text));
        if (!szerverMarad) {
            // Nothing is left staged for the next text once the server answers again.
            m_sz->vissza();
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->Memo1, Qt::Key_F5);
        d->reject();
    });
    TetelekBetoltese(1);
    QCOMPARE(darab(), 30);
    QCOMPARE(m_sz->egesz("SELECT COUNT(DISTINCT cim) FROM konyv WHERE cim LIKE 'Cím %'"), 30);
    QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM konyvimp"), 0);
    QCOMPARE(dialogs.texts(Kind::Kerdes).size(), ujraKerdez ? 1 : 0);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstBetoltesek tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_betoltesek.moc"
