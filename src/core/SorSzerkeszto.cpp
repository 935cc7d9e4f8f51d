/*
 * Keeps one table row in memory for editing and writes it back. The constructor reads the table's
 * columns and their kinds from information_schema. betolt fills m_eredeti and m_ertekek in that
 * same column order, so both lists run in parallel with m_mezok. setErtek changes m_ertekek
 * through normal() and egyenlo(). rogzit builds an INSERT or UPDATE from valtozottMezok() and then
 * reads the row back through betolt. An INSERT whose answer was lost is checked with beszurtaMar,
 * and its key waits in m_bizonytalanKulcs until the next rogzit.
 */
#include "core/SorSzerkeszto.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/SqlAzonosito.h"
#include "core/Tranzakcio.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// An invalid QVariant (never set) and a null one (NULL from the server) both count as empty, so
// the two compare alike everywhere below.
bool ures(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// An empty name selects Qt's default connection; any other name selects the connection registered
// under it.
QSqlDatabase kapcsolatbol(const QString& nev) {
    return nev.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(nev);
}

// Matches the server's DATA_TYPE case-insensitively. For example, "varchar" and "longtext" contain
// "char" or "text" and become Szoveg, and "time" is handled as text. Anything unlisted (blob, bit)
// is Egyeb, which egyenlo compares with plain QVariant equality.
SorSzerkeszto::MezoFajta fajtaTipusbol(const QString& adattipus) {
    using F = SorSzerkeszto::MezoFajta;
    const QString t = adattipus.toLower();
    if (t == QLatin1String("tinyint") || t == QLatin1String("smallint") || t == QLatin1String("mediumint") ||
        t == QLatin1String("int") || t == QLatin1String("bigint") || t == QLatin1String("year"))
        return F::Egesz;
    if (t == QLatin1String("decimal") || t == QLatin1String("float") || t == QLatin1String("double"))
        return F::Valos;
    if (t == QLatin1String("date")) return F::Datum;
    if (t == QLatin1String("datetime") || t == QLatin1String("timestamp")) return F::DatumIdo;
    if (t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ||
        t == QLatin1String("enum") || t == QLatin1String("set") || t == QLatin1String("time"))
        return F::Szoveg;
    return F::Egyeb;
}

} // namespace

