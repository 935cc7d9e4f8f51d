#pragma once

#include "reports/TqrAlap.h"

#include <memory>

class QWidget;

// One entry of a datasheet row: its caption (italic) at `x` mm and the field's value right after
// it, reaching to the next entry of the row (or to the row's right edge).
struct AdatlapMezo {
    QString felirat;
    QString mezo;
    double x = 0;
    bool felkover = false;
    Jel::Igazitas igazitas = Jel::Igazitas::Bal;
    QString formatum;
};

// The entries as the layouts write them: caption, field, x (bold when `felkover`); a price right-
// aligned in the price mask.
inline AdatlapMezo Mezo(const char* felirat, const char* mezo, double x, bool felkover = false) {
    return {QString::fromUtf8(felirat), QString::fromUtf8(mezo), x, felkover, Jel::Igazitas::Bal, QString()};
}
inline AdatlapMezo ArMezo(const char* felirat, const char* mezo, double x) {
    return {QString::fromUtf8(felirat), QString::fromUtf8(mezo),      x, false,
            Jel::Igazitas::Jobb,        QStringLiteral("### ### ##0")};
}

// One row of a datasheet block, its entries left to right; `elotte`: an extra gap above it (mm).
struct AdatlapSor {
    QList<AdatlapMezo> mezok;
    double elotte = 0;
};

// A datasheet layout: the page header's heading, the font size, the rows of one item's block, and
// where the contents memo `tartalom` stands: in a wide box at the right of rows `tartalomTol` to
// `tartalomIg` (from 1; 0: no memo). The box grows with its text; the rows under it move down.
struct AdatlapTerv {
    QString fejCim;
    double pont = 9;
    QList<AdatlapSor> sorok;
    int tartalomTol = 0;
    int tartalomIg = 0;
};

// The detailed lists: one datasheet block per row of the list handed over, each ending with a
// line. With an item id the list is narrowed to that item: its datasheet.
class TqrAdatlap : public TqrAlap {
public:
    // The memo box's width and the right edge of the rows beside it (mm).
    static constexpr double TartalomSzelesseg = 75;
    static constexpr double TartalomMellett = Szelesseg - TartalomSzelesseg - 2;

    TqrAdatlap(const QString& cim, const QString& kod, const QString& alcim, const AdatlapTerv& terv);

private:
    // Places `sorok` in band `s` from `y`, each reaching to `jobb`; returns the height used.
    double sorokEpit(Jel::Sav& s, double y, const QList<AdatlapSor>& sorok, double jobb, double pont);
};

// The run of every detailed layout `T` (constructed from the subtitle): the list's SQL lines,
// narrowed to item `konyv` unless it is -1, opened.
template <class T> std::unique_ptr<T> AdatlapKeszit(const QString& alcim, QStringList sql, int konyv) {
    auto r = std::make_unique<T>(alcim);
    TqrAlap::Szukit(sql, QStringLiteral(" AND (konyv="), konyv);
    r->Qry.setSql(sql);
    r->Nyit();
    return r;
}

template <class T>
void AdatlapNyomtat(const QString& alcim, const QStringList& sql, int konyv, QWidget* parent) {
    auto r = AdatlapKeszit<T>(alcim, sql, konyv);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}
