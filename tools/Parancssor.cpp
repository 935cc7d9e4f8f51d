/*
 * Runs Lapinda_Upd's command line. ertelmez turns the arguments into Beallitasok and checks which
 * options belong to which command. bejelentkezes builds the server login from the option file, the
 * options, a prompt or the environment. vegrehajt dispatches to one parancs* routine per command.
 * futtat ties these together for main and turns each MaintError's Hibafajta into the documented
 * exit code through kilepesiKod. The window calls vegrehajt directly with a profile's login.
 * Passwords are never taken from arguments, and the admin command's new password is read from
 * standard input.
 */
#include "Parancssor.h"

#include "DemoAdatok.h"
#include "Generalo.h"
#include "ProfilRegisztral.h"
#include "SchemaLoader.h"
#include "core/Jelszo.h"
#include "core/Verzio.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace maint::Parancssor {

namespace {

// Appended when a password option is refused; it names the three accepted ways of giving the
// password.
const QString kJelszoSzabaly =
    QStringLiteral("Jelszót a parancssorban nem fogadok el, mert azt a gép más felhasználói is láthatják. "
                   "Adja meg a LAPINDA_DB_PASSWORD környezeti változóban, egy MariaDB beállítófájl [client] "
                   "csoportjában (--option-file FÁJL, csak a tulajdonos olvashassa), vagy kérje a program "
                   "kérdését a --password-prompt kapcsolóval.");

// Every command-line error carries the help hint and the Parancssor kind, so futtat exits with
// code 2.
MaintError parancssorHiba(const QString& text) {
    return MaintError(text + QStringLiteral("\nA használat leírása: Lapinda_Upd --help"),
                      Hibafajta::Parancssor);
}

// The name of an option as typed, without any value after '=' (a value may be a secret).
QString kapcsoloNeve(const QString& arg) {
    // Example: "--database=x" gives "--database". "-pSECRET" has no '=', so the whole argument is
    // the name, and jelszoKapcsolo still catches it by its "-p" prefix.
    const int eq = arg.indexOf('=');
    return eq < 0 ? arg : arg.left(eq);
}

bool jelszoKapcsolo(const QString& name) {
    // --password, --password=..., --pass, --passwd, -p and -pSECRET, as the MariaDB clients take them.
    if (name == QLatin1String("--password-prompt")) return false;
    return name.startsWith(QLatin1String("--pass")) || name == QLatin1String("--pwd") ||
           (name.startsWith(QLatin1String("-p")) && !name.startsWith(QLatin1String("--")));
}

// The whole text must parse as a qint64 within min..max. Otherwise the error names the option, the
// bounds and the given value. Example: "--items 0" reports the range 1 to 10000000.
qint64 pozitivSzam(const QString& option, const QString& value, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (!ok || n < min || n > max)
        throw parancssorHiba(QStringLiteral("A(z) %1 értéke %2 és %3 közötti egész szám legyen: „%4”.")
                                 .arg(option)
                                 .arg(min)
                                 .arg(max)
                                 .arg(value));
    return n;
}

// Reads a line without echo when standard input is a terminal; otherwise reads it as it comes
// (a password piped in).
QString jelszoBekeres(const char* kerdes) {
    // The prompt goes to stderr, so stdout carries only the command's output.
    std::fputs(kerdes, stderr);
    std::fflush(stderr);
    termios regi{};
    // Echo is turned off only when stdin is a terminal and its settings could be read. The saved
    // settings restore it after the line, and TCSAFLUSH drops typed but unread input at each
    // switch.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &regi) == 0;
    if (terminal) {
        termios uj = regi;
        uj.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &uj);
    }
    QByteArray line;
    int c;
    // Reads bytes up to a newline or EOF; the newline is not kept, and EOF at once yields an empty
    // string.
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line += char(c);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &regi);
        std::fputs("\n", stderr);
    }
    // Strips the carriage return of a CRLF line that was piped in.
    if (line.endsWith('\r')) line.chop(1);
    const QString jelszo = QString::fromUtf8(line);
    // The byte buffer is overwritten before it goes; the returned QString is built from it
    // separately.
    line.fill('\0');
    return jelszo;
}

