#include "core/Jelentes.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextBoundaryFinder>

#include <cmath>

namespace Jel {

namespace {

Elem& hozzaad(QList<Elem>& elemek, Elem::Fajta f, double x, double y, double w, double h) {
    Elem e;
    e.fajta = f;
    e.hely = QRectF(x, y, w, h);
    elemek.append(e);
    return elemek.last();
}

// A mask made of digit places and literals is a number mask; anything else is a date format.
bool szamMaszk(const QString& f) {
    for (QChar c : f)
        if (c != QLatin1Char('#') && c != QLatin1Char('0') && c != QLatin1Char(' ') &&
            c != QLatin1Char(',') && c != QLatin1Char('.'))
            return false;
    return !f.isEmpty();
}

constexpr qint64 Tizezer = 10000;

// A number in ten-thousandths: integers as they are, anything else (decimals arrive as text)
// rounded to four decimals, which is exact for money.
qint64 tizezred(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong() * Tizezer;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? qint64(std::llround(d * double(Tizezer))) : 0;
}

} // namespace

Elem& Sav::felirat(double x, double y, double w, double h, const QString& szoveg, Betu b, Igazitas ig) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Felirat, x, y, w, h);
    e.szoveg = szoveg;
    e.betu = b;
    e.igazitas = ig;
    return e;
}

Elem& Sav::mezo(double x, double y, double w, double h, const QString& mezo, Betu b, Igazitas ig,
                const QString& formatum) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Mezo, x, y, w, h);
    e.szoveg = mezo;
    e.betu = b;
    e.igazitas = ig;
    e.formatum = formatum;
    return e;
}

Elem& Sav::tulajMezo(double x, double y, double w, double h, const QString& mezo, Betu b, Igazitas ig) {
    Elem& e = hozzaad(elemek, Elem::Fajta::TulajMezo, x, y, w, h);
    e.szoveg = mezo;
    e.betu = b;
    e.igazitas = ig;
    return e;
}

Elem& Sav::kifejezes(double x, double y, double w, double h, Kifejezes f, Betu b, Igazitas ig) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Kifejezes, x, y, w, h);
    e.kifejezes = std::move(f);
    e.betu = b;
    e.igazitas = ig;
    return e;
}

Elem& Sav::osszeg(double x, double y, double w, double h, const QString& mezo, Hatokor hk, Betu b,
                  Igazitas ig, const QString& maszk) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Osszeg, x, y, w, h);
    e.szoveg = mezo;
    e.hatokor = hk;
    e.betu = b;
    e.igazitas = ig;
    e.formatum = maszk;
    return e;
}

Elem& Sav::darab(double x, double y, double w, double h, Hatokor hk, Betu b, Igazitas ig) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Darab, x, y, w, h);
    e.hatokor = hk;
    e.betu = b;
    e.igazitas = ig;
    return e;
}

Elem& Sav::vonal(double x1, double y1, double x2, double y2, double vastagsag) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Vonal, x1, y1, x2 - x1, y2 - y1);
    e.vastagsag = vastagsag;
    return e;
}

Elem& Sav::keret(double x, double y, double w, double h, double vastagsag) {
    Elem& e = hozzaad(elemek, Elem::Fajta::Keret, x, y, w, h);
    e.vastagsag = vastagsag;
    return e;
}

QVariant Kornyezet::ertek(const QString& mezo) const {
    if (!adat || sor < 0 || sor >= adat->rekordSzam()) return {};
    const int o = adat->mezoIndex(mezo);
    if (o >= 0) return adat->ertek(sor, o);
    if (szamoltMezok) {
        const auto it = szamoltMezok->constFind(mezo.toLower());
        if (it != szamoltMezok->constEnd() && *it) return (*it)(*this);
    }
    return {};
}

QString Kornyezet::szoveg(const QString& mezo) const {
    return Formaz(ertek(mezo), QString());
}

QVariant Kornyezet::tulajErtek(const QString& mezo) const {
    return tulaj ? tulaj->value(mezo) : QVariant();
}

double Kornyezet::osszeg(const QString& mezo, Hatokor hk) const {
    const QHash<QString, double>* h = hk == Hatokor::Csoport ? csoportOsszegek : osszegek;
    return h ? h->value(mezo.toLower()) : 0.0;
}

