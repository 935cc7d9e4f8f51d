// KozosDB: the SQL text dump of a database (TRUNCATE and batched INSERT IGNORE statements).
//
// Rows are streamed (forward-only query) and written through a byte buffer, so a table of any size
// needs little memory. Temporal columns are read as the server's own text (CAST ... AS CHAR), which
// keeps zero dates, fractions and TIME values beyond 24 hours exactly, and decimals as exact text.
#include "app/KozosDB.h"

#include "app/LapindaHiba.h"
#include "app/SqlAzonosito.h"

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

#include <charconv>
#include <vector>

namespace KozosDB {

namespace {

// Rows per INSERT statement after the first (which gets one fewer).
constexpr int Kotegmeret = 100;
// Pending events are processed at most this often inside a table.
constexpr int EsemenyIdokoz = 50; // ms

enum class Ertekfajta { Szam, Szoveg, Binaris, Bit };

// MYSQL_TYPE_* numbers (mysql_com.h) of the columns that are read as text of the server.
bool idoTipus(int typeId) {
    switch (typeId) {
    case 7:  // TIMESTAMP
    case 10: // DATE
    case 11: // TIME
    case 12: // DATETIME
    case 14: // NEWDATE
    case 17: // TIMESTAMP2
    case 18: // DATETIME2
    case 19: // TIME2
        return true;
    default:
        return false;
    }
}

Ertekfajta fajta(const QSqlField& f) {
    if (idoTipus(f.typeID())) return Ertekfajta::Szoveg;
    if (f.typeID() == 16) // BIT
        return Ertekfajta::Bit;
    switch (f.metaType().id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return Ertekfajta::Szam;
    case QMetaType::QByteArray:
        return Ertekfajta::Binaris;
    default:
        return Ertekfajta::Szoveg;
    }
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

        std::vector<Ertekfajta> fajtak;
        QStringList oszlopok;
        QStringList lista;
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            fajtak.push_back(fajta(f));
            oszlopok << nev(f.name().toLower());
            const QString o = SqlAzonosito::idez(f.name());
            lista << (idoTipus(f.typeID()) ? QStringLiteral("CAST(%1 AS CHAR)").arg(o)
                      : f.typeID() == 16   ? QStringLiteral("CAST(%1 AS UNSIGNED)").arg(o)
                                           : o);
        }
        const QByteArray elsoSor =
            (QStringLiteral("INSERT IGNORE INTO ") + nev(tablaNev) + QStringLiteral(" (") +
             oszlopok.join(QLatin1Char(',')) + QStringLiteral(") VALUES"))
                .toUtf8();

        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(QStringLiteral("SELECT ") + lista.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                    SqlAzonosito::idez(tablaNev)))
            throw LapindaHiba::sqlbol(q.lastError());

        const int n = int(fajtak.size());
        qint64 sor = 0;
        QElapsedTimer ora;
        ora.start();
        while (q.next()) {
            ++sor;
            if (sor == 1) {
                m_puffer += elsoSor;
                m_puffer += '\n';
            } else if (sor % Kotegmeret == 0) {
                // The previous row line ends in "),\n": close the statement and start the next.
                m_puffer[m_puffer.size() - 2] = ';';
                m_puffer += elsoSor;
                m_puffer += '\n';
            }
            m_puffer += '(';
            for (int i = 0; i < n; ++i) {
                if (i > 0) m_puffer += ',';
                ertek(q.value(i), fajtak[size_t(i)]);
            }
            m_puffer += "),\n";
            if (m_puffer.size() >= (1 << 20) || (sor % 1024 == 0 && ora.elapsed() >= EsemenyIdokoz)) {
                if (urit) urit();
                ora.restart();
            }
        }
        if (q.lastError().isValid()) throw LapindaHiba::sqlbol(q.lastError());
        if (sor > 0) m_puffer[m_puffer.size() - 2] = ';';
        return sor;
    }

private:
    void ertek(const QVariant& v, Ertekfajta f) {
        if (v.isNull()) {
            m_puffer += "NULL";
            return;
        }
        switch (f) {
        case Ertekfajta::Szam:
            szam(v);
            return;
        case Ertekfajta::Bit: {
            char b[24];
            const auto r = std::to_chars(b, b + sizeof b, v.toULongLong());
            m_puffer.append(b, r.ptr - b);
            return;
        }
        case Ertekfajta::Binaris: {
            const QByteArray b = v.toByteArray();
            if (b.isEmpty())
                m_puffer += "''";
            else
                m_puffer += "0x" + b.toHex();
            return;
        }
        case Ertekfajta::Szoveg:
            if (v.userType() == QMetaType::QString)
                szoveg(*static_cast<const QString*>(v.constData()));
            else
                szoveg(v.toString());
            return;
        }
    }

    void szam(const QVariant& v) {
        char b[24];
        switch (v.userType()) {
        case QMetaType::Int: {
            const auto r = std::to_chars(b, b + sizeof b, v.toInt());
            m_puffer.append(b, r.ptr - b);
            return;
        }
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            const auto r = std::to_chars(b, b + sizeof b, v.toULongLong());
            m_puffer.append(b, r.ptr - b);
            return;
        }
        case QMetaType::LongLong: {
            const auto r = std::to_chars(b, b + sizeof b, v.toLongLong());
            m_puffer.append(b, r.ptr - b);
            return;
        }
        default: {
            // Decimals and floating point numbers: the server's exact text (HighPrecision).
            QString s = v.toString();
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            m_puffer += s.toLatin1();
            return;
        }
        }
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
    iro.puffer() += "SET NAMES utf8mb4;\n";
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
