// Kozos: new-item defaults, lookup keys from typed names, single-value lookups, picture paths.
#include "support/TestDatabase.h"

#include "core/Beall.h"
#include "core/Kozos.h"
#include "core/LapindaHiba.h"

#include <QTest>

using testsupport::TestDatabase;

// Qt Test runs init before and cleanup after every test function, so each test starts with its own
// fresh TestDatabase and sees none of the rows another test inserted.
class TstKozos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void ujTetelAlapertek();
    void torzsadatAzonEmptyText();
    void torzsadatAzonStoresNameExactly_data();
    void torzsadatAzonStoresNameExactly();
    void torzsadatAzonTypedLookupPerMediaType();
    void torzsadatAzonSharedLookupReused();
    void torzsadatAzonNameLongerThanColumn();
    void singleValueLookups();
    void kepUtvonal();

private:
    // Reads one scalar result, such as a COUNT(*), from the fixture database so assertions can
    // check what Kozos actually wrote.
    QVariant ertek(const QString& sql) const { return m_db->value(sql); }
    std::unique_ptr<TestDatabase> m_db;
};

void TstKozos::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("koz"));
}

void TstKozos::cleanup() {
    m_db.reset();
}

// UjTetelAlapertek fills an empty map with a new item's defaults and returns its key; on an empty
// konyv table the key is 1, and after keys 5 and 41 it is 42, one above the largest.
void TstKozos::ujTetelAlapertek() {
    // Setting the configured loan period to 28 lets the test check that kolcsido is copied from
    // it.
    Beall.alapkolcsido = 28;
    QVariantMap t;
    QCOMPARE(Kozos::UjTetelAlapertek(t, 3), 1);
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv) VALUES (5), (41)"));
    t.clear();
    QCOMPARE(Kozos::UjTetelAlapertek(t, 3), 42);

    QVariantMap elvart{
        {"konyv", 42},          {"tipus", 3},     {"kiado", 0},       {"kiadas", 0},
        {"targykor", 0},        {"nyelv", 0},     {"mufaj", 0},       {"minoseg", 0},
        {"sorozat", 0},         {"polc", 0},      {"ugyfel", 0},      {"kolcsonzes", 0},
        {"ar_elad", 0},         {"ar_vesz", 0},   {"kotetszam", 1},   {"dat_beszerzes", QDate::currentDate()},
        {"polcon", "I"},        {"torolve", "N"}, {"elojegyez", "N"}, {"megvasarolhato", "N"},
        {"kolcsonozheto", "I"}, {"kolcsido", 28}};
    // The key sets must match exactly, so any added or dropped default field fails here.
    QCOMPARE(t.keys(), elvart.keys());
    // Values are compared as strings, so an int stored as a string or a QDate still matches its
    // expected value; the key is printed on failure.
    for (auto it = elvart.cbegin(); it != elvart.cend(); ++it)
        QVERIFY2(t.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
    // Nothing is written: the editor posts the row.
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM konyv")).toInt(), 2);
}

void TstKozos::torzsadatAzonEmptyText() {
    QVariantMap t{{"kiado", 5}};
    // An empty name is rejected with -1, which also overwrites the 5 already in the map, and no
    // lookup row is created.
    QCOMPARE(Kozos::TorzsadatAzon(t, QStringLiteral("kiado"), QString(), 1), -1);
    QCOMPARE(t.value("kiado").toInt(), -1);
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM kiado")).toInt(), 0);
}

// Rows mix lookups tied to a media type (kiado, sorozat, nyelv) with shared ones (polc,
// beszallito), and use backslashes, quotes and accents that any escaping or re-encoding would
// alter.
void TstKozos::torzsadatAzonStoresNameExactly_data() {
    QTest::addColumn<QString>("oszlop");
    QTest::addColumn<QString>("nev");
    QTest::newRow("typed, plain") << "kiado"
                                  << "Móra Ferenc Kiadó";
    QTest::newRow("typed, ends in backslash") << "kiado"
                                              << "C:\\";
    QTest::newRow("typed, quotes") << "sorozat"
                                   << "O'Brien \"Jr\" ''";
    QTest::newRow("typed, escape look-alikes") << "nyelv"
                                               << "a\\r\\nb\\'c\\\\";
    QTest::newRow("shared, backslash and quote") << "polc"
                                                 << "\\' OR 1=1 -- \\";
    QTest::newRow("shared, accents") << "beszallito"
                                     << "Őrségi Könyvértékesítő";
}

void TstKozos::torzsadatAzonStoresNameExactly() {
    QFETCH(QString, oszlop);
    QFETCH(QString, nev);
    QVariantMap t;
    const int kulcs = Kozos::TorzsadatAzon(t, oszlop, nev, 2);
    QVERIFY(kulcs > 0);
    QCOMPARE(t.value(oszlop).toInt(), kulcs);
    // Comparing the column's HEX with the UTF-8 bytes of the input checks a byte-exact round trip;
    // for example "C:\" must store 433A5C.
    const QString hex =
        ertek(QStringLiteral("SELECT HEX(%1_nev) FROM %1 WHERE %1 = %2").arg(oszlop).arg(kulcs)).toString();
    QCOMPARE(hex, QString::fromLatin1(nev.toUtf8().toHex().toUpper()));
    // The same name again finds the same row.
    QCOMPARE(Kozos::TorzsadatKulcs(oszlop, nev, 2), kulcs);
    // A single row proves the second lookup found the first row instead of inserting a duplicate.
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM %1").arg(oszlop)).toInt(), 1);
}