// The administrator's new password: asked twice without echo on a terminal, otherwise the next
// line of standard input (after the server's password when --password-prompt asked for that).
QString adminJelszoBekeres() {
    const QString jelszo = jelszoBekeres("Az új rendszergazda jelszava: ");
    // The second prompt comes only on a terminal; piped input supplies one line. A mismatch is
    // reported before the empty check, and both give exit code 2.
    if (isatty(STDIN_FILENO) && jelszoBekeres("Az új jelszó még egyszer: ") != jelszo)
        throw MaintError(QStringLiteral("A két jelszó nem egyezik."), Hibafajta::Parancssor);
    if (jelszo.isEmpty())
        throw MaintError(QStringLiteral("Üres jelszót nem fogadok el: a rendszergazda jelszavát a szabványos "
                                        "bemeneten kell megadni (egy sorban), vagy a program kérdésére."),
                         Hibafajta::Parancssor);
    return jelszo;
}

// A connection to one library database for the data commands; removed when it goes.
// Demo and generate work only on a library database of our own version.
void sajatVerzioKell(SchemaLoader& loader, const QString& database) {
    // Returns only for AzonosVerzio. Missing and empty both give NincsAdatbazis (exit 6), a
    // foreign database gives 7, and an older or a newer version gives MasVerzio (exit 8).
    QString version;
    switch (loader.allapot(database, &version)) {
    case SchemaLoader::Allapot::AzonosVerzio:
        return;
    case SchemaLoader::Allapot::Hianyzik:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis nem létezik. Létrehozása: Lapinda_Upd create "
                                        "--database %1")
                             .arg(database),
                         Hibafajta::NincsAdatbazis);
    case SchemaLoader::Allapot::Ures:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis üres, még nem könyvtári adatbázis. Létrehozása: "
                                        "Lapinda_Upd create --database %1")
                             .arg(database),
                         Hibafajta::NincsAdatbazis);
    case SchemaLoader::Allapot::Idegen:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis nem Lapinda adatbázis.").arg(database),
                         Hibafajta::Idegen);
    case SchemaLoader::Allapot::EltereVerzio:
    case SchemaLoader::Allapot::UjabbVerzio:
        throw MaintError(QStringLiteral("A(z) %1 adatbázis verziója %2, a programé %3.")
                             .arg(database, version.isEmpty() ? QStringLiteral("(üres)") : version,
                                  Lapinda::ProgramVerzio),
                         Hibafajta::MasVerzio);
    }
}

// The first column of the first row as an integer. A failed query or an empty result throws with
// the driver's error text.
qint64 egesz(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) throw MaintError(q.lastError().text());
    return q.value(0).toLongLong();
}

// Groups the digits with the Hungarian separator, e.g. 1234567 becomes 1 234 567.
QString szam(qint64 n) {
    return QLocale(QLocale::Hungarian).toString(n);
}

// The state read before create chooses the message. create returning false means nothing was done.
// Otherwise a same-version database was reloaded, an older one upgraded from regiVerzio, and
// anything else created. volt records whether the database existed before this run.
int parancsCreate(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    QString regiVerzio;
    const SchemaLoader::Allapot elotte = loader.allapot(b.adatbazis, &regiVerzio);
    const bool volt = elotte != SchemaLoader::Allapot::Hianyzik;
    const bool frissites = elotte == SchemaLoader::Allapot::EltereVerzio;
    if (!loader.create(b.adatbazis, b.upgrade)) {
        out << QStringLiteral("A(z) %1 adatbázis már létezik, verziója %2: nincs teendő.\n")
                   .arg(b.adatbazis, Lapinda::ProgramVerzio);
    } else if (elotte == SchemaLoader::Allapot::AzonosVerzio) {
        out << QStringLiteral("A(z) %1 adatbázis szerkezete újratöltve (verzió: %2).\n")
                   .arg(b.adatbazis, Lapinda::ProgramVerzio);
    } else if (frissites) {
        out << QStringLiteral("A(z) %1 adatbázis frissítve: %2 → %3.\n")
                   .arg(b.adatbazis, regiVerzio.isEmpty() ? QStringLiteral("(üres)") : regiVerzio,
                        Lapinda::ProgramVerzio);
    } else {
        out << QStringLiteral("A(z) %1 adatbázis létrehozva (verzió: %2).\n")
                   .arg(b.adatbazis, Lapinda::ProgramVerzio);
    }
    // Flushed so that the create result shows before the demo load, which can be long.
    out.flush();
    if (!b.demo) return Sikeres;

    Kapcsolat k(login, b.adatbazis);
    const qint64 tetelek = egesz(k.db(), QStringLiteral("SELECT COUNT(*) FROM konyv"));
    // The demo data goes only into a database with no konyv rows. If there are rows, the command
    // reports the count and still returns Sikeres.
    if (tetelek > 0) {
        out << QStringLiteral("Az adatbázisban már van %1 tétel, a bemutató adatokat nem töltöm be.\n")
                   .arg(szam(tetelek));
        return Sikeres;
    }
    try {
        const DemoAdatok::Eredmeny e = DemoAdatok::betolt(k.db());
        out << DemoAdatok::osszegzes(e) << '\n';
    } catch (...) {
        // create --demo is one step for its user: a database made just now goes again.
        if (!volt) {
            try {
                loader.drop(b.adatbazis);
            } catch (...) {
            }
        }
        throw;
    }
    return Sikeres;
}

