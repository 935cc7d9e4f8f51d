/*
 * Lists one member's payments and lets them be added, edited, deleted and printed. The constructor
 * sets up the paged query restricted to the member, the columns, a title with the member's name
 * and card number, and four actions wired to the Execute methods. New and edited rows go through
 * Tfrm_Befizet_Szerkeszt, after which the list is re-read onto the returned key. Deletion runs its
 * own DELETE and refreshes. BefizetAblak builds the window for one member and runs it.
 */
#include "members/Befizet.h"

#include "catalogue/Idoszak.h"
#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "members/Befizet_Szerkeszt.h"
#include "members/TorzsFiztip.h"
#include "reports/rptFizLista.h"

#include <QAction>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

Tfrm_Befizet::Tfrm_Befizet(int ugyfel, QWidget* parent)
    : ListaAblak(QStringLiteral("frm_Befizet"), parent), m_ugyfel(ugyfel) {
    setWindowTitle(QStringLiteral("Befizetések"));
    // Title names come from every title, removed ones too, so old payments keep theirs.
    Qry->setSql(QStringList{
        QStringLiteral("SELECT f.*, LPAD(f.ugyfel_fiz, 5, '0') AS sorszam, t.fiztip_nev, t.ido "
                       "FROM ugyfel_fiz f LEFT JOIN fiztip t ON t.fiztip = f.fiztip"),
        QStringLiteral("WHERE f.ugyfel = %1").arg(ugyfel), QStringLiteral("ORDER BY f.ugyfel_fiz;")});
    // The key field identifies rows for refreshing onto a key and for deletion. Paging runs over
    // the qualified key expression.
    Qry->setKulcsMezo(QStringLiteral("ugyfel_fiz"));
    // Years of payments are read a screenful at a time.
    Qry->setKulcsKifejezes(QStringLiteral("f.ugyfel_fiz"));
    Qry->setLapozva(true);
    setOszlopok({{QStringLiteral("sorszam"), QStringLiteral("Sorszám"), 0.15, 0},
                 {QStringLiteral("fiztip_nev"), QStringLiteral("Fiz.típus"), 0.30, 0},
                 {QStringLiteral("datum"), QStringLiteral("Dátum"), 0.20, 0},
                 {QStringLiteral("lejarat"), QStringLiteral("Lejárat"), 0.20, 0},
                 {QStringLiteral("osszeg"), QStringLiteral("Összeg"), 0.15, 0}},
                44);
    setRendezesMezo(QStringLiteral("sorszam"));
    setKeresesMezo(QStringLiteral("fiztip_nev"));
    setNincsSorUzenet(QStringLiteral("Nincs sor kiválasztva."));

    // A failed query throws. If the member is not found, no title panel is set.
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("SELECT ugyfel_nev, ugyfelkodstr FROM vw_ugyfel WHERE ugyfel = ?"));
    q.addBindValue(ugyfel);
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    if (q.next())
        setCimPanel(q.value(0).toString() + QStringLiteral("  (") + q.value(1).toString() +
                    QStringLiteral(")  "));

    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új bef."), QKeySequence(Qt::Key_Insert),
                    QStringLiteral("Új befizetés"));
    aSzerkeszt =
        ujMuvelet(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
    aTorol = ujMuvelet(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                       QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Sor törlése"));
    aNyomtat = ujMuvelet(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"),
                         QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Tag befizetései lista"));
    muvelet(aUj, this, &Tfrm_Befizet::aUjExecute);
    muvelet(aSzerkeszt, this, &Tfrm_Befizet::aSzerkesztExecute);
    muvelet(aTorol, this, &Tfrm_Befizet::aTorolExecute);
    muvelet(aNyomtat, this, &Tfrm_Befizet::aNyomtatExecute);
    resize(620, 400);
}

void Tfrm_Befizet::aUjExecute() {
    // An fiztip of -1 means no title was chosen, and nothing is created.
    const Jogcim j = FiztipValaszt(-1, true, this);
    if (j.fiztip == -1) return;
    const QDate ma = QDate::currentDate();
    Tfrm_Befizet_Szerkeszt w(this);
    // An invalid key opens the editor for a new row, prefilled from the chosen title. The due date
    // is today plus the title's days, e.g. 365 days gives a year from today.
    const QVariant k = w.szerkeszt(QVariant(), {{QStringLiteral("ugyfel"), m_ugyfel},
                                                {QStringLiteral("fiztip"), j.fiztip},
                                                {QStringLiteral("datum"), ma},
                                                {QStringLiteral("lejarat"), ma.addDays(j.ido)},
                                                {QStringLiteral("osszeg"), j.osszeg}});
    // An invalid returned key means nothing was saved, and the list is left as it was.
    if (k.isValid()) frissitKulcsra(k);
}

void Tfrm_Befizet::aSzerkesztExecute() {
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    Tfrm_Befizet_Szerkeszt w(this);
    const QVariant k = w.szerkeszt(Qry->mezo(QStringLiteral("ugyfel_fiz")));
    if (k.isValid()) frissitKulcsra(k);
}

void Tfrm_Befizet::aTorolExecute() {
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), this))
        return;
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("DELETE FROM ugyfel_fiz WHERE ugyfel_fiz = ?"));
    // Deletes by the current row's key; a failure throws before the list is refreshed.
    q.addBindValue(Qry->mezo(QStringLiteral("ugyfel_fiz")));
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    Qry->frissit();
}

// The member's payments of a period, the last month proposed.
void Tfrm_Befizet::aNyomtatExecute() {
    // addMonths clamps to the month's last day, so on 31 March the proposed start is the last day
    // of February. IdoszakMegadas gets both dates by reference, and the report runs only when it
    // returns true.
    QDate tol = QDate::currentDate().addMonths(-1), ig = QDate::currentDate();
    if (IdoszakMegadas(tol, ig, QString(), this)) rptFizLista::Nyomtat(m_ugyfel, tol, ig, this);
}

void BefizetAblak(int ugyfel, QWidget* parent) {
    // The window lives on the stack, so it is destroyed as soon as Valaszt returns.
    Tfrm_Befizet w(ugyfel, parent);
    w.Valaszt(-1);
}
