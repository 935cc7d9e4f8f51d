/*
 * Shows a report's pages in a print preview and runs its drawing, printing and PDF saving, with a
 * progress window over each long drawing. JelentesRajzolas wraps Jelentes::rajzol in a Halad,
 * whose callback moves the progress dialog and tells the drawing to stop once the user cancels.
 * The preview's paintRequested signal calls JelentesRajzolas whenever the widget needs its pages
 * again. Tfrm_Elonezet owns the one QPrinter the preview formats for. Its tool bar actions page,
 * zoom, print through the current JelentesKimenet and save a PDF: pdfMentes proposes a name built
 * from the title and passes the chosen file to pdfMent.
 */
#include "reports/Elonezet.h"

#include "core/Beall.h"
#include "core/Jelentes.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "reports/JelentesKimenet.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The progress window of a long drawing: shown once the work takes longer than a moment,
// "Megállít" stops it.
class Halad {
public:
    // The 0..0 range makes the dialog a busy indicator until the first callback gives it a real
    // maximum.
    Halad(const QString& szoveg, QWidget* parent)
        : m_ablak(szoveg, QStringLiteral("Megállít"), 0, 0, parent) {
        m_ablak.setObjectName(QStringLiteral("frm_Halad"));
        m_ablak.setWindowTitle(QStringLiteral("Nyomtatás"));
        m_ablak.setWindowModality(Qt::ApplicationModal);
        // The window appears only when the work runs past 400 ms, so short drawings never flash
        // it.
        m_ablak.setMinimumDuration(400);
        // Without auto reset and auto close, reaching the maximum neither hides the window nor
        // clears wasCanceled; only the destructor hides it.
        m_ablak.setAutoReset(false);
        m_ablak.setAutoClose(false);
    }
    ~Halad() {
        // Gone before whatever comes next (a message, the pages), and the window it stood over has
        // the focus again: a shortcut reaches only the active window.
        if (!m_ablak.isVisible()) return;
        m_ablak.hide();
        if (QWidget* w = m_ablak.parentWidget()) w->window()->activateWindow();
    }
    Halad(const Halad&) = delete;
    Halad& operator=(const Halad&) = delete;
    // The lambda captures this, so it may be used only while this Halad lives. Both callers keep
    // it inside the Halad's scope. With kesz 3 and osszes 10 the bar shows 30%. After "Megállít"
    // it returns false, so the drawing can stop.
    Jel::Jelentes::Halado fv() {
        return [this](int kesz, int osszes) {
            m_ablak.setMaximum(osszes);
            m_ablak.setValue(kesz);
            return !m_ablak.wasCanceled();
        };
    }

private:
    QProgressDialog m_ablak;
};

} // namespace

// The Halad is destroyed on return, so its window is hidden and the parent window reactivated
// before the caller shows anything else.
int JelentesRajzolas(Jel::Jelentes& j, QPagedPaintDevice& eszkoz, QWidget* parent) {
    Halad h(QStringLiteral("%1: oldalak készítése…").arg(j.cim), parent);
    return j.rajzol(eszkoz, h.fv());
}

