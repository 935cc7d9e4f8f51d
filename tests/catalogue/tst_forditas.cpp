// The interface-text hooks: everything comes back unchanged while the table is empty, the
// windows that call UrlapFordit really pass their texts through it, and the message wrappers
// reach the message boxes.
#include "support/AdatMappa.h"
#include "support/ModalVezerlo.h"
#include "support/ScriptedDialogs.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "catalogue/Datumbe.h"
#include "catalogue/Eredmeny.h"
#include "catalogue/Forditas.h"
#include "catalogue/Idoszak.h"
#include "catalogue/Radio.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

using testsupport::ScriptedDialogs;

namespace {

// A window with one text of every kind UrlapFordit looks at.
struct Minta {
    // Owns the other widgets through the layout, and the action through its parent.
    QWidget ablak;
    QLabel* label;
    QPushButton* gomb;
    QCheckBox* jelolo;
    QGroupBox* csoport;
    QTabWidget* fulek;
    QAction* muvelet;
    Minta() {
        ablak.setWindowTitle(QStringLiteral("Kölcsönzés"));
        auto* l = new QVBoxLayout(&ablak);
        label = new QLabel(QStringLiteral("Tag neve"));
        gomb = new QPushButton(QStringLiteral("Mégsem"));
        gomb->setToolTip(QStringLiteral("Bezárja az ablakot"));
        jelolo = new QCheckBox(QStringLiteral("Látszik"));
        csoport = new QGroupBox(QStringLiteral("Időszak"));
        fulek = new QTabWidget;
        fulek->addTab(new QWidget, QStringLiteral("Könyvek"));
        for (QWidget* w : std::initializer_list<QWidget*>{label, gomb, jelolo, csoport, fulek})
            l->addWidget(w);
        // The action is not in the layout, but the window is its parent.
        muvelet = new QAction(QStringLiteral("Töröl"), &ablak);
    }
    // The order here fixes the order of the expected list in tablaKicserel().
    QStringList szovegek() const {
        return {ablak.windowTitle(), label->text(),    gomb->text(),      gomb->toolTip(),
                jelolo->text(),      csoport->title(), fulek->tabText(0), muvelet->text()};
    }
};

} // namespace

class TstForditas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void uresTablaMindentMeghagy();
    void tablaKicserel();
    void ablakokAtadjakASzovegeiket_data();
    void ablakokAtadjakASzovegeiket();
    void forditottKerdes_data();
    void forditottKerdes();
    void forditottUzenetek();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstForditas::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    testsupport::UjAdatMappa(m_dir->path());
    // The table is global, so init() and cleanup() both empty it. A table set by one test cannot
    // leak into the next.
    ForditasTablaBeallit({});
}

void TstForditas::cleanup() {
    ForditasTablaBeallit({});
    m_dir.reset();
}

void TstForditas::uresTablaMindentMeghagy() {
    // The null string, an accented text and a short ASCII text all come back as they are.
    for (const QString& s : {QString(), QStringLiteral("Árvíztűrő tükörfúrógép"), QStringLiteral("OK")})
        QCOMPARE(Fordit(s), s);
    Minta m;
    const QStringList elotte = m.szovegek();
    UrlapFordit(&m.ablak);
    QCOMPARE(m.szovegek(), elotte);
    // A null window is accepted without a crash.
    UrlapFordit(nullptr);
}

void TstForditas::tablaKicserel() {
    ForditasTablaBeallit({{QStringLiteral("Kölcsönzés"), QStringLiteral("Loan")},
                          {QStringLiteral("Tag neve"), QStringLiteral("Member")},
                          {QStringLiteral("Mégsem"), QStringLiteral("Cancel")},
                          {QStringLiteral("Bezárja az ablakot"), QStringLiteral("Closes")},
                          {QStringLiteral("Látszik"), QStringLiteral("Visible")},
                          {QStringLiteral("Időszak"), QStringLiteral("Period")},
                          {QStringLiteral("Könyvek"), QStringLiteral("Books")},
                          {QStringLiteral("Töröl"), QStringLiteral("Delete")}});
    QCOMPARE(Fordit(QStringLiteral("Mégsem")), QStringLiteral("Cancel"));
    // The lookup is case-sensitive. The lower-case key is not in the table, so it comes back
    // unchanged.
    QCOMPARE(Fordit(QStringLiteral("mégsem")), QStringLiteral("mégsem"));
    Minta m;
    UrlapFordit(&m.ablak);
    // Each of the eight texts is replaced, in szovegek() order.
    QCOMPARE(m.szovegek(),
             QStringList({"Loan", "Member", "Cancel", "Closes", "Visible", "Period", "Books", "Delete"}));
}