SorSzerkeszto::SorSzerkeszto(const QString& tabla, const QString& kulcsMezo, QObject* parent,
                             const QString& kapcsolat)
    : QObject(parent), m_kapcsolat(kapcsolat), m_tabla(tabla), m_kulcsMezo(kulcsMezo) {
    // Both names are later spliced into SQL text, so they are checked before any query runs.
    SqlAzonosito::ellenoriz(tabla);
    SqlAzonosito::ellenoriz(kulcsMezo);

    QSqlQuery q(kapcsolatbol(m_kapcsolat));
    // ORDINAL_POSITION fixes each column's index in m_mezok, m_eredeti and m_ertekek. Only the
    // connection's current database is searched.
    q.prepare(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, IS_NULLABLE, EXTRA "
                             "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                             "AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"));
    q.addBindValue(tabla);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    while (q.next()) {
        Mezo m;
        m.nev = q.value(0).toString();
        m.fajta = fajtaTipusbol(q.value(1).toString());
        // CHARACTER_MAXIMUM_LENGTH is NULL for non-text columns, and toLongLong turns that into 0.
        // For example, varchar(40) gives 40, while a length of 65535 is above 32767 and gives 0.
        const qlonglong hossz = q.value(2).toLongLong();
        // Long TEXT columns get no limit in a line edit.
        m.hossz = m.fajta == MezoFajta::Szoveg && hossz > 0 && hossz <= 32767 ? int(hossz) : 0;
        m.nullazhato = q.value(3).toString() == QLatin1String("YES");
        m.automatikus = q.value(4).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        m_mezok.push_back(m);
    }
    // No columns means the table is not found in the current database, so an object never exists
    // without columns.
    if (m_mezok.empty()) throw LapindaHiba(QStringLiteral("Ismeretlen tábla: %1").arg(tabla));
    // The key must be one of the columns read; its index is kept for direct lookups in the value
    // lists.
    m_kulcsIndex = indexKotelezo(kulcsMezo);
}

SorSzerkeszto::~SorSzerkeszto() = default;

QStringList SorSzerkeszto::mezok() const {
    QStringList l;
    for (const Mezo& m : m_mezok)
        l << m.nev;
    return l;
}

// Linear, case-insensitive search by name that returns -1 when the name is absent; callers that
// need the column use indexKotelezo, which throws instead.
int SorSzerkeszto::index(const QString& mezo) const {
    for (int i = 0; i < int(m_mezok.size()); ++i)
        if (m_mezok[size_t(i)].nev.compare(mezo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int SorSzerkeszto::indexKotelezo(const QString& mezo) const {
    const int i = index(mezo);
    if (i < 0) throw LapindaHiba(QStringLiteral("Ismeretlen mező: %1.%2").arg(m_tabla, mezo));
    return i;
}

SorSzerkeszto::MezoFajta SorSzerkeszto::mezoFajta(const QString& mezo) const {
    return m_mezok[size_t(indexKotelezo(mezo))].fajta;
}

int SorSzerkeszto::mezoHossz(const QString& mezo) const {
    return m_mezok[size_t(indexKotelezo(mezo))].hossz;
}

bool SorSzerkeszto::nullazhato(const QString& mezo) const {
    return m_mezok[size_t(indexKotelezo(mezo))].nullazhato;
}

bool SorSzerkeszto::automatikusKulcs() const {
    return m_mezok[size_t(m_kulcsIndex)].automatikus;
}

// Emits betoltve on every call, even when the state stays the same (elvet and rogzit re-enter
// Szerkesztes), because all values may have changed.
void SorSzerkeszto::allapotValt(Allapot uj) {
    m_allapot = uj;
    Q_EMIT betoltve();
}

// Leaves m_allapot alone; callers set it. HighPrecision keeps numeric values as strings, so
// DECIMAL digits are not rounded through double. When no row is found, the previous values stay
// untouched.
bool SorSzerkeszto::betolt(const QVariant& kulcs) {
    QSqlQuery q(kapcsolatbol(m_kapcsolat));
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(m_tabla, m_kulcsMezo));
    q.addBindValue(kulcs);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    if (!q.next()) return false;
    const QSqlRecord rec = q.record();
    m_eredeti.clear();
    for (const Mezo& m : m_mezok) {
        // Values are taken by column name, so they line up with m_mezok whatever order SELECT *
        // returns.
        const int i = rec.indexOf(m.nev);
        m_eredeti << (i >= 0 ? q.value(i) : QVariant());
    }
    m_ertekek = m_eredeti;
    // The key is taken as the server returned it, so a key passed as the text "42" becomes the
    // server's own integer value.
    m_kulcs = m_eredeti[m_kulcsIndex];
    return true;
}

bool SorSzerkeszto::szerkeszt(const QVariant& kulcs) {
    // An empty key never reaches the server; both it and a missing row clear the row and leave
    // state Nincs.
    if (ures(kulcs) || !betolt(kulcs)) {
        m_eredeti.clear();
        m_ertekek.clear();
        m_kulcs = QVariant();
        allapotValt(Allapot::Nincs);
        return false;
    }
    allapotValt(Allapot::Szerkesztes);
    return true;
}

// Every column starts invalid, so in Beszuras only the columns given a value are sent. An unknown
// name in alapertekek throws from indexKotelezo.
void SorSzerkeszto::beszur(const QVariantMap& alapertekek) {
    m_eredeti.clear();
    for (size_t i = 0; i < m_mezok.size(); ++i)
        m_eredeti << QVariant();
    for (auto it = alapertekek.cbegin(); it != alapertekek.cend(); ++it)
        m_eredeti[indexKotelezo(it.key())] = it.value();
    m_ertekek = m_eredeti;
    m_kulcs = QVariant();
    // A fresh row has no uncertain earlier INSERT to look for.
    m_bizonytalanKulcs = QVariant();
    allapotValt(Allapot::Beszuras);
}

QVariant SorSzerkeszto::ertek(const QString& mezo) const {
    const int i = indexKotelezo(mezo);
    // In Nincs the lists may be empty, so they are not indexed.
    return m_allapot == Allapot::Nincs ? QVariant() : m_ertekek[i];
}

QVariant SorSzerkeszto::eredetiErtek(const QString& mezo) const {
    const int i = indexKotelezo(mezo);
    return m_allapot == Allapot::Nincs ? QVariant() : m_eredeti[i];
}

// Worked cases: clearing a field of a column loaded as NULL gives NULL; clearing a varchar loaded
// as "abc" stores an empty string; an empty text for an int column is always NULL.
QVariant SorSzerkeszto::normal(int i, const QVariant& v) const {
    if (ures(v)) return QVariant();
    // An empty text stays NULL where the column was NULL, and a number or date column cannot take
    // an empty text at all.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty() &&
        (ures(m_eredeti[i]) || m_mezok[size_t(i)].fajta != MezoFajta::Szoveg))
        return QVariant();
    return v;
}

// Compares by the column's kind, so representations of differing types can be equal. For example,
// qlonglong 5 equals the text "5" in an int column, and "1.50" read with HighPrecision equals the
// double 1.5. NULL equals only NULL.
bool SorSzerkeszto::egyenlo(int i, const QVariant& a, const QVariant& b) const {
    if (ures(a) || ures(b)) return ures(a) && ures(b);
    switch (m_mezok[size_t(i)].fajta) {
    case MezoFajta::Egesz:
        return a.toLongLong() == b.toLongLong();
    case MezoFajta::Valos:
        return a.toDouble() == b.toDouble();
    case MezoFajta::Datum:
        return a.toDate() == b.toDate();
    case MezoFajta::DatumIdo:
        return a.toDateTime() == b.toDateTime();
    case MezoFajta::Szoveg:
        return a.toString() == b.toString();
    case MezoFajta::Egyeb:
        break;
    }
    return a == b;
}

void SorSzerkeszto::setErtek(const QString& mezo, const QVariant& ertek) {
    const int i = indexKotelezo(mezo);
    if (m_allapot == Allapot::Nincs)
        throw LapindaHiba(QStringLiteral("Nincs szerkesztett sor: %1.%2").arg(m_tabla, mezo));
    const QVariant uj = normal(i, ertek);
    // The change is measured against the current value, not the loaded one, so the signal marks
    // each real step. The new value is stored even when equal, keeping the caller's
    // representation.
    const bool valtozott = !egyenlo(i, m_ertekek[i], uj);
    m_ertekek[i] = uj;
    if (valtozott) Q_EMIT ertekValtozott(m_mezok[size_t(i)].nev);
}

QStringList SorSzerkeszto::valtozottMezok() const {
    QStringList l;
    if (m_allapot == Allapot::Nincs) return l;
    for (int i = 0; i < int(m_mezok.size()); ++i) {
        // A new row writes every column that holds a value.
        const bool valtozott =
            m_allapot == Allapot::Beszuras ? !ures(m_ertekek[i]) : !egyenlo(i, m_eredeti[i], m_ertekek[i]);
        if (valtozott) l << m_mezok[size_t(i)].nev;
    }
    return l;
}

QVariant SorSzerkeszto::rogzit() {
    if (m_allapot == Allapot::Nincs)
        throw LapindaHiba(QStringLiteral("Nincs szerkesztett sor: %1").arg(m_tabla));
    const QStringList mezok = valtozottMezok();
    // The key used for the read-back is the key column's current value. It may still be empty when
    // the server numbers the row.
    QVariant ujKulcs = m_ertekek[m_kulcsIndex];
    QSqlQuery q(kapcsolatbol(m_kapcsolat));

    // The last INSERT of this row lost its answer and the server could not tell then: it is
    // asked first, so that the row is not stored twice (under the next key).
    if (m_allapot == Allapot::Beszuras && !ures(m_bizonytalanKulcs)) {
        // If the earlier INSERT is found, nothing is sent again and the row is read back under
        // that key. If beszurtaMar throws, m_bizonytalanKulcs is kept, so the next call asks
        // again.
        if (beszurtaMar(mezok, m_bizonytalanKulcs)) {
            ujKulcs = std::exchange(m_bizonytalanKulcs, QVariant());
            if (!betolt(ujKulcs))
                throw LapindaHiba(QStringLiteral("A tárolt sor nem olvasható vissza: %1").arg(m_tabla));
            allapotValt(Allapot::Szerkesztes);
            return m_kulcs;
        }
        // The earlier INSERT did not land, so a normal INSERT follows.
        m_bizonytalanKulcs = QVariant();
    }

    if (m_allapot == Allapot::Beszuras) {
        QStringList helyek;
        // One placeholder per column; the values are bound in the same order as the names.
        for (int i = 0; i < mezok.size(); ++i)
            helyek << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(m_tabla, mezok.join(QLatin1Char(',')), helyek.join(QLatin1Char(','))));
        for (const QString& m : mezok)
            q.addBindValue(m_ertekek[index(m)]);
        if (!q.exec()) {
            const QSqlError hiba = q.lastError();
            // 2013: the INSERT went out and no answer came back. Inside a transaction the
            // transaction decides (its statements go with it).
            QSqlDatabase db = kapcsolatbol(m_kapcsolat);
            // Any other error, or a 2013 inside a running transaction, is thrown as the server
            // reported it.
            if (hiba.nativeErrorCode() != QLatin1String("2013") || Tranzakcio::Fut(db))
                throw LapindaHiba::sqlbol(hiba);
            bool megvan = false;
            try {
                // When the check itself cannot tell, the key is remembered, so the next rogzit
                // asks before inserting again.
                megvan = beszurtaMar(mezok, ujKulcs);
            } catch (const LapindaHiba&) {
                m_bizonytalanKulcs = ujKulcs;
                throw;
            }
            if (!megvan) throw LapindaHiba::sqlbol(hiba);
        }
        // Reaching this line after a 2013 means beszurtaMar found the row, which needs a non-empty
        // key. So lastInsertId is read only after an INSERT that succeeded with an empty key
        // column.
        if (ures(ujKulcs)) ujKulcs = q.lastInsertId();
    } else if (!mezok.isEmpty()) {
        QStringList beallit;
        for (const QString& m : mezok)
            beallit << m + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(m_tabla, beallit.join(QLatin1Char(',')), m_kulcsMezo));
        for (const QString& m : mezok) {
            const int i = index(m);
            // NULL bound with the column's own kind.
            q.addBindValue(ures(m_ertekek[i]) ? QVariant(QMetaType::fromType<QString>()) : m_ertekek[i]);
        }
        // The WHERE uses the loaded key, so a changed key column updates the row found under its
        // old key. The read-back then uses the new value.
        q.addBindValue(m_kulcs);
        if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    }

    // Read back what the server stored (its defaults and its key).
    if (!betolt(ujKulcs))
        throw LapindaHiba(QStringLiteral("A tárolt sor nem olvasható vissza: %1").arg(m_tabla));
    allapotValt(Allapot::Szerkesztes);
    return m_kulcs;
}

