#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>

class QObject;

// The maker's web service: where it is, the addresses of its pages, and how its answers read.
// The program only downloads pages into files of the data folder (or hands an address to the
// browser); everything about the service itself is the service's matter.
namespace WebSzolgaltatas {

// The program's product number and version as the service knows them.
inline constexpr int TermekSzam = 27;

// The base address (scheme, host and folder) from the settings file, section "Web", key "Cim",
// trimmed; "" when it is not set.
QString Alapcim();
bool Beallitva();
// What the operator is told when the base address is not set.
QString NincsBeallitvaUzenet();

// Base address + "/" + `oldal` + "?" + the keys joined with '&', every value percent-encoded (a
// value holding '&', '#', '+' or a space must not change the query). "" when not configured.
QString Cim(const QString& oldal, const QList<QPair<QString, QString>>& kulcsok);
// lp.php?isbn=<the digits of `isbn`> (everything but digits is dropped).
QString IsbnCim(const QString& isbn);
// hirfolyam.php?prg=27&hir=<the newest dismissed news number>
QString HirfolyamCim(int hir);
// hirek.php?hir=<news number>
QString HirekCim(int hir);
// verziokovetes.php?prg=27
QString VerzioCim();

// File names in the data folder that the answers are downloaded into.
QString IsbnFajl();   // letolt.ini
QString HirFajl();    // hirkov.txt
QString VerzioFajl(); // Verkov.txt

// Time-out of one request of the service, in milliseconds (a few seconds: the operator waits).
inline constexpr int AlapIdokorlat = 5000;
// Downloads `url` into `fajl` through the download seam (Seged::Letolt) with at most `idokorlatMs`
// for the whole request; the seam's own time-out is restored afterwards. True on success; a
// failed download leaves no file behind.
bool Letolt(const QString& url, const QString& fajl, int idokorlatMs = AlapIdokorlat);
// As Letolt without holding the window: `kesz` runs later from the event loop with the outcome
// (never when `kontextus` is gone by then). The earlier answer is removed at once.
void LetoltHatterben(const QString& url, const QString& fajl, QObject* kontextus,
                     std::function<void(bool ok)> kesz, int idokorlatMs = AlapIdokorlat);

// ---- Answers --------------------------------------------------------------------------------

// Reads the answer of lp.php from `fajl`: an INI text whose section "konyv" holds "talalat"
// (a book was found: a non-zero integer or "true") and the texts szerzo, cim, oldal, kiado,
// nyelv, kiadas and mufaj. True only with talalat; then `talalat` receives those seven keys
// (values trimmed, a pair of enclosing double quotes dropped; a missing key is "", a missing
// kiadas "0"). A missing or unreadable file, a broken answer or a false talalat give false and
// leave `talalat` unchanged.
bool IsbnValaszOlvas(const QString& fajl, QVariantMap& talalat);

// The answer of hirfolyam.php: one line "number|title|text". True when it announces a news
// item (a number above 0); the text is everything after the second bar.
struct Hir {
    int szam = 0;
    QString cim;
    QString szoveg;
};
bool HirOlvas(const QByteArray& valasz, Hir& hir);

// The answer of verziokovetes.php: one line "a.b.c.d|description". True when the version is
// four numbers separated by dots.
struct Verzio {
    QString verzio;
    QString leiras;
};
bool VerzioOlvas(const QByteArray& valasz, Verzio& verzio);

// The fourth dot-separated number of a version, 0 when it is missing or unreadable.
int NegyedikSzam(const QString& verzio);
// Whether version `uj` is worth a notice: its fourth number is above both that of the version
// the library last dismissed (`elfogadott`, empty when none) and that of this program. Only the
// fourth number counts, as the service numbers its builds.
bool VerzioUjabb(const QString& uj, const QString& elfogadott);

} // namespace WebSzolgaltatas
