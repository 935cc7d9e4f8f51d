#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The settings file: a UTF-8 INI file ("[section]" headers, "key=value" lines) read and written
// so that values come back byte for byte (QSettings would split values at commas and escape
// characters).
//
// - A value is everything after the first '=' up to the end of the line, without the line break
//   itself and without any trimming, so leading and trailing spaces survive a round trip. Keys
//   and section names are trimmed and compared case-insensitively, as Windows INI files are.
// - Lines starting with ';' or '#', blank lines, and sections and keys we do not touch are kept
//   as they were when the file is rewritten.
// - A value cannot hold a line break: setValue() refuses one (throws LapindaHiba) instead of
//   writing a file that reads back differently.
// - A missing or unreadable file reads as empty. A file that is not valid UTF-8 (one carried
//   over from Windows) is read as Windows-1250.
// - save() writes atomically (QSaveFile) with mode 0600: the file holds database passwords.
class IniFajl {
public:
    // Reads `path` at once (see load()).
    explicit IniFajl(const QString& path);

    QString path() const { return m_path; }
    // Re-reads the file, dropping unsaved changes. False when the file does not exist or cannot
    // be read (the object is then empty).
    bool load();
    // Writes the file (creating its folder when needed); throws LapindaHiba when it cannot.
    void save() const;

    bool containsSection(const QString& section) const;
    bool contains(const QString& section, const QString& key) const;
    // The value of the first matching key, `def` when there is none.
    QString value(const QString& section, const QString& key, const QString& def = QString()) const;
    // Integer value; `def` when missing or not an integer.
    int intValue(const QString& section, const QString& key, int def) const;
    // 0 is false, any other integer true; `def` when missing or not an integer.
    bool boolValue(const QString& section, const QString& key, bool def) const;

    // Changes the first matching key or appends it to its section (the section is appended when
    // missing). Throws LapindaHiba for a line break in the value or a key/section that cannot
    // be written (empty, or holding '=', ']', a line break, or starting with ';', '#', '[').
    void setValue(const QString& section, const QString& key, const QString& value);
    void setInt(const QString& section, const QString& key, int value);
    void setBool(const QString& section, const QString& key, bool value);

    // Removes every line of the key in the section.
    void remove(const QString& section, const QString& key);
    // Removes the section header with all its lines.
    void removeSection(const QString& section);

    QStringList sections() const;
    // Keys of the section in file order, as written in the file.
    QStringList keys(const QString& section) const;

private:
    struct Line {
        QString text;    // the whole line as read or written, without the line break
        QString section; // section it belongs to ("" before the first header)
        QString key;     // trimmed key of a key=value line, else empty
        bool header = false;
    };
    int findKey(const QString& section, const QString& key) const;
    int sectionEnd(const QString& section) const; // index after the section's last line, -1 if none

    QString m_path;
    QVector<Line> m_lines;
};
