// The lending desk when the server goes away in the middle of "Kész" or of a return: the
// librarian is told what happened (or that it cannot be known yet), no loan is stored without its
// history row or twice, and the desk works again once the server is back.
#include "support/KiesoSzerver.h"
#include "support/ScriptedDialogs.h"

#include "circulation/Kolcsonzes.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::ScriptedDialogs;
using Mikor = Kozvetito::Mikor;

class TstPult : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void doneLostOnTheWayTellsWhatWasStored_data();
    void doneLostOnTheWayTellsWhatWasStored();
    void returnLostOnTheWayKeepsItemAndHistoryTogether_data();
    void returnLostOnTheWayKeepsItemAndHistoryTogether();

private:
    // Items 1 and 2 of member 1: lent (with one open history row each) or pending, and nothing
    // else in the history.
    void kiadva(bool vart);
    std::unique_ptr<KiesoSzerver> m_sz;
};

void TstPult::init() {
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("pult"));
    m_sz->db().exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Kiss Anna'), (2, 'Nagy Béla')");
    m_sz->db().exec("INSERT INTO konyv (konyv, tipus, cim, szerzo, kolcsido) VALUES "
                    "(1, 1, 'Egri csillagok', 'Gárdonyi Géza', 21), (2, 1, 'Abigél', 'Szabó Magda', 14), "
                    "(3, 1, 'Tüskevár', 'Fekete István', 7)");
    Beall.alapkolcsido = 30;
}

void TstPult::cleanup() {
    m_sz.reset();
}

void TstPult::kiadva(bool vart) {
    const QString tetelek = vart ? QStringLiteral("1N1N") : QStringLiteral("1I1I");
    QCOMPARE(m_sz->ertek("SELECT GROUP_CONCAT(ugyfel, polcon ORDER BY konyv SEPARATOR '') FROM konyv "
                         "WHERE konyv IN (1, 2)")
                 .toString(),
             tetelek);
    // Each lent item has exactly one open history row, with the item's dates; a pending item none.
    QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM kolcsonzes"), vart ? 2 : 0);
    QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM kolcsonzes h JOIN konyv k ON k.konyv = h.konyv "
                         "WHERE h.ugyfel = 1 AND h.dat_vissza IS NULL AND k.polcon = 'N' "
                         "AND h.dat_kiadva = k.dat_kiadva AND h.dat_visszakell = k.dat_visszakell"),
             vart ? 2 : 0);
}

void TstPult::doneLostOnTheWayTellsWhatWasStored_data() {
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("szerverMarad"); // only the connection is lost, the server answers again
    QTest::addColumn<bool>("tarolva");      // the lending was stored before the loss
    QTest::addColumn<QString>("uzenet");    // what the librarian is told ("" nothing: it was done)
    const QString ismeretlen = Tfrm_Kolcsonzes::IsmeretlenKiadasUzenet();
    const QString nincs = QStringLiteral("A kölcsönzés nem sikerült, a tételek nincsenek kiadva: ");
    QTest::newRow("server stopped before the lending") << Mikor::Elotte << false << false << ismeretlen;
    QTest::newRow("server stopped after the lending, answer lost")
        << Mikor::Utana << false << true << ismeretlen;
    QTest::newRow("connection lost before the lending") << Mikor::Elotte << true << false << nincs;
    QTest::newRow("connection lost after the lending") << Mikor::Utana << true << true << QString();
}

