// The Debian package as a library gets it: built by CPack from this build folder, its control
// fields and files, unpacked into an empty root with dpkg -x, its dependencies checked against the
// packages of this machine, and the unpacked programs run: the maintenance program makes a library
// database from the installed scripts and registers it, and the program starts on it.
#include "support/TestDatabase.h"

#include "SchemaLoader.h"
#include "ServerConnection.h"
#include "core/Verzio.h"
#include "ui/Alkalmazas.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>
#include <csignal>
#include <unistd.h>

namespace {

// Base name of the desktop file and the metainfo file in the package, and the id that the
// metainfo's id element must hold.
const QString AlkalmazasAzon = QStringLiteral("hu.lapinda.Lapinda");

// Outcome of one child-process run, filled by fut: the exit code, standard output, and standard
// error or a message of its own.
struct Futas {
    // Stays -1 when the program did not start, timed out or crashed, so a check for 0 cannot pass
    // by accident.
    int kod = -1;
    QString ki;
    QString hiba;
};

// Runs a program to the end with the given environment and returns its code and both output
// channels, which are read only after it exits. The limit is ms milliseconds, five minutes by
// default, which leaves room for the CPack build.
Futas fut(const QString& program, const QStringList& args,
          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(), int ms = 300000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForStarted()) return {-1, {}, QStringLiteral("nem indul: ") + program};
    // Closing stdin at once means a program that waits for input gets end-of-file instead of
    // hanging until the limit.
    p.closeWriteChannel();
    // On timeout the child is killed and then waited for, so no running process outlives the call.
    // Only the output gathered so far is kept, and the error text names the timeout.
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished();
        return {-1, QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("időtúllépés")};
    }
    // The exit code counts only after a normal exit. A crash gives -1 just as a failed start does.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// One alternative of a Depends entry: "name", "name (>= 1.2)" or "name:any (<< 3)".
struct Feltetel {
    // Package name with any ":arch" qualifier already removed.
    QString nev;
    // One of <<, <=, =, >= or >>, or empty when the alternative gives no version.
    QString viszony;
    // Version text as written in the field, used only when the operator is set.
    QString verzio;
};

// A relation field (Depends, Recommends) as a list of entries, each a list of alternatives.
QList<QList<Feltetel>> kapcsolatok(const QString& mezo) {
    // Group 1 is the name. The ":any"-style qualifier is matched but not captured. Groups 2 and 3
    // are the optional operator and version. Example: "libc6:any (>= 2.34)" gives "libc6", ">=",
    // "2.34". Plain "xdg-utils" gives the name with two empty captures.
    static const QRegularExpression minta(QStringLiteral(
        R"(^([a-z0-9][a-z0-9.+-]*)(?::[a-z0-9-]+)?\s*(?:\(\s*(<<|<=|=|>=|>>)\s*([^)\s]+)\s*\))?$)"));
    QList<QList<Feltetel>> lista;
    // Commas separate entries and bars separate alternatives. "a | b (>= 1), c" becomes [[a,
    // b>=1], [c]]. Empty entries between commas are skipped, but an empty alternative fails the
    // pattern.
    for (const QString& bejegyzes : mezo.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QList<Feltetel> alternativak;
        for (const QString& alt : bejegyzes.split(QLatin1Char('|'))) {
            const auto m = minta.match(alt.trimmed());
            // Anything the pattern rejects, such as an unknown operator or uppercase letters,
            // stops with an exception that names the alternative. No entry is silently dropped.
            if (!m.hasMatch()) throw std::runtime_error(("érthetetlen függőség: " + alt).toStdString());
            alternativak.append({m.captured(1), m.captured(2), m.captured(3)});
        }
        lista.append(alternativak);
    }
    return lista;
}

// Flattens every alternative of every entry into a list of names, in field order, and drops the
// versions. "a | b, c" gives a, b, c.
QStringList nevek(const QList<QList<Feltetel>>& lista) {
    QStringList n;
    for (const auto& alternativak : lista)
        for (const Feltetel& f : alternativak)
            n << f.nev;
    return n;
}

// The installed version of a package on this machine, or "" when it is not installed.
QString telepitettVerzio(const QString& csomag) {
    // Asks dpkg-query for one "status<TAB>version" line per matching package. A name dpkg has
    // never heard of makes it exit nonzero, which counts as not installed.
    const Futas f =
        fut(QStringLiteral("dpkg-query"),
            {QStringLiteral("-W"), QStringLiteral("-f=${db:Status-Status}\t${Version}\n"), csomag});
    if (f.kod != 0) return {};
    for (const QString& sor : f.ki.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList r = sor.split(QLatin1Char('\t'));
        // Only a line whose status is "installed" counts. A package that is known but removed, or
        // that has only its config files left, gives an empty version. The first installed line
        // wins.
        if (r.size() == 2 && r[0] == QLatin1String("installed")) return r[1];
    }
    return {};
}

