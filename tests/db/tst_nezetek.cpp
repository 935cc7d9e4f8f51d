// The views the lists are read through, and Hungarian text in the database.
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::TestDatabase;

// Each slot builds its own TestDatabase from the tag "nez", inserts the rows it checks, and reads
// them back through the views vw_konyv, vw_ugyfel and vw_tulajdonos or through their base tables.
class TstNezetek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemViewColumns();
    void itemViewResolvesReferences();
    void memberComposedColumns_data();
    void memberComposedColumns();
    void memberItemCount();
    void ownerViewGivesOneRow();
    void hungarianTextIsStoredAsUtf8_data();
    void hungarianTextIsStoredAsUtf8();
    void hungarianSortOrder();
    void lookupNameOncePerMediaType();
};

void TstNezetek::itemViewColumns() {
    TestDatabase t(QStringLiteral("nez"));
    // The condition 1 = 0 returns no rows, so only the column list of the record is read, and the
    // check works on an empty database.
    QSqlQuery q = t.exec(QStringLiteral("SELECT * FROM vw_konyv WHERE 1 = 0"));
    const QSqlRecord rec = q.record();
    QSqlQuery k = t.exec(QStringLiteral("SELECT * FROM konyv WHERE 1 = 0"));
    // Every column of the base table konyv must also appear in vw_konyv; the name of a missing
    // column becomes the failure message.
    for (int i = 0; i < k.record().count(); ++i)
        QVERIFY2(rec.indexOf(k.record().fieldName(i)) >= 0, qPrintable(k.record().fieldName(i)));
    // These are the columns the view adds on top of konyv: resolved lookup names and composed
    // values.
    for (const char* col :
         {"konyvstr", "kiado_nev", "targykor_nev", "nyelv_nev", "mufaj_nev", "minoseg_nev", "sorozat_nev",
          "polc_nev", "beszallito_nev", "tipus_nev", "ugyfel_nev", "elojegyeztag_nev", "ar", "leltszam"})
        QVERIFY2(rec.indexOf(QLatin1String(col)) >= 0, col);

    // vw_ugyfel is checked against a fixed list, not against ugyfel, because the view leaves out
    // some table columns.
    QSqlQuery u = t.exec(QStringLiteral("SELECT * FROM vw_ugyfel WHERE 1 = 0"));
    for (const char* col :
         {"ugyfel", "ugyfel_nev", "ugyfelkod", "ugyftipus", "dat_dijfizetve", "osztaly1", "osztaly2",
          "torolve", "ugyftipus_nev", "ugyfelkodstr", "osztaly", "cimstr", "db"})
        QVERIFY2(u.record().indexOf(QLatin1String(col)) >= 0, col);
    // The web login's password digest never shows up in a list.
    QCOMPARE(u.record().indexOf(QStringLiteral("webpwd")), -1);
}

