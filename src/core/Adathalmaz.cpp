#include "core/Adathalmaz.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTime>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <optional>
#include <thread>

#include <cstdlib>
#include <malloc.h>
#include <limits>

#include <mysql.h>

namespace {

constexpr qint64 MsNap = 86400000;
// A value the server sent that Qt cannot represent as a date (such as 0000-00-00) is not NULL;
// these mark it in the arrays.
constexpr qint32 ErvenytelenNap = std::numeric_limits<qint32>::min();
constexpr qint64 ErvenytelenIdopont = std::numeric_limits<qint64>::min();
// Texts are stored per block of rows so that 32-bit offsets suffice.
constexpr int BlokkBit = 16;
constexpr int BlokkMaszk = (1 << BlokkBit) - 1;

} // namespace

struct Adathalmaz::Oszlop {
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
        if ((sor & BlokkMaszk) == 0) blokkKezdet.push_back(qint64(adat.size()));
        adat.insert(adat.end(), p, p + n);
        vegetZar(sor);
    }

    void hozzaadSzoveg(QStringView s, QStringEncoder& enc) {
        const size_t sor = veg.size();
        if ((sor & BlokkMaszk) == 0) blokkKezdet.push_back(qint64(adat.size()));
        const size_t eleje = adat.size();
        adat.resize(eleje + size_t(enc.requiredSpace(s.size())));
        char* vege = enc.appendToBuffer(adat.data() + eleje, s);
        adat.resize(size_t(vege - adat.data()));
        vegetZar(sor);
    }

    void vegetZar(size_t sor) {
        const qint64 rel = qint64(adat.size()) - blokkKezdet[sor >> BlokkBit];
        if (rel > qint64(std::numeric_limits<quint32>::max()))
            throw LapindaHiba(QStringLiteral("A lekérdezés eredménye túl nagy."));
        veg.push_back(quint32(rel));
    }

    void hozzaad(const QVariant& v, QStringEncoder& enc) {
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
        const bool ures = p == nullptr;
        nullok.push_back(ures);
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
            const QTime t = n >= 19 ? QTime(szam(11, 2), szam(14, 2), szam(17, 2), n >= 23 ? szam(20, 3) : 0)
                                    : QTime(0, 0);
            e64.push_back(d.isValid() && t.isValid() ? d.toJulianDay() * MsNap + t.msecsSinceStartOfDay()
                                                     : ErvenytelenIdopont);
            break;
        }
        case Fajta::Szoveg:
        case Fajta::Bajtok:
            hozzaadBajtok(p, ures ? 0 : qsizetype(n));
            break;
        }
    }

    // The stored bytes of a text or binary value.
    QByteArrayView bajtok(int sor) const {
        const qint64 alap = blokkKezdet[size_t(sor) >> BlokkBit];
        const quint32 eleje = (sor & BlokkMaszk) == 0 ? 0 : veg[size_t(sor) - 1];
        return QByteArrayView(adat.data() + alap + eleje, qsizetype(veg[size_t(sor)] - eleje));
    }

    QVariant ertek(int sor) const {
        if (nullok[size_t(sor)])
            return QVariant(fajta == Fajta::Szoveg ? QMetaType::fromType<QString>() : tipus);
        switch (fajta) {
        case Fajta::Egesz32:
            return QVariant(e32[size_t(sor)]);
        case Fajta::Egesz64:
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

Adathalmaz::Adathalmaz(QObject* parent, const QString& connectionName)
    : SorForras(parent), m_kapcsolat(connectionName) {}

Adathalmaz::~Adathalmaz() = default;

void Adathalmaz::setSql(const QStringList& lines) {
    m_sorok = lines;
}

void Adathalmaz::setSql(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_sorok = t.split(QLatin1Char('\n'));
}

QString Adathalmaz::sql() const {
    return m_sorok.join(QLatin1Char('\n'));
}

QString Adathalmaz::feltetel(const QString& condition, bool firstOnly) {
    return Seged::SqlFeltetel(m_sorok, condition, firstOnly);
}

QString Adathalmaz::rendezes(const QString& orderBy) {
    return Seged::SqlRendezes(m_sorok, orderBy);
}

QString Adathalmaz::feltetelHozzafuz(const QString& extra) {
    return Seged::SqlFeltetelHozzafuz(m_sorok, extra);
}

struct Adathalmaz::Tartalom {
    QSqlRecord minta;
    std::vector<std::unique_ptr<Oszlop>> oszlopok;
    int sorSzam = 0;
};

void Adathalmaz::olvas(QSqlQuery& q, Tartalom& t, std::atomic<qint64>* szamlalo) {
    t.minta = q.record();
    const int n = t.minta.count();
    t.oszlopok.clear();
    t.oszlopok.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto o = std::make_unique<Oszlop>();
        const QSqlField f = t.minta.field(i);
        o->nev = f.name();
        o->tipus = f.metaType();
        o->szerverTipus = f.typeID();
        o->fajta = Oszlop::fajtaTipusbol(o->tipus);
        if (q.size() > 0) o->foglal(size_t(q.size()));
        t.oszlopok.push_back(std::move(o));
    }

    QStringEncoder enc(QStringEncoder::Utf8);
    qint64 sorok = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            t.oszlopok[size_t(i)]->hozzaad(q.value(i), enc);
        ++sorok;
        if (szamlalo && (sorok & 1023) == 0) szamlalo->store(sorok, std::memory_order_relaxed);
    }
    if (q.lastError().isValid()) throw LapindaHiba::sqlbol(q.lastError());
    lezar(t, sorok);
}

