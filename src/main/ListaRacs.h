#pragma once

#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <QTableView>

class Adathalmaz;
class AdathalmazModell;

// One column of a main-window grid: the field, its title and its share of the grid's width
// (0 = fixed width `fix`).
struct RacsOszlop {
    QString mezo;
    QString cim;
    double arany = 0;
    int fix = 0;
};

// The layout of one of the six main-window grids.
struct RacsLeiras {
    QString nev;              // DBGrid1, DBGrid3, ...
    bool tetel = true;        // item grid (loan colours, reservation column)
    int levonas = 68;         // W - levonas is shared by the proportional columns
    bool utolsoMarad = false; // the last column keeps its width
    QList<RacsOszlop> oszlopok;
};

// Tab slot 0..4 = media types 1..5, slot 5 = members.
const RacsLeiras& RacsLeirasa(int slot);

// The loan colours of item rows and the reservation mark.
class TetelRajzolo : public QStyledItemDelegate {
    Q_OBJECT
public:
    static QColor kolcsonSzin() { return QColor(0xC4, 0xE0, 0xFF); } // lent: light blue
    static QColor lejartSzin() { return QColor(0xFF, 0xDD, 0xDD); }  // overdue: light red

    TetelRajzolo(AdathalmazModell* modell, QTableView* racs);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The colours an item row gets (also used by the tests): background invalid = the grid's own.
    struct Szinek {
        QColor hatter;
        QColor szoveg;
    };
    static Szinek sorSzinek(const QString& polcon, const QDate& visszakell, bool kijelolt,
                            bool rendezettOszlop, const QDate& ma);

private:
    AdathalmazModell* m_modell;
    QTableView* m_racs;
};

// A main-window grid: read-only, whole rows, its columns, widths and drawing from a RacsLeiras.
class ListaRacs : public QTableView {
    Q_OBJECT
public:
    ListaRacs(int slot, Adathalmaz* adathalmaz, QWidget* parent = nullptr);

    AdathalmazModell* modell() const { return m_modell; }
    const RacsLeiras& leiras() const { return RacsLeirasa(m_slot); }
    int slot() const { return m_slot; }
    // Makes this grid follow the data set's current row (only the visible grid does).
    void kovet(bool igen);
    // Recomputes the column widths from the grid's width.
    void szelessegek();

Q_SIGNALS:
    // A character the type-ahead hands to the search box (lower-cased).
    void gepeles(const QString& betu);
    // A click on a column title: field and title.
    void cimKattintas(const QString& mezo, const QString& cim);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_slot;
    AdathalmazModell* m_modell;
};

// True for the characters that move from a grid into the search box: digits, a-z and the
// Hungarian accented letters, either case.
bool GepelesBetu(const QString& text);
