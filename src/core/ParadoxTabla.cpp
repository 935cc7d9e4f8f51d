#include "core/ParadoxTabla.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <memory>
#include <mutex>
#include <vector>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

namespace {

// pxlib reports errors through a callback; they are collected and thrown after the call.
void hibaGyujt(pxdoc_t*, int tipus, const char* uzenet, void* adat) {
    if (tipus == PX_Warning) return;
    static_cast<QStringList*>(adat)->append(QString::fromLocal8Bit(uzenet));
}

struct PxTorol {
    void operator()(pxdoc_t* px) const { PX_delete(px); }
};

// Closes the opened table when the reading ends, however it ends.
struct PxZar {
    pxdoc_t* px;
    ~PxZar() { PX_close(px); }
};

quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// The memo file: 4 KiB blocks. A memo lives either alone in a block of type 2 (its bytes after a
// 9-byte header) or with others in a block of type 3, whose table of 64 five-byte entries after a
// 12-byte header gives each memo's place and room (in 16-byte units). The length is the record's.
class MemoFajl {
public:
    explicit MemoFajl(const QString& ut) : m_ut(ut) {}

    QByteArray olvas(quint32 hely, quint32 hossz) {
        if (!m_betoltve) betolt();
        const qint64 blokk = hely & 0xFFFFFF00u;
        const int index = int(hely & 0xFFu);
        if (blokk + 12 > m_adat.size()) hibas();
        const auto* b = reinterpret_cast<const uchar*>(m_adat.constData()) + blokk;
        qint64 kezdet = 0;
        if (index == 0xFF) {
            if (b[0] != 2) hibas();
            kezdet = blokk + 9;
        } else {
            if (b[0] != 3 || index >= 64) hibas();
            const uchar* e = b + 12 + 5 * index;
            kezdet = blokk + qint64(e[0]) * 16;
            // The entry's room (16-byte units and a remainder) must hold the length the record gives;
            // writers differ in whether the units are rounded up.
            if (quint32(e[1]) * 16 + e[4] < hossz) hibas();
        }
        if (kezdet + hossz > m_adat.size()) hibas();
        return m_adat.mid(kezdet, hossz);
    }

private:
    void betolt() {
        m_betoltve = true;
        QFile f(m_ut);
        if (!f.open(QIODevice::ReadOnly))
            throw LapindaHiba(QStringLiteral("A jegyzetmezők állománya nem olvasható: %1").arg(m_ut));
        m_adat = f.readAll();
    }
    [[noreturn]] void hibas() const {
        throw LapindaHiba(QStringLiteral("A jegyzetmezők állománya sérült: %1").arg(m_ut));
    }

    QString m_ut;
    QByteArray m_adat;
    bool m_betoltve = false;
};

quint16 le16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}

