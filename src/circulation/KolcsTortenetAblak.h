#pragma once

#include "ui/ListaAblak.h"

// What the member history and the item history share (caption "Tag kölcsönzései"): one query of
// the loan history `kolcsonzes` whose WHERE line each window sets to its member or item, the loan
// number shown "00000" and the item number "00000000", the rows in loan-number order, a click on a
// column title sorting by it, a header beside the search box that the window takes from the
// first row, the print button (the rows the window shows, in its order) and the export button
// (disabled until the export exists).
class KolcsTortenetAblak : public ListaAblak {
    Q_OBJECT
public:
    // The SELECT both windows send, one clause a line (WHERE and ORDER BY on lines of their own).
    static QStringList lekerdezes();

    QAction* aNyomtat;
    QAction* aExcel;

    // Reads the history and shows the window modally until it is closed.
    void megnyit();

protected:
    // `feltetel` replaces the WHERE line; `excelGyors` is the export's shortcut (none: empty).
    KolcsTortenetAblak(const QString& formNev, const QString& feltetel, const QKeySequence& excelGyors,
                       QWidget* parent);
    // The header text for the rows read ("" when there are none).
    virtual QString fejlec() const = 0;
    // Prints what the window shows: its SQL, as its filter and order stand now.
    virtual void nyomtat() = 0;

    static QString kolcsonzesSzam(const QVariant& v);
    static QString tetelSzam(const QVariant& v);
};