int parancsDemo(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    // The version check runs before any connection to the library database is opened.
    sajatVerzioKell(loader, b.adatbazis);
    Kapcsolat k(login, b.adatbazis);
    const DemoAdatok::Eredmeny e = DemoAdatok::betolt(k.db());
    out << DemoAdatok::osszegzes(e) << '\n';
    return Sikeres;
}

int parancsGenerate(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    sajatVerzioKell(loader, b.adatbazis);
    Kapcsolat k(login, b.adatbazis);
    // A negative members value means --members was not given, and then alapTagszam sets the member
    // count.
    const qint64 tagok = b.members >= 0 ? b.members : Generalo::alapTagszam(b.items);
    const Generalo::Eredmeny e = Generalo::general(k.db(), b.items, tagok, [&out](const QString& uzenet) {
        out << uzenet << '\n';
        // Flushed after each message so progress appears while the long transaction runs.
        out.flush();
    });
    out << QStringLiteral("Kész: %1 tétel, %2 olvasó, %3 kölcsönzési sor; %4 mp alatt.\n")
               .arg(szam(e.tetelek), szam(e.tagok), szam(e.kolcsonzesek),
                    QLocale(QLocale::Hungarian).toString(e.masodperc, 'f', 1));
    return Sikeres;
}

// Only a usable library database of our version is registered: the program would refuse the rest.
int parancsRegister(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    QString version;
    // Every state other than the same version, a missing database included, is refused with
    // MasVerzio (exit 8).
    if (SchemaLoader(login).allapot(b.adatbazis, &version) != SchemaLoader::Allapot::AzonosVerzio)
        throw MaintError(QStringLiteral("A(z) %1 nem a program verziójával (%2) egyező könyvtári adatbázis; "
                                        "nem jegyzem be.")
                             .arg(b.adatbazis, Lapinda::ProgramVerzio),
                         Hibafajta::MasVerzio);
    QString uzenet;
    ProfilRegisztral(login, b.adatbazis, b.nev, b.adatMappa, &uzenet);
    out << uzenet << '\n';
    return Sikeres;
}

