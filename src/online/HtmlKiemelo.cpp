/*
 * Colours HTML in a text editor, one line (block) at a time. A line is scanned left to right, and
 * the lambdas cimkeBelul() and megjegyzesBelul() handle the inside of a tag or a comment. What is
 * left open at the line's end (a comment, a tag, or a quoted value in a tag) is stored as the
 * block state, and the next line resumes from it.
 */
#include "online/HtmlKiemelo.h"

namespace {

// Characters allowed in tag and attribute names; the same test finds an unquoted value.
bool nevKarakter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':') ||
           c == QLatin1Char('.');
}

} // namespace

QColor HtmlKiemelo::cimkeSzin() {
    return QColor(0, 0, 128);
}
QColor HtmlKiemelo::attributumSzin() {
    return QColor(160, 80, 0);
}
QColor HtmlKiemelo::ertekSzin() {
    return QColor(0, 0, 255);
}
QColor HtmlKiemelo::megjegyzesSzin() {
    return QColor(128, 128, 128);
}
QColor HtmlKiemelo::entitasSzin() {
    return QColor(128, 0, 128);
}

HtmlKiemelo::HtmlKiemelo(QTextDocument* dokumentum) : QSyntaxHighlighter(dokumentum) {
    m_cimke.setForeground(cimkeSzin());
    m_cimke.setFontWeight(QFont::Bold);
    m_attributum.setForeground(attributumSzin());
    m_ertek.setForeground(ertekSzin());
    m_megjegyzes.setForeground(megjegyzesSzin());
    m_megjegyzes.setFontItalic(true);
    m_entitas.setForeground(entitasSzin());
}

void HtmlKiemelo::highlightBlock(const QString& text) {
    const int n = int(text.size());
    int i = 0;
    // The first line has no previous state (-1), so it is clamped to Normal.
    int allapot = qMax(previousBlockState(), 0);

    // Inside a tag from `tol`: attribute names, values and the closing bracket. Returns where the
    // tag ends on this line (n: it goes on), leaving the state for the next line.
    auto cimkeBelul = [&](int tol) -> int {
        int j = tol;
        while (j < n) {
            // An open quoted value is coloured up to its closing quote, or to the line's end when
            // the quote is on a later line, and the state then carries over.
            if (allapot == CimkeIdezojel || allapot == CimkeAposztrof) {
                const QChar zaro = allapot == CimkeIdezojel ? QLatin1Char('"') : QLatin1Char('\'');
                const int veg = int(text.indexOf(zaro, j));
                const int hossz = veg < 0 ? n - j : veg + 1 - j;
                setFormat(j, hossz, m_ertek);
                j += hossz;
                if (veg >= 0) allapot = Cimke;
                continue;
            }
            const QChar c = text[j];
            if (c == QLatin1Char('>')) {
                setFormat(j, 1, m_cimke);
                allapot = Normal;
                return j + 1;
            }
            // Both "/>" and ">" end the tag and return to text.
            if (c == QLatin1Char('/') && j + 1 < n && text[j + 1] == QLatin1Char('>')) {
                setFormat(j, 2, m_cimke);
                allapot = Normal;
                return j + 2;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                allapot = c == QLatin1Char('"') ? CimkeIdezojel : CimkeAposztrof;
                setFormat(j, 1, m_ertek);
                ++j;
                continue;
            }
            if (nevKarakter(c)) {
                int k = j;
                while (k < n && nevKarakter(text[k]))
                    ++k;
                // A name right after '=' is an unquoted value.
                int elotte = j - 1;
                while (elotte >= tol && text[elotte].isSpace())
                    --elotte;
                const bool ertek = elotte >= 0 && text[elotte] == QLatin1Char('=');
                setFormat(j, k - j, ertek ? m_ertek : m_attributum);
                j = k;
                continue;
            }
            ++j;
        }
        return n;
    };
    auto megjegyzesBelul = [&](int tol) -> int {
        const int veg = int(text.indexOf(QLatin1String("-->"), tol));
        // With no "-->" on this line, the rest of the line is comment and Megjegyzes carries over
        // to the next one.
        if (veg < 0) {
            setFormat(tol, n - tol, m_megjegyzes);
            return n;
        }
        setFormat(tol, veg + 3 - tol, m_megjegyzes);
        allapot = Normal;
        return veg + 3;
    };

    // A line that starts inside a comment or a tag first finishes that part from column 0.
    if (allapot == Megjegyzes)
        i = megjegyzesBelul(0);
    else if (allapot != Normal)
        i = cimkeBelul(0);

    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('<')) {
            if (QStringView(text).mid(i).startsWith(QLatin1String("<!--"))) {
                allapot = Megjegyzes;
                i = megjegyzesBelul(i);
                continue;
            }
            // "<", an optional "/" or "!", then the tag's name; a lone "<" is text.
            int j = i + 1;
            if (j < n && (text[j] == QLatin1Char('/') || text[j] == QLatin1Char('!'))) ++j;
            // Example: "<b" and "</p" begin a tag, but "< b", "<3" and "<" at the end of the line
            // stay plain text.
            if (j >= n || !text[j].isLetter()) {
                ++i;
                continue;
            }
            while (j < n && nevKarakter(text[j]))
                ++j;
            setFormat(i, j - i, m_cimke);
            allapot = Cimke;
            i = cimkeBelul(j);
            continue;
        }
        if (c == QLatin1Char('&')) {
            int j = i + 1;
            if (j < n && text[j] == QLatin1Char('#')) ++j;
            const int nevEleje = j;
            while (j < n && text[j].isLetterOrNumber())
                ++j;
            // The reference needs at least one letter or digit after "&" or "&#" and a ";" on the
            // same line; "&amp;" and "&#233;" qualify, "&x" does not.
            if (j > nevEleje && j < n && text[j] == QLatin1Char(';')) {
                setFormat(i, j + 1 - i, m_entitas);
                i = j + 1;
                continue;
            }
        }
        ++i;
    }
    // When this state differs from the last run, QSyntaxHighlighter re-highlights the following
    // line too, so an opened or closed comment carries down.
    setCurrentBlockState(allapot);
}
