/*
 * Stores a query result column by column in compact typed arrays instead of one QVariant per
 * value. Each Oszlop picks a storage kind from the field's Qt type: 32- or 64-bit integers, Julian
 * day numbers, millisecond timestamps, or UTF-8 bytes with end offsets kept per block of 65536
 * rows, and beside them one NULL flag per row. Rows come either from a QSqlQuery as QVariants
 * (olvas) or straight from the MySQL client library as raw text (olvasKozvetlen, which lekerdez
 * tries first). Both paths end in lezar, which fixes the row count. Values are turned back into
 * QVariants or text per cell, and keres and elotag scan a column linearly for the first match.
 */
#include "core/OszlopTar.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTime>
#include <QVarLengthArray>

#include <cstdlib>
#include <limits>

#include <mysql.h>

namespace {

// A time is stored as Julian day × MsNap + milliseconds since midnight. Day 2451545 at 12:00 gives
// 2451545 × 86400000 + 43200000.
constexpr qint64 MsNap = 86400000;
// A value the server sent that Qt cannot represent as a date (such as 0000-00-00) is not NULL;
// these mark it in the arrays.
constexpr qint32 ErvenytelenNap = std::numeric_limits<qint32>::min();
constexpr qint64 ErvenytelenIdopont = std::numeric_limits<qint64>::min();
// Texts are stored per block of rows so that 32-bit offsets suffice.
constexpr int BlokkBit = 16;
// 65535. Row r lies in block r >> 16 at place r & BlokkMaszk; row 70000 is place 4464 of block 1.
constexpr int BlokkMaszk = (1 << BlokkBit) - 1;

} // namespace
// Each row appends one NULL flag and one entry to the single array its kind uses: e32, e64, or veg
// (for text and bytes), so an index into any of them is the row number.
struct OszlopTar::Oszlop {
    enum class Fajta { Egesz32, Egesz64, Elojelnelkuli64, Nap, Idopont, Szoveg, Bajtok };

    QString nev;
    QMetaType tipus;
    int szerverTipus = 0;
    Fajta fajta = Fajta::Szoveg;

    std::vector<qint32> e32;         // Egesz32, Nap (Julian day)
    std::vector<qint64> e64;         // Egesz64, Elojelnelkuli64 (bit pattern), Idopont (day * ms + ms)
    std::vector<char> adat;          // Szoveg (UTF-8), Bajtok
    std::vector<quint32> veg;        // end of each value, relative to its block's start
    std::vector<qint64> blokkKezdet; // where each block of 65536 values starts in `adat`
    std::vector<bool> nullok;

    // UInt goes to 64 bits because its values can exceed qint32. Double also maps to text, so
    // decimals keep their exact digits.
    static Fajta fajtaTipusbol(const QMetaType& t) {
        switch (t.id()) {
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
            return Fajta::Egesz32;
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return Fajta::Egesz64;
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            return Fajta::Elojelnelkuli64;
        case QMetaType::QDate:
            return Fajta::Nap;
        case QMetaType::QDateTime:
            return Fajta::Idopont;
        case QMetaType::QByteArray:
            return Fajta::Bajtok;
        default:
            // Texts, and also decimals and floating point numbers, which arrive as exact text.
            return Fajta::Szoveg;
        }
    }

    // Reserves only the array this kind uses.
    void foglal(size_t n) {
        nullok.reserve(n);
        switch (fajta) {
        case Fajta::Egesz32:
        case Fajta::Nap:
            e32.reserve(n);
            break;
        case Fajta::Egesz64:
        case Fajta::Elojelnelkuli64:
        case Fajta::Idopont:
            e64.reserve(n);
            break;
        case Fajta::Szoveg:
        case Fajta::Bajtok:
            veg.reserve(n);
            break;
        }
    }

    void hozzaadBajtok(const char* p, qsizetype n) {
        const size_t sor = veg.size();
        // The first value of each block (a row number that is a multiple of 65536) records where
        // the block starts in adat, so that ends can be kept relative to it.
        if ((sor & BlokkMaszk) == 0) blokkKezdet.push_back(qint64(adat.size()));
        adat.insert(adat.end(), p, p + n);
        vegetZar(sor);
    }