int parancsStatus(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    QString version;
    // The exit code carries the state: 6 for missing or empty, 7 for foreign, 8 for another
    // version, and 0 for a usable database with its counts.
    const SchemaLoader::Allapot a = loader.allapot(b.adatbazis, &version);
    out << QStringLiteral("Adatbázis: %1 (%2:%3)\n").arg(b.adatbazis, login.host).arg(login.port);
    switch (a) {
    case SchemaLoader::Allapot::Hianyzik:
        out << QStringLiteral("Állapot: nem létezik\n");
        return NincsAdatbazis;
    case SchemaLoader::Allapot::Ures:
        out << QStringLiteral("Állapot: üres (még nem könyvtári adatbázis)\n");
        return NincsAdatbazis;
    case SchemaLoader::Allapot::Idegen:
        out << QStringLiteral("Állapot: nem Lapinda adatbázis\n");
        return NemLapinda;
    case SchemaLoader::Allapot::EltereVerzio:
        out << QStringLiteral("Állapot: régebbi verziójú Lapinda adatbázis, frissíthető (create --upgrade)\n"
                              "Verzió: %1 (a programé %2)\n")
                   .arg(version.isEmpty() ? QStringLiteral("(üres)") : version, Lapinda::ProgramVerzio);
        return MasVerzio;
    case SchemaLoader::Allapot::UjabbVerzio:
        out << QStringLiteral("Állapot: újabb program Lapinda adatbázisa\nVerzió: %1 (a programé %2)\n")
                   .arg(version, Lapinda::ProgramVerzio);
        return MasVerzio;
    case SchemaLoader::Allapot::AzonosVerzio:
        break;
    }
    Kapcsolat k(login, b.adatbazis);
    out << QStringLiteral("Állapot: Lapinda adatbázis, használható\nVerzió: %1\n").arg(version);
    // The counts are items not deleted, items off the shelf (polcon = 'N') as the lent figure,
    // members not deleted, and all loan rows.
    out << QStringLiteral("Tételek: %1 (kölcsönözve: %2), olvasók: %3, kölcsönzési sorok: %4\n")
               .arg(szam(egesz(k.db(), QStringLiteral("SELECT COUNT(*) FROM konyv WHERE torolve = 'N'"))),
                    szam(egesz(k.db(), QStringLiteral("SELECT COUNT(*) FROM konyv WHERE polcon = 'N'"))),
                    szam(egesz(k.db(), QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE torolve = 'N'"))),
                    szam(egesz(k.db(), QStringLiteral("SELECT COUNT(*) FROM kolcsonzes"))));
    return Sikeres;
}

// The way back into a library whose administrators are lost (deleted, demoted, password
// forgotten) while the program asks for a login: an administrator who can log in, made or mended
// from the server's side. Only the digest of the password is stored.
int parancsAdmin(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    sajatVerzioKell(loader, b.adatbazis);
    Kapcsolat k(login, b.adatbazis);
    QSqlDatabase& db = k.db();
    auto futtat = [](QSqlQuery& q) {
        if (!q.exec()) throw MaintError(q.lastError().text());
    };
    if (!db.transaction()) throw MaintError(db.lastError().text());
    try {
        // The code's collation ignores case: "Admin" is the row of "admin". The login compares
        // the code exactly, so the row takes the code as given here.
        QSqlQuery q(db);
        // FOR UPDATE locks the matched row for the rest of the transaction, between this read and
        // the write below.
        q.prepare(QStringLiteral("SELECT felhasznalo FROM felhasznalo WHERE felhasznalo = ? FOR UPDATE"));
        q.addBindValue(b.kod);
        futtat(q);
        const bool volt = q.next();
        const QString regi = volt ? q.value(0).toString() : QString();
        QSqlQuery w(db);
        if (volt) {
            // regi holds the stored spelling for the WHERE clause, while the SET writes the code
            // as given. The row becomes an administrator, is undeleted and gets the new digest.
            w.prepare(
                QStringLiteral("UPDATE felhasznalo SET felhasznalo = ?, rendszergazda = 'I', torolve = 'N', "
                               "jelszomd5 = ?, felhasznalo_nev = COALESCE(?, felhasznalo_nev) "
                               "WHERE felhasznalo = ?"));
            w.addBindValue(b.kod);
            w.addBindValue(Jelszo::Md5(b.adminJelszo));
            // A null QString variant binds SQL NULL, so COALESCE keeps the stored full name when
            // --full-name was not given.
            w.addBindValue(b.teljesNev.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                 : QVariant(b.teljesNev));
            w.addBindValue(regi);
        } else {
            w.prepare(
                QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, rendszergazda, iras, "
                               "olvasas, jelszomd5, torolve) VALUES (?, ?, 'I', 'I', 'N', ?, 'N')"));
            w.addBindValue(b.kod);
            // A new row without --full-name gets the name "Rendszergazda".
            w.addBindValue(b.teljesNev.isEmpty() ? QStringLiteral("Rendszergazda") : b.teljesNev);
            w.addBindValue(Jelszo::Md5(b.adminJelszo));
        }
        futtat(w);
        if (!db.commit()) throw MaintError(db.lastError().text());
        out << (volt
                    ? QStringLiteral("A(z) %1 felhasználó rendszergazda lett, új jelszóval (%2 adatbázis).\n")
                    : QStringLiteral("A(z) %1 rendszergazda létrehozva (%2 adatbázis).\n"))
                   .arg(b.kod, b.adatbazis);
    } catch (...) {
        // Any failure, the commit included, is rolled back and rethrown, so futtat maps it to an
        // exit code.
        db.rollback();
        throw;
    }
    return Sikeres;
}

int parancsDrop(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    SchemaLoader loader(login);
    // dropLibrary returning false means the database was absent; both outcomes exit 0. --yes was
    // already required by ertelmez.
    if (loader.dropLibrary(b.adatbazis))
        out << QStringLiteral("A(z) %1 adatbázis törölve.\n").arg(b.adatbazis);
    else
        out << QStringLiteral("A(z) %1 adatbázis nem létezik, nincs mit törölni.\n").arg(b.adatbazis);
    return Sikeres;
}

} // namespace