// Item 42 refers to rows inserted here, item 43 uses 0 and -1 references that match no row, and
// item 12345678 checks the width of konyvstr.
void TstNezetek::itemViewResolvesReferences() {
    TestDatabase t(QStringLiteral("nez"));
    t.exec(QStringLiteral("INSERT INTO kiado (kiado_nev, tipus) VALUES ('Magvető', 1)"));
    t.exec(QStringLiteral("INSERT INTO polc (polc_nev) VALUES ('B/3')"));
    t.exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Tóth Ágnes'), (2, 'Kiss Ödön')"));
    // No nyelv row is inserted, so the nyelv -1 of item 42 must resolve to NULL and not drop the
    // row.
    t.exec(QStringLiteral(
        "INSERT INTO konyv (konyv, tipus, cim, kiado, polc, ugyfel, elojegyeztag, nyelv) VALUES "
        "(42, 1, 'Lent', 1, 1, 1, 2, -1), (43, 2, 'Free', 0, -1, -1, -1, 0), (12345678, 1, 'Big', 0, 0, 0, "
        "0, 0)"));
    QSqlQuery q = t.exec(QStringLiteral(
        "SELECT konyv, konyvstr, kiado_nev, polc_nev, ugyfel_nev, elojegyeztag_nev, tipus_nev, nyelv_nev "
        "FROM vw_konyv ORDER BY konyv"));
    QVERIFY(q.next());
    // konyvstr pads the item number with zeros to seven digits, so 42 gives 0000042.
    QCOMPARE(q.value("konyvstr").toString(), QStringLiteral("0000042"));
    QCOMPARE(q.value("kiado_nev").toString(), QStringLiteral("Magvető"));
    QCOMPARE(q.value("polc_nev").toString(), QStringLiteral("B/3"));
    QCOMPARE(q.value("ugyfel_nev").toString(), QStringLiteral("Tóth Ágnes"));
    QCOMPARE(q.value("elojegyeztag_nev").toString(), QStringLiteral("Kiss Ödön"));
    // No tipus rows are inserted, so tipus 1 and 2 resolve through rows the fresh database already
    // holds.
    QCOMPARE(q.value("tipus_nev").toString(), QStringLiteral("Könyv"));
    QVERIFY(q.value("nyelv_nev").isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value("tipus_nev").toString(), QStringLiteral("Zene"));
    for (const char* col : {"kiado_nev", "polc_nev", "ugyfel_nev", "elojegyeztag_nev", "nyelv_nev"})
        QVERIFY2(q.value(col).isNull(), col);
    // A number too long for seven digits is shown whole, never cut.
    QVERIFY(q.next());
    QCOMPARE(q.value("konyvstr").toString(), QStringLiteral("12345678"));
    // All three items are listed even though most of their references find nothing, so a missing
    // lookup never hides an item.
    QCOMPARE(t.value("SELECT COUNT(*) FROM vw_konyv").toInt(), 3);
}

void TstNezetek::memberComposedColumns_data() {
    QTest::addColumn<QString>("values"); // ugyfelkod, osztaly1, osztaly2, cim_irsz, cim_varos, cim_cim
    QTest::addColumn<QString>("kodstr");
    QTest::addColumn<QString>("osztaly");
    QTest::addColumn<QString>("cimstr");
    // Each first string is spliced into the INSERT as raw SQL, and the rows mix NULL and empty
    // pieces to check that no stray separator is left: 5 and 'b' give 5.b, with a space between
    // postcode and town and a comma before the street.
    QTest::newRow("full") << "123, 5, 'b', '1111', 'Budapest', 'Fő utca 1.'"
                          << "0000123"
                          << "5.b"
                          << "1111 Budapest, Fő utca 1.";
    QTest::newRow("no class, no postcode") << "7, NULL, NULL, NULL, 'Eger', 'Dobó tér 2.'"
                                           << "0000007"
                                           << ""
                                           << "Eger, Dobó tér 2.";
    // An empty letter keeps the dot after the year (12 gives 12.), and empty postcode and street
    // are dropped like NULL, leaving only the town.
    QTest::newRow("year only, town only") << "1234567, 12, '', '', 'Pécs', ''"
                                          << "1234567"
                                          << "12."
                                          << "Pécs";
    // A year of 0 counts as absent, so only the letter is shown, while a card number of 0 is still
    // padded to 0000000.
    QTest::newRow("letter only, street only") << "0, 0, 'A', NULL, NULL, 'Kossuth u. 3.'"
                                              << "0000000"
                                              << "A"
                                              << "Kossuth u. 3.";
    // With every piece NULL, all three composed columns read back empty.
    QTest::newRow("nothing") << "NULL, NULL, NULL, NULL, NULL, NULL" << QString() << ""
                             << "";
    QTest::newRow("card number beyond seven digits") << "98765432, 1, 'c', '9999', 'X', 'Y'"
                                                     << "98765432"
                                                     << "1.c"
                                                     << "9999 X, Y";
}

