// Every kind of connection (the program's, the profile test, a background worker's, the
// maintenance program's) starts the same session on the real server, and a connection that
// cannot be made says why in Hungarian or with the server's error number.
#include "support/KapcsolatFigyelo.h"
#include "support/TestDatabase.h"

#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "main/Main.h"

#include <QMutex>
#include <QSqlQuery>
#include <QTest>
#include <optional>

using testsupport::TestDatabase;

namespace {

struct Munkamenet {
    QString karakterkeszlet;
    QString rendezes;
    QString sqlMod;
};

const QString munkamenetSql =
    QStringLiteral("SELECT @@character_set_connection, @@collation_connection, @@sql_mode");

Munkamenet olvas(const QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(munkamenetSql) || !q.next()) return {QStringLiteral("nem olvasható"), QString(), QString()};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

// Records the session of every connection opened while it lives, whichever thread opened it.
struct Figyelo : testsupport::KapcsolatFigyelo<Munkamenet> {
    Figyelo() : KapcsolatFigyelo<Munkamenet>(olvas) {}
};

enum class Fajta { Program, ProfilTeszt, Hatter, Karbantarto };

} // namespace

Q_DECLARE_METATYPE(Fajta)

class TstKapcsolat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindStartsTheSameSession_data();
    void everyKindStartsTheSameSession();
    void badPortIsRefusedInHungarian_data();
    void badPortIsRefusedInHungarian();
    void serverRefusalCarriesItsNumber_data();
    void serverRefusalCarriesItsNumber();
    void clusterServerList_data();
    void clusterServerList();
    void listOpensOnTheFirstServerThatAnswers();
};

void TstKapcsolat::everyKindStartsTheSameSession_data() {
    QTest::addColumn<Fajta>("fajta");
    QTest::newRow("program") << Fajta::Program;
    QTest::newRow("profile test") << Fajta::ProfilTeszt;
    QTest::newRow("background worker") << Fajta::Hatter;
    QTest::newRow("maintenance program") << Fajta::Karbantarto;
}

void TstKapcsolat::everyKindStartsTheSameSession() {
    QFETCH(Fajta, fajta);
    TestDatabase t(QStringLiteral("kapcs"));
    Figyelo figyelo;
    // What the connection's own statements see later on, where a test can reach the connection.
    std::optional<Munkamenet> kesobb;
    switch (fajta) {
    case Fajta::Program:
        Tfrm_Main::Kapcsolodik(t.conStr(QStringLiteral("Program")));
        kesobb = olvas(QSqlDatabase::database());
        break;
    case Fajta::ProfilTeszt: {
        QString hiba;
        QVERIFY2(Profilok::KapcsolatTeszt(t.conStr(QStringLiteral("Teszt")), hiba), qPrintable(hiba));
        break;
    }
    case Fajta::Hatter: {
        Adathalmaz ds;
        ds.setHatterben(true);
        ds.setSql(munkamenetSql);
        ds.nyit();
        QCOMPARE(ds.rekordSzam(), 1);
        kesobb = Munkamenet{ds.ertek(0, 0).toString(), ds.ertek(0, 1).toString(), ds.ertek(0, 2).toString()};
        break;
    }
    case Fajta::Karbantarto: {
        maint::Kapcsolat k(t.login(), t.name());
        kesobb = olvas(k.db());
        break;
    }
    }
    // Through the one helper: it saw the connection open.
    QList<Munkamenet> munkamenetek = figyelo.latott();
    QCOMPARE(munkamenetek.size(), 1);
    if (kesobb) munkamenetek.append(*kesobb);
    for (const Munkamenet& m : munkamenetek) {
        QCOMPARE(m.karakterkeszlet, QStringLiteral("utf8mb4"));
        QCOMPARE(m.rendezes, QStringLiteral("utf8mb4_hungarian_ci"));
        QCOMPARE(m.sqlMod, QString::fromLatin1(Kapcsolat::SqlMod));
        QVERIFY(!m.sqlMod.contains(QStringLiteral("NO_BACKSLASH_ESCAPES")));
    }
}

void TstKapcsolat::badPortIsRefusedInHungarian_data() {
    QTest::addColumn<QString>("port");
    QTest::newRow("zero") << "0";
    QTest::newRow("above 65535") << "65536";
    QTest::newRow("negative") << "-1";
    QTest::newRow("letter in it") << "33o6";
    QTest::newRow("empty") << "";
}

void TstKapcsolat::badPortIsRefusedInHungarian() {
    QFETCH(QString, port);
    const QString conStr =
        Profilok::ConStrOsszeall(QStringLiteral("konyvtar"), QStringLiteral("127.0.0.1"), port,
                                 QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("N"));
    try {
        Tfrm_Main::Kapcsolodik(conStr);
        QFAIL("a bad port was accepted");
    } catch (const LapindaHiba& e) {
        QCOMPARE(e.message(), QStringLiteral("Érvénytelen port: ") + port);
    }
    QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
}

