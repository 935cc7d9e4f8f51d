#include "ZipArchiv.h"

#include "ServerConnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <zip.h>

namespace maint::ZipArchiv {

namespace {

QString zipHiba(zip_t* z) {
    return QString::fromUtf8(zip_strerror(z));
}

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
    auto elvet = [&](const QString& uzenet) {
        const QString s = uzenet.isEmpty() ? zipHiba(z) : uzenet;
        zip_discard(z);
        throw MaintError(s);
    };
    zip_source_t* forras = zip_source_file(z, QFile::encodeName(fajl).constData(), 0, -1);
    if (!forras) elvet(QString());
    const zip_int64_t i =
        zip_file_add(z, nevBenne.toUtf8().constData(), forras, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (i < 0) {
        zip_source_free(forras);
        elvet(QString());
    }
    if (zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 9) < 0) elvet(QString());
    if (zip_close(z) < 0) elvet(QString());
    // The dump holds every member's data: the archive, too, is for the owner only.
    QFile::setPermissions(zipFajl, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString kibont(const QString& zipFajl, const QString& mappa) {
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(zipFajl).constData(), ZIP_RDONLY, &kod);
    if (!z) throw MaintError(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(nyitasHiba(kod)));
    std::unique_ptr<zip_t, decltype(&zip_discard)> zar(z, &zip_discard);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    zip_int64_t talalt = -1;
    for (zip_int64_t i = 0; i < n && talalt < 0; ++i) {
        const char* nev = zip_get_name(z, zip_uint64_t(i), 0);
        if (nev && QString::fromUtf8(nev).endsWith(QLatin1String(".sql"), Qt::CaseInsensitive)) talalt = i;
    }
    if (talalt < 0 && n == 1) talalt = 0;
    if (talalt < 0) throw MaintError(QStringLiteral("A tömörített fájlban nincs SQL mentés."));

    // Only the entry's own name: a name with folders in it never leaves `mappa`.
    const QString nev = QFileInfo(QString::fromUtf8(zip_get_name(z, zip_uint64_t(talalt), 0))).fileName();
    const QString cel = QDir(mappa).filePath(nev.isEmpty() ? QStringLiteral("mentes.sql") : nev);
    zip_file_t* f = zip_fopen_index(z, zip_uint64_t(talalt), 0);
    if (!f) throw MaintError(QStringLiteral("A tömörített fájl nem olvasható: %1").arg(zipHiba(z)));
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> fzar(f, &zip_fclose);
    QFile ki(cel);
    if (!ki.open(QIODevice::WriteOnly))
        throw MaintError(QStringLiteral("A kibontott fájl nem hozható létre: %1").arg(ki.errorString()));
    ki.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t olvasott = zip_fread(f, puffer.data(), zip_uint64_t(puffer.size()));
        if (olvasott < 0)
            throw MaintError(QStringLiteral("A tömörített fájl sérült: %1")
                                 .arg(QString::fromUtf8(zip_error_strerror(zip_file_get_error(f)))));
        if (olvasott == 0) break;
        if (ki.write(puffer.constData(), olvasott) != olvasott)
            throw MaintError(QStringLiteral("A kibontott fájl nem írható: %1").arg(ki.errorString()));
    }
    return cel;
}

} // namespace maint::ZipArchiv
