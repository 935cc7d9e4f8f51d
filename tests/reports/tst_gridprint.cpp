// The grid print against a real library database holding the demo library: the main window's
// "Nyomtat" (Ctrl+P) on the music and members tabs prints the tab's grid as it stands (visible
// columns in display order, the rows in the grid's order and texts, the row count) on a landscape
// page without asking how; an empty list still prints its header, summary and footer; the columns
// share the page as they share the grid.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/PdfKimenet.h"
#include "support/TestDatabase.h"

#include "DemoAdatok.h"
#include "Telepites.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "core/Verzio.h"
#include "main/Main.h"
#include "reports/rptGridPrint.h"
#include "ui/Alkalmazas.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::PdfKimenet;
using testsupport::TestDatabase;

namespace {

const QString kElhagy = QStringLiteral("…");

// Finds `cella` in `sor` from `tol` on: whole; its first words when it wraps in its column (the
// rest stands on the lines under it); or shortened with an ellipsis as a column too narrow to wrap
// prints it. The position after it, or -1.
int cellaHelye(const QString& sor, const QString& cella, int tol) {
    const int i = int(sor.indexOf(cella, tol));
    if (i >= 0) return i + int(cella.size());
    for (qsizetype k = cella.size() - 1; k >= 1; --k) {
        // Lines break between words and after a hyphen.
        if (cella.at(k) != QLatin1Char(' ') && cella.at(k - 1) != QLatin1Char('-')) continue;
        const QRegularExpression eleje(QRegularExpression::escape(cella.left(k).trimmed()) +
                                       QStringLiteral("(?=\\s|$)"));
        const auto m = eleje.match(sor, tol);
        if (m.hasMatch()) return int(m.capturedEnd());
    }
    for (qsizetype k = cella.size() - 1; k >= 1; --k) {
        const int j = int(sor.indexOf(cella.left(k) + kElhagy, tol));
        if (j >= 0) return j + int(k) + 1;
    }
    return -1;
}

// Whether the line holds the non-empty cells in this order.
bool sorbanVan(const QString& sor, const QStringList& cellak) {
    int tol = 0;
    for (const QString& c : cellak) {
        if (c.trimmed().isEmpty()) continue;
        tol = cellaHelye(sor, c.trimmed(), tol);
        if (tol < 0) return false;
    }
    return true;
}

// Non-breaking spaces (the locale's thousands separator) come out of pdftotext as plain ones.
QString sima(QString s) {
    return s.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

// The grid as the librarian sees it: the titles and the cell texts of the visible columns in
// display order, the texts as the grid's delegate paints them.
struct Latvany {
    QStringList fejek;
    QList<QStringList> sorok;
};
Latvany latvany(const QTableView& v) {
    Latvany l;
    const QHeaderView* h = v.horizontalHeader();
    QList<int> oszlopok;
    for (int i = 0; i < h->count(); ++i) {
        const int c = h->logicalIndex(i);
        if (h->isSectionHidden(c)) continue;
        oszlopok << c;
        l.fejek << v.model()->headerData(c, Qt::Horizontal).toString();
    }
    const auto* d = qobject_cast<const QStyledItemDelegate*>(v.itemDelegate());
    for (int r = 0; r < v.model()->rowCount(); ++r) {
        QStringList s;
        for (int c : oszlopok) {
            const QVariant x = v.model()->index(r, c).data();
            s << sima(d && x.isValid() ? d->displayText(x, v.locale()) : x.toString());
        }
        l.sorok << s;
    }
    return l;
}

// Checks that the printed text holds the headings on one line and then every row, in order, each
// on its own line; returns a message, empty when it does.
QString egyezik(const QString& szoveg, const Latvany& l) {
    const QStringList sorok = sima(szoveg).split(QLatin1Char('\n'));
    int i = 0;
    while (i < sorok.size() && !sorbanVan(sorok[i], l.fejek))
        ++i;
    if (i == sorok.size()) return QStringLiteral("headings not found: ") + l.fejek.join(QLatin1Char('|'));
    ++i;
    for (int r = 0; r < l.sorok.size(); ++r) {
        while (i < sorok.size() && !sorbanVan(sorok[i], l.sorok[r]))
            ++i;
        if (i == sorok.size())
            return QStringLiteral("row %1 not found in order: ").arg(r) + l.sorok[r].join(QLatin1Char('|'));
        ++i;
    }
    return QString();
}

int elofordul(const QString& szoveg, const QRegularExpression& re) {
    return int(szoveg.count(re));
}

} // namespace

class TstGridPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void szelessegek_data();
    void szelessegek();
    void foablakZeneEsTagok();
    void uresLista();
    void tetelFulek();
    void oszlopOsszeg();
    void hosszuSzovegekTordelve();

private:
    std::unique_ptr<Tfrm_Main> foablak() {
        auto m = std::make_unique<Tfrm_Main>();
        if (m->inditasSikertelen()) return nullptr;
        m->show();
        m->activateWindow();
        if (!QTest::qWaitForWindowActive(m.get())) return nullptr;
        return m;
    }
    // Ctrl+P in the active tab's grid; no dialog may ask anything.
    void ctrlP(Tfrm_Main& m) {
        auto semmi = modal::amikorNyitva(QString(), [](QDialog* d) { QFAIL(qPrintable(d->objectName())); });
        QTableView* v = m.racs(m.fulSlot(m.aktivFul()));
        v->setFocus();
        QTest::keyClick(v, Qt::Key_P, Qt::ControlModifier);
        QTest::qWait(20);
        semmi.leallit();
        QVERIFY(!semmi.megjelent());
    }

