// The delimited import splitter with a few separator sets. Every record's fields, each quoted by
// Idez and joined again, must read back as the same fields.

#include "FuzzSeged.h"

#include "core/HataroltOlvaso.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bemenet be(data, size);
    static const QStringList keszletek{HataroltOlvaso::Elvalasztok(), QStringLiteral(";"),
                                       QStringLiteral("\t"), QStringLiteral(","), QStringLiteral("|,")};
    // The first input byte picks one of the five separator sets by its remainder. Byte 7 gives 7 %
    // 5 = 2, the tab, and an empty input gives 0, the reader's own set.
    const QString& elv = keszletek[be.bajt() % keszletek.size()];
    const QString szoveg = QString::fromUtf8(be.maradek());

    const QList<HataroltOlvaso::Rekord> rekordok = HataroltOlvaso::Rekordok(szoveg, elv);
    int elozo = 0;
    for (const HataroltOlvaso::Rekord& r : rekordok) {
        // Records must come in strictly rising line order, so no line is reported twice or out of
        // place.
        FUZZ_ELVART(r.sor > elozo);
        elozo = r.sor;
        QStringList idezett;
        bool mindUres = true;
        for (const QString& m : r.mezok) {
            FUZZ_ELVART(m == m.trimmed());
            if (!m.isEmpty()) mindUres = false;
            idezett << HataroltOlvaso::Idez(m, elv);
        }
        // The splitter must drop a record whose fields are all empty.
        FUZZ_ELVART(!mindUres);
        // The quoted fields are joined with only the set's first character, "|" for "|,". The
        // round trip must therefore hold whichever separator of the set the input used, and must
        // give back exactly one record.
        const QList<HataroltOlvaso::Rekord> ujra = HataroltOlvaso::Rekordok(idezett.join(elv[0]), elv);
        FUZZ_ELVART(ujra.size() == 1);
        // On a mismatch both field lists are printed, joined with " ¦ ", before the abort.
        if (ujra.first().mezok != r.mezok) {
            qCritical("%s\n  helyett\n%s", qPrintable(r.mezok.join(QLatin1String(" ¦ "))),
                      qPrintable(ujra.first().mezok.join(QLatin1String(" ¦ "))));
            std::abort();
        }
    }
    return 0;
}
