/*
 * Holds the Seged helpers that need widgets. RendezettOszlop stores a grid's sort column in a
 * dynamic property and installs one RendezettOszlopFesto on the grid's viewport; on each viewport
 * paint the filter reads the column back through RendezettOszlopa and fills that column before the
 * cells are drawn. CsillagosJelszo gives a line edit its own proxy style, and UiTelepit installs
 * the real dialogs and the screen's work area.
 */
#include "ui/SegedUi.h"

#include "core/Seged.h"
#include "ui/ValodiParbeszed.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTableView>

namespace {

// The name of the dynamic property on the grid that holds the sort column index.
const char* const RendezettTulajdonsag = "lapindaRendezettOszlop";

// Paints the sort column's background before the view paints its cells, so it works with
// whatever model and delegate the grid has: cells that bring their own background cover it.
class RendezettOszlopFesto : public QObject {
public:
    explicit RendezettOszlopFesto(QTableView* view) : QObject(view), m_view(view) {
        setObjectName(QStringLiteral("RendezettOszlopFesto"));
    }

    // Returning false lets the viewport paint normally after the fill, so cells are drawn on top
    // of the sort colour.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_view && watched == m_view->viewport()) {
            const int column = Seged::RendezettOszlopa(m_view);
            if (column >= 0 && m_view->model() &&
                column < m_view->model()->columnCount(m_view->rootIndex()) &&
                !m_view->isColumnHidden(column)) {
                // The bottom is where the last row ends in viewport coordinates, which leaves the
                // empty area below the rows unfilled. For example, 20 rows of 18 px with the view
                // scrolled down 90 px end at 360 − 90 = 270.
                const int bottom = m_view->verticalHeader()->length() - m_view->verticalHeader()->offset();
                const QRect rect(m_view->columnViewportPosition(column), 0, m_view->columnWidth(column),
                                 bottom);
                QPainter painter(m_view->viewport());
                // Only the part of the column inside the area being repainted is filled.
                painter.fillRect(rect & static_cast<QPaintEvent*>(event)->rect(), Seged::RendezesSzin());
            }
        }
        return false;
    }

private:
    QPointer<QTableView> m_view;
};

// Password boxes show '*' for every character, whatever the platform style would use.
class CsillagStilus : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Returns the character code of '*'; every other hint goes to the platform style.
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

namespace Seged {

void CsillagosJelszo(QLineEdit* edit) {
    // Each call creates a new style whose parent is the edit, so it is deleted together with the
    // edit.
    auto* stilus = new CsillagStilus;
    stilus->setParent(edit);
    edit->setStyle(stilus);
}

void RendezettOszlop(QTableView* grid, int column) {
    if (!grid) return;
    grid->setProperty(RendezettTulajdonsag, column < 0 ? -1 : column);
    // The filter's parent is the grid, so finding it by name among the grid's direct children
    // keeps it to one filter per grid however often the column changes.
    if (!grid->findChild<RendezettOszlopFesto*>(QStringLiteral("RendezettOszlopFesto"),
                                                Qt::FindDirectChildrenOnly))
        grid->viewport()->installEventFilter(new RendezettOszlopFesto(grid));
    grid->viewport()->update();
}

int RendezettOszlopa(const QTableView* grid) {
    if (!grid) return -1;
    const QVariant v = grid->property(RendezettTulajdonsag);
    // A grid that was never marked has no property and gives -1.
    return v.isValid() ? v.toInt() : -1;
}

void UiTelepit() {
    // The static instance lives until the program ends, so the pointer handed to Parbeszed stays
    // valid.
    static ValodiParbeszed valodi;
    Parbeszed::beallit(&valodi);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setMunkaTerulet(screen->availableGeometry());
}

} // namespace Seged
