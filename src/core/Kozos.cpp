/*
 * Builds the defaults of a new item, resolves lookup-table names to keys (inserting a missing
 * name), and reads member names, loan periods, picture paths and tab media types. Every query runs
 * on the default connection, through KozosDB or a QSqlQuery, and a server failure is thrown as
 * LapindaHiba. TorzsadatKulcs first checks the table name with SqlAzonosito, because the name is
 * spliced into SQL. It then looks the name up, inserts it and looks it up again, in that order.
 */
#include "core/Kozos.h"

#include "core/Beall.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SqlAzonosito.h"

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Kozos {

int UjTetelAlapertek(QVariantMap& tetel, int tipus) {
    // The number is MAX(konyv)+1 as read at this moment, through KovetkezoAzon; nothing is
    // reserved on the server by reading it.
    const int konyv = KozosDB::KovetkezoAzon(QStringLiteral("konyv"));
    tetel.insert(QStringLiteral("konyv"), konyv);
    tetel.insert(QStringLiteral("tipus"), tipus);
    // Every lookup key and both prices start at 0.
    for (const char* nulla : {"kiado", "kiadas", "targykor", "nyelv", "mufaj", "minoseg", "sorozat", "polc",
                              "ugyfel", "kolcsonzes", "ar_elad", "ar_vesz"})
        tetel.insert(QString::fromLatin1(nulla), 0);
    tetel.insert(QStringLiteral("kotetszam"), 1);
    tetel.insert(QStringLiteral("dat_beszerzes"), QDate::currentDate());
    tetel.insert(QStringLiteral("polcon"), QStringLiteral("I"));
    tetel.insert(QStringLiteral("torolve"), QStringLiteral("N"));
    tetel.insert(QStringLiteral("elojegyez"), QStringLiteral("N"));
    tetel.insert(QStringLiteral("megvasarolhato"), QStringLiteral("N"));
    tetel.insert(QStringLiteral("kolcsonozheto"), QStringLiteral("I"));
    // The loan period is the settings' default, the same for every media type.
    tetel.insert(QStringLiteral("kolcsido"), Beall.alapkolcsido);
    return konyv;
}

namespace {

// These two lists are looked up and inserted without a tipus condition or column; every other list
// is filtered by media type.
bool kozosLista(const QString& oszlop) {
    return oszlop == QLatin1String("polc") || oszlop == QLatin1String("beszallito");
}

// With oszlop "kiado", a quoted literal L and tipus 2 this gives: SELECT kiado FROM kiado WHERE
// (kiado_nev=L) AND (tipus = 2); for "polc" the tipus condition is left out.
QString keresoSql(const QString& oszlop, const QString& nevLiteral, int tipus) {
    QString sql = QStringLiteral("SELECT ") + oszlop + QStringLiteral(" FROM ") + oszlop +
                  QStringLiteral(" WHERE (") + oszlop + QStringLiteral("_nev=") + nevLiteral +
                  QStringLiteral(")");
    if (!kozosLista(oszlop))
        sql += QStringLiteral(" AND (tipus = ") + QString::number(tipus) + QStringLiteral(")");
    return sql + QStringLiteral(";");
}

} // namespace

int TorzsadatKulcs(const QString& oszlop, const QString& szoveg, int tipus) {
    // An empty text sends no query and inserts nothing.
    if (szoveg.isEmpty()) return -1;
    // Throws before any SQL is sent when the table name is not a plain identifier.
    SqlAzonosito::ellenoriz(oszlop);
    const QString n = Seged::SqlSzoveg(szoveg);
    int kulcs = KozosDB::SqlEgesz(keresoSql(oszlop, n, tipus), -1);
    if (kulcs != -1) return kulcs;

    // The new row's key is the one the server gave it on this connection (not the table's
    // largest key, which may already be another workstation's row).
    const QString insert = kozosLista(oszlop)
                               ? QStringLiteral("INSERT IGNORE INTO ") + oszlop + QStringLiteral(" (") +
                                     oszlop + QStringLiteral("_nev) VALUES (") + n + QStringLiteral(");")
                               : QStringLiteral("INSERT IGNORE INTO ") + oszlop + QStringLiteral(" (") +
                                     oszlop + QStringLiteral("_nev,tipus) VALUES (") + n +
                                     QStringLiteral(",") + QString::number(tipus) + QStringLiteral(");");
    // The insert runs on the same default connection that KozosDB uses, so lastInsertId belongs to
    // this statement.
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(insert)) throw LapindaHiba::sqlbol(q.lastError());
    // INSERT IGNORE reports one affected row when it stored the row and none when it skipped it;
    // only a positive id is accepted as the new key.
    if (q.numRowsAffected() == 1) {
        const QVariant id = q.lastInsertId();
        if (id.isValid() && id.toInt() > 0) return id.toInt();
    }
    // Ignored: another workstation added the same name meanwhile, or the name is longer than the
    // column and an earlier insert stored it shortened.
    kulcs = KozosDB::SqlEgesz(keresoSql(oszlop, n, tipus), -1);
    if (kulcs != -1) return kulcs;
    // The declared length of the name column, read from information_schema; 0 when it cannot be
    // read, which ends the search with -1.
    const int hossz = KozosDB::SqlEgesz(
        QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND TABLE_NAME = ") +
            Seged::SqlSzoveg(oszlop) + QStringLiteral(" AND COLUMN_NAME = ") +
            Seged::SqlSzoveg(oszlop + QStringLiteral("_nev")) + QStringLiteral(";"),
        0);
    // For a 40-character column and a 45-character name, the first 40 characters are looked up.
    if (hossz > 0 && szoveg.size() > hossz)
        return KozosDB::SqlEgesz(keresoSql(oszlop, Seged::SqlSzoveg(szoveg.left(hossz)), tipus), -1);
    // -1 here means the name was neither found nor stored.
    return -1;
}

