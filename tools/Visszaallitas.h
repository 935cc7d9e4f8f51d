#pragma once

#include "DumpSzuro.h"
#include "ServerConnection.h"
#include "ZipArchiv.h"

#include <QByteArray>
#include <QSqlDatabase>

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace maint {

class SchemaLoader;

// Restores a backup into a library database: the program's own dump (TRUNCATE and INSERT IGNORE
// per table) or a full dump of mariadb-dump, each as .sql or packed in a .zip. The target is made
// from db/ first when it does not exist (or is empty); the dump's version must be the program's;
// a target that already holds data is only overwritten when its name was typed to confirm. The
// dump goes to the `mariadb` client on its standard input (the login through a private option
// file; the client in its sandbox, reading client commands as data), fed piece by piece so that the
// caller can show progress and keep its window alive. Every statement is read first (DumpSzuro):
// a backup that would reach beyond the target is refused before anything is sent. A zip is read
// straight from the archive: nothing unpacked is left on the disk, however the restore ends.
class Visszaallitas {
public:
    enum class Fajta {
        Sajat, // the program's own dump
        Teljes // a full dump of mariadb-dump
    };
    struct Mentes {
        QString fajl;            // the file chosen
        bool tomoritett = false; // a .zip holding the dump
        Fajta fajta = Fajta::Sajat;
        QString verzio;        // the version the dump's `verzio` rows hold ("" when none)
        qint64 meret = 0;      // of the dump (unpacked)
        QStringList minositok; // names the dump writes before a '.' (see DumpSzuro)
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

    // Reads a backup through: its kind and version. Throws MaintError (Hungarian) for a file that is
    // no backup or one that is refused (see DumpSzuro).
    Mentes elemez(const QString& fajl, const Haladas& haladas = {});

    // What restoring into `adatbazis` would mean. Throws MaintError for a name that cannot be a
    // database's, and for a database that is not a library database of this version (those are
    // never written into).
    Cel celAllapot(const QString& adatbazis) const;

    // Restores `mentes` into `adatbazis` and counts the rows of every table afterwards. Refuses
    // (MaintError) a dump of another version, one naming another database of the server, and a
    // target holding data unless `megerosites` equals its name. A failure of the client (any word
    // it writes to its error output) fails the restore; its message is cut to its first KiB. After a failure
    // a database this call created is dropped again; the MaintError's text then also tells what became of the
    // target when it could not be dropped (the server gone) or an existing one was partly overwritten.
    QList<TablaSor> visszaallit(const Mentes& mentes, const QString& adatbazis, const QString& megerosites,
                                const Haladas& haladas = {});

    // The rows of every table of `adatbazis`, in name order.
    QList<TablaSor> sorokSzama(const QString& adatbazis) const;

    // The tables db/ fills by itself; rows only there do not count as the library's data.
    static const QStringList& alapTablak();

    // The table of the target where a restore keeps the triggers it took off (see the .cpp).
    static const QString TriggerTabla;

    // How far a zip may unpack, and the longest line read.
    ZipArchiv::Korlat korlat;
    qint64 maxSor = DumpSzuro::AlapSorHossz;

private:
    struct Trigger {
        QString nev;
        QString sqlMode;
        QString utasitas;
    };
    // Keeps the triggers of `db` (with those a restore cut short kept) in TriggerTabla, then drops
    // them; returns them.
    static QList<Trigger> triggerekPihennek(QSqlDatabase& db);
    // Makes the triggers again and drops TriggerTabla.
    static void triggerekVissza(QSqlDatabase& db, const QList<Trigger>& triggerek);
    // What the librarian is told of the target after a failure: a new database is dropped (or,
    // when the server does not answer, named as one not to use); an existing one touched is named
    // as partly restored. "" when nothing is left to tell.
    static QString felbemaradt(SchemaLoader& loader, Cel cel, const QString& adatbazis, bool erintett);
    // `elkezdte` becomes true once the client is running (rows may reach the target from then on).
    void tolt(const Mentes& mentes, const QString& adatbazis, const Haladas& haladas, bool& elkezdte) const;

    // Refuses names of other databases on the server (or of its own) written before a '.'.
    void minositokEllenoriz(const QStringList& nevek, const QString& adatbazis) const;
    QStringList adatbazisok() const;

    ServerLogin m_login;
};

} // namespace maint