// Checks one alternative against this machine. On failure it appends a reason to *miert, which
// must not be null, so the reasons of several failed alternatives build up into one message.
bool teljesul(const Feltetel& f, QString* miert) {
    const QString v = telepitettVerzio(f.nev);
    if (v.isEmpty()) {
        *miert += f.nev + QStringLiteral(" nincs telepítve; ");
        return false;
    }
    // With no operator, being installed is enough.
    if (f.viszony.isEmpty()) return true;
    // dpkg --compare-versions exits 0 when the relation holds. With 2.36 installed, ">= 2.34"
    // gives 0 and so true, while "<< 2.30" gives nonzero and adds a reason.
    const Futas h =
        fut(QStringLiteral("dpkg"), {QStringLiteral("--compare-versions"), v, f.viszony, f.verzio});
    if (h.kod == 0) return true;
    *miert += QStringLiteral("%1 %2, kell: %3 %4; ").arg(f.nev, v, f.viszony, f.verzio);
    return false;
}

// The [Desktop Entry] keys of a desktop file.
QMap<QString, QString> asztaliKulcsok(const QString& ut) {
    // Reads the whole file and keeps "key=value" pairs with both sides trimmed. Group headers are
    // not tracked, so keys from every group go into one map and a later key replaces an earlier
    // one of the same name. A file that cannot be read gives an empty map.
    QFile f(ut);
    QMap<QString, QString> k;
    if (!f.open(QIODevice::ReadOnly)) return k;
    for (const QString& sor : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const qsizetype i = sor.indexOf(QLatin1Char('='));
        // Lines starting with '#' and lines where '=' is missing or first are skipped.
        if (i > 0 && !sor.startsWith(QLatin1Char('#')))
            k.insert(sor.left(i).trimmed(), sor.mid(i + 1).trimmed());
    }
    return k;
}

} // namespace

// QtTest runs the slots in declaration order, and the later ones rely on it. initTestCase builds
// and unpacks the package. karbantartoATelepitettSemabol sets the database name, data folder and
// option file that karbantartoMegnevezi and programIndul use. cleanupTestCase drops whatever
// database was named.
class TestCsomag : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void vezerloMezok();
    void bejelentettFuggoseg_data();
    void bejelentettFuggoseg();
    void fajlok();
    void programokCsupaszitva();
    void asztaliBejegyzesEsMetainfo();
    void ikonMeretek();
    void fuggosegekTeljesulnek();
    void konyvtarakMegvannak();
    void karbantartoATelepitettSemabol();
    void karbantartoMegnevezi();
    void programIndul();

private:
    // Turns a path relative to the package root, given without a leading slash, into its place
    // under the unpacked root.
    QString gyoker(const QString& ut) const { return m_gyoker + QLatin1Char('/') + ut; }
    QProcessEnvironment telepitettKornyezet() const;
    void sqlKapcsolat();
    QVariant ertek(const QString& sql, const QVariantList& ertekek = {}) const;

    // Holds the built package, the unpacked root, the home and data folders and the option file.
    // It is removed with the test object.
    QTemporaryDir m_munka;
    // Path of the single .deb that CPack produced.
    QString m_deb;
    // Empty folder that dpkg-deb -x fills. All the programs under test are run from here, not from
    // the build folder.
    QString m_gyoker;
    // Control fields by name. A continuation line is appended to its field after a newline, with
    // its leading space kept.
    QMap<QString, QString> m_mezok;
    // Paths are normalised: "./usr/bin/" is stored as "/usr/bin" and "./" as "/".
    QMap<QString, QString> m_listazas; // path in the package -> "mode owner/group"
    // Empty until karbantartoATelepitettSemabol names it. cleanupTestCase drops databases only
    // when it is set.
    QString m_adatbazis;
    // Reaches the programs both as LAPINDA_DATA_DIR and as --data-dir. Lapinda.ini and lapinda.log
    // are looked for here.
    QString m_adatMappa;
    QString m_opcioFajl;
    // Set only after the create command succeeds. programIndul refuses to start the program
    // without it.
    bool m_letrehozva = false;
    // Name of the QSqlDatabase connection that the checks query through. It is opened once by
    // sqlKapcsolat.
    QString m_kapcsolat = QStringLiteral("csomag_teszt");
};

