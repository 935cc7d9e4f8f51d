// The word index of the item search (kereso_szotar, kereso_elofordulas): the rows found through it
// are exactly the rows of the twelve-field LIKE clause, and the index follows every change of the
// catalogue. On the real server.
#include "support/TestDatabase.h"

#include "core/KeresoIndex.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using testsupport::TestDatabase;

namespace {

QList<int> kulcsok(QSqlQuery q) {
    QList<int> k;
    while (q.next())
        k << q.value(0).toInt();
    std::sort(k.begin(), k.end());
    return k;
}

// Accented words, Hungarian double letters, digits, ISBNs with hyphens, codes mixing letters and
// digits, punctuation inside words, and lookups whose names are searched.
void katalogus(const TestDatabase& t) {
    t.exec(
        QStringLiteral("INSERT INTO kiado (kiado, kiado_nev, tipus) VALUES (1, 'Móra Ferenc Ifjúsági Kiadó', "
                       "1), (2, 'Szépirodalmi Könyvkiadó', 1)"));
    t.exec(
        QStringLiteral("INSERT INTO sorozat (sorozat, sorozat_nev, tipus) VALUES (1, 'Pöttyös könyvek', 1)"));
    t.exec(QStringLiteral("INSERT INTO mufaj (mufaj, mufaj_nev, tipus) VALUES (1, 'Ifjúsági regény', 1)"));
    t.exec(QStringLiteral("INSERT INTO targykor (targykor, targykor_nev, tipus) VALUES (1, 'Gyermek- és "
                          "ifjúsági irodalom', 1)"));
    t.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, isbn, azonosito, rakjel, kiado, "
        "sorozat, mufaj, targykor) VALUES "
        "(1, 1, 'Jókai Mór', NULL, 'A kőszívű ember fiai', 'Regény', '963-11-2345-X', 'ABC123', 'J 65', 1, "
        "1, "
        "1, 1), "
        "(2, 1, 'Kosztolányi Dezső', 'Illyés Gyula', 'Édes Anna', NULL, '978-963-07-1234-5', 'K2', 'K 72', "
        "2, "
        "0, 1, 0), "
        "(3, 1, 'Móricz Zsigmond', NULL, 'Légy jó mindhalálig', 'Ifjúsági regény', '9789630712345', 'DZS-7', "
        "NULL, 2, 1, 0, 1), "
        "(4, 1, 'Szabó Magda', NULL, 'Abigél', NULL, NULL, 'SZA1', 'Sz 10', 0, 0, 0, 0), "
        "(5, 1, 'Nyírő József', NULL, 'Madéfalvi veszedelem', 'Történelmi regény (2. kiadás)', '963 07 5555 "
        "1', "
        "'X-ÖŐ9', 'NY 3', 1, 0, 0, 0), "
        "(6, 1, 'Rejtő Jenő', 'Dzsida Jenő', 'Piszkos Fred, a kapitány', NULL, '963-XX', 'R-1', 'R', 0, 1, "
        "1, "
        "0), "
        "(7, 1, 'Ottlik Géza', NULL, 'Iskola a határon', 'Ötödik kiadás', NULL, NULL, NULL, 2, 0, 0, 0), "
        "(8, 1, 'Örkény István', NULL, 'Egyperces novellák', NULL, '963_15%', 'ÖRK100', 'Ö 1', 2, 0, 0, 0), "
        "(9, 1, 'Gárdonyi Géza', NULL, 'Egri csillagok', 'Történelmi regény', '963-11-9999-9', 'GG', 'G 1', "
        "1, 1, 1, 1), "
        "(10, 1, 'Lackfi János', NULL, 'Mennyi minden', NULL, NULL, 'L10', NULL, 0, 0, 0, 0), "
        "(1000001, 1, 'Weöres Sándor', NULL, 'Bóbita', NULL, NULL, 'W', NULL, 1, 0, 0, 0)"));
}

// The rows the literal twelve-field clause selects for `szoveg`, over every item.
QList<int> literal(const TestDatabase& t, const QString& szoveg) {
    return kulcsok(t.exec(QStringLiteral("SELECT konyv FROM vw_konyv WHERE ") +
                          Seged::KeresoFeltetel(TetelKereses::KeresoMezok, szoveg, false)));
}

