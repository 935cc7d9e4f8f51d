/*
 * Keeps the settings file as a list of its lines, each tagged with the section it falls under, its
 * trimmed key and whether it is a header, so that save() writes back every untouched line as it
 * was. load() builds the list; lookups go through findKey, which matches section and key
 * case-insensitively; setValue edits a line in place or inserts one at sectionEnd. Changes stay in
 * memory until save(), which writes UTF-8 with LF line ends.
 */
#include "core/IniFajl.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

bool azonos(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool vanSortores(const QString& s) {
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// The section name of a "[name]" line; the line is a header only when it starts with '['.
bool fejlec(const QString& line, QString& section) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const int end = t.indexOf(QLatin1Char(']'));
    // A header without ']' still counts: "[abc" names section "abc", and "[ a ]x" names "a".
    section = (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
    return true;
}

bool megjegyzes(const QString& line) {
    const QString t = line.trimmed();
    // Blank lines count as comments here, so they never get a key.
    return t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

} // namespace

IniFajl::IniFajl(const QString& path) : m_path(path) {
    load();
}

bool IniFajl::load() {
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    // The UTF-8 byte order mark is dropped so it does not stick to the first line's text; save()
    // writes none back.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);

    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The decoder is stateless, so any invalid byte sequence sets hasError, and then the whole
    // file is read again through Seged::Cp1250bol.
    if (utf8.hasError()) text = Seged::Cp1250bol(bytes);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the break that ends the last line
    QString section;
    for (QString& raw : lines) {
        // CRLF lines lose their CR here, so save() writes them back with LF only.
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        Line line;
        line.text = raw;
        QString name;
        if (fejlec(raw, name)) {
            section = name;
            line.header = true;
        } else if (!megjegyzes(raw)) {
            const int eq = raw.indexOf(QLatin1Char('='));
            // eq > 0: a line starting with '=' or holding none gets no key, so it is kept but
            // never found.
            if (eq > 0) line.key = raw.left(eq).trimmed();
        }
        // Lines before the first header get section ""; comment and blank lines take the section
        // above them, so removeSection drops them too.
        line.section = section;
        m_lines.append(line);
    }
    return true;
}

void IniFajl::save() const {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        throw LapindaHiba(
            QStringLiteral("A beállítások mappája nem hozható létre: %1").arg(info.absolutePath()));

    QByteArray bytes;
    for (const Line& line : m_lines) {
        bytes += line.text.toUtf8();
        bytes += '\n';
    }

    // QSaveFile replaces m_path only at commit(); when a step throws, the old file stays as it
    // was.
    QSaveFile file(m_path);
    // Owner only from the first byte on: the file holds database passwords.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw LapindaHiba(
            QStringLiteral("A beállítások fájlja nem írható: %1 - %2").arg(m_path, file.errorString()));
}

bool IniFajl::containsSection(const QString& section) const {
    for (const Line& line : m_lines)
        if (line.header && azonos(line.section, section.trimmed())) return true;
    return false;
}

bool IniFajl::contains(const QString& section, const QString& key) const {
    return findKey(section, key) >= 0;
}

int IniFajl::findKey(const QString& section, const QString& key) const {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        // Only the first match is returned, so a key written twice in a section is read and
        // changed on its first line.
        if (!line.header && !line.key.isEmpty() && azonos(line.key, k) && azonos(line.section, s)) return i;
    }
    return -1;
}

