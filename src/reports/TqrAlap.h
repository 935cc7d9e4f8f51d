#pragma once

#include "core/Adathalmaz.h"
#include "core/Jelentes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// What every report layout shares: its data set `Qry`, the library's own record `Tbl` (the view
// vw_tulajdonos) as the owner record, A4 portrait with 10 mm margins, the title and owner block
// of the page header, column headings, the page footer, and the run: the print-type dialog and
// the output it chose.
class TqrAlap : public Jel::Jelentes {
public:
    // Which printer setting a report proposes.
    enum class Nyomtato { Egyeb, KolcsJegy };
    // The page footer's variants: the usual one, the grouped lists' one, and the fee reports'
    // ("Lapinda" instead of "Lapinda.Net", `pont` 8 in some of them), and the grid print's (the
    // application's title instead of "Lapinda.Net", the page number in the last row in place of the
    // second print date and time).
    enum class Lablec { Normal, Csoportos, Dij, Racs };

    // The printable width of an A4 portrait page with 10 mm margins.
    static constexpr double Szelesseg = 190.0;
    // The maker's web address printed in the footers.
    static QString WebCim();

    struct Oszlop {
        double x = 0;
        double w = 0;
        QString felirat;
        Jel::Igazitas igazitas = Jel::Igazitas::Bal;
    };

    TqrAlap(const QString& cim, const QString& kod);

    Adathalmaz Qry;

    // Opens `Qry` (throws LapindaHiba) and reads `Tbl` into the owner record.
    void Nyit();
    // Steps 4 to 7 of every run: the print-type dialog with the configured printer proposed, then
    // the preview, printing or export it chose. Nothing when cancelled.
    void Futtat(Nyomtato beallitas, QWidget* parent = nullptr);

    // ---- building blocks of the layouts ----
    // Title (bold 16 pt) at the left of the page header, `alcim` (bold 10 pt) under it when not
    // empty, and the owner block in a box at the right with the owner fields named (tulajdonos
    // bold 10 pt, the others 9 pt). Returns the height used (mm).
    double FejlecCim(const QString& fejCim, const QString& alcim,
                     const QStringList& tulajMezok = {QStringLiteral("tulajdonos"),
                                                      QStringLiteral("irszvaros"),
                                                      QStringLiteral("telefon")});
    // A line under the title: its text and font.
    struct FejSor {
        QString szoveg;
        Jel::Betu betu = Jel::BF(10);
    };
    // The same with any number of lines under the title, each in its own font.
    double FejlecCim(const QString& fejCim, const QList<FejSor>& sorok, const QStringList& tulajMezok);
    // The owner block's lines alone, in a box at (x, y) of width w in band `s`; returns its height.
    double TulajdonosBlokk(Jel::Sav& s, double x, double y, double w, const QStringList& tulajMezok,
                           Jel::Igazitas ig = Jel::Igazitas::Jobb, bool keret = true);
    // Italic column headings on one line at `y` of band `s`.
    static void Oszlopfejek(Jel::Sav& s, double y, const QList<Oszlop>& oszlopok, double pont = 8);
    // The two signature lines of an A4 page: "Könyvtáros" at the left, `jobb` at the right, in a
    // band 28 mm high.
    static void Alairasok(Jel::Sav& s, const QString& jobb);
    // The page footer in three rows (6 pt unless `pont` says otherwise), a thin line on top unless
    // `vonal` is false, across `szelesseg` mm (a landscape page is wider).
    void LablecEpit(Lablec fajta = Lablec::Normal, bool vonal = true, double pont = 6,
                    double szelesseg = Szelesseg);

    // ---- the parameters of the queries ----
    // ":nev" in the SQL lines becomes the date as an SQL literal (the data set runs its text as it
    // is; dates are our own values, never typed text).
    static void DatumParameter(QStringList& sorok, const QString& nev, const QDate& d);
    // Narrows a list's SQL to one record: `elotag` (" AND (konyv="), the id and ")" appended to its
    // WHERE line (before a ';'). Nothing for -1.
    static void Szukit(QStringList& sorok, const QString& elotag, int id);
    // Narrows the fetched rows to those whose `mezo` is `id` (the filter "mezo=id" on the data
    // set): the others print nowhere and count in no sum. Nothing for -1.
    void SzuroBeallit(const QString& mezo, int id);
    // The period reports' `:d1` (start) and `:d2` (end) in `Qry`.
    void IdoszakParameter(const QDate& tol, const QDate& ig);
    // "yyyy.MM.dd - yyyy.MM.dd"
    static QString Idoszak(const QDate& tol, const QDate& ig);
};