// A QSKIP here skips the whole test case, so a machine without the Debian tools reports skipped
// tests instead of failures.
void TestCsomag::initTestCase() {
    // dpkg-shlibdeps (dpkg-dev) works out the libraries' packages while CPack builds; the
    // validators check what the desktop reads. scripts/test.sh installs all of them.
    for (const char* eszkoz :
         {"dpkg-deb", "dpkg-query", "dpkg-shlibdeps", "ldd", "desktop-file-validate", "appstreamcli"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(eszkoz)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("A(z) %1 program nincs telepítve (a csomag nem ellenőrizhető).")
                                 .arg(QString::fromLatin1(eszkoz))));
    }
    QVERIFY(m_munka.isValid());

    // The package, built as the README says, into a folder of this test.
    const QString kimenet = m_munka.filePath(QStringLiteral("csomag"));
    // LAPINDA_CPACK and LAPINDA_BUILD_DIR come from the build. -B makes CPack write into the
    // test's own folder, so a package left in the build folder cannot be picked up.
    const Futas cpack =
        fut(QStringLiteral(LAPINDA_CPACK),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             QStringLiteral(LAPINDA_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), kimenet});
    QVERIFY2(cpack.kod == 0, qPrintable(cpack.ki + cpack.hiba));
    const QStringList debek = QDir(kimenet).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb, so m_deb names the package that was just built and no other.
    QCOMPARE(debek.size(), 1);
    m_deb = QDir(kimenet).filePath(debek.first());

    // dpkg-deb -f prints the control fields. "Package: lapinda" sets key and value. A following "
    // more text" line extends the last key's value, so the Description keeps its long part.
    const Futas mezok = fut(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb});
    QVERIFY2(mezok.kod == 0, qPrintable(mezok.hiba));
    QString kulcs;
    for (const QString& sor : mezok.ki.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (sor.startsWith(QLatin1Char(' '))) {
            m_mezok[kulcs] += QLatin1Char('\n') + sor;
        } else if (const qsizetype i = sor.indexOf(QLatin1Char(':')); i > 0) {
            kulcs = sor.left(i);
            m_mezok.insert(kulcs, sor.mid(i + 1).trimmed());
        }
    }

    // The dpkg-deb -c listing has mode, owner/group, size, date, time and path on each line. The
    // path is re-joined from the sixth field on, so names with single spaces survive. Lines with
    // fewer fields are skipped.
    const Futas lista = fut(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
    QVERIFY2(lista.kod == 0, qPrintable(lista.hiba));
    for (const QString& sor : lista.ki.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList r = sor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (r.size() < 6) continue;
        QString ut = r.mid(5).join(QLatin1Char(' '));
        if (ut.startsWith(QLatin1String("./"))) ut = ut.mid(1);
        // The trailing slash of directory lines is chopped, except on the root "/", which would
        // otherwise become empty.
        if (ut.endsWith(QLatin1Char('/')) && ut.size() > 1) ut.chop(1);
        m_listazas.insert(ut, r[0] + QLatin1Char(' ') + r[1]);
    }

    m_gyoker = m_munka.filePath(QStringLiteral("gyoker"));
    QVERIFY(QDir().mkpath(m_gyoker));
    // dpkg-deb -x only unpacks the files. It runs no maintainer scripts and records nothing in the
    // machine's dpkg database.
    const Futas x = fut(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_gyoker});
    QVERIFY2(x.kod == 0, qPrintable(x.hiba));
}

void TestCsomag::cleanupTestCase() {
    // The connection is closed and removed before the drops. database(name, false) does not open a
    // connection that was never made.
    QSqlDatabase::database(m_kapcsolat, false).close();
    QSqlDatabase::removeDatabase(m_kapcsolat);
    if (m_adatbazis.isEmpty()) return;
    // Drops the test database and the "_x" one that karbantartoMegnevezi must not have created.
    // Errors are swallowed so that a missing database or an unreachable server does not fail
    // cleanup.
    try {
        maint::SchemaLoader(testsupport::testServer()).drop(m_adatbazis);
        maint::SchemaLoader(testsupport::testServer()).drop(m_adatbazis + QStringLiteral("_x"));
    } catch (...) {
    }
}

