/*
 * The member-type list window over the live rows of ugyftipus, sorted by name with name and fee
 * columns, and UgyfTipusValaszt, which runs it modally. Row editing goes to
 * Tfrm_TorzsUgyfTipus_Szerkeszt. In pick mode the function returns the accepted key and hands the
 * type's name back through its reference argument.
 */
#include "members/TorzsUgyfTipus.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "members/TorzsUgyfTipus_Szerkeszt.h"

#include <QAction>

Tfrm_TorzsUgyfTipus::Tfrm_TorzsUgyfTipus(QWidget* parent)
    : Tfrm_Torzsadat(QStringLiteral("frm_TorzsUgyfTipus"), QStringLiteral("ugyftipus"), true,
                     QStringLiteral("Tagság típusok"), parent) {
    const QString alap = QStringLiteral("(torolve = 'N')");
    alapSql(alap, QStringLiteral("ugyftipus_nev"));
    setOszlopok({{QStringLiteral("ugyftipus_nev"), QStringLiteral("Tag típus"), 0.67, 0},
                 {QStringLiteral("tagdij"), QStringLiteral("Tagdíj"), 0.33, 0}},
                40);
    // The search box only moves the cursor; the list stays whole.
    setKereso(alap, QString());
    setRendezesMezo(QStringLiteral("ugyftipus_nev"));
    setKeresesMezo(QStringLiteral("ugyftipus_nev"));
    aTorol->setText(QStringLiteral("Sor törlése"));
}

QVariant Tfrm_TorzsUgyfTipus::sorSzerkeszt(const QVariant& kulcs) {
    Tfrm_TorzsUgyfTipus_Szerkeszt w(this);
    return w.szerkeszt(kulcs);
}

int UgyfTipusValaszt(int kulcs, bool valasztas, QString& nev, QWidget* parent) {
    Tfrm_TorzsUgyfTipus w(parent);
    w.setValasztas(valasztas);
    // Keys of 0 and below become -1, so a member with no type opens the list on its first row.
    const int eredmeny = w.Valaszt(kulcs <= 0 ? -1 : kulcs);
    if (!valasztas || eredmeny == -1) return -1;
    nev = Seged::VarSzoveg(w.valasztottRekord().value(QStringLiteral("ugyftipus_nev")));
    return eredmeny;
}
