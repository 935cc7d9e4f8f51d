#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <vector>

class Adathalmaz;
class QItemSelectionModel;

// A read-only table model over an Adathalmaz for the grids. Each model row is the data set row of
// the same number; the columns are the data set's fields, or the fields chosen with setOszlopok()
// under their captions. The model follows the data set's open, refresh and close by itself.
class AdathalmazModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AdathalmazModell(Adathalmaz* adathalmaz, QObject* parent = nullptr);

    Adathalmaz* adathalmaz() const { return m_ds; }

    // Shows only `mezok` (field names, in this order) with the titles `cimek` (the field name where
    // a title is missing). An empty list shows every field under its own name.
    void setOszlopok(const QStringList& mezok, const QStringList& cimek = QStringList());
    QStringList oszlopMezok() const { return m_mezok; }
    // The field name of a model column ("" when out of range).
    QString oszlopMezo(int column) const;
    // The model column of a field name (ignoring case), -1 when it is not shown.
    int mezoOszlop(const QString& mezo) const;

    // Ties a grid's current row to the data set's current row, both ways: choosing a row in the
    // grid moves the data set, and every move of the data set (also open and refresh) selects its
    // row in the grid. `kijeloles` must belong to a view on this model.
    void kovet(QItemSelectionModel* kijeloles);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // DisplayRole and EditRole: the value (Adathalmaz::ertek); TextAlignmentRole: numbers to the
    // right; ToolTipRole: none.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void oszlopokFrissit();
    void adathalmazMozgott();

    Adathalmaz* m_ds;
    QStringList m_mezok;
    QStringList m_cimek;
    std::vector<int> m_mezoIndex; // data set column of every model column (-1: unknown field)
    bool m_reset = false;
    bool m_szinkron = false;
    QPointer<QItemSelectionModel> m_kijeloles;
};
