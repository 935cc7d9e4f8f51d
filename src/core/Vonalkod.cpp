/*
 * Turns a text into a linear barcode and paints it. Kodol checks the text, has zint encode it into
 * vector output and keeps only the bars' x and width in module units, together with the symbol's
 * width. Rajzol scales those modules into a painter rectangle. A text that cannot be encoded comes
 * back as a message in Jelkep::hiba instead of an exception, with no bars.
 */
#include "core/Vonalkod.h"

#include <QPainter>

#include <memory>
#include <zint.h>

namespace Vonalkod {

namespace {

// Modules of blank space the scanners need on either side of a linear symbol.
constexpr double CsendesZona = 10;

// The deleter lets the unique_ptr free the zint symbol on every return of Kodol, the failed
// encodings included.
struct ZintTorol {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

QString Nev(Tipus t) {
    return t == Tipus::Code39 ? QStringLiteral("Code 39") : QStringLiteral("Code 128");
}

Tipus NevbolTipus(const QString& nev) {
    // simplified() and then removing the blanks makes " code  39 " and "Code39" both match.
    // Anything else, an empty text included, gives Code128.
    QString n = nev.simplified().remove(QLatin1Char(' '));
    return n.compare(QLatin1String("Code39"), Qt::CaseInsensitive) == 0 ? Tipus::Code39 : Tipus::Code128;
}

Jelkep Kodol(const QString& adat, Tipus t) {
    Jelkep jel;
    if (adat.isEmpty()) {
        jel.hiba = QStringLiteral("Nincs kódolandó szöveg.");
        return jel;
    }
    for (const QChar c : adat) {
        // Only printable ASCII (32 to 126) gets through, so the toLatin1() below loses no
        // character.
        if (c.unicode() < 32 || c.unicode() > 126) {
            jel.hiba = QStringLiteral("A(z) „%1” nem kódolható vonalkódba (csak ékezet nélküli betű, "
                                      "szám és jel lehet benne).")
                           .arg(adat);
            return jel;
        }
    }
    std::unique_ptr<zint_symbol, ZintTorol> s(ZBarcode_Create());
    if (!s) {
        jel.hiba = QStringLiteral("A vonalkód nem készíthető el (kevés a memória).");
        return jel;
    }
    s->symbology = t == Tipus::Code39 ? BARCODE_CODE39 : BARCODE_CODE128;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->height = 1;
    const QByteArray bajtok = adat.toLatin1();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bajtok.constData()),
                                   int(bajtok.size()));
    // Results below ZINT_ERROR are only warnings and still draw. An encoding error, a rendering
    // error or a missing vector all report zint's errtxt.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector) {
        jel.hiba = QStringLiteral("A(z) „%1” nem kódolható %2 vonalkódba: %3")
                       .arg(adat, Nev(t), QString::fromLatin1(s->errtxt));
        return jel;
    }
    // The vector output is in X-dimensions times the scale (1 here); only the bars' horizontal
    // extent matters, the height is the label's.
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        if (r->colour == -1) jel.savok.append(QRectF(r->x, 0, r->width, 1));
    jel.szelesseg = s->vector->width;
    return jel;
}

bool Rajzol(QPainter& p, const QRectF& terulet, const Jelkep& jel, double maxModul) {
    if (jel.ures() || terulet.isEmpty()) return false;
    // The quiet zones are in the divisor. For example, a symbol 80 modules wide in 200 units gives
    // 200/(80+20) = 2; with maxModul 1.5 the module is 1.5, the bars span 120 units and start 40
    // units from the left.
    const double modul = std::min(maxModul, terulet.width() / (jel.szelesseg + 2 * CsendesZona));
    // A maxModul of zero or less ends up here: nothing is drawn.
    if (modul <= 0) return false;
    const double bal = terulet.left() + (terulet.width() - jel.szelesseg * modul) / 2;
    // save/restore leaves the caller's pen and brush as they were.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& s : jel.savok)
        p.drawRect(QRectF(bal + s.x() * modul, terulet.top(), s.width() * modul, terulet.height()));
    p.restore();
    return true;
}

} // namespace Vonalkod