    void hozzaadSzoveg(QStringView s, QStringEncoder& enc) {
        const size_t sor = veg.size();
        if ((sor & BlokkMaszk) == 0) blokkKezdet.push_back(qint64(adat.size()));
        const size_t eleje = adat.size();
        // requiredSpace gives an upper bound; the buffer is cut back to the bytes actually
        // written.
        adat.resize(eleje + size_t(enc.requiredSpace(s.size())));
        char* vege = enc.appendToBuffer(adat.data() + eleje, s);
        adat.resize(size_t(vege - adat.data()));
        vegetZar(sor);
    }

    void vegetZar(size_t sor) {
        // A block of 65536 values may hold up to 4 GiB of bytes; past that the 32-bit offset
        // cannot hold the end, and the read fails with an error.
        const qint64 rel = qint64(adat.size()) - blokkKezdet[sor >> BlokkBit];
        if (rel > qint64(std::numeric_limits<quint32>::max()))
            throw LapindaHiba(QStringLiteral("A lekérdezés eredménye túl nagy."));
        veg.push_back(quint32(rel));
    }

    void hozzaad(const QVariant& v, QStringEncoder& enc) {
        // A NULL still appends a placeholder (0, or an empty text), which keeps every array index
        // equal to the row number.
        const bool ures = v.isNull();
        nullok.push_back(ures);
        switch (fajta) {
        case Fajta::Egesz32:
            e32.push_back(ures ? 0 : v.toInt());
            break;
        case Fajta::Egesz64:
            e64.push_back(ures ? 0 : v.toLongLong());
            break;
        case Fajta::Elojelnelkuli64:
            e64.push_back(ures ? 0 : qint64(v.toULongLong()));
            break;
        case Fajta::Nap: {
            const QDate d = v.toDate();
            // A non-NULL value that is not a valid date gets the marker, so it is not read back as
            // NULL.
            e32.push_back(ures ? 0 : d.isValid() ? qint32(d.toJulianDay()) : ErvenytelenNap);
            break;
        }
        case Fajta::Idopont: {
            const QDateTime dt = v.toDateTime();
            e64.push_back(ures           ? 0
                          : dt.isValid() ? dt.date().toJulianDay() * MsNap + dt.time().msecsSinceStartOfDay()
                                         : ErvenytelenIdopont);
            break;
        }
        case Fajta::Szoveg:
            if (ures)
                hozzaadBajtok(nullptr, 0);
            else if (v.userType() == QMetaType::QString)
                hozzaadSzoveg(*static_cast<const QString*>(v.constData()), enc);
            else
                hozzaadSzoveg(v.toString(), enc);
            break;
        case Fajta::Bajtok: {
            const QByteArray b = v.toByteArray();
            hozzaadBajtok(b.constData(), b.size());
            break;
        }
        }
    }

    // A value as the server sent it (the client library's row, `p` is null for NULL): numbers and
    // dates are parsed from their text, texts kept as the bytes they arrived in (UTF-8).
    void hozzaadNyers(const char* p, unsigned long n) {
        // Numbers go through strtol/strtoll/strtoull on the text; dates and times are read at
        // fixed positions.
        const bool ures = p == nullptr;
        nullok.push_back(ures);
        // Adds up `len` digits starting at `from`, stopping at the value's length. In "YYYY-MM-DD"
        // the year is at 0 (4 digits), the month at 5 and the day at 8.
        auto szam = [&](int from, int len) {
            int v = 0;
            for (int i = from; i < from + len && i < int(n); ++i)
                v = v * 10 + (p[i] - '0');
            return v;
        };
        switch (fajta) {
        case Fajta::Egesz32:
            e32.push_back(ures ? 0 : qint32(std::strtol(p, nullptr, 10)));
            break;
        case Fajta::Egesz64:
            e64.push_back(ures ? 0 : qint64(std::strtoll(p, nullptr, 10)));
            break;
        case Fajta::Elojelnelkuli64:
            e64.push_back(ures ? 0 : qint64(std::strtoull(p, nullptr, 10)));
            break;
        case Fajta::Nap: {
            if (ures) {
                e32.push_back(0);
                break;
            }
            // A text shorter than 10 characters, or digits that form no valid date, give the
            // marker.
            const QDate d = n >= 10 ? QDate(szam(0, 4), szam(5, 2), szam(8, 2)) : QDate();
            e32.push_back(d.isValid() ? qint32(d.toJulianDay()) : ErvenytelenNap);
            break;
        }
        case Fajta::Idopont: {
            if (ures) {
                e64.push_back(0);
                break;
            }
            const QDate d = n >= 10 ? QDate(szam(0, 4), szam(5, 2), szam(8, 2)) : QDate();
            // Hours, minutes and seconds sit at 11, 14 and 17. Three fractional digits at 20 count
            // as milliseconds only when the text is at least 23 long. A text of date only counts
            // as midnight.
            const QTime t = n >= 19 ? QTime(szam(11, 2), szam(14, 2), szam(17, 2), n >= 23 ? szam(20, 3) : 0)
                                    : QTime(0, 0);
            e64.push_back(d.isValid() && t.isValid() ? d.toJulianDay() * MsNap + t.msecsSinceStartOfDay()
                                                     : ErvenytelenIdopont);
            break;
        }
        case Fajta::Szoveg:
        case Fajta::Bajtok:
            // Texts and bytes are stored exactly as received, with no decoding; a NULL stores an
            // empty value.
            hozzaadBajtok(p, ures ? 0 : qsizetype(n));
            break;
        }
    }