void TstPult::doneLostOnTheWayTellsWhatWasStored() {
    QFETCH(Mikor, mikor);
    QFETCH(bool, szerverMarad);
    QFETCH(bool, tarolva);
    QFETCH(QString, uzenet);
    ScriptedDialogs dialogs;
    Tfrm_Kolcsonzes ablak(1);
    bool nyitvaMaradt = false;
    QTimer::singleShot(0, &ablak, [&] {
        for (const char* kod : {"1", "2"}) {
            QTest::keyClicks(ablak.Edit1, QLatin1String(kod));
            QTest::keyClick(ablak.Edit1, Qt::Key_Return);
        }
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        // Only the program's connection is lost, or the whole server stops.
        m_sz->kozvetito().elvagas("sp_kolcsonad", mikor, 1, szerverMarad);
        QTest::keyClick(ablak.Edit1, Qt::Key_Return, Qt::ControlModifier);
        nyitvaMaradt = ablak.isVisible();
        QCOMPARE(m_sz->kozvetito().elvagva(), !szerverMarad);
        kiadva(tarolva);
        if (!nyitvaMaradt) return;
        // The server is back: "Kész" again lends what is still pending, and nothing twice.
        m_sz->vissza();
        QTest::keyClick(ablak.Edit1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY2(!ablak.isVisible(), qPrintable(dialogs.lastText()));
    });
    ablak.megnyit(-1);
    const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    if (uzenet.isEmpty()) {
        QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(QLatin1Char('\n'))));
        QVERIFY2(!nyitvaMaradt, "a lending that was stored kept the window open");
    } else {
        QCOMPARE(hibak.size(), 1);
        QVERIFY2(hibak[0].startsWith(uzenet), qPrintable(hibak[0]));
        QVERIFY(nyitvaMaradt);
    }
    kiadva(true);
}

void TstPult::returnLostOnTheWayKeepsItemAndHistoryTogether_data() {
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("visszaveve"); // the return was stored before the loss
    QTest::newRow("server stopped before the return") << Mikor::Elotte << false;
    QTest::newRow("server stopped after the return, answer lost") << Mikor::Utana << true;
}

void TstPult::returnLostOnTheWayKeepsItemAndHistoryTogether() {
    QFETCH(Mikor, mikor);
    QFETCH(bool, visszaveve);
    m_sz->db().exec("UPDATE konyv SET ugyfel = 1 WHERE konyv IN (1, 2)");
    m_sz->db().exec("CALL sp_kolcsonad(1)");
    ScriptedDialogs dialogs;
    Tfrm_Kolcsonzes ablak(1);
    QTimer::singleShot(0, &ablak, [&] {
        // The window's keys work in the active window.
        ablak.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ablak));
        QCOMPARE(ablak.Qry->rekordSzam(), 2);
        m_sz->kozvetito().elvagas("sp_visszavesz", mikor);
        // Through the keyboard, as the librarian does it: the failure reaches the error handler.
        QTest::keyClick(ablak.Edit1, Qt::Key_F6, Qt::ControlModifier);
        QVERIFY(m_sz->kozvetito().elvagva());
        const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
        QVERIFY2(!hibak.isEmpty(), "a return lost with the server said nothing");
        QVERIFY2(hibak.last().contains(QStringLiteral("kapcsolat megszakadt")), qPrintable(hibak.last()));
        // The item and its history row moved together, or neither did.
        QCOMPARE(m_sz->ertek("SELECT CONCAT(polcon, ugyfel) FROM konyv WHERE konyv = 1").toString(),
                 visszaveve ? QStringLiteral("I-1") : QStringLiteral("N1"));
        QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM kolcsonzes WHERE konyv = 1 AND dat_vissza IS NULL"),
                 visszaveve ? 0 : 1);
        QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM kolcsonzes WHERE konyv = 1"), 1);
        // Back again, the librarian returns the item once more: a return that was stored is not
        // stored twice, and the list shows what is true.
        m_sz->vissza();
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 1);
        QTest::keyClick(ablak.Edit1, Qt::Key_F6, Qt::ControlModifier);
        QCOMPARE(ablak.Qry->rekordSzam(), 1);
        QCOMPARE(ablak.Qry->mezo(QStringLiteral("konyv")).toInt(), 2);
        QTest::keyClick(ablak.Edit1, Qt::Key_Escape);
    });
    ablak.megnyit(-1);
    QCOMPARE(m_sz->ertek("SELECT GROUP_CONCAT(h.konyv, k.polcon, h.dat_vissza IS NULL ORDER BY h.konyv) "
                         "FROM kolcsonzes h JOIN konyv k ON k.konyv = h.konyv")
                 .toString(),
             QStringLiteral("1I0,2N1"));
    QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::HibaUzenet).size(), 1);
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstPult tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_pult.moc"
