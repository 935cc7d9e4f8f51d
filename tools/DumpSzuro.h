#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace maint {

// Reads a backup's SQL text the way the mariadb client and the server split and read it (quoted
// texts and names, comments, the executable /*! ... */ comments as code, DELIMITER) and passes it
// on piece by piece, statement by statement. A backup is data for one database: it refuses
// (MaintError, before the statement's end is passed on) whatever would reach beyond the target —
// client commands, USE of another database, CREATE/DROP/ALTER DATABASE, users, routines and
// events, file access, server-wide settings, a change of the session's quoting rules — and lines
// longer than the limit. A full dump's own CREATE DATABASE and USE of that database (written by
// mariadb-dump --databases) are left out: the restore goes into the database it was told.
// Names written before a '.' (but the dump's own database's in its CREATE statements, which
// become the target's) are gathered (or checked as they come) so that the restore can refuse
// those of other databases on the server.
class DumpSzuro {
public:
    // The longest line (and held statement) read: the server's default packet limit. A longer one
    // could not be sent as one statement anyway.
    static constexpr qint64 AlapSorHossz = qint64(16) << 20;

    explicit DumpSzuro(bool teljes, qint64 maxSor = AlapSorHossz);

    // Takes the next piece of the dump; returns what may be sent of it (whole lines).
    QByteArray darab(const QByteArray& darab);
    // The end of the dump: the rest, or MaintError when it ends inside a text, a comment or a
    // statement.
    QByteArray vege();

    // The names seen before a '.' (other than NEW and OLD), as written.
    const QSet<QString>& minositok() const { return m_minositok; }
    // Called with each such name as it is read; throws to refuse it.
    std::function<void(const QString&)> minositoEllenor;
    // The texts of the INSERT statements into `verzio`.
    const QStringList& verziok() const { return m_verziok; }
    // The database a full dump's CREATE DATABASE (or else its head) named ("" when none).
    const QString& forras() const { return m_forras; }
    // The target: that database's name before a '.' in a CREATE statement (a view's definition as
    // the server writes it) is written as this one's.
    QString cel;

private:
    enum class Hol { Kod, Szoveg, Idezojel, Nev, Megjegyzes };
    enum class Fajta { Nincs, Szo, Nev, Szoveg, Valtozo, Jel };
    struct Token {
        Fajta fajta = Fajta::Nincs;
        QByteArray szoveg;             // upper-cased for words; the unescaped start of a text
        bool hosszu = false;           // a text longer than what is kept of it
        qsizetype kezd = -1, veg = -1; // where it stands in a statement held back
    };
    enum class Ertek { Nincs, SqlMod, Kodlap, Valtozo };

    void sor(const char* p, qsizetype n, bool utolso);
    void token(Token t);
    void utasitasVege();
    void ertekVege();
    [[noreturn]] void elutasit(const QString& miert) const;
    void kiad(const char* p, qsizetype n);

    const bool m_teljes;
    const qint64 m_maxSor;
    qint64 m_sorszam = 0; // the line being read (from 1)

    QByteArray m_maradek; // the start of a line the next piece ends
    QByteArray m_ki;      // what this piece gives
    QByteArray m_fej;     // the statement held back until it is known whether it is sent

    Hol m_hol = Hol::Kod;
    bool m_vegrehajtott = false; // inside /*! ... */ (code for the server)
    bool m_kihagyott = false;    // ... one that every server skips (/*M!999999)
    QByteArray m_hatarolo = ";";
    Token m_akt; // the text or quoted name being read

    // The statement being read.
    bool m_tart = true;   // held back (m_fej) rather than passed on
    bool m_eldob = false; // left out at its end
    int m_tokenek = 0;
    int m_melyseg = 0;
    QByteArray m_elso;     // its first word
    QByteArray m_objektum; // CREATE/DROP/ALTER: the kind of object
    Token m_elozo, m_elozo2;
    bool m_engine = false;       // ENGINE was the last word (its value comes)
    bool m_verzioInsert = false; // an INSERT into `verzio`
    bool m_values = false;       // ... past its VALUES
    int m_insertAllapot = 0;     // 0: the table name not yet read
    // The value of an assignment being checked, token by token.
    Ertek m_ertek = Ertek::Nincs;
    QByteArray m_ertekValtozo;
    int m_ertekTokenek = 0;
    bool m_ertekJo = false;
    bool m_adatbazisNev = false;  // the name after CREATE DATABASE comes
    bool m_adatbazisVolt = false; // the full dump's CREATE DATABASE was read

    QSet<QString> m_minositok;
    QStringList m_verziok;
    QString m_forras;
    QHash<QByteArray, bool> m_valtozok; // user variables: whether each holds a session value
};

} // namespace maint
