// KozosDB: the SQL text dump of a database (TRUNCATE and batched INSERT IGNORE statements).
//
// Rows are streamed straight from the client library (mysql_use_result: one row in memory at a
// time, however large the table) and their values, which the library hands over as the server's
// own text, are copied into a byte buffer that goes to the file in large pieces: numbers as they
// come, texts quoted and escaped, binary strings in hex. No QVariant or QString is made per value.
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SqlAzonosito.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <array>
#include <atomic>
#include <optional>
#include <mysql.h>
#include <vector>

namespace KozosDB {

namespace {

// Rows per INSERT statement after the first (which gets one fewer).
constexpr int Kotegmeret = 100;
// The buffer goes to the file when it holds this much.
constexpr int Puffermeret = 1024 * 1024;
// Pending events are processed at most this often inside a table.
constexpr int EsemenyIdokoz = 50; // ms

// How a column's values are written.
enum class Fajta {
    Szam,   // the server's text as it is (integers, decimals, floating point)
    Bit,    // BIT: its bytes as an unsigned integer
    Szoveg, // quoted and escaped (texts, dates and times, ENUM, SET)
    Binaris // 0x and hex ('' when empty): binary strings, BLOBs, geometry
};

Fajta fajtaMezobol(const MYSQL_FIELD& f) {
    switch (f.type) {
    case MYSQL_TYPE_BIT:
        return Fajta::Bit;
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_YEAR:
        return Fajta::Szam;
    case MYSQL_TYPE_GEOMETRY:
        return Fajta::Binaris;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // Character set 63 is "binary": bytes, not text.
        return f.charsetnr == 63 ? Fajta::Binaris : Fajta::Szoveg;
    default:
        return Fajta::Szoveg;
    }
}

// The bytes that cannot stand in a quoted literal as they are, and what they become. Quotes are
// doubled, backslash, CR and LF escaped as Seged::SqlSzoveg writes them, and NUL and Ctrl-Z
// escaped too (the client refuses a raw NUL outside binary mode); a row stays on one line.
struct Csere {
    std::array<const char*, 256> mire{};
    Csere() {
        mire[size_t('\'')] = "''";
        mire[size_t('\\')] = "\\\\";
        mire[size_t('\r')] = "\\r";
        mire[size_t('\n')] = "\\n";
        mire[0] = "\\0";
        mire[0x1a] = "\\Z";
    }
};
const Csere& csere() {
    static const Csere c;
    return c;
}

LapindaHiba kliensHiba(MYSQL* m) {
    const unsigned szam = mysql_errno(m);
    return LapindaHiba(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(m))).arg(szam), int(szam));
}

class Iro {
public:
    explicit Iro(QSqlDatabase db) : m_db(std::move(db)) {
        m_puffer.reserve(Puffermeret + 64 * 1024);
        kulcsszavakOlvas();
    }

    // Bytes collected since the last take().
    QByteArray& puffer() { return m_puffer; }
    // Called whenever the buffer has grown large, and between rows now and then.
    std::function<void()> urit;

