#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class Adathalmaz;
class KeresoSzal;

// The three ways the main window's search box searches the item list.
enum class KeresesiMod {
    Azonnal = 0,   // jump to the first row whose sort column starts with the text
    EnterUtan = 1, // nothing while typing; Enter goes to the item with that number
    Szur = 2,      // the list keeps only the items whose twelve search fields hold every word
};

// The six item filters, in the order of their actions aSzur0 ... aSzur5.
enum class TetelSzuro { Osszes = 0, Kikolcsonzott, Lejart, Elojegyzett, Selejtezett, Torolt };

// The item list of a media type: its filter, its search mode and the words of the search box,
// turned into the WHERE line of the item data set, and the search behind mode "Szűr".
//
// The words are looked up in the search table (konyv_kereso, which holds the twelve search fields
// joined; db/05_kereses.sql), narrowed first by its word index (KeresoIndex), and the found keys go
// into the WHERE line, so the server reads just those rows. A keystroke is looked up on a connection and
// thread of its own (keres()): a newer keystroke cancels the running search on the server, and only the
// newest answer is shown. While the librarian types on, a longer text is looked up among the last result's
// keys only.
//
// The keys in the WHERE line are a snapshot: frissit() looks the words up again, so after a change
// of the catalogue the list again holds exactly the items that match.
class TetelKereses : public QObject {
    Q_OBJECT
public:
    // The twelve item search fields, in the order of the LIKE clause.
    static const QString KeresoMezok;
    // Up to this many found items go into the WHERE line as keys; more are selected by the search
    // table itself.
    static const int KulcsLista;

    explicit TetelKereses(Adathalmaz* qry, QObject* parent = nullptr);
    ~TetelKereses() override;

    KeresesiMod mod() const { return m_mod; }
    void setMod(KeresesiMod mod) { m_mod = mod; }
    TetelSzuro szuro() const { return m_szuro; }
    void setSzuro(TetelSzuro szuro) { m_szuro = szuro; }

    // "(tipus=<t>) AND <the filter's clause>": the condition without search words.
    static QString alapFeltetel(int tipus, TetelSzuro szuro);
    // The condition on the search table for a search text ("" when it has no words).
    static QString keresoTablaFeltetel(const QString& szoveg);
    // The whole condition for media type `tipus` and text `szoveg` in the current mode and filter,
    // with the words' items looked up now on the program's connection (throws on a server error).
    QString feltetel(int tipus, const QString& szoveg) const;

    // Opens the list of media type `tipus` with the current filter and, in mode Szur, the words of
    // `szoveg` (looked up now), standing on the item with key `kulcs` when it is in the list.
    void nyit(int tipus, const QString& szoveg, const QVariant& kulcs = QVariant());
    // A keystroke in mode Szur: looks the words up in the background and opens the list with the
    // result when it arrives (then megjelent()). Without words the list is opened at once.
    void keres(int tipus, const QString& szoveg);
    // Reads the open list again with its words looked up again, and goes back to the row with key
    // `kulcs` (invalid: the row that was current). A list that a failed read closed is opened again
    // with its search; one never opened stays closed.
    void frissit(const QVariant& kulcs = QVariant());
    // Drops the narrowing base: the next keystroke searches the whole catalogue again.
    void elfelejt() { m_alapErvenyes = false; }
    // True while a background search has not been answered and shown yet.
    bool var() const { return m_varoKeres != 0; }
    // Waits (processing events) until the pending search has been shown, for at most `ms`.
    void befejez(int ms = 60000);

Q_SIGNALS:
    // The list now shows the result of a background search for `szoveg`.
    void megjelent(const QString& szoveg);

private:
    void kesz(int keres, const QStringList& kulcsok, bool tul, const QString& hibaSzoveg,
              const QString& szavak);
    // Opens the list with `feltetel` as the whole WHERE condition (on the item `kulcs` when given).
    void megnyit(const QString& feltetel, const QVariant& kulcs = QVariant());
    static QString kulcsFeltetel(const QStringList& kulcsok, bool tul, const QString& szavak);

    Adathalmaz* m_qry;
    KeresesiMod m_mod = KeresesiMod::Szur;
    TetelSzuro m_szuro = TetelSzuro::Osszes;
    // What the open list was opened for (a refresh repeats it).
    int m_tipus = 0;
    QString m_szoveg;
    std::unique_ptr<KeresoSzal> m_kereso;
    int m_varoKeres = 0;  // the background search the list waits for, 0 when none
    QString m_varoSzoveg; // its text
    int m_varoTipus = 0;  // its media type
    // The last search's text and keys: a text that only grows can only narrow the result, so the
    // next search looks among these keys instead of the whole catalogue.
    QString m_alapSzoveg;
    QStringList m_alapKulcsok;
    bool m_alapErvenyes = false;
    // Only while the librarian types: an older result may no longer hold (other workstations).
    QElapsedTimer m_alapIdo;
};
