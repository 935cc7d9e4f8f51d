// The item lists and datasheets against a real library database holding the demo library: the
// datasheet of one item out of a filtered and sorted list, the detailed lists of every row, the
// grouped lists with every choice of their option dialogs, the option dialogs and the lookup
// picker driven as the librarian does, and the main window's printing actions.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "catalogue/Torzsadat.h"
#include "core/Adathalmaz.h"
#include "core/Profilok.h"
#include "main/Main.h"
#include "reports/NyomFolyoirat3.h"
#include "reports/NyomKonyv3.h"
#include "reports/NyomKotta3.h"
#include "reports/NyomVideo3.h"
#include "reports/NyomZene3.h"
#include "reports/rpt_Folyoirat2.h"
#include "reports/rpt_Folyoirat3.h"
#include "reports/rpt_Konyv2.h"
#include "reports/rpt_Konyv3.h"
#include "reports/rpt_Kotta2.h"
#include "reports/rpt_Kotta3.h"
#include "reports/rpt_Video2.h"
#include "reports/rpt_Video3.h"
#include "reports/rpt_Zene2.h"
#include "reports/rpt_Zene3.h"
#include "ui/Alkalmazas.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using testsupport::PdfKimenet;
using testsupport::TestDatabase;

namespace {

// The detailed layout of each media type (1..5), built without the dialog.
using AdatlapGyar = std::function<std::unique_ptr<TqrAlap>(const QString&, const QStringList&, int)>;
const AdatlapGyar kAdatlapok[] = {
    [](const QString& a, const QStringList& s, int k) { return rpt_Konyv2::Keszit(a, s, k); },
    [](const QString& a, const QStringList& s, int k) { return rpt_Zene2::Keszit(a, s, k); },
    [](const QString& a, const QStringList& s, int k) { return rpt_Video2::Keszit(a, s, k); },
    [](const QString& a, const QStringList& s, int k) { return rpt_Kotta2::Keszit(a, s, k); },
    [](const QString& a, const QStringList& s, int k) { return rpt_Folyoirat2::Keszit(a, s, k); },
};

// The grouped layout and the option dialog's table of each media type (1..5).
using CsoportGyar = std::function<std::unique_ptr<TqrAlap>(const QString&, const QString&)>;
struct Csoportos {
    CsoportGyar keszit;
    CsoportTerv terv;
};
QList<Csoportos> csoportosak() {
    return {
        {[](const QString& f, const QString& m) { return rpt_Konyv3::Keszit(f, m); },
         Tfrm_NyomKonyv3::Terv()},
        {[](const QString& f, const QString& m) { return rpt_Zene3::Keszit(f, m); }, Tfrm_NyomZene3::Terv()},
        {[](const QString& f, const QString& m) { return rpt_Video3::Keszit(f, m); },
         Tfrm_NyomVideo3::Terv()},
        {[](const QString& f, const QString& m) { return rpt_Kotta3::Keszit(f, m); },
         Tfrm_NyomKotta3::Terv()},
        {[](const QString& f, const QString& m) { return rpt_Folyoirat3::Keszit(f, m); },
         Tfrm_NyomFolyoirat3::Terv()}};
}

int elofordul(const QString& szoveg, const QString& minta) {
    return int(szoveg.count(minta));
}

// The item numbers printed with eight digits.
int szamok(const QString& szoveg) {
    static const QRegularExpression re(QStringLiteral("(?<![0-9.])[0-9]{8}(?![0-9.])"));
    return int(szoveg.count(re));
}

// A line holding nothing but `szoveg`: a group header.
bool sorban(const QString& t, const QString& szoveg) {
    return t.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*") + QRegularExpression::escape(szoveg) +
                                         QStringLiteral("\\s*(\\n|$)")));
}

} // namespace

class TstTetelListak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void adatlapEgyTetel_data();
    void adatlapEgyTetel();
    void reszletesMindenSor_data();
    void reszletesMindenSor();
    void adatlapErtekek();
    void hosszuTartalom();
    void csoportosValasztasok_data();
    void csoportosValasztasok();
    void csoportosNullElol();
    void csoportosHosszuSzovegek_data();
    void csoportosHosszuSzovegek();
    void egyCsoportNemHasznalt();
    void parbeszedBezar();
    void egyCsoportValasztoMegse();
    void egyCsoportValasztva();
    void foablakMuveletek();

private:
    QVariant ertek(const QString& sql) const { return m_db->value(sql); }
    QString pdf(TqrAlap& r, const QString& nev) {
        const QString f = m_mappa.filePath(nev + QStringLiteral(".pdf"));
        r.pdfbe(f);
        PdfKimenet::Megtart(f, nev);
        return f;
    }
    QString szoveg(TqrAlap& r, const QString& nev) { return PdfKimenet::PdfSzoveg(pdf(r, nev)); }

    std::unique_ptr<QTemporaryDir> m_adatMappa;
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_mappa;
};

