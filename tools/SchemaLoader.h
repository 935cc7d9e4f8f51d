#pragma once

#include "ServerConnection.h"

#include <QStringList>

namespace maint {

// Creates and upgrades library databases from the db/*.sql scripts.
class SchemaLoader {
public:
    enum class Allapot {
        Hianyzik,     // no such database
        Ures,         // exists, holds no tables
        AzonosVerzio, // a library database of our version
        EltereVerzio, // a library database of an older (or unreadable) version: can be upgraded
        UjabbVerzio,  // a library database made by a newer program: never touched
        Idegen        // holds tables but no `verzio`: not ours
    };

    // Compares dotted version texts part by part as numbers ("24.0.0.6" < "24.0.0.52"):
    // negative, zero or positive.
    static int verzioHasonlit(const QString& a, const QString& b);

    explicit SchemaLoader(ServerLogin login, QString schemaDir = defaultSchemaDir());

    // LAPINDA_DB_DIR when set; otherwise db/ beside the running program (the build folder) or,
    // when that holds no scripts, the installed ../share/lapinda/db relative to the program.
    static QString defaultSchemaDir();
    QStringList schemaFiles() const;

    Allapot allapot(const QString& database, QString* foundVersion = nullptr) const;

    // Creates the database and loads every script. Refuses a database of an older version unless
    // `upgrade` is set, one of a newer version always, and anything that is not a library database.
    // When loading fails, a database this call created is dropped again, and the objects it made in
    // an empty database are removed, so nothing half-made stays behind.
    // Returns false (and changes nothing) when the database is already of our version.
    bool create(const QString& database, bool upgrade);

    // Drops a library database (of any version) or an empty one; refuses any other database.
    // Returns false when there was no such database.
    bool dropLibrary(const QString& database);

    // Drops the database whatever it holds (tests and clean-up of our own databases).
    void drop(const QString& database);

private:
    void loadScripts(const QString& database) const;
    // loadScripts over a library that already holds data; a failure says it can be run again.
    void upgradeScripts(const QString& database) const;
    void removeObjectsOf(const QString& database) const;

    ServerLogin m_login;
    QString m_schemaDir;
};

} // namespace maint
