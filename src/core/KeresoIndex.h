#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The word index of the item search (kereso_szotar and kereso_elofordulas, db/05_kereses.sql):
// narrows a search to the items that can match before the exact LIKE looks at them.
//
// The item's own values are cut into words at every ASCII character that is not a letter. A typed
// word is cut at its characters that are not letters (darabok()); each piece that matches lies
// inside one word of the value, so the items whose dictionary words contain the piece's collation
// weights, with the items of the lookups (publisher, series, genre, subject) whose names hold the
// typed word, are a superset of the items that match it. The rarest typed word's items are read
// from the index, the other words are checked on those items by key, and the exact condition
// decides among what is left. A word the index cannot serve well (no piece of two
// letters, or too many items) leaves the narrowing to the other words; when none is left, the exact
// condition reads the whole search table as before.
namespace KeresoIndex {

// Pieces shorter than this are not in the dictionary.
constexpr int LegrovidebbDarab = 2;
// A word whose pieces occur in more items than this narrows nothing worth the reading.
constexpr int LegtobbElofordulas = 50000;
// A piece found in more dictionary words than this is too common to look up.
constexpr int LegtobbSzotarSzo = 2000;

// Whether `c` may stand in a piece: a letter whose collation weight no separator shares.
bool betu(QChar c);
// The runs of letters of a typed word that are at least LegrovidebbDarab long, longest first.
QStringList darabok(const QString& szo);

// The condition on konyv_kereso for the typed words `szavak` whose exact form is `pontos` (the
// LIKE clause): `pontos` behind the index's narrowing when the index can serve the words (looked
// up now on `db`), "(1 = 0)" when a word occurs in no value of any item, else `pontos` alone. False
// with the server's message in `hiba` when a lookup failed.
bool feltetel(const QSqlDatabase& db, const QStringList& szavak, const QString& pontos, QString& eredmeny,
              QString& hiba);

} // namespace KeresoIndex