QString Formaz(const QVariant& v, const QString& formatum) {
    if (!v.isValid() || v.isNull()) return {};
    const int tipus = v.metaType().id();
    if (tipus == QMetaType::QDate)
        return v.toDate().toString(formatum.isEmpty() ? QStringLiteral("yyyy.MM.dd") : formatum);
    if (tipus == QMetaType::QDateTime)
        return v.toDateTime().toString(formatum.isEmpty() ? QStringLiteral("yyyy.MM.dd hh:mm") : formatum);
    if (szamMaszk(formatum)) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok) return Seged::SzamFormaz(qint64(std::llround(d)), formatum);
    }
    return v.toString();
}

QString DatumIdo(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy.MM.dd hh:mm"));
}

// One pass over the rows: lays the bands out on pages and, unless only measuring, draws them.
class Jelentes::Futas {
public:
    Futas(Jelentes& j, const QPaintDevice& eszkoz, QPainter* p, QPagedPaintDevice* lapozo)
        : m_j(j), m_eszkoz(eszkoz), m_p(p), m_lapozo(lapozo) {
        m_mm = eszkoz.logicalDpiX() / 25.4;
        m_k.adat = j.m_adat;
        m_k.nyomtatva = j.nyomtatva;
        m_k.cim = j.cim;
        m_k.kod = j.kod;
        m_k.tulaj = &j.tulaj;
        m_k.osszegek = &m_osszegek;
        m_k.csoportOsszegek = &m_csoportOsszegek;
        m_k.szamoltMezok = &j.szamoltMezok;
        for (const Sav* s : {&j.reszlet, &j.reszletUtan, &j.csoportFej, &j.csoportLab, &j.osszegzes,
                             &j.oldalFej, &j.oldalLab})
            for (const Elem& e : s->elemek)
                if (e.fajta == Elem::Fajta::Osszeg) m_osszegMezok.insert(e.szoveg.toLower());
    }

    // Runs the whole report; `lapMagassag` is the height of the page's printable area (mm).
    // Returns the number of pages, -1 when stopped.
    int fut(double lapMagassag, const Halado& halad) {
        m_lapMagassag = lapMagassag;
        const SorForras* adat = m_j.m_adat;
        const int n = adat ? adat->rekordSzam() : 0;
        const int csop = (adat && !m_j.csoportMezo.isEmpty()) ? adat->mezoIndex(m_j.csoportMezo) : -1;
        const bool csoportos = !m_j.csoportMezo.isEmpty();
        QVariant elozoErtek;
        int elozoSor = -1;
        for (int r = 0; r < n; ++r) {
            if (halad && r % 200 == 0 && !halad(r, n)) return -1;
            if (m_j.szuro && !m_j.szuro(*adat, r)) continue;
            if (csoportos) {
                const QVariant v = csop >= 0 ? adat->ertek(r, csop) : QVariant();
                const bool uj = elozoSor < 0 || !azonos(v, elozoErtek);
                if (uj) {
                    if (elozoSor >= 0) sav(m_j.csoportLab, elozoSor);
                    m_csoportOsszegek.clear();
                    m_csoportPontos.clear();
                    m_k.csoportReszletSzam = 0;
                    // A group header never stays alone at the foot of a page.
                    sav(m_j.csoportFej, r, magassag(m_j.reszlet, r) + gyerekMagassag(r));
                }
                elozoErtek = v;
            }
            // Counted once its page is decided: a page footer counts the rows printed up to it.
            sav(m_j.reszlet, r, gyerekMagassag(r), [this, r] { hozzaszamol(r); });
            if (gyerek()) sav(m_j.reszletUtan, r);
            elozoSor = r;
        }
        if (csoportos && elozoSor >= 0) sav(m_j.csoportLab, elozoSor);
        sav(m_j.osszegzes, elozoSor);
        if (m_oldal == 0) ujOldal(-1);
        lezar(elozoSor);
        if (halad) halad(n, n);
        return m_oldal;
    }

