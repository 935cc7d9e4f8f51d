#pragma once

#include "core/ImportErtek.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The member import without its window: the column list made from a file's header line and the
// loading of the lines after it. Only new card numbers become members; existing members are never
// changed, so loading the same file twice adds nobody the second time.
namespace TagBetoltes {

// One non-empty header field: its name (lower case, trimmed), its position in the line (from 1)
// and whether it is loaded (ticked).
struct Oszlop {
    QString nev;
    int pozicio = 0;
    bool bejelolt = true;
};

// The separators between fields: '|', ';' and TAB, mixed freely; no quoting.
const QString& Elvalasztok();

// The column list of header line `fejlec` (fields 1 to 50): a field that is no column of
// `ugyfel` (`tablaOszlopok`) is unticked, and so is the key `ugyfel`, which the program gives.
QList<Oszlop> Fejlec(const QString& fejlec, const QStringList& tablaOszlopok);

// The values line `sor` gives the columns `celok` (positions refer to its fields), by column name:
// blank fields and kinds that are not loaded are left out, a web password that is no digest yet
// becomes its digest. Throws ImportErtek::Hiba for a field its column cannot take.
QVariantMap SorErtekei(const QString& sor, const std::vector<ImportErtek::Cel>& celok);

struct Eredmeny {
    int uj = 0;        // members stored
    int kihagyott = 0; // lines whose card number was already known
    QStringList naplo; // "<card number>;<name>" of every member stored
    // Empty when every line was done; otherwise why the loading stopped, naming the line and the
    // column (the members stored before that line stay stored).
    QString hiba;
};

// Progress: lines done so far and all lines.
using Haladas = std::function<void(int kesz, int osszes)>;

// Loads every line after the first of `sorok` with the columns of `oszlopok` (positions refer to
// the fields of each line). `kartyaPozicio` is the position of the card number. Blank lines are
// skipped. Keys are taken as each member is stored; rows are committed in batches.
Eredmeny Betolt(const QStringList& sorok, const QList<Oszlop>& oszlopok, int kartyaPozicio,
                const Haladas& haladas = {});

// The lines of the result window for `e` on day `ma`.
QStringList NaploSorok(const Eredmeny& e, const QDate& ma);

} // namespace TagBetoltes
