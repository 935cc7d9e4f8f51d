#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ListaModell;
class QHBoxLayout;
class QTableView;
class SorForras;

// One column of a list: the field, its title, and its share of the grid's width less the fixed
// margin; a share of 0 keeps the fixed width `szelesseg` (0: the width the grid gives it).
struct ListaOszlop {
    QString mezo;
    QString cim;
    double arany = 0.0;
    int szelesseg = 0;
};

// The list view every list of the program embeds (list windows, the main window's tabs, the
// attachments window): a search box above a read-only, row-select grid over a row source, and a
// status line that shows KozosDB::PozicioSzoveg after every move.
//
// Shared behaviour:
// - Up, Down, PgUp and PgDn in the search box move the focus to the grid; Enter in the box or the
//   grid (without modifiers) is reported by enter() and never moves on to the next field;
// - a digit, a letter a-z or a Hungarian accented letter typed in the grid moves the focus to the
//   search box, whose text becomes that letter in lower case with the caret after it (which the
//   owner's search then takes up through keresoValtozott());
// - the columns share the grid's width by one rule (szelessegek()), also after every resize;
// - rows are as high as the current font needs, also after a change of the font size; a title or
//   value that does not fit is shortened at its end with an ellipsis;
// - a click on a column title is reported by cimKattintas(); rendezettOszlop() paints the sort
//   column in the sort colour;
// - row colours come from the owner's row painter, flag columns can show a picture;
// - while it follows the source (kovet(true)) the grid's current row and the source's current row
//   are the same, and the status line is kept up to date.
//
// The main window's tabs share one search box and one status panel: it hands them in with
// setKeresoMezo() and setAllapotCimke(); only the view that follows the source reacts to them.
class ListaNezet : public QWidget {
    Q_OBJECT
public:
    // The colours of one cell; an invalid colour keeps the grid's own.
    struct Szinek {
        QColor hatter;
        QColor szoveg;
    };
    // The row painter: the colours of row `sor` (from 0), `kijelolt` when it is the selected row,
    // `rendezett` when the cell is in the sort column.
    using SorFesto = std::function<Szinek(int sor, bool kijelolt, bool rendezett)>;

    // `racsNev` is the grid's objectName (the name tests and the settings know it by).
    ListaNezet(SorForras* forras, const QString& racsNev, QWidget* parent = nullptr);
    ~ListaNezet() override;

    SorForras* forras() const { return m_forras; }
    ListaModell* modell() const { return m_modell; }
    QTableView* racs() const { return m_racs; }
    // The search box in use: the view's own (`Edit1`) or the one handed in.
    QLineEdit* kereso() const { return m_kereso; }
    // The status line in use: the view's own (`StatusBar1Panel0`) or the one handed in.
    QLabel* allapot() const { return m_allapot; }
    // The row above the grid that holds the view's own search box; owners add widgets beside it.
    QHBoxLayout* fejSor() const { return m_fej; }

    // ---- set-up ----
    // Columns, and the pixels left out of the grid's width before it is shared (scroll bar, fixed
    // columns, borders). With `utolsoMarad` the last column keeps the width it has.
    void setOszlopok(const QList<ListaOszlop>& oszlopok, int levonas, bool utolsoMarad = false);
    const QList<ListaOszlop>& oszlopok() const { return m_oszlopok; }
    // The field's column shows `igen` when its value is `igenErtek`, otherwise `nem` (no text).
    void setKepesOszlop(const QString& mezo, const QPixmap& igen, const QPixmap& nem,
                        const QString& igenErtek = QStringLiteral("I"));
    // True when grid column `oszlop` shows pictures instead of its text.
    bool kepesOszlop(int oszlop) const;
    void setSorFesto(SorFesto festo);
    // The colours the row painter gives row `sor` (none without a painter).
    Szinek sorSzinei(int sor, bool kijelolt = false) const;
    // Uses `doboz` as the search box (the own one is dropped); nullptr: no search box at all.
    void setKeresoMezo(QLineEdit* doboz);
    // Shows the position in `cimke` (the own status line is dropped); nullptr: nowhere.
    void setAllapotCimke(QLabel* cimke);

    // ---- behaviour ----
    // Follows the source's current row (and reacts to the search box and updates the status
    // line) or stops following it.
    void kovet(bool igen);
    bool koveti() const { return m_kovet; }
    // Shares the width among the columns.
    void szelessegek();
    // Paints the column of field `mezo` in the sort colour (none when the field is not shown).
    void rendezettOszlop(const QString& mezo);
    // Moves to the first row whose `mezo` starts with `szoveg` (an integer field: the row with
    // that number). Not finding it is no failure: the row stays where it is.
    bool ugrikElotag(const QString& mezo, const QString& szoveg);
    // The field name of a grid column ("" when none).
    QString oszlopMezo(int oszlop) const;
    // Writes the position into the status line now.
    void pozicioFrissit();

    // The characters that move from the grid into the search box: digits, a-z and the Hungarian
    // accented letters, either case.
    static bool gepelesBetu(const QString& szoveg);

Q_SIGNALS:
    // The search box's text changed (only while the view follows the source).
    void keresoValtozott(const QString& szoveg);
    // Enter without modifiers, in the search box (`dobozban`) or in the grid.
    void enter(bool dobozban);
    // A click on the title of grid column `oszlop` (field and title).
    void cimKattintas(int oszlop, const QString& mezo, const QString& cim);
    void duplaKattintas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Rajzolo;
    class Fejlec;
    bool dobozKulcs(QKeyEvent* e);
    bool racsKulcs(QKeyEvent* e);
    void sorMagassag();

    SorForras* m_forras;
    ListaModell* m_modell;
    QTableView* m_racs;
    Rajzolo* m_rajzolo;
    QHBoxLayout* m_fej;
    QPointer<QLineEdit> m_sajatKereso;
    QPointer<QLabel> m_sajatAllapot;
    QPointer<QLineEdit> m_kereso;
    QPointer<QLabel> m_allapot;
    QList<ListaOszlop> m_oszlopok;
    int m_levonas = 0;
    bool m_utolsoMarad = false;
    bool m_kovet = true;
};
