// Module Seged: SQL literals and the rewriting of SQL text kept as lines.
#include "core/Seged.h"

namespace Seged {

// The backslash is doubled first, so the backslashes added for CR and LF are not doubled again:
// a\b followed by a CR becomes a\\b\r.
QString SqlVedes(const QVariant& value) {
    if (value.isNull()) return {};
    QString s = value.toString();
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

// Quote doubling comes after SqlVedes: O'Brien gives 'O''Brien'. NULL gives the empty literal '',
// not SQL NULL.
QString SqlSzoveg(const QVariant& value) {
    QString s = SqlVedes(value);
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString SortoresVissza(const QString& text) {
    QString s = text;
    // Both patterns match case-insensitively, so \R\N is turned back as well.
    s.replace(QLatin1String("\\\\r\\\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    s.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return s;
}

// A CR LF pair ends up as the two characters \n, and a lone LF disappears.
QString EgySorba(const QVariant& value) {
    if (value.isNull()) return {};
    QString s = value.toString();
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Only the first match changes, and the test is on the untrimmed line, so an indented ORDER line
// is not found. The caller's list is changed in place.
QString SqlRendezes(QStringList& lines, const QString& orderBy) {
    for (QString& line : lines) {
        if (line.toUpper().startsWith(QLatin1String("ORDER"))) {
            line = QStringLiteral("ORDER BY ") + orderBy + QLatin1Char(';');
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString SqlFeltetel(QStringList& lines, const QString& condition, bool firstOnly) {
    for (QString& line : lines) {
        if (line.toUpper().startsWith(QLatin1String("WHERE"))) {
            // The whole line is replaced and, unlike SqlRendezes, no ';' is added; the condition
            // must carry its own.
            line = QStringLiteral("WHERE ") + condition;
            if (firstOnly) break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString SqlFeltetelHozzafuz(QStringList& lines, const QString& extra) {
    for (QString& line : lines) {
        // This one trims before testing. `extra` goes before the first ';' only when that ';' ends
        // the line; example: "WHERE a=1;" with " AND b=2" gives "WHERE a=1 AND b=2;".
        if (line.trimmed().toUpper().startsWith(QLatin1String("WHERE"))) {
            const int semicolon = line.indexOf(QLatin1Char(';'));
            if (semicolon >= 0)
                line = line.remove(semicolon, 1) + extra + QLatin1Char(';');
            else
                line += extra;
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString LikeVedett(const QString& szoveg) {
    QString s = szoveg;
    // The backslash is escaped first, so the backslashes added for '%' and '_' stay single.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

namespace {

// A word of a search box is looked for literally, anywhere in the value; the whole pattern then
// goes through SqlSzoveg.
QString likeMinta(const QString& word) {
    return QLatin1Char('%') + LikeVedett(word) + QLatin1Char('%');
}

} // namespace

QStringList KeresoSzavak(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    t.replace(QLatin1Char(';'), QLatin1Char(' '));
    t = t.trimmed();
    QStringList words;
    if (t.isEmpty()) return words;
    const QString space = QStringLiteral(" ");
    for (int i = 1; i <= 6; ++i) {
        const QString word = Mezo(space, t, i);
        if (!word.isEmpty()) words << word;
    }
    return words;
}

QString KeresoFeltetel(const QString& fields, const QString& text, bool withAnd) {
    const QStringList words = KeresoSzavak(text);
    if (words.isEmpty()) return {};

    const QString semicolon = QStringLiteral(";");
    QString result;
    for (const QString& word : words) {
        // The backslash LikeVedett adds is doubled again by SqlSzoveg: "50%" becomes '%50\\%%'.
        const QString literal = SqlSzoveg(likeMinta(word));
        QString part;
        // At most 15 fields per word; an empty field ends the list.
        for (int j = 1; j <= 15; ++j) {
            const QString field = Mezo(semicolon, fields, j);
            if (field.isEmpty()) break;
            part += QStringLiteral(" OR (") + field + QStringLiteral(" LIKE ") + literal + QLatin1Char(')');
        }
        // mid(4) drops the leading " OR " and mid(5) below the leading " AND ": fields "nev;varos"
        // with text "kis" give "((nev LIKE '%kis%') OR (varos LIKE '%kis%'))".
        result += QStringLiteral(" AND (") + part.mid(4) + QLatin1Char(')');
    }
    result = result.mid(5);
    return withAnd ? QStringLiteral(" AND (") + result + QLatin1Char(')')
                   : QLatin1Char('(') + result + QLatin1Char(')');
}

bool EgeszTipus(const QMetaType& t) {
    switch (t.id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Only double and float count; any other type, integer or text, gives false.
bool ValosTipus(const QMetaType& t) {
    return t.id() == QMetaType::Double || t.id() == QMetaType::Float;
}

} // namespace Seged