    // The lowest point reached on the last page (mm): the content's length on a roll.
    double alja() const { return m_y; }

private:
    // A NULL and an empty text both mean "no value": sorted next to each other, they make one
    // group, not two headers saying the same.
    static bool nincsErtek(const QVariant& v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    static bool azonos(const QVariant& a, const QVariant& b) {
        if (nincsErtek(a) || nincsErtek(b)) return nincsErtek(a) == nincsErtek(b);
        return a == b;
    }

    bool gyerek() const { return m_j.reszletUtan.engedelyezett && !m_j.reszletUtan.ures(); }
    double gyerekMagassag(int r) const { return gyerek() ? magassag(m_j.reszletUtan, r) : 0.0; }

    void hozzaszamol(int r) {
        ++m_k.reszletSzam;
        ++m_k.csoportReszletSzam;
        const int elozo = m_k.sor;
        m_k.sor = r;
        for (const QString& m : std::as_const(m_osszegMezok)) {
            const QVariant v = m_k.ertek(m);
            if (!v.isValid()) continue;
            // Added up as whole ten-thousandths and turned into a double only for printing: a
            // double sum of fillérs can land just below a half and round the wrong way.
            const qint64 t = tizezred(v);
            m_osszegek[m] = double(m_pontos[m] += t) / Tizezer;
            m_csoportOsszegek[m] = double(m_csoportPontos[m] += t) / Tizezer;
        }
        m_k.sor = elozo;
    }

    double labMagassag() const {
        return m_j.oldalLab.engedelyezett && !m_j.m_egyLap ? magassag(m_j.oldalLab, m_k.sor) : 0.0;
    }

    void ujOldal(int r) {
        if (m_oldal > 0 && m_lapozo && m_p) m_lapozo->newPage();
        ++m_oldal;
        m_k.oldal = m_oldal;
        m_y = 0;
        if (m_j.oldalFej.engedelyezett) {
            const double h = magassag(m_j.oldalFej, r);
            rajzolSav(m_j.oldalFej, r, 0, h);
            m_y = h;
        }
        m_fejAlja = m_y;
    }

    void lezar(int r) {
        if (m_j.m_egyLap || !m_j.oldalLab.engedelyezett) return;
        const double h = magassag(m_j.oldalLab, r);
        rajzolSav(m_j.oldalLab, r, m_lapMagassag - h, h);
    }

    // Places a band for row `r`, starting a page first when it (and `utana` mm after it) does not
    // fit above the page footer; `elotte` runs once the page is decided, before the band is drawn.
    void sav(const Sav& s, int r, double utana = 0, const std::function<void()>& elotte = {}) {
        if (!s.engedelyezett) {
            if (elotte) elotte();
            return;
        }
        const double h = magassag(s, r);
        if (m_oldal == 0) {
            ujOldal(r);
        } else if (!m_j.m_egyLap && m_y > m_fejAlja && m_y + h + utana > m_lapMagassag - labMagassag()) {
            lezar(m_utolsoSor);
            ujOldal(r);
        }
        if (elotte) elotte();
        rajzolSav(s, r, m_y, h);
        m_y += h;
        if (r >= 0) m_utolsoSor = r;
    }

    QFont betu(const Betu& b) const {
        QFont f(m_j.betuCsalad);
        f.setPointSizeF(b.pont);
        f.setBold(b.felkover);
        f.setItalic(b.dolt);
        return f;
    }

    QString szoveg(const Elem& e) const {
        switch (e.fajta) {
        case Elem::Fajta::Felirat:
            return e.szoveg;
        case Elem::Fajta::Mezo:
            return Formaz(m_k.ertek(e.szoveg), e.formatum);
        case Elem::Fajta::TulajMezo:
            return Formaz(m_k.tulajErtek(e.szoveg), e.formatum);
        case Elem::Fajta::Kifejezes:
            return e.kifejezes ? e.kifejezes(m_k) : QString();
        case Elem::Fajta::Osszeg:
            return Seged::SzamFormaz(qint64(std::llround(m_k.osszeg(e.szoveg, e.hatokor))), e.formatum);
        case Elem::Fajta::Darab:
            return QString::number(e.hatokor == Hatokor::Csoport ? m_k.csoportReszletSzam : m_k.reszletSzam);
        case Elem::Fajta::Vonal:
        case Elem::Fajta::Keret:
            break;
        }
        return {};
    }

    static int igazitas(const Elem& e) {
        switch (e.igazitas) {
        case Igazitas::Kozep:
            return Qt::AlignHCenter;
        case Igazitas::Jobb:
            return Qt::AlignRight;
        case Igazitas::Bal:
            break;
        }
        return Qt::AlignLeft;
    }

    // Where a wrapped text starts below its element's top (pixels): its first line stands where
    // the single-line texts beside it stand, centred in the element's height.
    double elsoSor(const Elem& e, const QFontMetricsF& fm) const {
        return std::max(0.0, (e.hely.height() * m_mm - fm.height()) / 2);
    }

    // The band's height for row `r`: its design height, or more where wrapped texts need it.
    double magassag(const Sav& s, int r) const {
        double h = s.magassag;
        bool kell = false;
        bool alul = false;
        for (const Elem& e : s.elemek) {
            if (e.tordel) kell = true;
            if (e.alul) alul = true;
        }
        if (!kell) return h;
        Kornyezet& k = const_cast<Kornyezet&>(m_k);
        const int elozo = k.sor;
        k.sor = r;
        for (const Elem& e : s.elemek) {
            if (!e.tordel) continue;
            const QString t = szoveg(e);
            if (t.isEmpty()) continue;
            const QFontMetricsF fm(betu(e.betu), &m_eszkoz);
            const double magas = elsoSor(e, fm) / m_mm + tordeltMagassag(e, t);
            // With elements under it, the band grows by what the text needs beyond its own room.
            if (alul)
                h = std::max(h, s.magassag + magas - 0.3 - e.hely.height());
            else
                h = std::max(h, e.hely.top() + magas + e.alsoTer);
        }
        k.sor = elozo;
        return h;
    }

    // How a text wraps in a box `szeles` pixels wide: where lines may break (between words, after a
    // hyphen), or anywhere when a piece between two such places is wider than the box alone (a long
    // number or address is broken, not cut off).
    static int tordeles(const QFontMetricsF& fm, const QString& t, double szeles) {
        QTextBoundaryFinder f(QTextBoundaryFinder::Line, t);
        qsizetype eleje = 0;
        for (qsizetype i = f.toNextBoundary(); i > 0; i = f.toNextBoundary()) {
            if (fm.horizontalAdvance(t.mid(eleje, i - eleje).trimmed()) > szeles) return Qt::TextWrapAnywhere;
            eleje = i;
        }
        return Qt::TextWordWrap;
    }

    // The height a wrapped text takes (mm); under its limit, whole lines only.
    double tordeltMagassag(const Elem& e, const QString& t) const {
        const QFontMetricsF fm(betu(e.betu), &m_eszkoz);
        const double szeles = e.hely.width() * m_mm;
        const QRectF kell = fm.boundingRect(QRectF(0, 0, szeles, 1e7),
                                            igazitas(e) | Qt::AlignTop | tordeles(fm, t, szeles), t);
        const double h = kell.height() / m_mm + 0.3;
        if (e.maxMagassag <= 0 || h <= e.maxMagassag) return h;
        const double sor = fm.lineSpacing() / m_mm;
        return std::max(1.0, std::floor(e.maxMagassag / sor)) * sor + 0.3;
    }

    void rajzolSav(const Sav& s, int r, double y, double h) {
        m_k.sor = r;
        if (!m_p) return;
        QPainter& p = *m_p;
        const double w = m_lapSzelesseg;
        auto px = [this](double mm) { return mm * m_mm; };
        for (const Elem& e : s.elemek) {
            const double fent = e.alul ? e.hely.top() + (h - s.magassag) : e.hely.top();
            QRectF t(px(e.hely.left()), px(y + fent), px(e.hely.width()), px(e.hely.height()));
            if (e.nyul) t.setHeight(t.height() + px(h - s.magassag));
            if (e.fajta == Elem::Fajta::Vonal || e.fajta == Elem::Fajta::Keret) {
                QPen toll(Qt::black);
                toll.setWidthF(px(e.vastagsag));
                p.setPen(toll);
                p.setBrush(Qt::NoBrush);
                if (e.fajta == Elem::Fajta::Vonal)
                    p.drawLine(t.topLeft(), t.bottomRight());
                else
                    p.drawRect(t);
                continue;
            }
            const QString szov = szoveg(e);
            if (szov.isEmpty()) continue;
            const QFont f = betu(e.betu);
            p.setFont(f);
            p.setPen(Qt::black);
            const QFontMetricsF fm(f, &m_eszkoz);
            // A wrapping text that fits on one line sits on the line of its neighbours.
            if (e.tordel && (szov.contains(QLatin1Char('\n')) || fm.horizontalAdvance(szov) > t.width())) {
                QRectF tt = t;
                const double elso = elsoSor(e, QFontMetricsF(f, &m_eszkoz));
                double mag = h - fent - e.alsoTer;
                if (e.maxMagassag > 0) mag = std::min(mag, tordeltMagassag(e, szov));
                tt.setHeight(px(mag));
                tt.setTop(tt.top() + elso);
                // Clipped to the box: a text longer than its limit is cut, not drawn over the page.
                p.drawText(tt, igazitas(e) | Qt::AlignTop | tordeles(fm, szov, t.width()), szov);
            } else {
                const QString egy = fm.elidedText(QString(szov).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                  Qt::ElideRight, t.width());
                p.drawText(t, igazitas(e) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, egy);
            }
        }
        QPen toll(Qt::black);
        toll.setWidthF(px(0.2));
        p.setPen(toll);
        if (s.felsoVonal) p.drawLine(QPointF(0, px(y)), QPointF(px(w), px(y)));
        if (s.alsoVonal) p.drawLine(QPointF(0, px(y + h) - 1), QPointF(px(w), px(y + h) - 1));
    }

public:
    double m_lapSzelesseg = 0;

private:
    Jelentes& m_j;
    const QPaintDevice& m_eszkoz;
    QPainter* m_p;
    QPagedPaintDevice* m_lapozo;
    double m_mm = 1;
    double m_lapMagassag = 0;
    double m_y = 0;
    double m_fejAlja = 0;
    int m_oldal = 0;
    int m_utolsoSor = -1;
    Kornyezet m_k;
    QSet<QString> m_osszegMezok;
    QHash<QString, double> m_osszegek;
    QHash<QString, double> m_csoportOsszegek;
    // The same sums in ten-thousandths, exact.
    QHash<QString, qint64> m_pontos;
    QHash<QString, qint64> m_csoportPontos;
};

Jelentes::Jelentes() = default;
Jelentes::~Jelentes() = default;

QPageLayout Jelentes::lapElrendezes(const QPagedPaintDevice& eszkoz) {
    QPageLayout l(lapMeret, tajolas, margok, QPageLayout::Millimeter);
    m_egyLap = false;
    if (!tekercs) return l;
    // Measure once on one endless page, then cut the paper to what was drawn. Content longer than
    // the paper (a very long receipt) goes on in pages of the paper's length: nothing is cut off.
    if (!nyomtatva.isValid()) nyomtatva = QDateTime::currentDateTime();
    const QRectF terulet = l.paintRect(QPageLayout::Millimeter);
    m_egyLap = true;
    Futas meres(*this, eszkoz, nullptr, nullptr);
    meres.m_lapSzelesseg = terulet.width();
    meres.fut(terulet.height(), {});
    const double hossz = meres.alja() + margok.top() + margok.bottom();
    if (hossz > lapMeret.size(QPageSize::Millimeter).height()) {
        m_egyLap = false;
        return l;
    }
    const QSizeF meret(lapMeret.size(QPageSize::Millimeter).width(), std::ceil(hossz));
    l.setPageSize(QPageSize(meret, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), margok);
    return l;
}

int Jelentes::rajzol(QPagedPaintDevice& eszkoz, const Halado& halad) {
    if (!nyomtatva.isValid()) nyomtatva = QDateTime::currentDateTime();
    eszkoz.setPageLayout(lapElrendezes(eszkoz));
    const QRectF terulet = eszkoz.pageLayout().paintRect(QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&eszkoz)) throw LapindaHiba(QStringLiteral("A nyomtatás nem indítható el."));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Futas f(*this, eszkoz, &p, &eszkoz);
    f.m_lapSzelesseg = terulet.width();
    const int oldalak = f.fut(terulet.height(), halad);
    p.end();
    return oldalak;
}

int Jelentes::pdfbe(const QString& fajl, const Halado& halad) {
    // Written beside the target and moved into place at the end: a failed or stopped run leaves
    // no half-written file under the chosen name.
    QSaveFile ki(fajl);
    if (!ki.open(QIODevice::WriteOnly))
        throw LapindaHiba(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(fajl, ki.errorString()));
    int oldalak = 0;
    {
        QPdfWriter w(&ki);
        w.setResolution(1200);
        w.setTitle(cim);
        w.setCreator(QStringLiteral("Lapinda"));
        oldalak = rajzol(w, halad);
    }
    if (oldalak < 0) {
        ki.cancelWriting();
        return oldalak;
    }
    if (!ki.commit())
        throw LapindaHiba(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(fajl, ki.errorString()));
    return oldalak;
}

} // namespace Jel
