// The web service's answers: the ISBN answer file, the news line, the version line and the
// comparison of versions.

#include "FuzzSeged.h"

#include "core/WebSzolgaltatas.h"

#include <QVariantMap>

// Every reader below gets the same bytes. A successful ISBN read must fill all seven keys, and a
// failed one must leave the map empty. An accepted news line has a positive number. An accepted
// version has exactly three dots, that is four parts. The first line of the input and the rest
// give two arbitrary versions to compare. The other calls only have to return.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray b = fuzz::Bemenet(data, size).maradek();

    QVariantMap talalat;
    if (WebSzolgaltatas::IsbnValaszOlvas(fuzz::Fajlba(QStringLiteral("letolt.ini"), b), talalat)) {
        for (const char* k : {"szerzo", "cim", "oldal", "kiado", "nyelv", "kiadas", "mufaj"})
            FUZZ_ELVART(talalat.contains(QString::fromLatin1(k)));
    } else {
        FUZZ_ELVART(talalat.isEmpty());
    }

    WebSzolgaltatas::Hir hir;
    if (WebSzolgaltatas::HirOlvas(b, hir)) FUZZ_ELVART(hir.szam > 0);

    WebSzolgaltatas::Verzio verzio;
    if (WebSzolgaltatas::VerzioOlvas(b, verzio)) {
        FUZZ_ELVART(verzio.verzio.count(QLatin1Char('.')) == 3);
        WebSzolgaltatas::VerzioUjabb(verzio.verzio, QString());
    }

    const QString s = QString::fromUtf8(b);
    const QString elso = s.section(QLatin1Char('\n'), 0, 0);
    const QString masodik = s.section(QLatin1Char('\n'), 1);
    WebSzolgaltatas::NegyedikSzam(s);
    // A version is never newer than itself.
    FUZZ_ELVART(!WebSzolgaltatas::VerzioUjabb(elso, elso));
    WebSzolgaltatas::VerzioUjabb(elso, masodik);
    return 0;
}
