// The report engine on its own and the simple book list built on it: rows, groups, sums and
// counts, page breaks, an empty list, the receipt roll cut to its content, and the simple list's
// totals and one-item narrowing against a real library database. Pages are read back from the PDF.
#include "support/PdfKimenet.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Jelentes.h"
#include "core/Seged.h"
#include "reports/rpt_Konyv.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Jel;
using testsupport::PdfKimenet;
using testsupport::TestDatabase;

namespace {

// A data set on `sql` (opened).
std::unique_ptr<Adathalmaz> adat(const QString& sql) {
    auto a = std::make_unique<Adathalmaz>();
    a->setSql(sql);
    a->nyit();
    return a;
}

int elofordul(const QString& szoveg, const QString& minta) {
    return int(szoveg.count(minta));
}

// A plain list: title in the page header, one field per row, the footer with the page number,
// a summary with count and sum.
void lista(Jelentes& j) {
    j.cim = QStringLiteral("Próba lista");
    j.kod = QStringLiteral("QrProba");
    j.oldalFej.magassag = 12;
    j.oldalFej.felirat(0, 0, 120, 8, QStringLiteral("Árvíztűrő tükörfúrógép"), BF(16));
    j.oldalFej.tulajMezo(120, 0, 70, 5, QStringLiteral("tulajdonos"), BF(10), Igazitas::Jobb);
    j.reszlet.magassag = 5;
    j.reszlet.mezo(0, 0, 30, 4, QStringLiteral("n"), B(9), Igazitas::Bal, QStringLiteral("00000000"));
    j.reszlet.mezo(40, 0, 60, 4, QStringLiteral("nev"), B(9));
    j.reszlet.mezo(150, 0, 40, 4, QStringLiteral("ar"), B(9), Igazitas::Jobb, QStringLiteral("### ### ##0"));
    j.osszegzes.magassag = 6;
    j.osszegzes.felirat(0, 1, 30, 4, QStringLiteral("Összesen"), BF(9));
    j.osszegzes.darab(60, 1, 30, 4, Hatokor::Jelentes, BF(9));
    j.osszegzes.osszeg(150, 1, 40, 4, QStringLiteral("ar"), Hatokor::Jelentes, BF(9));
    j.oldalLab.magassag = 5;
    j.oldalLab.kifejezes(
        0, 1, 60, 3, [](const Kornyezet& k) { return QStringLiteral("oldal: %1").arg(k.oldal); }, B(6));
    j.oldalLab.kifejezes(
        130, 1, 60, 3, [](const Kornyezet& k) { return k.kod; }, B(6), Igazitas::Jobb);
    j.tulaj.insert(QStringLiteral("tulajdonos"), QStringLiteral("Őrszentmiklósi Könyvtár"));
}

} // namespace

