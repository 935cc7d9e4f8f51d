#pragma once

#include "core/SorForras.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>

class QSqlTableModel;

// One table of the database opened for editing in place (the free SQL window's table mode): an
// editable model for the grid, and the same rows as a row source for the export, the clipboard copy,
// the search and the status line. An edited row is written to the table when the grid leaves it
// (or kiir() is called); a refused write reaches the handler set with setHibaKezelo().
class SqlTablaForras : public SorForras {
    Q_OBJECT
public:
    explicit SqlTablaForras(const QSqlDatabase& db, QObject* parent = nullptr);
    ~SqlTablaForras() override;

    QSqlTableModel* modell() const;
    QString tabla() const { return m_tabla; }

    // Opens `tabla` with every row read. Throws LapindaHiba with the server's message (the data
    // set stays closed then).
    void nyit(const QString& tabla);
    void zar();
    // Writes the edited rows that are not written yet; false (with the error handed to the
    // handler) when the server refused one.
    bool kiir();
    // Drops the edits that are not written yet.
    void elvet();
    bool vanKiiratlan() const;

    using HibaKezelo = std::function<void(const QSqlError&)>;
    void setHibaKezelo(HibaKezelo kezelo) { m_hibaKezelo = std::move(kezelo); }

    // The grid's current row changed to `sor` (from 0).
    void setAktualis(int sor);

    bool aktiv() const override { return m_aktiv; }
    int rekordSzam() const override;
    int aktualisSor() const override { return rekordSzam() == 0 ? -1 : m_sor; }
    bool ugrik(int recNo) override;
    int mezoSzam() const override;
    int mezoIndex(const QString& field) const override;
    QString mezoNev(int column) const override;
    QMetaType mezoTipus(int column) const override;
    QVariant ertek(int row, int column) const override;
    QString szoveg(int row, int column) const override;
    QString kulcsMezo() const override;
    bool keres(const QString& field, const QVariant& value) override;
    bool keresElotag(const QString& field, const QString& prefix) override;

private:
    class Modell;
    Modell* m_modell;
    QString m_tabla;
    bool m_aktiv = false;
    int m_sor = 0;
    HibaKezelo m_hibaKezelo;
};
