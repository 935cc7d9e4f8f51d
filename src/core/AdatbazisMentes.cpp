// KozosDB: the SQL text dump of a database (TRUNCATE and batched INSERT IGNORE statements).
//
// Rows are streamed (forward-only query) and written through a byte buffer, so a table of any size
// needs little memory. The server writes the literals of the columns of bounded size itself: the
// query returns, per row, runs of ready "v1,v2,..." text as bytes (QUOTE() with CR and LF escaped,
// numbers and temporal values as its own exact text, binary strings in hex), so the client handles a
// few values per row instead of one converted value per column. TEXT and BLOB columns, which may be
// larger than the server lets one value grow, come raw and are escaped here.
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
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

#include <vector>

namespace KozosDB {

namespace {

// Rows per INSERT statement after the first (which gets one fewer).
constexpr int Kotegmeret = 100;
// The buffer goes to the file when it holds this much.
constexpr int Puffermeret = 64 * 1024;
// Rows read with one query from a table that has a primary key.
constexpr int Szelet = 20000;
// Pending events are processed at most this often inside a table.
constexpr int EsemenyIdokoz = 50; // ms

// MYSQL_TYPE_* numbers (mysql_com.h): TINY/MEDIUM/LONG BLOB, BLOB (also every TEXT) and GEOMETRY,
// whose values are fetched raw.
bool nagyTipus(int typeId) {
    return typeId >= 249 && typeId <= 252 ? true : typeId == 255;
}

bool szamTipus(const QSqlField& f) {
    return Seged::EgeszTipus(f.metaType()) || Seged::ValosTipus(f.metaType());
}

// The server-side expression giving the literal of column `o` as bytes; never NULL. `utf8` tells
// that the column's stored bytes are UTF-8 already (utf8mb4, utf8mb3, ascii or no character set).
QString literalKifejezes(const QSqlField& f, const QString& o, bool utf8) {
    if (f.typeID() == 16) // BIT
        return QStringLiteral("IFNULL(CAST(%1 AS UNSIGNED), 'NULL')").arg(o);
    if (szamTipus(f)) // integers, decimals, floating point: the server's exact text
        return QStringLiteral("IFNULL(%1, 'NULL')").arg(o);
    if (f.metaType().id() == QMetaType::QByteArray) // BINARY, VARBINARY
        return QStringLiteral("IF(%1 IS NULL, 'NULL', IF(LENGTH(%1) = 0, '''''', CONCAT('0x', HEX(%1))))")
            .arg(o);
    // Texts, dates, times, ENUM, SET: QUOTE() escapes backslash, quote, NUL and Ctrl-Z and gives NULL
    // as the word NULL. Working on bytes is much faster on the server than on characters.
    return utf8 ? QStringLiteral("QUOTE(CAST(%1 AS BINARY))").arg(o)
                : QStringLiteral("QUOTE(CAST(CONVERT(%1 USING utf8mb4) AS BINARY))").arg(o);
}

// One run of literals joined by ','; CR and LF (which only quoted texts can hold) are escaped too,
// so that a row stays on one line.
QString futamKifejezes(const QStringList& literalok) {
    return QStringLiteral("REPLACE(REPLACE(CONCAT_WS(_binary',', %1), _binary'\\r', _binary'\\\\r'), "
                          "_binary'\\n', _binary'\\\\n')")
        .arg(literalok.join(QStringLiteral(", ")));
}

// Writes the dump text of tables into a byte sink.
class Iro {
public:
    explicit Iro(QSqlDatabase db) : m_db(std::move(db)), m_enc(QStringEncoder::Utf8) { kulcsszavakOlvas(); }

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
        QSqlQuery minta(m_db);
        if (!minta.exec(QStringLiteral("SELECT * FROM ") + SqlAzonosito::idez(tablaNev) +
                        QStringLiteral(" LIMIT 0")))
            throw LapindaHiba::sqlbol(minta.lastError());
        const QSqlRecord rec = minta.record();
        minta.finish();