QString hasznalat() {
    return QStringLiteral(
               "Használat: Lapinda_Upd [kapcsolódás] <parancs> [kapcsolók]\n"
               "\n"
               "A Lapinda könyvtári adatbázisainak karbantartó programja (adatbázis-verzió: %1).\n"
               "\n"
               "Parancsok:\n"
               "  create --database NÉV [--upgrade] [--demo]\n"
               "        Létrehozza a könyvtári adatbázist a db/ mappa parancsfájljaiból. Ha már létezik és\n"
               "        a verziója egyezik, nincs teendő (--upgrade mellett a táblákat és eljárásokat\n"
               "        újratölti). Régebbi verziójú adatbázist csak --upgrade mellett frissít; újabb\n"
               "        verziójút és nem Lapinda adatbázist nem módosít.\n"
               "        --demo: utána betölti a bemutató könyvtárat, ha az adatbázisban még nincs tétel.\n"
               "  demo --database NÉV\n"
               "        Betölti a bemutató könyvtárat egy meglévő, tétel nélküli könyvtári adatbázisba.\n"
               "  generate --database NÉV --items N [--members M]\n"
               "        N szintetikus tételt (mind az öt médiatípusból, törzsadatokkal) és M olvasót\n"
               "        (alapérték: a tételek 5%-a, legalább 100) hoz létre teljesítménymérésekhez.\n"
               "  status --database NÉV\n"
               "        Kiírja az adatbázis állapotát és verzióját.\n"
               "  register --database NÉV --name MEGJELENÍTETT_NÉV --data-dir MAPPA\n"
               "        Bejegyzi az adatbázist a munkaállomás beállítófájljába (MAPPA/Lapinda.ini),\n"
               "        ahogy az első indítás párbeszédablaka tenné; ha már szerepel, nem ír semmit.\n"
               "  admin --database NÉV --code KÓD [--full-name NÉV]\n"
               "        Létrehoz egy rendszergazda felhasználót, vagy a meglévő KÓD felhasználót teszi\n"
               "        rendszergazdává (a törölt felhasználót visszaállítja) új jelszóval. A jelszót a\n"
               "        szabványos bemenetről olvassa: terminálon kétszer kérdezi (gépelés közben nem\n"
               "        látszik), különben az első sort veszi (--password-prompt mellett a másodikat).\n"
               "  drop --database NÉV --yes\n"
               "        Törli a könyvtári adatbázist (a --yes megerősítés kötelező).\n"
               "  help  Ez a leírás (--help, -h).\n"
               "\n"
               "Kapcsolódás:\n"
               "  --host GÉP            a kiszolgáló címe (alapérték: 127.0.0.1)\n"
               "  --port SZÁM           a kiszolgáló portja (alapérték: 3306)\n"
               "  --user NÉV            a felhasználó (alapérték: root)\n"
               "  --option-file FÁJL    MariaDB beállítófájl: a [client] csoport host, port, user és\n"
               "                        password értéke; a parancssor kapcsolói felülírják.\n"
               "                        Titkosított kapcsolat: ssl (kötelező TLS), ssl-ca=CA-FÁJL\n"
               "                        (TLS, a kiszolgáló tanúsítványa ezzel a CA-val és a névvel\n"
               "                        ellenőrizve; ssl-verify-server-cert is írható mellé)\n"
               "  --password-prompt     a program kérdezi meg a jelszót (gépelés közben nem látszik)\n"
               "  A jelszó sorrendben: --password-prompt, a beállítófájl, a LAPINDA_DB_PASSWORD\n"
               "  környezeti változó. Jelszót a parancssorban nem fogad el a program.\n"
               "  A db/ mappa helye a LAPINDA_DB_DIR környezeti változóval adható meg.\n"
               "\n"
               "Kilépési kódok:\n"
               "  0  sikeres\n"
               "  1  a művelet nem sikerült (a félkész változtatásokat visszavonta)\n"
               "  2  hibás parancssor (ismeretlen parancs vagy kapcsoló, hiányzó érték, jelszó a "
               "parancssorban)\n"
               "  3  érvénytelen adatbázisnév (csak betű, számjegy és _ állhat benne)\n"
               "  4  a kiszolgáló nem érhető el\n"
               "  5  a kiszolgáló elutasította a bejelentkezést\n"
               "  6  a könyvtári adatbázis nem létezik (vagy még üres)\n"
               "  7  az adatbázis nem Lapinda adatbázis\n"
               "  8  az adatbázis más verziójú (régebbi: create --upgrade)\n"
               "  9  az adatbázisban már vannak tételek (demo)\n")
        .arg(Lapinda::ProgramVerzio);
}

