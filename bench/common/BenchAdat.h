#pragma once

#include "Generalo.h"
#include "ServerConnection.h"

#include <optional>

#include <QString>

// Shared by the benchmarks: the server login and a throwaway library database filled with
// generated rows.
namespace bench {

// The login from the option file named by LAPINDA_BENCH_OPTION_FILE, else from the LAPINDA_TEST_*
// variables of the test server (scripts/test.sh, /tmp/testenv.sh). The password never appears on
// a command line.
maint::ServerLogin login();

// Creates `database` from db/*.sql and fills it on the server side: `items` items (konyv) with
// lookups, items / 10 members and `items` loan-history rows. Texts carry Hungarian letters, quotes,
// backslashes and line breaks; every tenth item has a long content text.
void generate(const maint::ServerLogin& login, const QString& database, int items);

// Keeps `database` when it is a library database of the program's version; otherwise makes it
// anew and fills it with the maintenance program's generator (`items` items, the default number
// of members). Returns the generator's result when it had to generate.
std::optional<maint::Generalo::Eredmeny> kesz(const maint::ServerLogin& login, const QString& database,
                                              int items);

// The program's main connection to `database`, opened as the program opens it, with the data
// folder (settings file and the like) in `adatMappa`; `ujrakapcsolodik` as the main window has it.
void programKapcsolat(const maint::ServerLogin& login, const QString& database, const QString& adatMappa,
                      bool ujrakapcsolodik = false);

// Nanoseconds (QElapsedTimer::nsecsElapsed) as milliseconds.
double ms(qint64 nsec);

// Resident memory of this process in bytes (Linux /proc/self/statm), and its peak so far.
qint64 rss();
qint64 csucsRss();

} // namespace bench