    // The stored bytes of a text or binary value.
    QByteArrayView bajtok(int sor) const {
        // A value starts where the previous row's value ends, except the first value of a block,
        // which starts at the block's beginning. For row 65536, eleje is 0 and alap is
        // blokkKezdet[1].
        const qint64 alap = blokkKezdet[size_t(sor) >> BlokkBit];
        const quint32 eleje = (sor & BlokkMaszk) == 0 ? 0 : veg[size_t(sor) - 1];
        return QByteArrayView(adat.data() + alap + eleje, qsizetype(veg[size_t(sor)] - eleje));
    }

    QVariant ertek(int sor) const {
        // A NULL decimal (stored as text) returns a null QString variant; other kinds return a
        // null variant of the field's type.
        if (nullok[size_t(sor)])
            return QVariant(fajta == Fajta::Szoveg ? QMetaType::fromType<QString>() : tipus);
        switch (fajta) {
        case Fajta::Egesz32:
            return QVariant(e32[size_t(sor)]);
        case Fajta::Egesz64:
            // UInt values are kept in e64 but come back as uint, the type the field reports.
            if (tipus.id() == QMetaType::UInt) return QVariant(uint(e64[size_t(sor)]));
            return QVariant(e64[size_t(sor)]);
        case Fajta::Elojelnelkuli64:
            return QVariant(quint64(e64[size_t(sor)]));
        case Fajta::Nap: {
            const qint32 n = e32[size_t(sor)];
            return QVariant(n == ErvenytelenNap ? QDate() : QDate::fromJulianDay(n));
        }
        case Fajta::Idopont: {
            const qint64 t = e64[size_t(sor)];
            if (t == ErvenytelenIdopont) return QVariant(QDateTime());
            return QVariant(
                QDateTime(QDate::fromJulianDay(t / MsNap), QTime::fromMSecsSinceStartOfDay(int(t % MsNap))));
        }
        case Fajta::Szoveg: {
            const QByteArrayView b = bajtok(sor);
            return QVariant(QString::fromUtf8(b.data(), b.size()));
        }
        case Fajta::Bajtok: {
            const QByteArrayView b = bajtok(sor);
            return QVariant(QByteArray(b.data(), b.size()));
        }
        }
        return QVariant();
    }
};

OszlopTar OszlopTar::olvas(QSqlQuery& q, std::atomic<qint64>* szamlalo) {
    OszlopTar t;
    t.m_minta = q.record();
    const int n = t.m_minta.count();
    t.m_oszlopok.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto o = std::make_unique<Oszlop>();
        const QSqlField f = t.m_minta.field(i);
        o->nev = f.name();
        o->tipus = f.metaType();
        o->szerverTipus = f.typeID();
        o->fajta = Oszlop::fajtaTipusbol(o->tipus);
        // The arrays are reserved only when the driver knows the row count; size() is -1 when it
        // cannot tell.
        if (q.size() > 0) o->foglal(size_t(q.size()));
        t.m_oszlopok.push_back(std::move(o));
    }

    QStringEncoder enc(QStringEncoder::Utf8);
    qint64 sorok = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            t.m_oszlopok[size_t(i)]->hozzaad(q.value(i), enc);
        ++sorok;
        // The shared counter is refreshed every 1024 rows, when the low ten bits of the count are
        // zero. Relaxed order is enough because it carries only a count for another thread to
        // show.
        if (szamlalo && (sorok & 1023) == 0) szamlalo->store(sorok, std::memory_order_relaxed);
    }
    // An error in the middle of the rows also ends next(), so it is checked here to keep a partial
    // result from passing as complete.
    if (q.lastError().isValid()) throw LapindaHiba::sqlbol(q.lastError());
    t.lezar(sorok);
    return t;
}

