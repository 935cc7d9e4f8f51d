#include "reports/rptGridPrint.h"

#include "core/Beall.h"
#include "core/LapindaHiba.h"
#include "core/ListaModell.h"
#include "core/SorForras.h"
#include "reports/JelentesKimenet.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace Jel;

namespace {

// Millimetres of `u` layout units.
double mm(double u) {
    return u * TqrGridPrint::FekvoSzelesseg / TqrGridPrint::Egysegek;
}

constexpr double kKoz = 4;        // units between two columns
constexpr double kMagassag = 13;  // units: a heading's and a row's height
constexpr double kFejTeto = 48;   // units: the headings' top in the page header
constexpr double kTordelheto = 8; // mm: the narrowest column whose texts wrap

Igazitas igazitasbol(Qt::Alignment a) {
    if (a & Qt::AlignRight) return Igazitas::Jobb;
    if (a & Qt::AlignHCenter) return Igazitas::Kozep;
    return Igazitas::Bal;
}

} // namespace

TqrGridPrint::TqrGridPrint(const Racs& racs, const QString& cim_, double betuMeret, const QString& osszegMezo,
                           const QString& alcim)
    : TqrAlap(cim_, QStringLiteral("qrGridPrint")) {
    tajolas = QPageLayout::Landscape;
    setAdat(racs.forras);

    // The title and the subtitle in a box across the page.
    const double W = FekvoSzelesseg;
    oldalFej.felirat(2, 1, W - 4, 8, cim_, BF(16));
    double h = 9.5;
    if (!alcim.isEmpty()) {
        oldalFej.felirat(2, h, W - 4, 4.5, alcim, BF(9));
        h += 4.5;
    }
    h += 1;
    oldalFej.keret(0, 0, W, h);

    // The columns share the page as they share the grid. A grid whose columns are wider than the
    // grid itself (scrolled sideways) is taken as wide as its columns, so that none runs off the page.
    int osszPx = 0;
    for (const Oszlop& o : racs.oszlopok)
        osszPx += std::max(0, o.szelesseg);
    const double hely = std::max(1.0, Egysegek - kKoz * double(racs.oszlopok.size()));
    const double teljes = std::max({double(racs.szelesseg), std::ceil(osszPx * Egysegek / hely), 1.0});

    const double fejY = std::max(mm(kFejTeto), h + 1.5);
    const double sorM = std::max(mm(kMagassag), betuMeret * 0.45 + 0.8);
    const Betu betu = B(betuMeret);
    reszlet.magassag = sorM;
    reszlet.alsoVonal = true;

    double x = 0; // units
    for (const Oszlop& o : racs.oszlopok) {
        double w = std::nearbyint(std::max(0, o.szelesseg) * Egysegek / teljes);
        w = std::max(0.0, std::min(w, Egysegek - x));
        const Hely p{mm(x), mm(w)};
        m_helyek.append(p);
        oldalFej.felirat(p.x, fejY, p.w, sorM, o.cim, BD(betuMeret), o.igazitas);
        const int oszlop = o.modellOszlop;
        const auto szoveg = racs.szoveg;
        // A text wider than its column wraps and the row grows: nothing of the list is lost on paper.
        // A column squeezed narrower than a short word keeps its one line, shortened.
        Elem& e = reszlet.kifejezes(
            p.x, 0, p.w, sorM, [szoveg, oszlop](const Kornyezet& k) { return szoveg(k.sor, oszlop); }, betu,
            o.igazitas);
        e.tordel = p.w >= kTordelheto;
        e.alsoTer = 0.6; // the last line clear of the row's bottom line
        x += w + kKoz;
    }
    oldalFej.magassag = fejY + sorM + 0.5;
    oldalFej.alsoVonal = true;

    // The summary: the number of rows printed, and the total of the named column when it is one.
    osszegzes.engedelyezett = !osszegMezo.isEmpty();
    osszegzes.magassag = sorM + 2;
    osszegzes.felirat(0, 1, 30, sorM, QStringLiteral("Összesen"), BF(betuMeret));
    osszegzes.kifejezes(
        32, 1, 80, sorM,
        [](const Kornyezet& k) { return QStringLiteral("sorok száma: ") + QString::number(k.reszletSzam); },
        BF(betuMeret));
    for (int i = 0; i < racs.oszlopok.size(); ++i)
        if (racs.oszlopok[i].mezo.compare(osszegMezo, Qt::CaseInsensitive) == 0 && !osszegMezo.isEmpty())
            osszegzes.osszeg(m_helyek[i].x, 1, m_helyek[i].w, sorM, racs.oszlopok[i].mezo, Hatokor::Jelentes,
                             BF(betuMeret));

    LablecEpit(Lablec::Racs, true, 6, W);
}

namespace rptGridPrint {

TqrGridPrint::Racs Leiras(const QTableView& racs) {
    const auto* modell = qobject_cast<const ListaModell*>(racs.model());
    if (!modell) throw LapindaHiba(QStringLiteral("A táblázat nem nyomtatható: nincs adatforrása."));
    TqrGridPrint::Racs r;
    r.forras = modell->forras();
    r.szelesseg = racs.width();
    const QHeaderView* fej = racs.horizontalHeader();
    for (int v = 0; v < fej->count(); ++v) {
        const int c = fej->logicalIndex(v);
        if (c < 0 || fej->isSectionHidden(c)) continue;
        r.oszlopok.append({modell->oszlopMezo(c), modell->headerData(c, Qt::Horizontal).toString(),
                           fej->sectionSize(c), igazitasbol(modell->igazitas(c)), c});
    }
    // The texts the grid's delegate paints: the model's display value through the delegate's own
    // conversion (numbers and dates in the grid's locale).
    const QAbstractItemModel* m = modell;
    const QLocale helyi = racs.locale();
    QList<const QStyledItemDelegate*> kepzok;
    for (int c = 0; c < modell->columnCount(); ++c)
        kepzok.append(qobject_cast<const QStyledItemDelegate*>(
            racs.itemDelegateForColumn(c) ? racs.itemDelegateForColumn(c) : racs.itemDelegate()));
    r.szoveg = [m, helyi, kepzok](int sor, int oszlop) {
        const QVariant v = m->data(m->index(sor, oszlop), Qt::DisplayRole);
        if (!v.isValid()) return QString();
        const QStyledItemDelegate* d = oszlop >= 0 && oszlop < kepzok.size() ? kepzok[oszlop] : nullptr;
        return d ? d->displayText(v, helyi) : v.toString();
    };
    return r;
}

std::unique_ptr<TqrGridPrint> Keszit(const QTableView& racs, const QString& cim, double betuMeret,
                                     const QString& osszegMezo, const QString& alcim) {
    return std::make_unique<TqrGridPrint>(Leiras(racs), cim, betuMeret, osszegMezo, alcim);
}

void Nyomtat(const QTableView& racs, const QString& cim, double betuMeret, const QString& osszegMezo,
             const QString& alcim, QWidget* parent) {
    auto r = Keszit(racs, cim, betuMeret, osszegMezo, alcim);
    JelentesKimenet::aktualis().elonezet(*r, Beall.EgyebNyomtato, parent);
}

} // namespace rptGridPrint