void TstNezetek::memberComposedColumns() {
    QFETCH(QString, values);
    QFETCH(QString, kodstr);
    QFETCH(QString, osztaly);
    QFETCH(QString, cimstr);
    TestDatabase t(QStringLiteral("nez"));
    // The arg() call pastes the literals in unquoted, so every values string must already be valid
    // SQL for the six columns.
    t.exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, osztaly1, osztaly2, cim_irsz, "
                          "cim_varos, cim_cim) VALUES (1, 'Tag', %1)")
               .arg(values));
    QSqlQuery q = t.exec(QStringLiteral("SELECT ugyfelkodstr, osztaly, cimstr FROM vw_ugyfel"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), kodstr);
    QCOMPARE(q.value(1).toString(), osztaly);
    QCOMPARE(q.value(2).toString(), cimstr);
}

// The count db must follow the member and the polcon flag, not the item type, and the type name
// must come from the ugyftipus lookup.
void TstNezetek::memberItemCount() {
    TestDatabase t(QStringLiteral("nez"));
    t.exec(QStringLiteral("INSERT INTO ugyftipus (ugyftipus_nev) VALUES ('Diák')"));
    t.exec(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyftipus) VALUES (1, 'A', 1), (2, 'B', 9)"));
    // Two lent, one pending (not yet lent), one returned.
    t.exec(QStringLiteral("INSERT INTO konyv (konyv, tipus, ugyfel, polcon) VALUES "
                          "(1, 1, 1, 'N'), (2, 2, 1, 'N'), (3, 1, 1, 'I'), (4, 1, -1, 'I')"));
    QSqlQuery q = t.exec(QStringLiteral("SELECT ugyfel, db, ugyftipus_nev FROM vw_ugyfel ORDER BY ugyfel"));
    QVERIFY(q.next());
    // Items 1 and 2 are counted although their types differ, while item 3, marked 'I', and item 4,
    // with no member, are not.
    QCOMPARE(q.value("db").toLongLong(), 2);
    QCOMPARE(q.value("ugyftipus_nev").toString(), QStringLiteral("Diák"));
    QVERIFY(q.next());
    // A member with no items still gets a row with db 0, and ugyftipus 9 has no lookup row, so its
    // name is NULL.
    QCOMPARE(q.value("db").toLongLong(), 0);
    QVERIFY(q.value("ugyftipus_nev").isNull());
}

void TstNezetek::ownerViewGivesOneRow() {
    TestDatabase t(QStringLiteral("nez"));
    // The UPDATE has no WHERE and inserts nothing, so it fills in whatever row tulajdonos already
    // holds in the fresh database.
    t.exec(
        QStringLiteral("UPDATE tulajdonos SET tulajdonos = 'Szent István Plébánia Könyvtára', irsz = '2000', "
                       "varos = 'Szentendre', cim = 'Fő tér 5.', telefon = '+36 26 123 456'"));
    QSqlQuery q =
        t.exec(QStringLiteral("SELECT tulajdonos, cim, irsz, varos, irszvaros, telefon FROM vw_tulajdonos"));
    QVERIFY(q.next());
    QCOMPARE(q.value("tulajdonos").toString(), QStringLiteral("Szent István Plébánia Könyvtára"));
    // irszvaros joins the postcode and the town with one space.
    QCOMPARE(q.value("irszvaros").toString(), QStringLiteral("2000 Szentendre"));
    QCOMPARE(q.value("telefon").toString(), QStringLiteral("+36 26 123 456"));
    // The view must yield exactly one row.
    QVERIFY(!q.next());
}

void TstNezetek::hungarianTextIsStoredAsUtf8_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex");
    // Each row pairs a text with the uppercase hex that HEX() must return for its stored bytes;
    // the Romanian and Serbian rows check letters outside the Hungarian alphabet.
    QTest::newRow("ő ű") << QStringLiteral("őű") << "C591C5B1";
    QTest::newRow("Á É") << QStringLiteral("ÁÉ") << "C381C389";
    QTest::newRow("Romanian ș") << QStringLiteral("Ștefan") << "C898746566616E";
    QTest::newRow("Serbian Ђ") << QStringLiteral("Ђорђе") << "D082D0BED180D192D0B5";
}