class TestJelentesMotor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("jel"));
        QVERIFY(m_mappa.isValid());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Numbers in the report's masks.
    void szamMaszk_data() {
        QTest::addColumn<QVariant>("ertek");
        QTest::addColumn<QString>("maszk");
        QTest::addColumn<QString>("vart");
        QTest::newRow("ezresek") << QVariant(1234567) << "### ### ##0"
                                 << "1 234 567";
        QTest::newRow("nulla") << QVariant(0) << "### ### ##0"
                               << "0";
        QTest::newRow("kicsi") << QVariant(999) << "### ### ##0"
                               << "999";
        QTest::newRow("negativ") << QVariant(-45150) << "### ### ##0"
                                 << "-45 150";
        QTest::newRow("decimalis szoveg") << QVariant(QStringLiteral("1500.50")) << "### ### ##0"
                                          << "1 501";
        QTest::newRow("nullakkal") << QVariant(42) << "00000000"
                                   << "00000042";
        QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::Int)) << "00000000"
                              << "";
        QTest::newRow("datum") << QVariant(QDate(2026, 3, 5)) << ""
                               << "2026.03.05";
        QTest::newRow("szoveg maszk nelkul") << QVariant(QStringLiteral("Kő")) << ""
                                             << "Kő";
    }
    void szamMaszk() {
        QFETCH(QVariant, ertek);
        QFETCH(QString, maszk);
        QFETCH(QString, vart);
        QCOMPARE(Formaz(ertek, maszk), vart);
    }

    // 300 rows break onto several pages; every page has its header and footer with its number,
    // the summary comes once, at the end, with the count and the sum of all rows.
    void oldaltores() {
        auto a = adat(
            QStringLiteral("SELECT seq AS n, CONCAT('Tétel ', seq) AS nev, seq * 3 AS ar FROM seq_1_to_300"));
        Jelentes j;
        lista(j);
        j.setAdat(a.get());
        const QString pdf = m_mappa.filePath(QStringLiteral("oldaltores.pdf"));
        const int oldalak = j.pdfbe(pdf);
        QVERIFY2(oldalak >= 5, qPrintable(QString::number(oldalak)));
        QCOMPARE(PdfKimenet::PdfOldalak(pdf), oldalak);
        const QString t = PdfKimenet::PdfSzoveg(pdf);
        QCOMPARE(elofordul(t, QStringLiteral("Árvíztűrő tükörfúrógép")), oldalak);
        QCOMPARE(elofordul(t, QStringLiteral("Őrszentmiklósi Könyvtár")), oldalak);
        for (int o = 1; o <= oldalak; ++o)
            QVERIFY2(t.contains(QStringLiteral("oldal: %1").arg(o)), qPrintable(QString::number(o)));
        QCOMPARE(elofordul(t, QStringLiteral("Összesen")), 1);
        // 3 * (1 + ... + 300) = 135450
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+300\\s+135 450"))));
        // Every row once, none lost at a page break.
        for (int n : {1, 57, 58, 59, 150, 299, 300})
            QCOMPARE(elofordul(t, QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))), 1);
        // The summary is on the last page, after the last row.
        const QStringList lapok = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(lapok.last().contains(QStringLiteral("Összesen")));
        QVERIFY(lapok.last().indexOf(QStringLiteral("00000300")) <
                lapok.last().indexOf(QStringLiteral("Összesen")));
    }

    // A list without rows still prints its header, summary (count 0, sum 0) and footer.
    void uresLista() {
        auto a = adat(QStringLiteral("SELECT seq AS n, 'x' AS nev, seq AS ar FROM seq_1_to_3 WHERE seq > 5"));
        Jelentes j;
        lista(j);
        j.setAdat(a.get());
        const QString pdf = m_mappa.filePath(QStringLiteral("ures.pdf"));
        QCOMPARE(j.pdfbe(pdf), 1);
        const QString t = PdfKimenet::PdfSzoveg(pdf);
        QVERIFY(t.contains(QStringLiteral("Árvíztűrő tükörfúrógép")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+0\\s+0"))));
        QVERIFY(t.contains(QStringLiteral("oldal: 1")));
        QVERIFY(t.contains(QStringLiteral("QrProba")));
    }

    // Groups: a header on every change of the value (NULLs and empty texts make one group of
    // rows without a value), a footer with the
    // group's own count and sum, the report's sum over everything; a filter on the fetched rows
    // keeps rows out of the print and out of every sum.
    void csoportokEsSzuro() {
        auto a = adat(QStringLiteral("SELECT seq AS n, CONCAT('Tétel ', seq) AS nev, seq AS ar, "
                                     "CASE WHEN seq = 1 THEN NULL WHEN seq = 2 THEN '' WHEN seq <= 5 THEN "
                                     "'Béla' ELSE 'Éva' END AS csop "
                                     "FROM seq_1_to_9 ORDER BY (csop IS NOT NULL), csop, seq"));
        Jelentes j;
        lista(j);
        j.csoportMezo = QStringLiteral("csop");
        j.csoportFej.magassag = 6;
        j.csoportFej.kifejezes(
            0, 1, 100, 4,
            [](const Kornyezet& k) {
                return QStringLiteral("Csoport: [%1]").arg(k.szoveg(QStringLiteral("csop")));
            },
            BF(11));
        j.csoportLab.magassag = 6;
        j.csoportLab.felirat(0, 1, 30, 4, QStringLiteral("összesen"), B(9));
        j.csoportLab.darab(60, 1, 30, 4, Hatokor::Csoport, B(9));
        j.csoportLab.osszeg(150, 1, 40, 4, QStringLiteral("ar"), Hatokor::Csoport, B(9));
        j.setAdat(a.get());
        const QString pdf = m_mappa.filePath(QStringLiteral("csoport.pdf"));
        j.pdfbe(pdf);
        QString t = PdfKimenet::PdfSzoveg(pdf);
        QVERIFY(
            t.contains(QRegularExpression(QStringLiteral("Csoport: \\[\\][\\s\\S]*összesen\\s+2\\s+3\\s"))));
        QVERIFY(t.contains(
            QRegularExpression(QStringLiteral("Csoport: \\[Béla\\][\\s\\S]*összesen\\s+3\\s+12\\s"))));
        QVERIFY(t.contains(
            QRegularExpression(QStringLiteral("Csoport: \\[Éva\\][\\s\\S]*összesen\\s+4\\s+30\\s"))));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+9\\s+45"))));
        QCOMPARE(elofordul(t, QStringLiteral("Csoport:")), 3);

        // Only Béla's rows.
        j.szuro = [](const SorForras& s, int sor) {
            return s.szoveg(sor, s.mezoIndex(QStringLiteral("csop"))) == QStringLiteral("Béla");
        };
        j.pdfbe(pdf);
        t = PdfKimenet::PdfSzoveg(pdf);
        QCOMPARE(elofordul(t, QStringLiteral("Csoport:")), 1);
        QVERIFY(!t.contains(QStringLiteral("Tétel 1 ")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+3\\s+12"))));
    }

    // Sums of money kept in decimals are exact: the report adds the values the server sent, not
    // doubles, so a total that is exactly half a forint rounds away from zero as a single amount
    // of that size would.
    void pontosOsszeg_data() {
        QTest::addColumn<QString>("ertekek");
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<QString>("vart");
        QTest::newRow("fillerek, pontosan fél") << "224.48,4893.61,1434.41"
                                                << "DECIMAL(12,2)"
                                                << "6 553";
        QTest::newRow("negativ fél") << "-1.50,-1.00"
                                     << "DECIMAL(12,2)"
                                     << "-3";
        QTest::newRow("hat tizedes") << "0.333333,0.333333,0.333334"
                                     << "DECIMAL(20,6)"
                                     << "1";
        QTest::newRow("nagy egész forintok") << "499999999.00,499999999.00,1.00"
                                             << "DECIMAL(12,2)"
                                             << "999 999 999";
        QTest::newRow("lebegopontos oszlop") << "0.1,0.2,0.2"
                                             << "DOUBLE"
                                             << "1";
    }
    void pontosOsszeg() {
        QFETCH(QString, ertekek);
        QFETCH(QString, tipus);
        QFETCH(QString, vart);
        QStringList sorok;
        int n = 0;
        for (const QString& e : ertekek.split(QLatin1Char(',')))
            sorok
                << QStringLiteral("SELECT %1 AS n, 'x' AS nev, CAST(%2 AS %3) AS ar").arg(++n).arg(e, tipus);
        auto a = adat(sorok.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY n"));
        Jelentes j;
        lista(j);
        j.setAdat(a.get());
        const QString pdf = m_mappa.filePath(QStringLiteral("pontos.pdf"));
        j.pdfbe(pdf);
        const QString t = PdfKimenet::PdfSzoveg(pdf);
        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+%1\\s+%2\\n").arg(n).arg(vart))),
                 qPrintable(t));
    }

    // The roll: 74 mm wide, the length cut to what was printed, not a metre of paper; a longer
    // receipt gets a longer strip.
    void tekercs() {
        QList<double> hosszak;
        for (int n : {2, 20, 250}) {
            auto a =
                adat(QStringLiteral("SELECT seq AS n, 'Egri csillagok' AS nev, 100 AS ar FROM seq_1_to_%1")
                         .arg(n));
            Jelentes j;
            lista(j);
            j.oldalLab.engedelyezett = false;
            j.lapMeret = QPageSize(QSizeF(74, 1000), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
            j.margok = QMarginsF(0, 1, 0, 10);
            j.tekercs = true;
            j.setAdat(a.get());
            const QString pdf = m_mappa.filePath(QStringLiteral("tekercs%1.pdf").arg(n));
            const int oldalak = j.pdfbe(pdf);
            const QSizeF m = PdfKimenet::PdfLapMeret(pdf);
            QVERIFY2(qAbs(m.width() - 74) < 1, qPrintable(QString::number(m.width())));
            hosszak << m.height();
            const QString t = PdfKimenet::PdfSzoveg(pdf);
            QVERIFY(t.contains(QStringLiteral("Összesen")));
            // 250 rows of 5 mm do not fit on a metre: pages of a metre, no row cut off.
            QCOMPARE(oldalak, n == 250 ? 2 : 1);
            QCOMPARE(elofordul(t, QStringLiteral("Egri csillagok")), n);
        }
        QVERIFY2(qAbs(hosszak[2] - 1000) < 1, qPrintable(QString::number(hosszak[2])));
        QVERIFY2(hosszak[0] < 60, qPrintable(QString::number(hosszak[0])));
        // 18 more rows of 5 mm
        QVERIFY2(qAbs(hosszak[1] - hosszak[0] - 90) < 2,
                 qPrintable(QStringLiteral("%1 %2").arg(hosszak[0]).arg(hosszak[1])));
    }

    // Stopping from the progress callback leaves no file behind.
    void megallitas() {
        auto a = adat(QStringLiteral("SELECT seq AS n, 'x' AS nev, 1 AS ar FROM seq_1_to_1000"));
        Jelentes j;
        lista(j);
        j.setAdat(a.get());
        const QString pdf = m_mappa.filePath(QStringLiteral("megallitott.pdf"));
        int hivas = 0;
        QCOMPARE(j.pdfbe(pdf,
                         [&hivas](int kesz, int osszes) {
                             ++hivas;
                             return kesz < osszes / 2;
                         }),
                 -1);
        QVERIFY(hivas >= 2);
        QVERIFY(!QFile::exists(pdf));
    }

    // The simple book list prints the list on screen: its rows, its order, its count and price
    // total; with an item id it is that one item.
    void egyszeruKonyvLista() {
        m_db->exec(QStringLiteral("UPDATE tulajdonos SET tulajdonos='Kőszegi Városi Könyvtár', irsz='9730', "
                                  "varos='Kőszeg', telefon='94/123-456'"));
        m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, szerzo, cim, ar_vesz, torolve) VALUES "
                                  "(101, 1, 'Gárdonyi Géza', 'Egri csillagok', 2500, 'N'), (102, 1, 'Jókai "
                                  "Mór', 'Az arany ember', 1200, 'N'), "
                                  "(103, 1, 'Móricz Zsigmond', 'Légy jó mindhalálig', 1800, 'N'), (104, 2, "
                                  "'Kodály', 'Psalmus', 999, 'N')"));
        const QStringList sql{QStringLiteral("SELECT * FROM vw_konyv"), QStringLiteral("WHERE (tipus=1)"),
                              QStringLiteral("ORDER BY cim;")};
        PdfKimenet ki;
        auto r = rpt_Konyv::Keszit(QStringLiteral("Sorrend: Cím"), sql, -1);
        r->pdfbe(m_mappa.filePath(QStringLiteral("konyv.pdf")));
        QString t = PdfKimenet::PdfSzoveg(m_mappa.filePath(QStringLiteral("konyv.pdf")));
        QVERIFY(t.contains(QStringLiteral("Könyvek listája")));
        QVERIFY(t.contains(QStringLiteral("Sorrend: Cím")));
        QVERIFY(t.contains(QStringLiteral("Kőszegi Városi Könyvtár")));
        QVERIFY(t.contains(QStringLiteral("9730 Kőszeg")));
        QVERIFY(t.contains(QStringLiteral("QrKonyv")));
        QVERIFY(t.contains(QStringLiteral("Egyszerű lista nyomtatás")));
        QVERIFY(!t.contains(QStringLiteral("Psalmus")));
        QVERIFY(t.indexOf(QStringLiteral("Az arany ember")) < t.indexOf(QStringLiteral("Egri csillagok")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+3\\s+5 500"))));

        // The datasheet narrowing: one item; a WHERE line that ends the statement keeps its ';' last.
        r = rpt_Konyv::Keszit(QString(), sql, 102);
        QCOMPARE(r->Qry.sorok().at(1), QStringLiteral("WHERE (tipus=1) AND (konyv=102)"));
        QCOMPARE(rpt_Konyv::Keszit(QString(), {sql.at(0), QStringLiteral("WHERE (tipus=1);")}, 102)
                     ->Qry.sorok()
                     .at(1),
                 QStringLiteral("WHERE (tipus=1) AND (konyv=102);"));
        r->pdfbe(m_mappa.filePath(QStringLiteral("egy.pdf")));
        t = PdfKimenet::PdfSzoveg(m_mappa.filePath(QStringLiteral("egy.pdf")));
        QVERIFY(t.contains(QStringLiteral("Az arany ember")));
        QVERIFY(!t.contains(QStringLiteral("Egri csillagok")));
        QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+1\\s+1 200"))));
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_mappa;
};

QTEST_MAIN(TestJelentesMotor)
#include "tst_jelentesmotor.moc"
