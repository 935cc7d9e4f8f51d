/*
 * Checks every base table of a library database and repairs the faulty ones. ellenoriz first
 * refuses a missing, empty or foreign database through SchemaLoader::allapot, then lists the
 * tables over one scoped connection. Each table goes through CHECK TABLE via futtat. A failing
 * table gets REPAIR TABLE, or an ALTER TABLE … FORCE rebuild when the engine reports it cannot
 * repair, and is then checked again. Progress goes to the optional callback once per table, and
 * osszegzes turns the counts into a one-line summary.
 */
#include "TablaJavito.h"

#include "SchemaLoader.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace maint::TablaJavito {

namespace {

// Wraps a name in backticks and doubles any backtick inside it, so a`b becomes `a``b`; used for
// both the database and table parts.
QString azonosito(const QString& nev) {
    return QLatin1Char('`') + QString(nev).replace(QLatin1Char('`'), QStringLiteral("``")) + QLatin1Char('`');
}

struct Valasz {
    bool rendben = true;
    bool nemTamogatott = false;
    QString szoveg; // the server's messages that are not a plain OK
};

// Runs CHECK / REPAIR TABLE and reads its result rows (Table, Op, Msg_type, Msg_text).
Valasz futtat(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw MaintError(q.lastError().text());
    Valasz v;
    QStringList uzenetek;
    while (q.next()) {
        const QString tipus = q.value(2).toString().toLower();
        const QString szoveg = q.value(3).toString();
        // This row only says the engine cannot repair, so it is skipped: it neither fails the
        // result nor joins the messages.
        if (szoveg.contains(QLatin1String("doesn't support repair"), Qt::CaseInsensitive)) {
            v.nemTamogatott = true;
            continue;
        }
        if (tipus == QLatin1String("error")) v.rendben = false;
        // A status row fails the table unless it is OK or "up to date"; note and warning rows
        // never fail it.
        if (tipus == QLatin1String("status") &&
            szoveg.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0 &&
            !szoveg.contains(QLatin1String("up to date"), Qt::CaseInsensitive))
            v.rendben = false;
        if (szoveg.compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0) uzenetek << szoveg;
    }
    v.szoveg = uzenetek.join(QStringLiteral("; "));
    return v;
}

} // namespace

Eredmeny ellenoriz(const ServerLogin& login, const QString& database, const Jelzo& jelez) {
    switch (SchemaLoader(login).allapot(database)) {
    case SchemaLoader::Allapot::Hianyzik:
    case SchemaLoader::Allapot::Ures:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis nem létezik, vagy még üres.").arg(database),
                         Hibafajta::NincsAdatbazis);
    case SchemaLoader::Allapot::Idegen:
        throw MaintError(
            QStringLiteral("A(z) %1 adatbázis nem Lapinda adatbázis, nem módosítom.").arg(database),
            Hibafajta::Idegen);
    // Databases of our version, an older one and a newer one all go on to the check.
    default:
        break;
    }
    Kapcsolat k(login, database);
    QStringList tablak;
    {
        QSqlQuery q(k.db());
        q.prepare(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                 "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"));
        q.addBindValue(database);
        if (!q.exec()) throw MaintError(q.lastError().text());
        while (q.next())
            tablak << q.value(0).toString();
    }
    Eredmeny e;
    const QString db = azonosito(database);
    for (const QString& t : std::as_const(tablak)) {
        const QString nev = db + QLatin1Char('.') + azonosito(t);
        // Counted before the check, so e.tablak is the 1-based position of this table that jelez
        // receives together with the total.
        ++e.tablak;
        const Valasz elso = futtat(k.db(), QStringLiteral("CHECK TABLE %1").arg(nev));
        if (elso.rendben) {
            if (jelez)
                jelez(e.tablak, int(tablak.size()),
                      elso.szoveg.isEmpty() ? QStringLiteral("%1: rendben").arg(t)
                                            : QStringLiteral("%1: rendben (%2)").arg(t, elso.szoveg));
            continue;
        }
        ++e.hibas;
        const Valasz javitas = futtat(k.db(), QStringLiteral("REPAIR TABLE %1").arg(nev));
        if (javitas.nemTamogatott) {
            // InnoDB cannot repair in place; rebuilding the table from its readable rows is its repair.
            QSqlQuery q(k.db());
            if (!q.exec(QStringLiteral("ALTER TABLE %1 FORCE").arg(nev))) {
                if (jelez)
                    jelez(e.tablak, int(tablak.size()),
                          QStringLiteral("%1: HIBÁS (%2), az újraépítés nem sikerült: %3")
                              .arg(t, elso.szoveg, q.lastError().text()));
                // After a failed rebuild the table stays counted in hibas, not in javitott, and no
                // second check runs.
                continue;
            }
        }
        // The second check alone decides whether the table counts as repaired, after REPAIR or
        // after a successful rebuild.
        const Valasz utana = futtat(k.db(), QStringLiteral("CHECK TABLE %1").arg(nev));
        if (utana.rendben) ++e.javitott;
        if (jelez)
            jelez(e.tablak, int(tablak.size()),
                  utana.rendben ? QStringLiteral("%1: hibás volt (%2), kijavítva").arg(t, elso.szoveg)
                                : QStringLiteral("%1: HIBÁS (%2), a javítás nem sikerült: %3")
                                      .arg(t, elso.szoveg, utana.szoveg));
    }
    return e;
}

QString osszegzes(const Eredmeny& e) {
    // Example: 12 tables, 2 faulty and 1 repaired give "12 tábla ellenőrizve: 2 hibás, ebből 1
    // kijavítva."
    if (e.hibas == 0) return QStringLiteral("%1 tábla ellenőrizve, mind rendben.").arg(e.tablak);
    return QStringLiteral("%1 tábla ellenőrizve: %2 hibás, ebből %3 kijavítva.")
        .arg(e.tablak)
        .arg(e.hibas)
        .arg(e.javitott);
}

} // namespace maint::TablaJavito