void TstForditas::ablakokAtadjakASzovegeiket_data() {
    QTest::addColumn<QString>("urlap");
    QTest::newRow("frm_Datumbe") << "frm_Datumbe";
    QTest::newRow("frm_Idoszak") << "frm_Idoszak";
    QTest::newRow("frm_Radio") << "frm_Radio";
    QTest::newRow("frm_Eredmeny") << "frm_Eredmeny";
}

void TstForditas::ablakokAtadjakASzovegeiket() {
    QFETCH(QString, urlap);
    // One table serves all four forms, and each form is checked only for the keys it shows.
    ForditasTablaBeallit({{QStringLiteral("Mégsem"), QStringLiteral("Cancel")},
                          {QStringLiteral("Bezár"), QStringLiteral("Close")},
                          {QStringLiteral("Dátum megadása"), QStringLiteral("Date")},
                          {QStringLiteral("Intervallum"), QStringLiteral("Interval")}});
    QStringList latott;
    // Collects the title, the button texts and the group titles while the form is open. Escape
    // then closes it so the call below returns.
    modal::amikorNyitva(urlap, [&](QDialog* d) {
        latott << d->windowTitle();
        for (QPushButton* b : d->findChildren<QPushButton*>())
            latott << b->text();
        for (QGroupBox* g : d->findChildren<QGroupBox*>())
            latott << g->title();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QDate a = QDate::currentDate(), f = a;
    if (urlap == QLatin1String("frm_Datumbe")) {
        DatumMegadas(a);
        QVERIFY(latott.contains(QStringLiteral("Date")));
    } else if (urlap == QLatin1String("frm_Idoszak")) {
        IdoszakMegadas(a, f);
        QVERIFY(latott.contains(QStringLiteral("Interval")));
    } else if (urlap == QLatin1String("frm_Radio")) {
        OpcioValasztas(0, QStringLiteral("x,y"), QStringLiteral("c"), 1);
    } else {
        Tfrm_Eredmeny e;
        e.exec();
        QVERIFY(latott.contains(QStringLiteral("Close")));
    }
    // frm_Eredmeny is checked only for "Close"; the other forms must show "Cancel" instead of
    // "Mégsem".
    if (urlap != QLatin1String("frm_Eredmeny")) {
        // On failure the message lists every text seen, joined with '|'.
        QVERIFY2(latott.contains(QStringLiteral("Cancel")), qPrintable(latott.join(QLatin1Char('|'))));
        QVERIFY(!latott.contains(QStringLiteral("Mégsem")));
    }
}

void TstForditas::forditottKerdes_data() {
    QTest::addColumn<bool>("valasz");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TstForditas::forditottKerdes() {
    QFETCH(bool, valasz);
    ScriptedDialogs boxok;
    // The queued answer is what ForditottKerdes must return.
    boxok.answerKerdes(valasz);
    QCOMPARE(ForditottKerdes(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés")),
             valasz);
    QCOMPARE(boxok.shown().size(), 1);
    QCOMPARE(boxok.shown().first().kind, ScriptedDialogs::Kind::Kerdes);
    QCOMPARE(boxok.shown().first().caption, QStringLiteral("Megerősítés"));
    QCOMPARE(boxok.shown().first().text, QStringLiteral("Valóban töröljem a sort?"));
    // The question box uses the question icon.
    QCOMPARE(boxok.lastKerdesIkon(), Parbeszed::Ikon::Kerdes);
}

void TstForditas::forditottUzenetek() {
    ScriptedDialogs boxok;
    ForditottHiba(QStringLiteral("Kulcs megadása kötelező"));
    ForditottTajekoztat(QStringLiteral("A mentés elkészült."));
    QCOMPARE(boxok.texts(ScriptedDialogs::Kind::HibaUzenet),
             QStringList{QStringLiteral("Kulcs megadása kötelező")});
    QCOMPARE(boxok.texts(ScriptedDialogs::Kind::Tajekoztat),
             QStringList{QStringLiteral("A mentés elkészült.")});
    // Captions in the order the boxes were shown: "Hiba" for the error, then "Üzenet" for the
    // information message.
    QCOMPARE(boxok.shown().at(0).caption, QStringLiteral("Hiba"));
    QCOMPARE(boxok.shown().at(1).caption, QStringLiteral("Üzenet"));
}

QTEST_MAIN(TstForditas)
#include "tst_forditas.moc"