// The first argument that does not start with '-' is the command. A second one, or an unknown one,
// is refused without being echoed. An option takes its value after '=' or from the next argument,
// and a later repeat overwrites an earlier one. A command word after --help counts as a stray
// argument, because parancs is already "help".
Beallitasok ertelmez(const QStringList& args) {
    Beallitasok b;
    static const QStringList parancsok{QStringLiteral("create"),   QStringLiteral("demo"),
                                       QStringLiteral("generate"), QStringLiteral("status"),
                                       QStringLiteral("drop"),     QStringLiteral("register"),
                                       QStringLiteral("admin"),    QStringLiteral("help")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith('-')) {
            if (!b.parancs.isEmpty())
                // Not repeated: a stray argument may be a password typed in the wrong place.
                throw parancssorHiba(
                    QStringLiteral("Fölösleges argumentum a(z) %1 parancs után.").arg(b.parancs));
            if (!parancsok.contains(arg))
                // Not repeated either: it may be a password typed in place of the command.
                throw parancssorHiba(QStringLiteral("Ismeretlen parancs. A parancsok: ") +
                                     parancsok.join(QStringLiteral(", ")) + QLatin1Char('.'));
            b.parancs = arg;
            continue;
        }
        const QString name = kapcsoloNeve(arg);
        // Tested before any value is read, so a password option is refused even when it has no
        // value or an inline value.
        if (jelszoKapcsolo(name))
            // The argument itself is never repeated: it may be the password.
            throw MaintError(QStringLiteral("Jelszót megadó kapcsolót (--password, -p) nem fogadok el. ") +
                                 kJelszoSzabaly,
                             Hibafajta::Parancssor);
        // Any '=' in the argument makes the value inline.
        const bool inline_ = arg.contains('=');
        auto ertek = [&]() -> QString {
            if (inline_) return arg.mid(arg.indexOf('=') + 1);
            if (i + 1 >= args.size())
                throw parancssorHiba(QStringLiteral("A(z) %1 kapcsoló után hiányzik az érték.").arg(name));
            // The next argument is taken as the value even if it starts with '-'. Example: "--user
            // -x" sets user to "-x".
            return args[++i];
        };
        auto kapcsolo = [&]() {
            // A flag given as "--flag=value" is refused instead of having its value ignored.
            if (inline_) throw parancssorHiba(QStringLiteral("A(z) %1 kapcsolónak nincs értéke.").arg(name));
        };
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            kapcsolo();
            b.parancs = QStringLiteral("help");
        } else if (name == QLatin1String("--database") || name == QLatin1String("-d")) {
            b.adatbazis = ertek();
        } else if (name == QLatin1String("--host")) {
            b.host = ertek();
        } else if (name == QLatin1String("--port")) {
            // host, port and user are set only when given, so bejelentkezes can tell an explicit
            // value from the option file's.
            b.port = int(pozitivSzam(name, ertek(), 1, 65535));
        } else if (name == QLatin1String("--user")) {
            b.user = ertek();
        } else if (name == QLatin1String("--option-file")) {
            b.optionFile = ertek();
        } else if (name == QLatin1String("--password-prompt")) {
            kapcsolo();
            b.passwordPrompt = true;
        } else if (name == QLatin1String("--upgrade")) {
            kapcsolo();
            b.upgrade = true;
        } else if (name == QLatin1String("--demo")) {
            kapcsolo();
            b.demo = true;
        } else if (name == QLatin1String("--yes")) {
            kapcsolo();
            b.yes = true;
        } else if (name == QLatin1String("--items")) {
            b.items = pozitivSzam(name, ertek(), 1, Generalo::LegtobbTetel);
        } else if (name == QLatin1String("--name")) {
            b.nev = ertek();
        } else if (name == QLatin1String("--data-dir")) {
            b.adatMappa = ertek();
        } else if (name == QLatin1String("--code")) {
            b.kod = ertek();
        } else if (name == QLatin1String("--full-name")) {
            b.teljesNev = ertek();
        } else if (name == QLatin1String("--members")) {
            // --members accepts 0 while --items needs at least 1. csak below treats a value under
            // 0 as "not given".
            b.members = pozitivSzam(name, ertek(), 0, Generalo::LegtobbTetel);
        } else {
            throw parancssorHiba(QStringLiteral("Ismeretlen kapcsoló: „%1”.").arg(name));
        }
    }
    if (b.parancs.isEmpty()) throw parancssorHiba(QStringLiteral("Nincs megadva parancs."));
    // help returns before the remaining checks, so options given beside it are not checked against
    // each other.
    if (b.parancs == QLatin1String("help")) return b;
    if (b.adatbazis.isEmpty())
        throw parancssorHiba(
            QStringLiteral("A(z) %1 parancshoz meg kell adni az adatbázist: --database NÉV.").arg(b.parancs));
    // Refuses an option given to a command it does not belong to, e.g. "status --upgrade" names
    // create as its command.
    auto csak = [&](bool megadva, const char* kapcsolo, const char* parancs) {
        if (megadva && b.parancs != QLatin1String(parancs))
            throw parancssorHiba(QStringLiteral("A(z) %1 kapcsoló csak a(z) %2 parancshoz tartozik.")
                                     .arg(QLatin1String(kapcsolo), QLatin1String(parancs)));
    };
    csak(b.upgrade, "--upgrade", "create");
    csak(b.demo, "--demo", "create");
    csak(b.yes, "--yes", "drop");
    csak(b.items >= 0, "--items", "generate");
    csak(b.members >= 0, "--members", "generate");
    csak(!b.nev.isEmpty(), "--name", "register");
    csak(!b.adatMappa.isEmpty(), "--data-dir", "register");
    csak(!b.kod.isEmpty(), "--code", "admin");
    csak(!b.teljesNev.isEmpty(), "--full-name", "admin");
    // The width of felhasznalo; the login takes the code exactly as typed.
    if (b.parancs == QLatin1String("admin") && (b.kod.trimmed().isEmpty() || b.kod.size() > 15))
        throw parancssorHiba(
            QStringLiteral("Az admin parancshoz meg kell adni a felhasználó kódját (legfeljebb 15 karakter): "
                           "--code KÓD."));
    // Applies to every command, but csak has already limited --full-name to admin.
    if (b.teljesNev.size() > 50)
        throw parancssorHiba(QStringLiteral("A --full-name legfeljebb 50 karakter lehet."));
    // The display name must not be blank, and the data folder must not be empty.
    if (b.parancs == QLatin1String("register") && (b.nev.trimmed().isEmpty() || b.adatMappa.isEmpty()))
        throw parancssorHiba(QStringLiteral("A register parancshoz meg kell adni a megjelenített nevet és az "
                                            "adatmappát: --name NÉV --data-dir MAPPA."));
    if (b.parancs == QLatin1String("generate") && b.items < 0)
        throw parancssorHiba(
            QStringLiteral("A generate parancshoz meg kell adni a tételek számát: --items N."));
    if (b.parancs == QLatin1String("drop") && !b.yes)
        throw parancssorHiba(QStringLiteral("A törlést a --yes kapcsolóval kell megerősíteni."));
    return b;
}

