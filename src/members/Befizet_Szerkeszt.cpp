/*
 * Edits one `ugyfel_fiz` row, the payment of one member. The constructor builds the form, binds
 * the date and amount fields to their columns with `kot`, and wires the title button and the row's
 * value-change signal so the title box follows `fiztip`. `betoltve` fills the read-only title and
 * member boxes once a row is loaded. `tarol` stores an edited payment directly. A new payment is
 * stored in a retried transaction together with the member's `dat_dijfizetve`. The key of a store
 * whose commit went unanswered is kept in `m_bizonytalanKulcs`, so the next OK checks for it
 * before inserting again.
 */
#include "members/Befizet_Szerkeszt.h"

#include "core/Kozos.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/GombSor.h"
#include "ui/SorKotes.h"
#include "catalogue/Naptar.h"
#include "members/TorzsFiztip.h"

#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// The title's period in days (also of a removed title); 0 when it has none.
int jogcimIdo(int fiztip) {
    // The query does not filter on removed titles. A failed query throws; a missing row gives 0,
    // so the paid-until date becomes the storing day itself.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("SELECT ido FROM fiztip WHERE fiztip = ?"));
    q.addBindValue(fiztip);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    return q.next() ? Seged::VarEgesz(q.value(0)) : 0;
}

} // namespace

Tfrm_Befizet_Szerkeszt::Tfrm_Befizet_Szerkeszt(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_Befizet_Szerkeszt"), QStringLiteral("ugyfel_fiz"),
                      QStringLiteral("ugyfel_fiz"), parent) {
    setWindowTitle(QStringLiteral("Befizetés"));
    edJogcim = new QLineEdit(this);
    edJogcim->setObjectName(QStringLiteral("edJogcim"));
    edJogcim->setReadOnly(true);
    edJogcim->setFocusPolicy(Qt::NoFocus);
    btnJogcim = new QPushButton(QStringLiteral("..."), this);
    btnJogcim->setObjectName(QStringLiteral("btnJogcim"));
    btnJogcim->setToolTip(QStringLiteral("Jogcím választás"));
    // Enter on the focused button presses it; elsewhere Enter still moves on or accepts.
    btnJogcim->setAutoDefault(true);
    dtDatum = Naptar::datumMezo(this, QStringLiteral("dtDatum"));
    dtLejarat = Naptar::datumMezo(this, QStringLiteral("dtLejarat"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    edTag = new QLineEdit(this);
    edTag->setObjectName(QStringLiteral("edTag"));
    edTag->setReadOnly(true);
    edTag->setFocusPolicy(Qt::NoFocus);
    edTag->setMinimumWidth(260);
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    auto* jogcim = new QHBoxLayout;
    jogcim->addWidget(edJogcim, 1);
    jogcim->addWidget(btnJogcim);
    auto* urlap = new QFormLayout;
    // The label's `&` mnemonic moves focus to its buddy. For the title row the buddy is the
    // button, because the read-only title box takes no focus.
    auto cimke = [this](const QString& s, QWidget* w) {
        auto* c = new QLabel(s, this);
        c->setBuddy(w);
        return c;
    };
    urlap->addRow(cimke(QStringLiteral("&Jogcím"), btnJogcim), jogcim);
    urlap->addRow(cimke(QStringLiteral("&Dátum"), dtDatum), dtDatum);
    urlap->addRow(cimke(QStringLiteral("&Lejárat"), dtLejarat), dtLejarat);
    urlap->addRow(cimke(QStringLiteral("Ö&sszeg"), DBEdit1), DBEdit1);
    // No mnemonic and no buddy, as `edTag` takes no focus.
    urlap->addRow(new QLabel(QStringLiteral("Tag"), this), edTag);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(urlap);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g));
    // The chain leaves out `edJogcim` and `edTag`, which have `Qt::NoFocus`.
    setTabOrder(btnJogcim, dtDatum);
    setTabOrder(dtDatum, dtLejarat);
    setTabOrder(dtLejarat, DBEdit1);
    setTabOrder(DBEdit1, btnOK);
    setTabOrder(btnOK, btnMegsem);

    // `fiztip` and `ugyfel` are not bound: they are shown as names by `jogcimKiir` and `betoltve`.
    kot(dtDatum, QStringLiteral("datum"));
    kot(dtLejarat, QStringLiteral("lejarat"));
    kot(DBEdit1, QStringLiteral("osszeg"));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
    connect(btnJogcim, &QPushButton::clicked, this, &Tfrm_Befizet_Szerkeszt::btnJogcimClick);
    // Whatever sets `fiztip`, including `btnJogcimClick`, refreshes the title name through this
    // signal.
    connect(sor(), &SorSzerkeszto::ertekValtozott, this, [this](const QString& m) {
        if (m == QLatin1String("fiztip")) jogcimKiir();
    });
}

// For example, `ido` 0 gives `ma` itself, and `ido` 30 gives the day 30 days after `ma`.
QDate Tfrm_Befizet_Szerkeszt::dijfizetve(const QDate& ma, int ido) {
    return ma.addDays(ido);
}

