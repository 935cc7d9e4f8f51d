/*
 * Pages through the rows of a list statement without reading them all. The statement is split at
 * its WHERE and ORDER BY lines and wrapped as a derived table. Rows are then fetched around a
 * position by keyset conditions built from the sort values, or by key once the whole ordered key
 * list is known. The rows read are kept in slices with their keys and positions, and the least
 * recently used slice is dropped first. The key list is read once per open, on a worker thread
 * with its own connection when possible. nyit must run first; if the keys that arrive disagree
 * with the slices, elterult is emitted before ujKulcsokAtvesz replaces them.
 */
#include "core/Lapozo.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <mysql.h>

namespace {

// The derived table's alias. Every field reference and sort term is qualified with it, so names
// refer to the wrapped statement's output columns.
const QString kAlias = QStringLiteral("lap_t");

// Field names go into the statements in backquotes; the names come from the program's own lists,
// but a name that could leave its quotes is refused all the same.
QString nevIdez(const QString& nev) {
    // Example: "ar" gives lap_t.`ar`.
    return kAlias + QStringLiteral(".`") + nev + QLatin1Char('`');
}

// Example: "  ORDER BY a;; " becomes "ORDER BY a".
QString vegeNelkul(QString s) {
    s = s.trimmed();
    while (s.endsWith(QLatin1Char(';')))
        s.chop(1);
    return s.trimmed();
}

// The line indexes of the WHERE and ORDER BY lines (-1 when not found), and the sort list as two
// parallel lists.
struct Tagolas {
    int where = -1;
    int order = -1;
    QStringList mezok; // a name or a column number
    // Parallel to mezok: true where the term says DESC.
    QList<bool> csokkeno;
};

// Finds the WHERE and ORDER BY lines and reads the ORDER BY list; false when it is not a list of
// plain field names or numbers.
bool tagol(const QStringList& sorok, Tagolas& t) {
    // The first line starting with WHERE is taken, in any letter case. ORDER lines count only
    // after it, and a later one replaces an earlier one.
    for (int i = 0; i < sorok.size(); ++i) {
        const QString f = sorok[i].trimmed().toUpper();
        if (t.where < 0 && f.startsWith(QLatin1String("WHERE")))
            t.where = i;
        else if (t.where >= 0 && f.startsWith(QLatin1String("ORDER")))
            t.order = i;
    }
    // bontas rebuilds the statement around exactly these two lines, so both are required.
    if (t.where < 0 || t.order < 0) return false;
    // After ORDER BY only empty or semicolon-only lines may follow, so a LIMIT on a later line
    // makes the list unpageable.
    for (int i = t.order + 1; i < sorok.size(); ++i)
        if (!vegeNelkul(sorok[i]).isEmpty()) return false;
    static const QRegularExpression fej(QStringLiteral("^ORDER\\s+BY\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Accepts an optional qualifier, optional backquotes, a name or a column number, and an
    // optional direction. "t.`nev` DESC" gives "nev" and DESC. A term such as LOWER(x) or "a LIMIT
    // 5" does not match and is refused.
    static const QRegularExpression tag(
        QStringLiteral(
            "^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?`?([A-Za-z_][A-Za-z0-9_]*|[0-9]+)`?(?:\\s+(ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    QString lista = vegeNelkul(sorok[t.order]);
    const auto m = fej.match(lista);
    if (!m.hasMatch()) return false;
    lista = lista.mid(m.capturedLength());
    for (const QString& resz : lista.split(QLatin1Char(','))) {
        const auto mm = tag.match(resz.trimmed());
        if (!mm.hasMatch()) return false;
        t.mezok << mm.captured(1);
        t.csokkeno << (mm.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
    }
    return !t.mezok.isEmpty();
}

// Positions 0..n-1 of a slice as rows of its read (`forditva`: read backwards).
std::vector<int> sorrend(int n, bool forditva) {
    std::vector<int> h(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        h[static_cast<size_t>(i)] = forditva ? n - 1 - i : i;
    return h;
}

// The client error number is kept in the exception, so callers such as olvas can test for it.
LapindaHiba kliensHiba(MYSQL* m) {
    const unsigned szam = mysql_errno(m);
    return LapindaHiba(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(mysql_error(m))).arg(szam), int(szam));
}

std::vector<qint64> kulcsokBeolvas(QSqlDatabase& db, const QString& sql, bool sajatKapcsolat) {
    std::vector<qint64> k;
    // Straight from the client library: a million keys as QVariants would cost more than the read.
    // Only on a connection of our own, where no result of Qt's driver can be pending.
    if (MYSQL* m = sajatKapcsolat ? Kapcsolat::kezelo(db) : nullptr) {
        const QByteArray q = sql.toUtf8();
        // A failed query, or a statement that returns no result set, is an error.
        if (mysql_real_query(m, q.constData(), static_cast<unsigned long>(q.size())) != 0 ||
            !mysql_field_count(m))
            throw kliensHiba(m);
        // mysql_use_result streams the rows unbuffered. An error while fetching therefore shows
        // only in mysql_errno after the loop.
        MYSQL_RES* res = mysql_use_result(m);
        if (!res) throw kliensHiba(m);
        while (MYSQL_ROW row = mysql_fetch_row(res))
            k.push_back(row[0] ? std::strtoll(row[0], nullptr, 10) : 0);
        const bool hibas = mysql_errno(m) != 0;
        // The error is built before the result is freed, so it carries the fetch's message.
        const LapindaHiba hiba = hibas ? kliensHiba(m) : LapindaHiba(QString());
        mysql_free_result(res);
        if (hibas) throw hiba;
        return k;
    }
    // Forward-only, so the driver need not keep the rows it has passed.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw LapindaHiba::sqlbol(q.lastError());
    while (q.next())
        k.push_back(q.value(0).toLongLong());
    return k;
}

} // namespace

// A run of consecutive list positions starting at eleje. hely and kulcs hold one entry per
// position. ora is the use stamp taken from m_ora for least-recently-used eviction.
struct Lapozo::Szelet {
    int eleje = 0;
    OszlopTar tar;
    std::vector<int> hely;     // the row of `tar` at each position, -1 when the row is gone
    std::vector<qint64> kulcs; // the key at each position
    quint64 ora = 0;
    int hossz() const { return int(hely.size()); }
};

// Reads the keys on a connection and thread of its own; only the newest request is answered.
class Lapozo::KulcsOlvaso {
public:
    // The worker object lives on m_szal, so lambdas queued to m_munkas run on that thread.
    explicit KulcsOlvaso(Lapozo* lapozo) : m_lapozo(lapozo) {
        m_szal.setObjectName(QStringLiteral("KulcsOlvaso"));
        m_munkas.moveToThread(&m_szal);
        m_szal.start();
    }
    // The order matters. Resetting m_utolso makes queued reads see they are stale. The running
    // read is then killed, and the connection is closed on the worker thread, blocking until that
    // is done. Only then is the thread stopped.
    ~KulcsOlvaso() {
        m_utolso = -1;
        megszakit();
        QMetaObject::invokeMethod(
            &m_munkas, [this] { kapcsolatZar(); }, Qt::BlockingQueuedConnection);
        m_szal.quit();
        m_szal.wait();
    }

    // The newest number is set before the kill. A read interrupted by that kill then sees it is
    // stale and does not retry.
    void ker(int keres, const QString& sql) {
        m_utolso = keres;
        megszakit();
        QMetaObject::invokeMethod(
            &m_munkas, [this, keres, sql] { olvas(keres, sql); }, Qt::QueuedConnection);
    }

private:
    // A read still running for an older list is of no use: it is stopped on the server (sent on
    // the program's connection, the same user).
    void megszakit() {
        // Only when a read is running and this worker's connection id is known. The KILL is sent
        // on the default connection from the calling thread.
        if (m_fut.load() && m_azon.load() > 0) {
            QSqlQuery kill;
            kill.exec(QStringLiteral("KILL QUERY ") + QString::number(m_azon.load()));
        }
    }

    // Runs on the worker thread.
    void olvas(int keres, const QString& sql) {
        // A request superseded while it waited in the queue is skipped.
        if (keres != m_utolso.load()) return;
        std::vector<qint64> kulcsok;
        QString hiba;
        try {
            QSqlDatabase db = kapcsolat();
            // At most one retry, and only under the condition tested in the catch below. Any other
            // error ends the read, and its message is passed on.
            for (int proba = 0;; ++proba) {
                try {
                    m_fut = true;
                    kulcsok = kulcsokBeolvas(db, sql, true);
                    m_fut = false;
                    break;
                } catch (const LapindaHiba& e) {
                    m_fut = false;
                    // A stop meant for the read before this one may have hit this one.
                    if (e.hibaszam() != 1317 || proba > 0 || keres != m_utolso.load()) throw;
                }
            }
        } catch (const LapindaHiba& e) {
            hiba = e.message();
        }
        // The result of a superseded read is dropped. Otherwise it is queued to the Lapozo's
        // thread, where kulcsokJottek checks the number again against m_keres.
        if (keres != m_utolso.load()) return;
        QMetaObject::invokeMethod(
            m_lapozo,
            [l = m_lapozo, keres, k = std::move(kulcsok), hiba]() mutable {
                l->kulcsokJottek(keres, std::move(k), hiba);
            },
            Qt::QueuedConnection);
    }

    // The worker's connection is reused while it is open. Otherwise the old name is removed and a
    // new connection is made under a fresh unique name.
    QSqlDatabase kapcsolat() {
        if (!m_nev.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::database(m_nev, false);
            if (db.isOpen()) return db;
            QSqlDatabase::removeDatabase(m_nev);
        }
        m_nev = QStringLiteral("kulcsok-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The program's connection's options and session, on a connection of this thread.
        QSqlDatabase db = Kapcsolat::masol(QLatin1String(QSqlDatabase::defaultConnection), m_nev);
        QSqlQuery id(db);
        // This id is what megszakit kills. While it is 0, no kill is sent.
        if (id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next()) m_azon = id.value(0).toLongLong();
        return db;
    }

    // Runs on the worker thread, which owns the connection.
    void kapcsolatZar() {
        if (m_nev.isEmpty()) return;
        QSqlDatabase::database(m_nev, false).close();
        QSqlDatabase::removeDatabase(m_nev);
        m_nev.clear();
    }

    Lapozo* m_lapozo;
    QThread m_szal;
    QObject m_munkas; // the worker thread's context: the connection lives there
    // The worker connection's name, empty when there is none.
    QString m_nev;
    // These are atomic because both the Lapozo's thread and the worker read and write them.
    std::atomic<int> m_utolso{0};
    std::atomic<bool> m_fut{false};
    std::atomic<qint64> m_azon{0};
};

// An empty name means the default connection. Only then can kulcsokKer read in the background.
Lapozo::Lapozo(const QString& kapcsolat, QObject* parent) : QObject(parent), m_kapcsolat(kapcsolat) {}

Lapozo::~Lapozo() = default;

// Only tests whether the statement parses for paging; no state changes.
bool Lapozo::lapozhato(const QStringList& sorok) {
    Tagolas t;
    return tagol(sorok, t);
}

QSqlDatabase Lapozo::db() const {
    return m_kapcsolat.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(m_kapcsolat);
}

void Lapozo::bontas(const QStringList& sorok) {
    Tagolas t;
    if (!tagol(sorok, t)) throw LapindaHiba(QStringLiteral("A lista lekérdezése nem lapozható."));
    // The lines before WHERE become the inner statement's head.
    m_fej = sorok.mid(0, t.where);
    // The text after the five letters of WHERE. Example: "WHERE a = 1;" gives "a = 1".
    m_feltetel = vegeNelkul(sorok[t.where]).mid(5).trimmed();
    // Lines between WHERE and ORDER BY, such as GROUP BY, stay inside the derived table.
    m_kozep = sorok.mid(t.where + 1, t.order - t.where - 1);
    m_rend.clear();
    bool szam = false;
    for (int i = 0; i < t.mezok.size(); ++i) {
        m_rend.append({t.mezok[i], t.csokkeno[i]});
        szam = szam || t.mezok[i].at(0).isDigit();
    }
    // The statement is run with LIMIT 0 to learn its field names, so "2" becomes the second
    // field's name. adatForras already works here because m_fej, m_feltetel and m_kozep are set.
    if (szam) {
        // Sorting by column number: the numbers are the statement's own columns.
        const OszlopTar mezok = lekerdez(ures(), {});
        for (RendMezo& r : m_rend)
            if (r.nev.at(0).isDigit()) {
                const QString nev = mezok.mezoNev(r.nev.toInt() - 1);
                if (nev.isEmpty()) throw LapindaHiba(QStringLiteral("Ismeretlen oszlop: %1").arg(r.nev));
                r.nev = nev;
            }
    }
    // The key decides between equal values, so the order is the same at every read.
    const QString kulcs = m_beallitas.kulcsMezo;
    // Example with key id: "nev" becomes (nev, id), and "id, nev" becomes (id). After this m_rend
    // always ends with the key.
    if (!std::any_of(m_rend.cbegin(), m_rend.cend(),
                     [&](const RendMezo& r) { return r.nev.compare(kulcs, Qt::CaseInsensitive) == 0; }))
        m_rend.append({kulcs, false});
    else
        // Whatever comes after the key can never decide.
        while (m_rend.last().nev.compare(kulcs, Qt::CaseInsensitive) != 0)
            m_rend.removeLast();
}

// Example: head "SELECT * FROM t" and condition "a=1" give "FROM (SELECT * FROM t\nWHERE a=1)
// lap_t WHERE 1 = 1". The trailing WHERE lets every caller append " AND ...".
QString Lapozo::adatForras() const {
    QString s =
        QStringLiteral("FROM (") + m_fej.join(QLatin1Char('\n')) + QStringLiteral("\nWHERE ") + m_feltetel;
    for (const QString& k : m_kozep)
        s += QLatin1Char('\n') + vegeNelkul(k);
    return s + QStringLiteral(") ") + kAlias + QStringLiteral(" WHERE 1 = 1");
}

// The keys are read straight from the key table only if every sort field and every requested field
// is one of its columns. The list's condition is then applied to that table. Otherwise it falls
// back to the wrapped statement.
QString Lapozo::kulcsForras(const QStringList& mezok) const {
    if (m_tablaOszlopok.isEmpty()) return adatForras();
    auto van = [this](const QString& m) { return m_tablaOszlopok.contains(m.toLower()); };
    for (const RendMezo& r : m_rend)
        if (!van(r.nev)) return adatForras();
    for (const QString& m : mezok)
        if (!van(m)) return adatForras();
    return QStringLiteral("FROM `") + m_beallitas.kulcsTabla + QStringLiteral("` ") + kAlias +
           QStringLiteral(" WHERE (") + m_feltetel + QLatin1Char(')');
}

// The list's condition is replaced by key IN (...) inside the inner statement, so only the wanted
// rows are built. The result comes in no set order; szeletKulcsokbol places the rows by key.
QString Lapozo::kulcsokSorai(const QString& kulcsLista) const {
    const QString kif =
        m_beallitas.kulcsKifejezes.isEmpty() ? m_beallitas.kulcsMezo : m_beallitas.kulcsKifejezes;
    QString s = QStringLiteral("SELECT * FROM (") + m_fej.join(QLatin1Char('\n')) +
                QStringLiteral("\nWHERE ") + kif + QStringLiteral(" IN (") + kulcsLista + QLatin1Char(')');
    for (const QString& k : m_kozep)
        s += QLatin1Char('\n') + vegeNelkul(k);
    return s + QStringLiteral(") ") + kAlias;
}

// Each term's direction is flipped when reading backwards. Example: (nev DESC, id) reversed gives
// "lap_t.`nev`, lap_t.`id` DESC".
QString Lapozo::rendezes(bool forditva) const {
    QStringList l;
    for (const RendMezo& r : m_rend)
        l << nevIdez(r.nev) + ((r.csokkeno != forditva) ? QStringLiteral(" DESC") : QString());
    return l.join(QStringLiteral(", "));
}

// In MariaDB's order NULL comes first going up and last going down. Every comparison below is
// written so that it is never NULL itself where it decides.
QString Lapozo::hatar(const QVariantList& ertekek, QVariantList& kotesek, bool elotte) const {
    QStringList vagy;
    QString egyenlo;
    QVariantList egyenloKot;
    for (int i = 0; i < m_rend.size(); ++i) {
        const QString f = nevIdez(m_rend[i].nev);
        const QVariant& v = ertekek[i];
        const bool null = v.isNull();
        // What puts a row before (or after) this one on field i, the ones before it being equal.
        QString dont;
        QVariantList dontKot;
        if (i == m_rend.size() - 1) {
            // The key, going up and never NULL: before it, or at or after it.
            dont = f + (elotte ? QStringLiteral(" < ?") : QStringLiteral(" >= ?"));
            dontKot << v;
        } else if (elotte != m_rend[i].csokkeno) {
            // A smaller value (NULL is the smallest).
            if (!null) {
                dont = QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(f);
                dontKot << v;
            }
        } else if (null) {
            dont = f + QStringLiteral(" IS NOT NULL");
        } else {
            dont = f + QStringLiteral(" > ?");
            dontKot << v;
        }
        if (!dont.isEmpty()) {
            vagy << QLatin1Char('(') + egyenlo + dont + QLatin1Char(')');
            // Binds are added in placeholder order: the equal prefix first, then the deciding
            // value.
            kotesek << egyenloKot << dontKot;
        }
        // Equality on NULL needs IS NULL, because = NULL is never true.
        if (null) {
            egyenlo += f + QStringLiteral(" IS NULL AND ");
        } else {
            egyenlo += f + QStringLiteral(" = ? AND ");
            egyenloKot << v;
        }
    }
    // The key field always adds a term, so the OR list is never empty.
    return QLatin1Char('(') + vagy.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString Lapozo::elotte(const QVariantList& ertekek, QVariantList& kotesek) const {
    return hatar(ertekek, kotesek, true);
}

QString Lapozo::utana(const QVariantList& ertekek, QVariantList& kotesek) const {
    return hatar(ertekek, kotesek, false);
}

// The sort values of row sor, in m_rend's order. It throws when a sort field is not a column of
// the result.
QVariantList Lapozo::rendErtekek(const OszlopTar& tar, int sor) const {
    QVariantList l;
    for (const RendMezo& r : m_rend) {
        const int o = tar.mezoIndex(r.nev);
        if (o < 0) throw LapindaHiba(QStringLiteral("Ismeretlen mező: %1").arg(r.nev));
        l << tar.ertek(sor, o);
    }
    return l;
}

// The row with this key that passes the list's condition. It is empty when the row is filtered out
// or gone.
OszlopTar Lapozo::listaSora(qint64 kulcs) const {
    return lekerdez(QStringLiteral("SELECT ") + kAlias + QStringLiteral(".* ") + adatForras() +
                        QStringLiteral(" AND ") + nevIdez(m_beallitas.kulcsMezo) + QStringLiteral(" = ?"),
                    {kulcs});
}

// Returns fields only. m_minta and the column-number lookup in bontas use it.
QString Lapozo::ures() const {
    return QStringLiteral("SELECT ") + kAlias + QStringLiteral(".* ") + adatForras() +
           QStringLiteral(" LIMIT 0");
}

// HighPrecision keeps numeric values at full precision instead of converting them to double.
OszlopTar Lapozo::lekerdez(const QString& sql, const QVariantList& kotesek) const {
    QSqlDatabase d = db();
    QSqlQuery q(d);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
    for (const QVariant& v : kotesek)
        q.addBindValue(v);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    OszlopTar t = OszlopTar::olvas(q);
    Kapcsolat::munkamenetOrzes(d);
    return t;
}

// The first column of the first row, or 0 when there is no row.
qint64 Lapozo::szamol(const QString& sql, const QVariantList& kotesek) const {
    QSqlQuery q(db());
    if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
    for (const QVariant& v : kotesek)
        q.addBindValue(v);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Takes the keys from the rows themselves. A position whose row is gone gets key 0.
void Lapozo::szeletHozzaad(int eleje, OszlopTar tar, std::vector<int> hely) const {
    const int k = tar.mezoIndex(m_beallitas.kulcsMezo);
    std::vector<qint64> kulcsok;
    kulcsok.reserve(hely.size());
    for (int h : hely)
        kulcsok.push_back(h >= 0 ? tar.ertek(h, k).toLongLong() : 0);
    szeletHozzaad(eleje, std::move(tar), std::move(hely), std::move(kulcsok));
}

void Lapozo::szeletHozzaad(int eleje, OszlopTar tar, std::vector<int> hely,
                           std::vector<qint64> kulcsok) const {
    // Example: an existing slice covers 100..149 and the new one covers 120..169; 100 < 170 and
    // 150 > 120, so the old slice is dropped.
    const int vege = eleje + int(hely.size());
    // Slices that overlap this one are dropped, so a row is in one slice only.
    m_szeletek.erase(
        std::remove_if(m_szeletek.begin(), m_szeletek.end(),
                       [&](const auto& sz) { return sz->eleje < vege && sz->eleje + sz->hossz() > eleje; }),
        m_szeletek.end());
    auto sz = std::make_unique<Szelet>();
    sz->eleje = eleje;
    sz->kulcs = std::move(kulcsok);
    sz->tar = std::move(tar);
    sz->hely = std::move(hely);
    sz->ora = ++m_ora;
    // A few thousand rows are kept; the least recently used slice goes first.
    constexpr size_t Legtobb = 48;
    // Evicting before the push keeps the count at no more than 48.
    if (m_szeletek.size() >= Legtobb) {
        auto regi = std::min_element(m_szeletek.begin(), m_szeletek.end(),
                                     [](const auto& a, const auto& b) { return a->ora < b->ora; });
        m_szeletek.erase(regi);
    }
    m_szeletek.push_back(std::move(sz));
}

// Example: keys [5,9,3] with rows returned for 9 and 5 give hely [row of 5, row of 9, -1].
// Position 3 shows as gone. An empty key list adds no slice.
void Lapozo::szeletKulcsokbol(int eleje, std::vector<qint64> kulcsok) const {
    if (kulcsok.empty()) return;
    QString lista;
    for (size_t i = 0; i < kulcsok.size(); ++i) {
        if (i > 0) lista += QLatin1Char(',');
        lista += QString::number(kulcsok[i]);
    }
    OszlopTar t = lekerdez(kulcsokSorai(lista), {});
    const int k = t.mezoIndex(m_beallitas.kulcsMezo);
    QHash<qint64, int> hol;
    hol.reserve(t.sorSzam());
    // If a key comes back twice, the later row wins.
    for (int i = 0; i < t.sorSzam(); ++i)
        hol.insert(t.ertek(i, k).toLongLong(), i);
    std::vector<int> h(kulcsok.size());
    for (size_t i = 0; i < kulcsok.size(); ++i)
        h[i] = hol.value(kulcsok[i], -1);
    szeletHozzaad(eleje, std::move(t), std::move(h), std::move(kulcsok));
}

// Only the ordered keys, at most legfeljebb of them. A non-empty feltetel is ANDed after the
// source's WHERE.
std::vector<qint64> Lapozo::kulcsLista(const QString& feltetel, const QVariantList& kotesek, bool forditva,
                                       int legfeljebb) const {
    QSqlQuery q(db());
    q.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT ") + nevIdez(m_beallitas.kulcsMezo) + QLatin1Char(' ') + kulcsForras() +
        (feltetel.isEmpty() ? QString() : QStringLiteral(" AND ") + feltetel) + QStringLiteral(" ORDER BY ") +
        rendezes(forditva) + QStringLiteral(" LIMIT ") + QString::number(legfeljebb);
    if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
    for (const QVariant& v : kotesek)
        q.addBindValue(v);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    std::vector<qint64> k;
    while (q.next())
        k.push_back(q.value(0).toLongLong());
    return k;
}

// Returns the first slice covering sor, refreshes its use stamp and sets hely. On a miss it
// returns null and leaves hely unchanged.
const Lapozo::Szelet* Lapozo::szeletSora(int sor, int& hely) const {
    for (const auto& sz : m_szeletek)
        if (sor >= sz->eleje && sor < sz->eleje + sz->hossz()) {
            sz->ora = ++m_ora;
            hely = sz->hely[size_t(sor - sz->eleje)];
            return sz.get();
        }
    return nullptr;
}

// ertekek are the sort values of the row at position poz. Up to UtanaSorok rows are read from that
// row on, and up to min(poz, ElotteSorok) rows before it.
void Lapozo::ablak(const QVariantList& ertekek, int poz) {
    QVariantList ku, ke;
    if (m_minta.mezoSzam() == 0) m_minta = lekerdez(ures(), {});
    if (m_kulcsAlap) {
        // Along the key table's index the keys come without touching a row; the rows then by key.
        std::vector<qint64> ut = kulcsLista(utana(ertekek, ku), ku, false, UtanaSorok);
        // The rows before are read in reversed order so that LIMIT keeps the nearest ones.
        std::vector<qint64> el = poz > 0 ? kulcsLista(elotte(ertekek, ke), ke, true, qMin(poz, ElotteSorok))
                                         : std::vector<qint64>();
        const int nu = int(ut.size());
        const int ne = int(el.size());
        // While the count is unknown, the row count grows to cover every row seen.
        if (poz + nu > m_sorSzam) m_sorSzam = poz + nu;
        // Example: poz = 10 with three keys before, read nearest first, gives one slice starting
        // at 7 in list order.
        std::reverse(el.begin(), el.end());
        el.insert(el.end(), ut.begin(), ut.end());
        szeletKulcsokbol(poz - ne, std::move(el));
        return;
    }
    const QString sel =
        QStringLiteral("SELECT ") + kAlias + QStringLiteral(".* ") + adatForras() + QStringLiteral(" AND ");
    OszlopTar ut = lekerdez(sel + utana(ertekek, ku) + QStringLiteral(" ORDER BY ") + rendezes(false) +
                                QStringLiteral(" LIMIT ") + QString::number(UtanaSorok),
                            ku);
    OszlopTar el = poz > 0
                       ? lekerdez(sel + elotte(ertekek, ke) + QStringLiteral(" ORDER BY ") + rendezes(true) +
                                      QStringLiteral(" LIMIT ") + QString::number(qMin(poz, ElotteSorok)),
                                  ke)
                       : OszlopTar();
    const int nu = ut.sorSzam();
    const int ne = el.sorSzam();
    if (poz + nu > m_sorSzam) m_sorSzam = poz + nu;
    // The rows before were read backwards.
    if (ne > 0) szeletHozzaad(poz - ne, std::move(el), sorrend(ne, true));
    if (nu > 0) szeletHozzaad(poz, std::move(ut), sorrend(nu, false));
}

void Lapozo::ablakElejerol() {
    // Only the fields are kept apart: the rows stay in their slice.
    if (m_minta.mezoSzam() == 0) m_minta = lekerdez(ures(), {});
    std::vector<qint64> kulcsok;
    if (m_kulcsAlap) {
        // In key mode the first keys are read, then their rows.
        kulcsok = kulcsLista(QString(), {}, false, UtanaSorok);
        szeletKulcsokbol(0, kulcsok);
    } else {
        OszlopTar t = lekerdez(QStringLiteral("SELECT ") + kAlias + QStringLiteral(".* ") + adatForras() +
                                   QStringLiteral(" ORDER BY ") + rendezes(false) +
                                   QStringLiteral(" LIMIT ") + QString::number(UtanaSorok),
                               {});
        const int n = t.sorSzam();
        const int k = t.mezoIndex(m_beallitas.kulcsMezo);
        for (int i = 0; i < n; ++i)
            kulcsok.push_back(t.ertek(i, k).toLongLong());
        if (n > 0) szeletHozzaad(0, std::move(t), sorrend(n, false));
    }
    // A short first window means it is the whole list, so no count or key read is needed. Exactly
    // UtanaSorok rows stays undecided.
    if (int(kulcsok.size()) < UtanaSorok) {
        // The whole list is here: its keys too.
        m_sorSzam = int(kulcsok.size());
        m_kulcsok = std::move(kulcsok);
        m_kulcsokKesz = true;
    }
}

// Returns the position to show: the row with kulcs if found, otherwise tartalek clamped to the
// list, or -1 for an empty list.
int Lapozo::nyit(const QStringList& sorok, const Beallitas& beallitas, const QVariant& kulcs, int tartalek) {
    zar();
    m_beallitas = beallitas;
    bontas(sorok);
    if (!beallitas.kulcsTabla.isEmpty()) {
        // Column names are cached per database and table, so reopening on the same table skips the
        // LIMIT 0 query.
        const QString hol = db().databaseName() + QLatin1Char('.') + beallitas.kulcsTabla;
        if (hol != m_tablaOszlopokHol) {
            const OszlopTar t = lekerdez(
                QStringLiteral("SELECT * FROM `") + beallitas.kulcsTabla + QStringLiteral("` LIMIT 0"), {});
            m_tablaOszlopok.clear();
            for (int i = 0; i < t.mezoSzam(); ++i)
                m_tablaOszlopok << t.mezoNev(i).toLower();
            m_tablaOszlopokHol = hol;
        }
    } else {
        m_tablaOszlopok.clear();
        m_tablaOszlopokHol.clear();
    }
    // True exactly when kulcsForras chose the key table.
    m_kulcsAlap = kulcsForras() != adatForras();
    // The fields are known from the last open of the same statement.
    const QString fej = m_fej.join(QLatin1Char('\n')) + m_kozep.join(QLatin1Char('\n'));
    if (fej != m_mintaFej) {
        m_minta = OszlopTar();
        m_mintaFej = fej;
    }

    int poz = -1;
    // The rows before the wanted row are counted, and that count is its position.
    if (kulcs.isValid() && !kulcs.isNull()) {
        OszlopTar sor = listaSora(kulcs.toLongLong());
        if (m_minta.mezoSzam() == 0) m_minta = lekerdez(ures(), {});
        if (sor.sorSzam() > 0) {
            const QVariantList ertekek = rendErtekek(sor, 0);
            QVariantList kot;
            const QString elotteFeltetel = elotte(ertekek, kot);
            const int p = int(szamol(QStringLiteral("SELECT COUNT(*) ") + kulcsForras() +
                                         QStringLiteral(" AND ") + elotteFeltetel,
                                     kot));
            // Provisional size; ablak raises it to cover the rows it reads.
            m_sorSzam = p;
            ablak(ertekek, p);
            int h = -1;
            const Szelet* sz = szeletSora(p, h);
            // The row can change between the count and the read, so the position counts only if
            // the key at p still matches.
            if (sz && sz->kulcs[size_t(p - sz->eleje)] == kulcs.toLongLong()) poz = p;
        }
    }
    // Without a located row and with nothing read, the first window is read instead.
    if (poz < 0 && m_szeletek.empty()) ablakElejerol();
    if (m_minta.mezoSzam() == 0) ablakElejerol();
    if (m_minta.mezoIndex(m_beallitas.kulcsMezo) < 0)
        throw LapindaHiba(QStringLiteral("Ismeretlen mező: %1").arg(m_beallitas.kulcsMezo));
    if (!m_kulcsokKesz) {
        qint64 n = -1;
        if (!m_beallitas.szamlaloSql.isEmpty()) {
            // A database without the tally is counted as any other.
            try {
                // An optional cheaper count. Any error from it falls back to COUNT(*).
                n = szamol(m_beallitas.szamlaloSql, {});
            } catch (const LapindaHiba&) {
                n = -1;
            }
        }
        if (n < 0) n = szamol(QStringLiteral("SELECT COUNT(*) ") + kulcsForras(), {});
        // Never below the rows already seen.
        m_sorSzam = qMax(m_sorSzam, int(n));
        kulcsokKer();
    }
    if (poz < 0 && m_sorSzam > 0) {
        // Example: 20 rows and tartalek 35 give position 19.
        poz = qBound(0, tartalek, m_sorSzam - 1);
        int h = -1;
        if (!szeletSora(poz, h)) {
            // The position may lie outside every slice, so this blocks until the keys are in. The
            // new keys may change the size, so the clamp is done again.
            kulcsokVar();
            poz = qBound(0, tartalek, m_sorSzam - 1);
        }
    }
    return m_sorSzam > 0 ? poz : -1;
}

void Lapozo::zar() {
    // Raising the request number makes kulcsokJottek ignore the answer of any read still running.
    // m_minta and the key table cache survive.
    ++m_keres;
    m_szeletek.clear();
    m_kulcsok.clear();
    m_kulcsok.shrink_to_fit();
    m_kulcsokKesz = false;
    m_kulcsHiba.clear();
    m_sorSzam = 0;
    m_utolsoVege = -1;
    m_szeletMeret = SzeletMeret;
}

void Lapozo::kulcsokKer() {
    const QString sql = QStringLiteral("SELECT ") + nevIdez(m_beallitas.kulcsMezo) + QLatin1Char(' ') +
                        kulcsForras() + QStringLiteral(" ORDER BY ") + rendezes(false);
    // Each key read gets a new number, and only the newest is accepted.
    const int keres = ++m_keres;
    // A background read needs a copy of the program's connection and an event loop in this thread.
    if (m_kapcsolat.isEmpty() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        if (!m_olvaso) m_olvaso = std::make_unique<KulcsOlvaso>(this);
        m_olvaso->ker(keres, sql);
        return;
    }
    QSqlDatabase d = db();
    try {
        // The client-library path is not used here: the shared connection may still hold a result
        // of Qt's driver.
        kulcsokJottek(keres, kulcsokBeolvas(d, sql, false), QString());
    } catch (const LapindaHiba& e) {
        kulcsokJottek(keres, {}, e.message());
    }
}

void Lapozo::kulcsokJottek(int keres, std::vector<qint64> kulcsok, const QString& hiba) {
    // Answers to older requests are dropped.
    if (keres != m_keres) return;
    if (!hiba.isEmpty()) {
        m_kulcsHiba = hiba;
        Q_EMIT kulcsokMegjottek();
        return;
    }
    // The keys agree when their count equals the row count and each slice's keys sit at the same
    // positions. Example: 500 keys against an assumed 500 rows, with a slice at 100 whose first
    // key differs from key 100, do not agree.
    bool egyezik = int(kulcsok.size()) == m_sorSzam;
    for (const auto& sz : m_szeletek) {
        for (int i = 0; egyezik && i < sz->hossz(); ++i) {
            const size_t p = size_t(sz->eleje + i);
            egyezik = p < kulcsok.size() && kulcsok[p] == sz->kulcs[size_t(i)];
        }
    }
    if (egyezik) {
        m_kulcsok = std::move(kulcsok);
        m_kulcsokKesz = true;
        Q_EMIT kulcsokMegjottek();
        return;
    }
    // The data set notes its current row's key (the rows read are still here) and then takes the
    // new keys with ujKulcsokAtvesz().
    m_ujKulcsok = std::move(kulcsok);
    m_vanUjKulcs = true;
    Q_EMIT elterult();
    if (m_vanUjKulcs) ujKulcsokAtvesz();
    Q_EMIT kulcsokMegjottek();
}

// The positions may all have moved, so every slice is dropped and the row count becomes the new
// key count.
void Lapozo::ujKulcsokAtvesz() {
    if (!m_vanUjKulcs) return;
    m_vanUjKulcs = false;
    m_kulcsok = std::move(m_ujKulcsok);
    m_ujKulcsok = {};
    m_kulcsokKesz = true;
    m_sorSzam = int(m_kulcsok.size());
    m_szeletek.clear();
    m_utolsoVege = -1;
}

// Blocks in a local event loop until kulcsokMegjottek, leaving user input queued. The method is
// const but changes state through const_cast. m_var is set while the loop runs.
void Lapozo::kulcsokVar() const {
    if (m_kulcsokKesz) return;
    auto* self = const_cast<Lapozo*>(this);
    if (m_kulcsHiba.isEmpty()) {
        QEventLoop loop;
        connect(self, &Lapozo::kulcsokMegjottek, &loop, &QEventLoop::quit);
        m_var = true;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_var = false;
    }
    // When the keys are still missing, the error is thrown and a new read is requested, so a later
    // call can succeed.
    if (!m_kulcsokKesz) {
        const QString hiba =
            m_kulcsHiba.isEmpty() ? QStringLiteral("A lista kulcsai nem olvashatók.") : m_kulcsHiba;
        // The next try reads them again.
        self->m_kulcsHiba.clear();
        self->kulcsokKer();
        throw LapindaHiba(hiba);
    }
}

// True when reading row sor would not have to wait for the keys: out of range, keys complete, or
// already in a slice.
bool Lapozo::elerheto(int sor) const {
    if (sor < 0 || sor >= m_sorSzam) return true;
    if (m_kulcsokKesz) return true;
    for (const auto& sz : m_szeletek)
        if (sor >= sz->eleje && sor < sz->eleje + sz->hossz()) return true;
    return false;
}

// Reads a slice by keys from m_kulcsok; the caller has already missed in the slices.
const Lapozo::Szelet* Lapozo::beolvas(int sor) const {
    kulcsokVar();
    if (sor >= m_sorSzam) return nullptr;
    // Rows read one after the other (a report, an export) come in ever larger slices.
    int eleje;
    // A read starting where the last one ended doubles the slice size, up to 4096 rows. Any other
    // read resets the size and starts at a multiple of SzeletMeret.
    if (sor == m_utolsoVege) {
        m_szeletMeret = qMin(m_szeletMeret * 2, 4096);
        eleje = sor;
    } else {
        m_szeletMeret = SzeletMeret;
        eleje = sor - sor % SzeletMeret;
    }
    const int vege = qMin(eleje + m_szeletMeret, m_sorSzam);
    szeletKulcsokbol(eleje, std::vector<qint64>(m_kulcsok.begin() + eleje, m_kulcsok.begin() + vege));
    m_utolsoVege = vege;
    // sor < m_sorSzam and the complete key list makes the range non-empty, so a slice was just
    // pushed and back() is that slice.
    return m_szeletek.back().get();
}

// Null for an out-of-range cell. On a miss it reads a slice, which can block for the keys and
// throw.
const OszlopTar* Lapozo::sorTar(int sor, int oszlop, int& hely) const {
    if (sor < 0 || sor >= m_sorSzam || oszlop < 0 || oszlop >= m_minta.mezoSzam()) return nullptr;
    const Szelet* sz = szeletSora(sor, hely);
    if (!sz) {
        sz = beolvas(sor);
        if (!sz) return nullptr;
        hely = sz->hely[size_t(sor - sz->eleje)];
    }
    return &sz->tar;
}

QVariant Lapozo::ertek(int sor, int oszlop) const {
    int h = -1;
    const OszlopTar* tar = sorTar(sor, oszlop, h);
    if (!tar) return QVariant();
    // A row gone since the keys were read shows empty values.
    return h < 0 ? QVariant(m_minta.mezoTipus(oszlop)) : tar->ertek(h, oszlop);
}

bool Lapozo::nullE(int sor, int oszlop) const {
    int h = -1;
    const OszlopTar* tar = sorTar(sor, oszlop, h);
    // Out-of-range and gone rows count as NULL.
    return !tar || h < 0 || tar->nullE(h, oszlop);
}

QString Lapozo::szoveg(int sor, int oszlop) const {
    int h = -1;
    const OszlopTar* tar = sorTar(sor, oszlop, h);
    // Empty text for out-of-range and gone rows.
    return tar && h >= 0 ? tar->szoveg(h, oszlop) : QString();
}

// The position of a key, or -1. It searches the full key list when complete, then the rows read,
// and otherwise counts on the server and reads a window there.
int Lapozo::kulcsSora(const QVariant& kulcs) {
    if (m_sorSzam == 0 || !kulcs.isValid() || kulcs.isNull()) return -1;
    bool ok = false;
    const qint64 k = kulcs.toLongLong(&ok);
    if (!ok) return -1;
    if (m_kulcsokKesz) {
        const auto it = std::find(m_kulcsok.cbegin(), m_kulcsok.cend(), k);
        return it == m_kulcsok.cend() ? -1 : int(it - m_kulcsok.cbegin());
    }
    for (const auto& sz : m_szeletek)
        for (int i = 0; i < sz->hossz(); ++i)
            if (sz->hely[size_t(i)] >= 0 && sz->kulcs[size_t(i)] == k) return sz->eleje + i;
    // Not among the rows read: where it stands is counted by the server.
    OszlopTar sor = listaSora(k);
    if (sor.sorSzam() == 0) return -1;
    const QVariantList ertekek = rendErtekek(sor, 0);
    QVariantList kot;
    const QString f = elotte(ertekek, kot);
    const int p =
        int(szamol(QStringLiteral("SELECT COUNT(*) ") + kulcsForras() + QStringLiteral(" AND ") + f, kot));
    // The count lies beyond the known rows.
    if (p >= m_sorSzam) return -1;
    ablak(ertekek, p);
    int h = -1;
    const Szelet* sz = szeletSora(p, h);
    // The position is confirmed only if the window's row at p is present and carries the key.
    return sz && h >= 0 && sz->kulcs[size_t(p - sz->eleje)] == k ? p : -1;
}

int Lapozo::keres(const QString& mezo, const QVariant& ertek) {
    const int o = m_minta.mezoIndex(mezo);
    // nevIdez adds backquotes without escaping, so a name containing one is refused here.
    if (o < 0 || m_sorSzam == 0 || mezo.contains(QLatin1Char('`'))) return -1;
    // The key field is looked up directly.
    if (mezo.compare(m_beallitas.kulcsMezo, Qt::CaseInsensitive) == 0) return kulcsSora(ertek);
    QVariantList kot;
    QString f;
    if (ertek.isNull()) {
        f = nevIdez(m_minta.mezoNev(o)) + QStringLiteral(" IS NULL");
    } else {
        f = nevIdez(m_minta.mezoNev(o)) + QStringLiteral(" = ?");
        kot << ertek;
    }
    // Up to 50 candidates, in list order. The first one whose value the client finds equal wins.
    const OszlopTar t =
        lekerdez(QStringLiteral("SELECT ") + nevIdez(m_beallitas.kulcsMezo) + QLatin1Char(',') +
                     nevIdez(m_minta.mezoNev(o)) + QLatin1Char(' ') + kulcsForras({m_minta.mezoNev(o)}) +
                     QStringLiteral(" AND ") + f + QStringLiteral(" ORDER BY ") + rendezes(false) +
                     QStringLiteral(" LIMIT 50"),
                 kot);
    // The server compares texts by the collation; the list's own search compares them exactly.
    const int talalt = ertek.isNull() ? (t.sorSzam() > 0 ? 0 : -1) : t.keres(1, ertek);
    return talalt < 0 ? -1 : kulcsSora(t.ertek(talalt, 0));
}

int Lapozo::elotag(const QString& mezo, const QString& szoveg) {
    const int o = m_minta.mezoIndex(mezo);
    if (o < 0 || m_sorSzam == 0 || mezo.contains(QLatin1Char('`'))) return -1;
    // An empty text matches from the first row.
    if (szoveg.isEmpty()) return 0;
    // An integer field is searched for the typed number exactly. A text that is not a number finds
    // nothing.
    if (Seged::EgeszTipus(m_minta.mezoTipus(o))) {
        // An integer field: the row with that number.
        bool ok = false;
        const qlonglong n = szoveg.trimmed().toLongLong(&ok);
        return ok ? keres(mezo, n) : -1;
    }
    const QString nev = m_minta.mezoNev(o);
    const QString minta = Seged::LikeVedett(szoveg);
    QVariantList kot;
    // The collation's LIKE narrows (on an index), the lower-case binary LIKE decides: the list
    // compares letters exactly, ignoring only their case (ö is not ő there).
    QString f = QStringLiteral("%1 LIKE ? AND LOWER(%1) COLLATE utf8mb4_bin LIKE LOWER(?)").arg(nevIdez(nev));
    // The same pattern is bound twice, once for each LIKE.
    kot << minta + QLatin1Char('%') << minta + QLatin1Char('%');
    // On the leading sort field the rows that begin with the text stand together from the text on:
    // the index goes straight there.
    if (m_rend.first().nev.compare(nev, Qt::CaseInsensitive) == 0 && !m_rend.first().csokkeno) {
        f += QStringLiteral(" AND ") + nevIdez(nev) + QStringLiteral(" >= ?");
        kot << szoveg;
    }
    const OszlopTar t =
        lekerdez(QStringLiteral("SELECT ") + nevIdez(m_beallitas.kulcsMezo) + QLatin1Char(' ') +
                     kulcsForras({nev}) + QStringLiteral(" AND ") + f + QStringLiteral(" ORDER BY ") +
                     rendezes(false) + QStringLiteral(" LIMIT 1"),
                 kot);
    // The first match's key is turned into its list position.
    return t.sorSzam() == 0 ? -1 : kulcsSora(t.ertek(0, 0));
}
