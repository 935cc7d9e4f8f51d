/*
 * Lists the web shop texts (`web_szoveg`) for browsing and picking, and registers the main window
 * action that opens the list. The constructor sets up the query, the columns, the search, the row
 * colouring and the actions. sorSzerkeszt() hands a row to WebSzovegSzerkeszt(), and
 * WebSzovegValaszt() runs the list from a starting key.
 */
#include "online/WebSzoveg.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "online/WebSzoveg_Szerkeszt.h"

#include <QAction>
#include <QLabel>
#include <QTableView>

namespace {
// Rows with key 0 are left out of both the list and the search.
const QString webAlap = QStringLiteral("(web_szoveg <> 0)");
}

Tfrm_TorzsWebSzoveg::Tfrm_TorzsWebSzoveg(QWidget* parent)
    : Tfrm_Torzsadat(QStringLiteral("frm_TorzsWebSzoveg"), QStringLiteral("web_szoveg"), false,
                     QStringLiteral("Webáruház szövegezése"), parent) {
    setCimPanel(QStringLiteral("Webáruház szövegek  "));
    alapSql(webAlap, QStringLiteral("kulcs"));
    setOszlopok({{QStringLiteral("kulcs"), QStringLiteral("Kulcs"), 0.33, 0},
                 {QStringLiteral("cim"), QStringLiteral("Cím"), 0.67, 0},
                 {QStringLiteral("ezfooter"), QStringLiteral("Lábléc"), 0, 64}},
                104);
    setKepesOszlop(QStringLiteral("ezfooter"));
    setKereso(webAlap, QStringLiteral("kulcs;cim;szoveg"));
    setRendezesMezo(QStringLiteral("kulcs"));
    // The search moves to the first row whose sort column begins with the text.
    setKeresesMezo(QString());

    // A row whose `ezfooter` is "I" gets the light blue background unless it is selected or
    // `rendezett`; if the column is missing, no row is coloured.
    Lista->setSorFesto([this](int sor, bool kijelolt, bool rendezett) {
        ListaNezet::Szinek sz;
        const int i = Qry->mezoIndex(QStringLiteral("ezfooter"));
        if (!kijelolt && !rendezett && i >= 0 && Qry->szoveg(sor, i) == QLatin1String("I"))
            sz.hatter = lableSzin();
        return sz;
    });

    // The grid's menu has "Kereső" only on the tool bar, as in the code lists.
    DBGrid1->removeAction(aKeres);

    aFrissit = ujMuvelet(QStringLiteral("aFrissit"), QStringLiteral("Frissít"), QKeySequence(Qt::Key_F5));
    muvelet(aFrissit, this, &Tfrm_TorzsWebSzoveg::aFrissitExecute);
    aMasol = masolMuvelet();
}

QColor Tfrm_TorzsWebSzoveg::lableSzin() {
    return QColor(196, 224, 255);
}

QVariant Tfrm_TorzsWebSzoveg::sorSzerkeszt(const QVariant& kulcs) {
    // An invalid key goes to the editor as -1, and a result of -1 becomes an empty QVariant.
    const int k = WebSzovegSzerkeszt(kulcs.isValid() ? Seged::VarEgesz(kulcs) : -1, this);
    return k == -1 ? QVariant() : QVariant(k);
}

void Tfrm_TorzsWebSzoveg::DBGrid1TitleClick(int oszlop) {
    // Every column sorts, as in the code lists.
    ListaAblak::DBGrid1TitleClick(oszlop);
}

void Tfrm_TorzsWebSzoveg::aFrissitExecute() {
    // Refreshes the list and returns to the current row's key; when the query is inactive or
    // empty, an empty key is passed.
    frissitKulcsra(Qry->aktiv() && !Qry->ures() ? Qry->mezo(QStringLiteral("web_szoveg")) : QVariant());
}

int WebSzovegValaszt(int kezdo, bool valaszt, QWidget* parent) {
    Tfrm_TorzsWebSzoveg w(parent);
    w.setValasztas(valaszt);
    return w.Valaszt(kezdo);
}

void WebSzovegTelepit() {
    // Opens the list with -1 as the starting key and without choosing.
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aWebSzoveg"),
                                [](Tfrm_Main& m) { WebSzovegValaszt(-1, false, &m); });
}
