// The earlier version's table reader: any bytes as konyv.DB, with the memo file konyv.MB beside it
// when the input holds the mark below (the table's bytes before it, the memo file's after it), and
// the table turned into an import text when it has the columns for that.

#include "FuzzSeged.h"

#include "catalogue/TetelBetoltes.h"
#include "core/LapindaHiba.h"
#include "core/ParadoxTabla.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray jel("\n--MB--\n");
    const QByteArray b = fuzz::Bemenet(data, size).maradek();
    const qsizetype hol = b.indexOf(jel);
    const QString db = fuzz::Fajlba(QStringLiteral("konyv.DB"), hol < 0 ? b : b.left(hol));
    const QString mb = QDir(fuzz::Mappa()).filePath(QStringLiteral("konyv.MB"));
    if (hol < 0)
        QFile::remove(mb);
    else
        fuzz::Fajlba(QStringLiteral("konyv.MB"), b.mid(hol + jel.size()));
    try {
        const ParadoxTabla t(db);
        for (const QVariantList& sor : t.sorok())
            FUZZ_ELVART(sor.size() == t.mezok().size());
        TetelBetoltes::KorabbiSzoveg(db, 1);
    } catch (const LapindaHiba& h) {
        FUZZ_ELVART(!h.message().isEmpty());
    }
    return 0;
}
