/*
 * Keeps the database profiles in memory as a list plus a current index, converts each profile to
 * and from its semicolon-separated connection string, and serves the list to a list view as a
 * SorForras with six read-only columns. Every change to the contents emits tartalomValtozikElotte
 * first, then replaces the list and goes through ujraOlvasva. That method clamps the current index
 * into range and emits megnyitva and then mozgott, so a view rereads the rows and then the
 * position. ugrik and the searches change only the position and emit only mozgott.
 */
#include "admin/ProfilTabla.h"

#include "core/Seged.h"

#include <algorithm>
#include <numeric>

namespace {
// The column order here is the column number used by mezoErtek and mezoTipus (3 = port, the one
// integer column); all three must stay in step.
const QStringList& mezok() {
    static const QStringList l{QStringLiteral("adatbazisnev"), QStringLiteral("adatbazis"),
                               QStringLiteral("kiszolgalo"),   QStringLiteral("port"),
                               QStringLiteral("felhasznalo"),  QStringLiteral("verzio")};
    return l;
}

QVariant mezoErtek(const ProfilSor& s, int column) {
    switch (column) {
    case 0:
        return s.adatbazisnev;
    case 1:
        return s.adatbazis;
    case 2:
        return s.kiszolgalo;
    case 3:
        return s.port;
    case 4:
        return s.felhasznalo;
    case 5:
        return s.verzio;
    default:
        return QVariant();
    }
}
} // namespace

// Reads fields 1 to 6 and 8 to 9; field 7 is the empty one that conStr leaves before the TLS
// fields. verzio is never read, because it is never written.
ProfilSor ProfilSor::conStrbol(const QString& conStr) {
    auto mezo = [&conStr](int n) { return Seged::Mezo(QStringLiteral(";"), conStr, n); };
    ProfilSor s;
    s.adatbazis = mezo(1);
    s.kiszolgalo = mezo(2);
    s.port = Seged::SzovegbolEgesz(mezo(3));
    s.felhasznalo = mezo(4);
    s.jelszo = mezo(5);
    s.adatbazisnev = mezo(6);
    s.tlsMod = mezo(8);
    s.caFajl = mezo(9);
    return s;
}

// Example: "konyvtar;host;3306;admin;pw;Könyvtár;" without TLS. With TLS, a ';' comes before the
// mode, so field 7 stays empty: "...;Könyvtár;;MODE;ca.pem".
QString ProfilSor::conStr() const {
    QString s;
    for (const QString& m : {adatbazis, kiszolgalo, QString::number(port), felhasznalo, jelszo, adatbazisnev})
        s += m + QLatin1Char(';');
    if (!tlsMod.isEmpty()) s += QLatin1Char(';') + tlsMod + QLatin1Char(';') + caFajl;
    return s;
}

// The TLS settings are parsed from this profile's own connection string, so the list and the
// connection read them the same way. adatbazisnev and verzio are not passed on.
Kapcsolat::Adatok ProfilSor::adatok() const {
    Kapcsolat::Adatok a;
    a.adatbazis = adatbazis;
    a.kiszolgalo = kiszolgalo;
    a.port = port;
    a.felhasznalo = felhasznalo;
    a.jelszo = jelszo;
    a.tls = Kapcsolat::tlsConStrbol(conStr());
    return a;
}

// Built from adatok(), so it throws for the same unknown TLS mode.
maint::ServerLogin ProfilSor::login() const {
    const Kapcsolat::Adatok a = adatok();
    maint::ServerLogin l;
    l.host = a.kiszolgalo;
    l.port = a.port;
    l.user = a.felhasznalo;
    l.password = a.jelszo;
    l.tls = a.tls;
    return l;
}

// A loaded list starts on its first row, or with no current row when it is empty.
void ProfilTabla::betolt(const QList<ProfilSor>& sorok) {
    Q_EMIT tartalomValtozikElotte();
    m_sorok = sorok;
    ujraOlvasva(m_sorok.isEmpty() ? -1 : 0);
}

