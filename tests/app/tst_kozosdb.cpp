// KozosDB: keys, names, MD5, lists, templates, delimited import and export, on the real server.
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using testsupport::TestDatabase;

// Each test function runs against the server through TestDatabase. Qt Test calls init before each
// test function and cleanup after it, so each test function gets its own TestDatabase object and
// its own temporary directory.
class TstKozosDB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void kovetkezoAzon();
    void computedKeyIsTakenAgainWhenAnotherWorkstationWasFirst();
    void nevKeres();
    void md5_data();
    void md5();
    void listaFeltolt();
    void sablonKitolt();
    void hataroltBetoltMixedSeparatorsAndShortLines();
    void hataroltBetoltTypes();
    void hataroltBetoltEmptyHeaderColumnShifts();
    void hataroltBetoltWindows1250File();
    void hataroltBetoltStopsAtFailingRow();
    void hataroltSorok();
    void hataroltSorokEmptyDataSet();

private:
    // Writes content byte for byte to a new file in the temporary directory and returns its path.
    // The counter names the files import1.csv, import2.csv and so on. If the file cannot be opened
    // or is written short, qFatal stops the whole run.
    QString fajl(const QByteArray& content);
    QVariant ertek(const QString& sql) const { return m_db->value(sql); }
    // Created in init and released in cleanup, the database before the directory.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Never reset, so file numbers keep rising across test functions; each test still writes into
    // a fresh directory.
    int m_fajlok = 0;
};

void TstKozosDB::init() {
    m_db = std::make_unique<TestDatabase>(QStringLiteral("kdb"));
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstKozosDB::cleanup() {
    m_db.reset();
    m_dir.reset();
}

QString TstKozosDB::fajl(const QByteArray& content) {
    const QString path = m_dir->filePath(QStringLiteral("import%1.csv").arg(++m_fajlok));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TstKozosDB::kovetkezoAzon() {
    // An empty table gives 1. With keys 1, 2 and 7 the result is the largest key plus one, 8.
    // Counting on ugyfelkod in table ugyfel skips the NULL, so 41 gives 42.
    QCOMPARE(KozosDB::KovetkezoAzon(QStringLiteral("ugyfel")), 1);
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfelkod) VALUES (1, 40), (2, 41), (7, NULL)"));
    QCOMPARE(KozosDB::KovetkezoAzon(QStringLiteral("ugyfel")), 8);
    QCOMPARE(KozosDB::KovetkezoAzon(QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel")), 42);
    // Names are the program's own: anything else is refused before reaching the server.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba, KozosDB::KovetkezoAzon(QStringLiteral("ugyfel"),
                                                                 QStringLiteral("ugyfel; DROP TABLE konyv")));
}

void TstKozosDB::nevKeres() {
    m_db->exec(QStringLiteral("INSERT INTO kiado (kiado, kiado_nev, tipus) VALUES (5, 'Móra', 1)"));
    // Key 5 finds its kiado_nev. The missing key 6 gives the third argument when one is passed,
    // and an empty string otherwise.
    QCOMPARE(KozosDB::NevKeres(5, QStringLiteral("kiado")), QStringLiteral("Móra"));
    QCOMPARE(KozosDB::NevKeres(6, QStringLiteral("kiado"), QStringLiteral("nincs")), QStringLiteral("nincs"));
    QCOMPARE(KozosDB::NevKeres(6, QStringLiteral("kiado")), QString());
}

void TstKozosDB::md5_data() {
    // The rows cover the empty string, a CR LF pair, backslashes and quotes, and characters that
    // take more than one byte in UTF-8.
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << "jelszo123";
    QTest::newRow("empty") << "";
    QTest::newRow("accented") << "Árvíztűrő tükörfúrógép";
    QTest::newRow("quote, backslash, line break") << "O'Brien \\ a\r\nb\\";
    QTest::newRow("outside latin-2") << "ÿ€😀";
}

void TstKozosDB::md5() {
    QFETCH(QString, text);
    // Md5 must equal Qt's MD5 of the UTF-8 bytes in lowercase hex. It must also equal the server's
    // MD5() of the same text sent as a bound value, so hashes made in the program and on the
    // server agree.
    const QString digest = KozosDB::Md5(text);
    QCOMPARE(digest,
             QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()));
    QSqlQuery q(m_db->db());
    q.prepare(QStringLiteral("SELECT MD5(?)"));
    q.addBindValue(text);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(digest, q.value(0).toString());
}

