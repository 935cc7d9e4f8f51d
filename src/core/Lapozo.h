#pragma once

#include "core/OszlopTar.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// The paged reading of a long list: it reads only what is shown. A data set in paged mode hands it
// its statement (SELECT, WHERE and ORDER BY lines, the ORDER BY a list of field names) and asks for
// rows by number.
//
// Opening reads the row count and the rows around the current one (a window) by key ranges on the
// sort columns, never by OFFSET: the rows from the current one on are those whose (sort values,
// key) come at or after its own, the rows before it those that come before, read backwards. Then
// the keys of every row, in the list's order, are read on a connection and thread of their own
// (a few megabytes at a million rows); from then on any row number is a key, and the rows around
// it are read by their keys in slices. A row the grid paints before the keys are here is shown
// empty and painted again when they arrive; a row the program itself asks for waits for them.
//
// The keys are a snapshot of the list: a row another workstation removed later shows empty, a row
// it added comes with the next refresh (F5), as in a list read whole.
class Lapozo : public QObject {
    Q_OBJECT
public:
    struct Beallitas {
        // The field that identifies a row (an integer key).
        QString kulcsMezo;
        // The table whose columns the WHERE line uses: counting, locating and the keys are read from
        // it directly when every sort field is one of its columns too (an index on the table then
        // serves them; through a view with joins the server would read whole rows). Empty: from the
        // statement itself.
        QString kulcsTabla;
        // A statement that returns the row count of the WHERE line more cheaply than COUNT(*)
        // (a kept tally); empty: COUNT(*).
        QString szamlaloSql;
        // The key as the statement's own FROM part names it (empty: kulcsMezo).
        QString kulcsKifejezes;
    };

    // Rows read around the current row at opening: before it and from it on.
    static constexpr int ElotteSorok = 50;
    static constexpr int UtanaSorok = 150;
    // Rows read at a time by their keys (doubled while the rows are read one after the other).
    static constexpr int SzeletMeret = 128;

    // `kapcsolat`: the data set's connection name (empty: the program's connection).
    explicit Lapozo(const QString& kapcsolat, QObject* parent = nullptr);
    ~Lapozo() override;

    // Whether `sorok` can be read in pages: it has a WHERE line and an ORDER BY line of field
    // names (or column numbers), each optionally ASC or DESC.
    static bool lapozhato(const QStringList& sorok);

    // Opens the statement: the row count, and the rows around the row whose key is `kulcs` (invalid,
    // or not in the list: around row `tartalek`, clamped). Returns the current row (-1: empty).
    // Throws LapindaHiba on a server error.
    int nyit(const QStringList& sorok, const Beallitas& beallitas, const QVariant& kulcs, int tartalek);
    void zar();

    int sorSzam() const { return m_sorSzam; }
    // The fields (names and types), known also of an empty list.
    const OszlopTar& minta() const { return m_minta; }
    // Whether row `sor` can be given without waiting for the keys.
    bool elerheto(int sor) const;
    bool kulcsokKeszen() const { return m_kulcsokKesz; }
    // A value by row and column; outside the rows read, they are read now (throws).
    QVariant ertek(int sor, int oszlop) const;
    bool nullE(int sor, int oszlop) const;
    QString szoveg(int sor, int oszlop) const;

    // The row of the first row (in the list's order) whose `mezo` equals `ertek`; -1 when none.
    int keres(const QString& mezo, const QVariant& ertek);
    // The first row whose `mezo` starts with `elotag` ignoring case (an empty text: row 0); -1 when
    // none.
    int elotag(const QString& mezo, const QString& elotag);
    // The row of key `kulcs`, -1 when it is not in the list.
    int kulcsSora(const QVariant& kulcs);

    // After elterult(): takes the new keys (the rows read before are dropped). Done by itself after
    // the signal when the receiver did not.
    void ujKulcsokAtvesz();