// The key is written even when it is -1 (an empty or unresolved name).
int TorzsadatAzon(QVariantMap& tetel, const QString& oszlop, const QString& szoveg, int tipus) {
    const int kulcs = TorzsadatKulcs(oszlop, szoveg, tipus);
    tetel.insert(oszlop, kulcs);
    return kulcs;
}

// The id reaches SQL through QString::number, so no quoting is involved; a missing row gives the
// empty default.
QString TagTipusNev(int id) {
    return KozosDB::SqlErtek(QStringLiteral("SELECT ugyftipus_nev FROM ugyftipus WHERE ugyftipus=") +
                                 QString::number(id) + QStringLiteral(";"),
                             QString());
}

QString TagNev(int id) {
    return KozosDB::SqlErtek(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=") +
                                 QString::number(id) + QStringLiteral(";"),
                             QString());
}

// Both a missing item and a NULL kolcsido give 0, because SqlEgesz maps NULL to 0.
int TetelKolcsIdo(int id) {
    return KozosDB::SqlEgesz(QStringLiteral("SELECT kolcsido FROM konyv WHERE konyv=") + QString::number(id) +
                                 QStringLiteral(";"),
                             0);
}

namespace {
// For sorszam 1 and id 123 this gives <folder>/kep1-0000123.jpg. The id is padded to at least 7
// digits, and cleanPath drops a trailing separator of the folder, so there is no double slash.
QString kepUtvonal(int sorszam, int id) {
    return QDir::cleanPath(Beall.Pictures) + QStringLiteral("/kep%1-").arg(sorszam) +
           QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0')) + QStringLiteral(".jpg");
}
} // namespace

QString Kep1Utvonal(int id) {
    return kepUtvonal(1, id);
}

QString Kep2Utvonal(int id) {
    return kepUtvonal(2, id);
}

// 0 when no tab has this index.
int FulTipus(int tabIndex) {
    return KozosDB::SqlEgesz(QStringLiteral("SELECT tipus FROM tipus WHERE tabindex = ") +
                                 QString::number(tabIndex) + QStringLiteral(";"),
                             0);
}

} // namespace Kozos
