// The editors when the server goes away while a row is stored: a new item, and a fee payment with
// the member's paid-until date that goes with it. What was stored is found again (a lost answer
// is not a lost row), what cannot be known yet is said, and OK after the server is back stores
// the row once: no item twice, no payment without its date, no date without its payment.
#include "support/KiesoSzerver.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"

#include "catalogue/Szerk_Tetel.h"
#include "core/Adathalmaz.h"
#include "catalogue/TetelMuveletek.h"
#include "core/Tranzakcio.h"
#include "members/Befizet.h"
#include "members/Befizet_Szerkeszt.h"
#include "members/TagokTelepit.h"
#include "members/TorzsFiztip.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using modal::amikorNyitva;
using modal::elem;
using modal::gepel;
using testsupport::KiesoSzerver;
using testsupport::Kozvetito;
using testsupport::ScriptedDialogs;
using Mikor = Kozvetito::Mikor;

namespace {

const QString Halozat =
    QStringLiteral("Internet kapcsolat megszakadt. Ellenőrizze, majd a program újraindítása szükséges.");

} // namespace

class TstSzerkesztok : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void newItemStoredOnce_data();
    void newItemStoredOnce();
    void paymentAndDateStayTogether_data();
    void paymentAndDateStayTogether();

private:
    std::unique_ptr<KiesoSzerver> m_sz;
};

void TstSzerkesztok::initTestCase() {
    TetelMuveletekTelepit();
    TagokTelepit();
}

void TstSzerkesztok::init() {
    m_sz = std::make_unique<KiesoSzerver>(QStringLiteral("szerk"));
}

void TstSzerkesztok::cleanup() {
    m_sz.reset();
}

void TstSzerkesztok::newItemStoredOnce_data() {
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("szerverMarad");
    QTest::addColumn<bool>("tarolva");
    QTest::addColumn<QString>("uzenet");
    // Nothing was stored: the message says the connection is lost, and OK stores the item.
    QTest::newRow("connection lost before the store") << Mikor::Elotte << true << false << Halozat;
    // The item was stored: it is found under its key, and the editor closes.
    QTest::newRow("connection lost after the store, answer lost")
        << Mikor::Utana << true << true << QString();
    // The server cannot be asked: what cannot be known is said, and the item is looked for at
    // the next OK before it is stored.
    QTest::newRow("server stopped before the store")
        << Mikor::Elotte << false << false << Tranzakcio::BizonytalanUzenet();
    QTest::newRow("server stopped after the store, answer lost")
        << Mikor::Utana << false << true << Tranzakcio::BizonytalanUzenet();
}

void TstSzerkesztok::newItemStoredOnce() {
    QFETCH(Mikor, mikor);
    QFETCH(bool, szerverMarad);
    QFETCH(bool, tarolva);
    QFETCH(QString, uzenet);
    m_sz->db().exec("INSERT INTO konyv (konyv, tipus, cim) VALUES (41, 1, 'Régi')");
    ScriptedDialogs dialogs;
    bool nyitvaMaradt = false;
    amikorNyitva(QStringLiteral("frm_Szerk_Konyv"), [&](QDialog* d) {
        auto* cim = elem<QLineEdit>(d, "DBEdit13");
        gepel(cim, QStringLiteral("Új cím"));
        m_sz->kozvetito().elvagas("INSERT INTO konyv", mikor, 1, szerverMarad);
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
        nyitvaMaradt = d->isVisible();
        QCOMPARE(m_sz->egesz("SELECT COUNT(*) FROM konyv WHERE cim = 'Új cím'"), tarolva ? 1 : 0);
        if (!nyitvaMaradt) return;
        // The server is back: OK stores the item, or finds it stored.
        m_sz->vissza();
        QTest::mouseClick(elem<QPushButton>(d, "btnOK"), Qt::LeftButton);
        QVERIFY2(!d->isVisible(), qPrintable(dialogs.lastText()));
    });
    const int kulcs = TetelSzerkeszt(1, -1);
    const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    if (uzenet.isEmpty()) {
        QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(QLatin1Char('\n'))));
        QVERIFY(!nyitvaMaradt);
    } else {
        QCOMPARE(hibak, QStringList{uzenet});
        QVERIFY(nyitvaMaradt);
    }
    // Once, under the key the editor returned.
    QCOMPARE(m_sz->ertek("SELECT GROUP_CONCAT(konyv) FROM konyv WHERE cim = 'Új cím'").toInt(), kulcs);
    QCOMPARE(kulcs, 42);
}