void Adathalmaz::lezar(Tartalom& t, qint64 sorok) {
    if (sorok > std::numeric_limits<int>::max())
        throw LapindaHiba(QStringLiteral("A lekérdezés eredménye túl nagy."));
    t.sorSzam = int(sorok);
    for (auto& o : t.oszlopok) {
        o->adat.shrink_to_fit();
        o->nullok.shrink_to_fit();
    }
}

namespace {
// The type Qt's driver would give a column, from the client library's field description.
QMetaType mezoTipusa(const MYSQL_FIELD& f) {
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
    return LapindaHiba(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(m))).arg(szam), int(szam));
}

bool egyszeruSelect(const QString& sql) {
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}
} // namespace

bool Adathalmaz::olvasKozvetlen(QSqlDatabase& db, const QString& sql, Tartalom& t,
                                std::atomic<qint64>* szamlalo) {
    // Straight from the client library, rows streamed one by one (mysql_use_result): Qt's driver
    // first stores the whole result and then makes a QVariant of every value, which costs a
    // million-row list seconds and twice its memory. Only plain SELECTs on a connection of our own.
    if (!egyszeruSelect(sql)) return false;
    MYSQL* m = Kapcsolat::kezelo(db);
    if (!m) return false;
    const QByteArray q = sql.toUtf8();
    if (mysql_real_query(m, q.constData(), static_cast<unsigned long>(q.size())) != 0) throw kliensHiba(m);
    MYSQL_RES* res = mysql_use_result(m);
    if (!res) {
        if (mysql_field_count(m) == 0) return true; // no result set: no columns, no rows
        throw kliensHiba(m);
    }
    const unsigned n = mysql_num_fields(res);
    MYSQL_FIELD* mezok = mysql_fetch_fields(res);
    t.minta = QSqlRecord();
    t.oszlopok.clear();
    for (unsigned i = 0; i < n; ++i) {
        QSqlField f(QString::fromUtf8(mezok[i].name), mezoTipusa(mezok[i]),
                    QString::fromUtf8(mezok[i].table));
        f.setSqlType(int(mezok[i].type));
        f.setLength(int(mezok[i].length));
        f.setPrecision(int(mezok[i].decimals));
        t.minta.append(f);
        auto o = std::make_unique<Oszlop>();
        o->nev = f.name();
        o->tipus = f.metaType();
        o->szerverTipus = int(mezok[i].type);
        o->fajta = Oszlop::fajtaTipusbol(o->tipus);
        t.oszlopok.push_back(std::move(o));
    }
    qint64 sorok = 0;
    try {
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* hossz = mysql_fetch_lengths(res);
            for (unsigned i = 0; i < n; ++i)
                t.oszlopok[i]->hozzaadNyers(row[i], hossz[i]);
            ++sorok;
            if (szamlalo && (sorok & 1023) == 0) szamlalo->store(sorok, std::memory_order_relaxed);
        }
    } catch (...) {
        mysql_free_result(res);
        throw;
    }
    const bool hibas = mysql_errno(m) != 0;
    LapindaHiba hiba = hibas ? kliensHiba(m) : LapindaHiba(QString());
    mysql_free_result(res);
    if (hibas) throw hiba;
    lezar(t, sorok);
    return true;
}

