#pragma once

#include "ServerConnection.h"
#include "core/Kapcsolat.h"
#include "core/SorForras.h"

#include <QList>
#include <QString>
#include <QVariant>

// One database profile as the database list shows and edits it.
struct ProfilSor {
    QString adatbazis;
    QString kiszolgalo;
    int port = 3306;
    QString felhasznalo;
    QString jelszo;
    QString adatbazisnev;
    QString verzio; // found by the last successful test; never stored
    // Fields 8 and 9 of the connection string (TLS mode and CA file) as they were read: the list
    // does not edit them, and keeps them when it writes the profile back.
    QString tlsMod;
    QString caFajl;

    static ProfilSor conStrbol(const QString& conStr);
    // The six fields each followed by ';' (the list's own form), then the TLS fields when set.
    QString conStr() const;
    // Where to connect, with the profile's TLS settings. Throws LapindaHiba for a TLS mode the
    // program does not know.
    Kapcsolat::Adatok adatok() const;
    maint::ServerLogin login() const;
};

// The profile list of the database list window, in memory: a row source for the list view
// (fields adatbazisnev, adatbazis, kiszolgalo, port, felhasznalo, verzio; the password is never
// shown).
class ProfilTabla : public SorForras {
    Q_OBJECT
public:
    using SorForras::SorForras;

    void betolt(const QList<ProfilSor>& sorok);
    const QList<ProfilSor>& sorok() const { return m_sorok; }
    QStringList conStrok() const;
    // The current row (a default one when the list is empty).
    ProfilSor aktualis() const;

    // Appends a row and goes to it.
    void hozzaad(const ProfilSor& sor);
    // Replaces the current row.
    void modosit(const ProfilSor& sor);
    // Deletes the current row; the next one (or the new last one) becomes current.
    void torol();
    // Sorts the rows by `mezo`, ascending, staying on the current row.
    void rendez(const QString& mezo);

    bool aktiv() const override { return true; }
    int rekordSzam() const override { return int(m_sorok.size()); }
    int aktualisSor() const override { return m_akt; }
    bool ugrik(int recNo) override;
    int mezoSzam() const override;
    int mezoIndex(const QString& field) const override;
    QString mezoNev(int column) const override;
    QMetaType mezoTipus(int column) const override;
    QVariant ertek(int row, int column) const override;
    QString szoveg(int row, int column) const override;
    QString kulcsMezo() const override { return QString(); }
    bool keres(const QString& field, const QVariant& value) override;
    bool keresElotag(const QString& field, const QString& prefix) override;

private:
    void ujraOlvasva(int akt);

    QList<ProfilSor> m_sorok;
    int m_akt = -1;
};