void TstTetelListak::initTestCase() {
    MindentTelepit();
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("tl"), QStringLiteral("fixture"));
    QSqlDatabase d = m_db->db();
    maint::DemoAdatok::betolt(d);
    m_db->exec(QStringLiteral("UPDATE tulajdonos SET tulajdonos='Kőszegi Városi Könyvtár', irsz='9730', "
                              "varos='Kőszeg', telefon='94/123-456'"));
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    // The layouts run on the program's connection, as in the program.
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstTetelListak::cleanupTestCase() {
    m_db.reset();
    m_adatMappa.reset();
}

void TstTetelListak::init() {
    QVERIFY(m_mappa.isValid());
}

// The datasheet of the current item of a filtered, sorted list is that item alone, one block,
// whichever media type; a WHERE line that ends the statement keeps its ';' last.
void TstTetelListak::adatlapEgyTetel_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<bool>("pontosvesszo");
    for (int t = 1; t <= 5; ++t) {
        QTest::addRow("tipus %d, rendezett", t) << t << false;
        QTest::addRow("tipus %d, WHERE sor ;-vel", t) << t << true;
    }
}

void TstTetelListak::adatlapEgyTetel() {
    QFETCH(int, tipus);
    QFETCH(bool, pontosvesszo);
    const QString where =
        QStringLiteral("WHERE (tipus=%1) AND (torolve = 'N') AND (cim LIKE '%a%')").arg(tipus);
    const QStringList sql =
        pontosvesszo ? QStringList{QStringLiteral("SELECT * FROM vw_konyv"), where + QLatin1Char(';')}
                     : QStringList{QStringLiteral("SELECT * FROM vw_konyv"), where,
                                   QStringLiteral("ORDER BY szerzo DESC, konyv;")};
    // Not the list's first row.
    const int konyv =
        ertek(QStringLiteral("SELECT konyv FROM vw_konyv %1 ORDER BY szerzo DESC, konyv LIMIT 1 OFFSET 2")
                  .arg(where))
            .toInt();
    QVERIFY(konyv > 0);
    const QString cim = ertek(QStringLiteral("SELECT cim FROM konyv WHERE konyv=%1").arg(konyv)).toString();

    auto r = kAdatlapok[tipus - 1](QStringLiteral("Sorrend: Szerző"), sql, konyv);
    QCOMPARE(r->Qry.sorok().at(1), where + QStringLiteral(" AND (konyv=%1)").arg(konyv) +
                                       (pontosvesszo ? QStringLiteral(";") : QString()));
    QCOMPARE(r->Qry.rekordSzam(), 1);
    const QString t = szoveg(*r, QStringLiteral("adatlap-%1-%2").arg(tipus).arg(pontosvesszo));
    QCOMPARE(elofordul(t, QStringLiteral("Lelt.szám")), 1);
    QVERIFY2(t.contains(cim), qPrintable(cim));
    QVERIFY(t.contains(QStringLiteral("Sorrend: Szerző")));
    QVERIFY(t.contains(QStringLiteral("Kőszegi Városi Könyvtár")));
    QCOMPARE(PdfKimenet::PdfOldalak(
                 m_mappa.filePath(QStringLiteral("adatlap-%1-%2.pdf").arg(tipus).arg(pontosvesszo))),
             1);
}

// The detailed list prints one block for every row of the list handed over, over as many pages
// as it takes, each page with its header and footer.
void TstTetelListak::reszletesMindenSor_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<QString>("cim");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("fejCim");
    QTest::newRow("könyvek") << 1 << "Egyszerű lista nyomtatás"
                             << "QrKonyv2"
                             << "Könyvek listája (részletes)";
    QTest::newRow("zene") << 2 << "Zenei CD-k (részletes)"
                          << "QrZene2"
                          << "Zenei CD-k (részletes)";
    QTest::newRow("video") << 3 << "Egyszerű lista nyomtatás"
                           << "QrVideo2"
                           << "CD - Filmek (részletes)";
    QTest::newRow("kotta") << 4 << "Egyszerű lista nyomtatás"
                           << "QrKotta2"
                           << "Kották listája (részletes)";
    QTest::newRow("folyóirat") << 5 << "Egyszerű lista nyomtatás"
                               << "QrFolyoirat2"
                               << "Folyóiratok listája (részletes)";
}