void TestCsomag::vezerloMezok() {
    QCOMPARE(m_mezok.value(QStringLiteral("Package")), QStringLiteral("lapinda"));
    // The package, the software-centre entry and the database all carry the program's version.
    QCOMPARE(m_mezok.value(QStringLiteral("Version")), QStringLiteral(LAPINDA_PROJEKT_VERZIO));
    QCOMPARE(m_mezok.value(QStringLiteral("Version")), Lapinda::ProgramVerzio);
    // The package must be built for this machine's dpkg architecture, or the dependency and ldd
    // checks below would mean nothing.
    const Futas arch = fut(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(m_mezok.value(QStringLiteral("Architecture")), arch.ki.trimmed());
    QVERIFY(!m_mezok.value(QStringLiteral("Maintainer")).isEmpty());
    QVERIFY(!m_mezok.value(QStringLiteral("Section")).isEmpty());
    QVERIFY2(!m_mezok.contains(QStringLiteral("Homepage")), "no home page of the project is known");
    // Both languages of the description survive as UTF-8, the synopsis on the first line.
    const QString leiras = m_mezok.value(QStringLiteral("Description"));
    QVERIFY2(leiras.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("kölcsönző könyvtár")),
             qPrintable(leiras));
    QVERIFY(leiras.contains(QStringLiteral("előjegyzés")));
    QVERIFY(leiras.contains(QStringLiteral("lending library")));
    // Exactly one recommended package, whatever its version: the database server.
    QCOMPARE(nevek(kapcsolatok(m_mezok.value(QStringLiteral("Recommends")))),
             QStringList{QStringLiteral("mariadb-server")});

    // Installed-Size (KiB) covers what the package unpacks.
    qint64 bajt = 0;
    // Adds up the sizes of all regular and hidden files under the unpacked root.
    QDirIterator it(m_gyoker, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        bajt += QFileInfo(it.next()).size();
    const qint64 meret = m_mezok.value(QStringLiteral("Installed-Size")).toLongLong();
    // Installed-Size must at least cover the bytes and may not exceed twice them plus 1 MiB. For
    // 3145728 bytes, the range is 3072 KiB up to, but not including, 7168 KiB.
    QVERIFY2(meret * 1024 >= bajt && meret * 1024 < bajt * 2 + 1024 * 1024,
             qPrintable(QStringLiteral("Installed-Size %1 KiB, a fájlok %2 bájt").arg(meret).arg(bajt)));
    // Printed for the log only. The package's own size is not checked.
    qInfo("%s: %lld bytes, Installed-Size %lld KiB", qPrintable(QFileInfo(m_deb).fileName()),
          QFileInfo(m_deb).size(), meret);
    qInfo("Depends: %s", qPrintable(m_mezok.value(QStringLiteral("Depends"))));
}

void TestCsomag::bejelentettFuggoseg_data() {
    // Each row is a prefix of a Depends name, so a library package with a version number appended
    // to its name still matches.
    QTest::addColumn<QString>("elotag");
    // Declared: run-time needs the linker cannot see.
    QTest::newRow("mariadb kliensek") << QStringLiteral("mariadb-client");
    QTest::newRow("Qt MariaDB meghajtó") << QStringLiteral("libqt6sql6-mysql");
    QTest::newRow("Qt magyar szövegei") << QStringLiteral("qt6-translations-l10n");
    QTest::newRow("xdg-open") << QStringLiteral("xdg-utils");
    QTest::newRow("Arial-méretű betű") << QStringLiteral("fonts-liberation2");
    // Found by dpkg-shlibdeps in the programs' libraries.
    QTest::newRow("Qt Widgets") << QStringLiteral("libqt6widgets6");
    QTest::newRow("Qt nyomtatás") << QStringLiteral("libqt6printsupport6");
    QTest::newRow("CUPS kliens könyvtár") << QStringLiteral("libcups2");
    QTest::newRow("zint") << QStringLiteral("libzint");
    QTest::newRow("libxlsxwriter") << QStringLiteral("libxlsxwriter");
    QTest::newRow("libzip") << QStringLiteral("libzip");
    QTest::newRow("pxlib") << QStringLiteral("pxlib");
}

void TestCsomag::bejelentettFuggoseg() {
    QFETCH(QString, elotag);
    // Names from every alternative count, so a need that is declared only as one side of an "a |
    // b" entry is still found.
    const QStringList n = nevek(kapcsolatok(m_mezok.value(QStringLiteral("Depends"))));
    const bool van =
        std::any_of(n.cbegin(), n.cend(), [&](const QString& x) { return x.startsWith(elotag); });
    QVERIFY2(van, qPrintable(m_mezok.value(QStringLiteral("Depends"))));
}

void TestCsomag::fajlok() {
    // Requires a path in the listing with exactly the given mode, owned by root/root.
    const auto vart = [this](const QString& ut, const QString& mod) {
        QVERIFY2(m_listazas.contains(ut), qPrintable(QStringLiteral("hiányzik: ") + ut));
        QCOMPARE(m_listazas.value(ut), mod + QStringLiteral(" root/root"));
    };
    vart(QStringLiteral("/usr/bin/lapinda"), QStringLiteral("-rwxr-xr-x"));
    vart(QStringLiteral("/usr/bin/Lapinda_Upd"), QStringLiteral("-rwxr-xr-x"));
    vart(QStringLiteral("/usr/share/applications/") + AlkalmazasAzon + QStringLiteral(".desktop"),
         QStringLiteral("-rw-r--r--"));
    vart(QStringLiteral("/usr/share/metainfo/") + AlkalmazasAzon + QStringLiteral(".metainfo.xml"),
         QStringLiteral("-rw-r--r--"));
    vart(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/lapinda.svg"), QStringLiteral("-rw-r--r--"));
    vart(QStringLiteral("/usr/share/icons/hicolor/48x48/apps/lapinda.png"), QStringLiteral("-rw-r--r--"));

    // Every schema script of the source, unchanged; nothing else among them.
    const QDir forras(QStringLiteral(LAPINDA_SOURCE_DIR "/db"));
    // Sorted by name on both sides, so any extra, missing or renamed script among the installed
    // ones breaks the comparison. Each script must also match byte for byte.
    const QStringList szkriptek = forras.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    QVERIFY(!szkriptek.isEmpty());
    QCOMPARE(QDir(gyoker(QStringLiteral("usr/share/lapinda/db"))).entryList(QDir::Files, QDir::Name),
             szkriptek);
    for (const QString& s : szkriptek) {
        vart(QStringLiteral("/usr/share/lapinda/db/") + s, QStringLiteral("-rw-r--r--"));
        QFile a(forras.filePath(s)), b(gyoker(QStringLiteral("usr/share/lapinda/db/") + s));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(s));
    }

    // Everything under /usr, nothing of the build folder's layout (bin/db) or of /usr/local.
    for (auto it = m_listazas.cbegin(); it != m_listazas.cend(); ++it) {
        // Only the root, /usr, /usr/share and paths under /usr/bin or /usr/share/ are allowed.
        // This rules out /usr/local and top-level folders such as /etc or /opt.
        QVERIFY2(it.key() == QLatin1String("/") || it.key() == QLatin1String("/usr") ||
                     it.key() == QLatin1String("/usr/share") ||
                     it.key().startsWith(QLatin1String("/usr/bin")) ||
                     it.key().startsWith(QLatin1String("/usr/share/")),
                 qPrintable(it.key()));
        // Needed because the /usr/bin prefix above would also let a build-style /usr/bin/db folder
        // through.
        QVERIFY2(!it.key().startsWith(QLatin1String("/usr/bin/db")), qPrintable(it.key()));
    }
}

void TestCsomag::programokCsupaszitva() {
    // The build has debug information (RelWithDebInfo); the package's programs do not.
    for (const QString& nev : {QStringLiteral("lapinda"), QStringLiteral("Lapinda_Upd")}) {
        QFile f(gyoker(QStringLiteral("usr/bin/") + nev));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray tartalom = f.readAll();
        // The literal is split in two because "\x7fELF" would be read as one hex escape that runs
        // into the hex digit E.
        QVERIFY(tartalom.startsWith("\x7f"
                                    "ELF"));
        // Searches for the section names as bytes anywhere in the file. Stripping removes the
        // symbol table and the debug sections, and with them their names.
        QVERIFY2(!tartalom.contains(".debug_info"), qPrintable(nev));
        QVERIFY2(!tartalom.contains(".symtab"), qPrintable(nev));
    }
}

void TestCsomag::asztaliBejegyzesEsMetainfo() {
    const QString asztali =
        gyoker(QStringLiteral("usr/share/applications/") + AlkalmazasAzon + QStringLiteral(".desktop"));
    const Futas dv = fut(QStringLiteral("desktop-file-validate"), {asztali});
    // Both the exit code and the text matter. Output is searched for "error:" lines even when the
    // exit code is 0.
    QVERIFY2(dv.kod == 0 && !dv.ki.contains(QStringLiteral("error:")), qPrintable(dv.ki + dv.hiba));

    const QMap<QString, QString> k = asztaliKulcsok(asztali);
    QCOMPARE(k.value(QStringLiteral("Name")), QStringLiteral("Lapinda"));
    QVERIFY(k.value(QStringLiteral("Comment")).contains(QStringLiteral("könyvtár")));
    QCOMPARE(k.value(QStringLiteral("Comment[hu]")), k.value(QStringLiteral("Comment")));
    QVERIFY(!k.value(QStringLiteral("GenericName[hu]")).isEmpty());
    QVERIFY(k.value(QStringLiteral("Keywords[hu]")).contains(QStringLiteral("kölcsönzés;")));
    // What it starts and shows is in the package.
    const QString exec = k.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    QVERIFY2(QFileInfo(gyoker(QStringLiteral("usr/bin/") + exec)).isExecutable(), qPrintable(exec));
    const QString ikon = k.value(QStringLiteral("Icon"));
    QVERIFY2(QFile::exists(gyoker(QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + ikon +
                                  QStringLiteral(".svg"))),
             qPrintable(ikon));

    // AppStream: no error and no warning but a missing screenshot's.
    const QString metainfo =
        gyoker(QStringLiteral("usr/share/metainfo/") + AlkalmazasAzon + QStringLiteral(".metainfo.xml"));
    const Futas av =
        fut(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--no-color"), metainfo});
    // Standard output and error are read together. Any "E:" line fails, and a "W:" line fails
    // unless it is about a screenshot.
    for (const QString& sor : (av.ki + av.hiba).split(QLatin1Char('\n'))) {
        QVERIFY2(!sor.startsWith(QLatin1String("E:")), qPrintable(av.ki));
        if (sor.startsWith(QLatin1String("W:")))
            QVERIFY2(sor.contains(QStringLiteral("screenshot")), qPrintable(sor));
    }

    // The entry names this desktop file and this package's version.
    QFile f(metainfo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString azon, indithato, verzio, nyelv;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Keeps the last id and launchable seen and the version of the first release element. It
        // also keeps the summary that has no xml:lang, which is the untranslated one.
        if (xml.name() == QLatin1String("id"))
            azon = xml.readElementText();
        else if (xml.name() == QLatin1String("launchable"))
            indithato = xml.readElementText();
        else if (xml.name() == QLatin1String("release") && verzio.isEmpty())
            verzio = xml.attributes().value(QStringLiteral("version")).toString();
        else if (xml.name() == QLatin1String("summary") &&
                 !xml.attributes().hasAttribute(QStringLiteral("xml:lang")))
            nyelv = xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(azon, AlkalmazasAzon);
    // The launchable must be the desktop file's own name, so the software centre can start what
    // this package installs.
    QCOMPARE(indithato, QFileInfo(asztali).fileName());
    QCOMPARE(verzio, m_mezok.value(QStringLiteral("Version")));
    QVERIFY2(nyelv.contains(QStringLiteral("könyvtár")), qPrintable(nyelv));
}

void TestCsomag::ikonMeretek() {
    // Each rendered PNG is as large as the folder it is installed in says.
    const QDir hicolor(gyoker(QStringLiteral("usr/share/icons/hicolor")));
    int db = 0;
    // Each folder except "scalable" must be named WIDTHxHEIGHT and hold apps/lapinda.png of that
    // size. A 48x48 folder with a 64-pixel image fails the comparison.
    for (const QString& mappa : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (mappa == QLatin1String("scalable")) continue;
        const QImage kep(hicolor.filePath(mappa + QStringLiteral("/apps/lapinda.png")));
        QVERIFY2(!kep.isNull(), qPrintable(mappa));
        QCOMPARE(QStringLiteral("%1x%2").arg(kep.width()).arg(kep.height()), mappa);
        // Not a blank square: the tile's corners are clear, its middle is drawn.
        QCOMPARE(qAlpha(kep.pixel(0, 0)), 0);
        QVERIFY(qAlpha(kep.pixel(kep.width() / 2, kep.height() / 2)) > 200);
        ++db;
    }
    // At least three rendered sizes must be installed.
    QVERIFY(db >= 3);
    // The same pictures are compiled into the programs for their windows.
    const QIcon ikon = Alkalmazas::programIkon();
    QVERIFY(ikon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(ikon.availableSizes().contains(QSize(256, 256)));
}

void TestCsomag::fuggosegekTeljesulnek() {
    const auto lista = kapcsolatok(m_mezok.value(QStringLiteral("Depends")));
    // At least ten entries is a lower bound, so a Depends line that was cut short or lost its
    // shared-library part fails here first.
    QVERIFY(lista.size() >= 10);
    for (const auto& alternativak : lista) {
        QString miert;
        // std::any_of stops at the first alternative that holds, so later alternatives are not
        // queried. The reasons collected in miert appear only when every alternative fails.
        const bool jo = std::any_of(alternativak.cbegin(), alternativak.cend(),
                                    [&](const Feltetel& f) { return teljesul(f, &miert); });
        QVERIFY2(jo, qPrintable(miert));
    }
}

void TestCsomag::konyvtarakMegvannak() {
    for (const QString& nev : {QStringLiteral("lapinda"), QStringLiteral("Lapinda_Upd")}) {
        // ldd resolves the unpacked programs against this machine's libraries. It exits nonzero
        // for a file that is not a dynamic executable.
        const Futas l = fut(QStringLiteral("ldd"), {gyoker(QStringLiteral("usr/bin/") + nev)});
        QVERIFY2(l.kod == 0, qPrintable(l.ki + l.hiba));
        QVERIFY2(!l.ki.contains(QStringLiteral("not found")), qPrintable(l.ki));
        // The program must link Qt Widgets from the system library, not from a copy of its own.
        QVERIFY2(l.ki.contains(QStringLiteral("libQt6Widgets.so.6")), qPrintable(l.ki));
    }
}

QProcessEnvironment TestCsomag::telepitettKornyezet() const {
    // Starts from the test's own environment and removes the variables that could lead an
    // installed program to the build folder or to a password.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing points the installed programs at the build folder or at a password.
    for (const char* v : {"LAPINDA_DB_DIR", "LAPINDA_DB_PASSWORD", "LAPINDA_BIN_DIR", "XDG_DATA_HOME"})
        env.remove(QString::fromLatin1(v));
    // m_adatMappa is set in karbantartoATelepitettSemabol, so this environment is only meaningful
    // from that slot on.
    env.insert(QStringLiteral("LAPINDA_DATA_DIR"), m_adatMappa);
    env.insert(QStringLiteral("HOME"), m_munka.filePath(QStringLiteral("otthon")));
    // The offscreen platform lets the window program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

void TestCsomag::sqlKapcsolat() {
    // Opens the shared connection on first use and reuses it after. No database name is passed, so
    // each query names the schema itself as `db`.table.
    if (!QSqlDatabase::contains(m_kapcsolat))
        maint::openServer(testsupport::testServer(), QString(), m_kapcsolat);
}

// Prepares the SQL and binds the values in order to its "?" placeholders. A failure at prepare or
// exec throws with the SQL and the driver's message. The result is the first column of the first
// row, or an invalid QVariant when no row comes back, as after an UPDATE.
QVariant TestCsomag::ertek(const QString& sql, const QVariantList& ertekek) const {
    QSqlQuery q(QSqlDatabase::database(m_kapcsolat));
    bool ok = q.prepare(sql);
    for (const QVariant& v : ertekek)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok) throw std::runtime_error((sql + QStringLiteral(" -> ") + q.lastError().text()).toStdString());
    return q.next() ? q.value(0) : QVariant();
}

void TestCsomag::karbantartoATelepitettSemabol() {
    // The process id keeps runs on the same server apart. Process 4321 uses csomag_4321 and, in
    // karbantartoMegnevezi, csomag_4321_x.
    m_adatbazis = QStringLiteral("csomag_%1").arg(getpid());
    m_adatMappa = m_munka.filePath(QStringLiteral("adat"));
    QVERIFY(QDir().mkpath(m_adatMappa));
    QVERIFY(QDir().mkpath(m_munka.filePath(QStringLiteral("otthon"))));
    // Removes whatever an earlier run with the same process id may have left, so create starts
    // from nothing.
    maint::SchemaLoader(testsupport::testServer()).drop(m_adatbazis);

    // The login in an option file only its owner reads; never on the command line.
    const maint::ServerLogin l = testsupport::testServer();
    m_opcioFajl = m_munka.filePath(QStringLiteral("kapcsolat.cnf"));
    QFile f(m_opcioFajl);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The rights are narrowed right after the empty file is opened, before the password is written
    // into it.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The [client] group is what MariaDB client options are read from. The two-argument arg fills
    // both %3 and %4.
    f.write(QStringLiteral("[client]\nhost=%1\nport=%2\nuser=%3\npassword=%4\n")
                .arg(l.host)
                .arg(l.port)
                .arg(l.user, l.password)
                .toUtf8());
    f.close();

    const QString upd = gyoker(QStringLiteral("usr/bin/Lapinda_Upd"));
    const Futas letrehoz = fut(upd,
                               {QStringLiteral("--option-file"), m_opcioFajl, QStringLiteral("create"),
                                QStringLiteral("--database"), m_adatbazis},
                               telepitettKornyezet());
    QVERIFY2(letrehoz.kod == 0, qPrintable(letrehoz.ki + letrehoz.hiba));
    m_letrehozva = true;

    sqlKapcsolat();
    // The created database carries the program's version in its verzio table.
    QCOMPARE(ertek(QStringLiteral("SELECT verzio FROM `%1`.verzio").arg(m_adatbazis)).toString(),
             Lapinda::ProgramVerzio);
    // The procedures of the last script too: the installed set is complete.
    QVERIFY(ertek(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? "
                                 "AND ROUTINE_NAME = 'sp_kolcsonad'"),
                  {m_adatbazis})
                .toInt() == 1);

    const Futas regisztral =
        fut(upd,
            {QStringLiteral("--option-file"), m_opcioFajl, QStringLiteral("register"),
             QStringLiteral("--database"), m_adatbazis, QStringLiteral("--name"),
             QStringLiteral("Csomagpróba könyvtár"), QStringLiteral("--data-dir"), m_adatMappa},
            telepitettKornyezet());
    QVERIFY2(regisztral.kod == 0, qPrintable(regisztral.ki + regisztral.hiba));
    // register must write Lapinda.ini into the given data folder without read rights for group or
    // others, because the file sits beside a login.
    const QFileInfo ini(m_adatMappa + QStringLiteral("/Lapinda.ini"));
    QVERIFY(ini.exists());
    QCOMPARE(ini.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
}

void TestCsomag::karbantartoMegnevezi() {
    // Without its scripts the installed maintenance program names the folder it looked in (the
    // installed one, not a db/ beside the program) and creates nothing.
    QVERIFY(!m_adatMappa.isEmpty());
    // The installed scripts folder is moved aside for the duration of the run.
    const QString db = gyoker(QStringLiteral("usr/share/lapinda/db"));
    QVERIFY(QDir().rename(db, db + QStringLiteral(".el")));
    const Futas f = fut(gyoker(QStringLiteral("usr/bin/Lapinda_Upd")),
                        {QStringLiteral("--option-file"), m_opcioFajl, QStringLiteral("create"),
                         QStringLiteral("--database"), m_adatbazis + QStringLiteral("_x")},
                        telepitettKornyezet());
    // Renamed back before any check of the result, so a failed check below does not leave the
    // later tests without their scripts.
    QVERIFY(QDir().rename(db + QStringLiteral(".el"), db));
    QVERIFY2(f.kod != 0, qPrintable(f.ki));
    // The error must name the installed folder, which shows the program looked there and not in a
    // db/ folder beside itself.
    QVERIFY2(f.hiba.contains(QStringLiteral("/usr/share/lapinda/db")), qPrintable(f.hiba));
    sqlKapcsolat();
    // The "_x" database must not exist on the server at all, not even empty.
    QCOMPARE(ertek(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                   {m_adatbazis + QStringLiteral("_x")})
                 .toInt(),
             0);
}

void TestCsomag::programIndul() {
    QVERIFY2(m_letrehozva, "the maintenance program made no database");
    sqlKapcsolat();
    // Setting utbelep to an old fixed value means any later stamp written by the program shows up
    // as a larger value.
    const QString tabla = QStringLiteral("`%1`.beallit").arg(m_adatbazis);
    ertek(QStringLiteral("UPDATE %1 SET utbelep = '2000-01-01'").arg(tabla));

    QProcess p;
    p.setProcessEnvironment(telepitettKornyezet());
    p.setWorkingDirectory(m_munka.path());
    // Started with no arguments. It finds its library only through the Lapinda.ini in
    // LAPINDA_DATA_DIR that register wrote.
    p.start(gyoker(QStringLiteral("usr/bin/lapinda")), {});
    QVERIFY2(p.waitForStarted(), qPrintable(p.errorString()));

    // The main window's first show stamps the library's last use: the program got past the
    // choice of database, the version check and the login step, and its session is on the server.
    bool latszik = false;
    int munkamenet = 0;
    QElapsedTimer ora;
    ora.start();
    // Polls about every 200 ms for up to 60 s while the program runs. It checks whether utbelep
    // has moved and whether any connection other than the test's own uses this database. It stops
    // once both hold, or at once when the program exits.
    while (ora.elapsed() < 60000 && p.state() == QProcess::Running) {
        latszik = ertek(QStringLiteral("SELECT utbelep > '2000-01-01' FROM %1").arg(tabla)).toBool();
        munkamenet = ertek(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                          "WHERE DB = ? AND ID <> CONNECTION_ID()"),
                           {m_adatbazis})
                         .toInt();
        if (latszik && munkamenet > 0) break;
        p.waitForFinished(200);
    }
    const QString naplo = m_adatMappa + QStringLiteral("/lapinda.log");
    const auto naploSzoveg = [&] {
        QFile f(naplo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // On failure the message carries both flags, the program's standard error and its log file.
    QVERIFY2(latszik && munkamenet > 0,
             qPrintable(QStringLiteral("főablak: %1, munkamenet: %2\n%3\n%4")
                            .arg(latszik)
                            .arg(munkamenet)
                            .arg(QString::fromUtf8(p.readAllStandardError()), naploSzoveg())));

    // Still running a moment later (a failed start closes the window 250 ms after the failure)
    // and nothing in the error log.
    p.waitForFinished(1500);
    QCOMPARE(p.state(), QProcess::Running);
    // A missing log file reads as empty, so it passes the same as an empty one.
    QVERIFY2(naploSzoveg().isEmpty(), qPrintable(naploSzoveg()));

    // SIGTERM ends the program. An exit code equal to SIGTERM is accepted alongside a normal exit,
    // so only a death by another signal fails.
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    // Ended by our signal, not by one of its own (SIGSEGV, SIGABRT).
    QVERIFY2(p.exitStatus() == QProcess::NormalExit || p.exitCode() == SIGTERM,
             qPrintable(QStringLiteral("jel: %1\n%2")
                            .arg(p.exitCode())
                            .arg(QString::fromUtf8(p.readAllStandardError()))));
}

// Provides main and runs the slots in declaration order, which the shared state above depends on.
QTEST_MAIN(TestCsomag)
#include "tst_csomag.moc"