    QStringList tablak() {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(
                "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME")))
            throw LapindaHiba::sqlbol(q.lastError());
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    QString nev(const QString& azonosito) const {
        if (SqlAzonosito::egyszeru(azonosito) && !m_kulcsszavak.contains(azonosito.toUpper()))
            return azonosito;
        return SqlAzonosito::idez(azonosito);
    }

    // Appends the INSERT IGNORE statements of one table (nothing for an empty table); returns the
    // number of rows.
    qint64 tabla(const QString& tablaNev) {
        MYSQL* m = Kapcsolat::kezelo(m_db);
        if (!m) throw LapindaHiba(QStringLiteral("A mentés csak MariaDB kapcsolaton készíthető."));
        // The session may have been lost and made again since the last statement.
        Kapcsolat::munkamenetOrzes(m_db);
        const QByteArray sql = (QStringLiteral("SELECT * FROM ") + SqlAzonosito::idez(tablaNev)).toUtf8();
        if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
            throw kliensHiba(m);
        MYSQL_RES* res = mysql_use_result(m);
        if (!res) throw kliensHiba(m);
        struct Felszabadit {
            MYSQL_RES* r;
            ~Felszabadit() {
                // The rest of an unfinished result is read and dropped here, so that the
                // connection stays usable after a failure.
                mysql_free_result(r);
            }
        } felszabadit{res};

        const unsigned n = mysql_num_fields(res);
        const MYSQL_FIELD* mezok = mysql_fetch_fields(res);
        std::vector<Fajta> fajtak(n);
        QStringList oszlopok;
        for (unsigned i = 0; i < n; ++i) {
            fajtak[i] = fajtaMezobol(mezok[i]);
            oszlopok << nev(QString::fromUtf8(mezok[i].name).toLower());
        }
        const QByteArray elsoSor =
            (QStringLiteral("INSERT IGNORE INTO ") + nev(tablaNev) + QStringLiteral(" (") +
             oszlopok.join(QLatin1Char(',')) + QStringLiteral(") VALUES"))
                .toUtf8();

        const auto& mire = csere().mire;
        qint64 sor = 0;
        QElapsedTimer ora;
        ora.start();
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* hossz = mysql_fetch_lengths(res);
            ++sor;
            // A row's line is ended when the next one comes (the buffer may have gone to the
            // file in between): "," inside a statement, ";" before a new one.
            if (sor == 1) {
                m_puffer += elsoSor;
                m_puffer += '\n';
            } else if (sor % Kotegmeret == 0) {
                m_puffer += ";\n";
                m_puffer += elsoSor;
                m_puffer += '\n';
            } else {
                m_puffer += ",\n";
            }
            m_puffer += '(';
            for (unsigned i = 0; i < n; ++i) {
                if (i > 0) m_puffer += ',';
                const char* v = row[i];
                const qsizetype h = qsizetype(hossz[i]);
                if (!v) {
                    m_puffer += "NULL";
                    continue;
                }
                switch (fajtak[i]) {
                case Fajta::Szam:
                    m_puffer.append(v, h);
                    break;
                case Fajta::Bit: {
                    quint64 x = 0;
                    for (qsizetype k = 0; k < h; ++k)
                        x = (x << 8) | quint8(v[k]);
                    m_puffer += QByteArray::number(x);
                    break;
                }
                case Fajta::Binaris:
                    if (h == 0) {
                        m_puffer += "''";
                    } else {
                        // Two digits a byte, written in place.
                        const qsizetype eleje = m_puffer.size();
                        m_puffer.resize(eleje + 2 + 2 * h);
                        char* c = m_puffer.data() + eleje;
                        *c++ = '0';
                        *c++ = 'x';
                        static const char jegyek[] = "0123456789ABCDEF";
                        for (qsizetype k = 0; k < h; ++k) {
                            *c++ = jegyek[quint8(v[k]) >> 4];
                            *c++ = jegyek[quint8(v[k]) & 15];
                        }
                    }
                    break;
                case Fajta::Szoveg: {
                    m_puffer += '\'';
                    const char* tiszta = v;
                    const char* e = v + h;
                    for (const char* p = v; p < e; ++p) {
                        const char* c = mire[quint8(*p)];
                        if (!c) continue;
                        m_puffer.append(tiszta, p - tiszta);
                        m_puffer += c;
                        tiszta = p + 1;
                    }
                    m_puffer.append(tiszta, e - tiszta);
                    m_puffer += '\'';
                    break;
                }
                }
            }
            m_puffer += ')';
            if (m_puffer.size() >= Puffermeret || ((sor & 1023) == 0 && ora.elapsed() >= EsemenyIdokoz)) {
                if (urit) urit();
                ora.restart();
            }
        }
        if (mysql_errno(m) != 0) throw kliensHiba(m);
        if (sor > 0) m_puffer += ";\n";
        return sor;
    }

private:
    void kulcsszavakOlvas() {
        // Names that are keywords of the server's SQL are written in backticks.
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT WORD FROM information_schema.KEYWORDS")))
            while (q.next())
                m_kulcsszavak.insert(q.value(0).toString().toUpper());
        if (m_kulcsszavak.isEmpty())
            for (const char* w :
                 {"ADD",    "ALL",    "ALTER",    "AND",       "AS",       "ASC",    "BETWEEN",    "BY",
                  "CASE",   "CHECK",  "COLUMN",   "CONDITION", "CREATE",   "CROSS",  "DATABASE",   "DEFAULT",
                  "DELETE", "DESC",   "DISTINCT", "DROP",      "ELSE",     "EXISTS", "FROM",       "GROUP",
                  "HAVING", "IN",     "INDEX",    "INSERT",    "INTERVAL", "INTO",   "IS",         "JOIN",
                  "KEY",    "KEYS",   "LEFT",     "LIKE",      "LIMIT",    "LOCK",   "MATCH",      "NOT",
                  "NULL",   "ON",     "OR",       "ORDER",     "RANGE",    "READ",   "REFERENCES", "RIGHT",
                  "SELECT", "SET",    "TABLE",    "TO",        "UNION",    "UNIQUE", "UPDATE",     "USE",
                  "USING",  "VALUES", "WHEN",     "WHERE",     "WITH",     "WRITE"})
                m_kulcsszavak.insert(QString::fromLatin1(w));
    }

    QSqlDatabase m_db;
    QByteArray m_puffer;
    QSet<QString> m_kulcsszavak;
};

} // namespace

