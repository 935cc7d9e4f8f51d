#include "core/KeresoIndex.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace KeresoIndex {

namespace {

// One typed word the index can look up: its longest piece, the words of the dictionary that hold
// it and the number of their occurrences (up to LegtobbElofordulas + 1).
struct Szo {
    QString darab;
    QStringList szotarSzavak;
    qint64 elofordulas = 0;
};

QString lista(const QStringList& szamok) {
    return szamok.join(QLatin1Char(','));
}

// The dictionary words that hold each word's piece, one scan of the dictionary per piece.
bool szotarOlvas(const QSqlDatabase& db, QList<Szo>& szavak, QString& hiba) {
    QString sql;
    for (int i = 0; i < szavak.size(); ++i) {
        if (i > 0) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("(SELECT %1, szo FROM kereso_szotar WHERE INSTR(szoveg_w, "
                              "WEIGHT_STRING(CONVERT(? USING utf8mb4) COLLATE utf8mb4_hungarian_ci)) > 0 "
                              "LIMIT %2)")
                   .arg(i)
                   .arg(LegtobbSzotarSzo + 1);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        hiba = q.lastError().text();
        return false;
    }
    for (const Szo& s : szavak)
        q.addBindValue(s.darab);
    if (!q.exec()) {
        hiba = q.lastError().text();
        return false;
    }
    while (q.next())
        szavak[q.value(0).toInt()].szotarSzavak << q.value(1).toString();
    return true;
}

// How many items each word's dictionary words occur in, counted up to LegtobbElofordulas + 1.
bool elofordulasOlvas(const QSqlDatabase& db, QList<Szo>& szavak, QString& hiba) {
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < szavak.size(); ++i) {
        if (i > 0) sql += QStringLiteral(", ");
        sql += QStringLiteral("(SELECT COUNT(*) FROM (SELECT 1 FROM kereso_elofordulas WHERE szo IN (%1) "
                              "LIMIT %2) x%3)")
                   .arg(lista(szavak[i].szotarSzavak))
                   .arg(LegtobbElofordulas + 1)
                   .arg(i);
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql) || !q.next()) {
        hiba = q.lastError().text();
        return false;
    }
    for (int i = 0; i < szavak.size(); ++i)
        szavak[i].elofordulas = q.value(i).toLongLong();
    return true;
}

} // namespace

bool betu(QChar c) {
    // The letters of the compatibility blocks (presentation forms, half- and full-width forms) are
    // left out: some of them weigh nothing, like the separator between the values.
    return c.isLetter() && !c.isSurrogate() && c.unicode() < 0xFB00;
}

QStringList darabok(const QString& szo) {
    QStringList out;
    int eleje = -1;
    for (int i = 0; i <= szo.size(); ++i) {
        const bool b = i < szo.size() && betu(szo.at(i));
        if (b && eleje < 0) eleje = i;
        if (!b && eleje >= 0) {
            if (i - eleje >= LegrovidebbDarab) out << szo.mid(eleje, i - eleje);
            eleje = -1;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return out;
}

bool feltetel(const QSqlDatabase& db, const QStringList& szavak, const QString& pontos, QString& eredmeny,
              QString& hiba) {
    eredmeny = pontos;
    QList<Szo> kereshetok;
    for (const QString& szo : szavak) {
        const QStringList d = darabok(szo);
        if (!d.isEmpty()) kereshetok << Szo{d.first(), {}, 0};
    }
    if (kereshetok.isEmpty() || pontos.isEmpty()) return true;

    if (!szotarOlvas(db, kereshetok, hiba)) return false;
    for (const Szo& s : kereshetok)
        if (s.szotarSzavak.isEmpty()) {
            // No item has a word holding this piece: nothing can match.
            eredmeny = QStringLiteral("(1 = 0)");
            return true;
        }
    // A piece in very many dictionary words narrows little and makes long lists.
    kereshetok.erase(std::remove_if(kereshetok.begin(), kereshetok.end(),
                                    [](const Szo& s) { return s.szotarSzavak.size() > LegtobbSzotarSzo; }),
                     kereshetok.end());
    if (kereshetok.isEmpty()) return true;

    if (!elofordulasOlvas(db, kereshetok, hiba)) return false;
    std::stable_sort(kereshetok.begin(), kereshetok.end(),
                     [](const Szo& a, const Szo& b) { return a.elofordulas < b.elofordulas; });
    const Szo& vezeto = kereshetok.first();
    if (vezeto.elofordulas > LegtobbElofordulas) return true;

    // The rarest word's items, each checked by key for the other words that are cheap to check:
    // one lookup per dictionary word per item.
    QString szukites = QStringLiteral("konyv IN (SELECT e.konyv FROM kereso_elofordulas e WHERE e.szo IN (%1)")
                           .arg(lista(vezeto.szotarSzavak));
    for (int i = 1; i < kereshetok.size(); ++i) {
        const Szo& s = kereshetok[i];
        if (s.elofordulas > LegtobbElofordulas ||
            vezeto.elofordulas * s.szotarSzavak.size() > 4 * qint64(LegtobbElofordulas))
            continue;
        szukites += QStringLiteral(" AND EXISTS (SELECT 1 FROM kereso_elofordulas x%1 WHERE x%1.konyv = "
                                   "e.konyv AND x%1.szo IN (%2))")
                        .arg(i)
                        .arg(lista(s.szotarSzavak));
    }
    eredmeny = QLatin1Char('(') + szukites + QStringLiteral(") AND ") + pontos + QLatin1Char(')');
    return true;
}

} // namespace KeresoIndex
