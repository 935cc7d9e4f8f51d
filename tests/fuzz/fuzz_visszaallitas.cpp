// The restore's reading of a backup: its kind and version told from a .sql file or from the dump
// packed in a .zip, and a full dump's lines passed on piece by piece without those that choose
// its own database (pieces cut where the input says). No server is reached.

#include "FuzzSeged.h"

#include "Visszaallitas.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

namespace {

// What the filter must give: every line but those beginning with "CREATE DATABASE " or "USE `".
QByteArray Vart(const QByteArray& b) {
    QByteArray ki;
    qsizetype i = 0;
    while (i < b.size()) {
        qsizetype nl = b.indexOf('\n', i);
        const qsizetype vege = nl < 0 ? b.size() : nl + 1;
        const QByteArray sor = b.mid(i, vege - i);
        if (!sor.startsWith("CREATE DATABASE ") && !sor.startsWith("USE `")) ki += sor;
        i = vege;
    }
    return ki;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bemenet be(data, size);
    const uint8_t valaszt = be.bajt();
    const int darabMeret = 1 + be.bajt() % 64;
    const QByteArray b = be.maradek();

    maint::Visszaallitas v{maint::ServerLogin{}};
    try {
        const QString nev = valaszt & 1 ? QStringLiteral("mentes.zip") : QStringLiteral("mentes.sql");
        const maint::Visszaallitas::Mentes m = v.elemez(fuzz::Fajlba(nev, b));
        FUZZ_ELVART(m.fajta == maint::Visszaallitas::Fajta::Sajat ||
                    m.fajta == maint::Visszaallitas::Fajta::Teljes);
    } catch (const maint::MaintError& e) {
        FUZZ_ELVART(!e.message().isEmpty());
    }

    maint::DumpSzuro szuro;
    QByteArray ki;
    for (qsizetype i = 0; i < b.size(); i += darabMeret)
        ki += szuro.darab(b.mid(i, darabMeret));
    ki += szuro.vege();
    FUZZ_ELVART(ki == Vart(b));
    return 0;
}
