#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class SorForras;
class QItemSelectionModel;

// The read-only table model of every list: it shows the rows of a row source (a data set today).
// Each model row is the source's row of the same number, asked for only when the view paints it;
// the columns are the source's fields, or the fields chosen with setOszlopok() under their
// captions. The model follows the source's open, refresh and close by itself.
class ListaModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListaModell(SorForras* forras, QObject* parent = nullptr);

    SorForras* forras() const { return m_ds; }

    // Shows only `mezok` (field names, in this order) with the titles `cimek` (the field name where
    // a title is missing). An empty list shows every field under its own name.
    void setOszlopok(const QStringList& mezok, const QStringList& cimek = QStringList());
    QStringList oszlopMezok() const { return m_mezok; }
    // The field name of a model column ("" when out of range).
    QString oszlopMezo(int column) const;
    // The model column of a field name (ignoring case), -1 when it is not shown.
    int mezoOszlop(const QString& mezo) const;
    // The text field `mezo` shows instead of its value (a loan number as "00042", a count with its
    // thousands apart); NULL stays empty. An empty function shows the value again.
    using Formazo = std::function<QString(const QVariant&)>;
    void setFormazo(const QString& mezo, Formazo formazo);
    // An amount in the lists' money format: the settings' FormatFt, applied as the reports apply it
    // ("1 390" for 1390.00 with the default format); NULL stays empty. Decimal fields show so by
    // themselves; an owner hands this to setFormazo() for an amount kept as an integer.
    static QString penzSzoveg(const QVariant& ertek);
    // Shows decimal fields as the server gives them instead of as money (the free SQL window).
    void setNyersErtekek(bool nyers);
    // How a column's values stand in their cells: numbers to the right; empty for the default
    // (left). The same for every row, so it is known of a list without rows too.
    Qt::Alignment igazitas(int column) const;

    // Ties a grid's current row to the data set's current row, both ways: choosing a row in the
    // grid moves the data set, and every move of the data set (also open and refresh) selects its
    // row in the grid. `kijeloles` must belong to a view on this model. While it follows, the
    // model's column titles are the source's field labels (SorForras::mezoFelirat).
    void kovet(QItemSelectionModel* kijeloles);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole: the value, dates and date-times as text in the program's own format (never the
    // desktop locale's), decimal fields (the amounts) as money (penzSzoveg); EditRole: the value
    // itself, which the sort and the search use; TextAlignmentRole: numbers to the right.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void oszlopokFrissit();
    void adathalmazMozgott();

    SorForras* m_ds;
    QStringList m_mezok;
    QStringList m_cimek;
    std::vector<int> m_mezoIndex;       // data set column of every model column (-1: unknown field)
    QHash<QString, Formazo> m_formazok; // by field name, lower case
    bool m_nyers = false;
    bool m_reset = false;
    bool m_szinkron = false;
    QPointer<QItemSelectionModel> m_kijeloles;
};
