// The SQL window's script splitter.

#include "FuzzSeged.h"

#include "admin/SqlSzkript.h"
#include "core/LapindaHiba.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is the script, cut at "\n" only, so a "\r" stays inside its line.
    const QStringList sorok = QString::fromUtf8(fuzz::Bemenet(data, size).maradek()).split(QLatin1Char('\n'));
    try {
        const QList<SqlSzkript::Utasitas> l = SqlSzkript::feloszt(sorok);
        int elozo = 0;
        for (int i = 0; i < l.size(); ++i) {
            const SqlSzkript::Utasitas& u = l[i];
            FUZZ_ELVART(!u.szoveg.isEmpty());
            // Statements end on lines that never go backwards and never lie past the number of
            // lines.
            FUZZ_ELVART(u.utolsoSor >= elozo && u.utolsoSor <= sorok.size());
            // Only the last statement may be left unterminated.
            FUZZ_ELVART(!u.lezaratlan || i == l.size() - 1);
            elozo = u.utolsoSor;
        }
    } catch (const LapindaHiba& h) {
        // A refused script must still say why.
        FUZZ_ELVART(!h.message().isEmpty());
    }
    return 0;
}
