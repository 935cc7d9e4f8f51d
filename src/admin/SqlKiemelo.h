#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// The SQL colouring of the free SQL window's editor: comments (-- ..., # ..., /* ... */) green,
// numbers blue, strings ('...' and "...") red, key words bold. Comments and strings may run over
// several lines.
class SqlKiemelo : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit SqlKiemelo(QTextDocument* dokumentum);

    // The colours, for the tests and for anyone who wants to match them.
    static QColor megjegyzesSzin();
    static QColor szamSzin();
    static QColor szovegSzin();

protected:
    void highlightBlock(const QString& text) override;

private:
    // What the previous line left open.
    enum Allapot { Normal = 0, Megjegyzes = 1, Aposztrof = 2, Idezojel = 3 };

    QTextCharFormat m_megjegyzes;
    QTextCharFormat m_szam;
    QTextCharFormat m_szoveg;
    QTextCharFormat m_kulcsszo;
};