// An empty list always gives -1. Otherwise the index is clamped into range. For example, deleting
// row 2 of 3 passes 2 with two rows left, and clamp(2, 0, 1) selects the new last row, 1.
void ProfilTabla::ujraOlvasva(int akt) {
    m_akt = m_sorok.isEmpty() ? -1 : std::clamp(akt, 0, int(m_sorok.size()) - 1);
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

QStringList ProfilTabla::conStrok() const {
    QStringList l;
    for (const ProfilSor& s : m_sorok)
        l << s.conStr();
    return l;
}

ProfilSor ProfilTabla::aktualis() const {
    return m_akt >= 0 ? m_sorok[m_akt] : ProfilSor();
}

void ProfilTabla::hozzaad(const ProfilSor& sor) {
    Q_EMIT tartalomValtozikElotte();
    m_sorok.append(sor);
    ujraOlvasva(int(m_sorok.size()) - 1);
}

// Does nothing when there is no current row (an empty list).
void ProfilTabla::modosit(const ProfilSor& sor) {
    if (m_akt < 0) return;
    Q_EMIT tartalomValtozikElotte();
    m_sorok[m_akt] = sor;
    ujraOlvasva(m_akt);
}

// The index stays the same, so the row after the deleted one moves into it: deleting row 1 of 3
// leaves the former row 2 current. An unknown current row makes this a no-op.
void ProfilTabla::torol() {
    if (m_akt < 0) return;
    Q_EMIT tartalomValtozikElotte();
    m_sorok.removeAt(m_akt);
    ujraOlvasva(m_akt);
}

// An unknown field name leaves the list untouched, with no signals. Sorting a permutation of
// indices with stable_sort keeps rows with equal keys in their old order and lets the loop find
// where the old current row went. port compares as a number; the other columns compare as
// locale-aware text. For example, 10000 and 3306 give 3306 first, while a text comparison would
// give "10000" first.
void ProfilTabla::rendez(const QString& mezo) {
    const int c = mezoIndex(mezo);
    if (c < 0) return;
    Q_EMIT tartalomValtozikElotte();
    const bool vanAkt = m_akt >= 0;
    const int aktIndex = m_akt;
    QList<int> sorrend(m_sorok.size());
    std::iota(sorrend.begin(), sorrend.end(), 0);
    std::stable_sort(sorrend.begin(), sorrend.end(), [&](int a, int b) {
        if (c == 3) return m_sorok[a].port < m_sorok[b].port;
        return QString::localeAwareCompare(mezoErtek(m_sorok[a], c).toString(),
                                           mezoErtek(m_sorok[b], c).toString()) < 0;
    });
    QList<ProfilSor> uj;
    int ujAkt = -1;
    for (int i : sorrend) {
        if (vanAkt && i == aktIndex) ujAkt = int(uj.size());
        uj.append(m_sorok[i]);
    }
    m_sorok = uj;
    ujraOlvasva(ujAkt);
}

// Record numbers count from 1: recNo 1 is row 0. An out-of-range number returns false without
// moving. mozgott is emitted only when the row really changes.
bool ProfilTabla::ugrik(int recNo) {
    if (recNo < 1 || recNo > m_sorok.size()) return false;
    if (m_akt != recNo - 1) {
        m_akt = recNo - 1;
        Q_EMIT mozgott();
    }
    return true;
}

int ProfilTabla::mezoSzam() const {
    return int(mezok().size());
}

// The match ignores case, so "Port" and "PORT" both give 3. An unknown name gives -1.
int ProfilTabla::mezoIndex(const QString& field) const {
    for (int i = 0; i < mezok().size(); ++i)
        if (mezok()[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ProfilTabla::mezoNev(int column) const {
    return column >= 0 && column < mezok().size() ? mezok()[column] : QString();
}

QMetaType ProfilTabla::mezoTipus(int column) const {
    return QMetaType(column == 3 ? QMetaType::Int : QMetaType::QString);
}

QVariant ProfilTabla::ertek(int row, int column) const {
    if (row < 0 || row >= m_sorok.size()) return QVariant();
    return mezoErtek(m_sorok[row], column);
}

QString ProfilTabla::szoveg(int row, int column) const {
    return ertek(row, column).toString();
}

// Moves to the first row whose column equals `value` as a QVariant. An unknown field or no match
// returns false without moving.
bool ProfilTabla::keres(const QString& field, const QVariant& value) {
    const int c = mezoIndex(field);
    for (int i = 0; c >= 0 && i < m_sorok.size(); ++i)
        if (mezoErtek(m_sorok[i], c) == value) return ugrik(i + 1);
    return false;
}

// Moves to the first row whose column text starts with `prefix`, ignoring case. An unknown field
// returns false.
bool ProfilTabla::keresElotag(const QString& field, const QString& prefix) {
    const int c = mezoIndex(field);
    for (int i = 0; c >= 0 && i < m_sorok.size(); ++i)
        if (mezoErtek(m_sorok[i], c).toString().startsWith(prefix, Qt::CaseInsensitive)) return ugrik(i + 1);
    return false;
}