void OszlopTar::lezar(qint64 sorok) {
    // Row numbers are int elsewhere, so a larger result is refused. Spare capacity of the text
    // bytes and the NULL flags is then released.
    if (sorok > std::numeric_limits<int>::max())
        throw LapindaHiba(QStringLiteral("A lekérdezés eredménye túl nagy."));
    m_sorSzam = int(sorok);
    for (auto& o : m_oszlopok) {
        o->adat.shrink_to_fit();
        o->nullok.shrink_to_fit();
    }
}

namespace {
// The type Qt's driver would give a column, from the client library's field description.
QMetaType mezoTipusa(const MYSQL_FIELD& f) {
    // Mirrors the types Qt's driver would give, so both reading paths describe a field the same
    // way. Decimals get the double type even though their values are stored as text.
    const bool elojelnelkuli = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_YEAR:
        return elojelnelkuli ? QMetaType::fromType<uint>() : QMetaType::fromType<int>();
    case MYSQL_TYPE_LONGLONG:
        return elojelnelkuli ? QMetaType::fromType<qulonglong>() : QMetaType::fromType<qlonglong>();
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType::fromType<double>();
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return QMetaType::fromType<QDate>();
    case MYSQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return QMetaType::fromType<QByteArray>();
    default:
        // Strings and blobs: binary ones (character set 63) are bytes, the rest text.
        return f.charsetnr == 63 ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
    }
}

LapindaHiba kliensHiba(MYSQL* m) {
    const unsigned szam = mysql_errno(m);
    // The message carries the client library's error number after it, and the number also goes
    // into the error.
    return LapindaHiba(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(m))).arg(szam), int(szam));
}

bool egyszeruSelect(const QString& sql) {
    // Only the leading keyword is checked, ignoring case and surrounding spaces: " select ..."
    // passes, while other statements go through QSqlQuery.
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}
} // namespace

bool OszlopTar::olvasKozvetlen(QSqlDatabase& db, const QString& sql, OszlopTar& t,
                               std::atomic<qint64>* szamlalo) {
    // Straight from the client library, rows streamed one by one (mysql_use_result): Qt's driver
    // first stores the whole result and then makes a QVariant of every value, which costs a
    // million-row list seconds and twice its memory. Only plain SELECTs on a connection of our own.
    if (!egyszeruSelect(sql)) return false;
    MYSQL* m = Kapcsolat::kezelo(db);
    // Without a native handle for this connection the caller falls back to QSqlQuery.
    if (!m) return false;
    const QByteArray q = sql.toUtf8();
    // A statement the server refuses throws here instead of falling back.
    if (mysql_real_query(m, q.constData(), static_cast<unsigned long>(q.size())) != 0) throw kliensHiba(m);
    // Rows are streamed from the server one by one rather than stored first; the connection stays
    // busy until they are all read or the result is freed.
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) {
        // A statement with no result set gives an empty result and still counts as handled.
        if (mysql_field_count(m) == 0) return true; // no result set: no columns, no rows
        throw kliensHiba(m);
    }
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* mezok = mysql_fetch_fields(res);
    // Clears whatever t held before, so only these columns remain.
    t.m_minta = QSqlRecord();
    t.m_oszlopok.clear();
    for (unsigned i = 0; i < n; ++i) {
        QSqlField f(QString::fromUtf8(mezok[i].name), mezoTipusa(mezok[i]),
                    QString::fromUtf8(mezok[i].table));
        f.setSqlType(int(mezok[i].type));
        f.setLength(int(mezok[i].length));
        f.setPrecision(int(mezok[i].decimals));
        t.m_minta.append(f);
        auto o = std::make_unique<Oszlop>();
        o->nev = f.name();
        o->tipus = f.metaType();
        o->szerverTipus = int(mezok[i].type);
        o->fajta = Oszlop::fajtaTipusbol(o->tipus);
        t.m_oszlopok.push_back(std::move(o));
    }
    qint64 sorok = 0;
    // An error raised while storing, such as the size limit in vegetZar, frees the result before
    // it goes on.
    try {
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* hossz = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                t.m_oszlopok[i]->hozzaadNyers(row[i], hossz[i]);
            ++sorok;
            if (szamlalo && (sorok & 1023) == 0) szamlalo->store(sorok, std::memory_order_relaxed);
        }
    } catch (...) {
        mysql_free_result(res);
        throw;
    }
    // mysql_fetch_row returns null both at the end and on an error; the error number tells the two
    // apart. The message is built before the result is freed.
    const bool hibas = mysql_errno(m) != 0;
    LapindaHiba hiba = hibas ? kliensHiba(m) : LapindaHiba(QString());
    mysql_free_result(res);
    if (hibas) throw hiba;
    t.lezar(sorok);
    return true;
}