// The rows the search table selects for `szoveg` with the index's narrowing, and that condition.
QList<int> indexszel(const TestDatabase& t, const QString& szoveg, QString* feltetel = nullptr) {
    QString f, hiba;
    if (!KeresoIndex::feltetel(t.db(), Seged::KeresoSzavak(szoveg), TetelKereses::keresoTablaFeltetel(szoveg),
                               f, hiba))
        qFatal("%s", qPrintable(hiba));
    if (feltetel) *feltetel = f;
    return kulcsok(t.exec(QStringLiteral("SELECT konyv FROM konyv_kereso WHERE ") + f));
}

// The index holds exactly the words of the stored texts, the texts are those of the items now,
// and every word is in the dictionary with its weights.
void indexPontos(const TestDatabase& t) {
    QCOMPARE(
        t.value(QStringLiteral(
                    "SELECT COUNT(*) FROM vw_konyv_kereso v LEFT JOIN konyv_kereso k ON "
                    "k.konyv = v.konyv WHERE NOT (BINARY k.kereso <=> BINARY v.kereso) OR k.kereso_w IS NULL "
                    "OR k.kereso_w <> WEIGHT_STRING(v.kereso COLLATE utf8mb4_hungarian_ci)"))
            .toInt(),
        0);
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM konyv_kereso k WHERE NOT EXISTS (SELECT 1 FROM konyv x "
                               "WHERE x.konyv = k.konyv)"))
            .toInt(),
        0);
    // Missing occurrences would lose rows; stale ones would only cost time, but none are left either.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT CRC32(v.szoveg) AS szo, v.konyv FROM "
                               "vw_kereso_szavak v) w LEFT JOIN kereso_elofordulas e ON e.szo = w.szo AND "
                               "e.konyv = w.konyv WHERE e.konyv IS NULL"))
            .toInt(),
        0);
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM kereso_elofordulas e WHERE NOT EXISTS (SELECT 1 FROM "
                               "vw_kereso_szavak v WHERE v.konyv = e.konyv AND CRC32(v.szoveg) = e.szo)"))
            .toInt(),
        0);
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM vw_kereso_szavak v LEFT JOIN kereso_szotar s ON "
                               "s.szoveg = v.szoveg WHERE s.szoveg IS NULL OR s.szo <> CRC32(v.szoveg) OR "
                               "s.szoveg_w <> WEIGHT_STRING(v.szoveg COLLATE utf8mb4_hungarian_ci)"))
            .toInt(),
        0);
}

} // namespace

class TstKeresoIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void piecesOfATypedWord_data();
    void piecesOfATypedWord();
    void sameRowsAsTheLiteralClause_data();
    void sameRowsAsTheLiteralClause();
    void everyPieceOfEveryValueIsFound();
    void indexFollowsEveryChange();
    void bulkLoadFillsTheIndex();
    void upgradedDatabaseGetsItsIndex();
    void lettersNeverWeighLikeASeparator();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TstKeresoIndex::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kx"), QStringLiteral("kx"));
    katalogus(*m_db);
}

void TstKeresoIndex::cleanup() {
    m_db.reset();
}

void TstKeresoIndex::piecesOfATypedWord_data() {
    QTest::addColumn<QString>("szo");
    QTest::addColumn<QStringList>("vart");
    QTest::newRow("a word") << "kőszívű" << QStringList{"kőszívű"};
    QTest::newRow("two letters") << "ab" << QStringList{"ab"};
    QTest::newRow("one letter") << "a" << QStringList{};
    QTest::newRow("digits only") << "978963" << QStringList{};
    QTest::newRow("letters around digits, longest first")
        << "abc12defg" << QStringList{QStringLiteral("defg"), QStringLiteral("abc")};
    QTest::newRow("hyphen") << "gyermek-és" << QStringList{QStringLiteral("gyermek"), QStringLiteral("és")};
    QTest::newRow("LIKE wildcards") << "ab%cde_f" << QStringList{QStringLiteral("cde"), QStringLiteral("ab")};
    // A ligature of the compatibility block weighs like its letters, but some of that block weigh
    // nothing: the block is never part of a piece.
    QTest::newRow("compatibility ligature") << QStringLiteral("ﬁxxx") << QStringList{"xxx"};
}

