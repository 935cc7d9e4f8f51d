/*
 * Packs one file into a zip archive with libzip and reads a dump back out of one, while capping
 * how much it may unpack to. keszit builds the archive in a single pass and discards it on any
 * failure. Olvaso opens the archive and picks the entry. It checks the entry's stated size against
 * a limit worked out from its packed size, then keeps the archive and entry handles together so
 * that olvas can stream the bytes and count them. kibont drives an Olvaso into a file in a folder,
 * bounded also by the free space there, and removes that file if anything throws.
 */
#include "ZipArchiv.h"

#include "ServerConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include <memory>
#include <zip.h>

namespace maint::ZipArchiv {

namespace {

// Text of the last error recorded on the open archive handle.
QString zipHiba(zip_t* z) {
    return QString::fromUtf8(zip_strerror(z));
}

// zip_open reports failure only as an int code, so it is wrapped in a zip_error_t to get its text;
// the struct is finalized before returning.
QString nyitasHiba(int kod) {
    zip_error_t e;
    zip_error_init_with_code(&e, kod);
    const QString s = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return s;
}

} // namespace

void keszit(const QString& zipFajl, const QString& fajl, const QString& nevBenne) {
    int kod = 0;
    // libzip writes into a temporary file beside the archive and renames it when zip_close()
    // succeeds, so a failed run leaves an earlier archive of that name as it was.
    zip_t* z = zip_open(QFile::encodeName(zipFajl).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z) throw MaintError(nyitasHiba(kod));
    // Every failure after zip_open goes through here, so the handle is discarded (nothing written)
    // before throwing; an empty message means libzip's own message is used.
    auto elvet = [&](const QString& uzenet) {
        const QString s = uzenet.isEmpty() ? zipHiba(z) : uzenet;
        zip_discard(z);
        throw MaintError(s);
    };
    zip_source_t* forras = zip_source_file(z, QFile::encodeName(fajl).constData(), 0, -1);
    if (!forras) elvet(QString());
    const zip_int64_t i =
        zip_file_add(z, nevBenne.toUtf8().constData(), forras, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // When zip_file_add fails the archive does not take the source, so it is freed here; once the
    // add succeeds the archive owns it.
    if (i < 0) {
        zip_source_free(forras);
        elvet(QString());
    }
    if (zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9) < 0) elvet(QString());
    if (zip_close(z) < 0) elvet(QString());
    // The dump holds every member's data: the archive, too, is for the owner only.
    QFile::setPermissions(zipFajl, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Members are destroyed in reverse order, so the open entry is closed before the archive it
// belongs to is discarded.
struct Olvaso::Zip {
    std::unique_ptr<zip_t, decltype(&zip_discard)> archiv{nullptr, &zip_discard};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fajl{nullptr, &zip_fclose};
};

Olvaso::Olvaso(const QString& zipFajl, const Korlat& korlat) : m_zip(std::make_unique<Zip>()) {
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(zipFajl).constData(), ZIP_RDONLY, &kod);
    if (!z) throw MaintError(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(nyitasHiba(kod)));
    m_zip->archiv.reset(z);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    zip_int64_t talalt = -1;
    for (zip_int64_t i = 0; i < n && talalt < 0; ++i) {
        const char* nev = zip_get_name(z, zip_uint64_t(i), 0);
        if (nev && QString::fromUtf8(nev).endsWith(QLatin1String(".sql"), Qt::CaseInsensitive)) talalt = i;
    }
    // With no ".sql" name, an archive holding exactly one entry still counts as the dump.
    if (talalt < 0 && n == 1) talalt = 0;
    if (talalt < 0) throw MaintError(QStringLiteral("A tömörített fájlban nincs SQL mentés."));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, zip_uint64_t(talalt), 0, &st) < 0)
        throw MaintError(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(zipHiba(z)));
    // Only the entry's own name: a name with folders in it never leaves a folder it is unpacked to.
    m_nev = QFileInfo(QString::fromUtf8(st.name ? st.name : "")).fileName();
    const qint64 tomoritve =
        (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : QFileInfo(zipFajl).size();
    // With arany 200, a packed size of 1 MiB allows 200 MiB, but 100 KiB would allow only 20 MB,
    // so legalabb's 64 MiB applies. An unknown, zero or huge packed size (the product would pass
    // 2^48) also falls back to legalabb.
    m_hatar = std::max(korlat.legalabb,
                       tomoritve > 0 && tomoritve < (qint64(1) << 48) / std::max<qint64>(korlat.arany, 1)
                           ? tomoritve * korlat.arany
                           : korlat.legalabb);
    // An unstated size counts as 0, so only the running count in olvas limits it; the clamp keeps
    // a stated value within qint64.
    m_meret = (st.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 62)) : 0;
    if (m_meret > m_hatar)
        throw MaintError(QStringLiteral("A tömörített mentés kibontva túl nagy (%1 bájt, legfeljebb %2 bájt "
                                        "fogadható el ekkora archívumból).")
                             .arg(m_meret)
                             .arg(m_hatar));
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(talalt), 0);
    if (!f) throw MaintError(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(zipHiba(z)));
    m_zip->fajl.reset(f);
}

