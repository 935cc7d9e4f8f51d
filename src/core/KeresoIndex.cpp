#include "core/KeresoIndex.h"

#include "core/Seged.h"

#include <QSqlError>
#include <QVariantList>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace KeresoIndex {

namespace {

// The four lookups whose names are searched: table, name column (the key column is the table's
// name, and the item's reference column too).
const char* const kTorzsek[] = {"kiado", "sorozat", "mufaj", "targykor"};
constexpr int kTorzsSzam = 4;

// One typed word the index can look up: its longest piece, the words of the dictionary that hold
// it, the keys of the lookups whose names hold the whole word, and how many items these give
// (counted up to LegtobbElofordulas + 1 each).
struct Szo {
    QString szo;
    QString darab;
    QStringList szotarSzavak;
    QStringList torzsKulcsok[kTorzsSzam];
    qint64 elofordulas = 0;

    bool ures() const {
        if (!szotarSzavak.isEmpty()) return false;
        for (const QStringList& k : torzsKulcsok)
            if (!k.isEmpty()) return false;
        return true;
    }
};

QString lista(const QStringList& szamok) {
    return szamok.join(QLatin1Char(','));
}

// The LIKE pattern of a typed word, as Seged::KeresoFeltetel makes it.
QString likeMinta(const QString& szo) {
    return QLatin1Char('%') + Seged::LikeVedett(szo) + QLatin1Char('%');
}

bool futtat(QSqlQuery& q, const QString& sql, const QVariantList& ertekek, QString& hiba) {
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : ertekek)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok) hiba = q.lastError().text();
    return ok;
}

// The dictionary words that hold each word's piece (one scan of the dictionary per piece), and the
// lookups whose names hold the word (one scan of each small lookup table per word).
bool szotarOlvas(const QSqlDatabase& db, QList<Szo>& szavak, QString& hiba) {
    QString sql;
    QVariantList ertekek;
    for (int i = 0; i < szavak.size(); ++i) {
        if (i > 0) sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("(SELECT %1, -1, szo FROM kereso_szotar WHERE INSTR(szoveg_w, "
                              "WEIGHT_STRING(CONVERT(? USING utf8mb4) COLLATE utf8mb4_hungarian_ci)) > 0 "
                              "LIMIT %2)")
                   .arg(i)
                   .arg(LegtobbSzotarSzo + 1);
        ertekek << szavak[i].darab;
        for (int t = 0; t < kTorzsSzam; ++t) {
            sql += QStringLiteral(" UNION ALL (SELECT %1, %2, %3 FROM %3 WHERE %3_nev LIKE CONVERT(? USING "
                                  "utf8mb4) COLLATE utf8mb4_hungarian_ci)")
                       .arg(i)
                       .arg(t)
                       .arg(QLatin1String(kTorzsek[t]));
            ertekek << likeMinta(szavak[i].szo);
        }
    }
    QSqlQuery q(db);
    if (!futtat(q, sql, ertekek, hiba)) return false;
    while (q.next()) {
        Szo& s = szavak[q.value(0).toInt()];
        const int t = q.value(1).toInt();
        (t < 0 ? s.szotarSzavak : s.torzsKulcsok[t]) << q.value(2).toString();
    }
    return true;
}

// How many items each word gives, every source counted up to LegtobbElofordulas + 1.
bool elofordulasOlvas(const QSqlDatabase& db, QList<Szo>& szavak, QString& hiba) {
    const QString korlat = QString::number(LegtobbElofordulas + 1);
    QString sql = QStringLiteral("SELECT ");
    for (int i = 0; i < szavak.size(); ++i) {
        const Szo& s = szavak[i];
        QStringList reszek;
        if (!s.szotarSzavak.isEmpty())
            reszek << QStringLiteral(
                          "(SELECT COUNT(*) FROM (SELECT 1 FROM kereso_elofordulas WHERE szo IN (%1) "
                          "LIMIT %2) x)")
                          .arg(lista(s.szotarSzavak), korlat);
        for (int t = 0; t < kTorzsSzam; ++t)
            if (!s.torzsKulcsok[t].isEmpty())
                reszek << QStringLiteral(
                              "(SELECT COUNT(*) FROM (SELECT 1 FROM konyv WHERE %1 IN (%2) LIMIT %3) x)")
                              .arg(QLatin1String(kTorzsek[t]), lista(s.torzsKulcsok[t]), korlat);
        sql += (i > 0 ? QStringLiteral(", ") : QString()) + reszek.join(QStringLiteral(" + "));
    }
    QSqlQuery q(db);
    if (!futtat(q, sql, {}, hiba)) return false;
    if (!q.next()) {
        hiba = q.lastError().text();
        return false;
    }
    for (int i = 0; i < szavak.size(); ++i)
        szavak[i].elofordulas = q.value(i).toLongLong();
    return true;
}

