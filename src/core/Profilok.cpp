/*
 * Reads and writes database profiles, which are kept as scrambled connection strings in the
 * settings file. It also builds such strings from their fields and tests whether a server can be
 * reached. Each reader or writer opens the settings file anew through IniFajl on
 * Seged::IniFajlNev(). It decodes values with Seged::Felfed and encodes them with Seged::Elrejt,
 * and writers save the file before returning. Connection tests go through Kapcsolat::probal under
 * a connection name of their own. The string overload takes its fields with Seged::Mezo and its
 * TLS part with Kapcsolat::tlsConStrbol.
 */
#include "core/Profilok.h"

#include "core/IniFajl.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <atomic>

namespace Profilok {

QString Szakasz() {
    return QStringLiteral("Adatbazis");
}

QString KulcsNev(int n) {
    return QStringLiteral("ConStr") + QString::number(n);
}

QList<Profil> InditasiProfilok() {
    const IniFajl ini(Seged::IniFajlNev());
    QList<Profil> eredmeny;
    // A missing key decodes to "" and so has no display name, and it is skipped like a key with an
    // empty sixth field. kulcs keeps the real key number, so gaps stay visible. For example, if
    // only ConStr3 has the name "Teszt", the result is one profile with sor "3; Teszt".
    for (int n = 1; n <= InditasiKulcsok; ++n) {
        const QString conStr = Seged::Felfed(ini.value(Szakasz(), KulcsNev(n)));
        const QString nev = MegjelenitettNev(conStr);
        if (nev.isEmpty()) continue;
        eredmeny.append(Profil{n, QString::number(n) + QStringLiteral("; ") + nev, conStr});
    }
    return eredmeny;
}

QString ConStrOlvas(int n) {
    const IniFajl ini(Seged::IniFajlNev());
    if (!ini.contains(Szakasz(), KulcsNev(n))) return QString();
    return Seged::Felfed(ini.value(Szakasz(), KulcsNev(n)));
}

int ElsoSzabadKulcs(const IniFajl& ini) {
    // Only the existence of a key counts here. A key that is present but holds an empty value is
    // taken, not free.
    for (int n = 1; n <= KulcsokSzama; ++n)
        if (!ini.contains(Szakasz(), KulcsNev(n))) return n;
    return 0;
}

int UjProfilIr(const QString& conStr) {
    IniFajl ini(Seged::IniFajlNev());
    const int n = ElsoSzabadKulcs(ini);
    // Elrejt throws LapindaHiba for a NUL, LF or CR in the string, and it does so before save(),
    // so the file stays unchanged.
    ini.setValue(Szakasz(), KulcsNev(n), Seged::Elrejt(conStr));
    ini.save();
    return n;
}

QStringList OsszesConStr() {
    const IniFajl ini(Seged::IniFajlNev());
    QStringList l;
    for (int n = 1; n <= KulcsokSzama; ++n) {
        const QString conStr = Seged::Felfed(ini.value(Szakasz(), KulcsNev(n)));
        if (!conStr.isEmpty()) l << conStr;
    }
    return l;
}

void ConStrokIr(const QStringList& conStrok) {
    IniFajl ini(Seged::IniFajlNev());
    // All 100 keys are removed first, so a list shorter than before leaves no old profiles behind
    // its last entry.
    for (int n = 1; n <= KulcsokSzama; ++n)
        ini.remove(Szakasz(), KulcsNev(n));
    int n = 0;
    for (const QString& c : conStrok) {
        // Strings beyond the 100th are dropped without notice.
        if (++n > KulcsokSzama) break;
        ini.setValue(Szakasz(), KulcsNev(n), Seged::Elrejt(c));
    }
    ini.save();
}

QString ConStrOsszeall(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                       const QString& felhasznalo, const QString& jelszo, const QString& nev,
                       const Kapcsolat::Tls& tls) {
    // For example, ("db","host","3306","u","p","Név") gives "db;host;3306;u;p;Név". With TLS there
    // are nine fields: the seventh is empty and the ninth holds the CA file only in Ellenoriz
    // mode.
    QStringList mezok{adatbazis, kiszolgalo, port, felhasznalo, jelszo, nev};
    // Without TLS the string stays the six fields every earlier profile has.
    if (tls.mod != Kapcsolat::TlsMod::Nincs)
        mezok << QString() << Kapcsolat::tlsModSzoveg(tls.mod)
              << (tls.mod == Kapcsolat::TlsMod::Ellenoriz ? tls.caFajl : QString());
    return mezok.join(QLatin1Char(';'));
}

QString MegjelenitettNev(const QString& conStr) {
    // Mezo trims the field and returns "" when the string has fewer than six fields.
    return Seged::Mezo(QStringLiteral(";"), conStr, 6);
}

bool KapcsolatTeszt(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                    const QString& felhasznalo, const QString& jelszo, QString& hiba) {
    return KapcsolatTeszt(adatbazis, kiszolgalo, port, felhasznalo, jelszo, Kapcsolat::Tls{}, hiba);
}

bool KapcsolatTeszt(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                    const QString& felhasznalo, const QString& jelszo, const Kapcsolat::Tls& tls,
                    QString& hiba) {
    hiba.clear();
    // A blank port means 3306. Otherwise the port must be a whole decimal number from 1 to 65535,
    // so "abc" or "70000" fails with "Hibás portszám: …" before any connection is tried.
    int portSzam = 3306;
    const QString portSzoveg = port.trimmed();
    if (!portSzoveg.isEmpty()) {
        bool ok = false;
        portSzam = portSzoveg.toInt(&ok, 10);
        if (!ok || portSzam < 1 || portSzam > 65535) {
            hiba = QStringLiteral("Hibás portszám: ") + portSzoveg;
            return false;
        }
    }

    Kapcsolat::Adatok a;
    a.adatbazis = adatbazis;
    a.kiszolgalo = kiszolgalo;
    a.port = portSzam;
    a.felhasznalo = felhasznalo;
    a.jelszo = jelszo;
    a.tls = tls;
    // A name of its own so that the test never touches the program's connection.
    static std::atomic<int> sorszam{0};
    // The atomic counter gives each call a distinct name such as lapinda_teszt_0, lapinda_teszt_1,
    // even when calls run on different threads.
    const QString nev = QStringLiteral("lapinda_teszt_%1").arg(sorszam++);
    const QSqlError e = Kapcsolat::probal(nev, a);
    const bool siker = e.type() == QSqlError::NoError;
    if (siker) {
        // On success the test connection is closed and its name unregistered, so names do not pile
        // up in QSqlDatabase's list.
        QSqlDatabase::database(nev, false).close();
        QSqlDatabase::removeDatabase(nev);
    } else {
        // The server's text comes first, then the driver's, then the combined text, so that the
        // operator gets the most specific message that is not empty.
        hiba = e.databaseText().trimmed();
        if (hiba.isEmpty()) hiba = e.driverText().trimmed();
        if (hiba.isEmpty()) hiba = e.text().trimmed();
    }
    return siker;
}

bool KapcsolatTeszt(const QString& conStr, QString& hiba) {
    // Fields 1 to 5 are database, host, port, user and password; the display name is not needed
    // for the test.
    auto mezo = [&conStr](int n) { return Seged::Mezo(QStringLiteral(";"), conStr, n); };
    Kapcsolat::Tls tls;
    try {
        // A malformed TLS part is reported through hiba like any other failure instead of leaving
        // as an exception.
        tls = Kapcsolat::tlsConStrbol(conStr);
    } catch (const LapindaHiba& e) {
        hiba = e.message();
        return false;
    }
    return KapcsolatTeszt(mezo(1), mezo(2), mezo(3), mezo(4), mezo(5), tls, hiba);
}

} // namespace Profilok