QString TablaScript(const QSqlDatabase& db, const QString& tabla) {
    Iro iro(db);
    iro.tabla(tabla);
    QByteArray& b = iro.puffer();
    if (b.endsWith('\n')) b.chop(1);
    return QString::fromUtf8(b);
}

namespace {
// A connection of its own for the dump, with the options and session of `db` but without the
// protocol's compression: the dump reads the whole database in one go, and packing it on the
// server and unpacking it here costs more time than the network saves on a library's LAN. Its
// own connection also keeps `db` free while the rows stream. Closed and removed when it goes.
class SajatKapcsolat {
public:
    explicit SajatKapcsolat(const QSqlDatabase& db) {
        static std::atomic<int> sorszam{0};
        const int n = sorszam++;
        m_nev = QStringLiteral("lapinda_mentes_%1").arg(n);
        const QString minta = m_nev + QStringLiteral("_minta");
        {
            QSqlDatabase m = QSqlDatabase::cloneDatabase(db, minta);
            QStringList o = m.connectOptions().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            o.removeAll(QStringLiteral("CLIENT_COMPRESS"));
            m.setConnectOptions(o.join(QLatin1Char(';')));
        }
        try {
            m_db = Kapcsolat::masol(minta, m_nev);
        } catch (...) {
            QSqlDatabase::removeDatabase(minta);
            throw;
        }
        QSqlDatabase::removeDatabase(minta);
    }
    ~SajatKapcsolat() {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nev);
    }
    const QSqlDatabase& db() const { return m_db; }

private:
    QString m_nev;
    QSqlDatabase m_db;
};
} // namespace

void AdatbazisMent(const QSqlDatabase& forras, const QString& fajlNev, const Haladas& haladas) {
    QSaveFile fajl(fajlNev);
    if (!fajl.open(QIODevice::WriteOnly))
        throw LapindaHiba(
            QStringLiteral("A mentés fájlja nem hozható létre: %1 (%2)").arg(fajlNev, fajl.errorString()));
    // Every member's data and the password digests: for the owner's eyes only.
    fajl.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A MariaDB connection gets one of its own (see above); any other is used as it is.
    std::optional<SajatKapcsolat> sajat;
    if (Kapcsolat::kezelo(forras)) sajat.emplace(forras);
    const QSqlDatabase db = sajat ? sajat->db() : forras;
    Iro iro(db);
    auto kiir = [&] {
        QByteArray& b = iro.puffer();
        if (!b.isEmpty() && fajl.write(b) != b.size())
            throw LapindaHiba(
                QStringLiteral("A mentés fájlja nem írható: %1 (%2)").arg(fajlNev, fajl.errorString()));
        b.resize(0); // keeps the buffer's memory for the next piece
    };
    iro.urit = [&] {
        kiir();
        QCoreApplication::processEvents();
    };

    const QStringList tablak = iro.tablak();
    const int db_ = int(tablak.size());
    // The session a restore runs in decides how the texts below are read: backslashes must be
    // escapes there, or a stored value could end its literal and run as a statement.
    iro.puffer() += "SET NAMES utf8mb4;\n";
    iro.puffer() += QByteArray("SET SESSION sql_mode = '") + Kapcsolat::SqlMod + "';\n";
    for (int i = 0; i < db_; ++i) {
        if (haladas) haladas(i, db_);
        QCoreApplication::processEvents();
        iro.puffer() += "TRUNCATE " + iro.nev(tablak[i]).toUtf8() + ";\n";
        // The statements end in ";\n"; an empty table leaves an empty line.
        if (iro.tabla(tablak[i]) == 0) iro.puffer() += '\n';
        kiir();
    }
    kiir();
    if (!fajl.commit())
        throw LapindaHiba(
            QStringLiteral("A mentés fájlja nem írható: %1 (%2)").arg(fajlNev, fajl.errorString()));
    if (haladas) haladas(0, db_);
}

} // namespace KozosDB
