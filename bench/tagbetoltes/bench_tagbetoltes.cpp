// The member import (TagBetoltes, as "Betöltés indítása" runs it) of a generated member file into an
// empty library: the first import, which stores every line, and a second import of the same file,
// which must add nobody. Usage: bench_tagbetoltes [lines]   (default 10000)
#include "BenchAdat.h"

#include "SchemaLoader.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "members/TagBetoltes.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

// Flushes after each figure so that it shows at once, before a later step finishes or fails.
void figure(const char* name, double value, const char* unit, const char* note = "") {
    std::printf("%s: %.1f %s %s\n", name, value, unit, note);
    std::fflush(stdout);
}

// A member file as a librarian's spreadsheet gives it: accented names, a few letters outside
// Latin-2, quotes and apostrophes, several columns, Windows line ends.
QByteArray tagFajl(int sorok) {
    // The surnames include letters outside Latin-2 and an apostrophe, so the import's decoding and
    // quoting are exercised.
    const QStringList vezetek{"Kovács", "Szabó",  "Tóth",       "Horváth",  "Nagy",   "Varga",
                              "Kiss",   "Molnár", "Németh",     "Farkas",   "Balogh", "Papp",
                              "Takács", "Juhász", "Lakatos",    "Mészáros", "Oláh",   "Simon",
                              "Rácz",   "Fekete", "Ștefănescu", "Đorđević", "O'Neil"};
    const QStringList kereszt{"Ádám",   "Éva",   "Ödön",    "Zsófia", "Ürmös", "Őze",  "Gergő",  "Réka",
                              "Bálint", "Hanna", "Levente", "Kinga",  "Márk",  "Dóra", "Ștefan", "Ćiril"};
    const QStringList varos{"Budapest", "Győr", "Pécs", "Szekszárd", "Őriszentpéter", "Hódmezővásárhely"};
    // This header line holds the column names that TagBetoltes::Fejlec matches against the ugyfel
    // table's fields.
    QString s =
        QStringLiteral("ugyfelkod;ugyfel_nev;cim_irsz;cim_varos;cim_cim;telefon;emil;dat_szul;osztaly1;"
                       "osztaly2;megjegyzes\r\n");
    for (int i = 0; i < sorok; ++i) {
        // Each line's code is 100000+i, so every line is distinct and the first import must store
        // them all. For i = 8 the name is "Németh" plus kereszt[8/7 % 16] = "Éva". The last column
        // carries quotes, a backslash and a percent sign.
        s += QStringLiteral("%1;%2 %3;%4;%5;Fő utca %6.;+36 30 %7;tag%1@pelda.hu;%8;%9;%10;\"%11\" 100%\r\n")
                 .arg(100000 + i)
                 .arg(vezetek[i % vezetek.size()], kereszt[(i / 7) % kereszt.size()])
                 .arg(1000 + i % 8999)
                 .arg(varos[i % varos.size()])
                 .arg(i % 120 + 1)
                 .arg(1000000 + i)
                 .arg(QDate(1950, 1, 1).addDays(i % 20000).toString(QStringLiteral("yyyy.MM.dd")))
                 .arg(i % 12 + 1)
                 .arg(QChar(u'a' + i % 4))
                 .arg(QStringLiteral("Megjegyzés \\ %1").arg(i));
    }
    return s.toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // A missing, zero, negative or non-numeric first argument falls back to 10000 lines.
    const int lines = !args.isEmpty() && args.first().toInt() > 0 ? args.first().toInt() : 10000;
    const maint::ServerLogin login = bench::login();
    // The process id in the name keeps parallel runs apart. The database is dropped at the end.
    const QString database = QStringLiteral("lapinda_bench_tag_%1").arg(getpid());
    maint::SchemaLoader loader(login);
    loader.create(database, false);
    int rc = 0;
    {
        Kapcsolat::Adatok a;
        a.adatbazis = database;
        a.kiszolgalo = login.host;
        a.port = login.port;
        a.felhasznalo = login.user;
        a.jelszo = login.password;
        Kapcsolat::nyit(QString::fromLatin1(QSqlDatabase::defaultConnection), a);

        const QByteArray fajl = tagFajl(lines);
        QElapsedTimer t;
        // The timer starts before decoding and splitting, so the first figure includes them.
        t.start();
        const QStringList sorok = KozosDB::FajlSzoveg(fajl).split(QStringLiteral("\r\n"));
        QStringList nevek;
        // Field names are read from the server's ugyfel table rather than written in.
        const QSqlRecord r = QSqlDatabase::database().record(QStringLiteral("ugyfel"));
        for (int i = 0; i < r.count(); ++i)
            nevek << r.fieldName(i);
        const auto oszlopok = TagBetoltes::Fejlec(sorok.first(), nevek);
        const TagBetoltes::Eredmeny elso = TagBetoltes::Betolt(sorok, oszlopok, 1);
        const double msElso = bench::ms(t.nsecsElapsed());
        figure("member_import_first", msElso, "ms",
               qPrintable(QStringLiteral("(%1 lines, %2 new)").arg(lines).arg(elso.uj)));
        // New members per second: for example, 10000 new members in 2000 ms gives 5000 members/s.
        figure("member_import_rate", elso.uj / (msElso / 1000.0), "members/s");
        t.restart();
        // The same lines again: every code is already stored, so the expected count of new members
        // is 0.
        const TagBetoltes::Eredmeny masodik = TagBetoltes::Betolt(sorok, oszlopok, 1);
        figure("member_import_again", bench::ms(t.nsecsElapsed()), "ms",
               qPrintable(QStringLiteral("(%1 new)").arg(masodik.uj)));
        QSqlQuery q;
        // SUM over the LIKE test counts the names containing "Ștefan", which shows whether
        // non-Latin-2 letters were stored.
        q.exec(QStringLiteral("SELECT COUNT(*), SUM(ugyfel_nev LIKE '%Ștefan%') FROM ugyfel"));
        q.next();
        std::printf("members_stored: %d (lines with Ștefan: %d)\n", q.value(0).toInt(), q.value(1).toInt());
        // The exit code is 1 if the first import reported an error, stored fewer or more than
        // every line, or if the second import added anyone.
        if (!elso.hiba.isEmpty() || elso.uj != lines || masodik.uj != 0) {
            std::printf("unexpected: %s\n", qPrintable(elso.hiba));
            rc = 1;
        }
        QSqlDatabase::database().close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(QSqlDatabase::defaultConnection));
    loader.drop(database);
    return rc;
}
