#include "Visszaallitas.h"

#include "SchemaLoader.h"
#include "ZipArchiv.h"
#include "core/SqlAzonosito.h"
#include "core/Verzio.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <optional>

namespace maint {

namespace {

// The single-quoted literals of an INSERT's VALUES part, unescaped.
QStringList literalok(const QByteArray& sql) {
    QStringList l;
    const int values = sql.toUpper().indexOf("VALUES");
    if (values < 0) return l;
    QByteArray akt;
    bool benne = false;
    for (qsizetype i = values; i < sql.size(); ++i) {
        const char c = sql[i];
        if (!benne) {
            if (c == '\'') {
                benne = true;
                akt.clear();
            }
            continue;
        }
        if (c == '\\' && i + 1 < sql.size()) {
            akt += sql[++i];
        } else if (c == '\'') {
            if (i + 1 < sql.size() && sql[i + 1] == '\'') {
                akt += '\'';
                ++i;
            } else {
                benne = false;
                l << QString::fromUtf8(akt);
            }
        } else {
            akt += c;
        }
    }
    return l;
}

// Lines a full dump made with --databases carries to choose its own database: the restore goes
// into the database it was told, whatever the dump was taken from.
bool sajatAdatbazisSor(const char* p, qsizetype n) {
    auto kezd = [&](const char* s) {
        const qsizetype h = qsizetype(qstrlen(s));
        return n >= h && qstrncmp(p, s, size_t(h)) == 0;
    };
    return kezd("CREATE DATABASE ") || kezd("USE `");
}

} // namespace

QByteArray DumpSzuro::darab(const QByteArray& darab) {
    m_maradek += darab;
    const qsizetype vege = m_maradek.lastIndexOf('\n') + 1;
    QByteArray ki;
    qsizetype i = 0;
    while (i < vege) {
        const qsizetype nl = m_maradek.indexOf('\n', i);
        const qsizetype hossz = nl - i + 1;
        const char* s = m_maradek.constData() + i;
        if ((*s != 'C' && *s != 'U') || !sajatAdatbazisSor(s, hossz)) ki.append(s, hossz);
        i = nl + 1;
    }
    m_maradek.remove(0, vege);
    return ki;
}

QByteArray DumpSzuro::vege() {
    QByteArray ki;
    if (!m_maradek.isEmpty() && !sajatAdatbazisSor(m_maradek.constData(), m_maradek.size())) ki = m_maradek;
    m_maradek.clear();
    return ki;
}

Visszaallitas::Visszaallitas(ServerLogin login) : m_login(std::move(login)) {}
Visszaallitas::~Visszaallitas() = default;

const QStringList& Visszaallitas::alapTablak() {
    static const QStringList l{QStringLiteral("beallit"), QStringLiteral("tipus"),
                               QStringLiteral("tulajdonos"), QStringLiteral("verzio")};
    return l;
}

Visszaallitas::Mentes Visszaallitas::elemez(const QString& fajl, const Haladas& haladas) {
    Mentes m;
    m.fajl = fajl;
    m.sqlFajl = fajl;
    if (!QFileInfo(fajl).isFile()) throw MaintError(QStringLiteral("A mentés nem található: %1").arg(fajl));
    if (fajl.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        if (haladas) haladas(QStringLiteral("Kibontás"), 0, 0);
        // The unpacked dump holds every member's data: a folder only the owner may enter.
        m_mappa = std::make_unique<QTemporaryDir>();
        if (!m_mappa->isValid()) throw MaintError(QStringLiteral("Nem hozható létre ideiglenes mappa."));
        m.sqlFajl = ZipArchiv::kibont(fajl, m_mappa->path());
    }
    QFile f(m.sqlFajl);
    if (!f.open(QIODevice::ReadOnly))
        throw MaintError(QStringLiteral("A mentés nem olvasható: %1 (%2)").arg(m.sqlFajl, f.errorString()));
    m.meret = f.size();

    const QByteArray eleje = f.peek(8192);
    if (eleje.contains("-- MariaDB dump") || eleje.contains("-- MySQL dump"))
        m.fajta = Fajta::Teljes;
    else if (eleje.startsWith("SET NAMES utf8mb4;\n") && (eleje.contains("\nTRUNCATE ") || f.size() < 8192))
        m.fajta = Fajta::Sajat;
    else
        throw MaintError(
            QStringLiteral("A fájl nem a program mentése és nem is teljes (mariadb-dump) mentés: %1")
                .arg(QFileInfo(fajl).fileName()));

    // The version: the rows of the `verzio` table's INSERT statements.
    static const QRegularExpression verzioInsert(
        QStringLiteral("^INSERT\\s+(IGNORE\\s+)?INTO\\s+`?verzio`?\\s"),
        QRegularExpression::CaseInsensitiveOption);
    QByteArray utasitas;
    bool gyujt = false;
    qint64 olvasott = 0;
    while (!f.atEnd()) {
        const QByteArray sor = f.readLine();
        olvasott += sor.size();
        if (haladas && (olvasott & 0xFFFFF) < sor.size())
            haladas(QStringLiteral("Elemzés"), olvasott, m.meret);
        if (!gyujt) {
            if (sor.size() < 7 || (sor[0] != 'I' && sor[0] != 'i')) continue;
            if (!verzioInsert.match(QString::fromUtf8(sor.left(64))).hasMatch()) continue;
            gyujt = true;
            utasitas.clear();
        }
        utasitas += sor;
        if (sor.trimmed().endsWith(';')) {
            gyujt = false;
            for (const QString& v : literalok(utasitas))
                if (m.verzio.isEmpty() || SchemaLoader::verzioHasonlit(v, m.verzio) > 0) m.verzio = v;
        }
    }
    return m;
}

Visszaallitas::Cel Visszaallitas::celAllapot(const QString& adatbazis) const {
    SchemaLoader loader(m_login);
    QString verzio;
    switch (loader.allapot(adatbazis, &verzio)) {
    case SchemaLoader::Allapot::Hianyzik:
        return Cel::Uj;
    case SchemaLoader::Allapot::Ures:
        return Cel::Ures;
    case SchemaLoader::Allapot::Idegen:
        throw MaintError(
            QStringLiteral("A(z) %1 adatbázis nem a program adatbázisa: ebbe nem állítható vissza mentés.")
                .arg(adatbazis),
            Hibafajta::Idegen);
    case SchemaLoader::Allapot::EltereVerzio:
    case SchemaLoader::Allapot::UjabbVerzio:
        throw MaintError(
            QStringLiteral("A(z) %1 adatbázis verziója (%2) nem a programé (%3): ebbe nem állítható "
                           "vissza mentés.")
                .arg(adatbazis, verzio, Lapinda::ProgramVerzio),
            Hibafajta::MasVerzio);
    case SchemaLoader::Allapot::AzonosVerzio:
        break;
    }
    Kapcsolat c(m_login, adatbazis);
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                           "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME")))
        throw MaintError(q.lastError().text());
    QStringList tablak;
    while (q.next())
        tablak << q.value(0).toString();
    for (const QString& t : tablak) {
        if (alapTablak().contains(t.toLower())) continue;
        QSqlQuery e(c.db());
        // The name comes from the server's own catalogue; backticks inside it are doubled.
        QString nev = t;
        nev.replace(QLatin1Char('`'), QStringLiteral("``"));
        if (!e.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM `%1`)").arg(nev)) || !e.next())
            throw MaintError(e.lastError().text());
        if (e.value(0).toBool()) return Cel::AdatotTartalmaz;
    }
    return Cel::AdatNelkul;
}