    // True while a caller waits for the keys.
    bool var() const { return m_var; }
    // Waits (painting and timers go on, typed keys wait) until the keys are here (throws).
    void kulcsokVar() const;

Q_SIGNALS:
    // The keys arrived: every row can be shown now.
    void kulcsokMegjottek();
    // The keys read differ from the rows shown (another workstation changed the list between the
    // two reads): the list is as long as the keys say, the rows read before are dropped.
    void elterult();

private:
    struct RendMezo {
        QString nev;
        bool csokkeno = false;
    };
    struct Szelet;
    class KulcsOlvaso;

    QSqlDatabase db() const;
    void bontas(const QStringList& sorok);
    // "FROM (the statement) lap_t WHERE 1 = 1", to which conditions are added with AND.
    QString adatForras() const;
    // The same for counting and locating: the key table with the WHERE line when it has every
    // sort field and the fields in `mezok`.
    QString kulcsForras(const QStringList& mezok = QStringList()) const;
    // The rows of these keys, whether they still meet the WHERE line or not.
    QString kulcsokSorai(const QString& kulcsLista) const;
    QString rendezes(bool forditva) const;
    // The condition "comes before" / "comes at or after" the row with these sort values and key,
    // with its values bound in `kotesek`.
    QString elotte(const QVariantList& ertekek, QVariantList& kotesek) const;
    QString hatar(const QVariantList& ertekek, QVariantList& kotesek, bool elotte) const;
    QString utana(const QVariantList& ertekek, QVariantList& kotesek) const;
    QVariantList rendErtekek(const OszlopTar& tar, int sor) const;
    // The row of key `kulcs` when it is in the list (no row when not).
    OszlopTar listaSora(qint64 kulcs) const;
    // The statement with no rows: its fields.
    QString ures() const;
    OszlopTar lekerdez(const QString& sql, const QVariantList& kotesek) const;
    qint64 szamol(const QString& sql, const QVariantList& kotesek) const;
    // Reads the window around the row with these values, which stands at `poz`.
    void ablak(const QVariantList& ertekek, int poz);
    void ablakElejerol();
    void szeletHozzaad(int eleje, OszlopTar tar, std::vector<int> hely) const;
    void szeletHozzaad(int eleje, OszlopTar tar, std::vector<int> hely, std::vector<qint64> kulcsok) const;
    // Reads the rows of these keys (in this order) as the slice from row `eleje` on.
    void szeletKulcsokbol(int eleje, std::vector<qint64> kulcsok) const;
    // Up to `legfeljebb` keys in the list's order (`forditva`: backwards) that meet `feltetel` too.
    std::vector<qint64> kulcsLista(const QString& feltetel, const QVariantList& kotesek, bool forditva,
                                   int legfeljebb) const;
    const Szelet* szeletSora(int sor, int& hely) const;
    const Szelet* beolvas(int sor) const;
    // The slice's rows that hold row `sor` (read now when needed), and the row there in `hely`
    // (-1: gone); nullptr out of range.
    const OszlopTar* sorTar(int sor, int oszlop, int& hely) const;
    void kulcsokKer();
    void kulcsokJottek(int keres, std::vector<qint64> kulcsok, const QString& hiba);

    QString m_kapcsolat;
    Beallitas m_beallitas;
    QStringList m_fej;
    QString m_feltetel;
    QStringList m_kozep;
    QList<RendMezo> m_rend;      // the sort fields, the key last
    QStringList m_tablaOszlopok; // the key table's columns, lower case
    bool m_kulcsAlap = false;    // keys, counts and positions are read from the key table
    QString m_mintaFej;          // the statement m_minta belongs to
    QString m_tablaOszlopokHol;  // of which database and table
    OszlopTar m_minta;
    int m_kulcsOszlop = -1;
    int m_sorSzam = 0;
    mutable std::vector<std::unique_ptr<Szelet>> m_szeletek;
    mutable quint64 m_ora = 0;
    mutable int m_utolsoVege = -1; // where the last slice read by keys ended
    mutable int m_szeletMeret = SzeletMeret;
    std::vector<qint64> m_kulcsok;
    bool m_kulcsokKesz = false;
    std::vector<qint64> m_ujKulcsok;
    bool m_vanUjKulcs = false;
    mutable bool m_var = false;
    QString m_kulcsHiba;
    int m_keres = 0;
    std::unique_ptr<KulcsOlvaso> m_olvaso;
};
