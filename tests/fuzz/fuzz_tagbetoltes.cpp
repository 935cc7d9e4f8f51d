// The member import file: its text, the header's column list and every line's values, for the
// columns of the member table (the database part of the load is not reached).

#include "FuzzSeged.h"

#include "core/ImportErtek.h"
#include "core/KozosDB.h"
#include "members/TagBetoltes.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

namespace {

using F = SorSzerkeszto::MezoFajta;

// The member table's columns as the server reports them: name, kind, length.
struct Oszlop {
    const char* nev;
    F fajta;
    int hossz;
};
// The header reader gets these names in this order, so an index in nevek is also an index here.
const Oszlop Ugyfel[] = {
    {"ugyfel", F::Egesz, 11},    {"ugyfel_nev", F::Szoveg, 75},  {"ugyfelkod", F::Egesz, 11},
    {"ugyftipus", F::Egesz, 11}, {"szulhely", F::Szoveg, 50},    {"dat_szul", F::Datum, 10},
    {"anya", F::Szoveg, 50},     {"szigszam", F::Szoveg, 20},    {"telefon", F::Szoveg, 50},
    {"emil", F::Szoveg, 75},     {"cim_irsz", F::Szoveg, 5},     {"cim_varos", F::Szoveg, 50},
    {"cim_cim", F::Szoveg, 75},  {"dat_dijfizet", F::Datum, 10}, {"dat_dijfizetve", F::Datum, 10},
    {"dat_belep", F::Datum, 10}, {"dat_kilep", F::Datum, 10},    {"megjegyzes", F::Szoveg, 255},
    {"torolve", F::Szoveg, 1},   {"osztaly1", F::Egesz, 11},     {"osztaly2", F::Szoveg, 1},
    {"webuser", F::Szoveg, 15},  {"webpwd", F::Szoveg, 50},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Line ends become "\n". "\r\n" is replaced first so that it counts as one break, then any
    // lone "\r".
    QString s = KozosDB::FajlSzoveg(fuzz::Bemenet(data, size).maradek());
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList sorok = s.split(QLatin1Char('\n'));

    QStringList nevek;
    for (const Oszlop& o : Ugyfel)
        nevek << QString::fromLatin1(o.nev);
    std::vector<ImportErtek::Cel> celok;
    // The first line is the header. Splitting never gives an empty list, so even an empty input
    // has a first (empty) line.
    for (const TagBetoltes::Oszlop& o : TagBetoltes::Fejlec(sorok.first(), nevek)) {
        // Every reported column must sit at position 1 to 50 and have a name.
        FUZZ_ELVART(o.pozicio >= 1 && o.pozicio <= 50 && !o.nev.isEmpty());
        if (!o.bejelolt) continue;
        // Only marked columns become targets. Their kind and length are taken from the entry in
        // Ugyfel with the same name.
        const Oszlop& t = Ugyfel[nevek.indexOf(o.nev)];
        celok.push_back({o.pozicio, o.nev, t.fajta, t.hossz});
    }
    for (qsizetype n = 1; n < sorok.size(); ++n) {
        try {
            const QVariantMap m = TagBetoltes::SorErtekei(sorok[n], celok);
            // Each text value that was set must fit its column, for example at most 5 characters
            // for cim_irsz.
            for (const ImportErtek::Cel& c : celok)
                if (c.fajta == F::Szoveg && m.contains(c.oszlop))
                    FUZZ_ELVART(m[c.oszlop].toString().size() <= c.hossz);
        } catch (const ImportErtek::Hiba& h) {
            // A refused line must name both the column and the reason.
            FUZZ_ELVART(!h.oszlop.isEmpty() && !h.ok.isEmpty());
        }
    }
    return 0;
}