void TstTetelListak::reszletesMindenSor() {
    QFETCH(int, tipus);
    QFETCH(QString, cim);
    QFETCH(QString, kod);
    QFETCH(QString, fejCim);
    const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"),
                          QStringLiteral("WHERE (tipus=%1) AND (torolve = 'N')").arg(tipus),
                          QStringLiteral("ORDER BY cim;")};
    const int db =
        ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus=%1 AND torolve='N'").arg(tipus)).toInt();
    QVERIFY(db > 0);
    auto r = kAdatlapok[tipus - 1](QStringLiteral("Sorrend: Cím"), sql, -1);
    QCOMPARE(r->cim, cim);
    QCOMPARE(r->kod, kod);
    const QString f = pdf(*r, QStringLiteral("reszletes-%1").arg(tipus));
    const QString t = PdfKimenet::PdfSzoveg(f);
    const int oldalak = PdfKimenet::PdfOldalak(f);
    QCOMPARE(elofordul(t, QStringLiteral("Lelt.szám")), db);
    // The heading on every page (the music list's title, in its footer, is the same text).
    QCOMPARE(elofordul(t, fejCim), fejCim == cim ? 2 * oldalak : oldalak);
    for (int o = 1; o <= oldalak; ++o)
        QVERIFY2(t.contains(QStringLiteral("oldal: %1").arg(o)), qPrintable(QString::number(o)));
    QCOMPARE(elofordul(t, kod), oldalak);
    // In the list's order: the first and the last title.
    const QString elso =
        ertek(QStringLiteral("SELECT cim FROM vw_konyv %1 ORDER BY cim LIMIT 1").arg(sql[1])).toString();
    const QString utolso =
        ertek(QStringLiteral("SELECT cim FROM vw_konyv %1 ORDER BY cim DESC LIMIT 1").arg(sql[1])).toString();
    QVERIFY(t.indexOf(elso) < t.lastIndexOf(utolso));
    // No block is cut by a page break: every page ends with whole blocks (a block ends in its
    // last row, which holds "kiadva" or "Számlaszám" on every layout).
    const QStringList lapok = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    int blokkok = 0;
    for (const QString& lap : lapok)
        blokkok += elofordul(lap, QStringLiteral("Lelt.szám"));
    QCOMPARE(blokkok, db);
}

// The values of a block stand after their captions: the book's fields, the price in its mask,
// the contents memo; the video's director (kept in the subject list) and subtitles.
void TstTetelListak::adatlapErtekek() {
    const int konyv =
        ertek(QStringLiteral("SELECT MIN(konyv) FROM vw_konyv WHERE tipus=1 AND tartalom IS NOT NULL "
                             "AND isbn IS NOT NULL AND ar_vesz >= 1000 AND kiado_nev IS NOT NULL"))
            .toInt();
    QVERIFY(konyv > 0);
    m_db->exec(
        QStringLiteral("UPDATE konyv SET szerkeszto='Szabó Éva', dat_vissza='2025-02-03' WHERE konyv=%1")
            .arg(konyv));
    const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE (tipus=1)"),
                          QStringLiteral("ORDER BY cim;")};
    auto r = rpt_Konyv2::Keszit(QString(), sql, konyv);
    QString t = szoveg(*r, QStringLiteral("adatlap-konyv"));
    auto mezo = [&](const char* m) {
        return ertek(
                   QStringLiteral("SELECT %1 FROM vw_konyv WHERE konyv=%2").arg(QLatin1String(m)).arg(konyv))
            .toString();
    };
    auto utana = [&t](const QString& felirat, const QString& ertek) {
        return t.contains(QRegularExpression(QRegularExpression::escape(felirat) + QStringLiteral("\\s+") +
                                             QRegularExpression::escape(ertek)));
    };
    QVERIFY(utana(QStringLiteral("Lelt.szám"), QString::number(konyv)));
    QVERIFY(utana(QStringLiteral("ISBN"), mezo("isbn")));
    QVERIFY(utana(QStringLiteral("Szerkesztő"), QStringLiteral("Szabó Éva")));
    QVERIFY(utana(QStringLiteral("visszaérk."), QStringLiteral("2025.02.03")));
    QVERIFY(utana(QStringLiteral("Kiadó"), mezo("kiado_nev")));
    QVERIFY(utana(QStringLiteral("Cím"), mezo("cim")));
    QVERIFY(t.contains(mezo("tartalom")));
    const qint64 ar = qRound64(mezo("ar").toDouble());
    const QString arSzoveg =
        ar >= 1000 ? QStringLiteral("%1 %2").arg(ar / 1000).arg(ar % 1000, 3, 10, QLatin1Char('0'))
                   : QString::number(ar);
    QVERIFY2(utana(QStringLiteral("ár"), arSzoveg), qPrintable(arSzoveg));

    const int video =
        ertek(QStringLiteral("SELECT MIN(konyv) FROM vw_konyv WHERE tipus=3 AND targykor_nev IS NOT NULL "
                             "AND kiado_nev IS NOT NULL"))
            .toInt();
    m_db->exec(QStringLiteral("UPDATE konyv SET szerkeszto='magyar, angol' WHERE konyv=%1").arg(video));
    auto v = rpt_Video2::Keszit(
        QString(), {QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE (tipus=3)")}, video);
    t = szoveg(*v, QStringLiteral("adatlap-video"));
    const QString rendezo =
        ertek(QStringLiteral("SELECT targykor_nev FROM vw_konyv WHERE konyv=%1").arg(video)).toString();
    QVERIFY2(utana(QStringLiteral("Rendezte"), rendezo), qPrintable(t));
    QVERIFY(utana(QStringLiteral("Feliratok"), QStringLiteral("magyar, angol")));
}

// A long contents memo wraps in its box and pushes the rows under the box down; a memo longer
// than a page is cut, and the block stays on one page.
void TstTetelListak::hosszuTartalom() {
    const int zene = ertek(QStringLiteral("SELECT MIN(konyv) FROM konyv WHERE tipus=2")).toInt();
    QStringList sorok;
    for (int i = 1; i <= 30; ++i)
        sorok << QStringLiteral("%1. tétel: Hajnali ének a Duna partján").arg(i);
    m_db->exec(QStringLiteral("UPDATE konyv SET tartalom='%1', ugyfel=-1 WHERE konyv=%2")
                   .arg(sorok.join(QLatin1Char('\n')))
                   .arg(zene));
    const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE (tipus=2)")};
    auto r = rpt_Zene2::Keszit(QString(), sql, zene);
    const QString f = pdf(*r, QStringLiteral("hosszu-tartalom"));
    QString t = PdfKimenet::PdfSzoveg(f);
    QVERIFY(t.contains(QStringLiteral("30. tétel")));
    // "Tag" (the row under the box) comes after the memo's last line.
    QVERIFY(t.indexOf(QStringLiteral("30. tétel")) <
            t.indexOf(QRegularExpression(QStringLiteral("\\bTag\\b"))));

    QString hosszu;
    for (int i = 1; i <= 400; ++i)
        hosszu += QStringLiteral("%1. tétel: Hajnali ének a Duna partján\n").arg(i);
    m_db->exec(QStringLiteral("UPDATE konyv SET tartalom='%1' WHERE konyv=%2").arg(hosszu).arg(zene));
    r = rpt_Zene2::Keszit(QString(), sql, zene);
    const QString f2 = pdf(*r, QStringLiteral("nagyon-hosszu-tartalom"));
    QCOMPARE(PdfKimenet::PdfOldalak(f2), 1);
    t = PdfKimenet::PdfSzoveg(f2);
    QVERIFY(t.contains(QStringLiteral("1. tétel")));
    QVERIFY(!t.contains(QStringLiteral("400. tétel")));
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("\\bTag\\b"))));
    QVERIFY(t.contains(QStringLiteral("QrZene2")));
}