    std::unique_ptr<QTemporaryDir> m_adatMappa;
    std::unique_ptr<TestDatabase> m_db;
};

void TstGridPrint::initTestCase() {
    MindentTelepit();
    m_adatMappa = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_adatMappa->path());
    m_db = std::make_unique<TestDatabase>(QStringLiteral("gp"), QStringLiteral("fixture"));
    QSqlDatabase d = m_db->db();
    maint::DemoAdatok::betolt(d);
    Profilok::UjProfilIr(m_db->conStr(QStringLiteral("Teszt")));
    Tfrm_Main::Kapcsolodik(m_db->conStr(QStringLiteral("Teszt")));
}

void TstGridPrint::cleanupTestCase() {
    m_db.reset();
    m_adatMappa.reset();
}

// Each column gets its pixel width's share of 838 units (rounded, halves to even), 4 units apart;
// columns wider than the grid are shrunk together so that the last one still ends on the page.
void TstGridPrint::szelessegek_data() {
    QTest::addColumn<QList<int>>("px");
    QTest::addColumn<int>("racs");
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("w");
    QTest::newRow("arányos") << QList<int>{100, 200, 300} << 700 << QList<double>{0, 124, 367}
                             << QList<double>{120, 239, 359};
    QTest::newRow("fél párosra") << QList<int>{1, 3, 5} << 1676 << QList<double>{0, 4, 10}
                                 << QList<double>{0, 2, 2};
    QTest::newRow("szélesebb a rácsnál")
        << QList<int>{600, 600} << 700 << QList<double>{0, 419} << QList<double>{415, 415};
}

void TstGridPrint::szelessegek() {
    QFETCH(QList<int>, px);
    QFETCH(int, racs);
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, w);
    Adathalmaz ures;
    TqrGridPrint::Racs r;
    r.forras = &ures;
    r.szelesseg = racs;
    r.szoveg = [](int, int) { return QString(); };
    for (int i = 0; i < px.size(); ++i)
        r.oszlopok.append(
            {QStringLiteral("m%1").arg(i), QStringLiteral("M%1").arg(i), px[i], Jel::Igazitas::Bal, i});
    TqrGridPrint g(r, QStringLiteral("Próba"), 8, QString(), QString());
    const double mm = TqrGridPrint::FekvoSzelesseg / TqrGridPrint::Egysegek;
    QCOMPARE(g.helyek().size(), px.size());
    for (int i = 0; i < px.size(); ++i) {
        QVERIFY2(qAbs(g.helyek()[i].x - x[i] * mm) < 1e-6, qPrintable(QString::number(g.helyek()[i].x / mm)));
        QVERIFY2(qAbs(g.helyek()[i].w - w[i] * mm) < 1e-6, qPrintable(QString::number(g.helyek()[i].w / mm)));
    }
    QVERIFY(g.helyek().last().x + g.helyek().last().w <= TqrGridPrint::FekvoSzelesseg + 1e-6);
}

