// The item import file: its bytes' text, the header checked against the staging table's columns
// and every record's values (the staging itself needs the database and is not reached).

#include "FuzzSeged.h"

#include "catalogue/TetelBetoltes.h"
#include "core/HataroltOlvaso.h"
#include "core/ImportErtek.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

namespace {

using F = SorSzerkeszto::MezoFajta;

// The staging table's columns as the server reports them: name, kind, length.
struct Oszlop {
    const char* nev;
    F fajta;
    int hossz;
};
// The header is checked against these names in this order, so an index in nevek is also an index
// here.
const Oszlop Konyvimp[] = {
    {"konyvimp", F::Egesz, 11},        {"azonosito", F::Szoveg, 15},
    {"isbn", F::Szoveg, 20},           {"tipus", F::Egesz, 11},
    {"szerzo", F::Szoveg, 255},        {"szerkeszto", F::Szoveg, 255},
    {"cim", F::Szoveg, 255},           {"alcim", F::Szoveg, 128},
    {"hangszer", F::Szoveg, 50},       {"kiado", F::Egesz, 11},
    {"kiado_nev", F::Szoveg, 50},      {"targykor", F::Egesz, 11},
    {"targykor_nev", F::Szoveg, 50},   {"mufaj", F::Egesz, 11},
    {"mufaj_nev", F::Szoveg, 50},      {"minoseg", F::Egesz, 11},
    {"minoseg_nev", F::Szoveg, 50},    {"sorozat", F::Egesz, 11},
    {"sorozat_nev", F::Szoveg, 50},    {"polc", F::Egesz, 11},
    {"polc_nev", F::Szoveg, 50},       {"nyelv", F::Egesz, 11},
    {"nyelv_nev", F::Szoveg, 50},      {"kiadas", F::Egesz, 11},
    {"kolcsido", F::Egesz, 11},        {"kolcsonozheto", F::Szoveg, 1},
    {"megvasarolhato", F::Szoveg, 1},  {"prgkod", F::Szoveg, 50},
    {"szakjel", F::Szoveg, 10},        {"kotetszam", F::Egesz, 11},
    {"hossz", F::Szoveg, 20},          {"ar_vesz", F::Valos, 14},
    {"ar_elad", F::Valos, 14},         {"rakjel", F::Szoveg, 25},
    {"tartalom", F::Szoveg, 16777215},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text must come back with no "\r" at all, whatever line ends the bytes used.
    const QString szoveg = TetelBetoltes::FajlSzoveg(fuzz::Bemenet(data, size).maradek());
    FUZZ_ELVART(!szoveg.contains(QLatin1Char('\r')));

    QStringList nevek;
    for (const Oszlop& o : Konyvimp)
        nevek << QString::fromLatin1(o.nev);
    const TetelBetoltes::Fejlec fejlec = TetelBetoltes::FejlecOlvas(szoveg, nevek);
    FUZZ_ELVART(fejlec.nevek.size() == fejlec.poziciok.size());
    // The header reports an error exactly when it found unknown names. Then no targets can be
    // built, so the input ends there.
    FUZZ_ELVART(fejlec.ismeretlen.isEmpty() == fejlec.hiba().isEmpty());
    if (!fejlec.ismeretlen.isEmpty()) return 0;

    std::vector<ImportErtek::Cel> celok;
    for (qsizetype i = 0; i < fejlec.nevek.size(); ++i) {
        // Each accepted header name is looked up in Konyvimp for its kind and length.
        const Oszlop& t = Konyvimp[nevek.indexOf(fejlec.nevek[i])];
        // Each position must lie from 1 up to the header's field count.
        FUZZ_ELVART(fejlec.poziciok[i] >= 1 && fejlec.poziciok[i] <= TetelBetoltes::FejlecMezok);
        // The konyvimp column gets no target, so its values are never taken from the records.
        if (fejlec.nevek[i] == QLatin1String("konyvimp")) continue;
        celok.push_back({fejlec.poziciok[i], fejlec.nevek[i], t.fajta, t.hossz});
    }
    // Records are split with the reader's own separator set, which is why no set is passed.
    const QList<HataroltOlvaso::Rekord> rekordok = HataroltOlvaso::Rekordok(szoveg);
    // Record 0 is the header, so values are read from record 1 on.
    for (qsizetype r = 1; r < rekordok.size(); ++r) {
        try {
            const QVariantList l = TetelBetoltes::RekordErtekei(rekordok[r], celok);
            // A record that is not refused gives exactly one value for each target.
            FUZZ_ELVART(l.size() == qsizetype(celok.size()));
        } catch (const ImportErtek::Hiba& h) {
            // A refused record must name both the column and the reason.
            FUZZ_ELVART(!h.oszlop.isEmpty() && !h.ok.isEmpty());
        }
    }
    return 0;
}
