#pragma once

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class SorForras;

// The banded report engine. A report is a page setup and a set of bands (page header and footer,
// an optional group header and footer, detail, summary); a band holds elements placed in
// millimetres from its top-left corner: fixed labels, fields of the report's rows (`Qry`) or of the
// owner record (`Tbl`), expressions, sums and counts, lines and frames. Drawing runs the rows once,
// in the order of the source, and breaks pages where the next band no longer fits above the page
// footer. The engine knows no window: it draws on any paged device (a PDF writer, a printer, the
// preview's printer).

namespace Jel {

enum class Igazitas { Bal, Kozep, Jobb };

// Where a running sum or count restarts.
enum class Hatokor { Jelentes, Csoport };

struct Betu {
    double pont = 8;
    bool felkover = false;
    bool dolt = false;
};

inline Betu B(double pont) {
    return {pont, false, false};
}
inline Betu BF(double pont) {
    return {pont, true, false};
}
inline Betu BD(double pont) {
    return {pont, false, true};
}

class Kornyezet;

// What an expression element computes from the state of the run.
using Kifejezes = std::function<QString(const Kornyezet&)>;
// A field computed from the current row (see Jelentes::szamoltMezok).
using SzamoltMezo = std::function<QVariant(const Kornyezet&)>;

struct Elem {
    enum class Fajta { Felirat, Mezo, TulajMezo, Kifejezes, Osszeg, Darab, Vonal, Keret };
    Fajta fajta = Fajta::Felirat;
    QRectF hely;      // mm, from the band's top-left corner (a line: from topLeft to bottomRight)
    QString szoveg;   // label text, or the field's name
    QString formatum; // number mask ("00000000", "### ### ##0") or date format ("yyyy.MM.dd")
    Betu betu;
    Igazitas igazitas = Igazitas::Bal;
    bool tordel = false; // word wrap; the band grows to fit
    // Placed from the band's bottom edge: moves down as far as wrapped texts above it make the band
    // grow (a second line under a wrapped first one).
    bool alul = false;
    // A wrapped text grows at most this high (mm; 0: no limit); the rest is cut off. A band can
    // never be taller than a page.
    double maxMagassag = 0;
    // Room a wrapped text keeps under itself when it makes the band grow (mm).
    double alsoTer = 0;
    // A frame or line that stretches with its band: its bottom keeps its distance from the band's
    // bottom when wrapped texts make the band taller.
    bool nyul = false;
    Hatokor hatokor = Hatokor::Jelentes;
    Jel::Kifejezes kifejezes;
    double vastagsag = 0.2; // lines and frames, mm
};

// Fluent building of a band: each call adds one element and returns it for small changes.
class Sav {
public:
    double magassag = 0;       // mm; the band may grow for wrapped texts
    bool engedelyezett = true; // a disabled band is not printed (and takes no room)
    bool alsoVonal = false;    // a thin line at the band's bottom edge
    bool felsoVonal = false;   // a thin line at its top edge
    QList<Elem> elemek;

    bool ures() const { return elemek.isEmpty() && magassag <= 0; }

    Elem& felirat(double x, double y, double w, double h, const QString& szoveg, Betu b = {},
                  Igazitas ig = Igazitas::Bal);
    // A field of the current row; `formatum` as in Elem.
    Elem& mezo(double x, double y, double w, double h, const QString& mezo, Betu b = {},
               Igazitas ig = Igazitas::Bal, const QString& formatum = QString());
    // A field of the owner record (`Tbl`).
    Elem& tulajMezo(double x, double y, double w, double h, const QString& mezo, Betu b = {},
                    Igazitas ig = Igazitas::Bal);
    Elem& kifejezes(double x, double y, double w, double h, Kifejezes f, Betu b = {},
                    Igazitas ig = Igazitas::Bal);
    // The running sum of a numeric field, formatted with `maszk` (default "### ### ##0").
    Elem& osszeg(double x, double y, double w, double h, const QString& mezo, Hatokor hk, Betu b = {},
                 Igazitas ig = Igazitas::Jobb, const QString& maszk = QStringLiteral("### ### ##0"));
    // The number of detail rows printed so far (in the report or in the current group).
    Elem& darab(double x, double y, double w, double h, Hatokor hk, Betu b = {},
                Igazitas ig = Igazitas::Jobb);
    Elem& vonal(double x1, double y1, double x2, double y2, double vastagsag = 0.2);
    Elem& keret(double x, double y, double w, double h, double vastagsag = 0.2);
};

// The state an element sees while it is drawn.
class Kornyezet {
public:
    const SorForras* adat = nullptr;
    int sor = -1;               // the source row of the band being drawn; -1 when there is none
    int oldal = 0;              // page number, from 1
    int reszletSzam = 0;        // detail rows printed so far
    int csoportReszletSzam = 0; // ... in the current group
    QDateTime nyomtatva;
    QString cim; // the report title
    QString kod; // the layout code
    const QHash<QString, QVariant>* tulaj = nullptr;
    const QHash<QString, double>* osszegek = nullptr;
    const QHash<QString, double>* csoportOsszegek = nullptr;
    const QHash<QString, SzamoltMezo>* szamoltMezok = nullptr;