namespace {

// A file name from the report's title: letters, digits, blanks, '-' and '_' only.
QString fajlNev(const QString& cim) {
    // Each character outside the allowed set becomes '_'. For example, "Lejárt 2/3" becomes
    // "Lejárt 2_3".
    QString n;
    for (QChar c : cim)
        n += (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
                 ? c
                 : QLatin1Char('_');
    // Trims the ends and collapses runs of blanks, so "  a   b " becomes "a b". A title of only
    // blanks ends up empty here and falls back to "jelentes.pdf".
    n = n.simplified();
    return (n.isEmpty() ? QStringLiteral("jelentes") : n) + QStringLiteral(".pdf");
}

} // namespace

Tfrm_Elonezet::Tfrm_Elonezet(Jel::Jelentes& j, const QString& nyomtato, QWidget* parent)
    : FormAlap(QStringLiteral("frm_Elonezet"), parent, true), m_j(j), m_nyomtato(nyomtato) {
    setWindowTitle(QStringLiteral("Nyomtatási kép: %1").arg(j.cim));
    // The printer is named only when a name was given; otherwise Qt's default printer is used.
    // m_nyomtato keeps the name exactly as passed.
    m_printer = new QPrinter(QPrinter::HighResolution);
    if (!nyomtato.isEmpty()) m_printer->setPrinterName(nyomtato);
    m_printer->setDocName(j.cim);

    auto* eszkoztar = new QToolBar(this);
    eszkoztar->setObjectName(QStringLiteral("ToolBar1"));
    eszkoztar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The preview lays its pages out for m_printer, so page size and count follow that printer.
    m_nezet = new QPrintPreviewWidget(m_printer, this);
    m_nezet->setObjectName(QStringLiteral("Elonezet"));
    m_oldal = new QLabel(this);
    m_oldal->setObjectName(QStringLiteral("lblOldal"));

    // Each action is added both to the dialog and to the tool bar. With WindowShortcut context,
    // its keys work while the focus is inside the preview widget. The tooltip shows only the first
    // shortcut, e.g. "Nyomtatás (Ctrl+P)".
    auto uj = [this, eszkoztar](const char* nev, const QString& felirat, const QList<QKeySequence>& gyors) {
        auto* a = new QAction(felirat, this);
        a->setObjectName(QString::fromLatin1(nev));
        a->setShortcuts(gyors);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(gyors.isEmpty()
                          ? felirat
                          : felirat + QStringLiteral(" (") +
                                gyors.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        addAction(a);
        eszkoztar->addAction(a);
        return a;
    };
    QAction* aNyomtat = uj("aNyomtat", QStringLiteral("Nyomtatás"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    QAction* aPdf = uj("aPdf", QStringLiteral("PDF mentése"), {QKeySequence(Qt::CTRL | Qt::Key_S)});
    eszkoztar->addSeparator();
    QAction* aElso = uj("aElso", QStringLiteral("Első oldal"), {QKeySequence(Qt::CTRL | Qt::Key_Home)});
    QAction* aElozo = uj("aElozo", QStringLiteral("Előző oldal"), {QKeySequence(Qt::Key_PageUp)});
    QAction* aKovetkezo =
        uj("aKovetkezo", QStringLiteral("Következő oldal"), {QKeySequence(Qt::Key_PageDown)});
    QAction* aUtolso = uj("aUtolso", QStringLiteral("Utolsó oldal"), {QKeySequence(Qt::CTRL | Qt::Key_End)});
    eszkoztar->addSeparator();
    // The second sequence lets a plain + zoom too; the tooltip names only Ctrl++.
    QAction* aNagyit = uj("aNagyit", QStringLiteral("Nagyítás"),
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::Key_Plus)});
    QAction* aKicsinyit = uj("aKicsinyit", QStringLiteral("Kicsinyítés"),
                             {QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::Key_Minus)});
    QAction* aEgesz = uj("aEgeszOldal", QStringLiteral("Egész oldal"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    QAction* aSzeles =
        uj("aOldalszelesseg", QStringLiteral("Oldalszélesség"), {QKeySequence(Qt::CTRL | Qt::Key_W)});
    eszkoztar->addSeparator();
    QAction* aBezar = uj("aBezar", QStringLiteral("Bezár"), {});

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(eszkoztar);
    l->addWidget(m_nezet, 1);
    // The page number under the pages, where a narrow window's tool bar cannot hide it.
    m_oldal->setContentsMargins(6, 2, 6, 2);
    l->addWidget(m_oldal);

    // Runs each time the preview rebuilds its pages, drawing onto the printer the widget passes
    // in.
    connect(m_nezet, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { JelentesRajzolas(m_j, *p, this); });
    connect(m_nezet, &QPrintPreviewWidget::previewChanged, this, &Tfrm_Elonezet::allapotFrissit);
    muvelet(aNyomtat, this, &Tfrm_Elonezet::nyomtat);
    muvelet(aPdf, this, &Tfrm_Elonezet::pdfMentes);
    muvelet(aElso, [this] {
        m_nezet->setCurrentPage(1);
        allapotFrissit();
    });
    muvelet(aElozo, [this] {
        // Clamped at 1 so "Előző oldal" on the first page stays there.
        m_nezet->setCurrentPage(std::max(1, m_nezet->currentPage() - 1));
        allapotFrissit();
    });
    muvelet(aKovetkezo, [this] {
        // Clamped at pageCount, so on the last of 5 pages "Következő oldal" stays on 5.
        m_nezet->setCurrentPage(std::min(m_nezet->pageCount(), m_nezet->currentPage() + 1));
        allapotFrissit();
    });
    muvelet(aUtolso, [this] {
        m_nezet->setCurrentPage(m_nezet->pageCount());
        allapotFrissit();
    });
    // Each press scales the view by 1.25, and zooming out divides by the same factor.
    muvelet(aNagyit, [this] { m_nezet->zoomIn(1.25); });
    muvelet(aKicsinyit, [this] { m_nezet->zoomOut(1.25); });
    muvelet(aEgesz, [this] { m_nezet->fitInView(); });
    muvelet(aSzeles, [this] { m_nezet->fitToWidth(); });
    // Closes the modal preview with a rejected result.
    muvelet(aBezar, [this] { reject(); });
    resize(1000, 620);
}

// The preview holds a pointer to m_printer, so it is deleted first. Deleting a child widget
// removes it from its parent, so the dialog does not delete it a second time.
Tfrm_Elonezet::~Tfrm_Elonezet() {
    delete m_nezet;
    delete m_printer;
}

// Shows, for example, "  oldal: 2 / 5".
void Tfrm_Elonezet::allapotFrissit() {
    m_oldal->setText(
        QStringLiteral("  oldal: %1 / %2").arg(m_nezet->currentPage()).arg(m_nezet->pageCount()));
}

// Goes through JelentesKimenet::aktualis, so a replaced output receives the job. The name is
// passed as given, because nyomtat resolves it itself.
void Tfrm_Elonezet::nyomtat() {
    JelentesKimenet::aktualis().nyomtat(m_j, m_nyomtato);
}

// The check ignores case, so "a.PDF" is kept as it is, while "a" becomes "a.pdf".
void Tfrm_Elonezet::pdfMent(const QString& fajl) {
    QString cel = fajl;
    if (!cel.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) cel += QStringLiteral(".pdf");
    int oldalak = 0;
    {
        // The progress window is gone before the message: it must neither stand over it nor keep
        // the focus from the preview.
        Halad h(QStringLiteral("%1: PDF készítése…").arg(m_j.cim), this);
        // pdfbe returns the pages written, or a negative value when stopped. A stopped save shows
        // no message.
        oldalak = m_j.pdfbe(cel, h.fv());
    }
    if (oldalak >= 0)
        Seged::Tajekoztat(QStringLiteral("A jelentés elmentve: %1").arg(QDir::toNativeSeparators(cel)), this);
}

// Falls back to the documents folder when PdfUtvonal is unset or no longer exists.
void Tfrm_Elonezet::pdfMentes() {
    QString mappa = Beall.PdfUtvonal;
    if (mappa.isEmpty() || !QDir(mappa).exists()) mappa = Seged::DokumentumMappa();
    const QString fajl =
        Seged::FajlMentes(this, QStringLiteral("PDF mentése"), QDir(mappa).filePath(fajlNev(m_j.cim)),
                          QStringLiteral("PDF fájl (*.pdf)"));
    // An empty name ends the action without saving.
    if (fajl.isEmpty()) return;
    pdfMent(fajl);
}
