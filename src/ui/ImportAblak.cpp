/*
 * Shared frame of the import windows. The constructor creates the tool bar, the fixed-width
 * editor, the status text and a hidden progress bar. A subclass then adds its actions with
 * eszkoztarMuvelet and places its two panes with elrendez. During a long run, dolgozik locks the
 * window and sorHaladas reports each step.
 */
#include "ui/ImportAblak.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

ImportAblak::ImportAblak(const QString& formNev, const QString& cim, QWidget* parent)
    : FormAlap(formNev, parent, true) {
    setWindowTitle(cim);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // Columns of a delimited text line up only in fixed-width letters.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont betu;
    // Only the font families of the system's fixed-width font are copied; the TypeWriter hint
    // still picks a monospaced face if none of them is found.
    betu.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    betu.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(betu);

    StatusBar1Panel0 = new QLabel(this);
    StatusBar1Panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
}

QAction* ImportAblak::eszkoztarMuvelet(const char* nev, const QString& felirat, const QString& sugo,
                                       const QKeySequence& gyors) {
    auto* a = new QAction(felirat, this);
    a->setObjectName(QString::fromLatin1(nev));
    a->setShortcut(gyors);
    // For example, with an empty sugo, felirat "Betöltés" and gyors Ctrl+L, the tool tip reads
    // "Betöltés (Ctrl+L)".
    a->setToolTip((sugo.isEmpty() ? felirat : sugo) + QStringLiteral(" (") +
                  gyors.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    ToolBar1->addAction(a);
    // The action is also added to the window so its shortcut works inside the window and dolgozik
    // can reach it through actions().
    addAction(a);
    return a;
}

void ImportAblak::elrendez(QWidget* bal, QWidget* jobb) {
    auto* oszt = new QSplitter(this);
    oszt->addWidget(bal);
    oszt->addWidget(jobb);
    // With stretch factors of 4 to 1, extra width goes mostly to the left pane: 100 extra pixels
    // split roughly 80 / 20.
    oszt->setStretchFactor(0, 4);
    oszt->setStretchFactor(1, 1);

    auto* allapot = new QStatusBar(this);
    allapot->setObjectName(QStringLiteral("StatusBar1"));
    allapot->addWidget(StatusBar1Panel0, 1);
    allapot->addPermanentWidget(ProgressBar1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addWidget(oszt, 1);
    l->addWidget(allapot);
    resize(760, 480);
}

void ImportAblak::dolgozik(bool igen) {
    for (QAction* a : actions())
        a->setEnabled(!igen);
    Memo1->setReadOnly(igen);
    // A 0..0 range makes the bar a busy indicator until sorHaladas sets a real range.
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setVisible(igen);
}

void ImportAblak::sorHaladas(int kesz, int osszes) {
    ProgressBar1->setRange(0, osszes);
    ProgressBar1->setValue(kesz);
    StatusBar1Panel0->setText(QStringLiteral("%1 / %2 sor").arg(kesz).arg(osszes));
    // The window repaints in the middle of a run but skips clicks and keys, so no action can start
    // while the run is going.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