Adathalmaz::Tartalom Adathalmaz::hatterOlvas() {
    Tartalom t;
    std::optional<LapindaHiba> hiba;
    std::atomic<qint64> szamlalo{0};
    const QString szoveg = sql();
    QEventLoop loop;
    // The worker makes, uses and removes its own connection: a connection belongs to one thread.
    std::thread munkas([&] {
        const QString nev = QStringLiteral("hatter-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db;
            try {
                db = Kapcsolat::masol(QLatin1String(QSqlDatabase::defaultConnection), nev);
            } catch (const LapindaHiba& e) {
                hiba = e;
            }
            if (db.isOpen()) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.setNumericalPrecisionPolicy(QSql::HighPrecision);
                try {
                    if (!olvasKozvetlen(db, szoveg, t, &szamlalo)) {
                        if (!q.exec(szoveg)) throw LapindaHiba::sqlbol(q.lastError());
                        olvas(q, t, &szamlalo);
                    }
                } catch (const LapindaHiba& e) {
                    hiba = e;
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nev);
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    QTimer halad;
    halad.setInterval(200);
    connect(&halad, &QTimer::timeout, this, [this, &szamlalo] { Q_EMIT toltesHalad(szamlalo.load()); });
    halad.start();
    m_tolt = true;
    // Paint and timers go on meanwhile; what the user types waits until the rows are here.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_tolt = false;
    munkas.join();
    if (hiba) throw *hiba;
    return t;
}

void Adathalmaz::beolvas() {
    Tartalom t;
    if (m_hatterben && m_kapcsolat.isEmpty() && QThread::currentThread() == thread()) {
        t = hatterOlvas();
    } else {
        QSqlDatabase db =
            m_kapcsolat.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(m_kapcsolat);
        QSqlQuery q(db);
        // Forward-only: the driver streams the rows instead of holding a second copy of the result.
        q.setForwardOnly(true);
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec(sql())) throw LapindaHiba::sqlbol(q.lastError());
        olvas(q, t, nullptr);
        Kapcsolat::munkamenetOrzes(db);
    }
    // The grids learn of the change only now, so they show the old rows while the new ones come.
    Q_EMIT tartalomValtozikElotte();
    m_rekordMinta = std::move(t.minta);
    m_oszlopok = std::move(t.oszlopok);
    m_sorSzam = t.sorSzam;
    // Reading a large list leaves freed growth buffers in the heap; give them back to the system,
    // so the program keeps only what the list holds.
    if (m_sorSzam > 10000) malloc_trim(0);
}

void Adathalmaz::urit() {
    Q_EMIT tartalomValtozikElotte();
    m_oszlopok.clear();
    m_rekordMinta = QSqlRecord();
    m_aktiv = false;
    m_sorSzam = 0;
    m_sor = 0;
    m_eof = m_bof = true;
    Q_EMIT bezarva();
}

void Adathalmaz::ujraolvas() {
    try {
        beolvas();
    } catch (...) {
        urit();
        throw;
    }
    m_aktiv = true;
    m_sor = 0;
    m_bof = true;
    m_eof = m_sorSzam == 0;
}

void Adathalmaz::nyit() {
    if (m_aktiv) return;
    ujraolvas();
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

void Adathalmaz::zar() {
    if (!m_aktiv) return;
    urit();
}

void Adathalmaz::frissit() {
    if (!m_aktiv) return;
    const int regiSor = m_sor;
    const int regiKulcsOszlop = m_kulcsMezo.isEmpty() ? -1 : mezoIndex(m_kulcsMezo);
    const QVariant kulcs = regiKulcsOszlop >= 0 ? ertek(m_sor, regiKulcsOszlop) : QVariant();
    ujraolvas();
    int talalt = -1;
    const int kulcsOszlop = m_kulcsMezo.isEmpty() ? -1 : mezoIndex(m_kulcsMezo);
    if (kulcsOszlop >= 0 && kulcs.isValid() && !kulcs.isNull() && keresSorban(kulcsOszlop, kulcs, talalt))
        m_sor = talalt;
    else if (m_sorSzam > 0)
        m_sor = qMin(regiSor, m_sorSzam - 1);
    if (m_sor > 0) m_bof = false;
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

void Adathalmaz::mozgottJelez() {
    Q_EMIT mozgott();
}

void Adathalmaz::elso() {
    m_bof = true;
    m_eof = m_sorSzam == 0;
    m_sor = 0;
    mozgottJelez();
}

void Adathalmaz::utolso() {
    m_eof = true;
    m_bof = m_sorSzam == 0;
    m_sor = m_sorSzam == 0 ? 0 : m_sorSzam - 1;
    mozgottJelez();
}

void Adathalmaz::kovetkezo() {
    mozgat(1);
}

void Adathalmaz::elozo() {
    mozgat(-1);
}

int Adathalmaz::mozgat(int n) {
    if (m_sorSzam == 0) {
        m_eof = m_bof = true;
        return 0;
    }
    const qint64 cel = qint64(m_sor) + n;
    const int uj = int(qBound(qint64(0), cel, qint64(m_sorSzam) - 1));
    const int lepett = uj - m_sor;
    m_eof = n > 0 && cel > m_sorSzam - 1;
    m_bof = n < 0 && cel < 0;
    if (lepett != 0) {
        m_sor = uj;
        mozgottJelez();
    }
    return lepett;
}

bool Adathalmaz::ugrik(int recNo) {
    if (recNo < 1 || recNo > m_sorSzam) return false;
    m_eof = m_bof = false;
    if (recNo - 1 != m_sor) {
        m_sor = recNo - 1;
        mozgottJelez();
    }
    return true;
}

QStringList Adathalmaz::mezoNevek() const {
    QStringList l;
    for (const auto& o : m_oszlopok)
        l << o->nev;
    return l;
}

int Adathalmaz::mezoIndex(const QString& field) const {
    for (size_t i = 0; i < m_oszlopok.size(); ++i)
        if (m_oszlopok[i]->nev.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString Adathalmaz::mezoNev(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->nev : QString();
}

QMetaType Adathalmaz::mezoTipus(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->tipus : QMetaType();
}

int Adathalmaz::mezoSzerverTipus(int column) const {
    return column >= 0 && column < mezoSzam() ? m_oszlopok[size_t(column)]->szerverTipus : 0;
}

QSqlRecord Adathalmaz::rekord() const {
    QSqlRecord r = m_rekordMinta;
    if (m_sorSzam > 0)
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, ertek(m_sor, i));
    return r;
}

void Adathalmaz::ismeretlenMezo(const QString& field) const {
    throw LapindaHiba(QStringLiteral("Ismeretlen mező: %1").arg(field));
}

QVariant Adathalmaz::mezo(const QString& field) const {
    const int i = mezoIndex(field);
    if (i < 0) {
        if (!m_aktiv) return QVariant();
        ismeretlenMezo(field);
    }
    return m_sorSzam > 0 ? ertek(m_sor, i) : QVariant();
}

QVariant Adathalmaz::ertek(int row, int column) const {
    if (row < 0 || row >= m_sorSzam || column < 0 || column >= mezoSzam()) return QVariant();
    return m_oszlopok[size_t(column)]->ertek(row);
}

bool Adathalmaz::nullE(int row, int column) const {
    if (row < 0 || row >= m_sorSzam || column < 0 || column >= mezoSzam()) return true;
    return m_oszlopok[size_t(column)]->nullok[size_t(row)];
}

QString Adathalmaz::szoveg(int row, int column) const {
    if (nullE(row, column)) return QString();
    const Oszlop& o = *m_oszlopok[size_t(column)];
    switch (o.fajta) {
    case Oszlop::Fajta::Nap: {
        const QDate d = ertek(row, column).toDate();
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

bool Adathalmaz::keresSorban(int column, const QVariant& value, int& found) const {
    const Oszlop& o = *m_oszlopok[size_t(column)];
    if (value.isNull()) {
        for (int r = 0; r < m_sorSzam; ++r)
            if (o.nullok[size_t(r)]) {
                found = r;
                return true;
            }
        return false;
    }
    switch (o.fajta) {
    case Oszlop::Fajta::Egesz32:
    case Oszlop::Fajta::Egesz64:
    case Oszlop::Fajta::Elojelnelkuli64: {
        bool ok = false;
        const qint64 keresett = o.fajta == Oszlop::Fajta::Elojelnelkuli64 ? qint64(value.toULongLong(&ok))
                                                                          : value.toLongLong(&ok);
        if (!ok) return false;
        for (int r = 0; r < m_sorSzam; ++r) {
            const qint64 v = o.fajta == Oszlop::Fajta::Egesz32 ? o.e32[size_t(r)] : o.e64[size_t(r)];
            if (v == keresett && !o.nullok[size_t(r)]) {
                found = r;
                return true;
            }
        }
        return false;
    }
    case Oszlop::Fajta::Nap: {
        const QDate d = value.toDate();
        if (!d.isValid()) return false;
        const qint32 jd = qint32(d.toJulianDay());
        for (int r = 0; r < m_sorSzam; ++r)
            if (o.e32[size_t(r)] == jd && !o.nullok[size_t(r)]) {
                found = r;
                return true;
            }
        return false;
    }
    case Oszlop::Fajta::Szoveg:
        if (o.tipus.id() == QMetaType::Double) {
            // Decimals are kept as the server's text: compare them as numbers (12.5 = 12.50).
            bool ok = false;
            const double keresett = value.toDouble(&ok);
            if (!ok) return false;
            for (int r = 0; r < m_sorSzam; ++r) {
                if (o.nullok[size_t(r)]) continue;
                const QByteArrayView b = o.bajtok(r);
                if (QByteArray(b.data(), b.size()).toDouble() == keresett) {
                    found = r;
                    return true;
                }
            }
            return false;
        } else {
            const QByteArray keresett = value.toString().toUtf8();
            for (int r = 0; r < m_sorSzam; ++r)
                if (!o.nullok[size_t(r)] && o.bajtok(r) == QByteArrayView(keresett)) {
                    found = r;
                    return true;
                }
            return false;
        }
    default:
        for (int r = 0; r < m_sorSzam; ++r)
            if (!o.nullok[size_t(r)] && o.ertek(r) == value) {
                found = r;
                return true;
            }
        return false;
    }
}

bool Adathalmaz::keres(const QString& field, const QVariant& value) {
    const int i = mezoIndex(field);
    if (i < 0 || m_sorSzam == 0) return false;
    int talalt = -1;
    if (!keresSorban(i, value, talalt)) return false;
    m_eof = m_bof = false;
    if (talalt != m_sor) {
        m_sor = talalt;
        mozgottJelez();
    }
    return true;
}

bool Adathalmaz::keresElotag(const QString& field, const QString& prefix) {
    const int i = mezoIndex(field);
    if (i < 0 || m_sorSzam == 0) return false;
    const Oszlop& o = *m_oszlopok[size_t(i)];
    int talalt = -1;
    switch (o.fajta) {
    case Oszlop::Fajta::Egesz32:
    case Oszlop::Fajta::Egesz64:
    case Oszlop::Fajta::Elojelnelkuli64: {
        bool ok = false;
        const qlonglong n = prefix.trimmed().toLongLong(&ok);
        if (!ok || !keresSorban(i, n, talalt)) return false;
        break;
    }
    case Oszlop::Fajta::Szoveg: {
        if (prefix.isEmpty()) {
            talalt = 0;
            break;
        }
        // Decode only as much of each value as the prefix can cover: every UTF-16 unit of the
        // prefix takes at most three UTF-8 bytes.
        const qsizetype maxBajt = prefix.size() * 3;
        QVarLengthArray<QChar, 256> puffer(maxBajt + 2);
        QStringDecoder dec(QStringDecoder::Utf8);
        for (int r = 0; r < m_sorSzam; ++r) {
            if (o.nullok[size_t(r)]) continue;
            QByteArrayView b = o.bajtok(r);
            if (b.size() > maxBajt) b = b.first(maxBajt);
            dec.resetState();
            const QChar* vege = dec.appendToBuffer(puffer.data(), b);
            if (QStringView(puffer.data(), vege).startsWith(prefix, Qt::CaseInsensitive)) {
                talalt = r;
                break;
            }
        }
        if (talalt < 0) return false;
        break;
    }
    default:
        for (int r = 0; r < m_sorSzam; ++r)
            if (szoveg(r, i).startsWith(prefix, Qt::CaseInsensitive)) {
                talalt = r;
                break;
            }
        if (talalt < 0) return false;
        break;
    }
    m_eof = m_bof = false;
    if (talalt != m_sor) {
        m_sor = talalt;
        mozgottJelez();
    }
    return true;
}
