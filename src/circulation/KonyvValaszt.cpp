/*
 * Modal item picker listing items with a given shelf flag, leaving out deleted and discarded ones.
 * `m_alap` holds that base condition and is shared by two exclusive modes. "Szűrés" filters
 * author, title and own identifier when Enter is pressed. "Keresés" resets to the base condition
 * and jumps in the list as each character is typed. KonyvValaszt runs the window and returns the
 * chosen key or -1.
 */
#include "circulation/KonyvValaszt.h"

#include "core/Adathalmaz.h"
#include "core/Seged.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

// `polcon` is quoted through SqlSzoveg before it goes into the base condition, e.g. 'I' for items
// on the shelf.
Tfrm_KonyvValaszt::Tfrm_KonyvValaszt(QChar polcon, QWidget* parent)
    : ListaAblak(QStringLiteral("frm_KonyvValaszt"), parent) {
    setWindowTitle(QStringLiteral("Tétel választás"));
    // Deleted and discarded items are not the library's to hand out: they are left out.
    m_alap = QStringLiteral("(konyv.polcon=") + Seged::SqlSzoveg(QString(polcon)) +
             QStringLiteral(
                 ") AND (COALESCE(konyv.torolve, 'N') <> 'I') AND (COALESCE(konyv.selejt, 'N') <> 'I')");
    Qry->setSql(QStringList{
        QStringLiteral("SELECT"), QStringLiteral(" konyv.konyv,"), QStringLiteral(" konyv.azonosito,"),
        QStringLiteral(" konyv.szerzo,"), QStringLiteral(" konyv.cim,"), QStringLiteral(" kiado.kiado_nev,"),
        QStringLiteral(" polc.polc_nev,"), QStringLiteral(" tipus.tipus_nev"), QStringLiteral("FROM konyv"),
        QStringLiteral(" INNER JOIN tipus ON (konyv.tipus=tipus.tipus)"),
        QStringLiteral(" LEFT OUTER JOIN kiado ON (konyv.kiado=kiado.kiado)"),
        QStringLiteral(" LEFT OUTER JOIN polc ON (konyv.polc=polc.polc)"), QStringLiteral("WHERE ") + m_alap,
        QStringLiteral("ORDER BY konyv.konyv;")});
    Qry->setKulcsMezo(QStringLiteral("konyv"));
    // The width fractions add up to 1.00 (0.10+0.10+0.12+0.20+0.28+0.10+0.10).
    setOszlopok({{QStringLiteral("konyv"), QStringLiteral("Azonosító"), 0.10, 0},
                 {QStringLiteral("azonosito"), QStringLiteral("Saját azonosító"), 0.10, 0},
                 {QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 0.12, 0},
                 {QStringLiteral("szerzo"), QStringLiteral("Szerző"), 0.20, 0},
                 {QStringLiteral("cim"), QStringLiteral("Cím"), 0.28, 0},
                 {QStringLiteral("kiado_nev"), QStringLiteral("Kiadó"), 0.10, 0},
                 {QStringLiteral("polc_nev"), QStringLiteral("Polc"), 0.10, 0}},
                44);
    setRendezesMezo(QStringLiteral("konyv"));
    setValasztas(true);
    Edit1->setPlaceholderText(QStringLiteral("Szerző, cím vagy saját azonosító, majd ENTER"));

    btnSzures = new QToolButton(this);
    btnSzures->setObjectName(QStringLiteral("btnSzures"));
    btnSzures->setText(QStringLiteral("Szűrés"));
    btnSzures->setToolTip(QStringLiteral("Szűrés mód: csak Enter után keres"));
    btnKereses = new QToolButton(this);
    btnKereses->setObjectName(QStringLiteral("btnKereses"));
    btnKereses->setText(QStringLiteral("Keresés"));
    btnKereses->setToolTip(QStringLiteral("Keresés mód: azonnal keres"));
    // A QButtonGroup is exclusive by default, so exactly one mode is checked. Both buttons are
    // inserted at index 1, so "Keresés" ends up in front of "Szűrés".
    auto* csoport = new QButtonGroup(this);
    for (QToolButton* b : {btnSzures, btnKereses}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        csoport->addButton(b);
        Lista->fejSor()->insertWidget(1, b);
    }
    btnSzures->setChecked(true);
    // Only switching on counts; switching back to "Szűrés" keeps whatever filter was last applied.
    connect(btnKereses, &QToolButton::toggled, this, [this](bool be) {
        if (!be) return;
        // The immediate mode starts from every item of the shelf state again.
        Qry->feltetel(m_alap);
        Qry->frissit();
        Edit1->setFocus();
    });
    resize(900, 520);
}

void Tfrm_KonyvValaszt::Edit1Change() {
    // In "Szűrés" mode typing does nothing until Enter; in "Keresés" mode each change jumps on the
    // sort field `konyv` by the typed prefix.
    if (btnKereses->isChecked()) Lista->ugrikElotag(rendezesMezo(), Edit1->text());
}

// Enter from the box in filter mode filters; any other Enter falls to the base window's handling.
void Tfrm_KonyvValaszt::enterLenyomva(bool dobozban) {
    if (dobozban && btnSzures->isChecked()) {
        szures();
        return;
    }
    ListaAblak::enterLenyomva(dobozban);
}

void Tfrm_KonyvValaszt::szures() {
    // The words are matched literally (wildcards escaped), as every search box of the program.
    Qry->feltetel(m_alap + Seged::KeresoFeltetel(QStringLiteral("konyv.szerzo;konyv.cim;konyv.azonosito"),
                                                 Edit1->text(), true));
    Qry->frissit();
    // On no match the focus stays in the box for a new try. Otherwise the grid takes it, so the
    // next Enter comes from the grid and reaches the base handling.
    if (Qry->ures()) return;
    DBGrid1->setFocus();
}

int KonyvValaszt(QChar polcon, QWidget* parent) {
    Tfrm_KonyvValaszt ablak(polcon, parent);
    // Any result of 0 or below becomes -1, giving callers one "nothing chosen" value.
    const int k = ablak.Valaszt(-1);
    return k > 0 ? k : -1;
}