// Every choice of every option dialog: all items of the media type, deleted ones too, each group
// in one run (the order clause sorts by what the header shows); with one group, exactly that
// lookup entry's items.
void TstTetelListak::csoportosValasztasok_data() {
    QTest::addColumn<int>("tipus");
    QTest::addColumn<int>("opcio");
    const QList<Csoportos> cs = csoportosak();
    for (int t = 1; t <= 5; ++t)
        for (int o = 0; o < cs[t - 1].terv.opciok.size(); ++o)
            QTest::addRow("%d: %s", t, qPrintable(cs[t - 1].terv.opciok[o].felirat)) << t << o;
}

void TstTetelListak::csoportosValasztasok() {
    QFETCH(int, tipus);
    QFETCH(int, opcio);
    const Csoportos c = csoportosak()[tipus - 1];
    const CsoportOpcio& o = c.terv.opciok[opcio];
    QCOMPARE(c.terv.tipus, tipus);
    m_db->exec(
        QStringLiteral("UPDATE konyv SET torolve='I' WHERE konyv=(SELECT m FROM (SELECT MAX(konyv) AS m "
                       "FROM konyv WHERE tipus=%1) x)")
            .arg(tipus));
    auto r = c.keszit(Tfrm_NyomCsoport::Farok(c.terv, opcio, -1), o.csoportMezo);
    const Adathalmaz& q = r->Qry;
    QCOMPARE(q.rekordSzam(),
             ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus=%1").arg(tipus)).toInt());
    const int tip = q.mezoIndex(QStringLiteral("tipus"));
    const int csop = q.mezoIndex(o.csoportMezo);
    QVERIFY(csop >= 0);
    QSet<QString> lezart;
    QString elozo;
    for (int i = 0; i < q.rekordSzam(); ++i) {
        QCOMPARE(q.ertek(i, tip).toInt(), tipus);
        const QString v = q.nullE(i, csop) ? QStringLiteral("<NULL>") : q.szoveg(i, csop);
        if (i > 0 && v != elozo) {
            QVERIFY2(!lezart.contains(v), qPrintable(v));
            lezart.insert(elozo);
        }
        elozo = v;
    }

    if (o.tabla.isEmpty()) {
        // The check box has no effect with this item.
        QCOMPARE(Tfrm_NyomCsoport::Farok(c.terv, opcio, 5), Tfrm_NyomCsoport::Farok(c.terv, opcio, -1));
        return;
    }
    const int id = ertek(QStringLiteral("SELECT %1 FROM konyv WHERE tipus=%2 AND %1 > 0 GROUP BY %1 "
                                        "ORDER BY COUNT(*) DESC, %1 LIMIT 1")
                             .arg(o.tabla)
                             .arg(tipus))
                       .toInt();
    QVERIFY(id > 0);
    r = c.keszit(Tfrm_NyomCsoport::Farok(c.terv, opcio, id), o.csoportMezo);
    QCOMPARE(r->Qry.rekordSzam(), ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus=%1 AND %2=%3")
                                            .arg(tipus)
                                            .arg(o.tabla)
                                            .arg(id))
                                      .toInt());
    const int k = r->Qry.mezoIndex(o.tabla);
    for (int i = 0; i < r->Qry.rekordSzam(); ++i)
        QCOMPARE(r->Qry.ertek(i, k).toInt(), id);
}

