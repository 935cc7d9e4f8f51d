/*
 * Turns the shared lookup window into a text-keyed list. The ordering uses the code column, both
 * columns are searched, and the row editor and the delete key work with strings instead of
 * integers. TorzsadatStrValaszt opens it and reports the chosen code and name through
 * out-parameters.
 */
#include "catalogue/TorzsadatStr.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "catalogue/TorzsadatStr_Szerkeszt.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>

Tfrm_TorzsadatStr::Tfrm_TorzsadatStr(const QString& tabla, bool torolveSzuro, const QString& felirat,
                                     QWidget* parent)
    : Tfrm_Torzsadat(QStringLiteral("frm_TorzsadatStr"), tabla, torolveSzuro, felirat, parent) {
    const QString alap = torolveSzuro ? QStringLiteral("(torolve = 'N')") : QStringLiteral("(1 = 1)");
    alapSql(alap, tabla);
    setOszlopok({{tabla, QStringLiteral("Kód"), 0.2, 0}, {nevMezo(), felirat, 0.8, 0}}, 40);
    // The search gets the code and name columns joined by ';'.
    setKereso(alap, tabla + QLatin1Char(';') + nevMezo());
    setRendezesMezo(tabla);
    setKeresesMezo(tabla);
    // "Kereső" is on the tool bar only; the grid's menu has no entry for it here.
    DBGrid1->removeAction(aKeres);

    aMasol = masolMuvelet();
}

QVariant Tfrm_TorzsadatStr::sorSzerkeszt(const QVariant& kulcs) {
    QString kod;
    TorzsadatStrSorSzerkeszt(kulcs.isValid() ? kulcs.toString() : QString(), tabla(), kod, felirat(), this);
    // An empty code back from the editor means cancelled and becomes an invalid key.
    return kod.isEmpty() ? QVariant() : QVariant(kod);
}

QVariant Tfrm_TorzsadatStr::torlendoKulcs() const {
    return Seged::VarSzoveg(Qry->mezo(tabla()));
}

void Tfrm_TorzsadatStr::DBGrid1TitleClick(int oszlop) {
    // Sorting by the clicked column, as every list does.
    ListaAblak::DBGrid1TitleClick(oszlop);
}

void TorzsadatStrValaszt(const QString& kod, bool valasztas, const QString& tabla, QString& valasztottKod,
                         bool torolveSzuro, QString& nev, const QString& felirat, QWidget* parent) {
    Tfrm_TorzsadatStr w(tabla, torolveSzuro, felirat, parent);
    w.setValasztas(valasztas);
    const QVariant eredmeny = w.valaszt(kod);
    if (!eredmeny.isValid()) {
        // Cancel clears the code but leaves `nev` untouched, so callers must test the code, not
        // the name.
        valasztottKod.clear();
        return;
    }
    valasztottKod = Seged::VarSzoveg(eredmeny);
    nev = Seged::VarSzoveg(w.valasztottRekord().value(w.nevMezo()));
}
