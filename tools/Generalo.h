#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

// Synthetic items and members for benchmarks. The rows are made on the server (INSERT ... SELECT
// over MariaDB's sequence tables) in one transaction, so a million items take seconds, and the
// same arguments always give the same rows.
namespace maint::Generalo {

inline constexpr qint64 LegtobbTetel = 10'000'000;

struct Eredmeny {
    qint64 tetelek = 0;
    qint64 tagok = 0;
    qint64 kolcsonzesek = 0; // loan history rows written
    double masodperc = 0;
};

// Members to make when the caller gives no number: a twentieth of the items, at least 100.
qint64 alapTagszam(qint64 tetelek);

// Adds `tetelek` items of all five media types (with lookups, shelves, prices, acquisition dates)
// and `tagok` members after the existing keys of `db`, an open connection on a library database.
// When members are made, about 8% of the new items are lent to them (a fifth of those overdue),
// 2% reserved, 2% deleted or discarded, and 40% have a returned loan in the past year.
// Everything happens in one transaction: on failure nothing stays. `haladas` hears progress.
Eredmeny general(QSqlDatabase& db, qint64 tetelek, qint64 tagok,
                 const std::function<void(const QString&)>& haladas = {});

} // namespace maint::Generalo
