/*
 * Registers a profile only after three checks: the display name is not blank, no connection value
 * holds ';' or a line break, and no stored ConStr key already has the same database, host and
 * port. The data folder is exported through LAPINDA_DATA_DIR and Seged is initialised before any
 * key is read. Keys 1 to Profilok::KulcsokSzama are then scanned, and a match returns false
 * without writing. Otherwise the assembled connection string goes to Profilok::UjProfilIr, and the
 * returned key number goes into the message.
 */
#include "ProfilRegisztral.h"

#include "core/Profilok.h"
#include "core/Seged.h"

#include <QDir>

namespace maint {

bool ProfilRegisztral(const ServerLogin& login, const QString& database, const QString& displayName,
                      const QString& dataDir, QString* uzenet) {
    // A name made only of spaces counts as empty here, so "   " is refused.
    if (displayName.trimmed().isEmpty())
        throw MaintError(QStringLiteral("A megjelenített név nem lehet üres."));
    // A ';' ends a field of the connection string: such a value cannot be stored.
    for (const QString& v : {login.host, login.user, login.password, database, displayName, login.tls.caFajl})
        if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('\n')))
            throw MaintError(
                QStringLiteral("A kapcsolat adatai nem tartalmazhatnak ';' jelet vagy sortörést."));
    // The folder is made absolute before it is exported, so a relative dataDir such as "data"
    // resolves against the current working directory at this point.
    qputenv("LAPINDA_DATA_DIR", QDir(dataDir).absolutePath().toUtf8());
    Seged::Init();

    // The port is compared as text, so 3306 becomes "3306" to match the stored field.
    const QString port = QString::number(login.port);
    for (int n = 1; n <= Profilok::KulcsokSzama; ++n) {
        const QString c = Profilok::ConStrOlvas(n);
        // Empty keys are unused slots and are skipped rather than compared.
        if (c.isEmpty()) continue;
        const auto f = [&c](int i) { return Seged::Mezo(QStringLiteral(";"), c, i); };
        // Only database, host and port decide a duplicate, so the same trio with another user or
        // display name is still reported as already registered.
        if (f(1) == database && f(2) == login.host && f(3) == port) {
            if (uzenet)
                *uzenet = QStringLiteral("A(z) %1 adatbázis már szerepel a beállítófájlban (ConStr%2).")
                              .arg(database)
                              .arg(n);
            return false;
        }
    }
    const int key = Profilok::UjProfilIr(Profilok::ConStrOsszeall(database, login.host, port, login.user,
                                                                  login.password, displayName, login.tls));
    // UjProfilIr answers 0 when every key is taken.
    if (key == 0) throw MaintError(QStringLiteral("Nincs szabad hely új adatbázisnak a beállítófájlban."));
    if (uzenet)
        *uzenet = QStringLiteral("A(z) %1 adatbázis bejegyezve: %2 (ConStr%3).")
                      .arg(database, Seged::IniFajlNev())
                      .arg(key);
    return true;
}

} // namespace maint