void TstKeresoIndex::piecesOfATypedWord() {
    QFETCH(QString, szo);
    QFETCH(QStringList, vart);
    QCOMPARE(KeresoIndex::darabok(szo), vart);
}

void TstKeresoIndex::sameRowsAsTheLiteralClause_data() {
    QTest::addColumn<QString>("szoveg");
    QTest::addColumn<bool>("indexelt");
    QTest::newRow("í weighs as i, ü as ű") << "KŐSZIVÜ" << true;
    QTest::newRow("o and ő differ") << "KOSZIVU" << true;
    QTest::newRow("ő and ö weigh the same") << "kőszivü" << true;
    QTest::newRow("double letter sz") << "szabó" << true;
    QTest::newRow("cs") << "csillag" << true;
    QTest::newRow("gy across a word") << "gyula" << true;
    QTest::newRow("ly") << "illy" << true;
    QTest::newRow("ny at the start") << "nyírő" << true;
    QTest::newRow("zs") << "zsigm" << true;
    QTest::newRow("dzs in a lookalike") << "dzsida" << true;
    QTest::newRow("dzs in a code") << "dzs-7" << true;
    QTest::newRow("inside a word") << "ószív" << true;
    QTest::newRow("in a lookup name") << "ifjús" << true;
    QTest::newRow("lookup name and title") << "pöttyös kőszív" << true;
    QTest::newRow("three words") << "regény ifjú móra" << true;
    QTest::newRow("no such word") << "xyzzy" << true;
    QTest::newRow("one word has no match") << "jókai xyzzy" << true;
    QTest::newRow("ISBN with hyphens") << "963-11" << false;
    QTest::newRow("ISBN digits across hyphens") << "9631" << false;
    QTest::newRow("ISBN with spaces") << "963 07" << false;
    QTest::newRow("ISBN check letter") << "2345-x" << false;
    QTest::newRow("inventory number") << "0000001" << false;
    QTest::newRow("long inventory number") << "1000001" << false;
    QTest::newRow("code of letters and digits") << "abc12" << true;
    QTest::newRow("code, letters after a hyphen") << "x-öő" << true;
    QTest::newRow("code, accented letters") << "örk1" << true;
    QTest::newRow("LIKE wildcards are literal") << "963_15%" << false;
    QTest::newRow("percent inside a word") << "ab%c" << true;
    QTest::newRow("punctuation inside") << "fred," << true;
    QTest::newRow("parenthesis") << "(2." << false;
    QTest::newRow("a name in a title") << "anna" << true;
    QTest::newRow("one-letter words only") << "a j" << false;
    QTest::newRow("two-letter word") << "ka" << true;
    QTest::newRow("two-letter word and a longer one") << "sziget ké" << true;
    QTest::newRow("short and long word") << "a kapitány" << true;
    QTest::newRow("shelf mark") << "ny 3" << true;
    QTest::newRow("common word") << "regény" << true;
    QTest::newRow("upper case") << "ÖTÖDIK" << true;
}

void TstKeresoIndex::sameRowsAsTheLiteralClause() {
    QFETCH(QString, szoveg);
    QFETCH(bool, indexelt);
    QString f;
    const QList<int> talalt = indexszel(*m_db, szoveg, &f);
    QCOMPARE(talalt, literal(*m_db, szoveg));
    if (szoveg == QLatin1String("KŐSZIVÜ")) QCOMPARE(talalt, QList<int>{1});
    // The words the index can serve are narrowed by it (or known to match nothing).
    const bool szukitett = f.contains(QLatin1String("kereso_elofordulas")) || f == QLatin1String("(1 = 0)");
    QCOMPARE(szukitett, indexelt);
}

