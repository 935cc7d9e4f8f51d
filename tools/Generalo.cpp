/*
 * Fills the library database with generated demo data (members, items and their loan history)
 * entirely on the server, as INSERT ... SELECT statements over MariaDB's seq_1_to_N sequence
 * tables. general checks the requested counts and the sequence engine, then reads the current
 * largest keys so every new row is numbered after the existing ones. Inside one transaction it
 * ensures the lookup rows (torzsadatok), then inserts members, items and loans in that order:
 * items pick from the new member numbers, and loans read back the inserted items. Each large
 * statement is built once with Utasitas and run in slices of kSzelet sequence numbers, and any
 * failure rolls the whole run back.
 */
#include "Generalo.h"

#include "DemoAdatok.h"
#include "DemoKatalogus.h"
#include "ServerConnection.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <limits>

namespace maint::Generalo {

namespace {

// Each run of a statement covers one slice of the sequence; for 250000 rows the slices are
// [1,100000], [100001,200000] and [200001,250000].
constexpr qint64 kSzelet = 100'000; // rows per statement

// An INSERT ... SELECT built piece by piece: every text value becomes a placeholder whose value
// is collected in the same order, so nothing is ever spliced into the SQL.
class Utasitas {
public:
    // Appends SQL text as it is, with no placeholder; the callers pass fixed SQL and numbers here,
    // and text values go through valaszt or szoveg.
    Utasitas& operator<<(const QString& sql) {
        m_sql += sql;
        return *this;
    }
    // ELT(1 + <index> % n, ?, ?, ...) over the texts.
    Utasitas& valaszt(const QString& index, const QStringList& szovegek) {
        // QString::arg leaves "%%" alone, and the replace then turns it into the modulo operator.
        // For index "s.seq" and three texts this gives "ELT(1 + (s.seq) % 3, ?, ?, ?)": seq 4
        // gives 1 + 1 = 2 and so the second text, since ELT counts from 1.
        m_sql += QStringLiteral("ELT(1 + (%1) %% %2").arg(index).arg(szovegek.size()).replace("%%", "%");
        for (const QString& s : szovegek) {
            m_sql += QStringLiteral(", ?");
            m_ertekek << s;
        }
        m_sql += ')';
        return *this;
    }
    // The same over keys the server gave us: numbers need no placeholder.
    Utasitas& valasztSzam(const QString& index, const QList<int>& szamok) {
        // With no keys the column gets 0 rather than an ELT taken modulo zero.
        if (szamok.isEmpty()) {
            m_sql += '0';
            return *this;
        }
        m_sql += QStringLiteral("ELT(1 + (%1) %% %2").arg(index).arg(szamok.size()).replace("%%", "%");
        // The keys are plain ints, so they are written into the SQL directly.
        for (int n : szamok)
            m_sql += QStringLiteral(", %1").arg(n);
        m_sql += ')';
        return *this;
    }
    // One placeholder whose value is queued after those collected so far, keeping the values in
    // the order of the ? marks.
    Utasitas& szoveg(const QString& s) {
        m_sql += '?';
        m_ertekek << s;
        return *this;
    }

