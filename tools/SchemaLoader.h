#pragma once

#include "ServerConnection.h"

#include <QStringList>

namespace maint {

// Creates and upgrades library databases from the db/*.sql scripts.
class SchemaLoader {
public:
    enum class Allapot {
        Hianyzik,      // no such database
        Ures,          // exists, holds no tables
        AzonosVerzio,  // a library database of our version
        EltereVerzio,  // a library database of another version
        Idegen         // holds tables but no `verzio`: not ours
    };

    explicit SchemaLoader(ServerLogin login, QString schemaDir = defaultSchemaDir());

    // db/ beside the running program, or LAPINDA_DB_DIR when set.
    static QString defaultSchemaDir();
    QStringList schemaFiles() const;

    Allapot allapot(const QString& database, QString* foundVersion = nullptr) const;

    // Creates the database and loads every script. Refuses a database of another version unless
    // `upgrade` is set, and anything that is not a library database. A database this call created
    // is dropped again when loading fails, so nothing half-made stays behind.
    // Returns false (and changes nothing) when the database is already of our version.
    bool create(const QString& database, bool upgrade);

    void drop(const QString& database);

private:
    void loadScripts(const QString& database) const;

    ServerLogin m_login;
    QString m_schemaDir;
};

} // namespace maint
