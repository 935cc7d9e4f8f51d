/*
 * Describes label sheets and prints library labels onto them. A Lap holds a sheet's size, label
 * size, grid, margins and gaps in millimetres. It can place a label position, check itself, and
 * round-trip through a 10-field text form; Elore gives the built-in sheets. Iv::rajzol sets a
 * margin-free page and walks the labels from the chosen starting position, opening a new page
 * whenever a sheet fills. For each label it calls cimkeRajzol, which fits the author, shelf mark,
 * title, barcode and number into the label's rectangle.
 */
#include "core/CimkeIv.h"

#include "core/LapindaHiba.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace Cimke {

namespace {

// The page size is not set here; it keeps the value Lap's declaration gives it.
Lap ivLap(const QString& nev, double szel, double mag, int sorok, int oszlopok, double felso, double bal,
          double vizKoz, double fuggKoz) {
    Lap l;
    l.nev = nev;
    l.szel = szel;
    l.mag = mag;
    l.sorok = sorok;
    l.oszlopok = oszlopok;
    l.felso = felso;
    l.bal = bal;
    l.vizKoz = vizKoz;
    l.fuggKoz = fuggKoz;
    return l;
}

// A roll: one label per page, the page exactly the label's size, with no margins or gaps.
Lap tekercs(const QString& nev, double szel, double mag) {
    Lap l = ivLap(nev, szel, mag, 1, 1, 0, 0, 0, 0);
    l.lapSzel = szel;
    l.lapMag = mag;
    return l;
}

// Used by hiba so sizes that add up to exactly the page width still pass after floating-point
// rounding.
constexpr double Tures = 0.01; // mm: rounding of the sizes typed in

// The height of a line of text of `pont` points, in millimetres.
double sorMagassag(double pont) {
    // Points to millimetres (25.4 / 72) times 1.2 line spacing: 9 pt gives about 3.81 mm.
    return pont * 25.4 / 72.0 * 1.2;
}

} // namespace

QRectF Lap::hely(int h) const {
    // Positions run row by row. With 3 columns, h = 4 is row 1, column 1, at x = bal + (szel +
    // vizKoz).
    const int sor = h / oszlopok, oszlop = h % oszlopok;
    return QRectF(bal + oszlop * (szel + vizKoz), felso + sor * (mag + fuggKoz), szel, mag);
}

// Returns the message of the first rule broken, or an empty string for a usable sheet.
QString Lap::hiba() const {
    if (lapSzel <= 0 || lapMag <= 0) return QStringLiteral("A lap mérete nem lehet nulla.");
    if (szel < 15 || mag < 10) return QStringLiteral("A címke legalább 15 mm széles és 10 mm magas legyen.");
    if (sorok < 1 || oszlopok < 1)
        return QStringLiteral("A lapon legalább egy sor és egy oszlop címke legyen.");
    if (felso < 0 || bal < 0 || vizKoz < 0 || fuggKoz < 0)
        return QStringLiteral("A margó és a címkék közti hézag nem lehet negatív.");
    // Labels plus the gaps between them, not after the last one. The first built-in sheet needs 0
    // + 3 × 70 + 2 × 0 = 210 mm.
    if (bal + oszlopok * szel + (oszlopok - 1) * vizKoz > lapSzel + Tures)
        return QStringLiteral("%1 oszlop címke nem fér el a lap szélességében (%2 mm).")
            .arg(oszlopok)
            .arg(QLocale(QLocale::Hungarian).toString(lapSzel));
    // For the first built-in sheet: 0.5 + 8 × 37 + 7 × 0 = 296.5 mm.
    if (felso + sorok * mag + (sorok - 1) * fuggKoz > lapMag + Tures)
        return QStringLiteral("%1 sor címke nem fér el a lap magasságában (%2 mm).")
            .arg(sorok)
            .arg(QLocale(QLocale::Hungarian).toString(lapMag));
    return {};
}

// Fixed order: page width and height, label width and height, rows, columns, top, left, horizontal
// gap, vertical gap. Ten significant digits keep 63.5 as "63.5", so the text reads back to the
// same numbers.
QString Lap::szovegbe() const {
    QStringList r;
    for (double d : {lapSzel, lapMag, szel, mag})
        r << QString::number(d, 'g', 10);
    r << QString::number(sorok) << QString::number(oszlopok);
    for (double d : {felso, bal, vizKoz, fuggKoz})
        r << QString::number(d, 'g', 10);
    return r.join(QLatin1Char(';'));
}

