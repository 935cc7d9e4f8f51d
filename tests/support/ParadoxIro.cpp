/*
 * Writes a Paradox table for a test through pxlib. The field list becomes pxfield_t entries, the
 * file is created, then its code page and table name are set, and a memo file is attached when any
 * field is a memo. Each row is then turned into pxval_t values and inserted. Texts go from UTF-8
 * to the code page through kodol, and any pxlib error other than a warning stops the run through
 * hiba.
 */
#include "support/ParadoxIro.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTest>

#include <cstring>
#include <iconv.h>
// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}
#include <vector>

namespace testsupport {

namespace {

// Encodes with iconv into "CP" plus the number, so 852 asks for "CP852". In the single-byte code
// pages used here each character takes one byte, never more than its UTF-8 form, so the buffer is
// large enough. A character the code page lacks makes iconv fail and stops the run.
QByteArray kodol(const QString& s, int kodlap) {
    const QByteArray be = s.toUtf8();
    const QByteArray nev = "CP" + QByteArray::number(kodlap);
    iconv_t cd = iconv_open(nev.constData(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) qFatal("iconv: no %s", nev.constData());
    QByteArray ki(be.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(be.constData());
    size_t srcLeft = size_t(be.size());
    char* dst = ki.data();
    size_t dstLeft = size_t(ki.size());
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1))
        qFatal("iconv: cannot encode %s", qPrintable(s));
    iconv_close(cd);
    // dstLeft is the unused tail of the buffer. For "ő" (2 UTF-8 bytes) the buffer is 12 bytes,
    // one byte is written and dstLeft is 11, so 1 byte remains.
    ki.resize(ki.size() - qsizetype(dstLeft));
    return ki;
}

// Error handler given to PX_new3: warnings pass, and every other pxlib error aborts the test
// process with its message.
void hiba(pxdoc_t*, int tipus, const char* uzenet, void*) {
    if (tipus != PX_Warning) qFatal("pxlib: %s", uzenet);
}

} // namespace

void ParadoxIr(const QString& fajl, const QList<ParadoxMezo>& mezok, const QList<QVariantList>& sorok,
               int kodlap) {
    // pxlib must be booted before any document is made.
    PX_boot();
    pxdoc_t* px = PX_new3(hiba, nullptr, nullptr, nullptr, nullptr);
    // pxlib takes the field list and its names and frees them with the document.
    auto* f = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * size_t(mezok.size()), "fields"));
    // Set when any field is a memo, so that the memo file is opened only then.
    bool jegyzet = false;
    for (int i = 0; i < mezok.size(); ++i) {
        const ParadoxMezo& m = mezok[i];
        f[i].px_fname = PX_strdup(px, m.nev.toLatin1().constData());
        f[i].px_fdc = 0;
        switch (m.fajta) {
        case ParadoxMezo::Fajta::Szoveg:
            f[i].px_ftype = pxfAlpha;
            f[i].px_flen = m.hossz;
            break;
        case ParadoxMezo::Fajta::Rovid:
            f[i].px_ftype = pxfShort;
            // A short field is always 2 bytes and a number field 8 bytes; only text and memo
            // fields take their length from hossz.
            f[i].px_flen = 2;
            break;
        case ParadoxMezo::Fajta::Szam:
            f[i].px_ftype = pxfNumber;
            f[i].px_flen = 8;
            break;
        case ParadoxMezo::Fajta::Jegyzet:
            f[i].px_ftype = pxfMemoBLOb;
            f[i].px_flen = m.hossz;
            jegyzet = true;
            break;
        }
    }
    // An older table of the same name is removed first so that PX_create_file starts from an empty
    // file.
    QFile::remove(fajl);
    if (PX_create_file(px, f, int(mezok.size()), QFile::encodeName(fajl).constData(), pxfFileTypNonIndexDB) <
        0)
        qFatal("pxlib: cannot create %s", qPrintable(fajl));
    // The code page goes into the header; PX_set_value takes every value as a float.
    PX_set_value(px, "codepage", float(kodlap));
    PX_set_tablename(px, "konyv");
    if (jegyzet) {
        const QFileInfo i(fajl);
        // The memo file sits beside the table under the same base name, so "/tmp/x/KONYV.DB" gets
        // "/tmp/x/KONYV.MB".
        const QString mb = i.dir().filePath(i.completeBaseName() + QStringLiteral(".MB"));
        QFile::remove(mb);
        if (PX_set_blob_file(px, QFile::encodeName(mb).constData()) < 0) qFatal("pxlib: no memo file");
    }
    for (const QVariantList& sor : sorok) {
        // Holds the encoded texts so that the pointers stored in the values stay valid until
        // PX_insert_record has read them.
        std::vector<QByteArray> szovegek(size_t(mezok.size()));
        std::vector<pxval_t*> ertekek(size_t(mezok.size()));
        for (int i = 0; i < mezok.size(); ++i) {
            pxval_t* v = nullptr;
            MAKE_PXVAL(px, v);
            ertekek[size_t(i)] = v;
            // value() yields a null QVariant past the end of a short row, so missing trailing
            // values become empty fields.
            const QVariant& x = sor.value(i);
            v->isnull = x.isNull() ? 1 : 0;
            v->type = f[i].px_ftype;
            // A null field keeps only its type and null flag; no value is filled in.
            if (x.isNull()) continue;
            switch (mezok[i].fajta) {
            case ParadoxMezo::Fajta::Szoveg:
            case ParadoxMezo::Fajta::Jegyzet:
                szovegek[size_t(i)] = kodol(x.toString(), kodlap);
                v->value.str.val = szovegek[size_t(i)].data();
                v->value.str.len = int(szovegek[size_t(i)].size());
                break;
            case ParadoxMezo::Fajta::Rovid:
                v->value.lval = x.toInt();
                break;
            case ParadoxMezo::Fajta::Szam:
                v->value.dval = x.toDouble();
                break;
            }
        }
        if (PX_insert_record(px, ertekek.data()) < 0) qFatal("pxlib: cannot insert");
        // The pxval_t structs go back to the document's allocator after the insert; the text bytes
        // belong to szovegek and go with it at the end of the row.
        for (pxval_t* v : ertekek)
            px->free(px, v);
    }
    PX_close(px);
    PX_delete(px);
}

} // namespace testsupport
