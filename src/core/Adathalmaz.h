#pragma once

#include "core/OszlopTar.h"
#include "core/SorForras.h"

#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

// A query the windows browse: SQL text kept as lines (SELECT, WHERE and ORDER BY each on a line of
// their own, so that a whole WHERE or ORDER line can be rewritten), the rows it returned, and a
// current row.
//
// Opening fetches every row at once through a forward-only query and keeps the values in a column
// store (OszlopTar), and the connection is free again as soon as the list is open. In paged mode
// (setLapozva) a list that can grow large reads only what is shown instead (Lapozo); everything
// below works the same on it.
class Lapozo;

class Adathalmaz : public SorForras {
    Q_OBJECT
public:
    // An empty connection name means Qt's default connection, the program's main one.
    explicit Adathalmaz(QObject* parent = nullptr, const QString& connectionName = QString());
    ~Adathalmaz() override;

    // --- SQL text ---
    void setSql(const QStringList& lines);
    void setSql(const QString& text); // split at line breaks
    QStringList& sorok() { return m_sorok; }
    const QStringList& sorok() const { return m_sorok; }
    QString sql() const; // the lines joined with "\n", as sent to the server
    // Rewrite lines in place (Seged::SqlFeltetel / SqlRendezes / SqlFeltetelHozzafuz); the query is
    // not reopened. Each returns the new text.
    QString feltetel(const QString& condition, bool firstOnly = true);
    QString rendezes(const QString& orderBy);
    QString feltetelHozzafuz(const QString& extra);

    // The column that identifies a row; refresh() comes back to the row with the same key.
    void setKulcsMezo(const QString& field) { m_kulcsMezo = field; }
    QString kulcsMezo() const override { return m_kulcsMezo; }

    // --- paged reading ---
    // Reads only the rows shown, when the statement allows it (a WHERE line and an ORDER BY line
    // of field names) and there is an integer key field; other statements are read whole.
    void setLapozva(bool igen);
    bool lapozva() const { return m_lapozva; }
    // Whether the list open now is read in pages.
    bool lapokban() const { return m_lapAktiv; }
    // The table whose columns the WHERE line uses, so that counting and locating can use its
    // indexes (Lapozo::Beallitas::kulcsTabla).
    void setKulcsTabla(const QString& tabla) { m_kulcsTabla = tabla; }
    // A cheaper count of the rows of the WHERE line, for the next open (empty: COUNT(*)).
    void setSzamlaloSql(const QString& sql) { m_szamlaloSql = sql; }
    // The key as the statement's FROM part names it, when the field name alone is ambiguous.
    void setKulcsKifejezes(const QString& kifejezes) { m_kulcsKifejezes = kifejezes; }

    // --- open / close ---
    // Runs the SQL unprepared (so a CALL that returns rows works) and fetches every row; the current
    // row becomes the first. Server errors throw LapindaHiba; the data set stays closed then.
    void nyit();
    // Opens and stands on the row with key `kulcs` at once (the first row when it is not there).
    void nyit(const QVariant& kulcs);
    void zar();
    // Reading in the background: the rows are fetched on a connection and thread of their own
    // while this thread keeps painting and running its timers (user input waits), so a list of a
    // million rows does not freeze the window. Only for data sets on the program's connection.
    void setHatterben(bool igen) { m_hatterben = igen; }
    // True while a background read runs: the data set must not be opened or changed meanwhile.
    bool tolt() const;
    // Re-reads the rows from the server and returns to the row with the same key (or the same
    // position when there is no key column or the key is gone). Does nothing when closed.
    void frissit();
    bool aktiv() const override { return m_aktiv; }

    // --- position ---
    int rekordSzam() const override { return m_sorSzam; }
    // The current row counted from 0; -1 when there is none.
    int aktualisSor() const override { return m_sorSzam == 0 ? -1 : m_sor; }
    void elso();
    void utolso();
    void kovetkezo();
    void elozo();
    // Moves by n rows (clamped to the first and last row); returns how many rows it moved.
    int mozgat(int n);
    // Goes to record number `recNo` (from 1); false (and no move) when there is no such record.
    bool ugrik(int recNo) override;
    // True after trying to move past the last (eof) or before the first (bof) row, as in a loop
    // `for (ds.elso(); !ds.eof(); ds.kovetkezo())`.
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Goes to the first row whose `field` equals `value` (texts compared exactly, numbers by value).
    bool keres(const QString& field, const QVariant& value) override;
    // Goes to the first row whose `field`, as text, starts with `prefix` ignoring case (also of the
    // Hungarian accented letters). For an integer field the text must be a number and the row with
    // that value is sought. False (and no move) when there is none or the field is unknown.
    bool keresElotag(const QString& field, const QString& prefix) override;

    // --- values ---
    int mezoSzam() const override;
    QStringList mezoNevek() const;
    // The column of a field name (ignoring case), or -1.
    int mezoIndex(const QString& field) const override;
    QString mezoNev(int column) const override;
    // The type Qt reports for the column (int, QString, QDate, double for decimals ...) and the
    // server's own type number (MYSQL_TYPE_...), which tells TEXT from VARCHAR.
    QMetaType mezoTipus(int column) const override;
    int mezoSzerverTipus(int column) const;
    // Field definitions with the current row's values (empty values when there is no row).
    QSqlRecord rekord() const;

    // The current row's value of a field; an invalid QVariant when there is no row; throws
    // LapindaHiba for an unknown field name (a typo in a window must not pass silently).
    QVariant mezo(const QString& field) const;
    // A value by row (from 0) and column; NULL is a null QVariant of the column's type.
    QVariant ertek(int row, int column) const override;
    bool nullE(int row, int column) const;
    bool elerheto(int row) const override;
    // A value as text: NULL as "", dates as yyyy.MM.dd, date-times as yyyy.MM.dd hh:mm:ss.
    QString szoveg(int row, int column) const override;

Q_SIGNALS:
    // While a background read runs: the rows fetched so far.
    void toltesHalad(qint64 sorok);

private:
    void mozgottJelez();
    const OszlopTar& tar() const;
    bool lapozhato() const;
    // Reads the rows (throws) and stands on the row with key `kulcs`, else on row `tartalek`.
    void beolvas(const QVariant& kulcs, int tartalek);
    // Runs the SQL on a background connection and returns the rows (throws).
    OszlopTar hatterOlvas();
    void ujraolvas(const QVariant& kulcs, int tartalek); // beolvas(), closed on failure
    void urit();                                         // drops the rows: closed
    bool odaAll(int sor);                                // goes to row `sor` (false when -1)
    void lapElterult();
    [[noreturn]] void ismeretlenMezo(const QString& field) const;

    QString m_kapcsolat;
    QStringList m_sorok;
    QString m_kulcsMezo;
    bool m_aktiv = false;
    bool m_hatterben = false;
    bool m_tolt = false;
    int m_sorSzam = 0;
    int m_sor = 0;
    bool m_eof = true;
    bool m_bof = true;
    OszlopTar m_tar;
    bool m_lapozva = false;
    bool m_lapAktiv = false;
    QString m_kulcsTabla;
    QString m_szamlaloSql;
    QString m_kulcsKifejezes;
    std::unique_ptr<Lapozo> m_lap;
};
