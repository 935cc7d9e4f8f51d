#pragma once

// What the fuzz targets share: the application object some routines need, the input taken apart
// into choices and text, and files written from the input for routines that read a file.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

// Once per process, from LLVMFuzzerInitialize.
inline void Indit(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    Q_UNUSED(app);
}

// The input: a few leading bytes steer the target (which separators, which code page ...), the
// rest is the text under test.
class Bemenet {
public:
    Bemenet(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
    // The next steering byte (0 when the input has run out).
    uint8_t bajt() {
        if (m_n == 0) return 0;
        --m_n;
        return *m_p++;
    }
    // Everything not taken yet.
    QByteArray maradek() const { return QByteArray(reinterpret_cast<const char*>(m_p), qsizetype(m_n)); }

private:
    const uint8_t* m_p;
    size_t m_n;
};

// A private folder for the files of one fuzzing process: in memory where the system has such a
// folder (the settings file is synced to disk when saved, which would slow every run down).
inline QString Mappa() {
    static QTemporaryDir d(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/lapinda-fuzz-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/lapinda-fuzz-XXXXXX"));
    if (!d.isValid()) std::abort();
    return d.path();
}

// Writes `bajtok` into file `nev` of the private folder and returns its path.
inline QString Fajlba(const QString& nev, const QByteArray& bajtok) {
    const QString ut = QDir(Mappa()).filePath(nev);
    QFile f(ut);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bajtok);
    return ut;
}

// A broken promise of the routine under test: libFuzzer keeps the input as a finding.
#define FUZZ_ELVART(feltetel)                                                                                \
    do {                                                                                                     \
        if (!(feltetel)) {                                                                                   \
            qCritical("Nem teljesült: %s (%s:%d)", #feltetel, __FILE__, __LINE__);                           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

} // namespace fuzz