        // The select list: runs of server-made literals, and the large columns one by one.
        enum class Resz { Futam, NagySzoveg, NagyBinaris };
        std::vector<Resz> reszek;
        QStringList lista;
        QStringList futam;
        QStringList oszlopok;
        auto futamZar = [&] {
            if (futam.isEmpty()) return;
            lista << futamKifejezes(futam);
            reszek.push_back(Resz::Futam);
            futam.clear();
        };
        const QSet<QString> utf8Oszlopok = utf8Tarolas(tablaNev);
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            oszlopok << nev(f.name().toLower());
            const QString o = SqlAzonosito::idez(f.name());
            if (nagyTipus(f.typeID())) {
                futamZar();
                lista << o;
                reszek.push_back(f.metaType().id() == QMetaType::QByteArray ? Resz::NagyBinaris
                                                                            : Resz::NagySzoveg);
            } else {
                futam << literalKifejezes(f, o, utf8Oszlopok.contains(f.name().toLower()));
            }
        }
        futamZar();
        const QByteArray elsoSor =
            (QStringLiteral("INSERT IGNORE INTO ") + nev(tablaNev) + QStringLiteral(" (") +
             oszlopok.join(QLatin1Char(',')) + QStringLiteral(") VALUES"))
                .toUtf8();

        // Large tables are read in slices along the primary key: the client library holds a whole
        // result in memory, and a slice keeps that small.
        const QStringList kulcs = kulcsOszlopok(tablaNev, rec);
        for (const QString& k : kulcs)
            lista << SqlAzonosito::idez(k);
        QStringList kulcsIdezve;
        for (const QString& k : kulcs)
            kulcsIdezve << SqlAzonosito::idez(k);
        const QString alap = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + SqlAzonosito::idez(tablaNev);
        const QString rendezes = kulcs.isEmpty()
                                     ? QString()
                                     : QStringLiteral(" ORDER BY ") + kulcsIdezve.join(QStringLiteral(", ")) +
                                           QStringLiteral(" LIMIT ") + QString::number(Szelet);
        const QString kulcsLista =
            kulcsIdezve.size() == 1
                ? kulcsIdezve.first()
                : QLatin1Char('(') + kulcsIdezve.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList utolsoKulcs;

        const int n = int(reszek.size());
        qint64 sor = 0;
        QElapsedTimer ora;
        ora.start();
        for (;;) {
            QString sql = alap;
            if (!utolsoKulcs.isEmpty())
                sql += QStringLiteral(" WHERE ") + kulcsLista + QStringLiteral(" > ") +
                       (utolsoKulcs.size() == 1
                            ? utolsoKulcs.first()
                            : QLatin1Char('(') + utolsoKulcs.join(QStringLiteral(", ")) + QLatin1Char(')'));
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.exec(sql + rendezes)) throw LapindaHiba::sqlbol(q.lastError());
            qint64 szeletSor = 0;
            while (q.next()) {
                ++sor;
                ++szeletSor;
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
                for (int i = 0; i < n; ++i) {
                    if (i > 0) m_puffer += ',';
                    const QVariant v = q.value(i);
                    switch (reszek[size_t(i)]) {
                    case Resz::Futam:
                        if (v.userType() == QMetaType::QByteArray)
                            m_puffer += *static_cast<const QByteArray*>(v.constData());
                        else
                            m_puffer += v.toString().toUtf8();
                        break;
                    case Resz::NagySzoveg:
                        if (v.isNull())
                            m_puffer += "NULL";
                        else
                            szoveg(v.userType() == QMetaType::QString
                                       ? *static_cast<const QString*>(v.constData())
                                       : v.toString());
                        break;
                    case Resz::NagyBinaris:
                        if (v.isNull())
                            m_puffer += "NULL";
                        else if (v.toByteArray().isEmpty())
                            m_puffer += "''";
                        else
                            m_puffer += "0x" + v.toByteArray().toHex();
                        break;
                    }
                }
                m_puffer += ')';
                if (m_puffer.size() >= Puffermeret || (sor % 1024 == 0 && ora.elapsed() >= EsemenyIdokoz)) {
                    if (urit) urit();
                    ora.restart();
                }
                if (!kulcs.isEmpty() && szeletSor == Szelet) {
                    // The last row of a full slice: the next slice starts after its key.
                    utolsoKulcs.clear();
                    for (int k = 0; k < kulcs.size(); ++k) {
                        const QVariant v = q.value(n + k);
                        utolsoKulcs << (szamTipus(rec.field(kulcs[k])) ? v.toString() : Seged::SqlSzoveg(v));
                    }
                }
            }
            if (q.lastError().isValid()) throw LapindaHiba::sqlbol(q.lastError());
            if (kulcs.isEmpty() || szeletSor < Szelet) break;
        }
        if (sor > 0) m_puffer += ";\n";
        return sor;
    }