// A list grouped by series: the books without a series form one group before the others; every
// group header once; the footer counts the rows printed up to its page, the last one all of them.
void TstTetelListak::csoportosNullElol() {
    const CsoportTerv terv = Tfrm_NyomKonyv3::Terv();
    QCOMPARE(terv.opciok[3].felirat, QStringLiteral("Sorozat"));
    auto r = rpt_Konyv3::Keszit(Tfrm_NyomCsoport::Farok(terv, 3, -1), terv.opciok[3].csoportMezo);
    QCOMPARE(r->cim, QStringLiteral("Egyszerű lista nyomtatás"));
    QCOMPARE(r->kod, QStringLiteral("QrKonyv3"));
    const QString f = pdf(*r, QStringLiteral("csoportos-sorozat"));
    const QString t = PdfKimenet::PdfSzoveg(f);
    const int osszes = ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus=1")).toInt();
    const int nullok =
        ertek(QStringLiteral("SELECT COUNT(*) FROM konyv k LEFT JOIN sorozat s ON s.sorozat=k.sorozat "
                             "WHERE k.tipus=1 AND s.sorozat_nev IS NULL"))
            .toInt();
    QVERIFY(nullok > 0);
    const QString elsoSorozat =
        ertek(QStringLiteral("SELECT MIN(s.sorozat_nev) FROM konyv k JOIN sorozat s ON s.sorozat=k.sorozat "
                             "WHERE k.tipus=1"))
            .toString();
    const int elsoNull =
        ertek(QStringLiteral("SELECT k.konyv FROM konyv k LEFT JOIN sorozat s ON s.sorozat=k.sorozat "
                             "WHERE k.tipus=1 AND s.sorozat_nev IS NULL ORDER BY k.cim LIMIT 1"))
            .toInt();
    const QString elsoSzam = QStringLiteral("%1").arg(elsoNull, 8, 10, QLatin1Char('0'));
    QVERIFY(t.contains(elsoSzam));
    const int fej = t.indexOf(QRegularExpression(
        QStringLiteral("\\n\\s*") + QRegularExpression::escape(elsoSorozat) + QStringLiteral("\\s*\\n")));
    QVERIFY(fej > 0);
    QVERIFY(t.indexOf(elsoSzam) < fej);
    QCOMPARE(szamok(t.left(fej)), nullok);
    // Their group has a header that says so, before its first book, once.
    const QRegularExpression uresFej(QStringLiteral("(^|\\n)\\s*\\(nincs megadva\\)\\s*\\n"));
    const int ures = int(t.indexOf(uresFej));
    QVERIFY2(ures >= 0, qPrintable(t.left(1500)));
    QVERIFY(ures < t.indexOf(elsoSzam));
    QCOMPARE(int(t.count(QStringLiteral("(nincs megadva)"))), 1);
    // Each series' header once, on a line of its own.
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT DISTINCT s.sorozat_nev FROM konyv k JOIN sorozat s ON "
                                            "s.sorozat=k.sorozat WHERE k.tipus=1"));
    while (q.next())
        QVERIFY2(sorban(t, q.value(0).toString()), qPrintable(q.value(0).toString()));
    QCOMPARE(szamok(t), osszes);
    // The grouped lists' footer on every page.
    const QStringList lapok = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(lapok.size(), PdfKimenet::PdfOldalak(f));
    QVERIFY(lapok.size() >= 2);
    int eddig = 0;
    for (int i = 0; i < lapok.size(); ++i) {
        eddig += szamok(lapok[i]);
        QVERIFY2(lapok[i].contains(QStringLiteral("sorok száma: %1").arg(eddig)),
                 qPrintable(lapok[i].right(400)));
        QVERIFY(lapok[i].contains(QStringLiteral("nyomtatva: ")));
        QVERIFY(lapok[i].contains(QStringLiteral("oldal: %1").arg(i + 1)));
        QVERIFY(lapok[i].contains(QStringLiteral("QrKonyv3")));
        QVERIFY(lapok[i].contains(QStringLiteral("Könyvek listája")));
    }
    QCOMPARE(eddig, osszes);
}

// Long texts in every text column of each grouped list wrap in their column: every word reaches
// the paper, nothing is shortened with an ellipsis, and the taller rows still break pages whole
// (each page's footer counts exactly the rows printed up to it).
void TstTetelListak::csoportosHosszuSzovegek_data() {
    QTest::addColumn<int>("tipus");
    for (int t = 1; t <= 5; ++t)
        QTest::addRow("%d", t) << t;
}

