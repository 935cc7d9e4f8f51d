// The settings file reader: any bytes as Lapinda.ini. Every section and key is read back; then
// every key is given a new value, the file saved and read again, and each value must come back
// as it was set (the reader's promise: values byte for byte).

#include "FuzzSeged.h"

#include "core/IniFajl.h"
#include "core/LapindaHiba.h"

#include <QList>
#include <QPair>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString ut = fuzz::Fajlba(QStringLiteral("Lapinda.ini"), fuzz::Bemenet(data, size).maradek());
    IniFajl ini(ut);
    QList<QPair<QPair<QString, QString>, QString>> beallitott;
    const QStringList szakaszok = ini.sections();
    for (const QString& s : szakaszok) {
        FUZZ_ELVART(ini.containsSection(s));
        for (const QString& k : ini.keys(s)) {
            FUZZ_ELVART(ini.contains(s, k));
            const QString v = ini.value(s, k);
            ini.intValue(s, k, 0);
            ini.boolValue(s, k, false);
            const QString uj = QStringLiteral(" é") + v + QStringLiteral("ő ");
            try {
                ini.setValue(s, k, uj);
            } catch (const LapindaHiba&) {
                continue; // a name the writer refuses
            }
            FUZZ_ELVART(ini.value(s, k) == uj);
            beallitott.append({{s, k}, uj});
        }
    }
    if (beallitott.isEmpty()) return 0;
    ini.save();
    const IniFajl ujra(ut);
    for (const auto& b : beallitott) {
        // Only the first of keys named alike is set and read; a later one set after it wins.
        if (ujra.value(b.first.first, b.first.second) != ini.value(b.first.first, b.first.second)) {
            qCritical("%s / %s: '%s' helyett '%s'", qPrintable(b.first.first), qPrintable(b.first.second),
                      qPrintable(ini.value(b.first.first, b.first.second)),
                      qPrintable(ujra.value(b.first.first, b.first.second)));
            std::abort();
        }
    }
    return 0;
}