    // Runs the statement once per slice [tol, ig] of the sequence, bound as the last two values.
    qint64 futtat(QSqlDatabase& db, qint64 tol, qint64 ig) const {
        QSqlQuery q(db);
        if (!q.prepare(m_sql)) throw MaintError(q.lastError().text());
        for (const QVariant& v : m_ertekek)
            q.addBindValue(v);
        q.addBindValue(tol);
        q.addBindValue(ig);
        if (!q.exec()) throw MaintError(q.lastError().text());
        return q.numRowsAffected();
    }

private:
    // Built up in call order; m_ertekek holds one value per ? in the same order.
    QString m_sql;
    QVariantList m_ertekek;
};

// Runs the text directly when there are no values, otherwise prepares it and binds them by
// position; failure throws MaintError, and the returned query stands before its first row.
QSqlQuery sql(QSqlDatabase& db, const QString& text, const QVariantList& ertekek = {}) {
    QSqlQuery q(db);
    bool ok;
    if (ertekek.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        ok = ok && q.exec();
    }
    if (!ok) throw MaintError(q.lastError().text());
    return q;
}

// The first column of the first row as a 64-bit number, or 0 when the query returns no row.
qint64 egesz(QSqlDatabase& db, const QString& text) {
    QSqlQuery q = sql(db, text);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Every row's first column as an int, in the query's order.
QList<int> kulcsok(QSqlDatabase& db, const QString& text, const QVariantList& ertekek = {}) {
    QSqlQuery q = sql(db, text, ertekek);
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

const QStringList kTipusos{"kiado", "targykor", "mufaj", "minoseg", "sorozat", "nyelv"};

// Title parts chosen by ELT. Being texts, every entry is bound as a placeholder.
const QStringList kJelzok{
    "A kék",         "Az utolsó", "A csendes",  "Az elveszett", "A titokzatos",  "A hosszú",  "A régi",
    "Az őszi",       "A téli",    "A vörös",    "A fehér",      "A fekete",      "Az arany",  "A kőszívű",
    "A láthatatlan", "A boldog",  "A szomorú",  "A bátor",      "Az öreg",       "A fiatal",  "Az első",
    "A nagy",        "A kis",     "A hűséges",  "A vándorló",   "Az ismeretlen", "A tüzes",   "A hallgatag",
    "Az álmodó",     "Az üres",   "A gyönyörű", "A sötét",      "A derűs",       "Az ördögi", "A szelíd",
    "Az éjféli",     "A tavaszi", "A nyári",    "A messzi",     "A zöld"};
const QStringList kFonevek{"ház",   "folyó", "kert",   "város",   "nyár",   "tél",    "kapu",    "hajó",
                           "levél", "erdő",  "sziget", "torony",  "híd",    "tükör",  "madár",   "ünnep",
                           "szél",  "út",    "álom",   "éjszaka", "hegy",   "tenger", "csillag", "harang",
                           "malom", "tanya", "vár",    "kút",     "ösvény", "öböl",   "völgy",   "felhő",
                           "hold",  "dal",   "titok",  "emlék",   "király", "lovag",  "vándor",  "tó"};
const QStringList kAlcimek{"Regény",    "Elbeszélések", "Versek", "Mesék", "Történelmi regény",
                           "Emlékirat", "Útirajz"};
const QStringList kFormak{"Szonáta",   "Etűdök",   "Rapszódia", "Menüett", "Szvit",
                          "Prelúdium", "Fantázia", "Variációk", "Keringő", "Rondó"};
const QStringList kHangszerre{"zongorára", "hegedűre",  "gitárra",     "fuvolára",
                              "csellóra",  "furulyára", "vegyeskarra", "klarinétra"};
const QStringList kHangszerek{"zongora", "hegedű",  "gitár",     "fuvola",
                              "cselló",  "furulya", "vegyeskar", "klarinét"};

// The demo periodicals' titles, used as titles for items of media type 5.
QStringList folyoiratCimek() {
    QStringList out;
    for (const auto& f : DemoKatalogus::folyoiratok())
        out << QString::fromUtf8(f.cim);
    return out;
}

// Keys and codes the generated rows refer to. tipusos lists are indexed from 0 for media type 1,
// while polc and szakjel are indexed by the media type itself.
struct Torzs {
    QMap<QString, QList<QList<int>>> tipusos; // table -> keys per media type 1..5
    QList<int> polc[6];                       // shelves per media type (0: any book shelf)
    QList<int> beszallito, selejtok, ugyftipus;
    QStringList szakjel[6];
};

// The lookups the new items refer to: the demo library's names, added when missing, plus
// whatever the library already has.
Torzs torzsadatok(QSqlDatabase& db) {
    Torzs t;
    // For each table and media type the demo names are added with INSERT IGNORE, so rows the
    // server already holds under a unique key are kept. Then every non-deleted key of that type is
    // read, sorted, which includes the library's own entries.
    for (const QString& tabla : kTipusos) {
        QList<QList<int>> perTipus;
        for (int tipus = 1; tipus <= 5; ++tipus) {
            for (const QString& nev : DemoAdatok::torzsNevek(tabla, tipus))
                sql(db, QStringLiteral("INSERT IGNORE INTO %1 (%1_nev, tipus) VALUES (?, ?)").arg(tabla),
                    {nev, tipus});
            perTipus << kulcsok(
                db,
                QStringLiteral("SELECT %1 FROM %1 WHERE tipus = ? AND torolve = 'N' ORDER BY %1").arg(tabla),
                {tipus});
        }
        t.tipusos[tabla] = perTipus;
    }
    for (const QString& tabla :
         {QStringLiteral("polc"), QStringLiteral("beszallito"), QStringLiteral("selejtok")})
        for (const QString& nev : DemoAdatok::torzsNevek(tabla))
            sql(db, QStringLiteral("INSERT IGNORE INTO %1 (%1_nev) VALUES (?)").arg(tabla), {nev});
    // Looks shelves up by name. A name that is not found adds nothing, and one that matches
    // several rows adds each of them.
    auto polc = [&](const QStringList& nevek) {
        QList<int> out;
        for (const QString& n : nevek)
            out << kulcsok(db, QStringLiteral("SELECT polc FROM polc WHERE polc_nev = ?"), {n});
        return out;
    };
    // Indexed by media type, matching the WHEN 1..5 branches that tipusonkent builds for the polc
    // column.
    t.polc[1] = polc(
        {"A1 Magyar szépirodalom", "A2 Világirodalom", "B1 Gyermekkönyvek", "C1 Ismeretterjesztő irodalom"});
    t.polc[2] = polc({"D1 Hangtár"});
    t.polc[3] = polc({"D2 Filmtár"});
    t.polc[4] = polc({"E1 Kottatár"});
    t.polc[5] = polc({"F1 Folyóiratok"});
    t.beszallito =
        kulcsok(db, QStringLiteral("SELECT beszallito FROM beszallito WHERE torolve = 'N' ORDER BY 1"));
    // Unlike the other lookups, discard reasons are read without a torolve filter.
    t.selejtok = kulcsok(db, QStringLiteral("SELECT selejtok FROM selejtok ORDER BY 1"));

    for (const auto& [kod, nev] : DemoKatalogus::szakjelek())
        sql(db, QStringLiteral("INSERT IGNORE INTO szakjel (szakjel, szakjel_nev) VALUES (?, ?)"),
            {kod, nev});
    // Classification codes offered per media type. Each is inserted above if missing and is bound
    // as text when an item picks it.
    t.szakjel[1] = QStringList{"894.511", "82", "087.5", "94(439)", "5", "908"};
    t.szakjel[2] = QStringList{"78"};
    t.szakjel[3] = QStringList{"791"};
    t.szakjel[4] = QStringList{"78"};
    t.szakjel[5] = QStringList{"05"};

    t.ugyftipus =
        kulcsok(db, QStringLiteral("SELECT ugyftipus FROM ugyftipus WHERE torolve = 'N' ORDER BY 1"));
    // Demo member types are added only when the library has no active one, and the keys are then
    // read again. If it is still empty, the members get type 0 from valasztSzam.
    if (t.ugyftipus.isEmpty()) {
        for (const auto& tt : DemoAdatok::tagtipusok())
            sql(db, QStringLiteral("INSERT INTO ugyftipus (ugyftipus_nev, tagdij) VALUES (?, ?)"),
                {QString::fromUtf8(tt.nev), tt.tagdij});
        t.ugyftipus =
            kulcsok(db, QStringLiteral("SELECT ugyftipus FROM ugyftipus WHERE torolve = 'N' ORDER BY 1"));
    }
    return t;
}

// A per-media-type choice: CASE tipus WHEN 1 THEN ELT(...) ... END.
void tipusonkent(Utasitas& u, const QString& index, const QList<QList<int>>& kulcsokTipusonkent) {
    u << QStringLiteral("CASE s.tipus");
    for (int tipus = 1; tipus <= 5; ++tipus) {
        u << QStringLiteral(" WHEN %1 THEN ").arg(tipus);
        u.valasztSzam(index, kulcsokTipusonkent.value(tipus - 1));
    }
    u << QStringLiteral(" END");
}

// Members are numbered tagBazis + seq with card codes kodBazis + seq. The surname follows seq and
// the first name follows seq DIV (number of surnames), so names repeat only after every pairing:
// with 40 surnames, seq 1 and 41 share a surname but get different first names.
void tagok(QSqlDatabase& db, const Torzs& t, qint64 tagBazis, qint64 kodBazis, qint64 darab,
           const std::function<void(const QString&)>& haladas) {
    Utasitas u;
    u << QStringLiteral(
             "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, ugyftipus, szulhely, dat_szul, telefon, "
             "emil, cim_irsz, cim_varos, cim_cim, dat_dijfizetve, dat_belep, torolve, osztaly1, osztaly2) "
             "SELECT %1 + s.seq, CONCAT(")
             .arg(tagBazis);
    const QStringList vezetek = DemoAdatok::vezeteknevek();
    const QStringList kereszt = DemoAdatok::keresztnevek();
    u.valaszt(QStringLiteral("s.seq"), vezetek);
    u << QStringLiteral(", ' ', ");
    u.valaszt(QStringLiteral("s.seq DIV %1").arg(vezetek.size()), kereszt);
    u << QStringLiteral("), %1 + s.seq, ").arg(kodBazis);
    u.valasztSzam(QStringLiteral("s.seq * 7"), t.ugyftipus);
    u << QStringLiteral(", ");
    u.valaszt(QStringLiteral("s.seq * 3"), DemoKatalogus::szuletesiHelyek());
    // Birth date 7 to about 77 years back: 7 * 365 days plus (seq * 7919) mod 25550 more. The
    // phone is a zero-padded 7-digit number, and the e-mail is built from the member number.
    u << QStringLiteral(", CURDATE() - INTERVAL (7 * 365 + (s.seq * 7919) % (70 * 365)) DAY, "
                        "CONCAT('+36 30 ', LPAD((s.seq * 104729) % 10000000, 7, '0')), "
                        "CONCAT('tag', %1 + s.seq, '@example.com'), ")
             .arg(tagBazis);
    // Postcodes and towns are split into two lists of equal length and both are indexed by s.seq *
    // 5, so each member gets a matching pair.
    QStringList irsz, varos;
    for (const auto& [i, v] : DemoKatalogus::iranyitoszamok()) {
        irsz << i;
        varos << v;
    }
    u.valaszt(QStringLiteral("s.seq * 5"), irsz);
    u << QStringLiteral(", ");
    u.valaszt(QStringLiteral("s.seq * 5"), varos);
    u << QStringLiteral(", CONCAT(");
    u.valaszt(QStringLiteral("s.seq * 11"), DemoKatalogus::utcak());
    // (seq * 31) % 730 - 365 ranges from -365 to 364 days. The CAST makes the difference signed,
    // because sequence numbers are unsigned and a negative unsigned result is out of range in
    // MariaDB. Every fifth member also gets a class 1..12 and a letter a/b/c.
    u << QStringLiteral(", ' ', 1 + s.seq % 120, '.'), "
                        // paid until: half of them have let their fee lapse
                        "CURDATE() + INTERVAL (CAST((s.seq * 31) % 730 AS SIGNED) - 365) DAY, "
                        "CURDATE() - INTERVAL ((s.seq * 13) % 3650) DAY, 'N', "
                        "IF(s.seq % 5 = 0, 1 + s.seq % 12, NULL), "
                        "IF(s.seq % 5 = 0, ELT(1 + s.seq % 3, 'a', 'b', 'c'), NULL) "
                        "FROM seq_1_to_%1 s WHERE s.seq BETWEEN ? AND ?")
             .arg(darab);
    // Progress is reported only when there is more than one slice.
    for (qint64 tol = 1; tol <= darab; tol += kSzelet) {
        const qint64 ig = qMin(darab, tol + kSzelet - 1);
        u.futtat(db, tol, ig);
        if (haladas && darab > kSzelet) haladas(QStringLiteral("Olvasók: %1 / %2").arg(ig).arg(darab));
    }
}

// s.a = h % 100 sets the state: below 10 lent, 10 and 11 reserved, 12 deleted, 13 deleted and
// discarded, and the rest on the shelf. Without members, "lent" and "reserved" are FALSE, so no
// item gets a borrower.
void tetelek(QSqlDatabase& db, const Torzs& t, qint64 bazis, qint64 darab, qint64 tagBazis, qint64 tagDarab,
             const std::function<void(const QString&)>& haladas) {
    // s.a decides the loan state (0..99), s.h is a scrambled number for every other choice.
    const QString kolcsonben = tagDarab > 0 ? QStringLiteral("(s.a < 10)") : QStringLiteral("FALSE");
    const QString elojegyezve = tagDarab > 0 ? QStringLiteral("(s.a IN (10, 11))") : QStringLiteral("FALSE");
    // A borrower among the members just generated. qMax keeps the modulus at least 1 when there
    // are none, and tag2 takes the reserving member from h DIV 3 instead.
    const QString tag =
        QStringLiteral("%1 + 1 + s.h %% %2").arg(tagBazis).arg(qMax<qint64>(1, tagDarab)).replace("%%", "%");
    const QString tag2 = QStringLiteral("%1 + 1 + (s.h DIV 3) %% %2")
                             .arg(tagBazis)
                             .arg(qMax<qint64>(1, tagDarab))
                             .replace("%%", "%");
    // Days since lending: current loans 0..5 days (every loan period is at least 7), overdue
    // ones past their due date by 3..42 days.
    const QString napja = QStringLiteral("IF(s.a < 8, s.h % 6, s.ido + 3 + s.h % 40)");

    Utasitas u;
    u << QStringLiteral(
             "INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, hangszer, kiado, targykor, "
             "mufaj, "
             "minoseg, sorozat, nyelv, polc, beszallito, ugyfel, kiadas, kolcsido, kolcsonozheto, "
             "megvasarolhato, "
             "szakjel, kotetszam, hossz, isbn, ar_vesz, ar_elad, kolcsonzes, dat_beszerzes, dat_kiadva, "
             "dat_visszakell, dat_selejt, selejtok, elojegyez, elojegyeztag, elojegyezdatum, rakjel, polcon, "
             "torolve, selejt, jelolve, azonosito) SELECT %1 + s.seq, s.tipus, IF(s.tipus = 5, NULL, CONCAT(")
             .arg(bazis);
    const QStringList vezetek = DemoAdatok::vezeteknevek();
    const QStringList kereszt = DemoAdatok::keresztnevek();
    u.valaszt(QStringLiteral("s.h"), vezetek);
    u << QStringLiteral(", ' ', ");
    u.valaszt(QStringLiteral("s.h DIV 7"), kereszt);
    u << QStringLiteral(")), IF(s.tipus = 2, CONCAT(");
    u.valaszt(QStringLiteral("s.h DIV 11"), vezetek);
    u << QStringLiteral(", ' ', ");
    u.valaszt(QStringLiteral("s.h DIV 13"), kereszt);
    u << QStringLiteral("), NULL), CASE s.tipus WHEN 4 THEN CONCAT(");
    u.valaszt(QStringLiteral("s.h DIV 17"), kFormak);
    u << QStringLiteral(", ' ', ");
    u.valaszt(QStringLiteral("s.h DIV 19"), kHangszerre);
    u << QStringLiteral(") WHEN 5 THEN ");
    u.valaszt(QStringLiteral("s.h DIV 17"), folyoiratCimek());
    u << QStringLiteral(" ELSE CONCAT(");
    u.valaszt(QStringLiteral("s.h DIV 17"), kJelzok);
    u << QStringLiteral(", ' ', ");
    u.valaszt(QStringLiteral("s.h DIV 23"), kFonevek);
    u << QStringLiteral(
        ") END, CASE s.tipus WHEN 5 THEN CONCAT(2000 + s.h % 25, '. ', 1 + s.h % 12, '. szám') "
        "WHEN 1 THEN IF(s.h % 4 = 0, ");
    u.valaszt(QStringLiteral("s.h DIV 29"), kAlcimek);
    u << QStringLiteral(", NULL) ELSE NULL END, IF(s.tipus = 4, ");
    u.valaszt(QStringLiteral("s.h DIV 19"), kHangszerek);
    u << QStringLiteral(", NULL), ");
    // A different divisor for each lookup column, so the same h does not pick the same position in
    // every list.
    const QStringList indexek{"s.h DIV 31", "s.h DIV 37", "s.h DIV 41",
                              "s.h DIV 43", "s.h DIV 47", "s.h DIV 53"};
    for (int i = 0; i < kTipusos.size(); ++i) {
        tipusonkent(u, indexek[i], t.tipusos[kTipusos[i]]);
        u << QStringLiteral(", ");
    }
    tipusonkent(u, QStringLiteral("s.h DIV 59"),
                QList<QList<int>>{t.polc[1], t.polc[2], t.polc[3], t.polc[4], t.polc[5]});
    u << QStringLiteral(", ");
    u.valasztSzam(QStringLiteral("s.h DIV 61"), t.beszallito);
    // The borrower is -1 unless the item is lent. Periodicals get an issue number 1..70 where
    // other types get a year 1950..2024. One item in 50 (h % 50 = 0) is marked for sale at 990.
    u << QStringLiteral(", IF(%1, %2, -1), IF(s.tipus = 5, 1 + s.h % 70, 1950 + s.h % 75), s.ido, 'I', "
                        "IF(s.h % 50 = 0, 'I', 'N'), CASE s.tipus")
             .arg(kolcsonben, tag);
    for (int tipus = 1; tipus <= 5; ++tipus) {
        u << QStringLiteral(" WHEN %1 THEN ").arg(tipus);
        u.valaszt(QStringLiteral("s.h DIV 67"), t.szakjel[tipus]);
    }
    // Volume is the year for periodicals and 1 otherwise; length is minutes for types 2 and 3 and
    // pages otherwise; the identifier is a type-specific fixed prefix plus digits taken from h.
    // Lending and due dates are set only for lent items, and the discard date and reason only when
    // a = 13.
    u << QStringLiteral(
             " END, IF(s.tipus = 5, 2000 + s.h % 25, 1), "
             "IF(s.tipus IN (2, 3), CONCAT(30 + s.h % 150, ' perc'), CONCAT(16 + s.h % 700, ' o.')), "
             "CASE s.tipus WHEN 1 THEN CONCAT('978963', LPAD(s.h % 1000000, 6, '0')) "
             "WHEN 4 THEN CONCAT('9790080', LPAD(s.h % 1000000, 6, '0')) "
             "WHEN 5 THEN CONCAT(LPAD(s.h % 10000, 4, '0'), '-', LPAD(s.h DIV 10000 % 10000, 4, '0')) "
             "ELSE CONCAT('5991811', LPAD(s.h % 1000000, 6, '0')) END, "
             "490 + (s.h % 50) * 100, IF(s.h % 50 = 0, 990, 0), 0, "
             "CURDATE() - INTERVAL (s.h % 3650) DAY, "
             "IF(%1, CURDATE() - INTERVAL (%2) DAY, NULL), "
             "IF(%1, CURDATE() - INTERVAL (%2) DAY + INTERVAL s.ido DAY, NULL), "
             "IF(s.a = 13, CURDATE() - INTERVAL (s.h % 700) DAY, NULL), IF(s.a = 13, ")
             .arg(kolcsonben, napja);
    u.valasztSzam(QStringLiteral("s.h DIV 71"), t.selejtok);
    // Innermost, h scrambles seq and a = h % 100. The type follows seq % 50: 0..29 gives 1, 30..34
    // gives 2, 35..39 gives 3, 40..43 gives 4, and the rest gives 5. ido is the loan period: 21,
    // 14 or 28 days for types 1, 2 and 4, and 7 otherwise. Lent items are off the shelf, 'I' is
    // written for torolve when a is 12 or 13, and azonosito is 'G' plus the item number.
    u << QStringLiteral(
             ", -1), IF(%1, 'I', 'N'), IF(%1, %2, -1), IF(%1, CURDATE() - INTERVAL (s.h % 14) DAY, NULL), "
             "CONCAT('R-', LPAD(s.h % 1000, 3, '0')), IF(%3, 'N', 'I'), IF(s.a IN (12, 13), 'I', 'N'), "
             "IF(s.a = 13, 'I', 'N'), 'N', CONCAT('G', %4 + s.seq) "
             "FROM (SELECT m.seq, m.h, m.a, m.tipus, "
             "CASE m.tipus WHEN 1 THEN 21 WHEN 2 THEN 14 WHEN 4 THEN 28 ELSE 7 END AS ido "
             "FROM (SELECT q.seq, (q.seq * 2654435761) % 4294967291 AS h, "
             "(q.seq * 2654435761) % 4294967291 % 100 AS a, "
             "CASE WHEN q.seq % 50 < 30 THEN 1 WHEN q.seq % 50 < 35 THEN 2 WHEN q.seq % 50 < 40 THEN 3 "
             "WHEN q.seq % 50 < 44 THEN 4 ELSE 5 END AS tipus "
             "FROM seq_1_to_%5 q WHERE q.seq BETWEEN ? AND ?) m) s")
             .arg(elojegyezve, tag2, kolcsonben)
             .arg(bazis)
             .arg(darab);
    // The search texts and their words are made slice by slice after the insert, as a bulk load
    // makes them (db/05_kereses.sql): row by row they would cost many times more.
    sql(db, QStringLiteral("SET @lapinda_kereso_utolag = 1"));
    // The flag is cleared before rethrowing, so a failed run does not leave the session with it
    // set.
    try {
        for (qint64 tol = 1; tol <= darab; tol += kSzelet) {
            const qint64 ig = qMin(darab, tol + kSzelet - 1);
            u.futtat(db, tol, ig);
            // bazis + tol .. bazis + ig are exactly the item numbers this slice just inserted.
            sql(db, QStringLiteral("CALL sp_kereso_tartomany(?, ?)"), {bazis + tol, bazis + ig});
            if (haladas && darab > kSzelet) haladas(QStringLiteral("Tételek: %1 / %2").arg(ig).arg(darab));
        }
    } catch (...) {
        sql(db, QStringLiteral("SET @lapinda_kereso_utolag = NULL"));
        throw;
    }
    sql(db, QStringLiteral("SET @lapinda_kereso_utolag = NULL"));
}

// The history of the new items: an open row for every lent one, and one returned loan in the past
// year for two items out of five.
qint64 kolcsonzesek(QSqlDatabase& db, qint64 bazis, qint64 darab, qint64 tagBazis, qint64 tagDarab) {
    if (tagDarab <= 0) return 0;
    const qint64 idBazis = egesz(db, QStringLiteral("SELECT COALESCE(MAX(kolcsonzesid), 0) FROM kolcsonzes"));
    qint64 sorok = 0;
    Utasitas nyitott;
    // One open loan per new item off the shelf, which means per lent item, with id idBazis + seq.
    // It copies the item's borrower and dates, so the two agree.
    nyitott << QStringLiteral(
                   "INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, "
                   "dat_vissza, torolve) SELECT %1 + (k.konyv - %2), k.ugyfel, k.konyv, k.dat_kiadva, "
                   "k.dat_visszakell, NULL, 'N' FROM konyv k WHERE k.polcon = 'N' AND k.konyv BETWEEN %2 + ? "
                   "AND %2 + ? ORDER BY k.konyv")
                   .arg(idBazis)
                   .arg(bazis);
    Utasitas visszahozott;
    // h and a use the same formula as in tetelek, so a here is the item's own a. Items with a from
    // 20 to 59 (two in five) are neither lent, reserved nor deleted. Their ids start above idBazis
    // + darab, so they never collide with the open loans. Each was lent 30..359 days ago, due
    // after the item's kolcsido, and returned after 2..28 days.
    visszahozott
        << QStringLiteral(
               "INSERT INTO kolcsonzes (kolcsonzesid, ugyfel, konyv, dat_kiadva, dat_visszakell, dat_vissza, "
               "torolve) SELECT %1 + %2 + s.seq, %3 + 1 + (s.h DIV 5) %% %4, %5 + s.seq, "
               "CURDATE() - INTERVAL (30 + s.h % 330) DAY, "
               "CURDATE() - INTERVAL (30 + s.h % 330) DAY + INTERVAL k.kolcsido DAY, "
               "CURDATE() - INTERVAL (30 + s.h % 330) DAY + INTERVAL (2 + s.h % 27) DAY, 'N' "
               "FROM (SELECT q.seq, (q.seq * 2654435761) % 4294967291 AS h FROM seq_1_to_%2 q "
               "WHERE q.seq BETWEEN ? AND ? AND (q.seq * 2654435761) % 4294967291 % 100 BETWEEN 20 AND 59) s "
               "JOIN konyv k ON k.konyv = %5 + s.seq ORDER BY s.seq")
               .arg(idBazis)
               .arg(darab)
               .arg(tagBazis)
               .arg(tagDarab)
               .arg(bazis)
               .replace("%%", "%");
    // Both statements run per slice, and the total counts the rows the server reports as inserted.
    for (qint64 tol = 1; tol <= darab; tol += kSzelet) {
        const qint64 ig = qMin(darab, tol + kSzelet - 1);
        sorok += visszahozott.futtat(db, tol, ig);
        sorok += nyitott.futtat(db, tol, ig);
    }
    return sorok;
}

} // namespace

// One member per 20 items, but at least 100: 10000 items give 500, and 1000 give 100.
qint64 alapTagszam(qint64 tetelek) {
    return qMax<qint64>(100, tetelek / 20);
}

Eredmeny general(QSqlDatabase& db, qint64 tetelDb, qint64 tagDb,
                 const std::function<void(const QString&)>& haladas) {
    // Out-of-range counts are refused as a command-line error before anything touches the
    // database.
    if (tetelDb < 1 || tetelDb > LegtobbTetel || tagDb < 0 || tagDb > LegtobbTetel)
        throw MaintError(
            QStringLiteral("A tételek száma 1 és %1, az olvasóké 0 és %1 közötti legyen.").arg(LegtobbTetel),
            Hibafajta::Parancssor);
    QElapsedTimer ido;
    ido.start();
    {
        QSqlQuery q(db);
        // Probes the smallest sequence table; every bulk statement below selects from seq_1_to_N.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM seq_1_to_1")))
            throw MaintError(
                QStringLiteral("A kiszolgálón nincs SEQUENCE táblamotor (MariaDB 10.0 vagy újabb kell): %1")
                    .arg(q.lastError().text()));
    }
    const qint64 bazis = egesz(db, QStringLiteral("SELECT COALESCE(MAX(konyv), 0) FROM konyv"));
    const qint64 tagBazis = egesz(db, QStringLiteral("SELECT COALESCE(MAX(ugyfel), 0) FROM ugyfel"));
    // New card codes start above 1000000 even in an empty library.
    const qint64 kodBazis =
        qMax<qint64>(1000000, egesz(db, QStringLiteral("SELECT COALESCE(MAX(ugyfelkod), 0) FROM ugyfel")));
    constexpr qint64 legnagyobb = std::numeric_limits<qint32>::max();
    // Every new item, member and card number must stay within the signed 32-bit range.
    if (bazis + tetelDb > legnagyobb || tagBazis + tagDb > legnagyobb || kodBazis + tagDb > legnagyobb)
        throw MaintError(
            QStringLiteral("Ennyi új tétel vagy olvasó már nem fér el a leltári számok tartományában."));

    Eredmeny e;
    // Everything below is one transaction: any exception, including a failed commit, rolls it all
    // back and is rethrown.
    if (!db.transaction()) throw MaintError(db.lastError().text());
    try {
        const Torzs t = torzsadatok(db);
        if (tagDb > 0) tagok(db, t, tagBazis, kodBazis, tagDb, haladas);
        tetelek(db, t, bazis, tetelDb, tagBazis, tagDb, haladas);
        e.kolcsonzesek = kolcsonzesek(db, bazis, tetelDb, tagBazis, tagDb);
        if (haladas) haladas(QStringLiteral("Véglegesítés…"));
        if (!db.commit()) throw MaintError(db.lastError().text());
    } catch (...) {
        db.rollback();
        throw;
    }
    // The item and member counts are the requested ones; only the loan count comes from the
    // server's row counts.
    e.tetelek = tetelDb;
    e.tagok = tagDb;
    e.masodperc = ido.elapsed() / 1000.0;
    return e;
}

} // namespace maint::Generalo