// Anything but 10 fields gives the first built-in sheet, including its name.
Lap Lap::szovegbol(const QString& s, const QString& nev) {
    const QStringList r = s.split(QLatin1Char(';'));
    Lap l = Elore().first();
    if (r.size() != 10) return l;
    bool ok = true;
    auto d = [&](int i) {
        bool jo = false;
        const double v = r.at(i).trimmed().toDouble(&jo);
        ok = ok && jo;
        return v;
    };
    auto n = [&](int i) {
        bool jo = false;
        const int v = r.at(i).trimmed().toInt(&jo);
        ok = ok && jo;
        return v;
    };
    Lap u;
    u.nev = nev;
    u.lapSzel = d(0);
    u.lapMag = d(1);
    u.szel = d(2);
    u.mag = d(3);
    u.sorok = n(4);
    u.oszlopok = n(5);
    u.felso = d(6);
    u.bal = d(7);
    u.vizKoz = d(8);
    u.fuggKoz = d(9);
    // A damaged setting falls back to the first sheet rather than to nonsense.
    return ok && u.hiba().isEmpty() ? u : l;
}

// Compares geometry only, through the text form; two sheets with different names but equal sizes
// are equal.
bool Lap::operator==(const Lap& o) const {
    return szovegbe() == o.szovegbe();
}

// Built once. The first entry is also szovegbol's fallback for a damaged setting.
const QVector<Lap>& Lap::Elore() {
    static const QVector<Lap> lapok{
        ivLap(QStringLiteral("A4, 3 × 8 címke, 70 × 37 mm"), 70, 37, 8, 3, 0.5, 0, 0, 0),
        ivLap(QStringLiteral("A4, 3 × 7 címke, 63,5 × 38,1 mm"), 63.5, 38.1, 7, 3, 15.15, 7.2, 2.5, 0),
        ivLap(QStringLiteral("A4, 3 × 8 címke, 63,5 × 33,9 mm"), 63.5, 33.9, 8, 3, 12.9, 7.2, 2.5, 0),
        ivLap(QStringLiteral("A4, 4 × 10 címke, 48,5 × 25,4 mm"), 48.5, 25.4, 10, 4, 21.5, 8, 0, 0),
        ivLap(QStringLiteral("A4, 5 × 13 címke, 38,1 × 21,2 mm"), 38.1, 21.2, 13, 5, 10.7, 4.75, 2.5, 0),
        tekercs(QStringLiteral("Tekercs, 57 × 32 mm"), 57, 32),
        tekercs(QStringLiteral("Tekercs, 89 × 36 mm"), 89, 36),
    };
    return lapok;
}

Iv::Iv() {
    cim = QStringLiteral("Vonalkód címkék");
    kod = Vonalkod::Tipus::Code128;
}

int Iv::lapSzam() const {
    if (cimkek.isEmpty()) return 0;
    // kezdo is the 1-based position on the first sheet where printing starts, clamped to the
    // sheet. With 24 per sheet, kezdo 20 and 10 labels: (19 + 10 - 1) / 24 + 1 = 2 pages.
    const int elso = std::clamp(kezdo, 1, lap.darab()) - 1;
    return (elso + int(cimkek.size()) - 1) / lap.darab() + 1;
}

QStringList Iv::kodolhatatlan() const {
    QStringList r;
    // The book numbers the chosen barcode kind cannot encode, meaning Kodol returns an empty
    // symbol.
    for (const Adat& a : cimkek)
        if (Vonalkod::Kodol(a.konyvstr, kod).ures()) r << a.konyvstr;
    return r;
}