void TstKozosDB::listaFeltolt() {
    QStringList l{QStringLiteral("első")};
    // Existing items stay in front: the six type names are appended after "első" in tipus order.
    KozosDB::ListaFeltolt(l, QStringLiteral("SELECT tipus_nev FROM tipus ORDER BY tipus;"));
    QCOMPARE(l, (QStringList{"első", "Könyv", "Zene", "Videó", "Kotta", "Folyóirat", "Egyéb"}));
    // A NULL becomes an empty string, so 7 + 2 gives 9 items, with the empty one at index 7.
    KozosDB::ListaFeltolt(l, QStringLiteral("SELECT NULL UNION ALL SELECT 'x'"));
    QCOMPARE(l.size(), 9);
    QCOMPARE(l[7], QString());
    QCOMPARE(l[8], QStringLiteral("x"));
    // The unknown column makes the statement fail, and ListaFeltolt reports that as LapindaHiba.
    QVERIFY_THROWS_EXCEPTION(LapindaHiba,
                             KozosDB::ListaFeltolt(l, QStringLiteral("SELECT nincs FROM tipus")));
}

void TstKozosDB::sablonKitolt() {
    m_db->exec(QStringLiteral("INSERT INTO konyv (konyv, cim, szerzo, isbn, dat_beszerzes) VALUES "
                              "(12, 'Egri csillagok', 'Gárdonyi Géza', NULL, '2024-03-05')"));
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT konyv, cim, szerzo, isbn, dat_beszerzes FROM konyv"));
    ds.nyit();
    // Field names match in any case inside <>, [], {} and %%. The NULL isbn becomes empty and the
    // date is written as yyyy.MM.dd. The unknown name <x> is left as it stands.
    QCOMPARE(
        KozosDB::SablonKitolt(ds, QStringLiteral("<CIM>|[szerzo]|{konyv}|%Cim%|<isbn>|[dat_beszerzes]|<x>")),
        QStringLiteral("Egri csillagok|Gárdonyi Géza|12|Egri csillagok||2024.03.05|<x>"));
}

