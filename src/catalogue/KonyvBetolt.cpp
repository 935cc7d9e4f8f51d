/*
 * A window that loads catalogue items from delimited text. The text comes from a file, the
 * clipboard or a converted earlier database, and szovegOlvas normalises it and checks its header.
 * It then sits in Memo1 for corrections, and aBetoltExecute loads it through TetelBetoltes::Betolt
 * with progress shown. Two members carry state between loads: m_betoltott holds texts that were
 * loaded, or may have been, so a repeat asks first; m_maradek holds the staged rows of a load with
 * an unknown outcome, cleared before the next load. TetelekBetoltese cleans up old leftovers
 * before opening the window modally, and KonyvBetoltTelepit registers it on the main window.
 */
#include "catalogue/KonyvBetolt.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "catalogue/TetelBetoltes.h"
#include "catalogue/TetelMuveletek.h"
#include "main/Main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Throws LapindaHiba with the path and Qt's error text; nothing in this file catches it.
QByteArray fajlBajtok(const QString& ut) {
    QFile f(ut);
    if (!f.open(QIODevice::ReadOnly))
        throw LapindaHiba(QStringLiteral("A fájl nem olvasható: %1 (%2)").arg(ut, f.errorString()));
    return f.readAll();
}

} // namespace

Tfrm_KonyvBetolt::Tfrm_KonyvBetolt(int tipus, QWidget* parent)
    : ImportAblak(QStringLiteral("frm_KonyvBetolt"), QStringLiteral("Tételek betöltése"), parent),
      m_tipus(tipus) {
    aMegnyit = eszkoztarMuvelet("aMegnyit", QStringLiteral("Megnyit"), QStringLiteral("File megnyitása"),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    aVagolap =
        eszkoztarMuvelet("aVagolap", QStringLiteral("Vágólapról"), QString(), QKeySequence(Qt::Key_F3));
    aBetolt = eszkoztarMuvelet("aBetolt", QStringLiteral("Betöltés"), QStringLiteral("Betöltés indítása"),
                               QKeySequence(Qt::Key_F5));
    aKorabbi = eszkoztarMuvelet("aKorabbi", QStringLiteral("Korábbi verzióból"), QString(),
                                QKeySequence(Qt::Key_F6));
    aBezar = eszkoztarMuvelet("aBezar", QStringLiteral("Bezár"), QString(), QKeySequence(Qt::Key_Escape));

    // Page "Import": the file's path.
    auto* import = new QWidget(this);
    import->setObjectName(QStringLiteral("TabSheet1"));
    GroupBox1 = new QGroupBox(QStringLiteral("Lokális hálózat"), import);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* cimke = new QLabel(QStringLiteral("&File teljes elérési útja"), GroupBox1);
    cimke->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Read-only: the path changes only through the open dialog or a conversion.
    Edit1->setReadOnly(true);
    cimke->setBuddy(Edit1);
    Button1 = new QPushButton(QStringLiteral("&Megnyit"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    auto* sor = new QHBoxLayout;
    sor->addWidget(Edit1, 1);
    sor->addWidget(Button1);
    auto* gl = new QVBoxLayout(GroupBox1);
    gl->addWidget(cimke);
    gl->addLayout(sor);
    auto* il = new QVBoxLayout(import);
    il->addWidget(GroupBox1);
    il->addStretch(1);

    // Page "Betöltendő file": the text that will be loaded, open to corrections.

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(import, QStringLiteral("&Import"));
    PageControl1->addTab(Memo1, QStringLiteral("Betöltendő &file"));

    // The header's column names beside the pages.
    auto* oszlopok = new QWidget(this);
    auto* ol = new QVBoxLayout(oszlopok);
    ol->setContentsMargins(0, 0, 0, 0);
    auto* oszlopCimke = new QLabel(QStringLiteral("Me&zők"), oszlopok);
    ListBox1 = new QListWidget(oszlopok);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    oszlopCimke->setBuddy(ListBox1);
    ol->addWidget(oszlopCimke);
    ol->addWidget(ListBox1, 1);

    elrendez(PageControl1, oszlopok);

    muvelet(aMegnyit, this, &Tfrm_KonyvBetolt::aMegnyitExecute);
    muvelet(aVagolap, this, &Tfrm_KonyvBetolt::aVagolapExecute);
    muvelet(aBetolt, this, &Tfrm_KonyvBetolt::aBetoltExecute);
    muvelet(aKorabbi, this, &Tfrm_KonyvBetolt::aKorabbiExecute);
    muvelet(aBezar, this, &QDialog::reject);
    // The button and Ctrl+O run the same action.
    connect(Button1, &QPushButton::clicked, aMegnyit, &QAction::trigger);
}

void Tfrm_KonyvBetolt::szovegOlvas(const QString& nyers) {
    QString szoveg = nyers;
    // CRLF is replaced first, then lone CR; in the other order "a\r\nb" would become "a\n\nb"
    // instead of "a\nb".
    szoveg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    szoveg.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A blank first line leaves everything as it was, with no message.
    if (szoveg.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty()) return;
    const TetelBetoltes::Fejlec f = TetelBetoltes::FejlecOlvas(szoveg, TetelBetoltes::Oszlopok());
    ListBox1->clear();
    // The column list is filled even when the header has unknown names, so the operator sees what
    // was read.
    ListBox1->addItems(f.nevek);
    if (!f.ismeretlen.isEmpty()) {
        Seged::HibaUzenet(f.hiba(), this);
        // With unknown columns, Memo1 keeps its earlier text.
        return;
    }
    Memo1->setPlainText(szoveg);
    PageControl1->setCurrentWidget(Memo1);
    Memo1->setFocus();
    // Counts lines, header included: "h\na\nb" has 2 newlines + 1 = 3 lines, and "h\na\nb\n" also
    // gives 3.
    StatusBar1Panel0->setText(QStringLiteral("%1 sor").arg(szoveg.count(QLatin1Char('\n')) +
                                                           (szoveg.endsWith(QLatin1Char('\n')) ? 0 : 1)));
}

void Tfrm_KonyvBetolt::aMegnyitExecute() {
    // The dialog starts from the path already shown in Edit1.
    const QString fajl =
        Seged::FajlMegnyitas(this, QStringLiteral("File megnyitása"), Edit1->text(),
                             QStringLiteral("Szöveges állományok (*.txt *.csv);;Minden file (*)"));
    if (fajl.isEmpty()) return;
    Edit1->setText(fajl);
    szovegOlvas(TetelBetoltes::FajlSzoveg(fajlBajtok(fajl)));
}

void Tfrm_KonyvBetolt::aVagolapExecute() {
    szovegOlvas(QApplication::clipboard()->text());
}

void Tfrm_KonyvBetolt::dolgozik(bool igen) {
    ImportAblak::dolgozik(igen);
    // Besides ImportAblak's busy state, the page's own open button is disabled too.
    Button1->setEnabled(!igen);
}

void Tfrm_KonyvBetolt::aBetoltExecute() {
    const QString szoveg = Memo1->toPlainText();
    if (szoveg.section(QLatin1Char('\n'), 0, 0).trimmed().isEmpty()) return;
    // The text may have been corrected since it was read: its header is checked again.
    const TetelBetoltes::Fejlec f = TetelBetoltes::FejlecOlvas(szoveg, TetelBetoltes::Oszlopok());
    if (!f.ismeretlen.isEmpty()) {
        Seged::HibaUzenet(f.hiba(), this);
        return;
    }
    // Texts are compared exactly, so any correction in Memo1 makes the text count as new.
    if (m_betoltott.contains(szoveg) &&
        !Seged::Kerdes(QStringLiteral("Ezt a szöveget ebben az ablakban már betöltötte. Valóban betölti még "
                                      "egyszer? A tételek kétszer kerülnek a katalógusba."),
                       QStringLiteral("Megerősítés"), this))
        return;

    // Rows a load with an unknown outcome may have left staged go before anything else is staged.
    if (m_maradek) {
        TetelBetoltes::Takarit(*m_maradek);
        m_maradek.reset();
    }

    // The operator waits, but sees how far it got; nothing else may start meanwhile.
    dolgozik(true);
    StatusBar1Panel0->setText(QStringLiteral("Betöltés…"));
    // The status text gets painted, but user input is not processed during the load.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    TetelBetoltes::Eredmeny e;
    try {
        e = TetelBetoltes::Betolt(szoveg, m_tipus,
                                  [this](int kesz, int osszes) { sorHaladas(kesz, osszes); });
    } catch (...) {
        dolgozik(false);
        StatusBar1Panel0->clear();
        throw;
    }
    dolgozik(false);
    // An uncertain outcome counts as loaded for the repeat question, and its staged rows are kept
    // for cleanup before the next load.
    if (e.bizonytalan) {
        // Loading it again asks first: the items may be in the catalogue.
        m_betoltott.insert(szoveg);
        m_maradek = e.betoltes;
        StatusBar1Panel0->clear();
        Seged::HibaUzenet(e.hiba, this);
        return;
    }
    // A certain failure loads nothing, so the text is not remembered and may be loaded again
    // without a question.
    if (!e.hiba.isEmpty()) {
        StatusBar1Panel0->setText(QStringLiteral("Nem töltődött be semmi."));
        Seged::HibaUzenet(
            e.hiba + QStringLiteral("\nA szövegből semmi sem töltődött be; javítsa, és töltse be újra."),
            this);
        return;
    }
    m_betoltott.insert(szoveg);
    // Without a summary the count of registered rows is shown, otherwise the total of created
    // items.
    const int uj = e.osszesitesNelkul ? e.bejegyzett : e.letrejottOsszesen();
    StatusBar1Panel0->setText(QStringLiteral("Új tétel: %1").arg(uj));
    // The callback, which refreshes the list in the main window, runs only when new items came in.
    if (uj > 0 && m_betoltesUtan) m_betoltesUtan();
    Seged::Tajekoztat(TetelBetoltes::Uzenet(e), this);
}

void Tfrm_KonyvBetolt::aKorabbiExecute() {
    const QString fajl = Seged::FajlMegnyitas(this, QStringLiteral("Korábbi verzióból"), QString(),
                                              QStringLiteral("konyv.DB (konyv.DB)"));
    if (fajl.isEmpty()) return;
    const QString szoveg = TetelBetoltes::KorabbiSzoveg(fajl, m_tipus);
    // The converted text stays in the data folder, as the earlier version left it.
    const QString ut =
        QDir(Seged::AdatMappa())
            .filePath(QStringLiteral("lp") +
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) +
                      QStringLiteral(".csv"));
    QFile f(ut);
    // write returns -1 on failure; a failed open, write or flush all throw with the file's error
    // text.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(szoveg.toUtf8()) < 0 || !f.flush())
        throw LapindaHiba(QStringLiteral("A fájl nem írható: %1 (%2)").arg(ut, f.errorString()));
    f.close();
    Edit1->setText(ut);
    // Cleared first, because szovegOlvas leaves the list as it is when the first line is blank.
    ListBox1->clear();
    // The converted file is read back the same way as an opened file.
    szovegOlvas(TetelBetoltes::FajlSzoveg(fajlBajtok(ut)));
}

void TetelekBetoltese(int tipus, QWidget* parent, std::function<void()> betoltesUtan) {
    // Other workstations may be importing now: only what a lost import left long ago goes.
    TetelBetoltes::RegiekTakaritasa();
    Tfrm_KonyvBetolt w(tipus, parent);
    w.setBetoltesUtan(std::move(betoltesUtan));
    // exec blocks until the window closes; the window is destroyed on return.
    w.exec();
}

void KonyvBetoltTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aTetelBetolt"), [](Tfrm_Main& m) {
        const int tipus = TetelMuveletek::AktivTipus(m);
        // Without an active media type, nothing opens.
        if (tipus == 0) return;
        // `m` is captured by reference; the callback runs only during the modal exec inside this
        // handler, while the main window exists.
        TetelekBetoltese(tipus, &m, [&m] { m.listaFrissit(); });
    });
    // Items are loaded into a media type: the members tab has none.
    Tfrm_Main::FulFeltetelRegisztral(QStringLiteral("aTetelBetolt"), [](int slot) {
        // Returns an empty text for slots 0 to 4 and a reason text for any other slot.
        return slot >= 0 && slot < 5 ? QString() : QStringLiteral("csak a tételek fülein");
    });
}
