#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// Where a list's rows come from, as the list model and the list view see them: a number of rows,
// a current row, values by row and column, and the moves the search box and the sort need. The
// data set (Adathalmaz) holds every row it read; a source that fetches the visible rows on demand
// can stand in its place without the model or the view changing.
class SorForras : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool aktiv() const = 0;
    virtual int rekordSzam() const = 0;
    // The current row counted from 0; -1 when there is none.
    virtual int aktualisSor() const = 0;
    // Goes to record number `recNo` (from 1); false (and no move) when there is no such record.
    virtual bool ugrik(int recNo) = 0;

    virtual int mezoSzam() const = 0;
    // The column of a field name (ignoring case), or -1.
    virtual int mezoIndex(const QString& field) const = 0;
    virtual QString mezoNev(int column) const = 0;
    virtual QMetaType mezoTipus(int column) const = 0;
    // A value by row (from 0) and column; NULL is a null QVariant of the column's type.
    virtual QVariant ertek(int row, int column) const = 0;
    // A value as text in the program's own formats: NULL as "", dates as yyyy.MM.dd, date-times as
    // yyyy.MM.dd hh:mm:ss.
    virtual QString szoveg(int row, int column) const = 0;

    // The field that identifies a row ("" when none).
    virtual QString kulcsMezo() const = 0;
    // Goes to the first row whose `field` equals `value`; false (and no move) when none.
    virtual bool keres(const QString& field, const QVariant& value) = 0;
    // Goes to the first row whose `field` starts with `prefix` ignoring case (an integer field: the
    // row with that number); false (and no move) when none or the field is unknown.
    virtual bool keresElotag(const QString& field, const QString& prefix) = 0;

    // Whether row `row` can be given at once; a paged source says no for rows it has not read yet
    // (the grid then shows the row empty until sorokErkeztek()).
    virtual bool elerheto(int row) const {
        Q_UNUSED(row);
        return true;
    }

    // The display label of a field: the title the list that follows the source gives its column
    // (the grid's heading, "Tag neve" for ugyfel_nev); "" when no list titles it.
    QString mezoFelirat(int column) const { return m_feliratok.value(mezoNev(column).toLower()); }
    // The titles of the following list: `cimek[i]` for field `mezok[i]`; the earlier ones go.
    void setFeliratok(const QStringList& mezok, const QStringList& cimek) {
        m_feliratok.clear();
        for (qsizetype i = 0; i < mezok.size() && i < cimek.size(); ++i)
            if (!cimek[i].isEmpty()) m_feliratok.insert(mezok[i].toLower(), cimek[i]);
    }

    bool ures() const { return rekordSzam() == 0; }
    // The current record number counted from 1; 0 when there is none.
    int pozicio() const { return aktualisSor() + 1; }

Q_SIGNALS:
    // Before the rows are replaced or dropped (open, refresh, close).
    void tartalomValtozikElotte();
    // After an open or refresh has read its rows (followed by mozgott()).
    void megnyitva();
    void bezarva();
    // After every change of the current row, and after every open or refresh.
    void mozgott();
    // Rows that could not be given at once can be now (the grid paints them again).
    void sorokErkeztek();

private:
    QHash<QString, QString> m_feliratok; // by field name, lower case
};