Olvaso::~Olvaso() = default;

// Returns what zip_fread gives: 0 at the entry's end. Each call adds to the running total, which
// is checked against m_hatar.
qint64 Olvaso::olvas(char* p, qint64 max) {
    const zip_int64_t olvasott = zip_fread(m_zip->fajl.get(), p, zip_uint64_t(max));
    if (olvasott < 0)
        throw MaintError(
            QStringLiteral("A tömörített fájl sérült: %1")
                .arg(QString::fromUtf8(zip_error_strerror(zip_file_get_error(m_zip->fajl.get())))));
    // The stated size may lie: what is unpacked counts.
    m_olvasott += olvasott;
    if (m_olvasott > m_hatar)
        throw MaintError(
            QStringLiteral("A tömörített mentés kibontva túl nagy (több mint %1 bájt fogadható el "
                           "ekkora archívumból).")
                .arg(m_hatar));
    return olvasott;
}

QString kibont(const QString& zipFajl, const QString& mappa, const Korlat& korlat) {
    Olvaso o(zipFajl, korlat);
    // Free space is checked twice: against the stated size before writing, then against the bytes
    // actually unpacked.
    const qint64 szabad = korlat.szabad >= 0 ? korlat.szabad : QStorageInfo(mappa).bytesAvailable();
    auto nincsHely = [&] {
        return MaintError(
            QStringLiteral("A tömörített mentés kibontásához nincs elég szabad hely (%1 bájt szabad).")
                .arg(szabad));
    };
    if (o.meret() > szabad) throw nincsHely();
    // An empty entry name, left after stripping folders, falls back to a fixed file name.
    const QString cel = QDir(mappa).filePath(o.nev().isEmpty() ? QStringLiteral("mentes.sql") : o.nev());
    QFile ki(cel);
    if (!ki.open(QIODevice::WriteOnly))
        throw MaintError(QStringLiteral("A kibontott fájl nem hozható létre: %1").arg(ki.errorString()));
    // The owner-only mode is set right after the file is created, before any dump data is written
    // to it.
    ki.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        QByteArray puffer(1 << 20, Qt::Uninitialized);
        qint64 irt = 0;
        for (;;) {
            const qint64 olvasott = o.olvas(puffer.data(), puffer.size());
            if (olvasott == 0) break;
            irt += olvasott;
            if (irt > szabad) throw nincsHely();
            if (ki.write(puffer.constData(), olvasott) != olvasott)
                throw MaintError(QStringLiteral("A kibontott fájl nem írható: %1").arg(ki.errorString()));
        }
    } catch (...) {
        // QFile::remove closes the file before deleting it, so a failure partway leaves no partial
        // dump behind.
        ki.remove(); // nothing half unpacked stays
        throw;
    }
    return cel;
}

} // namespace maint::ZipArchiv