// The option file gives the base values, and the explicit options override single fields. The
// password comes from the prompt, else from the option file if it listed one, else from
// LAPINDA_DB_PASSWORD, which is an empty string when unset. kerdez is called only with
// --password-prompt.
ServerLogin bejelentkezes(const Beallitasok& b, const std::function<QString()>& kerdez) {
    ServerLogin login;
    QStringList found;
    if (!b.optionFile.isEmpty()) login = ServerLogin::fromOptionFile(b.optionFile, &found);
    if (b.host) login.host = *b.host;
    if (b.port) login.port = *b.port;
    if (b.user) login.user = *b.user;
    if (b.passwordPrompt)
        login.password = kerdez();
    else if (!found.contains(QLatin1String("password")))
        login.password = qEnvironmentVariable("LAPINDA_DB_PASSWORD");
    return login;
}

int kilepesiKod(Hibafajta fajta) {
    switch (fajta) {
    case Hibafajta::Altalanos:
        return MuveletHiba;
    case Hibafajta::Parancssor:
        return ParancssorHiba;
    case Hibafajta::AdatbazisNev:
        return AdatbazisNevHiba;
    case Hibafajta::Elerhetetlen:
        return KiszolgaloElerhetetlen;
    case Hibafajta::Bejelentkezes:
        return BejelentkezesHiba;
    case Hibafajta::NincsAdatbazis:
        return NincsAdatbazis;
    case Hibafajta::Idegen:
        return NemLapinda;
    case Hibafajta::MasVerzio:
        return MasVerzio;
    case Hibafajta::VannakTetelek:
        return VannakTetelek;
    }
    // Reached only for a value outside the listed kinds; it is treated as a failed operation (exit
    // 1).
    return MuveletHiba;
}

