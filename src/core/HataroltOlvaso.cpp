/*
 * Splits delimited text into records of trimmed fields: any of the given separator characters ends
 * a field, and a line end outside quotes ends a record. A field may be in double quotes, with ""
 * for a quote and line breaks kept inside it. Each record keeps the line it starts on, counting
 * line breaks inside quotes. Idez writes a value back in the same form.
 */
#include "core/HataroltOlvaso.h"

namespace HataroltOlvaso {

namespace {

bool sorVege(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool ures(QChar c) {
    return c == QLatin1Char(' ');
}

// Past the line end at `i` (CRLF counts once).
qsizetype sorVegUtan(const QString& s, qsizetype i) {
    // The caller passes `i` at a line-end character; CR LF is skipped as one break, a lone CR or
    // LF as one character.
    if (s.at(i) == QLatin1Char('\r') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n')) return i + 2;
    return i + 1;
}

} // namespace

const QString& Elvalasztok() {
    static const QString e = QStringLiteral("|;\t");
    return e;
}

QList<Rekord> Rekordok(const QString& s, const QString& elvalasztok) {
    QList<Rekord> rekordok;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int sor = 1;
    while (i < n) {
        Rekord r;
        r.sor = sor;
        bool vanTartalom = false;
        // One field per round; the record ends at a line end outside quotes.
        for (;;) {
            qsizetype j = i;
            while (j < n && ures(s.at(j)))
                ++j;
            bool idezett = false;
            if (j < n && s.at(j) == QLatin1Char('"')) {
                // Quoted when a closing quote follows that is followed by a separator or a line end.
                QString belul;
                qsizetype k = j + 1;
                int sortoresek = 0;
                while (k < n) {
                    const QChar c = s.at(k);
                    if (c == QLatin1Char('"')) {
                        if (k + 1 < n && s.at(k + 1) == QLatin1Char('"')) {
                            belul += c;
                            k += 2;
                            continue;
                        }
                        // Blanks after the closing quote are skipped. Anything else there, as in
                        // `"a"b;`, leaves `idezett` false, and the field is read unquoted from
                        // `i`, quotes included, as `"a"b`.
                        qsizetype m = k + 1;
                        while (m < n && ures(s.at(m)))
                            ++m;
                        if (m == n || sorVege(s.at(m)) || elvalasztok.contains(s.at(m))) {
                            idezett = true;
                            // The quoted text is trimmed too, so `" x "` gives "x".
                            r.mezok << belul.trimmed();
                            vanTartalom = vanTartalom || !r.mezok.last().isEmpty();
                            // The line count moves on only once the quotes are accepted, by the
                            // breaks they held.
                            sor += sortoresek;
                            i = m;
                        }
                        break;
                    }
                    if (sorVege(c)) {
                        ++sortoresek;
                        const qsizetype tovabb = sorVegUtan(s, k);
                        // CR LF, CR or LF inside quotes each become one LF, so "a\r\nb" gives
                        // "a\nb".
                        belul += QLatin1Char('\n');
                        k = tovabb;
                        continue;
                    }
                    belul += c;
                    ++k;
                }
            }
            if (!idezett) {
                qsizetype k = i;
                while (k < n && !sorVege(s.at(k)) && !elvalasztok.contains(s.at(k)))
                    ++k;
                const QString mezo = s.mid(i, k - i).trimmed();
                if (!mezo.isEmpty()) vanTartalom = true;
                r.mezok << mezo;
                i = k;
            }
            // A separator at the line's end still opens one more field, so "a;" gives "a" and "".
            if (i < n && elvalasztok.contains(s.at(i))) {
                ++i;
                continue;
            }
            break;
        }
        // Both field paths stop only at the text's end, a separator or a line end, so here `i` is
        // at a line end.
        if (i < n) { // a line end
            i = sorVegUtan(s, i);
            ++sor;
        }
        // A line of blanks or of empty fields only (a spreadsheet's empty row) is no record.
        if (vanTartalom) rekordok << r;
    }
    return rekordok;
}

QString Idez(const QString& ertek, const QString& elvalasztok) {
    bool kell = false;
    for (QChar c : ertek) {
        // The scan stops at the first character that needs quoting.
        if (kell) break;
        kell = elvalasztok.contains(c) || sorVege(c) || c == QLatin1Char('"');
    }
    if (!kell) return ertek;
    QString s = ertek;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace HataroltOlvaso