void TstTetelListak::csoportosHosszuSzovegek() {
    QFETCH(int, tipus);
    constexpr int N = 30;
    const int alap = 900000 + tipus * 1000;
    m_db->exec(
        QStringLiteral(
            "INSERT INTO konyv (konyv, tipus, cim, szerzo, szerkeszto, hangszer) SELECT %1 + seq, %2, "
            "CONCAT('Hosszú cím ', seq, ': egy tétel, amelynek címe jóval hosszabb a "
            "csoportosított lista oszlopánál, ezért több sorba kerül, Címvég', seq), "
            "CONCAT('Szerző ', seq, ' Hosszúnevű Kovácsné Szabó Erzsébet és társszerzői, "
            "Szerzővég', seq), "
            "CONCAT('Előadó ', seq, ' és a Budapesti Fesztiválzenekar vendégművészei, Előadóvég', seq), "
            "CONCAT('Hangszer ', seq, ' hegedű, brácsa, cselló, Hangszervég', seq) "
            "FROM seq_1_to_%3")
            .arg(alap)
            .arg(tipus)
            .arg(N));
    const auto takarit = qScopeGuard(
        [this, alap] { m_db->exec(QStringLiteral("DELETE FROM konyv WHERE konyv > %1").arg(alap)); });
    const Csoportos c = csoportosak()[tipus - 1];
    auto r = c.keszit(Tfrm_NyomCsoport::Farok(c.terv, 0, -1), c.terv.opciok[0].csoportMezo);
    const int osszes = r->Qry.rekordSzam();
    const QString f = pdf(*r, QStringLiteral("csoportos-hosszu-%1").arg(tipus));
    const QString t = PdfKimenet::PdfSzoveg(f);
    QVERIFY2(!t.contains(QChar(0x2026)), qPrintable(t.left(3000)));
    // The columns of this layout that hold the long texts.
    QStringList vegek{QStringLiteral("Címvég")};
    if (tipus != 5) vegek << (tipus == 2 ? QStringLiteral("Előadóvég") : QStringLiteral("Szerzővég"));
    if (tipus == 2) vegek << QStringLiteral("Szerzővég");
    if (tipus == 4) vegek << QStringLiteral("Hangszervég");
    for (int i = 1; i <= N; ++i)
        for (const QString& v : std::as_const(vegek)) {
            const QString szo = v + QString::number(i);
            QVERIFY2(t.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(szo))) == 1, qPrintable(szo));
        }
    const QStringList lapok = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(lapok.size(), PdfKimenet::PdfOldalak(f));
    QVERIFY(lapok.size() >= 2);
    int eddig = 0;
    for (int i = 0; i < lapok.size(); ++i) {
        eddig += szamok(lapok[i]);
        QVERIFY2(lapok[i].contains(QStringLiteral("sorok száma: %1").arg(eddig)),
                 qPrintable(lapok[i].right(400)));
        // The footer is the page's last text: no row runs over it.
        QVERIFY2(lapok[i]
                     .trimmed()
                     .section(QLatin1Char('\n'), -1)
                     .contains(QStringLiteral("oldal: %1").arg(i + 1)),
                 qPrintable(lapok[i].right(400)));
    }
    QCOMPARE(eddig, osszes);
}

// One group whose lookup entry no item uses: the page header, the column headings and the footer
// with "sorok száma: 0", no rows.
void TstTetelListak::egyCsoportNemHasznalt() {
    m_db->exec(QStringLiteral("INSERT INTO mufaj (mufaj_nev, tipus) VALUES ('Útleírás (nem használt)', 1)"));
    const int id =
        ertek(QStringLiteral("SELECT mufaj FROM mufaj WHERE mufaj_nev='Útleírás (nem használt)'")).toInt();
    const CsoportTerv terv = Tfrm_NyomKonyv3::Terv();
    auto r = rpt_Konyv3::Keszit(Tfrm_NyomCsoport::Farok(terv, 0, id), terv.opciok[0].csoportMezo);
    QCOMPARE(r->Qry.rekordSzam(), 0);
    const QString f = pdf(*r, QStringLiteral("csoportos-ures"));
    QCOMPARE(PdfKimenet::PdfOldalak(f), 1);
    const QString t = PdfKimenet::PdfSzoveg(f);
    for (const char* s : {"Könyvek listája", "Kőszegi Városi Könyvtár", "Lelt.szám", "Szerző", "Sorozat",
                          "Ár", "sorok száma: 0", "oldal: 1", "QrKonyv3"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
    QCOMPARE(szamok(t), 0);
}

// "Bezár" prints nothing and asks nothing more.
void TstTetelListak::parbeszedBezar() {
    PdfKimenet ki;
    const auto d = modal::amikorNyitva(QStringLiteral("frm_NyomKonyv3"), [](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Könyvek nyomtatás"));
        auto* g = d->findChild<QButtonGroup*>();
        QVERIFY(g);
        QCOMPARE(g->checkedId(), 0);
        QStringList feliratok;
        for (QAbstractButton* b : g->buttons())
            feliratok << b->text();
        QCOMPARE(feliratok,
                 (QStringList{QStringLiteral("Műfaj"), QStringLiteral("Kiadó"), QStringLiteral("Tárgykör"),
                              QStringLiteral("Sorozat"), QStringLiteral("Nyelv")}));
        auto* cb = modal::elem<QCheckBox>(d, "CheckBox1");
        QCOMPARE(cb->text(), QStringLiteral("Csak egy csoport nyomtatása"));
        QVERIFY(!cb->isChecked());
        QCOMPARE(modal::elem<QPushButton>(d, "btnNyomtat")->text(), QStringLiteral("Nyomtat"));
        auto* bezar = modal::elem<QPushButton>(d, "btnBezar");
        QCOMPARE(bezar->text(), QStringLiteral("Bezár"));
        bezar->click();
    });
    auto valaszto = modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [](QDialog* d) { d->reject(); });
    auto tovabb = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) { d->reject(); });
    rpt_Konyv3::Nyomtat();
    QVERIFY(d.megjelent());
    QTest::qWait(50);
    valaszto.leallit();
    tovabb.leallit();
    QVERIFY(!valaszto.megjelent());
    QVERIFY(!tovabb.megjelent());
    QVERIFY(ki.munkak().isEmpty());
}