private:
    // The (lower-cased) columns whose stored bytes are UTF-8: no character set, or utf8mb4, utf8mb3
    // or ascii.
    QSet<QString> utf8Tarolas(const QString& tablaNev) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(
                        "SELECT COLUMN_NAME, IFNULL(CHARACTER_SET_NAME, '') FROM information_schema.COLUMNS "
                        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") +
                    Seged::SqlSzoveg(tablaNev)))
            throw LapindaHiba::sqlbol(q.lastError());
        QSet<QString> l;
        while (q.next()) {
            const QString cs = q.value(1).toString();
            if (cs.isEmpty() || cs.startsWith(QLatin1String("utf8")) || cs == QLatin1String("ascii"))
                l.insert(q.value(0).toString().toLower());
        }
        return l;
    }

    // The primary key's columns when they allow reading in slices (integers and texts: their
    // values compare on the server as they sort); empty otherwise.
    QStringList kulcsOszlopok(const QString& tablaNev, const QSqlRecord& rec) {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.exec(
                QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                               "DATABASE() AND TABLE_NAME = ") +
                Seged::SqlSzoveg(tablaNev) +
                QStringLiteral(" AND INDEX_NAME = 'PRIMARY' ORDER BY SEQ_IN_INDEX")))
            throw LapindaHiba::sqlbol(q.lastError());
        QStringList l;
        while (q.next()) {
            const QString nev = q.value(0).toString();
            const int i = rec.indexOf(nev);
            if (i < 0) return {};
            const QSqlField f = rec.field(i);
            const int t = f.metaType().id();
            const bool egesz = Seged::EgeszTipus(f.metaType());
            const bool szoveg = t == QMetaType::QString && !nagyTipus(f.typeID()) && f.typeID() != 16 &&
                                f.typeID() != 7 && f.typeID() != 10 && f.typeID() != 11 && f.typeID() != 12;
            if (!egesz && !szoveg) return {};
            l << nev;
        }
        return l;
    }

    // A MariaDB string literal that gives the value back exactly: quotes doubled, backslash,
    // CR and LF escaped as Seged::SqlSzoveg writes them, and NUL and Ctrl-Z escaped too (the
    // client refuses a raw NUL outside binary mode).
    void szoveg(QStringView s) {
        m_utf8.resize(m_enc.requiredSpace(s.size()));
        const char* e = m_enc.appendToBuffer(m_utf8.data(), s);
        const char* p = m_utf8.constData();
        m_puffer += '\'';
        const char* tiszta = p;
        for (; p < e; ++p) {
            const char c = *p;
            const char* csere = nullptr;
            switch (c) {
            case '\'':
                csere = "''";
                break;
            case '\\':
                csere = "\\\\";
                break;
            case '\r':
                csere = "\\r";
                break;
            case '\n':
                csere = "\\n";
                break;
            case '\0':
                csere = "\\0";
                break;
            case '\x1a':
                csere = "\\Z";
                break;
            default:
                continue;
            }
            m_puffer.append(tiszta, p - tiszta);
            m_puffer += csere;
            tiszta = p + 1;
        }
        m_puffer.append(tiszta, e - tiszta);
        m_puffer += '\'';
    }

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
    QStringEncoder m_enc;
    QByteArray m_utf8;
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

void AdatbazisMent(const QSqlDatabase& db, const QString& fajlNev, const Haladas& haladas) {
    QSaveFile fajl(fajlNev);
    if (!fajl.open(QIODevice::WriteOnly))
        throw LapindaHiba(
            QStringLiteral("A mentés fájlja nem hozható létre: %1 (%2)").arg(fajlNev, fajl.errorString()));
    // Every member's data and the password digests: for the owner's eyes only.
    fajl.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    Iro iro(db);
    auto kiir = [&] {
        QByteArray& b = iro.puffer();
        if (!b.isEmpty() && fajl.write(b) != b.size())
            throw LapindaHiba(
                QStringLiteral("A mentés fájlja nem írható: %1 (%2)").arg(fajlNev, fajl.errorString()));
        b.clear();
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