int OszlopTar::keres(int column, const QVariant& value) const {
    if (column < 0 || column >= mezoSzam()) return -1;
    const Oszlop& o = *m_oszlopok[size_t(column)];
    // A null search value matches the first NULL row.
    if (value.isNull()) {
        for (int r = 0; r < m_sorSzam; ++r)
            if (o.nullok[size_t(r)]) return r;
        return -1;
    }
    switch (o.fajta) {
    case Oszlop::Fajta::Egesz32:
    case Oszlop::Fajta::Egesz64:
    case Oszlop::Fajta::Elojelnelkuli64: {
        bool ok = false;
        // Integers are compared as 64-bit numbers; an unsigned value is compared by its bit
        // pattern, as it is stored. A value that does not convert matches nothing.
        const qint64 keresett = o.fajta == Oszlop::Fajta::Elojelnelkuli64 ? qint64(value.toULongLong(&ok))
                                                                          : value.toLongLong(&ok);
        if (!ok) return -1;
        for (int r = 0; r < m_sorSzam; ++r) {
            const qint64 v = o.fajta == Oszlop::Fajta::Egesz32 ? o.e32[size_t(r)] : o.e64[size_t(r)];
            // NULL rows hold 0, so without the flag test a search for 0 would match them.
            if (v == keresett && !o.nullok[size_t(r)]) return r;
        }
        return -1;
    }
    case Oszlop::Fajta::Nap: {
        const QDate d = value.toDate();
        // An invalid date matches nothing, not even the stored marker for invalid dates.
        if (!d.isValid()) return -1;
        const qint32 jd = qint32(d.toJulianDay());
        for (int r = 0; r < m_sorSzam; ++r)
            if (o.e32[size_t(r)] == jd && !o.nullok[size_t(r)]) return r;
        return -1;
    }
    case Oszlop::Fajta::Szoveg:
        if (o.tipus.id() == QMetaType::Double) {
            // Decimals are kept as the server's text: compare them as numbers (12.5 = 12.50).
            bool ok = false;
            const double keresett = value.toDouble(&ok);
            if (!ok) return -1;
            for (int r = 0; r < m_sorSzam; ++r) {
                if (o.nullok[size_t(r)]) continue;
                const QByteArrayView b = o.bajtok(r);
                // Each stored text is converted to double and compared exactly.
                if (QByteArray(b.data(), b.size()).toDouble() == keresett) return r;
            }
            return -1;
        } else {
            // Other texts are compared byte for byte as UTF-8, so the match is case-sensitive.
            const QByteArray keresett = value.toString().toUtf8();
            for (int r = 0; r < m_sorSzam; ++r)
                if (!o.nullok[size_t(r)] && o.bajtok(r) == QByteArrayView(keresett)) return r;
            return -1;
        }
    default:
        // Date-times and bytes are compared through QVariant equality, one row at a time.
        for (int r = 0; r < m_sorSzam; ++r)
            if (!o.nullok[size_t(r)] && o.ertek(r) == value) return r;
        return -1;
    }
}

