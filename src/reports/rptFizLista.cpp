/*
 * Configures the fee layout for the payments of a period, grouped by member, with the fee title as
 * second column and plain amounts. Keszit builds it with the period text from Idoszak, sets the
 * period parameters and the member filter, and only then opens it. The header lists the owner
 * without an address line.
 */
#include "reports/rptFizLista.h"

using namespace Jel;

namespace {
TqrFizAlap::Terv terv(const QString& idoszak) {
    TqrFizAlap::Terv t;
    t.fejCim = QStringLiteral("Befizetések");
    // The period is a plain subtitle, while "Névsorban" is bold.
    t.alcimek = {{idoszak, B(10)}, {QStringLiteral("Névsorban"), BF(10)}};
    t.tulajMezok = {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("telefon")};
    t.csoport = {QStringLiteral("ugyfel"), QStringLiteral("ugyfel_nev"), QStringLiteral("fiztip_nev"),
                 QStringLiteral("Jogcím")};
    t.lablecPont = 6;
    return t;
}
} // namespace

TqrFizLista::TqrFizLista(const QString& idoszak)
    : TqrFizAlap(QStringLiteral("Befizetések"), QStringLiteral("QrFizLista"), terv(idoszak)) {
    // Members of the same name stay two groups, each with its own sum.
    Qry.setSql(Sql(false, QStringLiteral("WHERE ugyfel_fiz.datum BETWEEN :d1 AND :d2"),
                   QStringLiteral("ORDER BY ugyfel.ugyfel_nev, ugyfel.ugyfel, ugyfel_fiz.datum;")));
}

namespace rptFizLista {

std::unique_ptr<TqrFizLista> Keszit(int ugyfel, const QDate& tol, const QDate& ig) {
    auto r = std::make_unique<TqrFizLista>(TqrAlap::Idoszak(tol, ig));
    // The query names :d1 and :d2, so the period must be set before Nyit.
    r->IdoszakParameter(tol, ig);
    r->SzuroBeallit(QStringLiteral("ugyfel"), ugyfel);
    r->Nyit();
    return r;
}

void Nyomtat(int ugyfel, const QDate& tol, const QDate& ig, QWidget* parent) {
    auto r = Keszit(ugyfel, tol, ig);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rptFizLista
