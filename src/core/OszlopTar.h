#pragma once

#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

// The rows of one read, kept column by column: one typed array per column (32/64-bit integers,
// day numbers, date-times), texts as UTF-8 bytes in one buffer per column, a bit per value for
// NULL. A list of a million rows then costs roughly what its values take as bytes instead of one
// heap object per cell, and locating works on plain arrays. The data set keeps a whole list in
// one; the paged list source keeps one per slice of rows it has read.
//
// Numbers with decimals (DECIMAL, and FLOAT/DOUBLE too) come back as the server's exact text, so
// money keeps its cents; toDouble() of that value works as usual.
class OszlopTar {
public:
    struct Oszlop;

    OszlopTar();
    ~OszlopTar();
    OszlopTar(OszlopTar&&) noexcept;
    OszlopTar& operator=(OszlopTar&&) noexcept;

    // Runs `sql` on `db` and keeps every row: a plain SELECT straight through the client library
    // (rows streamed one by one), anything else (a CALL that returns rows ...) through Qt's driver.
    // Counts the rows into `szamlalo` while reading when given. Throws LapindaHiba.
    static OszlopTar lekerdez(QSqlDatabase& db, const QString& sql, std::atomic<qint64>* szamlalo = nullptr);
    // Keeps every row of an executed query (throws).
    static OszlopTar olvas(QSqlQuery& q, std::atomic<qint64>* szamlalo = nullptr);

    int sorSzam() const { return m_sorSzam; }
    // The fields with the server's types and no values.
    const QSqlRecord& minta() const { return m_minta; }
    int mezoSzam() const { return int(m_oszlopok.size()); }
    // The column of a field name (ignoring case), or -1.
    int mezoIndex(const QString& field) const;
    QString mezoNev(int column) const;
    QMetaType mezoTipus(int column) const;
    int mezoSzerverTipus(int column) const;

    // A value by row (from 0) and column; NULL is a null QVariant of the column's type; an invalid
    // QVariant out of range.
    QVariant ertek(int row, int column) const;
    bool nullE(int row, int column) const;
    // NULL as "", dates as yyyy.MM.dd, date-times as yyyy.MM.dd hh:mm:ss.
    QString szoveg(int row, int column) const;

    // The first row whose `column` equals `value` (texts compared exactly, numbers by value);
    // -1 when none.
    int keres(int column, const QVariant& value) const;
    // The first row whose `column`, as text, starts with `prefix` ignoring case; -1 when none. An
    // empty prefix is row 0 (when there is one).
    int elotag(int column, const QString& prefix) const;

private:
    // The end of every read: the row count, and the arrays trimmed to their size (throws).
    void lezar(qint64 sorok);
    static bool olvasKozvetlen(QSqlDatabase& db, const QString& sql, OszlopTar& t,
                               std::atomic<qint64>* szamlalo);

    QSqlRecord m_minta;
    std::vector<std::unique_ptr<Oszlop>> m_oszlopok;
    int m_sorSzam = 0;
};
