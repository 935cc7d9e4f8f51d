#include "Visszaallitas.h"

#include "SchemaLoader.h"
#include "ZipArchiv.h"
#include "core/SqlAzonosito.h"
#include "core/Verzio.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <optional>

namespace maint {

namespace {

// The dump, piece by piece: a .sql file, or the dump in a .zip unpacked as it is read.
class Forras {
public:
    Forras(const Visszaallitas::Mentes& m, const ZipArchiv::Korlat& korlat) {
        if (m.tomoritett) {
            m_zip.emplace(m.fajl, korlat);
            m_meret = m_zip->meret();
        } else {
            m_fajl.setFileName(m.fajl);
            if (!m_fajl.open(QIODevice::ReadOnly))
                throw MaintError(
                    QStringLiteral("A mentés nem olvasható: %1 (%2)").arg(m.fajl, m_fajl.errorString()));
            m_meret = m_fajl.size();
        }
    }
    // Up to a MiB; empty at the end.
    QByteArray olvas() {
        QByteArray b(1 << 20, Qt::Uninitialized);
        const qint64 n = m_zip ? m_zip->olvas(b.data(), b.size()) : m_fajl.read(b.data(), b.size());
        if (n < 0) throw MaintError(QStringLiteral("A mentés nem olvasható: %1").arg(m_fajl.errorString()));
        b.resize(n);
        return b;
    }
    qint64 meret() const { return m_meret; }

private:
    QFile m_fajl;
    std::optional<ZipArchiv::Olvaso> m_zip;
    qint64 m_meret = 0;
};

// The client's error output, kept to its own words: its first KiB, without the statement it
// quotes between lines of dashes (however long) or after "near".
class KliensHiba {
public:
    void darab(const QByteArray& b) {
        for (char c : b) {
            if (c != '\n') {
                if (m_sor.size() < 2048) m_sor += c;
                continue;
            }
            sor();
        }
    }
    QString szoveg() {
        sor();
        QString s = QString::fromUtf8(m_ki.left(1024)).trimmed();
        if (m_ki.size() > 1024) s += QStringLiteral(" ...");
        return s;
    }

private:
    void sor() {
        QByteArray s = std::exchange(m_sor, QByteArray());
        if (s.endsWith('\r')) s.chop(1);
        if (s == "--------------") {
            m_idezet = !m_idezet;
            return;
        }
        if (m_idezet || s.trimmed().isEmpty() || m_ki.size() > 1024) return;
        const qsizetype near = s.indexOf(" near '");
        if (near >= 0) s = s.left(near) + " ...";
        m_ki += s + '\n';
    }

    QByteArray m_sor;
    QByteArray m_ki;
    bool m_idezet = false; // inside the statement the client quotes
};

// The server's own databases: a dump never names them.
const QStringList rendszerAdatbazisok{QStringLiteral("mysql"), QStringLiteral("information_schema"),
                                      QStringLiteral("performance_schema"), QStringLiteral("sys")};

} // namespace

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
    m.tomoritett = fajl.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
    if (!QFileInfo(fajl).isFile()) throw MaintError(QStringLiteral("A mentés nem található: %1").arg(fajl));
    if (haladas && m.tomoritett) haladas(QStringLiteral("Kibontás"), 0, 0);
    Forras f(m, korlat);

    QByteArray darab = f.olvas();
    const QByteArray eleje = darab.left(8192);
    if (eleje.contains("-- MariaDB dump") || eleje.contains("-- MySQL dump"))
        m.fajta = Fajta::Teljes;
    else if (eleje.startsWith("SET NAMES utf8mb4;\n") &&
             (eleje.contains("\nTRUNCATE ") || darab.size() < 8192))
        m.fajta = Fajta::Sajat;
    else
        throw MaintError(
            QStringLiteral("A fájl nem a program mentése és nem is teljes (mariadb-dump) mentés: %1")
                .arg(QFileInfo(fajl).fileName()));