// What pxlib reads when it opens a table, checked first. pxlib reads on past the end of the file
// as if there were more: a header that claims more than the file holds keeps it reading byte by
// byte (thousands of field names of up to 300 bytes each). It follows the chain of data blocks
// from the header's first block without noticing a block that comes again, and decrypts whatever
// it reads past the end, so a damaged or crafted table would keep it going for ever. The header
// must lie in the file with at most 255 fields; the chain must end, every block of it inside the
// file. Encrypted tables are refused: their block heads cannot be checked before pxlib decrypts
// them.
void fejlecEllenoriz(const QString& fajl) {
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) return; // pxlib reports it
    const qint64 meret = f.size();
    const QByteArray fej = f.read(0x60);
    auto hibas = [&](const QString& ok) {
        throw LapindaHiba(QStringLiteral("A(z) %1 nem olvasható Paradox tábla (%2).").arg(fajl, ok));
    };
    if (fej.size() < 0x58) hibas(QStringLiteral("túl rövid"));
    const auto* h = reinterpret_cast<const uchar*>(fej.constData());
    const qint64 fejMeret = le16(h + 0x02);
    if (fejMeret > meret) hibas(QStringLiteral("a fejléce hosszabb a fájlnál"));
    const int mezok = qint16(le16(h + 0x21));
    if (mezok < 1 || mezok > 255) hibas(QStringLiteral("%1 mező").arg(mezok));

    const int tipus = h[0x04];
    // The kinds of file pxlib builds the index of data blocks for (tables and secondary indexes).
    if (tipus != 0 && tipus != 2 && tipus != 3 && tipus != 5 && tipus != 6 && tipus != 8) return;
    // From version 4 the first key only marks that the real one follows in the data header (which
    // older versions do not have: pxlib would take whatever its memory held).
    const quint32 titkos1 = le32(h + 0x25);
    const bool adatFejlec = h[0x39] >= 5;
    if (titkos1 == 0xFF00FF00u && (!adatFejlec || fej.size() < 0x60)) hibas(QStringLiteral("hibás fejléc"));
    const quint32 titkos = titkos1 == 0xFF00FF00u ? le32(h + 0x5C) : titkos1;
    if (titkos != 0) hibas(QStringLiteral("titkosított tábla"));

    const qint64 blokkMeret = qint64(h[0x05]) * 0x400;
    if (blokkMeret == 0) hibas(QStringLiteral("a blokkméret 0"));
    QSet<int> latott;
    for (int blokk = le16(h + 0x0E); blokk > 0;) {
        if (latott.contains(blokk)) hibas(QStringLiteral("a(z) %1. adatblokk körbe mutat").arg(blokk));
        latott.insert(blokk);
        const qint64 hely = fejMeret + (blokk - 1) * blokkMeret;
        uchar kov[2];
        if (hely + 6 > meret || !f.seek(hely) || f.read(reinterpret_cast<char*>(kov), 2) != 2)
            hibas(QStringLiteral("a(z) %1. adatblokk a fájl végén túl van").arg(blokk));
        blokk = le16(kov);
    }
}

// The length a field of kind `tipus` always has in a table; 0 for kinds of any length.
int szamHossz(int tipus) {
    switch (tipus) {
    case pxfLogical:
        return 1;
    case pxfShort:
        return 2;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime:
        return 4;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp:
        return 8;
    default:
        return 0;
    }
}

// The memo file beside `db` (konyv.DB -> konyv.MB, in either case).
QString memoUtvonal(const QString& db) {
    const QFileInfo i(db);
    for (const char* kit : {".MB", ".mb", ".Mb"}) {
        const QString ut = i.dir().filePath(i.completeBaseName() + QLatin1String(kit));
        if (QFile::exists(ut)) return ut;
    }
    return i.dir().filePath(i.completeBaseName() + QStringLiteral(".MB"));
}

} // namespace

