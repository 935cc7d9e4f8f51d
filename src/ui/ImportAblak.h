#pragma once

#include "ui/FormAlap.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QToolBar;

// The shape of the import windows (items, members): a tool bar of actions with their shortcuts,
// the text to be loaded in an editor of fixed-width letters (`Memo1`), a list beside it, and a
// status line with a text panel and a progress bar that shows only during a long run.
class ImportAblak : public FormAlap {
    Q_OBJECT
public:
    ImportAblak(const QString& formNev, const QString& cim, QWidget* parent);

    QToolBar* ToolBar1;
    QPlainTextEdit* Memo1;
    QLabel* StatusBar1Panel0;
    QProgressBar* ProgressBar1;

protected:
    // An action on the tool bar and in the window; its tool tip is `sugo` (the caption when
    // empty) with the shortcut.
    QAction* eszkoztarMuvelet(const char* nev, const QString& felirat, const QString& sugo,
                              const QKeySequence& gyors);
    // Lays the window out: tool bar, `bal` and `jobb` side by side (the left one wider), the status
    // line.
    void elrendez(QWidget* bal, QWidget* jobb);
    // A run starts or ends: while it lasts the window's actions are disabled, the text is
    // read-only and the bar shows (of unknown length until the first step).
    virtual void dolgozik(bool igen);
    // One step of the run: the bar and "kesz / osszes sor"; the window repaints, takes no input.
    void sorHaladas(int kesz, int osszes);
};
