#pragma once

#include <QString>

#include <memory>

// The backups' zip archives (libzip): one dump file per archive, deflated at the highest level.
namespace maint::ZipArchiv {

// How much an archive's dump may unpack to: `arany` times its packed size, but at least `legalabb`
// (a dump of SQL text packs to a fifth or a tenth; far more is an archive made to fill the disk).
// When unpacked to a folder, also no more than the space free there (`szabad`: -1 asks the file
// system).
struct Korlat {
    qint64 arany = 200;
    qint64 legalabb = qint64(64) << 20;
    qint64 szabad = -1;
};

// Writes `zipFajl` (an existing file of that name is replaced only once the new archive is
// complete) holding `fajl` under the name `nevBenne`. Throws MaintError with libzip's message.
void keszit(const QString& zipFajl, const QString& fajl, const QString& nevBenne);

// Reads the archive's dump, unpacking as it goes: the first entry whose name ends in ".sql"
// (ignoring case), or the only entry. Throws MaintError when the archive cannot be read, holds no
// dump, or the dump unpacks to more than the limit allows.
class Olvaso {
public:
    explicit Olvaso(const QString& zipFajl, const Korlat& korlat = {});
    ~Olvaso();
    Olvaso(const Olvaso&) = delete;
    Olvaso& operator=(const Olvaso&) = delete;

    // Up to `max` bytes into `p`; 0 at the end.
    qint64 olvas(char* p, qint64 max);
    // The dump's size as the archive states it, its name there, and the most it may unpack to.
    qint64 meret() const { return m_meret; }
    QString nev() const { return m_nev; }
    qint64 hatar() const { return m_hatar; }

private:
    struct Zip;
    std::unique_ptr<Zip> m_zip;
    qint64 m_meret = 0;
    qint64 m_hatar = 0;
    qint64 m_olvasott = 0;
    QString m_nev;
};

// Unpacks the archive's dump into folder `mappa` (within the limit and the space free there).
// Returns the path of the unpacked file.
QString kibont(const QString& zipFajl, const QString& mappa, const Korlat& korlat = {});

} // namespace maint::ZipArchiv