void TstKeresoIndex::everyPieceOfEveryValueIsFound() {
    // Every two to five characters of every searched value, as typed and in upper case, alone and
    // beside a second word: the index must never lose a row the clause finds.
    QSqlQuery q = m_db->exec(QStringLiteral("SELECT konyvstr, azonosito, szerzo, szerkeszto, isbn, cim, "
                                            "alcim, kiado_nev, sorozat_nev, mufaj_nev, "
                                            "targykor_nev, rakjel FROM vw_konyv"));
    QSet<QString> szovegek;
    while (q.next())
        for (int i = 0; i < 12; ++i) {
            const QString v = q.value(i).toString();
            for (int hossz = 2; hossz <= 5; ++hossz)
                for (int p = 0; p + hossz <= v.size(); p += 2) {
                    const QString d = v.mid(p, hossz).trimmed();
                    if (Seged::KeresoSzavak(d).size() != 1) continue;
                    szovegek << d << d.toUpper();
                }
        }
    QVERIFY(szovegek.size() > 300);
    int indexelt = 0;
    for (const QString& s : std::as_const(szovegek)) {
        QString f;
        const QList<int> talalt = indexszel(*m_db, s, &f);
        if (f.contains(QLatin1String("kereso_elofordulas"))) ++indexelt;
        const QList<int> vart = literal(*m_db, s);
        QVERIFY2(!vart.isEmpty(), qPrintable(s));
        QVERIFY2(talalt == vart, qPrintable(s));
        const QString ketSzo = s + QStringLiteral(" regény");
        QVERIFY2(indexszel(*m_db, ketSzo) == literal(*m_db, ketSzo), qPrintable(ketSzo));
    }
    // Most of them went through the index.
    QVERIFY(indexelt > szovegek.size() / 2);
}

void TstKeresoIndex::indexFollowsEveryChange() {
    const TestDatabase& t = *m_db;
    indexPontos(t);
    const QStringList szovegek{"móra",   "szépirodalmi", "pöttyös",      "ifjúsági", "kőszívű", "novell",
                               "regény", "ezüst",        "kalandregény", "európa",   "mesék",   "gyerm"};
    auto mindEgyezik = [&] {
        for (const QString& s : szovegek)
            QVERIFY2(indexszel(t, s) == literal(t, s), qPrintable(s));
    };
    mindEgyezik();
    // An item edited in the editor: its title, its publisher and its series.
    t.exec(QStringLiteral(
        "UPDATE konyv SET cim = 'Az ezüst kalandregény', kiado = 2, sorozat = 0 WHERE konyv = 1"));
    indexPontos(t);
    mindEgyezik();
    QCOMPARE(indexszel(t, QStringLiteral("kőszívű")), QList<int>{});
    QCOMPARE(indexszel(t, QStringLiteral("ezüst")), QList<int>{1});
    // A change outside the searched values leaves the words alone.
    t.exec(QStringLiteral("UPDATE konyv SET polcon = 'N' WHERE konyv = 2"));
    indexPontos(t);
    // Lookups renamed, added and removed.
    t.exec(QStringLiteral("UPDATE kiado SET kiado_nev = 'Európa Könyvkiadó' WHERE kiado = 1"));
    t.exec(QStringLiteral("UPDATE sorozat SET sorozat_nev = 'Mesék' WHERE sorozat = 1"));
    t.exec(QStringLiteral("DELETE FROM mufaj WHERE mufaj = 1"));
    t.exec(QStringLiteral(
        "INSERT INTO targykor (targykor, targykor_nev, tipus) VALUES (5, 'Gyermekirodalom', 1)"));
    t.exec(QStringLiteral("UPDATE konyv SET targykor = 5 WHERE konyv = 10"));
    indexPontos(t);
    mindEgyezik();
    QCOMPARE(indexszel(t, QStringLiteral("móra")), QList<int>{});
    QCOMPARE(indexszel(t, QStringLiteral("európa")), (QList<int>{5, 9, 1000001}));
    // A new key for an item, an item deleted.
    t.exec(QStringLiteral("UPDATE konyv SET konyv = 20 WHERE konyv = 4"));
    t.exec(QStringLiteral("DELETE FROM konyv WHERE konyv = 8"));
    indexPontos(t);
    mindEgyezik();
    QCOMPARE(indexszel(t, QStringLiteral("abigél")), QList<int>{20});
    QCOMPARE(indexszel(t, QStringLiteral("novell")), QList<int>{});
    // A change rolled back leaves the words as they were.
    t.exec(QStringLiteral("START TRANSACTION"));
    t.exec(QStringLiteral("UPDATE konyv SET cim = 'Zöld ág' WHERE konyv = 7"));
    t.exec(QStringLiteral("ROLLBACK"));
    indexPontos(t);
    QCOMPARE(indexszel(t, QStringLiteral("határon")), QList<int>{7});
}