void TstSzerkesztok::paymentAndDateStayTogether_data() {
    QTest::addColumn<Mikor>("mikor");
    QTest::addColumn<bool>("szerverMarad");
    QTest::addColumn<bool>("tarolva");
    QTest::addColumn<QString>("uzenet");
    // The loss is at the COMMIT of the payment and the date.
    QTest::newRow("connection lost before the commit")
        << Mikor::Elotte << true << false << Tranzakcio::MegszakadtUzenet();
    QTest::newRow("connection lost after the commit, answer lost")
        << Mikor::Utana << true << true << QString();
    QTest::newRow("server stopped before the commit")
        << Mikor::Elotte << false << false << Tranzakcio::BizonytalanUzenet();
    QTest::newRow("server stopped after the commit, answer lost")
        << Mikor::Utana << false << true << Tranzakcio::BizonytalanUzenet();
}

void TstSzerkesztok::paymentAndDateStayTogether() {
    QFETCH(Mikor, mikor);
    QFETCH(bool, szerverMarad);
    QFETCH(bool, tarolva);
    QFETCH(QString, uzenet);
    m_sz->db().exec("DELETE FROM fiztip");
    m_sz->db().exec("INSERT INTO fiztip (fiztip, fiztip_nev, ido, osszeg, torolve) VALUES "
                    "(1, 'Éves tagdíj', 365, 3000, 'N')");
    m_sz->db().exec("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, dat_dijfizetve) VALUES "
                    "(7, 'Fizető Ferenc', 77, '2020-01-01')");
    const QString uj = QDate::currentDate().addDays(365).toString(Qt::ISODate);
    // The payment and the member's date, as the test reads them: both or neither.
    auto allapot = [&] {
        return m_sz
            ->ertek("SELECT CONCAT((SELECT COUNT(*) FROM ugyfel_fiz WHERE ugyfel = 7), '|', "
                    "dat_dijfizetve) FROM ugyfel WHERE ugyfel = 7")
            .toString();
    };
    const QString elotte = QStringLiteral("0|2020-01-01");
    const QString utana = QStringLiteral("1|") + uj;
    ScriptedDialogs dialogs;
    bool nyitvaMaradt = false;
    amikorNyitva(QStringLiteral("frm_Befizet"), [&](QDialog* d) {
        auto* w = static_cast<Tfrm_Befizet*>(d);
        amikorNyitva(QStringLiteral("frm_TorzsFiztip"),
                     [](QDialog* f) { static_cast<Tfrm_TorzsFiztip*>(f)->aElfogad->trigger(); });
        amikorNyitva(QStringLiteral("frm_Befizet_Szerkeszt"), [&](QDialog* e) {
            auto* sz = static_cast<Tfrm_Befizet_Szerkeszt*>(e);
            m_sz->kozvetito().elvagas("COMMIT", mikor, 1, szerverMarad);
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
            nyitvaMaradt = sz->isVisible();
            QCOMPARE(allapot(), tarolva ? utana : elotte);
            if (!nyitvaMaradt) return;
            // The server is back: OK stores the payment with its date, or finds it stored.
            m_sz->vissza();
            QTest::mouseClick(sz->btnOK, Qt::LeftButton);
            QVERIFY2(!sz->isVisible(), qPrintable(dialogs.lastText()));
        });
        QTest::keyClick(w->DBGrid1, Qt::Key_Insert);
        // The list shows the one payment, read after the server came back.
        QCOMPARE(w->Qry->rekordSzam(), 1);
        w->reject();
    });
    BefizetAblak(7);
    QCOMPARE(allapot(), utana);
    const QStringList hibak = dialogs.texts(ScriptedDialogs::Kind::HibaUzenet);
    if (uzenet.isEmpty()) {
        QVERIFY2(hibak.isEmpty(), qPrintable(hibak.join(QLatin1Char('\n'))));
        QVERIFY(!nyitvaMaradt);
    } else {
        QVERIFY2(!hibak.isEmpty(), "the lost payment said nothing");
        QVERIFY2(hibak[0] == uzenet || (uzenet == Tranzakcio::MegszakadtUzenet() && hibak[0] == Halozat),
                 qPrintable(hibak[0]));
        QVERIFY(nyitvaMaradt);
    }
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstSzerkesztok tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_szerkesztok.moc"