bool SorSzerkeszto::beszurtaMar(const QStringList& mezok, const QVariant& kulcs) {
    // Every failure path throws this one uncertain error, so an unanswered check is never taken
    // for "not stored".
    const LapindaHiba bizonytalan(Tranzakcio::BizonytalanUzenet());
    QSqlDatabase db = kapcsolatbol(m_kapcsolat);
    // A key the server would have assigned is unknown after a lost answer, so there is nothing to
    // look for.
    if (ures(kulcs)) throw bizonytalan;
    try {
        // A false return and a thrown error from Kapcsolat::helyreallit both become the uncertain
        // error.
        if (!Kapcsolat::helyreallit(db)) throw bizonytalan;
    } catch (const LapindaHiba&) {
        throw bizonytalan;
    }
    // Under its key, with the values sent: another workstation may have taken the key since.
    QStringList feltetel{m_kulcsMezo + QStringLiteral(" = ?")};
    for (const QString& m : mezok)
        if (m != m_kulcsMezo) feltetel << m + QStringLiteral(" <=> ?");
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                  .arg(m_tabla, feltetel.join(QStringLiteral(" AND "))));
    q.addBindValue(kulcs);
    for (const QString& m : mezok)
        if (m != m_kulcsMezo) q.addBindValue(m_ertekek[index(m)]);
    if (!q.exec() || !q.next()) throw bizonytalan;
    // Exactly one row under the key with every value sent counts as stored.
    return q.value(0).toInt() == 1;
}

// An edited row goes back to m_eredeti and stays in Szerkesztes; a new row, or no row, is cleared
// to Nincs.
void SorSzerkeszto::elvet() {
    if (m_allapot == Allapot::Szerkesztes) {
        m_ertekek = m_eredeti;
        allapotValt(Allapot::Szerkesztes);
        return;
    }
    m_eredeti.clear();
    m_ertekek.clear();
    m_kulcs = QVariant();
    allapotValt(Allapot::Nincs);
}
