/*
 * Configures the fee layout for arrears: grouped by member, with the fee title as second column,
 * bold amounts and a larger footer. Keszit builds it, binds the cut-off day to :d1, applies the
 * member filter and opens it. Both parameter and filter are set before Nyit, so the query runs
 * complete.
 */
#include "reports/rptFizHiany.h"

using namespace Jel;

namespace {
TqrFizAlap::Terv terv(const QString& datum) {
    TqrFizAlap::Terv t;
    t.fejCim = QStringLiteral("Tagdíj hátralékok");
    t.alcimek = {{datum, BF(10)}, {QStringLiteral("Névsorban"), BF(10)}};
    t.tulajMezok = {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("cim"),
                    QStringLiteral("telefon")};
    t.csoport = {QStringLiteral("ugyfel"), QStringLiteral("ugyfel_nev"), QStringLiteral("fiztip_nev"),
                 QStringLiteral("Jogcím")};
    t.felkoverOsszeg = true;
    t.lablecPont = 8;
    return t;
}
} // namespace

TqrFizHiany::TqrFizHiany(const QString& datum)
    : TqrFizAlap(QStringLiteral("Befizetések"), QStringLiteral("QrFizLista"), terv(datum)) {
    // Only members not marked deleted qualify; the day itself is bound later through :d1.
    Qry.setSql(Sql(false, QStringLiteral("WHERE (ugyfel_fiz.lejarat <= :d1) AND (ugyfel.torolve = 'N')"),
                   QStringLiteral("ORDER BY ugyfel.ugyfel_nev, ugyfel.ugyfel, ugyfel_fiz.datum;")));
}

namespace rptFizHiany {

std::unique_ptr<TqrFizHiany> Keszit(int ugyfel, const QDate& datum) {
    // The header shows the day as a four-digit year, month and day separated by dots.
    auto r = std::make_unique<TqrFizHiany>(datum.toString(QStringLiteral("yyyy.MM.dd")));
    TqrAlap::DatumParameter(r->Qry.sorok(), QStringLiteral("d1"), datum);
    r->SzuroBeallit(QStringLiteral("ugyfel"), ugyfel);
    r->Nyit();
    return r;
}

void Nyomtat(int ugyfel, const QDate& datum, QWidget* parent) {
    auto r = Keszit(ugyfel, datum);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rptFizHiany
