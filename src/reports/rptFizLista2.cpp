/*
 * Configures the fee layout for the payments of a period, grouped by fee title instead of member,
 * with the member's name as second column and bold amounts. Sql is asked for the title key because
 * the group field is "fiztip". Keszit fills the period parameters and the title filter before
 * opening.
 */
#include "reports/rptFizLista2.h"

using namespace Jel;

namespace {
TqrFizAlap::Terv terv(const QString& idoszak) {
    TqrFizAlap::Terv t;
    t.fejCim = QStringLiteral("Befizetések");
    // The period appears as the second subtitle, after "Jogcímenként".
    t.alcimek = {{QStringLiteral("Jogcímenként"), BF(10)}, {idoszak, BF(10)}};
    t.tulajMezok = {QStringLiteral("tulajdonos"), QStringLiteral("irszvaros"), QStringLiteral("cim"),
                    QStringLiteral("telefon")};
    t.csoport = {QStringLiteral("fiztip"), QStringLiteral("fiztip_nev"), QStringLiteral("ugyfel_nev"),
                 QStringLiteral("Tag")};
    t.felkoverOsszeg = true;
    t.lablecPont = 8;
    return t;
}
} // namespace

TqrFizLista2::TqrFizLista2(const QString& idoszak)
    : TqrFizAlap(QStringLiteral("Befizetések"), QStringLiteral("QrFizLista2"), terv(idoszak)) {
    // Titles of the same name stay two groups, each with its own sum.
    Qry.setSql(Sql(true, QStringLiteral("WHERE ugyfel_fiz.datum BETWEEN :d1 AND :d2"),
                   QStringLiteral("ORDER BY fiztip.fiztip_nev, ugyfel_fiz.fiztip, ugyfel_fiz.datum;")));
}

namespace rptFizLista2 {

std::unique_ptr<TqrFizLista2> Keszit(int fiztip, const QDate& tol, const QDate& ig) {
    auto r = std::make_unique<TqrFizLista2>(TqrAlap::Idoszak(tol, ig));
    r->IdoszakParameter(tol, ig);
    // The filter acts on the title key, the same field the groups change on.
    r->SzuroBeallit(QStringLiteral("fiztip"), fiztip);
    r->Nyit();
    return r;
}

void Nyomtat(int fiztip, const QDate& tol, const QDate& ig, QWidget* parent) {
    auto r = Keszit(fiztip, tol, ig);
    r->Futtat(TqrAlap::Nyomtato::Egyeb, parent);
}

} // namespace rptFizLista2
