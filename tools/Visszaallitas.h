#pragma once

#include "ServerConnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace maint {

// A full dump's lines without those that choose the dump's own database ("CREATE DATABASE ...",
// "USE `...`"), piece by piece: each piece gives the whole lines it completes, vege() the last line
// when the dump does not end with a line break.
class DumpSzuro {
public:
    QByteArray darab(const QByteArray& darab);
    QByteArray vege();

private:
    QByteArray m_maradek; // the start of a line the next piece ends
};

// Restores a backup into a library database: the program's own dump (TRUNCATE and INSERT IGNORE
// per table) or a full dump of mariadb-dump, each as .sql or packed in a .zip. The target is made
// from db/ first when it does not exist (or is empty); the dump's version must be the program's;
// a target that already holds data is only overwritten when its name was typed to confirm. The
// dump goes to the `mariadb` client on its standard input (the login through a private option
// file), fed piece by piece so that the caller can show progress and keep its window alive.
class Visszaallitas {
public:
    enum class Fajta {
        Sajat, // the program's own dump
        Teljes // a full dump of mariadb-dump
    };
    struct Mentes {
        QString fajl;    // the file chosen
        QString sqlFajl; // the dump itself (unpacked from a zip into a private folder)
        Fajta fajta = Fajta::Sajat;
        QString verzio; // the version the dump's `verzio` rows hold ("" when none)
        qint64 meret = 0;
    };
    enum class Cel {
        Uj,             // no such database: it is created
        Ures,           // exists without tables: the tables are created
        AdatNelkul,     // a library database of this version with only the rows db/ puts in
        AdatotTartalmaz // a library database holding data: only with the typed name
    };
    struct TablaSor {
        QString tabla;
        qint64 sorok = 0;
    };
    // Step name ("Kibontás", "Létrehozás", "Betöltés", "Ellenőrzés"), position and maximum
    // (bytes while loading).
    using Haladas = std::function<void(const QString& lepes, qint64 pozicio, qint64 maximum)>;

    explicit Visszaallitas(ServerLogin login);
    ~Visszaallitas();
    Visszaallitas(const Visszaallitas&) = delete;
    Visszaallitas& operator=(const Visszaallitas&) = delete;

    // Reads a backup: its kind and version. A zip is unpacked into a private temporary folder that
    // lives as long as this object. Throws MaintError (Hungarian) for a file that is no backup.
    Mentes elemez(const QString& fajl, const Haladas& haladas = {});

    // What restoring into `adatbazis` would mean. Throws MaintError for a name that cannot be a
    // database's, and for a database that is not a library database of this version (those are
    // never written into).
    Cel celAllapot(const QString& adatbazis) const;

    // Restores `mentes` into `adatbazis` and counts the rows of every table afterwards. Refuses
    // (MaintError) a dump of another version, and a target holding data unless `megerosites`
    // equals its name. After a failure a database this call created is dropped again.
    QList<TablaSor> visszaallit(const Mentes& mentes, const QString& adatbazis, const QString& megerosites,
                                const Haladas& haladas = {});

    // The rows of every table of `adatbazis`, in name order.
    QList<TablaSor> sorokSzama(const QString& adatbazis) const;

    // The tables db/ fills by itself; rows only there do not count as the library's data.
    static const QStringList& alapTablak();

private:
    void tolt(const Mentes& mentes, const QString& adatbazis, const Haladas& haladas) const;

    ServerLogin m_login;
    std::unique_ptr<QTemporaryDir> m_mappa;
};

} // namespace maint
