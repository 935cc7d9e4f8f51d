// Module Seged: the Hungarian single-byte code pages (Windows-1250, CP852) through glibc iconv.
// Inside the program text is Unicode; these routines exist for the byte streams of imported
// files, downloaded pages and label printers.
#include "core/Seged.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace {

int utf8Hossz(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts `in`; a byte sequence the target cannot hold becomes '?' (one per input character).
QByteArray atalakit(const char* from, const char* to, const QByteArray& in, bool fromUtf8) {
    if (in.isEmpty()) return {};
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return in; // glibc always has both code pages; keep the bytes rather than lose them
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
            continue;
        }
        // EILSEQ / EINVAL: not representable or not valid in the source; write '?' and skip it.
        if (dstLeft == 0) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = static_cast<size_t>(out.size() - used);
        }
        *dst++ = '?';
        --dstLeft;
        size_t skip = fromUtf8 ? static_cast<size_t>(utf8Hossz(static_cast<unsigned char>(*src))) : 1;
        skip = std::min(skip, srcLeft);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    out.resize(dst - out.data());
    return out;
}

} // namespace

namespace Seged {

QByteArray Utf8Ra(const QByteArray& ansi) {
    return atalakit("CP1250", "UTF-8", ansi, false);
}

QByteArray Cp1250re(const QString& text) {
    return atalakit("UTF-8", "CP1250", text.toUtf8(), true);
}

QString Cp1250bol(const QByteArray& ansi) {
    return QString::fromUtf8(Utf8Ra(ansi));
}

QString Kodlapbol(const QByteArray& bytes, int kodlap) {
    const QByteArray nev = "CP" + QByteArray::number(kodlap);
    iconv_t cd = iconv_open("UTF-8", nev.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) return Cp1250bol(bytes);
    iconv_close(cd);
    return QString::fromUtf8(atalakit(nev.constData(), "UTF-8", bytes, false));
}

QByteArray Utf8Javit(const QByteArray& text) {
    QByteArray s = text;
    s.replace(QByteArray("\xC5\xB1"), QByteArray("\xFB"));
    s.replace(QByteArray("\xC2\xAE"), QByteArray());
    s.replace(QByteArray("\xE2\x84"), QByteArray());
    s.replace('\xC5', '\xC3');

    // Second byte after C3 -> the Windows-1250 letter. (Repairs only text that was read byte by
    // byte; text decoded as UTF-8 in the first place needs none of this.)
    static const std::array<unsigned char, 256> masodik = [] {
        std::array<unsigned char, 256> t{};
        const unsigned char pairs[][2] = {
            {0xA1, 0xE1}, {0xA9, 0xE9}, {0xAD, 0xED}, {0xB3, 0xF3}, {0xB6, 0xF6}, {0xB5, 0xF5}, {0x91, 0xF5},
            {0xBA, 0xFA}, {0xBC, 0xFC}, {0xBB, 0xFB}, {0x81, 0xC1}, {0x89, 0xC9}, {0x8D, 0xCD}, {0x93, 0xD3},
            {0x96, 0xD6}, {0x90, 0xD5}, {0x9A, 0xDA}, {0x9C, 0xDC}, {0xB0, 0xDB}, {0xB1, 0xDB}};
        for (const auto& p : pairs)
            t[p[0]] = p[1];
        return t;
    }();

    auto at = [&s](qsizetype i) { return static_cast<unsigned char>(s.at(i)); };
    for (qsizetype p = s.size() - 1; p >= 0; --p) {
        if (at(p) == 0xC3 && p + 1 < s.size()) {
            if (const unsigned char b = masodik[at(p + 1)]) s[p + 1] = static_cast<char>(b);
        }
        // A letter followed by a combining acute accent (CC 81). Checked on the last byte as
        // well, so a decomposed accented letter at the very end keeps its accent.
        if (p >= 2 && at(p) == 0x81 && at(p - 1) == 0xCC) {
            const char letter = s.at(p - 2);
            if (letter == 'a')
                s[p - 2] = '\xE1';
            else if (letter == 'e')
                s[p - 2] = '\xE9';
            else if (letter == 'i')
                s[p - 2] = '\xED';
        }
    }
    s.replace('\xC3', QByteArray());
    s.replace('\x81', QByteArray());
    s.replace('\xCC', QByteArray());
    return s;
}

QByteArray Cp852re(const QByteArray& ansi) {
    // The 18 Hungarian accented letters, recoded by iconv once.
    static const std::array<unsigned char, 256> tabla = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<unsigned char>(i);
        const QByteArray betuk("\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB");
        const QByteArray cp852 = atalakit("CP1250", "CP852", betuk, false);
        if (cp852.size() == betuk.size())
            for (qsizetype i = 0; i < betuk.size(); ++i)
                t[static_cast<unsigned char>(betuk.at(i))] = static_cast<unsigned char>(cp852.at(i));
        return t;
    }();
    QByteArray out = ansi;
    for (char& c : out) {
        const auto b = static_cast<unsigned char>(c);
        c = b < 32 ? ' ' : static_cast<char>(tabla[b]);
    }
    return out;
}

QByteArray Cp852re(const QString& text) {
    return Cp852re(Cp1250re(text));
}

} // namespace Seged
