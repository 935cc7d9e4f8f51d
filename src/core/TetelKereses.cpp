#include "core/TetelKereses.h"

#include "core/Adathalmaz.h"
#include "core/KeresoIndex.h"
#include "core/KeresoSzal.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QTimer>

const QString TetelKereses::KeresoMezok =
    QStringLiteral("konyvstr;azonosito;szerzo;szerkeszto;isbn;cim;alcim;kiado_nev;sorozat_nev;mufaj_nev;"
                   "targykor_nev;rakjel");
const int TetelKereses::KulcsLista = KeresoSzal::KulcsLista;

namespace {
const char* const kSzuroFeltetel[] = {
    " AND (torolve = 'N')",
    " AND (polcon='N') AND (torolve = 'N')",
    " AND (polcon='N') AND (dat_visszakell<CURDATE()) AND (torolve = 'N')",
    " AND (elojegyez='I') AND (torolve = 'N')",
    " AND (selejt='I')",
    " AND (torolve = 'I') AND (selejt = 'N')",
};
} // namespace

TetelKereses::TetelKereses(Adathalmaz* qry, QObject* parent) : QObject(parent), m_qry(qry) {
    // A catalogue can be long: only the rows shown are read. Every condition made here is on the
    // item table's own columns, whose indexes then count and locate.
    m_qry->setLapozva(true);
    m_qry->setKulcsTabla(QStringLiteral("konyv"));
}

TetelKereses::~TetelKereses() = default;

QString TetelKereses::alapFeltetel(int tipus, TetelSzuro szuro) {
    return QStringLiteral("(tipus=") + QString::number(tipus) + QLatin1Char(')') +
           QString::fromLatin1(kSzuroFeltetel[qBound(0, int(szuro), 5)]);
}

QString TetelKereses::keresoTablaFeltetel(const QString& szoveg) {
    const QString like = Seged::KeresoFeltetel(QStringLiteral("kereso"), szoveg, false);
    if (like.isEmpty()) return like;
    // The cheap byte search on the collation weights first; the LIKE decides (db/05_kereses.sql).
    QString elo;
    for (const QString& szo : Seged::KeresoSzavak(szoveg))
        elo += QStringLiteral("(INSTR(kereso_w, WEIGHT_STRING(") + Seged::SqlSzoveg(szo) +
               QStringLiteral(" COLLATE utf8mb4_hungarian_ci)) > 0) AND ");
    return QLatin1Char('(') + elo + like + QLatin1Char(')');
}

QString TetelKereses::kulcsFeltetel(const QStringList& kulcsok, bool tul, const QString& szavak) {
    // Up to KulcsLista found items go into the query as their keys (the server then reads just
    // those rows); more are selected by the search table itself (the list is large anyway).
    if (tul)
        return QStringLiteral(" AND (konyv IN (SELECT konyv FROM konyv_kereso WHERE ") + szavak +
               QStringLiteral("))");
    if (kulcsok.isEmpty()) return QStringLiteral(" AND (1 = 0)");
    return QStringLiteral(" AND (konyv IN (") + kulcsok.join(QLatin1Char(',')) + QStringLiteral("))");
}

QString TetelKereses::feltetel(int tipus, const QString& szoveg) const {
    const QString alap = alapFeltetel(tipus, m_szuro);
    if (m_mod != KeresesiMod::Szur) return alap;
    const QString szavak = keresoTablaFeltetel(szoveg);
    if (szavak.isEmpty()) return alap;
    QStringList kulcsok;
    bool tul = false;
    QString hiba;
    QString f;
    const QSqlDatabase db = QSqlDatabase::database();
    if (!KeresoIndex::feltetel(db, Seged::KeresoSzavak(szoveg), szavak, f, hiba) ||
        !KeresoSzal::kulcsokOlvas(db, f, kulcsok, tul, hiba))
        throw LapindaHiba(hiba);
    return alap + kulcsFeltetel(kulcsok, tul, f);
}