int OszlopTar::elotag(int column, const QString& prefix) const {
    if (column < 0 || column >= mezoSzam() || m_sorSzam == 0) return -1;
    // An empty prefix gives row 0 without looking at it; a list with no rows has already given -1.
    if (prefix.isEmpty()) return 0;
    const Oszlop& o = *m_oszlopok[size_t(column)];
    if (o.fajta != Oszlop::Fajta::Szoveg) {
        for (int r = 0; r < m_sorSzam; ++r)
            if (szoveg(r, column).startsWith(prefix, Qt::CaseInsensitive)) return r;
        return -1;
    }
    // Decode only as much of each value as the prefix can cover: every UTF-16 unit of the prefix
    // takes at most three UTF-8 bytes.
    const qsizetype maxBajt = prefix.size() * 3;
    // maxBajt bytes of UTF-8 decode to at most maxBajt UTF-16 units; two more leave room.
    QVarLengthArray<QChar, 256> puffer(maxBajt + 2);
    QStringDecoder dec(QStringDecoder::Utf8);
    for (int r = 0; r < m_sorSzam; ++r) {
        if (o.nullok[size_t(r)]) continue;
        QByteArrayView b = o.bajtok(r);
        if (b.size() > maxBajt) b = b.first(maxBajt);
        // Without the reset, a multi-byte sequence cut off at the end of the previous value would
        // carry over into this one.
        dec.resetState();
        const QChar* vege = dec.appendToBuffer(puffer.data(), b);
        if (QStringView(puffer.data(), vege).startsWith(prefix, Qt::CaseInsensitive)) return r;
    }
    return -1;
}

// Defined here, where Oszlop is a complete type, as the unique_ptr members require; the type can
// be moved but not copied.
OszlopTar::OszlopTar() = default;
OszlopTar::~OszlopTar() = default;
OszlopTar::OszlopTar(OszlopTar&&) noexcept = default;
OszlopTar& OszlopTar::operator=(OszlopTar&&) noexcept = default;

OszlopTar OszlopTar::lekerdez(QSqlDatabase& db, const QString& sql, std::atomic<qint64>* szamlalo) {
    OszlopTar t;
    // The client library path comes first; QSqlQuery reads only what it declines.
    if (olvasKozvetlen(db, sql, t, szamlalo)) return t;
    QSqlQuery q(db);
    // Forward-only: the driver streams the rows instead of holding a second copy of the result.
    q.setForwardOnly(true);
    // High precision makes the driver give numeric values as strings, so decimals keep their exact
    // digits.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) throw LapindaHiba::sqlbol(q.lastError());
    return olvas(q, szamlalo);
}

int OszlopTar::mezoIndex(const QString& field) const {
    // Linear and ignoring case; with duplicate names the first column wins.
    for (size_t i = 0; i < m_oszlopok.size(); ++i)
        if (m_oszlopok[i]->nev.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString OszlopTar::mezoNev(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->nev : QString();
}

QMetaType OszlopTar::mezoTipus(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->tipus : QMetaType();
}

int OszlopTar::mezoSzerverTipus(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->szerverTipus : 0;
}

QVariant OszlopTar::ertek(int row, int column) const {
    // Out of range gives an invalid QVariant; nullE counts out of range as NULL.
    if (row < 0 || row >= m_sorSzam || column < 0 || column >= mezoSzam()) return QVariant();
    return m_oszlopok[size_t(column)]->ertek(row);
}

bool OszlopTar::nullE(int row, int column) const {
    if (row < 0 || row >= m_sorSzam || column < 0 || column >= mezoSzam()) return true;
    return m_oszlopok[size_t(column)]->nullok[size_t(row)];
}

QString OszlopTar::szoveg(int row, int column) const {
    if (nullE(row, column)) return QString();
    const Oszlop& o = *m_oszlopok[size_t(column)];
    switch (o.fajta) {
    case Oszlop::Fajta::Nap: {
        const QDate d = ertek(row, column).toDate();
        // Dates always use the program's own pattern, never the locale's; an invalid date gives
        // empty text.
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
    }
    case Oszlop::Fajta::Idopont: {
        const QDateTime d = ertek(row, column).toDateTime();
        return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss")) : QString();
    }
    default:
        return ertek(row, column).toString();
    }
}
