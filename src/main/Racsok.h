#pragma once

#include "ui/ListaNezet.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>

class SorForras;

// The layout of one of the six main-window lists.
struct RacsLeiras {
    QString nev;              // the grid's name: DBGrid1, DBGrid3, ...
    bool tetel = true;        // item list (loan colours, reservation column)
    int levonas = 68;         // W - levonas is shared by the proportional columns
    bool utolsoMarad = false; // the last column keeps its width
    QList<ListaOszlop> oszlopok;
};

// Tab slot 0..4 = media types 1..5, slot 5 = members.
const RacsLeiras& RacsLeirasa(int slot);

// The loan colours of item rows.
struct TetelSzinek {
    static QColor kolcsonSzin() { return QColor(0xC4, 0xE0, 0xFF); } // lent: light blue
    static QColor lejartSzin() { return QColor(0xFF, 0xDD, 0xDD); }  // overdue: light red

    // The colours of a row by its loan state (background invalid = the grid's own).
    static ListaNezet::Szinek sorSzinek(const QString& polcon, const QDate& visszakell, bool kijelolt,
                                        bool rendezettOszlop, const QDate& ma);
    // The row painter of the item lists over `forras` (its polcon and dat_visszakell).
    static ListaNezet::SorFesto festo(const SorForras* forras);
};

// The member list: a deleted member stays listed (so she can be restored), greyed out.
struct TagSzinek {
    static QColor toroltSzin() { return QColor(0x90, 0x90, 0x90); }
    // The row painter of the member list over `forras` (its torolve).
    static ListaNezet::SorFesto festo(const SorForras* forras);
};
