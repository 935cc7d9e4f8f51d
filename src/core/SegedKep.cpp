// Module Seged: pictures, downloads and raw printing.
#include "core/Seged.h"

#include "core/Letolto.h"
#include "core/NyersNyomtato.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace Seged {

bool NyersNyomtat(const QString& printerName, const QByteArray& data) {
    return NyersNyomtato::aktualis().nyomtat(printerName, QStringLiteral("BRNR"), data);
}

QRect KeretBelso(const QRect& rect) {
    return rect.adjusted(1, 1, -1, -1);
}

// The source is converted to 24-bit RGB first, so every pixel is three bytes and the loops below
// can address a channel as x * 3 + c. An empty target size or a null source gives a white image of
// the target's size (a null image when the size is empty).
void KepAtmeretez(const QImage& source, QImage& target) {
    const QImage src = source.convertToFormat(QImage::Format_RGB888);
    const QSize size = target.size();
    if (size.isEmpty() || src.isNull()) {
        target = QImage(size, QImage::Format_RGB888);
        if (!target.isNull()) target.fill(Qt::white);
        return;
    }
    // Equal sizes need no resampling; the converted copy is returned as it is.
    if (src.size() == size) {
        target = src.copy();
        return;
    }
    target = QImage(size, QImage::Format_RGB888);

    const qint64 sw = src.width(), sh = src.height();
    const qint64 tw = size.width(), th = size.height();
    // Steps are in 16.16 fixed point and span (size - 1) rather than size, so the last sample
    // stays inside the source: sw = 4, tw = 2 gives xStep = 3 * 65536 / 2 = 98304, i.e. samples at
    // 0 and 1.5 (sx = 1, fx = 0x8000).
    const qint64 xStep = (sw - 1) * 65536 / tw;
    const qint64 yStep = (sh - 1) * 65536 / th;

    qint64 yPos = 0;
    for (int y = 0; y < th; ++y, yPos += yStep) {
        const int sy = static_cast<int>(yPos >> 16);
        // The neighbour falls back to the same row or column at the last one, which also covers a
        // source one pixel wide or high (step 0).
        const int sy2 = sy + 1 < sh ? sy + 1 : sy;
        const qint64 fy = yPos & 0xFFFF;
        const uchar* row1 = src.constScanLine(sy);
        const uchar* row2 = src.constScanLine(sy2);
        uchar* out = target.scanLine(y);
        qint64 xPos = 0;
        for (int x = 0; x < tw; ++x, xPos += xStep) {
            const int sx = static_cast<int>(xPos >> 16);
            const int sx2 = sx + 1 < sw ? sx + 1 : sx;
            const qint64 fx = xPos & 0xFFFF;
            // The four weights add up to at most 65536 after truncation, so v never exceeds 255;
            // at fx = fy = 0x8000 each weight is 16384, the plain average of the four pixels.
            const qint64 w1 = ((65536 - fx) * (65536 - fy)) >> 16;
            const qint64 w2 = (fx * (65536 - fy)) >> 16;
            const qint64 w3 = ((65536 - fx) * fy) >> 16;
            const qint64 w4 = (fx * fy) >> 16;
            for (int c = 0; c < 3; ++c) {
                const qint64 v = (row1[sx * 3 + c] * w1 + row1[sx2 * 3 + c] * w2 + row2[sx * 3 + c] * w3 +
                                  row2[sx2 * 3 + c] * w4) >>
                                 16;
                out[x * 3 + c] = static_cast<uchar>(std::clamp<qint64>(v, 0, 255));
            }
        }
    }
}

bool JpgKicsinyit(const QString& sourceFile, const QString& targetFile, int maxWidth, int maxHeight) {
    QImage source;
    if (!source.load(sourceFile) || source.width() <= 0 || source.height() <= 0 || maxWidth <= 0 ||
        maxHeight <= 0)
        return false;
    // Example: 4000x3000 with a 800x800 limit gives min(0.2, 0.2667) = 0.2, so 800x600. Each side
    // is rounded and kept at least 1 pixel.
    const double scale = std::min(static_cast<double>(maxWidth) / source.width(),
                                  static_cast<double>(maxHeight) / source.height());
    const int width = std::max(1, static_cast<int>(std::lround(source.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height() * scale)));
    QImage target(width, height, QImage::Format_RGB888);
    KepAtmeretez(source, target);
    return target.save(targetFile, "JPG", 99);
}

namespace {

// QSaveFile writes to a temporary file and replaces `file` only on commit(); a short write skips
// the commit, so an earlier file stays and `error` gets QSaveFile's message.
bool fajlbaIr(const QString& file, const QByteArray& data, QString& error) {
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly) && out.write(data) == data.size() && out.commit()) return true;
    error = out.errorString();
    return false;
}

} // namespace

bool Letolt(const QString& url, const QString& file) {
    QString error;
    return LetoltVar(url, file, error, false);
}

bool LetoltVar(const QString& url, const QString& file, QString& error, bool deleteAfter) {
    error.clear();
    QByteArray data;
    // The download finishes before we return and the file is written in one go, so there is
    // nothing to wait for afterwards; a failed download leaves an earlier file untouched and
    // reports false instead of passing the old file off as new.
    if (!Letolto::aktualis().letolt(url, data, error)) return false;
    if (!fajlbaIr(file, data, error)) return false;
    // A failed removal is not checked; the result stays true.
    if (deleteAfter) QFile::remove(file);
    return true;
}

void LetoltHatterben(const QString& url, const QString& file, int idokorlatMs, QObject* kontextus,
                     std::function<void(bool ok, const QString& error)> kesz) {
    // The callback runs later, so it captures the file name and `kesz` by value. A download error
    // comes through as it is; a write failure turns a successful download into false with the file
    // error as message.
    Letolto::aktualis().letoltHatterben(url, idokorlatMs, kontextus,
                                        [file, kesz](bool ok, const QByteArray& data, const QString& error) {
                                            QString hiba = error;
                                            if (ok && !fajlbaIr(file, data, hiba)) ok = false;
                                            kesz(ok, hiba);
                                        });
}

} // namespace Seged
