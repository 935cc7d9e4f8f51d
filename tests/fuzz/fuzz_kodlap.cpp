// The code-page repair and conversions of the Hungarian single-byte code pages.

#include "FuzzSeged.h"

#include "core/Seged.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Indit(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bemenet be(data, size);
    static const int kodlapok[] = {852, 1250, 437, 850, 1252, 28592, 65001, 0, -1, 99999};
    const uint8_t v = be.bajt();
    const int kodlap = v < 200 ? kodlapok[v % std::size(kodlapok)] : int(v) * 7919 - 1000000;
    const QByteArray b = be.maradek();

    Seged::Utf8Javit(b);
    const QString s = Seged::Kodlapbol(b, kodlap);
    // A single-byte code page gives one character for every byte.
    if (kodlap == 852 || kodlap == 1250) FUZZ_ELVART(s.size() == b.size());
    Seged::Utf8Ra(b);
    Seged::Cp852re(b);
    const QString c = Seged::Cp1250bol(b);
    Seged::Cp1250re(c);
    Seged::Cp852re(QString::fromUtf8(b));
    return 0;
}
