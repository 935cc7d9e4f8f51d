#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// The HTML colouring of the web texts' editor: tag names bold dark blue (with their brackets),
// attribute names brown, attribute values ("..." or '...') blue, comments (<!-- ... -->) grey
// italic, character references (&amp; &#233;) purple. Comments and tags may run over several
// lines; text outside tags keeps the editor's colour, so a plain text shows as typed.
class HtmlKiemelo : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit HtmlKiemelo(QTextDocument* dokumentum);

    // The colours, for the tests and for anyone who wants to match them.
    static QColor cimkeSzin();
    static QColor attributumSzin();
    static QColor ertekSzin();
    static QColor megjegyzesSzin();
    static QColor entitasSzin();

protected:
    void highlightBlock(const QString& text) override;

private:
    // What the previous line left open.
    enum Allapot { Normal = 0, Megjegyzes = 1, Cimke = 2, CimkeIdezojel = 3, CimkeAposztrof = 4 };

    QTextCharFormat m_cimke;
    QTextCharFormat m_attributum;
    QTextCharFormat m_ertek;
    QTextCharFormat m_megjegyzes;
    QTextCharFormat m_entitas;
};
