#include "reports/TqrAdatlap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

using namespace Jel;

namespace {

// The printed width of a caption (mm), measured at 1200 dpi as the PDF and the printers draw it.
double feliratSzelesseg(const QString& szoveg, const Betu& b, const QString& csalad) {
    static const QImage meres = [] {
        QImage k(1, 1, QImage::Format_RGB32);
        k.setDotsPerMeterX(47244);
        k.setDotsPerMeterY(47244);
        return k;
    }();
    QFont f(csalad);
    f.setPointSizeF(b.pont);
    f.setBold(b.felkover);
    f.setItalic(b.dolt);
    const QFontMetricsF fm(f, &meres);
    return fm.horizontalAdvance(szoveg) / (47244 / 1000.0);
}

} // namespace

TqrAdatlap::TqrAdatlap(const QString& cim_, const QString& kod_, const QString& alcim,
                       const AdatlapTerv& terv)
    : TqrAlap(cim_, kod_) {
    const double fej = FejlecCim(terv.fejCim, alcim);
    oldalFej.magassag = fej + 1;
    oldalFej.alsoVonal = true;

    const bool tartalom = terv.tartalomTol >= 1 && terv.tartalomIg >= terv.tartalomTol;
    // Rows down to the memo's last one go into the detail band, beside the memo box that grows
    // with its text; the rows under it go into the child band, which follows the grown box.
    const int reszletSorok =
        tartalom ? std::min(int(terv.sorok.size()), terv.tartalomIg) : int(terv.sorok.size());
    const QList<AdatlapSor> felso = terv.sorok.mid(0, reszletSorok);
    const QList<AdatlapSor> also = terv.sorok.mid(reszletSorok);
    const double sor = terv.pont * 0.5;

    // The box at the top keeps clear of the line that ends the block above.
    double y = 1.5;
    double tartalomY = y;
    for (int i = 0; i < felso.size(); ++i) {
        const bool mellette = tartalom && i + 1 >= terv.tartalomTol;
        if (tartalom && i + 1 == terv.tartalomTol) tartalomY = y + felso[i].elotte;
        y += sorokEpit(reszlet, y, {felso[i]}, mellette ? TartalomMellett : Szelesseg, terv.pont);
    }
    reszlet.magassag = y + (also.isEmpty() ? 1 : 0.5);
    if (tartalom) {
        const double x = Szelesseg - TartalomSzelesseg;
        const double alja = reszlet.magassag - 0.5;
        reszlet.keret(x, tartalomY - 0.5, TartalomSzelesseg, alja - tartalomY + 0.5).nyul = true;
        Elem& t = reszlet.mezo(x + 1, tartalomY, TartalomSzelesseg - 2, sor, QStringLiteral("tartalom"),
                               B(terv.pont));
        t.tordel = true;
        // A block never outgrows a page.
        t.maxMagassag = 180;
        // Clear of the box's bottom edge (0.5 mm above the band's bottom) when the text grows.
        t.alsoTer = 1;
    }
    if (also.isEmpty()) {
        reszlet.alsoVonal = true;
    } else {
        reszletUtan.magassag = sorokEpit(reszletUtan, 0, also, Szelesseg, terv.pont) + 1;
        reszletUtan.alsoVonal = true;
    }

    LablecEpit();
}

double TqrAdatlap::sorokEpit(Sav& s, double y, const QList<AdatlapSor>& sorok, double jobb, double pont) {
    const double sor = pont * 0.5;
    const double kezd = y;
    for (const AdatlapSor& r : sorok) {
        y += r.elotte;
        for (int i = 0; i < r.mezok.size(); ++i) {
            const AdatlapMezo& m = r.mezok[i];
            const double vege = i + 1 < r.mezok.size() ? r.mezok[i + 1].x - 1.5 : jobb;
            const double fw = feliratSzelesseg(m.felirat, BD(pont), betuCsalad) + 1.2;
            s.felirat(m.x, y, fw, sor, m.felirat, BD(pont));
            s.mezo(m.x + fw, y, std::max(1.0, vege - m.x - fw), sor, m.mezo, m.felkover ? BF(pont) : B(pont),
                   m.igazitas, m.formatum);
        }
        y += sor;
    }
    return y - kezd;
}
