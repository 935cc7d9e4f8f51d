/*
 * Keeps one process-wide translation table and passes interface texts through it. Fordit looks a
 * text up and falls back to the text itself. UrlapFordit walks a window, its child widgets and its
 * actions. The message wrappers translate before handing over to the Seged boxes.
 * ForditasTablaBeallit replaces the table as a whole. Each text is written back only when the
 * lookup actually changed it.
 */
#include "catalogue/Forditas.h"

#include "core/Seged.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace {

// A function-local static is built on first use, so it exists before the first Fordit or
// ForditasTablaBeallit call, whatever the order of static initialisation.
QHash<QString, QString>& tabla() {
    static QHash<QString, QString> t;
    return t;
}

// Reads through a getter pointer and calls the setter only when the lookup changes the text: empty
// texts are never looked up, and unchanged ones cause no setter call.
template <class W, class Get, class Set> void csere(W* w, Get get, Set set) {
    const QString regi = (w->*get)();
    if (regi.isEmpty()) return;
    const QString uj = Fordit(regi);
    if (uj != regi) (w->*set)(uj);
}

void widgetFordit(QWidget* w) {
    csere(w, &QWidget::toolTip, &QWidget::setToolTip);
    // The tool tip is done for every widget, but only the first matching class below gets its text
    // replaced.
    if (auto* l = qobject_cast<QLabel*>(w))
        csere(l, &QLabel::text, &QLabel::setText);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        csere(b, &QAbstractButton::text, &QAbstractButton::setText);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        csere(g, &QGroupBox::title, &QGroupBox::setTitle);
    else if (auto* t = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < t->count(); ++i) {
            const QString uj = Fordit(t->tabText(i));
            if (uj != t->tabText(i)) t->setTabText(i, uj);
        }
    }
}

} // namespace

QString Fordit(const QString& szoveg) {
    const auto it = tabla().constFind(szoveg);
    return it == tabla().constEnd() ? szoveg : it.value();
}

void UrlapFordit(QWidget* ablak) {
    // With an empty table nothing is walked, so windows pay nothing while the table stays empty.
    if (!ablak || tabla().isEmpty()) return;
    csere(ablak, &QWidget::windowTitle, &QWidget::setWindowTitle);
    widgetFordit(ablak);
    // findChildren is recursive: widgets nested in group boxes and tab pages are included.
    for (QWidget* w : ablak->findChildren<QWidget*>())
        widgetFordit(w);
    for (QAction* a : ablak->findChildren<QAction*>()) {
        csere(a, &QAction::text, &QAction::setText);
        csere(a, &QAction::toolTip, &QAction::setToolTip);
    }
}

bool ForditottKerdes(const QString& msg, const QString& caption, QWidget* owner) {
    return Seged::Kerdes(Fordit(msg), Fordit(caption), owner, Parbeszed::Ikon::Kerdes);
}

void ForditottHiba(const QString& msg, QWidget* owner) {
    Seged::HibaUzenet(Fordit(msg), owner);
}

void ForditottTajekoztat(const QString& msg, QWidget* owner) {
    Seged::Tajekoztat(Fordit(msg), owner);
}

void ForditasTablaBeallit(const QHash<QString, QString>& t) {
    tabla() = t;
}
