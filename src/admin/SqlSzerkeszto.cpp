/*
 * A plain-text SQL editor with line numbers in a gutter, a tinted current line and SqlKiemelo's
 * colouring. The gutter is a child widget laid over the left viewport margin that the editor
 * reserves. The editor sizes the margin from the line count, moves or repaints the gutter when the
 * text scrolls or is updated, and paints the numbers itself in margoFestes. A font change reruns
 * betuIgazit, which recomputes the tab stops, the margin and the gutter's geometry.
 */
#include "admin/SqlSzerkeszto.h"

#include "admin/SqlKiemelo.h"

#include <QPainter>
#include <QTextBlock>

// The gutter: paints the numbers of the lines the editor shows.
class SqlSzerkesztoMargo : public QWidget {
public:
    explicit SqlSzerkesztoMargo(SqlSzerkeszto* szerkeszto) : QWidget(szerkeszto), m_szerkeszto(szerkeszto) {
        setObjectName(QStringLiteral("Memo1Margo"));
    }
    // Only the width matters here; the height comes from the geometry the editor sets.
    QSize sizeHint() const override { return QSize(m_szerkeszto->margoSzelesseg(), 0); }

protected:
    // Painting is handed to the editor, which knows where each block lies.
    void paintEvent(QPaintEvent* e) override { m_szerkeszto->margoFestes(e); }

private:
    SqlSzerkeszto* m_szerkeszto;
};

SqlSzerkeszto::SqlSzerkeszto(QWidget* parent)
    : QPlainTextEdit(parent), m_margo(new SqlSzerkesztoMargo(this)), m_kiemelo(new SqlKiemelo(document())) {
    // Only the family is set: the size follows the window's font size.
    QFont f;
    f.setFamilies(
        {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    setFont(f);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // The margin widens when the line count gains a digit, for example going from 999 to 1000
    // lines.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(margoSzelesseg(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &SqlSzerkeszto::margoFrissit);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &SqlSzerkeszto::aktualisSorKiemel);
    betuIgazit();
    aktualisSorKiemel();
}

// Example: 1234 lines gives n = 1234, 123, 12, so jegyek = 4 and the width is 8 plus four widths
// of '9'. At least three digit widths are reserved, so the gutter keeps one width up to 999 lines.
int SqlSzerkeszto::margoSzelesseg() const {
    int jegyek = 1;
    for (int n = qMax(1, blockCount()); n >= 10; n /= 10)
        ++jegyek;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(jegyek, 3);
}

QString SqlSzerkeszto::kijeloltSzoveg() const {
    // selectedText separates paragraphs with U+2029. Turning these into '\n' gives the ordinary
    // lines that a run splits on.
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

// The gutter has to follow contentsRect, or it keeps its old height after a resize.
void SqlSzerkeszto::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    m_margo->setGeometry(QRect(cr.left(), cr.top(), margoSzelesseg(), cr.height()));
}

void SqlSzerkeszto::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) betuIgazit();
}

void SqlSzerkeszto::betuIgazit() {
    // A tab is two spaces wide. It is recomputed here because a space's width depends on the font.
    setTabStopDistance(2 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    setViewportMargins(margoSzelesseg(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_margo->setGeometry(QRect(cr.left(), cr.top(), margoSzelesseg(), cr.height()));
}

void SqlSzerkeszto::margoFrissit(const QRect& terulet, int dy) {
    // A non-zero dy means the text scrolled, so the gutter's pixels are shifted by the same
    // amount. Otherwise only the changed strip is repainted.
    if (dy)
        m_margo->scroll(0, dy);
    else
        m_margo->update(0, terulet.y(), m_margo->width(), terulet.height());
    // An update that covers the whole viewport may follow a layout or font change, so the margin
    // width is set again.
    if (terulet.contains(viewport()->rect())) setViewportMargins(margoSzelesseg(), 0, 0, 0);
}

void SqlSzerkeszto::margoFestes(QPaintEvent* e) {
    QPainter p(m_margo);
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    p.setFont(font());
    QTextBlock blokk = firstVisibleBlock();
    int szam = blokk.blockNumber();
    // The first visible block's top, in viewport coordinates through contentOffset. Each following
    // block's top is the previous one's bottom.
    int felso = qRound(blockBoundingGeometry(blokk).translated(contentOffset()).top());
    int also = felso + qRound(blockBoundingRect(blokk).height());
    const int aktualis = textCursor().blockNumber();
    // Drawing stops below the paint rectangle, so only the visible numbers are drawn. They are
    // shown from 1 (szam + 1).
    while (blokk.isValid() && felso <= e->rect().bottom()) {
        if (blokk.isVisible() && also >= e->rect().top()) {
            // The cursor's line number takes the window text colour and the other numbers the
            // placeholder colour.
            p.setPen(szam == aktualis ? palette().color(QPalette::WindowText)
                                      : palette().color(QPalette::PlaceholderText));
            p.drawText(0, felso, m_margo->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(szam + 1));
        }
        blokk = blokk.next();
        felso = also;
        also = felso + qRound(blockBoundingRect(blokk).height());
        ++szam;
    }
}

void SqlSzerkeszto::aktualisSorKiemel() {
    QTextEdit::ExtraSelection sor;
    sor.format.setBackground(QColor(255, 255, 200));
    sor.format.setProperty(QTextFormat::FullWidthSelection, true);
    // A cursor with no selection, together with FullWidthSelection, tints the cursor's line across
    // the whole width. Replacing the list keeps only one line tinted.
    sor.cursor = textCursor();
    sor.cursor.clearSelection();
    setExtraSelections({sor});
    // The gutter is repainted so that the highlighted number follows the cursor.
    m_margo->update();
}
