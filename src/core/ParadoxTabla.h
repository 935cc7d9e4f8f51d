#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A table of the program's earlier, desktop-database version: a Paradox .DB file (with its memo
// file .MB beside it), read whole. The table itself is read through pxlib; the memo file is read
// here, because pxlib 0.6.8 (Debian 12) overruns its stack when it opens one. Texts are converted
// from the code page the table's header names (852, 1250 ...) to Unicode.
class ParadoxTabla {
public:
    // Reads `fajl`. Throws LapindaHiba with a Hungarian message when it is no readable Paradox
    // table or its memo file is missing or damaged.
    explicit ParadoxTabla(const QString& fajl);

    // The field names in lower case, in the table's order.
    const QStringList& mezok() const { return m_mezok; }
    // The code page of the texts (from the header; 1250 when the header names none).
    int kodlap() const { return m_kodlap; }
    // The records that are not deleted, in file order. Values: QString (alpha, memo), qlonglong
    // (whole numbers), double (numbers, currency, BCD), QDate, bool (logical); a null QVariant
    // for an empty field and for kinds the import has no use for (graphics, binary data, times).
    const QList<QVariantList>& sorok() const { return m_sorok; }
    // Index of field `nev` (any case), -1 when the table has none.
    int mezoIndex(const QString& nev) const;

private:
    QStringList m_mezok;
    int m_kodlap = 1250;
    QList<QVariantList> m_sorok;
};