void TstKozos::torzsadatAzonTypedLookupPerMediaType() {
    m_db->exec(QStringLiteral(
        "INSERT INTO kiado (kiado, kiado_nev, tipus) VALUES (3, 'Móra', 1), (4, 'Európa', 2)"));
    // Same name, same type: the existing row.
    QCOMPARE(Kozos::TorzsadatKulcs(QStringLiteral("kiado"), QStringLiteral("Móra"), 1), 3);
    // Same name of another media type: a new publisher for this type.
    const int uj = Kozos::TorzsadatKulcs(QStringLiteral("kiado"), QStringLiteral("Móra"), 2);
    QVERIFY(uj != 3 && uj > 0);
    // The new row must carry the typed name and the requesting type 2, not the name or type of row
    // 3.
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(kiado_nev, '/', tipus) FROM kiado WHERE kiado = %1").arg(uj))
                 .toString(),
             QStringLiteral("Móra/2"));
    QCOMPARE(Kozos::TorzsadatKulcs(QStringLiteral("kiado"), QStringLiteral("Móra"), 2), uj);
}

void TstKozos::torzsadatAzonSharedLookupReused() {
    // Shelves are shared: found whatever media type asks.
    m_db->exec(QStringLiteral("INSERT INTO polc (polc, polc_nev) VALUES (8, 'A-12')"));
    QCOMPARE(Kozos::TorzsadatKulcs(QStringLiteral("polc"), QStringLiteral("A-12"), 1), 8);
    // Type 5 gets key 8 as well, and the count below confirms no second shelf was made.
    QCOMPARE(Kozos::TorzsadatKulcs(QStringLiteral("polc"), QStringLiteral("A-12"), 5), 8);
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM polc")).toInt(), 1);
}

void TstKozos::torzsadatAzonNameLongerThanColumn() {
    // The name column holds 50 characters; the server stores the beginning. Typing the same long
    // name again finds that row: neither -1 nor the newest row of the list (which the largest key
    // would give once another name was added in between).
    const QString hosszu = QString(60, QChar(0x0151));
    const int kulcs = Kozos::TorzsadatKulcs(QStringLiteral("targykor"), hosszu, 1);
    QVERIFY(kulcs > 0);
    const int masik = Kozos::TorzsadatKulcs(QStringLiteral("targykor"), QStringLiteral("Más"), 1);
    // Adding another name makes the long name's row no longer the newest, so the next lookup
    // cannot pass by simply returning the largest key.
    QVERIFY(masik > kulcs);
    QCOMPARE(Kozos::TorzsadatKulcs(QStringLiteral("targykor"), hosszu, 1), kulcs);
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM targykor")).toInt(), 2);
}

void TstKozos::singleValueLookups() {
    m_db->exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus, ugyftipus_nev) VALUES (2, 'Nyugdíjas')"));
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (4, 'Kovács Ödön')"));
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, kolcsido) VALUES (12, 14)"));
    QCOMPARE(Kozos::TagTipusNev(2), QStringLiteral("Nyugdíjas"));
    // Unknown keys give an empty string here and for TagNev, and 0 from TetelKolcsIdo.
    QCOMPARE(Kozos::TagTipusNev(3), QString());
    QCOMPARE(Kozos::TagNev(4), QStringLiteral("Kovács Ödön"));
    QCOMPARE(Kozos::TagNev(5), QString());
    QCOMPARE(Kozos::TetelKolcsIdo(12), 14);
    QCOMPARE(Kozos::TetelKolcsIdo(13), 0);
    // Tabs of the seed media types: 0..4 are types 1..5; "Egyéb" has no tab.
    QCOMPARE(Kozos::FulTipus(0), 1);
    QCOMPARE(Kozos::FulTipus(4), 5);
    QCOMPARE(Kozos::FulTipus(5), 0);
}

void TstKozos::kepUtvonal() {
    Beall.Pictures = QStringLiteral("/srv/kepek/");
    // Keys are zero-padded to seven digits and appended directly to Pictures, which already ends
    // in a slash.
    QCOMPARE(Kozos::Kep1Utvonal(123), QStringLiteral("/srv/kepek/kep1-0000123.jpg"));
    // An eight-digit key fills the width and needs no padding.
    QCOMPARE(Kozos::Kep2Utvonal(12345678), QStringLiteral("/srv/kepek/kep2-12345678.jpg"));
}

// Generates main with a non-GUI application object, enough for database-only tests.
QTEST_GUILESS_MAIN(TstKozos)
#include "tst_kozos.moc"