// Ctrl+P on the music tab: the grid with a column moved and one hidden, under the title "Zene"
// and the list's order; on the members tab "Tagok" without a subtitle. Always the preview.
void TstGridPrint::foablakZeneEsTagok() {
    PdfKimenet ki;
    auto m = foablak();
    QVERIFY(m);
    auto a = [&m](const char* n) { return m->muvelet(QString::fromLatin1(n)); };

    a("aCDZene")->trigger();
    QCOMPARE(m->fulSlot(m->aktivFul()), 1);
    QVERIFY(a("aNyomtat")->isEnabled());
    QCOMPARE(a("aNyomtat")->toolTip(), QStringLiteral("Egyszerű lista nyomtatás"));
    m->Rendez(QStringLiteral("cim"), QStringLiteral("Album címe"), m->aktivFul());
    QTableView* v = m->racs(1);
    QHeaderView* h = v->horizontalHeader();
    const auto* modell = v->model();
    int kiado = -1, szerzo = -1;
    for (int c = 0; c < modell->columnCount(); ++c) {
        const QString t = modell->headerData(c, Qt::Horizontal).toString();
        if (t == QStringLiteral("Kiadó")) kiado = c;
        if (t == QStringLiteral("Szerző")) szerzo = c;
    }
    QVERIFY(kiado >= 0 && szerzo >= 0);
    h->moveSection(h->visualIndex(kiado), 1);
    h->hideSection(szerzo);
    const int sorok = m->Qry->rekordSzam();
    QVERIFY(sorok >= 5);

    ctrlP(*m);
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(ki.munkak()[0].fajta, PdfKimenet::Fajta::Elonezet);
    QCOMPARE(ki.munkak()[0].cim, QStringLiteral("Zene"));
    const QString pdf = ki.munkak()[0].pdf;
    PdfKimenet::Megtart(pdf, QStringLiteral("gridprint_zene"));
    const QSizeF lap = PdfKimenet::PdfLapMeret(pdf);
    QVERIFY2(qAbs(lap.width() - 297) < 1 && qAbs(lap.height() - 210) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(lap.width()).arg(lap.height())));
    const QString t = ki.szoveg();
    const Latvany l = latvany(*v);
    QCOMPARE(l.sorok.size(), sorok);
    QVERIFY(!l.fejek.contains(QStringLiteral("Szerző")));
    QCOMPARE(l.fejek.indexOf(QStringLiteral("Kiadó")), 1);
    const QString hiba = egyezik(t, l);
    QVERIFY2(hiba.isEmpty(), qPrintable(hiba + QStringLiteral("\n") + t));
    QVERIFY(!t.contains(QRegularExpression(QStringLiteral("\\bSzerző\\b"))));
    QVERIFY(t.contains(QStringLiteral("Sorrend: Album címe")));
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+sorok száma: %1\\s").arg(sorok))));
    // The footer: the application's title, one print time per page, the layout code.
    const int oldalak = PdfKimenet::PdfOldalak(pdf);
    QCOMPARE(elofordul(t, QRegularExpression(QStringLiteral("\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d"))),
             oldalak);
    QCOMPARE(elofordul(t, QRegularExpression(QStringLiteral("qrGridPrint"))), oldalak);
    const QString app = Lapinda::AlkalmazasCim(Beall.AdatbazisNev);
    QVERIFY(!app.isEmpty());
    QCOMPARE(elofordul(t, QRegularExpression(QStringLiteral("(^|\\n)") + QRegularExpression::escape(app) +
                                             QStringLiteral("\\s"))),
             oldalak);
    QVERIFY(t.contains(QStringLiteral("oldal: 1")));

    // The members tab.
    a("aTagok")->trigger();
    QCOMPARE(m->fulSlot(m->aktivFul()), int(Tfrm_Main::TagokSlot));
    QVERIFY(a("aNyomtat")->isEnabled());
    ctrlP(*m);
    QCOMPARE(ki.munkak().size(), 2);
    QCOMPARE(ki.munkak()[1].fajta, PdfKimenet::Fajta::Elonezet);
    QCOMPARE(ki.munkak()[1].cim, QStringLiteral("Tagok"));
    PdfKimenet::Megtart(ki.munkak()[1].pdf, QStringLiteral("gridprint_tagok"));
    const QString tt = ki.szoveg();
    const Latvany lt = latvany(*m->racs(Tfrm_Main::TagokSlot));
    QCOMPARE(lt.sorok.size(), m->QryUgyf->rekordSzam());
    QVERIFY(lt.sorok.size() >= 3);
    const QString hibaT = egyezik(tt, lt);
    QVERIFY2(hibaT.isEmpty(), qPrintable(hibaT + QStringLiteral("\n") + tt));
    QVERIFY(!tt.contains(QStringLiteral("Sorrend")));
    QVERIFY(tt.contains(
        QRegularExpression(QStringLiteral("Összesen\\s+sorok száma: %1\\s").arg(m->QryUgyf->rekordSzam()))));
    m->close();
}