void TstKeresoIndex::bulkLoadFillsTheIndex() {
    const TestDatabase& t = *m_db;
    t.exec(
        QStringLiteral("INSERT INTO konyvimp (tipus, cim, szerzo, kiado_nev, isbn, azonosito) VALUES "
                       "(1, 'Harry Potter és a bölcsek köve', 'J. K. Rowling', 'Animus', '963-8386-94-X', "
                       "'HP1'), "
                       "(1, 'A Pál utcai fiúk', 'Molnár Ferenc', 'Móra Ferenc Ifjúsági Kiadó', NULL, NULL), "
                       "(1, 'Tüskevár', 'Fekete István', 'Új Kiadó', NULL, 'FI-55')"));
    t.exec(QStringLiteral("CALL sp_betoltes(1, NULL)"));
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM konyv")).toInt(), 14);
    indexPontos(t);
    for (const QString& s : {QStringLiteral("bölcs"), QStringLiteral("utcai fiú"), QStringLiteral("tüskev"),
                             QStringLiteral("új kiadó"), QStringLiteral("animus"), QStringLiteral("ferenc"),
                             QStringLiteral("fi-55"), QStringLiteral("hp1")})
        QVERIFY2(indexszel(t, s) == literal(t, s), qPrintable(s));
    QCOMPARE(indexszel(t, QStringLiteral("tüskev")).size(), 1);
}

void TstKeresoIndex::upgradedDatabaseGetsItsIndex() {
    // A database from before the index: the words are made when the schema script runs again.
    const TestDatabase& t = *m_db;
    t.exec(QStringLiteral("TRUNCATE kereso_elofordulas"));
    t.exec(QStringLiteral("TRUNCATE kereso_szotar"));
    t.exec(QStringLiteral("DELETE FROM konyv_kereso WHERE konyv IN (2, 3)"));
    QFile f(QStringLiteral(LAPINDA_BIN_DIR "/db/05_kereses.sql"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray script = f.readAll();
    maint::runClientScript(t.login(), t.name(), script);
    indexPontos(t);
    QCOMPARE(indexszel(t, QStringLiteral("kosztol")), QList<int>{2});
    // Run again on a database that has its index, it changes nothing.
    const int elofordulas = t.value(QStringLiteral("SELECT COUNT(*) FROM kereso_elofordulas")).toInt();
    maint::runClientScript(t.login(), t.name(), script);
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM kereso_elofordulas")).toInt(), elofordulas);
    indexPontos(t);
}

void TstKeresoIndex::lettersNeverWeighLikeASeparator() {
    // A piece of a typed word lies inside one word of the text only when none of its letters
    // compares equal to a separator (an ASCII character other than a letter): the LIKE compares
    // character by character by weight. Every character of the Basic Multilingual Plane whose weight
    // is empty or equal to a separator's must stay out of the pieces.
    QSqlQuery q = m_db->exec(QStringLiteral(
        "SELECT a.seq FROM seq_1_to_65533 a WHERE a.seq NOT BETWEEN 55296 AND 57343 AND "
        "(WEIGHT_STRING(CONVERT(CHAR(a.seq USING ucs2) USING utf8mb4) COLLATE utf8mb4_hungarian_ci) = '' OR "
        "WEIGHT_STRING(CONVERT(CHAR(a.seq USING ucs2) USING utf8mb4) COLLATE utf8mb4_hungarian_ci) IN "
        "(SELECT WEIGHT_STRING(CONVERT(CHAR(d.seq USING ucs2) USING utf8mb4) COLLATE utf8mb4_hungarian_ci) "
        "FROM seq_1_to_127 d WHERE d.seq NOT BETWEEN 65 AND 90 AND d.seq NOT BETWEEN 97 AND 122))"));
    int egyezo = 0;
    while (q.next()) {
        const QChar c(char16_t(q.value(0).toInt()));
        QVERIFY2(!KeresoIndex::betu(c),
                 qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
        ++egyezo;
    }
    // The separators themselves are among them.
    QVERIFY(egyezo > 64);
}

QTEST_GUILESS_MAIN(TstKeresoIndex)
#include "tst_keresoindex.moc"