// The one-group picker: the media type's entries of the chosen list under its caption; closing it
// prints nothing.
void TstTetelListak::egyCsoportValasztoMegse() {
    PdfKimenet ki;
    modal::amikorNyitva(QStringLiteral("frm_NyomVideo3"), [](QDialog* d) {
        modal::elem<QRadioButton>(d, "RadioGroup1_2")->click(); // "Rendező"
        modal::elem<QCheckBox>(d, "CheckBox1")->setChecked(true);
        modal::elem<QPushButton>(d, "btnNyomtat")->click();
    });
    const auto valaszto = modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [this](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Rendező"));
        QCOMPARE(w->tabla(), QStringLiteral("targykor"));
        QVERIFY(w->aElfogad->isVisible());
        QCOMPARE(w->Qry->rekordSzam(),
                 ertek(QStringLiteral("SELECT COUNT(*) FROM targykor WHERE tipus=3")).toInt());
        QVERIFY(w->Qry->rekordSzam() > 0);
        w->reject();
    });
    auto tovabb = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) { d->reject(); });
    rpt_Video3::Nyomtat();
    QVERIFY(valaszto.megjelent());
    tovabb.leallit();
    QVERIFY(!tovabb.megjelent());
    QVERIFY(ki.munkak().isEmpty());
}

// The whole run as the librarian does it: music grouped by publisher, one publisher picked in the
// list, previewed: that publisher's recordings only.
void TstTetelListak::egyCsoportValasztva() {
    PdfKimenet ki;
    const int kiado =
        ertek(QStringLiteral("SELECT kiado FROM konyv WHERE tipus=2 AND kiado > 0 GROUP BY kiado "
                             "ORDER BY COUNT(*) DESC LIMIT 1"))
            .toInt();
    const QString nev =
        ertek(QStringLiteral("SELECT kiado_nev FROM kiado WHERE kiado=%1").arg(kiado)).toString();
    modal::amikorNyitva(QStringLiteral("frm_NyomZene3"), [](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Zenei CD-k nyomtatás"));
        modal::elem<QRadioButton>(d, "RadioGroup1_1")->click(); // "Kiadó"
        modal::elem<QCheckBox>(d, "CheckBox1")->setChecked(true);
        modal::elem<QPushButton>(d, "btnNyomtat")->click();
    });
    modal::amikorNyitva(QStringLiteral("frm_Torzsadat"), [kiado](QDialog* d) {
        auto* w = static_cast<Tfrm_Torzsadat*>(d);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kiadó"));
        QVERIFY(w->Qry->keres(QStringLiteral("kiado"), kiado));
        w->aElfogad->trigger();
    });
    const auto nyv = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"),
                                         [](QDialog* d) { modal::elem<QPushButton>(d, "btnOK")->click(); });
    rpt_Zene3::Nyomtat();
    QVERIFY(nyv.megjelent());
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak()[0].fajta, PdfKimenet::Fajta::Elonezet);
    QCOMPARE(ki.munkak()[0].cim, QStringLiteral("Hanganyagok"));
    const QString t = ki.szoveg();
    const int db =
        ertek(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE tipus=2 AND kiado=%1").arg(kiado)).toInt();
    QCOMPARE(szamok(t), db);
    QVERIFY(t.contains(QStringLiteral("sorok száma: %1").arg(db)));
    QVERIFY(sorban(t, nev));
    for (const char* s : {"Hanganyagok", "Előadó/szerző", "Album/cím", "Hordozó", "QrZene3"})
        QVERIFY2(t.contains(QString::fromUtf8(s)), s);
}

