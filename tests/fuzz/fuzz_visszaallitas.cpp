// The restore's reading of a backup: its kind and version told from a .sql file or from the dump
// packed in a .zip, and the statement reader that passes a dump on piece by piece (pieces cut
// where the input says). No server is reached.

#include "FuzzSeged.h"

#include "DumpSzuro.h"
#include "Visszaallitas.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

namespace {

struct Eredmeny {
    QByteArray ki;
    bool elutasitva = false;
    QSet<QString> minositok;
    QStringList verziok;
};

// The dump read in pieces of `meret` bytes (all at once when 0).
Eredmeny Olvas(const QByteArray& b, bool teljes, qsizetype meret) {
    Eredmeny e;
    maint::DumpSzuro szuro(teljes, 4096);
    try {
        if (meret == 0) {
            e.ki += szuro.darab(b);
        } else {
            for (qsizetype i = 0; i < b.size(); i += meret)
                e.ki += szuro.darab(b.mid(i, meret));
        }
        e.ki += szuro.vege();
    } catch (const maint::MaintError& h) {
        FUZZ_ELVART(!h.message().isEmpty());
        e.elutasitva = true;
    }
    e.minositok = szuro.minositok();
    e.verziok = szuro.verziok();
    return e;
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

    // Where the pieces are cut never changes what is read: the same statements pass or are
    // refused, and what passes is the dump itself less the statements left out.
    const bool teljes = valaszt & 2;
    const Eredmeny egyben = Olvas(b, teljes, 0);
    const Eredmeny darabonkent = Olvas(b, teljes, darabMeret);
    FUZZ_ELVART(egyben.elutasitva == darabonkent.elutasitva);
    if (!egyben.elutasitva) {
        FUZZ_ELVART(egyben.ki == darabonkent.ki);
        FUZZ_ELVART(egyben.minositok == darabonkent.minositok);
        FUZZ_ELVART(egyben.verziok == darabonkent.verziok);
        FUZZ_ELVART(egyben.ki.size() <= b.size());
        // The program's own dumps leave nothing out.
        if (!teljes) FUZZ_ELVART(egyben.ki == b);
    }
    return 0;
}
