/*
 * The member picker over view vw_ugyfel and TagValaszt, which runs it modally. The search words
 * are matched against the fields in Kereso. elfogadhato adds a check to the base one: a row whose
 * ugyfel key is 0 is refused with a message.
 */
#include "members/TorzsUgyfel.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"

namespace {
// The fields the search box filters on, separated by ';' in the form setKereso takes them.
const QString Kereso = QStringLiteral("ugyfel_nev;ugyftipus_nev;osztaly;telefon;ugyfelkodstr");
}

Tfrm_TorzsUgyfel::Tfrm_TorzsUgyfel(QWidget* parent) : ListaAblak(QStringLiteral("frm_TorzsUgyfel"), parent) {
    setWindowTitle(QStringLiteral("Tagok"));
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE 1=1"),
                            QStringLiteral("ORDER BY ugyfel_nev;")});
    Qry->setKulcsMezo(QStringLiteral("ugyfel"));
    setOszlopok({{QStringLiteral("ugyfel_nev"), QStringLiteral("Tag neve"), 0.30, 0},
                 {QStringLiteral("ugyfelkodstr"), QStringLiteral("Kártyaszám"), 0.15, 0},
                 {QStringLiteral("ugyftipus_nev"), QStringLiteral("Tagság típusa"), 0.15, 0},
                 {QStringLiteral("osztaly"), QStringLiteral("Osztaly"), 0.15, 0},
                 {QStringLiteral("telefon"), QStringLiteral("Telefon"), 0.25, 0}},
                44);
    // (1=1) is the base condition, so with no search text every member of the view is listed.
    setKereso(QStringLiteral("(1=1)"), Kereso);
    setRendezesMezo(QStringLiteral("ugyfel_nev"));
    setKeresesMezo(QStringLiteral("ugyfel_nev"));
    setNincsSorUzenet(QStringLiteral("Nincs tag kiválasztva."));
    resize(640, 440);
}

bool Tfrm_TorzsUgyfel::elfogadhato() {
    if (!ListaAblak::elfogadhato()) return false;
    if (Seged::VarEgesz(Qry->mezo(QStringLiteral("ugyfel"))) != 0) return true;
    Seged::HibaUzenet(QStringLiteral("Nincs tag kiválasztva."), this);
    return false;
}

int TagValaszt(int kulcs, bool valasztas, QWidget* parent) {
    Tfrm_TorzsUgyfel w(parent);
    w.setValasztas(valasztas);
    const int eredmeny = w.Valaszt(kulcs);
    return valasztas ? eredmeny : -1;
}