ParadoxTabla::ParadoxTabla(const QString& fajl) {
    static std::once_flag indit;
    std::call_once(indit, [] { PX_boot(); });

    fejlecEllenoriz(fajl);
    QStringList hibak;
    std::unique_ptr<pxdoc_t, PxTorol> px(PX_new3(hibaGyujt, nullptr, nullptr, nullptr, &hibak));
    if (!px) throw LapindaHiba(QStringLiteral("A Paradox tábla nem nyitható meg: %1").arg(fajl));
    if (PX_open_file(px.get(), QFile::encodeName(fajl).constData()) < 0)
        throw LapindaHiba(
            QStringLiteral("A(z) %1 nem olvasható Paradox tábla.%2")
                .arg(fajl, hibak.isEmpty()
                               ? QString()
                               : QStringLiteral(" (") + hibak.join(QStringLiteral("; ")) + QLatin1Char(')')));
    const PxZar zar{px.get()};
    const pxhead_t* fej = px->px_head;
    if (fej->px_doscodepage > 0) m_kodlap = fej->px_doscodepage;

    const int mezoSzam = PX_get_num_fields(px.get());
    const pxfield_t* mezok = PX_get_fields(px.get());
    std::vector<int> eltolas;
    int hely = 0;
    for (int i = 0; i < mezoSzam; ++i) {
        m_mezok << QString::fromLatin1(mezok[i].px_fname).toLower();
        // pxlib copies a number's bytes into a variable of the kind's size, trusting the length
        // the header gives (a 40-byte money field overwrote its stack).
        const int kell = szamHossz(mezok[i].px_ftype);
        if (kell > 0 && mezok[i].px_flen != kell)
            throw LapindaHiba(
                QStringLiteral("A(z) %1 nem olvasható Paradox tábla (a(z) „%2” mező hossza %3).")
                    .arg(fajl, m_mezok.last())
                    .arg(mezok[i].px_flen));
        eltolas.push_back(hely);
        hely += mezok[i].px_flen;
    }
    const int rekordMeret = PX_get_recordsize(px.get());
    if (rekordMeret < hely)
        throw LapindaHiba(QStringLiteral("A(z) %1 nem olvasható Paradox tábla.").arg(fajl));

    MemoFajl memo(memoUtvonal(fajl));
    auto szoveg = [this](const QByteArray& b) { return Seged::Kodlapbol(b, m_kodlap); };
    std::vector<char> rekord(static_cast<size_t>(rekordMeret));
    const int rekordSzam = PX_get_num_records(px.get());
    for (int r = 0; r < rekordSzam; ++r) {
        if (!PX_get_record(px.get(), r, rekord.data()))
            throw LapindaHiba(QStringLiteral("A(z) %1 %2. rekordja nem olvasható.").arg(fajl).arg(r + 1));
        QVariantList sor;
        sor.reserve(mezoSzam);
        for (int i = 0; i < mezoSzam; ++i) {
            char* p = rekord.data() + eltolas[size_t(i)];
            const int hossz = mezok[i].px_flen;
            QVariant v;
            switch (mezok[i].px_ftype) {
            case pxfAlpha: {
                char* s = nullptr;
                if (PX_get_data_alpha(px.get(), p, hossz, &s) > 0 && s) v = szoveg(QByteArray(s));
                if (s) px->free(px.get(), s);
                break;
            }
            case pxfShort: {
                short int x = 0;
                if (PX_get_data_short(px.get(), p, hossz, &x) > 0) v = qlonglong(x);
                break;
            }
            case pxfLong:
            case pxfAutoInc: {
                long x = 0;
                if (PX_get_data_long(px.get(), p, hossz, &x) > 0) v = qlonglong(x);
                break;
            }
            case pxfNumber:
            case pxfCurrency: {
                double x = 0;
                if (PX_get_data_double(px.get(), p, hossz, &x) > 0) v = x;
                break;
            }
            case pxfBCD: {
                char* s = nullptr;
                if (PX_get_data_bcd(px.get(), reinterpret_cast<unsigned char*>(p), mezok[i].px_fdc, &s) > 0 &&
                    s)
                    v = QString::fromLatin1(s).toDouble();
                if (s) px->free(px.get(), s);
                break;
            }
            case pxfDate: {
                long nap = 0;
                if (PX_get_data_long(px.get(), p, hossz, &nap) > 0) {
                    int ev = 0, ho = 0, n = 0;
                    PX_SdnToGregorian(nap + 1721425, &ev, &ho, &n);
                    v = QDate(ev, ho, n);
                }
                break;
            }
            case pxfLogical: {
                char x = 0;
                if (PX_get_data_byte(px.get(), p, hossz, &x) > 0) v = x != 0;
                break;
            }
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb: {
                // The leader holds the memo's first bytes, then where it is (place, length) and
                // its version number.
                const int elo = hossz - 10;
                if (elo < 0) break;
                const auto* mutato = reinterpret_cast<const uchar*>(p + elo);
                const quint32 hely = le32(mutato);
                const quint32 meret = le32(mutato + 4);
                if (meret == 0) break;
                QByteArray b =
                    hely == 0 && meret <= quint32(elo) ? QByteArray(p, int(meret)) : memo.olvas(hely, meret);
                // Memos end in a NUL in some versions of the format.
                while (b.endsWith('\0'))
                    b.chop(1);
                v = szoveg(b);
                break;
            }
            default:
                break;
            }
            sor << v;
        }
        m_sorok << sor;
    }
}

int ParadoxTabla::mezoIndex(const QString& nev) const {
    return int(m_mezok.indexOf(nev.toLower()));
}
