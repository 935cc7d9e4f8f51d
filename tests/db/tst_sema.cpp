// The library database as the program needs it: objects, seed rows, Hungarian text.
#include "support/TestDatabase.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::TestDatabase;

// Both slots open a TestDatabase from the tag "sema" and query what that database already holds,
// without inserting anything.
class TstSema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyObjectExists();
    void seedRows();
};

// Each name must occur exactly once in information_schema.TABLES for the current database; views
// are listed there too, so the three vw_ names are checked alongside the tables.
void TstSema::everyObjectExists() {
    TestDatabase t(QStringLiteral("sema"));
    const QStringList tables{
        "konyv",  "ugyfel",     "kiado",      "targykor",     "mufaj",       "minoseg",  "sorozat",
        "nyelv",  "szerzo",     "polc",       "beszallito",   "selejtok",    "szakjel",  "irsz",
        "tipus",  "beallit",    "tulajdonos", "verzio",       "felhasznalo", "naplo",    "ugyftipus",
        "fiztip", "ugyfel_fiz", "kolcsonzes", "kolcsstat",    "megj",        "konyvimp", "web_szoveg",
        "uzenet", "vw_konyv",   "vw_ugyfel",  "vw_tulajdonos"};
    for (const QString& table : tables)
        QVERIFY2(t.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND TABLE_NAME = '%1'")
                             .arg(table))
                         .toInt() == 1,
                 qPrintable(table));
    // The stored procedures are looked up in the same way in information_schema.ROUTINES.
    const QStringList procs{"sp_kolcsonad", "sp_visszavesz", "sp_hosszabbit",   "sp_tobb",
                            "sp_betoltes",  "sp_kolcsonzes", "sp_kolcsstat_add"};
    for (const QString& p : procs)
        QVERIFY2(
            t.value(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
                                   "DATABASE() AND ROUTINE_NAME = '%1'")
                        .arg(p))
                    .toInt() == 1,
            qPrintable(p));
}

void TstSema::seedRows() {
    TestDatabase t(QStringLiteral("sema"));
    // The highest verzio value must equal this exact string.
    QCOMPARE(t.value("SELECT MAX(verzio) FROM verzio").toString(), QStringLiteral("24.0.0.52"));
    // At least six tipus rows must exist; more are allowed.
    QVERIFY(t.value("SELECT COUNT(*) FROM tipus").toInt() >= 6);
}

QTEST_GUILESS_MAIN(TstSema)
#include "tst_sema.moc"