// A search that finds no member: the page still has the title, the headings, the summary with 0
// rows and the footer.
void TstGridPrint::uresLista() {
    PdfKimenet ki;
    auto m = foablak();
    QVERIFY(m);
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    m->keresoMezo()->setText(QStringLiteral("qqxxzz"));
    m->keresesBefejez();
    QCOMPARE(m->QryUgyf->rekordSzam(), 0);
    ctrlP(*m);
    QCOMPARE(ki.munkak().size(), 1);
    QCOMPARE(PdfKimenet::PdfOldalak(ki.munkak()[0].pdf), 1);
    const QString t = ki.szoveg();
    QVERIFY(t.contains(QStringLiteral("Tagok")));
    const Latvany l = latvany(*m->racs(Tfrm_Main::TagokSlot));
    QVERIFY(l.sorok.isEmpty());
    const QString hiba = egyezik(t, l);
    QVERIFY2(hiba.isEmpty(), qPrintable(hiba + QStringLiteral("\n") + t));
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+sorok száma: 0\\s"))));
    QVERIFY(t.contains(QStringLiteral("qrGridPrint")));
    QVERIFY(t.contains(QStringLiteral("oldal: 1")));
    m->close();
}

// "Nyomtat" on every other item tab: its grid under the tab's title and the list's order.
void TstGridPrint::tetelFulek() {
    PdfKimenet ki;
    auto m = foablak();
    QVERIFY(m);
    const struct {
        const char* muvelet;
        int slot;
        const char* cim;
    } esetek[] = {{"aCDZene", 1, "Zene"},
                  {"aCDVideo", 2, "Video"},
                  {"aKotta", 3, "Kották"},
                  {"aFolyoirat", 4, "Folyóiratok"}};
    int munkak = 0;
    for (const auto& e : esetek) {
        if (m->fulIndex(e.slot) == Tfrm_Main::NincsFul) continue;
        QAction* ful = m->muvelet(QString::fromLatin1(e.muvelet));
        QVERIFY2(ful, e.muvelet);
        ful->trigger();
        QCOMPARE(m->fulSlot(m->aktivFul()), e.slot);
        m->muvelet(QStringLiteral("aNyomtat"))->trigger();
        QCOMPARE(ki.munkak().size(), ++munkak);
        QCOMPARE(ki.munkak().last().cim, QString::fromUtf8(e.cim));
        const QString t = ki.szoveg();
        QVERIFY2(t.contains(m->allapotSzoveg(2)), qPrintable(m->allapotSzoveg(2)));
        const QString hiba = egyezik(t, latvany(*m->racs(e.slot)));
        QVERIFY2(hiba.isEmpty(), qPrintable(hiba));
        QVERIFY(
            t.contains(QRegularExpression(QStringLiteral("sorok száma: %1\\s").arg(m->Qry->rekordSzam()))));
    }
    QVERIFY(munkak >= 2);
    m->close();
}

