/*
 * Colours the SQL editor one line at a time for Qt's syntax highlighter. highlightBlock starts
 * from the state the previous line stored, finishes any block comment or quoted string that line
 * left open, then scans left to right for line comments, block comments, strings, numbers and
 * words. It stores whatever is still open as this line's state, so the next line picks it up. Key
 * words are matched regardless of case against a fixed set that is built once, on first use.
 */
#include "admin/SqlKiemelo.h"

#include <QSet>

namespace {

// The set is built on the first call and kept for the rest of the run. It holds lower-case words,
// so a word must be lowered before the lookup.
const QSet<QString>& kulcsszavak() {
    static const QSet<QString> k = [] {
        const char* const szavak[] = {
            "add",       "all",        "alter",  "and",      "as",       "asc",      "begin",   "between",
            "by",        "call",       "case",   "commit",   "create",   "database", "declare", "default",
            "delete",    "delimiter",  "desc",   "describe", "distinct", "do",       "drop",    "else",
            "elseif",    "end",        "exists", "explain",  "for",      "foreign",  "from",    "function",
            "grant",     "group",      "having", "if",       "ignore",   "in",       "index",   "inner",
            "insert",    "into",       "is",     "join",     "key",      "left",     "like",    "limit",
            "loop",      "not",        "null",   "on",       "or",       "order",    "outer",   "primary",
            "procedure", "references", "repeat", "replace",  "return",   "returns",  "right",   "rollback",
            "select",    "set",        "show",   "start",    "table",    "tables",   "then",    "transaction",
            "trigger",   "truncate",   "union",  "unique",   "until",    "update",   "use",     "using",
            "values",    "view",       "when",   "where",    "while",    "with"};
        QSet<QString> s;
        for (const char* sz : szavak)
            s.insert(QString::fromLatin1(sz));
        return s;
    }();
    return k;
}

// Letters, digits, '_' and '$' make up names and key words. The same test lets a number take in
// its tail, such as the e of 1e3 or the x and hex digits of 0x1F.
bool szoKarakter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

QColor SqlKiemelo::megjegyzesSzin() {
    return QColor(0, 128, 0);
}
QColor SqlKiemelo::szamSzin() {
    return QColor(0, 0, 255);
}
QColor SqlKiemelo::szovegSzin() {
    return QColor(200, 0, 0);
}

SqlKiemelo::SqlKiemelo(QTextDocument* dokumentum) : QSyntaxHighlighter(dokumentum) {
    m_megjegyzes.setForeground(megjegyzesSzin());
    m_megjegyzes.setFontItalic(true);
    m_szam.setForeground(szamSzin());
    m_szoveg.setForeground(szovegSzin());
    m_kulcsszo.setFontWeight(QFont::Bold);
    m_kulcsszo.setForeground(QColor(0, 0, 128));
}

void SqlKiemelo::highlightBlock(const QString& text) {
    const int n = int(text.size());
    int i = 0;
    // previousBlockState is -1 for the first line or for a line never coloured, and qMax turns
    // that into Normal.
    int allapot = qMax(previousBlockState(), 0);

    // Continues a comment or string that an earlier line opened; returns where it ends (n: not on
    // this line).
    auto folytat = [&](int tol) -> int {
        if (allapot == Megjegyzes) {
            const int veg = int(text.indexOf(QLatin1String("*/"), tol));
            if (veg < 0) return n;
            allapot = Normal;
            return veg + 2;
        }
        const QChar zaro = allapot == Aposztrof ? QLatin1Char('\'') : QLatin1Char('"');
        for (int j = tol; j < n; ++j) {
            // A backslash at the very end of the line pushes j to n. The loop then ends with the
            // string still open, so it carries on into the next line.
            if (text[j] == QLatin1Char('\\')) {
                ++j; // an escaped character, the closing quote included
            } else if (text[j] == zaro) {
                // Example: in 'it''s' the first quote of the pair is seen with its twin next to
                // it, so j steps over both and the string goes on.
                if (j + 1 < n && text[j + 1] == zaro) {
                    ++j; // a doubled quote stands for one
                } else {
                    allapot = Normal;
                    return j + 1;
                }
            }
        }
        return n;
    };

    // Colours the stretch up to where the carried-over comment or string closes. When it does not
    // close, veg is n, the whole line takes that colour and the scan below never runs.
    if (allapot != Normal) {
        const QTextCharFormat& forma = allapot == Megjegyzes ? m_megjegyzes : m_szoveg;
        const int veg = folytat(0);
        setFormat(0, veg, forma);
        i = veg;
    }
    while (i < n) {
        const QChar c = text[i];
        const QChar kov = i + 1 < n ? text[i + 1] : QChar();
        // "--" (even without a following space) and "#" colour the rest of the line. They leave
        // allapot as it is, so the next line starts as Normal.
        if ((c == QLatin1Char('-') && kov == QLatin1Char('-')) || c == QLatin1Char('#')) {
            setFormat(i, n - i, m_megjegyzes);
            break;
        }
        if (c == QLatin1Char('/') && kov == QLatin1Char('*')) {
            allapot = Megjegyzes;
            const int veg = folytat(i + 2);
            setFormat(i, veg - i, m_megjegyzes);
            i = veg;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            allapot = c == QLatin1Char('\'') ? Aposztrof : Idezojel;
            const int veg = folytat(i + 1);
            setFormat(i, veg - i, m_szoveg);
            i = veg;
            continue;
        }
        // This is reached only at the start of a token, because the word branch swallows digits
        // inside names such as t1. A token like 2abc is therefore coloured as a number.
        if (c.isDigit()) {
            // 12, 12.50, 1e3, 0x1F: digits with the letters and point that belong to them.
            int j = i;
            while (j < n && (szoKarakter(text[j]) || text[j] == QLatin1Char('.')))
                ++j;
            setFormat(i, j - i, m_szam);
            i = j;
            continue;
        }
        if (szoKarakter(c)) {
            int j = i;
            while (j < n && szoKarakter(text[j]))
                ++j;
            // Example: "Select" is lowered to "select" and found, so it turns bold. Words that are
            // not key words keep the default format.
            if (kulcsszavak().contains(text.mid(i, j - i).toLower())) setFormat(i, j - i, m_kulcsszo);
            i = j;
            continue;
        }
        // Spaces, operators and brackets get no format.
        ++i;
    }
    setCurrentBlockState(allapot);
}
