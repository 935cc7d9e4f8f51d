#pragma once

#include "core/HataroltOlvaso.h"
#include "core/ImportErtek.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The item import without its window: the text of a file (UTF-8 with or without a byte-order
// mark, else Windows-1250), the header checked against the staging table `konyvimp`, the rows
// staged there and turned into items by `sp_betoltes`, and the earlier version's Paradox table
// converted into such a text.
//
// A text is staged whole or not at all: a row that cannot be stored rolls the staging back and is
// named with its line and column, so the same text can be corrected and loaded again without
// doubling what came before it.
namespace TetelBetoltes {

// At most this many fields of the header line are looked at.
inline constexpr int FejlecMezok = 50;

// The columns of `konyvimp` as the database reports them, in lower case, without the columns that
// tie a staged row to its import (no text may set them).
QStringList Oszlopok();

// The header line of a text: its non-empty names (lower case, trimmed) with their positions (from
// 1), and the first name that is no column of `konyvimp` (the names after it are not read).
struct Fejlec {
    QStringList nevek;
    QList<int> poziciok;
    QString ismeretlen;
    // "Ismeretlen mezőnév: <name>", or "" when every name is known.
    QString hiba() const;
};
// The header of `szoveg` (its first line); empty when the text is empty or its first line is.
Fejlec FejlecOlvas(const QString& szoveg, const QStringList& oszlopok);

// The text of an import file's bytes: its encoding recognised, line ends turned into LF.
QString FajlSzoveg(const QByteArray& bajtok);

// The values of record `rek` (a line after the header) for the columns `celok`, in their order: a
// blank or missing field is a null QVariant (the column stays unset). Throws ImportErtek::Hiba for
// a field its column cannot take.
QVariantList RekordErtekei(const HataroltOlvaso::Rekord& rek, const std::vector<ImportErtek::Cel>& celok);

// Items created by one load of one media type.
struct Tipusonkent {
    int tipus = 0;
    QString nev;
    int darab = 0;
};

struct Eredmeny {
    int bejegyzett = 0; // rows staged
    // The import key of the staged rows (their `betoltes`); empty when nothing was staged.
    QString betoltes;
    QList<Tipusonkent> letrejott; // items created, per media type
    // Empty when the text was loaded; otherwise why nothing was: an unknown header name, or the
    // line and column of the row that could not be staged.
    QString hiba;
    // The session was lost while the rows were loaded and the server could not be asked: the
    // items may have been created (hiba says so). The rows of import `betoltes` may still be
    // staged: Takarit() removes them once the server answers again.
    bool bizonytalan = false;
    // The session was lost after the procedure created the items: they are in the catalogue,
    // the counts per media type were lost with the answer.
    bool osszesitesNelkul = false;
    int letrejottOsszesen() const;
};

// The message of a load whose outcome the lost server keeps.
QString BizonytalanUzenet();
// Removes the rows of import `betoltes` still staged (of a load with an unknown outcome).
void Takarit(const QString& betoltes, QSqlDatabase db = QSqlDatabase::database());
// Removes rows staged more than a day ago: what an import that never ended (the program stopped
// between staging and the procedure) left behind. Another workstation's running import is younger.
void RegiekTakaritasa(QSqlDatabase db = QSqlDatabase::database());

// Progress: rows staged so far and all rows.
using Haladas = std::function<void(int kesz, int osszes)>;

// Stages the rows of `szoveg` (header and rows) into `konyvimp` in one transaction, in batches of
// many rows, under an import key of their own (Eredmeny::betoltes) on connection `db`. Blank
// fields (and lines of blank fields) stay unset. `konyvimp`'s own key is never taken from the text.
Eredmeny Bejegyez(const QString& szoveg, const Haladas& haladas = {},
                  QSqlDatabase db = QSqlDatabase::database());
// The rows of import `betoltes` get media type `tipus` and "CALL sp_betoltes(<tipus>, <betoltes>);"
// turns them, and no other workstation's, into items. Returns what the procedure created, per
// media type.
QList<Tipusonkent> Feldolgoz(int tipus, const QString& betoltes, QSqlDatabase db = QSqlDatabase::database());
// Bejegyez, then Feldolgoz when something was staged. When the procedure fails, the rows this call
// staged are removed again and the failure is thrown. When the session is lost on the way, the
// staged rows tell what happened: still staged, nothing was loaded (removed, and the loss is
// thrown); gone, the items were created (osszesitesNelkul); the server out of reach, bizonytalan.
Eredmeny Betolt(const QString& szoveg, int tipus, const Haladas& haladas = {},
                QSqlDatabase db = QSqlDatabase::database());

// The librarian's message after a load: how many items were created, per media type.
QString Uzenet(const Eredmeny& e);

// The earlier version: the rows of the Paradox table `dbFajl` (konyv.DB) of media type `tipus` that
// are not deleted, as an import text. Its header is the columns of the earlier version's item query
// ("ar" under the name "ar_vesz"), each followed by ';'; every row gives each value followed by
// ';', quoted where it holds a separator, a quote or a line break. Throws LapindaHiba when the file
// cannot be read or lacks one of the columns.
QString KorabbiSzoveg(const QString& dbFajl, int tipus);

} // namespace TetelBetoltes