int vegrehajt(const Beallitasok& b, const ServerLogin& login, QTextStream& out) {
    if (b.parancs == QLatin1String("create")) return parancsCreate(b, login, out);
    if (b.parancs == QLatin1String("demo")) return parancsDemo(b, login, out);
    if (b.parancs == QLatin1String("generate")) return parancsGenerate(b, login, out);
    if (b.parancs == QLatin1String("status")) return parancsStatus(b, login, out);
    if (b.parancs == QLatin1String("register")) return parancsRegister(b, login, out);
    if (b.parancs == QLatin1String("drop")) return parancsDrop(b, login, out);
    if (b.parancs == QLatin1String("admin")) return parancsAdmin(b, login, out);
    // "help" also ends here, because futtat handles it before calling. The window builds
    // Beallitasok itself, without ertelmez's checks.
    throw MaintError(QStringLiteral("Ismeretlen parancs: %1").arg(b.parancs), Hibafajta::Parancssor);
}

int futtat(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty()) {
        // With no arguments the usage goes to stderr with exit code 2, while an explicit help
        // prints it to stdout with 0.
        err << hasznalat();
        return ParancssorHiba;
    }
    try {
        const Beallitasok b = ertelmez(args);
        if (b.parancs == QLatin1String("help")) {
            out << hasznalat();
            return Sikeres;
        }
        // A bad name is refused before any connection is made.
        if (!ervenyesAdatbazisNev(b.adatbazis))
            throw MaintError(
                QStringLiteral("Érvénytelen adatbázisnév: „%1”. Csak betűk, számjegyek és aláhúzásjel "
                               "állhatnak benne (legfeljebb 64).")
                    .arg(b.adatbazis),
                Hibafajta::AdatbazisNev);
        const ServerLogin login = bejelentkezes(b, [] { return jelszoBekeres("Jelszó: "); });
        if (b.parancs != QLatin1String("admin")) return vegrehajt(b, login, out);
        Beallitasok a = b;
        // b is const, so the admin password goes into a copy. It is read only after the server
        // password prompt, so piped input gives the server password first and the admin password
        // second.
        a.adminJelszo = adminJelszoBekeres();
        return vegrehajt(a, login, out);
    } catch (const MaintError& e) {
        // Output written so far is flushed before the error, so the error message comes after it.
        out.flush();
        err << QStringLiteral("Hiba: ") << e.message() << '\n';
        return kilepesiKod(e.fajta());
    } catch (const std::exception& e) {
        out.flush();
        // Other exceptions give exit 1, and their what() text is read in the local 8-bit encoding.
        err << QStringLiteral("Hiba: ") << QString::fromLocal8Bit(e.what()) << '\n';
        return MuveletHiba;
    }
}

} // namespace maint::Parancssor