// The main window: the books tab prints the simple list, the detailed list and the current item's
// datasheet of the list as it stands (search and order included); the other item tabs their own
// layouts ("Nyomtat" prints their grid there); the members tab prints none of the item layouts.
void TstTetelListak::foablakMuveletek() {
    PdfKimenet ki;
    auto m = std::make_unique<Tfrm_Main>();
    QVERIFY(!m->inditasSikertelen());
    m->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.get()));
    auto a = [&m](const char* n) { return m->muvelet(QString::fromLatin1(n)); };
    QVERIFY(m->fulSlot(m->aktivFul()) == 0);
    for (const char* n : {"aNyomtat", "aReszletes", "aAktualis", "aNyomCsop"})
        QVERIFY2(a(n)->isEnabled(), n);
    QCOMPARE(a("aNyomtat")->toolTip(), QStringLiteral("Egyszerű lista nyomtatás"));

    m->Rendez(QStringLiteral("cim"), QStringLiteral("Cím"), m->aktivFul());
    QCOMPARE(m->allapotSzoveg(2), QStringLiteral("Sorrend: Cím"));
    // A search typed and not yet run when the action starts: the printout is its result.
    m->keresoMezo()->setText(QStringLiteral("Jókai"));
    QVERIFY(m->keresoMezo()->text() == QStringLiteral("Jókai"));
    const auto nyv = modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"),
                                         [](QDialog* d) { modal::elem<QPushButton>(d, "btnOK")->click(); });
    a("aNyomtat")->trigger();
    QVERIFY(nyv.megjelent());
    QCOMPARE(ki.munkak().size(), 1);
    QString t = ki.szoveg();
    const int jokai = m->Qry->rekordSzam();
    QVERIFY(jokai >= 2);
    QVERIFY(t.contains(QStringLiteral("Könyvek listája")));
    QVERIFY(t.contains(QStringLiteral("Sorrend: Cím")));
    QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+%1\\s").arg(jokai))), qPrintable(t));

    // The datasheet of the current (second) row, printed on the chosen printer.
    m->Qry->ugrik(2);
    const int konyv = m->Qry->mezo(QStringLiteral("konyv")).toInt();
    const QString cim = m->Qry->mezo(QStringLiteral("cim")).toString();
    modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"), [](QDialog* d) {
        modal::elem<QRadioButton>(d, "RadioGroup1_1")->click();
        modal::elem<QComboBox>(d, "ComboBox1")->setEditText(QStringLiteral("Irodai"));
        modal::elem<QPushButton>(d, "btnOK")->click();
    });
    a("aAktualis")->trigger();
    QCOMPARE(ki.munkak().size(), 2);
    QCOMPARE(ki.munkak()[1].fajta, PdfKimenet::Fajta::Nyomtatas);
    QCOMPARE(ki.munkak()[1].nyomtato, QStringLiteral("Irodai"));
    QCOMPARE(ki.munkak()[1].cim, QStringLiteral("Egyszerű lista nyomtatás"));
    t = ki.szoveg();
    QCOMPARE(elofordul(t, QStringLiteral("Lelt.szám")), 1);
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Lelt.szám\\s+%1\\b").arg(konyv))));
    QVERIFY(t.contains(cim));
    QVERIFY(t.contains(QStringLiteral("Sorrend: Cím")));
    QVERIFY(t.contains(QStringLiteral("QrKonyv2")));

    // The detailed list: every row of the searched list.
    modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"),
                        [](QDialog* d) { modal::elem<QPushButton>(d, "btnOK")->click(); });
    a("aReszletes")->trigger();
    QCOMPARE(ki.munkak().size(), 3);
    QCOMPARE(elofordul(ki.szoveg(), QStringLiteral("Lelt.szám")), jokai);

    // The music tab: its own detailed layout; "Nyomtat" prints its grid.
    m->keresoMezo()->clear();
    a("aCDZene")->trigger();
    QVERIFY(a("aNyomtat")->isEnabled());
    QCOMPARE(a("aNyomtat")->toolTip(), QStringLiteral("Egyszerű lista nyomtatás"));
    QVERIFY(a("aReszletes")->isEnabled());
    modal::amikorNyitva(QStringLiteral("frm_NyomValaszt"),
                        [](QDialog* d) { modal::elem<QPushButton>(d, "btnOK")->click(); });
    a("aAktualis")->trigger();
    QCOMPARE(ki.munkak().size(), 4);
    QCOMPARE(ki.munkak()[3].cim, QStringLiteral("Zenei CD-k (részletes)"));
    QVERIFY(ki.szoveg().contains(m->Qry->mezo(QStringLiteral("cim")).toString()));
    const auto zene = modal::amikorNyitva(QStringLiteral("frm_NyomZene3"), [](QDialog* d) {
        modal::elem<QPushButton>(d, "btnBezar")->click();
    });
    a("aNyomCsop")->trigger();
    QVERIFY(zene.megjelent());
    QCOMPARE(ki.munkak().size(), 4);

    // Back on books "Nyomtat" works as before; the members tab prints no item list ("Nyomtat"
    // prints the member grid there).
    a("aKonyvek")->trigger();
    QVERIFY(a("aNyomtat")->isEnabled());
    QCOMPARE(a("aNyomtat")->toolTip(), QStringLiteral("Egyszerű lista nyomtatás"));
    a("aTagok")->trigger();
    QVERIFY(a("aNyomtat")->isEnabled());
    auto semmi = modal::amikorNyitva(QString(), [](QDialog* d) { QFAIL(qPrintable(d->objectName())); });
    for (const char* n : {"aReszletes", "aAktualis", "aNyomCsop"})
        a(n)->trigger();
    QTest::qWait(50);
    semmi.leallit();
    QVERIFY(!semmi.megjelent());
    QCOMPARE(ki.munkak().size(), 4);
    m->close();
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstTetelListak tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_tetellistak.moc"
