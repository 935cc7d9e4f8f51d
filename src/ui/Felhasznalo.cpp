/*
 * Lists the users not marked deleted and lets an administrator add, edit and delete them. The
 * constructor sets the query, its key column, the shown columns and the three actions with their
 * shortcuts. Each action handler starts with RendszergazdaJog, which reports a refusal itself. New
 * and edit run Tfrm_FelhasznaloSzerkeszt and act only when it returns a valid key. Delete refuses
 * the last administrator, asks for confirmation, deletes the row by its code and re-reads the
 * list.
 */
#include "ui/Felhasznalo.h"

#include "core/Adathalmaz.h"
#include "ui/Belepes.h"
#include "ui/FelhasznaloSzerkeszt.h"
#include "core/Jelszo.h"
#include "core/Jogok.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QAction>
#include <QSqlError>
#include <QSqlQuery>

Tfrm_Felhasznalo::Tfrm_Felhasznalo(QWidget* parent) : ListaAblak(QStringLiteral("frm_Felhasznalo"), parent) {
    setWindowTitle(QStringLiteral("Felhasználók adatai"));
    // The digests stay on the server: the list needs only what it shows.
    Qry->setSql(QStringList{
        QStringLiteral("SELECT felhasznalo, felhasznalo_nev, rendszergazda, iras FROM felhasznalo"),
        QStringLiteral("WHERE torolve = 'N'"), QStringLiteral("ORDER BY felhasznalo;")});
    // The code column is the key; edit and delete read it from the current row.
    Qry->setKulcsMezo(QStringLiteral("felhasznalo"));
    setOszlopok({{QStringLiteral("felhasznalo"), QStringLiteral("Kód"), 0.33, 0},
                 {QStringLiteral("felhasznalo_nev"), QStringLiteral("Felhasználó"), 0.67, 0},
                 {QStringLiteral("rendszergazda"), QStringLiteral("R.gazda"), 0, 75},
                 {QStringLiteral("iras"), QStringLiteral("Szerkeszt"), 0, 75}},
                194);
    setKepesOszlop(QStringLiteral("rendszergazda"));
    setKepesOszlop(QStringLiteral("iras"));
    setRendezesMezo(QStringLiteral("felhasznalo"));
    setValasztas(false);

    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új"), QKeySequence(Qt::Key_Insert),
                    QStringLiteral("Új Felhasználó"));
    aSzerkeszt =
        ujMuvelet(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
    aTorol =
        ujMuvelet(QStringLiteral("aTorol"), QStringLiteral("Töröl"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    muvelet(aUj, this, &Tfrm_Felhasznalo::aUjExecute);
    muvelet(aSzerkeszt, this, &Tfrm_Felhasznalo::aSzerkesztExecute);
    muvelet(aTorol, this, &Tfrm_Felhasznalo::aTorolExecute);
    resize(520, 380);
}

// Changing users is an administrator's work: otherwise anyone logged in could make himself
// administrator here.
void Tfrm_Felhasznalo::aUjExecute() {
    if (!RendszergazdaJog(this)) return;
    Tfrm_FelhasznaloSzerkeszt szerkeszto(this);
    // A new user starts with no rights and with the digest of the default password, the one the
    // edit dialog shows as the starting password.
    const QVariant kulcs =
        szerkeszto.szerkeszt(QVariant(), {{QStringLiteral("rendszergazda"), QStringLiteral("N")},
                                          {QStringLiteral("iras"), QStringLiteral("N")},
                                          {QStringLiteral("olvasas"), QStringLiteral("N")},
                                          {QStringLiteral("jelszomd5"), Jelszo::Md5(Jelszo::AlapJelszo())}});
    // An invalid key means nothing was saved, and the list stays as it is.
    if (kulcs.isValid()) frissitKulcsra(kulcs);
}

void Tfrm_Felhasznalo::aSzerkesztExecute() {
    if (!RendszergazdaJog(this)) return;
    // With no rows there is no current user to edit.
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    Tfrm_FelhasznaloSzerkeszt szerkeszto(this);
    const QVariant kulcs = szerkeszto.szerkeszt(Qry->mezo(QStringLiteral("felhasznalo")));
    if (kulcs.isValid()) frissitKulcsra(kulcs);
}

void Tfrm_Felhasznalo::aTorolExecute() {
    if (!RendszergazdaJog(this)) return;
    // With no rows there is no current user to delete.
    if (Qry->ures()) {
        Seged::HibaUzenet(QStringLiteral("Nincs sor kiválasztva."), this);
        return;
    }
    // Checked before the question, so the last administrator is refused without asking.
    if (Jogok::UtolsoRendszergazda(Qry->mezo(QStringLiteral("felhasznalo")).toString())) {
        Seged::HibaUzenet(QStringLiteral("Az utolsó rendszergazda nem törölhető: nélküle senki sem tudna "
                                         "rendszergazdaként belépni. Előbb adjon rendszergazda jogot egy "
                                         "másik felhasználónak."),
                          this);
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), this))
        return;
    // The row is removed outright, not marked in torolve.
    QSqlQuery q;
    q.prepare(QStringLiteral("DELETE FROM felhasznalo WHERE felhasznalo = ?"));
    q.addBindValue(Qry->mezo(QStringLiteral("felhasznalo")));
    // A failed delete throws before the refresh, so the list still shows the row.
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    Qry->frissit();
}
