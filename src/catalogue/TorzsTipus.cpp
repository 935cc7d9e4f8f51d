/*
 * Lists the media types and lets an administrator rename one in its row editor or flip whether its
 * tab shows. The list reads `tipus` in number order. The edit action opens
 * Tfrm_TorzsTipus_Szerkeszt and reselects the stored row. The show/hide action writes `lehet`
 * directly and re-reads the list. Neither action touches `tabindex`; TipusValaszt renumbers it
 * once the window has closed, so each opening through it ends with a fresh numbering of the tabs.
 */
#include "catalogue/TorzsTipus.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "catalogue/TorzsTipus_Szerkeszt.h"
#include "main/Main.h"

#include <QAction>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>

#include <vector>

namespace {

// Runs a prepared statement and turns a failure into a LapindaHiba built from the driver's error,
// so the callers here need no result check.
void futtat(QSqlQuery& q) {
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
}

} // namespace

Tfrm_TorzsTipus::Tfrm_TorzsTipus(QWidget* parent) : ListaAblak(QStringLiteral("frm_TorzsTipus"), parent) {
    setWindowTitle(QStringLiteral("Tipusok"));
    setCimPanel(QStringLiteral("Média típusok  "));
    Qry->setSql(QStringList{QStringLiteral("SELECT * FROM tipus"), QStringLiteral("WHERE (1 = 1)"),
                            QStringLiteral("ORDER BY tipus;")});
    Qry->setKulcsMezo(QStringLiteral("tipus"));
    setOszlopok({{QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 1.0, 0},
                 {QStringLiteral("lehet"), QStringLiteral("Látszik?"), 0.0, 80}},
                117);
    setKepesOszlop(QStringLiteral("lehet"));
    // The search box only moves the cursor; the list stays whole.
    setRendezesMezo(QStringLiteral("tipus_nev"));
    setKeresesMezo(QStringLiteral("tipus_nev"));

    aSzerkeszt =
        ujMuvelet(QStringLiteral("aSzerkeszt"), QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
    aLatszik = ujMuvelet(QStringLiteral("aLatszik"), QStringLiteral("Megjelenít"));
    muvelet(aSzerkeszt, this, &Tfrm_TorzsTipus::aSzerkesztExecute);
    muvelet(aLatszik, this, &Tfrm_TorzsTipus::aLatszikExecute);
    ToolBar1->removeAction(aKeres);

    // The grid's menu offers the usual list entries too, but types are not added or removed here.
    auto* uj = new QAction(QStringLiteral("Új sor"), this);
    uj->setShortcut(QKeySequence(Qt::Key_Insert));
    auto* torol = new QAction(QStringLiteral("Sor törlése"), this);
    torol->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Both entries stay disabled and have no handler connected, so Insert and Ctrl+Delete do
    // nothing in this list.
    for (QAction* a : {uj, torol}) {
        a->setEnabled(false);
        DBGrid1->insertAction(aKeres, a);
    }
    resize(420, 320);
}

// The base handler is not called, so a title click changes no sort order; it only sends focus to
// the search box.
void Tfrm_TorzsTipus::DBGrid1TitleClick(int) {
    // The types stay in number order.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void Tfrm_TorzsTipus::aSzerkesztExecute() {
    // On an empty list there is no row to edit.
    if (Qry->ures()) return;
    Tfrm_TorzsTipus_Szerkeszt w(this);
    // The editor returns the stored key, or -1 on cancel; only a save re-reads the list on that
    // row.
    const int k = w.Szerkeszt(Seged::VarEgesz(Qry->mezo(QStringLiteral("tipus"))));
    if (k != -1) frissitKulcsra(k);
}

void Tfrm_TorzsTipus::aLatszikExecute() {
    if (Qry->ures()) return;
    // Only "I" counts as shown, so "I" becomes "N" and any other value becomes "I".
    const bool latszik = Seged::VarSzoveg(Qry->mezo(QStringLiteral("lehet"))) == QLatin1String("I");
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE tipus SET lehet = ? WHERE tipus = ?"));
    q.addBindValue(latszik ? QStringLiteral("N") : QStringLiteral("I"));
    q.addBindValue(Seged::VarEgesz(Qry->mezo(QStringLiteral("tipus"))));
    futtat(q);
    // `tabindex` is not recomputed here; the new visibility reaches the tab numbering when
    // TipusValaszt calls TipusokSorszamoz after the window closes.
    Qry->frissit();
}

void TipusokSorszamoz() {
    struct Sor {
        int tipus;
        bool latszik;
    };
    // All rows are read and the reading query finished before any update, so no update runs while
    // the result set is still open.
    std::vector<Sor> sorok;
    QSqlQuery q;
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT tipus, lehet FROM tipus ORDER BY tipus"));
    futtat(q);
    while (q.next())
        sorok.push_back(
            {q.value(0).toInt(), !q.value(1).isNull() && q.value(1).toString() == QLatin1String("I")});
    q.finish();

    QSqlQuery u;
    u.prepare(QStringLiteral("UPDATE tipus SET tabindex = ? WHERE tipus = ?"));
    int szamlalo = 0;
    for (const Sor& s : sorok) {
        // Shown types get consecutive numbers from 0 in `tipus` order and hidden ones get -1, e.g.
        // types 1 "I", 2 "N", 3 "I" get 0, -1, 1.
        u.addBindValue(s.latszik ? szamlalo++ : -1);
        u.addBindValue(s.tipus);
        futtat(u);
    }
}

int TipusValaszt(int tipus, bool valasztas, QWidget* parent) {
    int eredmeny = -1;
    {
        // The window lives only inside this block, so it is closed and destroyed before the
        // renumbering runs.
        Tfrm_TorzsTipus w(parent);
        w.setValasztas(valasztas);
        eredmeny = w.Valaszt(tipus);
    }
    TipusokSorszamoz();
    // Outside pick mode the window's result is dropped and -1 is returned.
    return valasztas ? eredmeny : -1;
}

void MediatipusTelepit() {
    // Administrators only. The main window checks the right and says so; the check here keeps the
    // window shut even if the handler is reached another way.
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aMediatipus"), [](Tfrm_Main& m) {
        // Opened in browse mode, so the result is -1 and ignored; the renumbering still runs when
        // the window closes.
        if (Jogok::rendszergazda()) TipusValaszt(-1, false, &m);
    });
}
