// Numbers and dates of outside text (SzovegbolEgesz, SzovegbolValos, SzovegbolDatum) and an
// import field turned into the value of a column of each kind.

#include "FuzzSeged.h"

#include "core/ImportErtek.h"
#include "core/Seged.h"

#include <QDate>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bemenet be(data, size);
    // Bit 0 of the first byte chooses Latin-1 or UTF-8 for the rest. The second byte gives a
    // column length of 0 to 39 for the import conversions.
    const uint8_t valaszt = be.bajt();
    const int hossz = be.bajt() % 40;
    const QByteArray b = be.maradek();
    const QString szoveg = valaszt & 1 ? QString::fromLatin1(b) : QString::fromUtf8(b);

    Seged::SzovegbolEgesz(szoveg);
    Seged::SzovegbolValos(szoveg, -1.5);
    const QDate d = Seged::SzovegbolDatum(szoveg);
    // The date parser gives either a null date or a valid one.
    FUZZ_ELVART(d.isNull() || d.isValid());

    using F = SorSzerkeszto::MezoFajta;
    for (F fajta : {F::Szoveg, F::Egesz, F::Valos, F::Datum, F::DatumIdo, F::Egyeb}) {
        try {
            const QVariant v = ImportErtek::Ertek(QStringLiteral("mezo"), fajta, hossz, szoveg);
            // A text value must fit its column length when a length is given. With a length of 0
            // nothing is checked.
            if (fajta == F::Szoveg && hossz > 0 && v.isValid()) FUZZ_ELVART(v.toString().size() <= hossz);
            if (fajta == F::Datum && v.isValid()) FUZZ_ELVART(v.toDate().isValid());
        } catch (const ImportErtek::Hiba& h) {
            // A refused field must carry its reason.
            FUZZ_ELVART(!h.ok.isEmpty());
        }
    }
    return 0;
}