QString IniFajl::value(const QString& section, const QString& key, const QString& def) const {
    const int i = findKey(section, key);
    if (i < 0) return def;
    const QString& text = m_lines.at(i).text;
    // Everything after the first '=': "pw= a=b " gives " a=b ". The '=' is always there, since
    // findKey returns key lines only.
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

int IniFajl::intValue(const QString& section, const QString& key, int def) const {
    bool ok = false;
    // A missing key gives "", which toInt refuses, so it returns def, as does "abc".
    const int v = value(section, key).trimmed().toInt(&ok);
    return ok ? v : def;
}

bool IniFajl::boolValue(const QString& section, const QString& key, bool def) const {
    bool ok = false;
    const int v = value(section, key).trimmed().toInt(&ok);
    // "2" reads true; "yes" gives def.
    return ok ? v != 0 : def;
}

int IniFajl::sectionEnd(const QString& section) const {
    // After the last key line (or header) of the section, so that the blank line that usually
    // separates it from the next section stays after it.
    int end = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        // Comment and blank lines are skipped, so a new key goes before the blank line ending the
        // section. For a section with no header or key line the result stays -1.
        if (azonos(line.section, section) && (line.header || !line.key.isEmpty())) end = i + 1;
    }
    return end;
}

void IniFajl::setValue(const QString& section, const QString& key, const QString& value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    // ']' is refused because the reader would end the section name there.
    if (s.isEmpty() || vanSortores(s) || s.contains(QLatin1Char(']')))
        throw LapindaHiba(QStringLiteral("Érvénytelen szakasznév a beállítások fájljában: %1").arg(section));
    // '=' would move where the key ends, and ';', '#' or '[' at the start would make the line read
    // back as a comment or header.
    if (k.isEmpty() || vanSortores(k) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char(';')) ||
        k.startsWith(QLatin1Char('#')) || k.startsWith(QLatin1Char('[')))
        throw LapindaHiba(QStringLiteral("Érvénytelen kulcs a beállítások fájljában: %1").arg(key));
    if (vanSortores(value))
        throw LapindaHiba(QStringLiteral("A beállítás értéke nem tartalmazhat sortörést: %1").arg(k));

    const int i = findKey(s, k);
    if (i >= 0) {
        Line& line = m_lines[i];
        // The key part is kept as written, spaces and case included; only the value after the
        // first '=' changes.
        line.text = line.text.left(line.text.indexOf(QLatin1Char('='))) + QLatin1Char('=') + value;
        return;
    }
    Line line;
    line.text = k + QLatin1Char('=') + value;
    line.key = k;
    int at = sectionEnd(s);
    if (at < 0) {
        // A new section gets a blank line before its header unless the file is empty or already
        // ends blank; that line keeps the previous section.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            m_lines.append(Line{QString(), m_lines.last().section, QString(), false});
        m_lines.append(Line{QLatin1Char('[') + s + QLatin1Char(']'), s, QString(), true});
        at = m_lines.size();
    }
    // The section is copied from the line before the insertion point (its header or last key), so
    // setValue("db", ...) into "[Db]" stores "Db".
    line.section = m_lines.at(at - 1).section;
    m_lines.insert(at, line);
}

void IniFajl::setInt(const QString& section, const QString& key, int value) {
    setValue(section, key, QString::number(value));
}

void IniFajl::setBool(const QString& section, const QString& key, bool value) {
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFajl::remove(const QString& section, const QString& key) {
    // Searched again after each removal because indices shift; this also removes duplicate lines
    // of the key.
    for (int i = findKey(section, key); i >= 0; i = findKey(section, key))
        m_lines.removeAt(i);
}

void IniFajl::removeSection(const QString& section) {
    const QString s = section.trimmed();
    // Walks backwards so removeAt does not skip the next line; every header of the name goes, with
    // the keys, comments and blank lines under it.
    for (int i = m_lines.size() - 1; i >= 0; --i)
        if (azonos(m_lines.at(i).section, s)) m_lines.removeAt(i);
}

QStringList IniFajl::sections() const {
    QStringList result;
    for (const Line& line : m_lines)
        if (line.header && !result.contains(line.section, Qt::CaseInsensitive)) result.append(line.section);
    return result;
}

QStringList IniFajl::keys(const QString& section) const {
    QStringList result;
    const QString s = section.trimmed();
    for (const Line& line : m_lines)
        if (!line.header && !line.key.isEmpty() && azonos(line.section, s) &&
            !result.contains(line.key, Qt::CaseInsensitive))
            result.append(line.key);
    return result;
}