void TstKapcsolat::serverRefusalCarriesItsNumber_data() {
    QTest::addColumn<QString>("mi");
    QTest::addColumn<QList<int>>("szamok");
    QTest::newRow("wrong password") << "jelszo" << QList<int>{1045};
    QTest::newRow("no such database") << "adatbazis" << QList<int>{1049};
    // Refused on the loopback interface: 2003 over TCP, 2002 if the library took the socket.
    QTest::newRow("nothing listens") << "port" << QList<int>{2002, 2003};
}

void TstKapcsolat::serverRefusalCarriesItsNumber() {
    QFETCH(QString, mi);
    QFETCH(QList<int>, szamok);
    const maint::ServerLogin l = testsupport::testServer();
    Kapcsolat::Adatok a;
    a.adatbazis = mi == QLatin1String("adatbazis") ? QStringLiteral("nincs_ilyen_konyvtar") : QString();
    a.kiszolgalo = l.host;
    a.port = mi == QLatin1String("port") ? 1 : l.port;
    a.felhasznalo = l.user;
    a.jelszo = mi == QLatin1String("jelszo") ? l.password + QStringLiteral("x") : l.password;
    const QString nev = QStringLiteral("kapcs_hiba");
    try {
        Kapcsolat::nyit(nev, a);
        QFAIL("the connection opened");
    } catch (const LapindaHiba& e) {
        QVERIFY2(szamok.contains(e.hibaszam()), qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(QStringLiteral(" (%1)").arg(e.hibaszam())), qPrintable(e.message()));
    }
    // No half-made connection stays behind.
    QVERIFY(!QSqlDatabase::contains(nev));
}

void TstKapcsolat::clusterServerList_data() {
    QTest::addColumn<QString>("mezo");
    QTest::addColumn<QStringList>("vart"); // "host:port" each, or the error text
    QTest::newRow("one server") << "szerver.local" << QStringList{"szerver.local:3306"};
    QTest::newRow("empty") << "" << QStringList{":3306"};
    QTest::newRow("nodes with ports") << " a, b:3307 ,,c " << QStringList{"a:3306", "b:3307", "c:3306"};
    QTest::newRow("IPv6 without and with port")
        << "fd00::1,[fd00::2]:3308" << QStringList{"[fd00::1]:3306", "[fd00::2]:3308"};
    QTest::newRow("bad port") << "a,b:x" << QStringList{"Érvénytelen port: x"};
    QTest::newRow("port out of range") << "a:70000" << QStringList{"Érvénytelen port: 70000"};
}

void TstKapcsolat::clusterServerList() {
    QFETCH(QString, mezo);
    QFETCH(QStringList, vart);
    QStringList kapott;
    try {
        for (const Kapcsolat::Kiszolgalo& k : Kapcsolat::kiszolgalok(mezo, 3306))
            kapott << k.szoveg();
    } catch (const LapindaHiba& e) {
        kapott << e.message();
    }
    QCOMPARE(kapott, vart);
}

// A list whose first server does not answer opens on the next one; once its server is lost (the
// session killed and the port nobody's), helyreallit() takes the next that answers and tells so.
void TstKapcsolat::listOpensOnTheFirstServerThatAnswers() {
    const maint::ServerLogin l = testsupport::testServer();
    Kapcsolat::Adatok a;
    a.kiszolgalo = QStringLiteral("%1:1, %1:%2").arg(l.host).arg(l.port);
    a.felhasznalo = l.user;
    a.jelszo = l.password;
    a.ujrakapcsolodik = true;
    const QString nev = QStringLiteral("kapcs_lista");
    {
        QSqlDatabase db = Kapcsolat::nyit(nev, a);
        QCOMPARE(Kapcsolat::kiszolgalo(db), QStringLiteral("%1:%2").arg(l.host).arg(l.port));
        QVERIFY(Kapcsolat::tobbKiszolgalo(db));
        QVERIFY(!Kapcsolat::atkapcsolas(nev));
        // A copy for a worker starts where its source is.
        {
            QSqlDatabase masolat = Kapcsolat::masol(nev, QStringLiteral("kapcs_lista_masolat"));
            QCOMPARE(Kapcsolat::kiszolgalo(masolat), Kapcsolat::kiszolgalo(db));
            masolat.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kapcs_lista_masolat"));
        // Its own server answers again: no move.
        QVERIFY(Kapcsolat::helyreallit(db));
        QVERIFY(!Kapcsolat::atkapcsolas(nev));
        db.close();
    }
    QSqlDatabase::removeDatabase(nev);
    // Every server refuses: the message names each one.
    a.kiszolgalo = QStringLiteral("%1:1,%1:2").arg(l.host);
    try {
        Kapcsolat::nyit(nev, a);
        QFAIL("the connection opened");
    } catch (const LapindaHiba& e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Egyik adatbázis-kiszolgáló sem érhető el.")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("%1:2: ").arg(l.host)), qPrintable(e.message()));
    }
    QVERIFY(!QSqlDatabase::contains(nev));
}

QTEST_MAIN(TstKapcsolat)
#include "tst_kapcsolat.moc"