// The items of a word, as a statement of keys.
QString tetelek(const Szo& s) {
    QStringList reszek;
    if (!s.szotarSzavak.isEmpty())
        reszek << QStringLiteral("SELECT konyv FROM kereso_elofordulas WHERE szo IN (%1)")
                      .arg(lista(s.szotarSzavak));
    for (int t = 0; t < kTorzsSzam; ++t)
        if (!s.torzsKulcsok[t].isEmpty())
            reszek << QStringLiteral("SELECT konyv FROM konyv WHERE %1 IN (%2)")
                          .arg(QLatin1String(kTorzsek[t]), lista(s.torzsKulcsok[t]));
    return reszek.join(QStringLiteral(" UNION "));
}

// Whether the item with key `kulcs` is among the items of a word: one lookup by the whole primary
// key per dictionary word (with a list of words the server would read each word's every item),
// one row read for the lookups.
QString tetelEllenoriz(const Szo& s, const QString& kulcs, int n) {
    QStringList reszek;
    for (int i = 0; i < s.szotarSzavak.size(); ++i)
        reszek << QStringLiteral("EXISTS (SELECT 1 FROM kereso_elofordulas x%1_%2 WHERE x%1_%2.szo = %3 AND "
                                 "x%1_%2.konyv = %4)")
                      .arg(n)
                      .arg(i)
                      .arg(s.szotarSzavak[i], kulcs);
    QStringList torzs;
    for (int t = 0; t < kTorzsSzam; ++t)
        if (!s.torzsKulcsok[t].isEmpty())
            torzs << QStringLiteral("y%1.%2 IN (%3)")
                         .arg(n)
                         .arg(QLatin1String(kTorzsek[t]), lista(s.torzsKulcsok[t]));
    if (!torzs.isEmpty())
        reszek << QStringLiteral("EXISTS (SELECT 1 FROM konyv y%1 WHERE y%1.konyv = %2 AND (%3))")
                      .arg(n)
                      .arg(kulcs, torzs.join(QStringLiteral(" OR ")));
    return QLatin1Char('(') + reszek.join(QStringLiteral(" OR ")) + QLatin1Char(')');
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
    std::stable_sort(out.begin(), out.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return out;
}

bool feltetel(const QSqlDatabase& db, const QStringList& szavak, const QString& pontos, QString& eredmeny,
              QString& hiba) {
    eredmeny = pontos;
    QList<Szo> kereshetok;
    for (const QString& szo : szavak) {
        const QStringList d = darabok(szo);
        if (!d.isEmpty()) {
            Szo s;
            s.szo = szo;
            s.darab = d.first();
            kereshetok << s;
        }
    }
    if (kereshetok.isEmpty() || pontos.isEmpty()) return true;

    if (!szotarOlvas(db, kereshetok, hiba)) return false;
    for (const Szo& s : kereshetok)
        if (s.ures()) {
            // No item has this word in a value: nothing can match.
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

    // The rarest word's items, each checked by key for the other words that are cheap to check.
    QString szukites = QStringLiteral("konyv IN (SELECT c.konyv FROM (%1) c").arg(tetelek(vezeto));
    QString es = QStringLiteral(" WHERE ");
    for (int i = 1; i < kereshetok.size(); ++i) {
        const Szo& s = kereshetok[i];
        if (s.elofordulas > LegtobbElofordulas ||
            vezeto.elofordulas * (s.szotarSzavak.size() + 1) > 4 * qint64(LegtobbElofordulas))
            continue;
        szukites += es + tetelEllenoriz(s, QStringLiteral("c.konyv"), i);
        es = QStringLiteral(" AND ");
    }
    eredmeny = QStringLiteral("((") + szukites + QStringLiteral(")) AND ") + pontos + QLatin1Char(')');
    return true;
}

} // namespace KeresoIndex
