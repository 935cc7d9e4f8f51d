// Two workstations on a three-node MariaDB Galera cluster: lending, returns, new items, new members
// and payments at the same time on two nodes, one node killed in the middle. Runs when
// scripts/galera-test.sh has started the cluster (LAPINDA_GALERA_*); skipped otherwise.
//
// Each workstation is a process of its own running the program's core library on the program's
// own connection, opened on the list of the cluster's servers. It writes what it did and what it
// saw to a journal; the test then checks the database against the journals and the nodes against
// each other.
#include "circulation/KolcsonzesMuvelet.h"
#include "core/AppErr.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Parbeszed.h"
#include "core/Seged.h"
#include "core/Tranzakcio.h"
#include "members/UjTag.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

using namespace testsupport;

namespace {

constexpr int Tetelek = 40;          // the shared items both workstations lend
constexpr int TagokMunkasonkent = 8; // each workstation lends to members of its own
constexpr int Muveletek = 240;       // operations of each workstation

QString env(const char* nev) {
    return qEnvironmentVariable(nev);
}

// The cluster's SQL servers ("127.0.0.1:3500,…") in the order given.
QList<Kapcsolat::Kiszolgalo> csomopontok() {
    // The returned list keeps the given order, and the test relies on it: nodes[1] is the node
    // that is killed, and workstation 2 must not end the run on it.
    return Kapcsolat::kiszolgalok(env("LAPINDA_GALERA_KISZOLGALOK"), 3306);
}

// Message boxes of a workstation: written to its journal; questions answered "no".
class Naplozo : public Parbeszed {
public:
    // Holds a reference to the workstation's journal stream, which must outlive the box; in
    // munkaallomas both live in the same stack frame.
    explicit Naplozo(QTextStream& ki) : m_ki(ki) {}
    // Every question is answered false, so a dialog that asks to confirm or retry takes its
    // negative branch without waiting for a person.
    bool kerdes(QWidget*, const QString&, const QString& text, Ikon, Alap) override {
        irj(QStringLiteral("kerdes"), text);
        return false;
    }
    void uzenet(QWidget*, Fajta, const QString&, const QString& text) override {
        irj(QStringLiteral("uzenet"), text);
    }
    // File, folder and text prompts are answered with empty or false, as if cancelled.
    QString megnyitandoFajl(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString mentendoFajl(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString mappa(QWidget*, const QString&, const QString&) override { return {}; }
    bool szovegBeker(const QString&, const QString&, const QString&, QString&) override { return false; }

private:
    // Newlines and tabs become spaces because the parent parses the journal as one record per line
    // with tab-separated fields, and a raw newline would split one message into two records. Each
    // line is flushed at once, so the parent can poll the file while the process runs and lines
    // written before a crash stay on disk.
    void irj(const QString& fajta, QString text) {
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        m_ki << fajta << '\t' << text << '\n';
        m_ki.flush();
    }
    QTextStream& m_ki;
};

// ---- One workstation ---------------------------------------------------------------------------

class Munkaallomas {
public:
    // The generator is seeded with 1000 plus the workstation number, so each workstation draws its
    // own repeatable sequence. Its members are found by the pattern 'Tag N-%', which matches the
    // members the test inserts and not the 'Új tag' members added during the run.
    Munkaallomas(int szam, QTextStream& naplo) : m_szam(szam), m_naplo(naplo), m_rnd(1000 + szam) {
        QSqlQuery tagok = lekerdez(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfel_nev LIKE ?"),
                                   {QStringLiteral("Tag %1-%").arg(szam)});
        while (tagok.next())
            m_tagok << tagok.value(0).toInt();
    }

    int fut() {
        // Without exactly its own eight members the run stops with code 2. The journal then ends
        // in a 'hiba' line, which fails the parent's check that it ends with 'vege'.
        if (m_tagok.size() != TagokMunkasonkent) {
            ir({QStringLiteral("hiba"), QStringLiteral("tagok"), QString::number(m_tagok.size())});
            return 2;
        }
        // Counts failures in a row, and any operation that returns resets it. More than 30
        // consecutive failures end the run with code 3.
        int egymasUtan = 0;
        for (int i = 0; i < Muveletek; ++i) {
            // Draws 0 to 99 and splits the range into shares: 45 lend, 30 return, 10 new item, 8
            // new member, 7 payment. For example, r = 80 falls in [75, 85) and adds an item.
            const int r = int(m_rnd.bounded(100));
            try {
                if (r < 45)
                    kolcsonoz();
                else if (r < 75)
                    visszavesz();
                else if (r < 85)
                    ujTetel(i);
                else if (r < 93)
                    ujTag(i);
                else
                    befizet(i);
                egymasUtan = 0;
            } catch (const LapindaHiba& e) {
                // The failure is journaled with its error number and text, then handed to
                // AppErr::Hiba under the lending window's name; any message box that raises
                // reaches Naplozo and is journaled too.
                ir({QStringLiteral("hiba"), QString::number(e.hibaszam()), QString::fromUtf8(e.what())});
                // What the program does with every failure nobody handled.
                AppErr::Hiba(QStringLiteral("-") + QString::fromUtf8(e.what()),
                             QStringLiteral("frm_Kolcsonzes"));
                if (++egymasUtan > 30) return 3;
            }
        }
        // The last record carries the retry count from Tranzakcio::Ujrafuttatasok and the server
        // the default connection ends on. The parent sums the first field and checks the second
        // against the killed node.
        ir({QStringLiteral("vege"), QString::number(Tranzakcio::Ujrafuttatasok()),
            Kapcsolat::kiszolgalo(QSqlDatabase::database())});
        return 0;
    }

private:
    void ir(const QStringList& mezok) {
        m_naplo << mezok.join(QLatin1Char('\t')) << '\n';
        m_naplo.flush();
    }

    // Any failed prepare or exec becomes a LapindaHiba, which fut catches and journals. The query
    // is forward-only because each result is read once, front to back.
    static QSqlQuery lekerdez(const QString& sql, const QVariantList& ertekek = {}) {
        QSqlQuery q(QSqlDatabase::database());
        q.setForwardOnly(true);
        if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
        return q;
    }

    // Builds the comma-separated keys for the IN list in visszavesz; it is never empty, because
    // fut only runs with eight members.
    QString tagLista() const {
        QStringList s;
        for (int t : m_tagok)
            s << QString::number(t);
        return s.join(QLatin1Char(','));
    }

    // Items for a member, as the desk adds them by scanning, then "Kész". The items pending for
    // the member before "Kész" are the ones it lends (only this workstation lends to its members).
    void kolcsonoz() {
        // A random member of this workstation and up to two random items that are on the shelf and
        // held by nobody. RAND is seeded from this workstation's generator, and the other
        // workstation may pick the same items at the same moment.
        const int tag = m_tagok[int(m_rnd.bounded(m_tagok.size()))];
        QSqlQuery szabad =
            lekerdez(QStringLiteral("SELECT konyv FROM konyv WHERE polcon = 'I' AND "
                                    "(ugyfel IS NULL OR ugyfel <= 0) ORDER BY RAND(?) LIMIT 2"),
                     {int(m_rnd.bounded(1000000))});
        QList<int> jeloltek;
        while (szabad.next())
            jeloltek << szabad.value(0).toInt();
        // Each add is journaled with its result code and message, so an item that was refused is
        // on record as well.
        for (int konyv : jeloltek) {
            const Kolcson::Hozzaadas h = Kolcson::Hozzaad(tag, konyv, Kolcson::Lejarat::SajatIdo, false);
            ir({QStringLiteral("hozzaad"), QString::number(tag), QString::number(konyv),
                QString::number(int(h.eredmeny)), h.uzenet});
        }
        // The pending items are read back from the database rather than taken from the adds above.
        // Items an earlier call left pending are therefore included, and the journal lists exactly
        // what was pending when Kiad ran.
        QSqlQuery f = lekerdez(
            QStringLiteral("SELECT konyv FROM konyv WHERE ugyfel = ? AND polcon = 'I' ORDER BY konyv"),
            {tag});
        QStringList fuggo;
        while (f.next())
            fuggo << f.value(0).toString();
        if (fuggo.isEmpty()) return;
        // kiad_kezd is written before Kiad and kiad_ok after it. A Kiad that throws leaves only
        // kiad_kezd, which the parent counts as a lending that was tried and may or may not be
        // stored.
        ir({QStringLiteral("kiad_kezd"), QString::number(tag), fuggo.join(QLatin1Char(','))});
        Kolcson::Kiad(tag);
        ir({QStringLiteral("kiad_ok"), QString::number(tag), fuggo.join(QLatin1Char(','))});
    }

    void visszavesz() {
        // A random item on loan to one of this workstation's members. If there is none, nothing is
        // returned and nothing is journaled.
        QSqlQuery q = lekerdez(QStringLiteral("SELECT konyv FROM konyv WHERE polcon = 'N' AND ugyfel IN (") +
                                   tagLista() + QStringLiteral(") ORDER BY RAND(?) LIMIT 1"),
                               {int(m_rnd.bounded(1000000))});
        if (!q.next()) return;
        const int konyv = q.value(0).toInt();
        // vissza_ok is written only after Visszavesz returned; for each such item the parent then
        // requires a closed history row.
        Kolcson::Visszavesz(konyv);
        ir({QStringLiteral("vissza_ok"), QString::number(konyv)});
    }

    // A new item under the key the program computes, as the item editor stores it.
    void ujTetel(int i) {
        // The title carries the workstation number and the operation index, so it is unique and
        // the parent can look it up by the key that is reported.
        const QString cim = QStringLiteral("Új tétel %1-%2").arg(m_szam).arg(i);
        // tetel_kezd, written before the insert, gives the parent an upper bound on new items,
        // because an insert lost with the node may or may not exist.
        ir({QStringLiteral("tetel_kezd"), cim});
        // KulccsalBeszur gets the insert as a callback taking the key. The callback reports
        // failure by returning the QSqlError instead of throwing, and the key the call returns is
        // journaled as the item's key.
        const int kulcs = KozosDB::KulccsalBeszur(QStringLiteral("konyv"), QString(), [&](int k) {
            QSqlQuery q(QSqlDatabase::database());
            q.prepare(
                QStringLiteral("INSERT INTO konyv (konyv, tipus, cim, szerzo, ugyfel, polcon, torolve, "
                               "elojegyez, kolcsonozheto, kolcsido, dat_beszerzes) "
                               "VALUES (?, 1, ?, 'Klaszter Kft.', -1, 'I', 'N', 'N', 'I', 21, CURDATE())"));
            q.addBindValue(k);
            q.addBindValue(cim);
            return q.exec() ? QSqlError() : q.lastError();
        });
        ir({QStringLiteral("tetel_ok"), QString::number(kulcs), cim});
    }

    void ujTag(int i) {
        const QString nev = QStringLiteral("Új tag %1-%2").arg(m_szam).arg(i);
        // The member code comes from KozosDB::KovetkezoAzon over the ugyfelkod column. The parent
        // later checks that no code appears twice, even though both workstations ask for codes at
        // the same time.
        UjTag uj;
        const UjTag::Eredmeny e =
            uj.beszur({{QStringLiteral("ugyfel_nev"), nev},
                       {QStringLiteral("ugyfelkod"),
                        KozosDB::KovetkezoAzon(QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel"))}},
                      true);
        // The key and code journaled are the ones UjTag::beszur reports; the parent checks the
        // stored name under that key.
        ir({QStringLiteral("tag_ok"), QString::number(e.ugyfel), nev, e.ugyfelkod.toString()});
    }

    // A fee payment and the member's paid-until date, together (an AUTO_INCREMENT key, which a
    // cluster hands out with each node's own offset).
    void befizet(int i) {
        const int tag = m_tagok[int(m_rnd.bounded(m_tagok.size()))];
        // The amount encodes the workstation and the operation, so that workstation 2, operation
        // 17 pays 2017. The parent compares it with the stored row.
        const int osszeg = 1000 * m_szam + i;
        // The paid-until date grows with the operation index, so each later payment of a member
        // carries a later date.
        const QDate lejarat = QDate::currentDate().addDays(i);
        QVariant kulcs;
        QSqlDatabase db = QSqlDatabase::database();
        // Both statements run inside one Tranzakcio::Ismetelve call. kulcs is set inside the
        // lambda, so if the lambda runs again, the later run's key replaces the earlier one.
        Tranzakcio::Ismetelve(db, [&] {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO ugyfel_fiz (ugyfel, fiztip, datum, lejarat, osszeg) "
                                     "VALUES (?, 1, CURDATE(), ?, ?)"));
            q.addBindValue(tag);
            q.addBindValue(lejarat);
            q.addBindValue(osszeg);
            if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
            // The AUTO_INCREMENT key the node gave. The parent reads the row back under it and
            // collects the key's remainder mod 3.
            kulcs = q.lastInsertId();
            QSqlQuery u(db);
            u.prepare(QStringLiteral("UPDATE ugyfel SET dat_dijfizetve = ? WHERE ugyfel = ?"));
            u.addBindValue(lejarat);
            u.addBindValue(tag);
            if (!u.exec()) throw LapindaHiba::sqlbol(u.lastError());
        });
        ir({QStringLiteral("befizet_ok"), kulcs.toString(), QString::number(tag), QString::number(osszeg),
            lejarat.toString(Qt::ISODate)});
    }

    // m_naplo is borrowed from munkaallomas. m_tagok holds the member keys the constructor read.
    int m_szam;
    QTextStream& m_naplo;
    QRandomGenerator m_rnd;
    QList<int> m_tagok;
};

int munkaallomas() {
    // Takes its number, journal path, database and server list from the environment the parent
    // set. The journal is opened for append, and the process returns 4 if it cannot be opened.
    const int szam = env("LAPINDA_KLASZTER_MUNKAS").toInt();
    QFile f(env("LAPINDA_KLASZTER_NAPLO"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return 4;
    QTextStream naplo(&f);
    Naplozo dobozok(naplo);
    // The journaling boxes are installed before Seged::Init and the connection, so every dialog of
    // the run lands in the journal.
    Parbeszed::beallit(&dobozok);
    try {
        Seged::Init();
        Kapcsolat::Adatok a;
        a.adatbazis = env("LAPINDA_KLASZTER_ADATBAZIS");
        a.kiszolgalo = env("LAPINDA_KLASZTER_LISTA");
        a.felhasznalo = env("LAPINDA_TEST_USER");
        a.jelszo = env("LAPINDA_TEST_PASSWORD");
        // With this flag on, the parent expects workstation 2 to report the lost node and to
        // finish on another server from its list.
        a.ujrakapcsolodik = true; // as the program's own connection
        Kapcsolat::nyit(QLatin1String(QSqlDatabase::defaultConnection), a);
        // The first journal record is the server actually reached.
        naplo << "kezd\t" << Kapcsolat::kiszolgalo(QSqlDatabase::database()) << '\n';
        naplo.flush();
        Munkaallomas m(szam, naplo);
        return m.fut();
    } catch (const std::exception& e) {
        naplo << "hiba\t0\t" << e.what() << '\n';
        return 5;
    }
}

// ---- The journal -----------------------------------------------------------------------------

QList<QStringList> naploSorai(const QString& fajl) {
    // Reads the whole file again on every call. A missing or unreadable file gives an empty list,
    // which the polling loop takes as no progress. Empty lines are dropped, so the trailing
    // newline adds no empty record.
    QFile f(fajl);
    QList<QStringList> sorok;
    if (!f.open(QIODevice::ReadOnly)) return sorok;
    for (const QByteArray& s : f.readAll().split('\n'))
        if (!s.isEmpty()) sorok << QString::fromUtf8(s).split(QLatin1Char('\t'));
    return sorok;
}

// Empty parts are skipped, so an empty field gives an empty list.
QList<int> szamok(const QString& lista) {
    QList<int> l;
    for (const QString& s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        l << s.toInt();
    return l;
}

} // namespace

class TestKlaszter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ketMunkaallomasEgyCsomopontKiesik();

private:
    // The cluster script, called with 'kill' to stop a node and with 'node' to start it again.
    QString m_skript = QStringLiteral(LAPINDA_SOURCE_DIR "/scripts/galera-cluster.sh");
};

void TestKlaszter::ketMunkaallomasEgyCsomopontKiesik() {
    // Skips unless exactly three servers are listed and the cluster's folder is known; the script
    // needs the folder for both the kill and the restart.
    const QList<Kapcsolat::Kiszolgalo> nodes = csomopontok();
    if (nodes.size() != 3 || env("LAPINDA_GALERA_MAPPA").isEmpty())
        QSKIP("A fürt tesztje a scripts/galera-test.sh paranccsal fut (három Galera-csomópont kell hozzá).");

    // The library database, made on node 1 (the statements replicate to the others).
    TestDatabase t(QStringLiteral("klaszter"));
    // Items 1 to 40, on the shelf and held by nobody (ugyfel -1), shared by both workstations.
    for (int i = 1; i <= Tetelek; ++i)
        t.exec(QStringLiteral(
                   "INSERT INTO konyv (konyv, tipus, cim, szerzo, ugyfel, polcon, torolve, elojegyez, "
                   "kolcsonozheto, kolcsido, dat_beszerzes) VALUES (%1, 1, 'Közös tétel %1', 'Szerző', "
                   "-1, 'I', 'N', 'N', 'I', 14, CURDATE())")
                   .arg(i));
    // Members 1 to 8 are 'Tag 1-1' to 'Tag 1-8' and members 9 to 16 are 'Tag 2-1' to 'Tag 2-8';
    // each key is also the member code.
    int ugyfel = 1;
    for (int m = 1; m <= 2; ++m)
        for (int i = 1; i <= TagokMunkasonkent; ++i, ++ugyfel)
            t.exec(QStringLiteral(
                       "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod) VALUES (%1, 'Tag %2-%3', %1)")
                       .arg(ugyfel)
                       .arg(m)
                       .arg(i));
    // wsrep_sync_wait 15 on the test's own session makes the checks after the run read only what
    // this node has caught up with across the cluster.
    t.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 15"));

    // Workstation 1 starts on node 1, workstation 2 on node 2; each lists the others after its own.
    auto lista = [&](int elso) {
        QStringList l;
        for (int i = 0; i < 3; ++i)
            l << nodes[(elso + i) % 3].szoveg();
        return l.join(QLatin1Char(','));
    };
    QTemporaryDir mappa;
    QVERIFY(mappa.isValid());
    QList<QProcess*> munkasok;
    QStringList naplok;
    for (int m = 1; m <= 2; ++m) {
        auto* p = new QProcess(this);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("LAPINDA_KLASZTER_MUNKAS"), QString::number(m));
        e.insert(QStringLiteral("LAPINDA_KLASZTER_LISTA"), lista(m - 1));
        e.insert(QStringLiteral("LAPINDA_KLASZTER_ADATBAZIS"), t.name());
        naplok << mappa.filePath(QStringLiteral("munkas%1.naplo").arg(m));
        e.insert(QStringLiteral("LAPINDA_KLASZTER_NAPLO"), naplok.last());
        p->setProcessEnvironment(e);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Each worker is this same executable started again with LAPINDA_KLASZTER_MUNKAS set,
        // which main routes to munkaallomas. Its output is forwarded to the test's own.
        p->start(QCoreApplication::applicationFilePath(), {});
        munkasok << p;
    }

    // Node 2 goes down (SIGKILL, as a power cut) while workstation 2 is a third of the way through.
    QElapsedTimer ora;
    ora.start();
    bool megolve = false;
    // Polls every 50 ms, for at most four minutes, until workstation 2's journal has Muveletek / 3
    // = 80 lines. Every kind of record counts, so the kill comes before its 80th operation. If the
    // worker exits first, the loop stops and the check after it fails.
    while (!megolve && ora.elapsed() < 240000) {
        if (naploSorai(naplok[1]).size() >= Muveletek / 3) {
            // The script must exit 0 after killing node 2 of the cluster in that folder.
            QCOMPARE(QProcess::execute(m_skript, {QStringLiteral("kill"), env("LAPINDA_GALERA_MAPPA"),
                                                  QStringLiteral("2")}),
                     0);
            megolve = true;
        }
        QThread::msleep(50);
        if (munkasok[1]->state() == QProcess::NotRunning) break;
    }
    QVERIFY2(megolve, "A 2. munkaállomás nem jutott el a csomópont leállításáig.");
    for (QProcess* p : munkasok) {
        // Each worker gets five minutes and must exit normally, so a crash fails here before the
        // journals are read.
        QVERIFY2(p->waitForFinished(300000), "Egy munkaállomás nem végzett öt perc alatt.");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    }
    const qint64 futasido = ora.elapsed();

    // Node 2 comes back and catches up with what it missed.
    QCOMPARE(QProcess::execute(m_skript, {QStringLiteral("node"), env("LAPINDA_GALERA_MAPPA"),
                                          env("LAPINDA_GALERA_ALAPPORT"), QStringLiteral("2")}),
             0);

    // ---- The journals ----
    QHash<QString, int> muveletek;
    // Keyed by (member, item): kiadOk counts lendings journaled as done, and kiadProba counts
    // lendings tried, one per kiad_kezd line.
    QHash<QPair<int, int>, int> kiadOk, kiadProba; // (member, item) -> "Kész" done / tried
    QList<int> visszaOk;
    QList<QStringList> tetelek, tagok, befizetesek;
    int ujrafuttatas = 0, hibak = 0;
    QString atkapcsolasUzenet;
    for (int m = 0; m < 2; ++m) {
        const QList<QStringList> sorok = naploSorai(naplok[m]);
        // Each journal must end with 'vege', and the failure message shows the exit code and the
        // last record.
        QVERIFY2(!sorok.isEmpty() && sorok.last().value(0) == QLatin1String("vege"),
                 qPrintable(QStringLiteral("A %1. munkaállomás nem ért végig (kilépési kód %2): %3")
                                .arg(m + 1)
                                .arg(munkasok[m]->exitCode())
                                .arg(sorok.isEmpty() ? QString() : sorok.last().join(QLatin1Char(' ')))));
        QCOMPARE(munkasok[m]->exitCode(), 0);
        // Field 1 of the 'vege' record is that workstation's retry count.
        ujrafuttatas += sorok.last().value(1).toInt();
        bool atkapcsolva = false;
        int utanaSikeres = 0;
        // Each record is counted by kind. In kiad records field 2 is the comma list of items, so
        // one 'Kész' with three items adds one to each of three pairs.
        for (const QStringList& s : sorok) {
            const QString fajta = s.value(0);
            muveletek[fajta]++;
            if (fajta == QLatin1String("kiad_kezd") || fajta == QLatin1String("kiad_ok")) {
                for (int k : szamok(s.value(2)))
                    (fajta == QLatin1String("kiad_ok") ? kiadOk : kiadProba)[{s.value(1).toInt(), k}]++;
            } else if (fajta == QLatin1String("vissza_ok")) {
                visszaOk << s.value(1).toInt();
            } else if (fajta == QLatin1String("tetel_ok")) {
                tetelek << s;
            } else if (fajta == QLatin1String("tag_ok")) {
                tagok << s;
            } else if (fajta == QLatin1String("befizet_ok")) {
                befizetesek << s;
            } else if (fajta == QLatin1String("hiba")) {
                ++hibak;
            } else if (fajta == QLatin1String("uzenet") &&
                       s.value(1).contains(QStringLiteral("kapcsolódott"))) {
                atkapcsolva = true;
                atkapcsolasUzenet = s.value(1);
            }
            if (atkapcsolva && fajta.endsWith(QLatin1String("_ok"))) ++utanaSikeres;
            // What went wrong, and what the librarian was told, goes to the test's output.
            if (fajta == QLatin1String("hiba") || fajta == QLatin1String("uzenet") ||
                fajta == QLatin1String("kerdes"))
                qInfo().noquote() << QStringLiteral("%1. munkaállomás: ").arg(m + 1) +
                                         s.join(QLatin1Char(' '));
        }
        // Only workstation 2 starts on the killed node. It must have shown the lost-connection
        // message naming node 2, finished more than 50 operations after it, and ended on another
        // server.
        if (m == 1) {
            // The lost node was named in Hungarian, and the work went on on another one.
            QVERIFY2(atkapcsolva, "A 2. munkaállomás nem jelezte a kiesett csomópontot.");
            QVERIFY2(atkapcsolasUzenet.contains(
                         QStringLiteral("Megszakadt a kapcsolat a(z) %1 adatbázis-kiszolgálóval")
                             .arg(nodes[1].szoveg())),
                     qPrintable(atkapcsolasUzenet));
            QVERIFY(utanaSikeres > 50);
            QVERIFY(sorok.last().value(2) != nodes[1].szoveg());
        }
    }

    // ---- The database, read on node 1 after every node has applied everything ----
    // Every item lent has exactly one open history row, for its holder and dates; no item on the
    // shelf has one.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM konyv k WHERE k.polcon = 'N' AND (SELECT COUNT(*) FROM "
                               "kolcsonzes z WHERE z.konyv = k.konyv AND z.dat_vissza IS NULL AND z.ugyfel = "
                               "k.ugyfel AND z.dat_kiadva <=> k.dat_kiadva AND z.dat_visszakell <=> "
                               "k.dat_visszakell) <> 1"))
            .toInt(),
        0);
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM kolcsonzes z JOIN konyv k ON k.konyv = z.konyv "
                                    "WHERE z.dat_vissza IS NULL AND k.polcon = 'I'"))
                 .toInt(),
             0);
    // Counted over the history alone, whatever the item rows say: no item has two open rows.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT konyv FROM kolcsonzes WHERE dat_vissza IS NULL "
                               "GROUP BY konyv HAVING COUNT(*) > 1) x"))
            .toInt(),
        0);
    // One loan number is one lending: one member, one day.
    QCOMPARE(
        t.value(QStringLiteral(
                    "SELECT COUNT(*) FROM (SELECT kolcsonzesid FROM kolcsonzes GROUP BY "
                    "kolcsonzesid HAVING COUNT(DISTINCT ugyfel) > 1 OR COUNT(DISTINCT dat_kiadva) > 1) x"))
            .toInt(),
        0);
    // Every lending reported done is there; none is there twice: an item lent to a member has at
    // most as many history rows as "Kész" was pressed with it pending (one that failed on the lost
    // node may have been stored), and at least as many as were reported done.
    QHash<QPair<int, int>, int> sorok;
    // Stored history rows per (member, item), over every date.
    QSqlQuery q =
        t.exec(QStringLiteral("SELECT ugyfel, konyv, COUNT(*) FROM kolcsonzes GROUP BY ugyfel, konyv"));
    while (q.next())
        sorok[{q.value(0).toInt(), q.value(1).toInt()}] = q.value(2).toInt();
    int kiadottTetelek = 0;
    // For every pair tried, the stored rows lie between done and tried. For example, tried 3 and
    // done 2 allows 2 or 3 rows.
    for (auto it = kiadProba.cbegin(); it != kiadProba.cend(); ++it) {
        const int van = sorok.value(it.key());
        const int ok = kiadOk.value(it.key());
        kiadottTetelek += ok;
        QVERIFY2(van >= ok && van <= it.value(),
                 qPrintable(QStringLiteral("tag %1, tétel %2: %3 sor, %4 sikeres és %5 megkísérelt kiadás")
                                .arg(it.key().first)
                                .arg(it.key().second)
                                .arg(van)
                                .arg(ok)
                                .arg(it.value())));
    }
    // No stored pair may be one that no workstation tried.
    for (auto it = sorok.cbegin(); it != sorok.cend(); ++it)
        QVERIFY2(kiadProba.contains(it.key()), "Olyan kölcsönzési sor, amelyet egyik munkaállomás sem kért.");
    // Every item journaled as returned has at least one closed history row.
    for (int konyv : visszaOk)
        QVERIFY(t.value(QStringLiteral(
                            "SELECT COUNT(*) FROM kolcsonzes WHERE konyv = %1 AND dat_vissza IS NOT NULL")
                            .arg(konyv))
                    .toInt() > 0);
    // New items and members: each one reported stored is there once, under the key reported.
    QSet<int> kulcsok;
    // Each new item journaled as stored has its title under the reported key, and no key was
    // reported twice.
    for (const QStringList& s : tetelek) {
        QCOMPARE(t.value(QStringLiteral("SELECT cim FROM konyv WHERE konyv = %1").arg(s.value(1))).toString(),
                 s.value(2));
        QVERIFY(!kulcsok.contains(s.value(1).toInt()));
        kulcsok.insert(s.value(1).toInt());
    }
    // An item whose insert was lost with the node may be there or not; no other.
    const int ujTetelek =
        t.value(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE cim LIKE 'Új tétel %'")).toInt();
    // Between reported and tried: for example, 12 tetel_kezd and 11 tetel_ok allow 11 or 12 rows.
    QVERIFY(ujTetelek >= tetelek.size() && ujTetelek <= muveletek.value(QStringLiteral("tetel_kezd")));
    // Each new member journaled as stored has its name under the reported key; after that, no
    // member code may appear twice in the whole table.
    for (const QStringList& s : tagok)
        QCOMPARE(t.value(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel = %1").arg(s.value(1)))
                     .toString(),
                 s.value(2));
    QCOMPARE(t.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT ugyfelkod FROM ugyfel GROUP BY ugyfelkod "
                                    "HAVING COUNT(*) > 1) x"))
                 .toInt(),
             0);
    // Payments under the AUTO_INCREMENT keys the nodes gave, each with its member's date moved.
    QSet<int> eltolasok;
    // Each payment journaled as done exists under its key with its member and amount. The key's
    // remainder mod 3 is collected to report how many node offsets were seen.
    for (const QStringList& s : befizetesek) {
        QSqlQuery b = t.exec(
            QStringLiteral("SELECT ugyfel, osszeg FROM ugyfel_fiz WHERE ugyfel_fiz = %1").arg(s.value(1)));
        QVERIFY2(b.next(), qPrintable(s.join(QLatin1Char(' '))));
        QCOMPARE(b.value(0).toString(), s.value(2));
        QCOMPARE(b.value(1).toInt(), s.value(3).toInt());
        eltolasok.insert(s.value(1).toInt() % 3);
    }
    // A member who has payments may not have dat_dijfizetve below the latest lejarat among them;
    // an equal or later date passes.
    QCOMPARE(
        t.value(QStringLiteral("SELECT COUNT(*) FROM ugyfel u WHERE EXISTS (SELECT 1 FROM ugyfel_fiz f WHERE "
                               "f.ugyfel = u.ugyfel) AND NOT u.dat_dijfizetve <=> (SELECT f.lejarat FROM "
                               "ugyfel_fiz f WHERE f.ugyfel = u.ugyfel ORDER BY f.lejarat DESC LIMIT 1) AND "
                               "u.dat_dijfizetve < (SELECT MAX(f.lejarat) FROM ugyfel_fiz f WHERE f.ugyfel = "
                               "u.ugyfel)"))
            .toInt(),
        0);

    // ---- The three nodes hold the same ----
    const QStringList tablak{QStringLiteral("konyv"), QStringLiteral("kolcsonzes"), QStringLiteral("ugyfel"),
                             QStringLiteral("ugyfel_fiz"), QStringLiteral("sorszam")};
    QStringList osszegek;
    // Each node is opened alone under the name 'csomopont', with its session set to wait for the
    // cluster as above, and the five tables are checksummed. The connection is closed before the
    // next node reuses the name and removed after the loop.
    for (const Kapcsolat::Kiszolgalo& n : nodes) {
        Kapcsolat::Adatok a;
        a.adatbazis = t.name();
        a.kiszolgalo = n.szoveg();
        a.felhasznalo = env("LAPINDA_TEST_USER");
        a.jelszo = env("LAPINDA_TEST_PASSWORD");
        QSqlDatabase db = Kapcsolat::nyit(QStringLiteral("csomopont"), a);
        QSqlQuery s(db);
        QVERIFY(s.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 15")));
        QStringList o;
        for (const QString& tabla : tablak) {
            QVERIFY(s.exec(QStringLiteral("CHECKSUM TABLE ") + tabla));
            QVERIFY(s.next());
            o << s.value(1).toString();
        }
        osszegek << o.join(QLatin1Char(' '));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("csomopont"));
    // Node 2, back after its restart, and node 3 must match node 1 checksum by checksum.
    QCOMPARE(osszegek[1], osszegek[0]);
    QCOMPARE(osszegek[2], osszegek[0]);

    // The run's summary goes to the output: time, counts by kind, items lent, failures, retries
    // and the number of distinct offsets.
    qInfo().noquote()
        << QStringLiteral(
               "Klaszter: %1 ms; műveletek: %2 kiadás (%3 tétel), %4 visszavétel, %5 új tétel, %6 új tag, "
               "%7 befizetés; %8 hiba; ütközés miatt újrafuttatva: %9; AUTO_INCREMENT eltolások: %10")
               .arg(futasido)
               .arg(muveletek.value(QStringLiteral("kiad_ok")))
               .arg(kiadottTetelek)
               .arg(muveletek.value(QStringLiteral("vissza_ok")))
               .arg(muveletek.value(QStringLiteral("tetel_ok")))
               .arg(muveletek.value(QStringLiteral("tag_ok")))
               .arg(muveletek.value(QStringLiteral("befizet_ok")))
               .arg(hibak)
               .arg(ujrafuttatas)
               .arg(eltolasok.size());
    qInfo().noquote() << QStringLiteral("Üzenet: ") + atkapcsolasUzenet;
}

// A QApplication is made in both roles. With LAPINDA_KLASZTER_MUNKAS set the process is a
// workstation; otherwise it runs the test, which starts two such copies of itself.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsEmpty("LAPINDA_KLASZTER_MUNKAS")) return munkaallomas();
    TestKlaszter t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_klaszter.moc"