void TstKozosDB::hataroltBetoltMixedSeparatorsAndShortLines() {
    // The header splits on ';', '|' and tab alike. Names match columns regardless of case and
    // surrounding spaces. The value zz under nincsilyen, which names no column, is dropped without
    // an error.
    const QString f = fajl("ISBN;Cim|szerzo\tKiado_nev ; nincsilyen;tartalom\r\n"
                           "963-1;Egri csillagok|Gárdonyi Géza\tMóra;zz;memo\r\n"
                           "\r\n"
                           " 963-2 ; A Pál utcai fiúk \r\n"
                           "963-3;|Szerző \\ 'idéző'\n");
    // The return value is the number of rows stored. Four data lines, one of them blank, give 3
    // rows, and the last line ends with LF alone.
    QCOMPARE(KozosDB::HataroltBetolt(f, QStringLiteral("konyvimp")), 3);
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM konyvimp")).toInt(), 3);
    QSqlQuery q = m_db->exec(
        QStringLiteral("SELECT isbn, cim, szerzo, kiado_nev, tartalom FROM konyvimp ORDER BY isbn"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("963-1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Egri csillagok"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Gárdonyi Géza"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("Móra"));
    QVERIFY(q.value(4).isNull()); // memo columns are not imported
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("963-2")); // trimmed
    QCOMPARE(q.value(1).toString(), QStringLiteral("A Pál utcai fiúk"));
    QVERIFY(q.value(2).isNull()); // short line: the rest stays unset
    QVERIFY(q.value(3).isNull());
    QVERIFY(q.next());
    QVERIFY(q.value(1).isNull()); // empty field: unset
    QCOMPARE(q.value(2).toString(), QStringLiteral("Szerző \\ 'idéző'"));
    // HEX compares the stored bytes with the UTF-8 bytes of the text, so the backslash and quotes
    // reach the column unchanged and unescaped.
    QCOMPARE(ertek(QStringLiteral("SELECT HEX(szerzo) FROM konyvimp WHERE isbn = '963-3'")).toString(),
             QString::fromLatin1(QStringLiteral("Szerző \\ 'idéző'").toUtf8().toHex().toUpper()));
}

void TstKozosDB::hataroltBetoltTypes() {
    // Integer, decimal and date columns through the Seged parsers; unreadable values as they say.
    const QString f = fajl("ugyfel;ugyfel_nev;ugyfelkod;dat_szul;dat_belep;osztaly2\n"
                           "1;Kiss Anna;1 000;20240305;3/5/2024;b\n"
                           "2;Nagy Béla;12,5;2024.3.5;x;\n");
    // "1 000" reads as 1000. "20240305" and "3/5/2024" both read as 2024-03-05, so the slash form
    // puts the month first.
    QCOMPARE(KozosDB::HataroltBetolt(f, QStringLiteral("ugyfel")), 2);
    QSqlQuery q =
        m_db->exec(QStringLiteral("SELECT ugyfelkod, dat_szul, dat_belep, osztaly2, torolve FROM ugyfel "
                                  "ORDER BY ugyfel"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1000);
    QCOMPARE(q.value(1).toDate(), QDate(2024, 3, 5));
    QCOMPARE(q.value(2).toDate(), QDate(2024, 3, 5));
    QCOMPARE(q.value(3).toString(), QStringLiteral("b"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("N")); // the column's default
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0); // "12,5" is no integer
    QVERIFY(q.value(1).isNull());    // eight characters are always read as yyyymmdd
    QVERIFY(q.value(2).isNull());

    // A space before the thousands and a decimal comma give 1234.50; "abc" stores 0.00, and "-7"
    // keeps its sign.
    const QString g = fajl("isbn;ar_vesz;ar_elad;kotetszam\nx;1 234,5;abc;-7\n");
    QCOMPARE(KozosDB::HataroltBetolt(g, QStringLiteral("konyvimp")), 1);
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(ar_vesz, '/', ar_elad, '/', kotetszam) FROM konyvimp"))
                 .toString(),
             QStringLiteral("1234.50/0.00/-7"));
}

void TstKozosDB::hataroltBetoltEmptyHeaderColumnShifts() {
    // The empty header name is dropped and the names after it shift left. cim takes A, szerzo
    // takes B, and C has no column.
    const QString f = fajl("cim;;szerzo\nA;B;C\n");
    KozosDB::HataroltBetolt(f, QStringLiteral("konyvimp"));
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(cim, '/', szerzo) FROM konyvimp")).toString(),
             QStringLiteral("A/B"));
}

void TstKozosDB::hataroltBetoltWindows1250File() {
    // An export of the earlier, Windows version: not UTF-8.
    const QByteArray text = Seged::Cp1250re(QStringLiteral("cim;szerzo\nŐszi fűzfa;Árvíztűrő Ödön\n"));
    // The stored text equals the original, so the import has to read these Windows-1250 bytes in
    // that code page rather than as UTF-8.
    KozosDB::HataroltBetolt(fajl(text), QStringLiteral("konyvimp"));
    QCOMPARE(ertek(QStringLiteral("SELECT CONCAT(cim, '/', szerzo) FROM konyvimp")).toString(),
             QStringLiteral("Őszi fűzfa/Árvíztűrő Ödön"));
}

void TstKozosDB::hataroltBetoltStopsAtFailingRow() {
    // azonosito holds 15 characters: the second row is refused, the first stays, the third never comes.
    const QString f = fajl("azonosito;cim\nA1;egy\nTIZENHAT-KARAKTER;ketto\nA3;harom\n");
    try {
        KozosDB::HataroltBetolt(f, QStringLiteral("konyvimp"));
        QFAIL("no exception");
    } catch (const LapindaHiba& e) {
        // The server's error number appears in parentheses in the message.
        QVERIFY2(e.message().contains(QStringLiteral("(1406)")), qPrintable(e.message()));
    }
    QCOMPARE(ertek(QStringLiteral("SELECT GROUP_CONCAT(cim) FROM konyvimp")).toString(),
             QStringLiteral("egy"));
    // A file that does not exist also ends in LapindaHiba.
    QVERIFY_THROWS_EXCEPTION(
        LapindaHiba,
        KozosDB::HataroltBetolt(m_dir->filePath(QStringLiteral("nincs.csv")), QStringLiteral("konyvimp")));
}

void TstKozosDB::hataroltSorok() {
    m_db->exec(QStringLiteral("INSERT INTO ugyfel (ugyfel, ugyfel_nev, megjegyzes, dat_belep) VALUES "
                              "(1, 'Kiss; Anna', NULL, '2024-03-05'), (2, 'Nagy Béla', 'a;b;c', NULL)"));
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT ugyfel, ugyfel_nev, megjegyzes, dat_belep FROM ugyfel ORDER BY ugyfel"));
    ds.nyit();
    ds.utolso();

    QStringList l{QStringLiteral("megvolt")};
    // With a tab separator and the skip list "megjegyzes;x", the header names only the three kept
    // fields, and every line ends with the separator. A ';' inside a value becomes ',', NULL
    // becomes empty and dates are written as yyyy.MM.dd. With the second flag set, each data line
    // starts with one more field, 1 and 2 here, that the header does not name.
    KozosDB::HataroltSorok(ds, l, true, true, false, QStringLiteral("\t"), QStringLiteral("megjegyzes;x"));
    QCOMPARE(l, (QStringList{"megvolt", "ugyfel\tugyfel_nev\tdat_belep\t", "1\t1\tKiss, Anna\t2024.03.05\t",
                             "2\t2\tNagy Béla\t\t"}));
    // Counting from 1, the last of the two rows is position 2.
    QCOMPARE(ds.pozicio(), 2); // the current row stays

    l.clear();
    // With no header, no extra leading field and an empty skip list, megjegyzes is written as
    // well, and its "a;b;c" comes out as "a,b,c".
    KozosDB::HataroltSorok(ds, l, false, false, true, QStringLiteral(";"), QString());
    QCOMPARE(l, (QStringList{"1;Kiss, Anna;;2024.03.05;", "2;Nagy Béla;a,b,c;;"}));
}

void TstKozosDB::hataroltSorokEmptyDataSet() {
    Adathalmaz ds;
    ds.setSql(QStringLiteral("SELECT ugyfel, ugyfel_nev FROM ugyfel"));
    ds.nyit();
    QStringList l;
    KozosDB::HataroltSorok(ds, l, true, false, false, QStringLiteral(";"), QString());
    // An empty data set still yields the header line.
    QCOMPARE(l, QStringList{QStringLiteral("ugyfel;ugyfel_nev;")});
}

// Two connections to the same library: the other workstation stores a row under the key this one
// has just computed, twice. The third key is stored; an error that is no duplicate key is not
// retried.
void TstKozosDB::computedKeyIsTakenAgainWhenAnotherWorkstationWasFirst() {
    // Key 1 is taken beforehand, so the first computed key is 2.
    m_db->exec(QStringLiteral("INSERT INTO naplo (naplo, felhasznalo) VALUES (1, 'regi')"));
    {
        // A clone of the default connection acts as the second workstation.
        QSqlDatabase masik = QSqlDatabase::cloneDatabase(QSqlDatabase::database(), QStringLiteral("masik"));
        QVERIFY(masik.open());
        QList<int> kulcsok;
        // KulccsalBeszur calls the lambda with a computed key and gets back the insert's
        // QSqlError. On the first two calls the other connection stores that key first, so the
        // lambda's insert hits a duplicate key and a new key is computed: 2, then 3, then 4, which
        // is stored and returned.
        const int tarolt = KozosDB::KulccsalBeszur(QStringLiteral("naplo"), QString(), [&](int kulcs) {
            kulcsok << kulcs;
            if (kulcsok.size() <= 2) {
                QSqlQuery o(masik);
                if (!o.exec(QStringLiteral("INSERT INTO naplo (naplo, felhasznalo) VALUES (%1, 'masik')")
                                .arg(kulcs)))
                    qFatal("the other workstation's insert failed");
            }
            QSqlQuery q;
            q.prepare(QStringLiteral("INSERT INTO naplo (naplo, felhasznalo) VALUES (?, 'en')"));
            q.addBindValue(kulcs);
            q.exec();
            return q.lastError();
        });
        QCOMPARE(kulcsok, (QList<int>{2, 3, 4}));
        QCOMPARE(tarolt, 4);
        QCOMPARE(m_db->value(QStringLiteral("SELECT GROUP_CONCAT(felhasznalo ORDER BY naplo) FROM naplo"))
                     .toString(),
                 QStringLiteral("regi,masik,masik,en"));

        int hivasok = 0;
        bool dobott = false;
        try {
            // nincs_ilyen is not a column, so the insert fails with 1054; the exception carries
            // that number and the lambda has run once.
            KozosDB::KulccsalBeszur(QStringLiteral("naplo"), QString(), [&](int kulcs) {
                ++hivasok;
                QSqlQuery q;
                q.exec(QStringLiteral("INSERT INTO naplo (naplo, nincs_ilyen) VALUES (%1, 1)").arg(kulcs));
                return q.lastError();
            });
        } catch (const LapindaHiba& e) {
            dobott = true;
            QCOMPARE(e.hibaszam(), 1054);
        }
        QVERIFY(dobott);
        QCOMPARE(hivasok, 1);
    }
    // Called after the block, once no QSqlDatabase object for "masik" is left in scope.
    QSqlDatabase::removeDatabase(QStringLiteral("masik"));
}

QTEST_GUILESS_MAIN(TstKozosDB)
#include "tst_kozosdb.moc"
