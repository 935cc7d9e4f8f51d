#pragma once

#include "core/Kapcsolat.h"

#include <QList>
#include <QStringList>
#include <QString>

class IniFajl;

// Database profiles: the scrambled connection strings "ConStr1".."ConStr100" of section
// Adatbazis in the settings file. A plain connection string has six ';'-separated fields:
// database name; host; port; user; password; display name (the database list window adds a
// seventh, empty one). A profile that asks for TLS has two more: the TLS mode and the CA file
// (see Kapcsolat::tlsConStrbol).
namespace Profilok {

inline constexpr int InditasiKulcsok = 25; // keys offered at start
inline constexpr int KulcsokSzama = 100;   // keys the set-up and the database list use

QString Szakasz();       // "Adatbazis"
QString KulcsNev(int n); // "ConStr" + n

struct Profil {
    int kulcs = 0;  // n of "ConStr" + n
    QString sor;    // display line: n + "; " + display name
    QString conStr; // plain connection string
};

// The profiles offered at start: keys 1..25 in order, those whose display name is not empty.
QList<Profil> InditasiProfilok();
// The plain connection string of key n; "" when the key is missing.
QString ConStrOlvas(int n);
// The first n in 1..100 whose key does not exist; 0 when all exist.
int ElsoSzabadKulcs(const IniFajl& ini);
// Writes `conStr` scrambled to the first free key and returns its number (see ElsoSzabadKulcs).
// Throws LapindaHiba when the file cannot be written.
int UjProfilIr(const QString& conStr);

// The plain connection strings of keys 1..100 that are not empty, in key order (the database
// list's profiles).
QStringList OsszesConStr();
// Replaces every profile key with `conStrok`, scrambled, under the keys 1, 2, ... in this order,
// and writes the settings file at once. Throws LapindaHiba when the file cannot be written.
void ConStrokIr(const QStringList& conStrok);

// database name ; host ; port ; user ; password ; display name (no trailing ';'); with TLS asked
// for, then an empty seventh field, the TLS mode and the CA file.
QString ConStrOsszeall(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                       const QString& felhasznalo, const QString& jelszo, const QString& nev,
                       const Kapcsolat::Tls& tls = {});

// Field 6 of a connection string.
QString MegjelenitettNev(const QString& conStr);

// Opens and closes a connection of its own (with the options of every connection, see
// Kapcsolat) to check that the server can be reached; on failure `hiba` gets the server's or the driver's
// message.
bool KapcsolatTeszt(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                    const QString& felhasznalo, const QString& jelszo, const Kapcsolat::Tls& tls,
                    QString& hiba);
// The same without TLS.
bool KapcsolatTeszt(const QString& adatbazis, const QString& kiszolgalo, const QString& port,
                    const QString& felhasznalo, const QString& jelszo, QString& hiba);
// The same with fields 1..5 and the TLS fields of a connection string.
bool KapcsolatTeszt(const QString& conStr, QString& hiba);

} // namespace Profilok