    // The current row's value of a field (a computed one when the source has no field of that
    // name); an invalid QVariant when the field or the row is missing (a field the query does not
    // deliver prints empty).
    QVariant ertek(const QString& mezo) const;
    QString szoveg(const QString& mezo) const;
    QVariant tulajErtek(const QString& mezo) const;
    double osszeg(const QString& mezo, Hatokor hk) const;
};

// A value as the report prints it: numbers through a mask when one is given, dates as
// "yyyy.MM.dd" unless a format is given, NULL as "".
QString Formaz(const QVariant& v, const QString& formatum);
// The print date and time as the footers show it.
QString DatumIdo(const QDateTime& t);

class Jelentes {
public:
    Jelentes();
    virtual ~Jelentes();

    // --- page setup (A4 portrait, 10 mm margins by default) ---
    QPageSize lapMeret{QPageSize::A4};
    QPageLayout::Orientation tajolas = QPageLayout::Portrait;
    QMarginsF margok{10, 10, 10, 10};
    // A continuous roll: one page whose length is cut to the content (plus the margins); content
    // longer than `lapMeret` goes on in pages of that length.
    bool tekercs = false;
    QString betuCsalad = QStringLiteral("Arial");

    QString cim; // the report title: footers, print job name
    QString kod; // the layout code printed in the footer

    // --- bands ---
    Sav oldalFej;
    Sav csoportFej;
    Sav reszlet;
    // The detail's child band: printed right under each detail band, for the same row, and kept
    // on the same page with it. What stands below a detail element that may grow goes here.
    Sav reszletUtan;
    Sav csoportLab;
    Sav osszegzes;
    Sav oldalLab;
    // The group starts anew whenever this field's value changes ("" = no grouping).
    QString csoportMezo;

    // --- data ---
    // The rows (`Qry`); not owned. Rows print in the source's order.
    void setAdat(const SorForras* adat) { m_adat = adat; }
    const SorForras* adat() const { return m_adat; }
    // Only rows for which this is true print (and count in every sum): a filter on fetched rows.
    std::function<bool(const SorForras&, int sor)> szuro;
    // Fields the rows do not hold, computed from each row (keys in lower case): printed and summed
    // as the source's own fields are. A sum that must leave some rows out sums such a field.
    QHash<QString, SzamoltMezo> szamoltMezok;
    // The owner record (`Tbl`).
    QHash<QString, QVariant> tulaj;
    // The time the footers print; set when drawing starts unless given.
    QDateTime nyomtatva;

    // --- output ---
    // Called every few rows with (rows done, rows in all); returning false stops the drawing.
    using Halado = std::function<bool(int kesz, int osszes)>;
    // Draws every page on `eszkoz` (its page layout is set first). Returns the number of pages;
    // -1 when the progress callback stopped it. Throws LapindaHiba when the device cannot be
    // painted on. Reports that lay their pages out otherwise (label sheets) draw their own.
    virtual int rajzol(QPagedPaintDevice& eszkoz, const Halado& halad = {});
    // Writes the report as a PDF file (1200 dpi); throws LapindaHiba when it cannot be written.
    int pdfbe(const QString& fajl, const Halado& halad = {});
    // The page layout the device gets: for a roll, the paper's length cut to the content.
    QPageLayout lapElrendezes(const QPagedPaintDevice& eszkoz);

private:
    class Futas;
    const SorForras* m_adat = nullptr;
    bool m_egyLap = false; // a roll that fits on one page cut to its length
};

} // namespace Jel