QList<Visszaallitas::TablaSor> Visszaallitas::sorokSzama(const QString& adatbazis) const {
    Kapcsolat c(m_login, adatbazis);
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                           "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME")))
        throw MaintError(q.lastError().text());
    QList<TablaSor> l;
    while (q.next())
        l.append(TablaSor{q.value(0).toString(), 0});
    for (TablaSor& t : l) {
        QString nev = t.tabla;
        nev.replace(QLatin1Char('`'), QStringLiteral("``"));
        QSqlQuery e(c.db());
        if (!e.exec(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(nev)) || !e.next())
            throw MaintError(e.lastError().text());
        t.sorok = e.value(0).toLongLong();
    }
    return l;
}

// Where a restore keeps the triggers it takes off the target while the rows load. They are
// written into the target itself before they are dropped, so that a restore cut short (the server
// gone before it could put them back) leaves them for the next restore into the same database to
// put back, instead of leaving the database without them for good.
const QString Visszaallitas::TriggerTabla = QStringLiteral("visszaallitas_triggerek");

QList<Visszaallitas::Trigger> Visszaallitas::triggerekPihennek(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `%1` (nev VARCHAR(64) NOT NULL PRIMARY KEY, "
                               "sorrend INT NOT NULL, sql_mode TEXT NOT NULL, utasitas LONGTEXT NOT NULL)")
                    .arg(TriggerTabla)))
        throw MaintError(q.lastError().text());
    // Those a restore cut short kept, then the ones on the tables now (the same ones, or ones
    // put back since).
    QList<Trigger> l;
    if (!q.exec(
            QStringLiteral("SELECT nev, sql_mode, utasitas FROM `%1` ORDER BY sorrend").arg(TriggerTabla)))
        throw MaintError(q.lastError().text());
    while (q.next())
        l.append(Trigger{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    if (!q.exec(QStringLiteral("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE "
                               "TRIGGER_SCHEMA = DATABASE() ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER")))
        throw MaintError(q.lastError().text());
    QStringList nevek;
    while (q.next())
        nevek << q.value(0).toString();
    for (const QString& n : nevek) {
        QSqlQuery t(db);
        if (!t.exec(QStringLiteral("SHOW CREATE TRIGGER %1").arg(SqlAzonosito::idez(n))) || !t.next())
            throw MaintError(t.lastError().text());
        const Trigger uj{n, t.value(1).toString(), t.value(2).toString()};
        bool volt = false;
        for (Trigger& r : l)
            if (r.nev == n) {
                r = uj;
                volt = true;
            }
        if (!volt) l.append(uj);
    }
    // Kept first, in one transaction, and only then dropped.
    if (!q.exec(QStringLiteral("START TRANSACTION")) ||
        !q.exec(QStringLiteral("DELETE FROM `%1`").arg(TriggerTabla)))
        throw MaintError(q.lastError().text());
    for (int i = 0; i < l.size(); ++i) {
        q.prepare(QStringLiteral("INSERT INTO `%1` (nev, sorrend, sql_mode, utasitas) VALUES (?, ?, ?, ?)")
                      .arg(TriggerTabla));
        q.addBindValue(l[i].nev);
        q.addBindValue(i);
        q.addBindValue(l[i].sqlMode);
        q.addBindValue(l[i].utasitas);
        if (!q.exec()) throw MaintError(q.lastError().text());
    }
    if (!q.exec(QStringLiteral("COMMIT"))) throw MaintError(q.lastError().text());
    for (const QString& n : nevek)
        if (!q.exec(QStringLiteral("DROP TRIGGER %1").arg(SqlAzonosito::idez(n))))
            throw MaintError(q.lastError().text());
    return l;
}

void Visszaallitas::triggerekVissza(QSqlDatabase& db, const QList<Trigger>& triggerek) {
    QSqlQuery t(db);
    for (const Trigger& tr : triggerek) {
        t.prepare(QStringLiteral("SET SESSION sql_mode = ?"));
        t.addBindValue(tr.sqlMode);
        if (!t.exec() || !t.exec(tr.utasitas))
            throw MaintError(
                QStringLiteral("Egy trigger nem hozható létre újra: %1").arg(t.lastError().text()));
    }
    t.exec(QStringLiteral("SET SESSION sql_mode = '%1'").arg(QLatin1String(::Kapcsolat::SqlMod)));
    if (!t.exec(QStringLiteral("DROP TABLE IF EXISTS `%1`").arg(TriggerTabla)))
        throw MaintError(t.lastError().text());
}

QString Visszaallitas::felbemaradt(SchemaLoader& loader, Cel cel, const QString& adatbazis, bool erintett) {
    // Nothing half-restored stays under a name the librarian did not have before.
    if (cel == Cel::Uj) {
        try {
            loader.drop(adatbazis);
            return QString();
        } catch (const MaintError& e) {
            return QStringLiteral(
                       "\n\nA(z) %1 adatbázis félig visszaállítva maradt, és most nem törölhető (%2). "
                       "Ne használja: törölje, vagy állítsa vissza bele újra a mentést.")
                .arg(adatbazis, e.message());
        }
    }
    if (!erintett) return QString();
    return QStringLiteral("\n\nA(z) %1 adatbázis csak részben állt vissza, nem használható: állítsa vissza "
                          "bele újra a mentést.")
        .arg(adatbazis);
}

QList<Visszaallitas::TablaSor> Visszaallitas::visszaallit(const Mentes& mentes, const QString& adatbazis,
                                                          const QString& megerosites,
                                                          const Haladas& haladas) {
    if (mentes.verzio.isEmpty())
        throw MaintError(
            QStringLiteral("A mentésben nincs adatbázis-verzió: nem a program adatbázisáról készült."),
            Hibafajta::MasVerzio);
    if (mentes.verzio != Lapinda::ProgramVerzio)
        throw MaintError(
            QStringLiteral("A mentés verziója (%1) nem egyezik a program adatbázis-verziójával (%2).")
                .arg(mentes.verzio, Lapinda::ProgramVerzio),
            Hibafajta::MasVerzio);
    const Cel cel = celAllapot(adatbazis);
    if (cel == Cel::AdatotTartalmaz && megerosites != adatbazis)
        throw MaintError(QStringLiteral("A(z) %1 adatbázis adatokat tartalmaz: visszaállítás csak a neve "
                                        "begépelésével megerősítve lehetséges.")
                             .arg(adatbazis),
                         Hibafajta::VannakTetelek);

    SchemaLoader loader(m_login);
    if (cel == Cel::Uj || cel == Cel::Ures) {
        if (haladas) haladas(QStringLiteral("Létrehozás"), 0, 0);
        loader.create(adatbazis, false);
    }
    // Whether the target is no longer as it was: rows sent to it, or its triggers off (from the
    // first one taken off until all are back).
    bool sorokElkuldve = false;
    bool triggerekLeveve = false;
    try {
        // The program's own dump holds every table's rows as they were, the ones triggers derive
        // from others (the search text) included: the triggers rest while it loads, so that each
        // item's search text is not computed for nothing. A full dump brings its own tables and
        // triggers.
        std::optional<Kapcsolat> c;
        QList<Trigger> triggerek;
        if (mentes.fajta == Fajta::Sajat) {
            c.emplace(m_login, adatbazis);
            triggerekLeveve = true;
            triggerek = triggerekPihennek(c->db());
        }
        std::exception_ptr hiba;
        try {
            tolt(mentes, adatbazis, haladas, sorokElkuldve);
        } catch (...) {
            hiba = std::current_exception();
        }
        if (c) {
            triggerekVissza(c->db(), triggerek);
            triggerekLeveve = false;
        }
        if (hiba) std::rethrow_exception(hiba);
    } catch (const MaintError& e) {
        throw MaintError(e.message() + felbemaradt(loader, cel, adatbazis, sorokElkuldve || triggerekLeveve),
                         e.fajta());
    } catch (const std::exception& e) {
        throw MaintError(QString::fromUtf8(e.what()) +
                         felbemaradt(loader, cel, adatbazis, sorokElkuldve || triggerekLeveve));
    }
    if (haladas) haladas(QStringLiteral("Ellenőrzés"), 0, 0);
    return sorokSzama(adatbazis);
}

void Visszaallitas::tolt(const Mentes& mentes, const QString& adatbazis, const Haladas& haladas,
                         bool& elkezdte) const {
    QString kliens = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
    if (kliens.isEmpty()) kliens = QStandardPaths::findExecutable(QStringLiteral("mysql"));
    if (kliens.isEmpty())
        throw MaintError(QStringLiteral("A mariadb kliens nem található (mariadb-client csomag)."));
    QFile f(mentes.sqlFajl);
    if (!f.open(QIODevice::ReadOnly))
        throw MaintError(
            QStringLiteral("A mentés nem olvasható: %1 (%2)").arg(mentes.sqlFajl, f.errorString()));

    ClientOptionFile opciok(m_login);
    QProcess p;
    p.setProgram(kliens);
    p.setArguments({QStringLiteral("--defaults-extra-file=") + opciok.path(), QStringLiteral("--batch"),
                    QStringLiteral("--database=") + adatbazis});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1))
        throw MaintError(QStringLiteral("A mariadb kliens nem indítható: %1").arg(p.errorString()));
    elkezdte = true;

    // One transaction instead of one per statement (the program's own dump has a statement per
    // hundred rows): the load then waits for the disk once, at its COMMIT. A failure rolls the
    // rows of the running table back; the client stops at the first error.
    p.write("SET autocommit = 0;\nSET unique_checks = 0;\n");

    constexpr qint64 Darab = 1 << 20;
    constexpr qint64 Varakozo = 8 << 20;
    const qint64 osszes = f.size();
    qint64 kesz = 0;
    DumpSzuro szuro; // full dumps are read by lines
    while (p.state() == QProcess::Running) {
        const QByteArray darab = f.read(Darab);
        if (darab.isEmpty()) break;
        kesz += darab.size();
        p.write(mentes.fajta == Fajta::Sajat ? darab : szuro.darab(darab));
        while (p.bytesToWrite() > Varakozo && p.state() == QProcess::Running) {
            p.waitForBytesWritten(100);
            QCoreApplication::processEvents();
        }
        if (haladas) haladas(QStringLiteral("Betöltés"), kesz, osszes);
        QCoreApplication::processEvents();
    }
    if (mentes.fajta == Fajta::Teljes) p.write(szuro.vege());
    p.write("\nCOMMIT;\n");
    p.closeWriteChannel();
    while (!p.waitForFinished(100))
        QCoreApplication::processEvents();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw MaintError(QStringLiteral("A mentés betöltése nem sikerült: %1")
                             .arg(QString::fromUtf8(p.readAllStandardError()).trimmed()));
}

} // namespace maint
