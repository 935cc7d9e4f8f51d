#pragma once

#include "reports/TqrAlap.h"

#include <memory>

// One column of a grouped list: heading, field, x and width (mm), alignment and format.
struct CsoportOszlop {
    QString felirat;
    QString mezo;
    double x = 0;
    double w = 0;
    Jel::Igazitas igazitas = Jel::Igazitas::Bal;
    QString formatum;
};

// The columns as the layouts write them; the item number with eight digits, prices right-aligned
// in the price mask.
inline CsoportOszlop SzovegOszlop(const char* felirat, const char* mezo, double x, double w) {
    return {QString::fromUtf8(felirat), QString::fromUtf8(mezo), x, w, Jel::Igazitas::Bal, QString()};
}
inline CsoportOszlop SzamOszlop(const char* felirat, double x, double w) {
    return {QString::fromUtf8(felirat), QStringLiteral("konyv"),   x, w,
            Jel::Igazitas::Bal,         QStringLiteral("00000000")};
}
inline CsoportOszlop ArOszlop(const char* felirat, const char* mezo, double x, double w) {
    return {QString::fromUtf8(felirat), QString::fromUtf8(mezo),      x, w,
            Jel::Igazitas::Jobb,        QStringLiteral("### ### ##0")};
}

// The grouped lists: every item of one media type, one line each, under a header (bold 11 pt)
// whenever the group column's value changes, with the grouped lists' page footer.
class TqrCsoportos : public TqrAlap {
public:
    TqrCsoportos(const QString& cim, const QString& kod, const QString& fejCim,
                 const QList<CsoportOszlop>& oszlopok);

    // The query of every grouped list, to which the option dialog's tail is added: all items
    // (deleted and discarded ones too) with the names of their lookups and members.
    static QStringList AlapSql();
    // The header of the group of items without a value.
    static QString UresCsoport();
    // The tail (WHERE and ORDER BY lines, "\r\n" between them) and the group column.
    void Beallit(const QString& farok, const QString& csoportMezo);
};

// Builds and opens a grouped layout `T` on the dialog's tail and group column.
template <class T> std::unique_ptr<T> CsoportosKeszit(const QString& farok, const QString& csoportMezo) {
    auto r = std::make_unique<T>();
    r->Beallit(farok, csoportMezo);
    r->Nyit();
    return r;
}

// The run of a grouped list: option dialog `D`, then layout `T`; nothing when it is cancelled.
template <class T, class D> void CsoportosNyomtat(QWidget* parent) {
    const auto v = D::Valaszt(parent);
    if (v.farok.isEmpty()) return;
    auto r = CsoportosKeszit<T>(v.farok, v.csoportMezo);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}
