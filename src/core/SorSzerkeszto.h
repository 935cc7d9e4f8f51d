#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <vector>

// One row of one table being edited: loaded by its key (edit state) or started from defaults
// (insert state), changed column by column, then stored with a prepared INSERT or UPDATE of the
// changed columns only (values bound, never spliced), or discarded. Every row editor of the program
// keeps its row in one of these; SorKotes ties widgets to its columns.
//
// The columns and their kinds are read from the server when the object is made. Table and column
// names come from the program's code and must be plain identifiers; an unknown column name throws
// LapindaHiba (a typo in a window must not pass silently). Server errors throw LapindaHiba with the
// server's error number (hibaszam(), e.g. 1062 for a key that already exists), so an editor can say
// what went wrong in Hungarian.
class SorSzerkeszto : public QObject {
    Q_OBJECT
public:
    enum class Allapot { Nincs, Beszuras, Szerkesztes };
    enum class MezoFajta { Szoveg, Egesz, Valos, Datum, DatumIdo, Egyeb };

    // An empty connection name means Qt's default connection, the program's main one.
    SorSzerkeszto(const QString& tabla, const QString& kulcsMezo, QObject* parent = nullptr,
                  const QString& kapcsolat = QString());
    ~SorSzerkeszto() override;

    QString tabla() const { return m_tabla; }
    QString kulcsMezo() const { return m_kulcsMezo; }

    // --- columns ---
    QStringList mezok() const;
    bool vanMezo(const QString& mezo) const { return index(mezo) >= 0; }
    MezoFajta mezoFajta(const QString& mezo) const;
    // Maximum length in characters of a text column; 0 when it has none (numbers, dates, TEXT
    // columns longer than a line edit takes).
    int mezoHossz(const QString& mezo) const;
    bool nullazhato(const QString& mezo) const;
    // The key is given by the server (AUTO_INCREMENT).
    bool automatikusKulcs() const;

    // --- state ---
    Allapot allapot() const { return m_allapot; }
    // Loads the row whose key equals `kulcs` and puts it in edit state. False (and state Nincs)
    // when there is no such row.
    bool szerkeszt(const QVariant& kulcs);
    // Starts a new row: every column NULL (the table's defaults apply to what stays NULL), then
    // the values of `alapertekek` (column name -> value).
    void beszur(const QVariantMap& alapertekek = QVariantMap());
    // Stores the row: INSERT of the columns that hold a value in insert state, UPDATE of the
    // changed columns in edit state (nothing is sent when nothing changed). Afterwards the row is
    // read back from the server (defaults, the server's key) and stays in edit state. Returns
    // the stored row's key. Throws LapindaHiba on a server error; the row keeps its state and
    // values then, so the operator can correct it.
    // An INSERT whose answer was lost with the session may have been stored. With a key of its
    // own the row tells: the server is asked again, and a row under that key with the values
    // sent counts as stored. When that cannot be told (the server's own key, the server out of
    // reach) it throws LapindaHiba with Tranzakcio::BizonytalanUzenet(), not the loss that
    // would say nothing was stored, and the next rogzit() of the row looks for it first.
    QVariant rogzit();
    // Discards the changes: an edited row goes back to the values it was loaded with, a new row
    // is dropped (state Nincs).
    void elvet();

    // The key of the loaded (or stored) row; invalid in insert state before it is stored.
    QVariant kulcs() const { return m_kulcs; }

    // --- values ---
    // The current value of a column (a null QVariant for NULL); invalid when there is no row.
    QVariant ertek(const QString& mezo) const;
    // Changes a column's value. An empty text for a column that was NULL when loaded stays NULL,
    // so a field the operator did not fill in is not written. Emits ertekValtozott() when the
    // value really changed. Throws LapindaHiba without a row or for an unknown column.
    void setErtek(const QString& mezo, const QVariant& ertek);
    // The value the column had when the row was loaded (or its default in insert state).
    QVariant eredetiErtek(const QString& mezo) const;
    // Columns whose value differs from the loaded one, in table order.
    QStringList valtozottMezok() const;
    bool valtozott() const { return !valtozottMezok().isEmpty(); }

Q_SIGNALS:
    // One column changed through setErtek().
    void ertekValtozott(const QString& mezo);
    // Every value may have changed: after szerkeszt(), beszur(), rogzit() and elvet().
    void betoltve();

private:
    struct Mezo {
        QString nev;
        MezoFajta fajta = MezoFajta::Szoveg;
        int hossz = 0;
        bool nullazhato = true;
        bool automatikus = false;
    };
    int index(const QString& mezo) const;
    int indexKotelezo(const QString& mezo) const;
    bool egyenlo(int i, const QVariant& a, const QVariant& b) const;
    QVariant normal(int i, const QVariant& v) const;
    bool betolt(const QVariant& kulcs);
    void allapotValt(Allapot uj);
    // After an INSERT of `mezok` under key `kulcs` lost its answer: connects again and looks
    // for the row. Throws LapindaHiba (BizonytalanUzenet) when the server cannot tell.
    bool beszurtaMar(const QStringList& mezok, const QVariant& kulcs);

    QString m_kapcsolat;
    QString m_tabla;
    QString m_kulcsMezo;
    int m_kulcsIndex = -1;
    std::vector<Mezo> m_mezok;
    Allapot m_allapot = Allapot::Nincs;
    QVariant m_kulcs;
    // The key of an INSERT of this row that may or may not have been stored.
    QVariant m_bizonytalanKulcs;
    QVariantList m_eredeti;
    QVariantList m_ertekek;
};