// A total field that is a column of the grid: its sum stands in the summary under that column, next
// to the row count.
void TstGridPrint::oszlopOsszeg() {
    auto m = foablak();
    QVERIFY(m);
    m->muvelet(QStringLiteral("aTagok"))->trigger();
    Adathalmaz* u = m->QryUgyf;
    QVERIFY(u->rekordSzam() > 0);
    qlonglong db = 0;
    const int c = u->mezoIndex(QStringLiteral("db"));
    QVERIFY(c >= 0);
    for (int r = 0; r < u->rekordSzam(); ++r)
        db += u->ertek(r, c).toLongLong();
    QVERIFY(db > 0);
    auto g = rptGridPrint::Keszit(*m->racs(Tfrm_Main::TagokSlot), QStringLiteral("Tagok"), 8,
                                  QStringLiteral("db"), QString());
    QTemporaryDir mappa;
    const QString f = mappa.filePath(QStringLiteral("osszeg.pdf"));
    g->pdfbe(f);
    const QString t = PdfKimenet::PdfSzoveg(f);
    QVERIFY2(t.contains(QRegularExpression(
                 QStringLiteral("Összesen\\s+sorok száma: %1\\s+%2\\n").arg(u->rekordSzam()).arg(db))),
             qPrintable(t.right(600)));
    m->close();
}

// Long titles and performers wrap in their columns instead of being cut: every word reaches the
// paper, each row grows as its texts need, rows that do not fit go to the next page whole, and
// every page ends with its footer.
void TstGridPrint::hosszuSzovegekTordelve() {
    constexpr int N = 40;
    m_db->exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, szerkeszto, szerzo) SELECT 900000 + seq, 2, "
        "CONCAT('Hosszú album ', seq, ': a teljes felvétel minden tétele két lemezen, a rádió "
        "archívumából újra kiadva, bőséges kísérőfüzettel és a karmester jegyzeteivel, Albumvég', seq), "
        "CONCAT('Előadó ', seq, ' és a Magyar Rádió Szimfonikus Zenekara, Énekkara, Gyermekkara és "
        "vendégszólistái, Előadóvég', seq), 'Kodály Zoltán' FROM seq_1_to_40"));
    const auto takarit =
        qScopeGuard([this] { m_db->exec(QStringLiteral("DELETE FROM konyv WHERE konyv > 900000")); });
    auto m = foablak();
    QVERIFY(m);
    m->muvelet(QStringLiteral("aCDZene"))->trigger();
    m->Rendez(QStringLiteral("cim"), QStringLiteral("Album címe"), m->aktivFul());
    const int sorok = m->Qry->rekordSzam();
    QVERIFY(sorok > N);
    auto g = rptGridPrint::Keszit(*m->racs(1), QStringLiteral("Zene"), 8, QStringLiteral("COUNT"),
                                  m->allapotSzoveg(2));
    QTemporaryDir mappa;
    const QString f = mappa.filePath(QStringLiteral("hosszu.pdf"));
    const int oldalak = g->pdfbe(f);
    PdfKimenet::Megtart(f, QStringLiteral("gridprint_hosszu"));
    const QString t = PdfKimenet::PdfSzoveg(f);
    QVERIFY2(!t.contains(kElhagy), qPrintable(t.left(3000)));
    for (int i = 1; i <= N; ++i) {
        for (const QString& veg : {QStringLiteral("Albumvég%1").arg(i), QStringLiteral("Előadóvég%1").arg(i)})
            QVERIFY2(elofordul(t, QRegularExpression(QStringLiteral("\\b%1\\b").arg(veg))) == 1,
                     qPrintable(veg));
    }
    // A wrapped title takes several lines, under its first one.
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Hosszú album 7:[^\\n]*\\n[\\s\\S]*Albumvég7\\b"))));
    const QStringList lapok = t.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(lapok.size(), oldalak);
    QVERIFY(oldalak >= 2);
    for (int i = 0; i < lapok.size(); ++i) {
        QVERIFY2(lapok[i].contains(QStringLiteral("oldal: %1").arg(i + 1)), qPrintable(lapok[i].right(300)));
        QVERIFY(lapok[i].contains(QStringLiteral("qrGridPrint")));
        // The footer is the page's last text: no row runs over it.
        const QString vege = lapok[i].trimmed().section(QLatin1Char('\n'), -1);
        QVERIFY2(vege.contains(QStringLiteral("qrGridPrint")), qPrintable(lapok[i].right(600)));
    }
    QVERIFY(t.contains(QRegularExpression(QStringLiteral("Összesen\\s+sorok száma: %1\\s").arg(sorok))));
    m->close();
}

int main(int argc, char* argv[]) {
    Alkalmazas app(argc, argv);
    TstGridPrint tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_gridprint.moc"