// Focus goes to the date, since the title box cannot take it.
void Tfrm_Befizet_Szerkeszt::betoltve() {
    jogcimKiir();
    edTag->setText(Kozos::TagNev(Seged::VarEgesz(sor()->ertek(QStringLiteral("ugyfel")))));
    dtDatum->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Befizet_Szerkeszt::jogcimKiir() {
    // Removed titles keep their names on old payments.
    edJogcim->setText(
        KozosDB::NevKeres(Seged::VarEgesz(sor()->ertek(QStringLiteral("fiztip"))), QStringLiteral("fiztip")));
}

// A null `fiztip` is passed as -1. A result of -1 means the choice was cancelled and nothing
// changes.
void Tfrm_Befizet_Szerkeszt::btnJogcimClick() {
    const QVariant most = sor()->ertek(QStringLiteral("fiztip"));
    const Jogcim j = FiztipValaszt(most.isNull() ? -1 : most.toInt(), true, this);
    if (j.fiztip == -1) return;
    sor()->setErtek(QStringLiteral("fiztip"), j.fiztip);
    const QDate datum = sor()->ertek(QStringLiteral("datum")).toDate();
    // The expiry is recomputed only from a valid payment day, as that day plus the title's days.
    // Otherwise the old expiry stays.
    if (datum.isValid()) sor()->setErtek(QStringLiteral("lejarat"), datum.addDays(j.ido));
    // The title's amount replaces whatever amount was typed.
    sor()->setErtek(QStringLiteral("osszeg"), j.osszeg);
    activateWindow();
    dtDatum->setFocus(Qt::OtherFocusReason);
}

// Restricting to this member means a row with the same key for another member is never taken as
// this payment. Exactly one matching row counts as stored; a failed query throws.
bool Tfrm_Befizet_Szerkeszt::megvan(const QVariant& kulcs) const {
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM ugyfel_fiz WHERE ugyfel_fiz = ? AND ugyfel = ?"));
    q.addBindValue(kulcs);
    q.addBindValue(sor()->ertek(QStringLiteral("ugyfel")));
    if (!q.exec() || !q.next()) throw LapindaHiba::sqlbol(q.lastError());
    return q.value(0).toInt() == 1;
}

// An existing payment is stored alone; the member's paid-until date is left as it is.
QVariant Tfrm_Befizet_Szerkeszt::tarol() {
    if (sor()->allapot() != SorSzerkeszto::Allapot::Beszuras) return sor()->rogzit();
    if (m_bizonytalanKulcs.isValid()) {
        // Stored before its answer was lost: it is the payment, with its date.
        if (megvan(m_bizonytalanKulcs)) {
            // The key is cleared before the row switches to editing, so a later OK does not check
            // it again. The date update went in the same transaction, so it is stored too.
            const QVariant kulcs = std::exchange(m_bizonytalanKulcs, QVariant());
            sor()->szerkeszt(kulcs);
            return kulcs;
        }
        // Not found: the payment is inserted anew below.
        m_bizonytalanKulcs = QVariant();
    }
    // A new payment moves the member's paid-until date: the payment and the date go together.
    QVariantMap ertekek;
    // Null values are left out. The typed values survive `rogzit`, so each retry and each failure
    // restores the same input.
    for (const QString& m : sor()->mezok())
        if (!sor()->ertek(m).isNull()) ertekek.insert(m, sor()->ertek(m));
    QSqlDatabase db = QSqlDatabase::database();
    QVariant kulcs;
    try {
        // Run again from what was typed when another workstation's transaction won a conflict
        // over the same rows (on a cluster, at the commit).
        Tranzakcio::Ismetelve(
            db,
            [&] {
                // The first run is already inserting. A retry after `rogzit` left the insert state
                // puts the row back into insert mode with the typed values.
                if (sor()->allapot() != SorSzerkeszto::Allapot::Beszuras) sor()->beszur(ertekek);
                kulcs = sor()->rogzit();
                const int ugyfel = Seged::VarEgesz(sor()->ertek(QStringLiteral("ugyfel")));
                const int ido = jogcimIdo(Seged::VarEgesz(sor()->ertek(QStringLiteral("fiztip"))));
                QSqlQuery q(db);
                q.prepare(QStringLiteral("UPDATE ugyfel SET dat_dijfizetve = ? WHERE ugyfel = ?"));
                // The paid-until date counts from the storing day, not from the payment's `datum`.
                q.addBindValue(dijfizetve(QDate::currentDate(), ido));
                q.addBindValue(ugyfel);
                if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
            },
            5,
            // A COMMIT whose answer was lost: the payment's own key tells whether it was stored.
            [&] { return megvan(kulcs); });
        return kulcs;
    } catch (const LapindaHiba& h) {
        // Only an unanswered commit keeps the key. Any other failure means the next OK inserts
        // without looking.
        if (Tranzakcio::Bizonytalan(h)) m_bizonytalanKulcs = kulcs;
        // The payment is a new one again, with what was typed.
        if (sor()->allapot() != SorSzerkeszto::Allapot::Beszuras) sor()->beszur(ertekek);
        throw;
    } catch (...) {
        // Nothing was written: the payment is a new one again, with what was typed.
        if (sor()->allapot() != SorSzerkeszto::Allapot::Beszuras) sor()->beszur(ertekek);
        throw;
    }
}