void TstNezetek::hungarianTextIsStoredAsUtf8() {
    // Bytes, not only a round trip: double-encoded text would read back right through Qt alone.
    QFETCH(QString, text);
    QFETCH(QString, hex);
    TestDatabase t(QStringLiteral("nez"));
    QSqlQuery q(t.db());
    // The text is bound rather than spliced in, so it reaches the server through the driver's own
    // encoding.
    q.prepare(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, ?)"));
    q.addBindValue(text);
    QVERIFY(q.exec());
    QCOMPARE(t.value("SELECT HEX(ugyfel_nev) FROM ugyfel").toString(), hex);
    // The view must also return the same text as was stored.
    QCOMPARE(t.value("SELECT ugyfel_nev FROM vw_ugyfel").toString(), text);
}

// The expected order shows that case is ignored (lower-case ágnes comes first), that Á sorts with
// A, that O comes before Ö and Ö before Ő, and that U comes before Ü.
void TstNezetek::hungarianSortOrder() {
    TestDatabase t(QStringLiteral("nez"));
    t.exec(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, ugyfel_nev) VALUES (1, 'Ödön'), (2, 'Oszkár'), (3, 'Pál'), "
        "(4, 'Ürmös'), (5, 'Uzsoki'), (6, 'Vilma'), (7, 'ágnes'), (8, 'Béla'), (9, 'Őz')"));
    QStringList names;
    QSqlQuery q = t.exec(QStringLiteral("SELECT ugyfel_nev FROM vw_ugyfel ORDER BY ugyfel_nev"));
    while (q.next())
        names << q.value(0).toString();
    QCOMPARE(names,
             (QStringList{"ágnes", "Béla", "Oszkár", "Ödön", "Őz", "Pál", "Uzsoki", "Ürmös", "Vilma"}));
    // Ö is a letter of its own: a search for o does not find Ödön. Short and long ö are one letter
    // in a search (they differ only in the order), and case is ignored.
    QCOMPARE(t.value("SELECT COUNT(*) FROM ugyfel WHERE ugyfel_nev LIKE 'o%'").toInt(), 1);
    // Both the short-ö and the long-ő name match.
    QCOMPARE(t.value("SELECT COUNT(*) FROM ugyfel WHERE ugyfel_nev LIKE 'ö%'").toInt(), 2);
    // The lower-case name starting with á matches an upper-case pattern.
    QCOMPARE(t.value("SELECT COUNT(*) FROM ugyfel WHERE ugyfel_nev LIKE 'Á%'").toInt(), 1);
}

// INSERT IGNORE skips rows that break a unique key: a publisher name repeats once per tipus,
// compared without case, so ('EURÓPA', 1) is dropped and two rows stay; shelf names repeat
// nowhere, so 'a1' is dropped.
void TstNezetek::lookupNameOncePerMediaType() {
    TestDatabase t(QStringLiteral("nez"));
    t.exec(QStringLiteral("INSERT IGNORE INTO kiado (kiado_nev, tipus) VALUES ('Európa', 1), ('Európa', 2), "
                          "('EURÓPA', 1)"));
    QCOMPARE(t.value("SELECT COUNT(*) FROM kiado").toInt(), 2);
    t.exec(QStringLiteral("INSERT IGNORE INTO polc (polc_nev) VALUES ('A1'), ('a1')"));
    QCOMPARE(t.value("SELECT COUNT(*) FROM polc").toInt(), 1);
    // Keys come from the server.
    QCOMPARE(t.value("SELECT MAX(kiado) FROM kiado").toInt(), 2);
}

// Builds main() without a GUI application, which is enough for database tests.
QTEST_GUILESS_MAIN(TstNezetek)
#include "tst_nezetek.moc"
