#pragma once

#include "ServerConnection.h"

#include <QString>
#include <functional>

// Checks the tables of a library database and repairs the ones the server finds faulty.
namespace maint::TablaJavito {

struct Eredmeny {
    int tablak = 0;   // tables checked
    int hibas = 0;    // found faulty
    int javitott = 0; // faulty ones that passed the check after the repair
};

// One line per table for the user: table number (from 1), number of tables and the line.
using Jelzo = std::function<void(int kesz, int osszes, const QString& sor)>;

// CHECK TABLE on every base table of `database`, a library database of any version (anything
// else is refused with MaintError). A faulty table is repaired with REPAIR TABLE, or rebuilt
// where its engine cannot repair (InnoDB), and checked again.
Eredmeny ellenoriz(const ServerLogin& login, const QString& database, const Jelzo& jelez);

// One Hungarian line for the user.
QString osszegzes(const Eredmeny& e);

} // namespace maint::TablaJavito