void TetelKereses::megnyit(const QString& feltetel, const QVariant& kulcs) {
    m_qry->zar();
    m_qry->feltetel(feltetel, true);
    // A filter without search words is counted from the kept tally (db/06_lapozas.sql), not over
    // the catalogue; the overdue filter depends on today and is counted as it is.
    const bool alap = feltetel == alapFeltetel(m_tipus, m_szuro) && m_szuro != TetelSzuro::Lejart;
    m_qry->setSzamlaloSql(
        alap ? QStringLiteral("SELECT COALESCE(SUM(db), 0) FROM vw_konyv_db WHERE ") + feltetel : QString());
    m_qry->nyit(kulcs);
}

void TetelKereses::nyit(int tipus, const QString& szoveg, const QVariant& kulcs) {
    // Whatever was still on its way belongs to an older list.
    m_varoKeres = 0;
    const QString f = feltetel(tipus, szoveg);
    m_tipus = tipus;
    m_szoveg = szoveg;
    megnyit(f, kulcs);
}

void TetelKereses::frissit(const QVariant& kulcs) {
    // A list never opened stays closed; one a failed read closed opens again with its search.
    if (!m_qry->aktiv() && m_tipus == 0) return;
    const QVariant vissza =
        kulcs.isValid() ? kulcs : (m_qry->ures() ? QVariant() : m_qry->mezo(QStringLiteral("konyv")));
    // The catalogue may have changed: the words are looked up again, and typing on starts afresh.
    m_alapErvenyes = false;
    nyit(m_tipus, m_szoveg, vissza);
}

void TetelKereses::keres(int tipus, const QString& szoveg) {
    const QString szavak = keresoTablaFeltetel(szoveg);
    if (m_mod != KeresesiMod::Szur || szavak.isEmpty()) {
        nyit(tipus, szoveg);
        return;
    }
    if (!m_kereso) {
        m_kereso = std::make_unique<KeresoSzal>();
        connect(m_kereso.get(), &KeresoSzal::kesz, this, &TetelKereses::kesz, Qt::QueuedConnection);
    }
    m_varoSzoveg = szoveg;
    m_varoTipus = tipus;
    const bool szukit = m_alapErvenyes && m_alapIdo.isValid() && m_alapIdo.elapsed() < 3000 &&
                        !m_alapSzoveg.isEmpty() && szoveg.startsWith(m_alapSzoveg);
    if (szukit && m_alapKulcsok.isEmpty()) {
        // Nothing matched the shorter text: nothing can match this one either.
        m_varoKeres = 0;
        m_tipus = tipus;
        m_szoveg = szoveg;
        megnyit(alapFeltetel(tipus, m_szuro) + QStringLiteral(" AND (1 = 0)"));
        Q_EMIT megjelent(szoveg);
        return;
    }
    // Among the last result's keys the index has nothing to add.
    m_varoKeres = szukit
                      ? m_kereso->keres(QStringLiteral("konyv IN (") + m_alapKulcsok.join(QLatin1Char(',')) +
                                        QStringLiteral(") AND ") + szavak)
                      : m_kereso->keres(szavak, Seged::KeresoSzavak(szoveg));
}

void TetelKereses::kesz(int keres, const QStringList& kulcsok, bool tul, const QString& hibaSzoveg,
                        const QString& szavak) {
    if (keres != m_varoKeres) return; // an older search; a newer one is on its way
    if (m_qry->tolt()) {
        // The list is still being read: show the result once it is there.
        QTimer::singleShot(30, this, [=, this] { kesz(keres, kulcsok, tul, hibaSzoveg, szavak); });
        return;
    }
    m_varoKeres = 0;
    if (!hibaSzoveg.isEmpty()) {
        m_alapErvenyes = false;
        throw LapindaHiba(hibaSzoveg);
    }
    m_alapErvenyes = !tul;
    m_alapSzoveg = m_varoSzoveg;
    m_alapKulcsok = kulcsok;
    m_alapIdo.start();
    m_tipus = m_varoTipus;
    m_szoveg = m_varoSzoveg;
    megnyit(alapFeltetel(m_tipus, m_szuro) + kulcsFeltetel(kulcsok, tul, szavak));
    Q_EMIT megjelent(m_szoveg);
}

void TetelKereses::befejez(int ms) {
    QElapsedTimer t;
    t.start();
    while (m_varoKeres != 0 && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}
