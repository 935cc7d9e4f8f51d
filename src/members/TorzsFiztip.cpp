/*
 * The fee-title list window and its pick function. The constructor sets up a catalogue window over
 * the live rows of table fiztip, sorted by name, with name, period and amount columns. Editing a
 * row opens Tfrm_TorzsFiztip_Szerkeszt. FiztipValaszt runs the window modally and, in pick mode,
 * copies the chosen row's key, period and amount into a Jogcim.
 */
#include "members/TorzsFiztip.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Seged.h"
#include "members/TorzsFiztip_Szerkeszt.h"

#include <QAction>

Tfrm_TorzsFiztip::Tfrm_TorzsFiztip(QWidget* parent)
    : Tfrm_Torzsadat(QStringLiteral("frm_TorzsFiztip"), QStringLiteral("fiztip"), true,
                     QStringLiteral("Jogcímek"), parent) {
    setCimPanel(QStringLiteral("Fizetési jogcímek  "));
    const QString alap = QStringLiteral("(torolve = 'N')");
    alapSql(alap, QStringLiteral("fiztip_nev"));
    Qry->setSql(QStringList{QStringLiteral("SELECT fiztip.* FROM fiztip"), QStringLiteral("WHERE ") + alap,
                            QStringLiteral("ORDER BY fiztip_nev;")});
    setOszlopok({{QStringLiteral("fiztip_nev"), QStringLiteral("Jogcím"), 0.5, 0},
                 {QStringLiteral("ido"), QStringLiteral("Idő"), 0.25, 0},
                 {QStringLiteral("osszeg"), QStringLiteral("Összeg"), 0.25, 0}},
                40);
    // The amount is kept in whole forints, shown in the money format of the other amounts.
    modell->setFormazo(QStringLiteral("osszeg"), &ListaModell::penzSzoveg);
    setKereso(alap, QString());
    setRendezesMezo(QStringLiteral("fiztip_nev"));
    setKeresesMezo(QStringLiteral("fiztip_nev"));
    // A deleted title is only marked: the payments made under it keep showing its name.
    setPuhaTorles(true);
    aTorol->setText(QStringLiteral("Sor törlése"));
}

QVariant Tfrm_TorzsFiztip::sorSzerkeszt(const QVariant& kulcs) {
    Tfrm_TorzsFiztip_Szerkeszt w(this);
    // The map gives "ido" the starting value 365, so a new title proposes a 365-day period.
    return w.szerkeszt(kulcs, {{QStringLiteral("ido"), 365}});
}

Jogcim FiztipValaszt(int kulcs, bool valasztas, QWidget* parent) {
    Tfrm_TorzsFiztip w(parent);
    w.setValasztas(valasztas);
    Jogcim j;
    const int eredmeny = w.Valaszt(kulcs);
    // Outside pick mode, or when closed without choosing (-1), the returned Jogcim keeps fiztip -1
    // and zero period and amount.
    if (!valasztas || eredmeny == -1) return j;
    const QSqlRecord r = w.valasztottRekord();
    j.fiztip = eredmeny;
    j.ido = Seged::VarEgesz(r.value(QStringLiteral("ido")));
    j.osszeg = Seged::VarEgesz(r.value(QStringLiteral("osszeg")));
    return j;
}