    // Every statement is read now, so that a refused one stops the restore before it begins.
    DumpSzuro szuro(m.fajta == Fajta::Teljes, maxSor);
    while (!darab.isEmpty()) {
        m.meret += darab.size();
        szuro.darab(darab);
        if (haladas) haladas(QStringLiteral("Elemzés"), m.meret, std::max(f.meret(), m.meret));
        darab = f.olvas();
    }
    szuro.vege();
    for (const QString& v : szuro.verziok())
        if (m.verzio.isEmpty() || SchemaLoader::verzioHasonlit(v, m.verzio) > 0) m.verzio = v;
    m.minositok = szuro.minositok().values();
    m.minositok.sort();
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

QStringList Visszaallitas::adatbazisok() const {
    Kapcsolat c(m_login, QString());
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA")))
        throw MaintError(q.lastError().text());
    QStringList l = rendszerAdatbazisok;
    while (q.next())
        l << q.value(0).toString();
    return l;
}

void Visszaallitas::minositokEllenoriz(const QStringList& nevek, const QString& adatbazis) const {
    if (nevek.isEmpty()) return;
    // Names are compared without case: a server may fold them.
    const QStringList masok = adatbazisok();
    for (const QString& n : nevek)
        for (const QString& a : masok)
            if (n.compare(a, Qt::CaseInsensitive) == 0 && a != adatbazis)
                throw MaintError(
                    QStringLiteral("A mentés nem állítható vissza: a(z) %1 adatbázis tábláira hivatkozik.")
                        .arg(n.left(64)));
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
    minositokEllenoriz(mentes.minositok, adatbazis);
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
    Forras f(mentes, korlat);
    // The file is read again as it is sent: what it holds now is what counts.
    DumpSzuro szuro(mentes.fajta == Fajta::Teljes, maxSor);
    szuro.cel = adatbazis;
    const QStringList masok = adatbazisok();
    szuro.minositoEllenor = [&](const QString& n) {
        for (const QString& a : masok)
            if (n.compare(a, Qt::CaseInsensitive) == 0 && a != adatbazis)
                throw MaintError(
                    QStringLiteral("A mentés nem állítható vissza: a(z) %1 adatbázis tábláira hivatkozik.")
                        .arg(n.left(64)));
    };

    ClientOptionFile opciok(m_login);
    QProcess p;
    p.setProgram(kliens);
    // The sandbox refuses the client's commands that reach files and programs; binary mode reads
    // every client command but DELIMITER as data; the character set is fixed so that the client
    // splits the text as it was read here.
    p.setArguments({QStringLiteral("--defaults-extra-file=") + opciok.path(), QStringLiteral("--batch"),
                    QStringLiteral("--sandbox"), QStringLiteral("--binary-mode"),
                    QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--local-infile=0"),
                    QStringLiteral("--database=") + adatbazis});
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1))
        throw MaintError(QStringLiteral("A mariadb kliens nem indítható: %1").arg(p.errorString()));
    elkezdte = true;
    KliensHiba hiba;
    bool voltHiba = false;
    auto hibaOlvas = [&] {
        const QByteArray b = p.readAllStandardError();
        voltHiba |= !b.trimmed().isEmpty();
        hiba.darab(b);
    };
    // A refused statement stops the client before its end reaches it: it never runs.
    struct Leallit {
        QProcess& p;
        ~Leallit() {
            if (p.state() != QProcess::NotRunning) {
                p.kill();
                p.waitForFinished(-1);
            }
        }
    } leallit{p};

    // The session as the dump was read: backslashes escape, quotes mark texts. One transaction
    // instead of one per statement (the program's own dump has a statement per hundred rows): the
    // load then waits for the disk once, at its COMMIT. A failure rolls the rows of the running
    // table back; the client stops at the first error.
    p.write(QByteArray("SET NAMES utf8mb4;\nSET SESSION sql_mode = '") + ::Kapcsolat::SqlMod +
            "';\nSET autocommit = 0;\nSET unique_checks = 0;\n");

    constexpr qint64 Varakozo = 8 << 20;
    const qint64 osszes = std::max(f.meret(), mentes.meret);
    qint64 kesz = 0;
    bool vegig = false;
    while (p.state() == QProcess::Running) {
        const QByteArray darab = f.olvas();
        if (darab.isEmpty()) {
            vegig = true;
            break;
        }
        kesz += darab.size();
        p.write(szuro.darab(darab));
        while (p.bytesToWrite() > Varakozo && p.state() == QProcess::Running) {
            p.waitForBytesWritten(100);
            hibaOlvas();
            QCoreApplication::processEvents();
        }
        hibaOlvas();
        if (haladas) haladas(QStringLiteral("Betöltés"), kesz, osszes);
        QCoreApplication::processEvents();
    }
    if (p.state() == QProcess::Running) {
        p.write(szuro.vege());
        p.write("\nCOMMIT;\n");
    }
    p.closeWriteChannel();
    while (!p.waitForFinished(100)) {
        hibaOlvas();
        QCoreApplication::processEvents();
    }
    hibaOlvas();
    // A client that stopped before the dump's end failed, whatever it says.
    if (!vegig || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || voltHiba) {
        QString s = hiba.szoveg();
        if (s.isEmpty()) s = QStringLiteral("a mariadb kliens kilépési kódja %1.").arg(p.exitCode());
        throw MaintError(QStringLiteral("A mentés betöltése nem sikerült: %1").arg(s));
    }
}

} // namespace maint