int Iv::rajzol(QPagedPaintDevice& eszkoz, const Halado& halad) {
    // Set only once, so a second drawing of the same sheet keeps the first time.
    if (!nyomtatva.isValid()) nyomtatva = QDateTime::currentDateTime();
    // The labels are placed from the paper's corner: no printer margin may shift them.
    const bool fekvo = lap.lapSzel > lap.lapMag;
    const QSizeF meret = fekvo ? QSizeF(lap.lapMag, lap.lapSzel) : QSizeF(lap.lapSzel, lap.lapMag);
    QPageLayout l(QPageSize(meret, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                  fekvo ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                  QPageLayout::Millimeter);
    // Full-page mode puts the painter's origin at the paper's corner, not at the printable area's.
    l.setMode(QPageLayout::FullPageMode);
    eszkoz.setPageLayout(l);
    QPainter p;
    if (!p.begin(&eszkoz)) throw LapindaHiba(QStringLiteral("A nyomtatás nem indítható el."));
    p.setRenderHint(QPainter::TextAntialiasing);
    // Device dots per millimetre from the horizontal logical DPI; the same factor is used for both
    // axes.
    const double mm = eszkoz.logicalDpiX() / 25.4;
    const int d = lap.darab();
    const int elso = std::clamp(kezdo, 1, d) - 1;
    const int n = int(cimkek.size());
    int oldal = 0;
    for (int i = 0; i < n; ++i) {
        // The callback is asked every 50 labels; false ends painting and returns -1.
        if (halad && i % 50 == 0 && !halad(i, n)) {
            p.end();
            return -1;
        }
        // h counts positions from the first sheet's corner, including the positions skipped before
        // kezdo. A new page starts when h / d passes the current page index.
        const int h = elso + i;
        if (h / d > oldal) {
            eszkoz.newPage();
            oldal = h / d;
        }
        const QRectF r = lap.hely(h % d);
        cimkeRajzol(p, QRectF(r.x() * mm, r.y() * mm, r.width() * mm, r.height() * mm), mm, cimkek.at(i));
    }
    p.end();
    return oldal + 1;
}

void Iv::cimkeRajzol(QPainter& p, const QRectF& cimke, double mm, const Adat& a) const {
    const double magMm = cimke.height() / mm;
    // The font is 22% of the label height, taken as points and clamped to 5..9. A 37 mm label
    // gives 8.14 pt and an inner margin of 2.22 mm.
    const double pont = std::clamp(magMm * 0.22, 5.0, 9.0);
    const double tav = std::clamp(magMm * 0.06, 1.0, 2.5) * mm;
    const QRectF r = cimke.adjusted(tav, tav * 0.8, -tav, -tav * 0.6);
    const double sor = sorMagassag(pont) * mm;

    QFont alap(betuCsalad);
    alap.setPointSizeF(pont);
    QFont vastag = alap;
    vastag.setBold(true);
    const QFontMetricsF fmAlap(alap, p.device());
    const QFontMetricsF fmVastag(vastag, p.device());

    // From the top: author with the shelf mark on the right, the title (two lines when the label
    // is tall enough); from the bottom: the number; the bars take what is left, at least 7 mm.
    const double minVonal = 7 * mm;
    int cimSorok = 2;
    bool szerzoSor = true;
    // Bar height left after the author line, the title lines, the number line and 0.5 mm. Lines
    // are dropped in this order until the bars get 7 mm: the second title line, the author line,
    // then the title.
    auto vonalMagassag = [&] { return r.height() - sor * ((szerzoSor ? 1 : 0) + cimSorok + 1) - 0.5 * mm; };
    if (vonalMagassag() < minVonal) cimSorok = 1;
    if (vonalMagassag() < minVonal) szerzoSor = false;
    if (vonalMagassag() < minVonal) cimSorok = 0;

    p.save();
    // Clipped so long text cannot run into a neighbouring label.
    p.setClipRect(cimke);
    p.setPen(Qt::black);
    double y = r.top();
    if (szerzoSor) {
        p.setFont(vastag);
        // The shelf mark takes at most 45% of the width on the right; the author is elided to what
        // is left, less a 1.5 mm gap.
        const QString polc = fmVastag.elidedText(a.polc, Qt::ElideRight, r.width() * 0.45);
        const double polcSzel = polc.isEmpty() ? 0 : fmVastag.horizontalAdvance(polc) + 1.5 * mm;
        p.drawText(QRectF(r.left(), y, r.width(), sor), Qt::AlignRight | Qt::AlignVCenter, polc);
        p.setFont(alap);
        p.drawText(QRectF(r.left(), y, r.width() - polcSzel, sor), Qt::AlignLeft | Qt::AlignVCenter,
                   fmAlap.elidedText(a.szerzo, Qt::ElideRight, r.width() - polcSzel));
        y += sor;
    }
    if (cimSorok > 0) {
        p.setFont(vastag);
        // Word-wrapped into its lines; what does not fit ends in an ellipsis on the last line.
        QStringList sorok;
        QString maradek = a.cim.simplified();
        while (!maradek.isEmpty() && sorok.size() < cimSorok) {
            // Either the last allowed line or the rest fits as it is: both end the title here,
            // elided if needed.
            if (sorok.size() == cimSorok - 1 || fmVastag.horizontalAdvance(maradek) <= r.width()) {
                sorok << fmVastag.elidedText(maradek, Qt::ElideRight, r.width());
                break;
            }
            int vag = maradek.size();
            // Steps the cut back space by space until the prefix fits the width.
            while (vag > 0 && fmVastag.horizontalAdvance(maradek.left(vag)) > r.width())
                vag = maradek.lastIndexOf(QLatin1Char(' '), vag - 1);
            if (vag <= 0) vag = maradek.size(); // one long word: elided on its own line
            sorok << fmVastag.elidedText(maradek.left(vag), Qt::ElideRight, r.width());
            maradek = maradek.mid(vag).trimmed();
        }
        for (const QString& s : std::as_const(sorok)) {
            p.drawText(QRectF(r.left(), y, r.width(), sor), Qt::AlignLeft | Qt::AlignVCenter, s);
            y += sor;
        }
        // Unused title lines keep their height, so the bars begin at the same place on every
        // label.
        y += sor * (cimSorok - sorok.size());
    }
    // The bars fill the space between the text above, plus 0.5 mm, and the number line at the
    // bottom.
    const QRectF vonal(r.left(), y + 0.5 * mm, r.width(), r.bottom() - sor - y - 0.5 * mm);
    const Vonalkod::Jelkep jel = Vonalkod::Kodol(a.konyvstr, kod);
    Vonalkod::Rajzol(p, vonal, jel, 0.5 * mm);
    p.setFont(alap);
    p.drawText(QRectF(r.left(), r.bottom() - sor, r.width(), sor), Qt::AlignHCenter | Qt::AlignVCenter,
               a.konyvstr);
    p.restore();
}

} // namespace Cimke
