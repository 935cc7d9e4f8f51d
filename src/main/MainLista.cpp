// The main window's lists: filters, the three search modes, sorting, refresh, font size. The item
// list's condition and its search are the item search's (TetelKereses); the window runs them for
// the active tab.
#include "main/Main.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Kozos.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"
#include "ui/ListaNezet.h"

#include <QAction>
#include <QLineEdit>
#include <QVariant>
#include <algorithm>

namespace {
const QString kTagKeresoMezok =
    QStringLiteral("ugyfel_nev;ugyfelkodstr;telefon;cimstr;osztaly;emil;ugyftipus_nev");
} // namespace

QString Tfrm_Main::tagFeltetel(const QString& szoveg) {
    return QStringLiteral("(1 = 1)") + Seged::KeresoFeltetel(kTagKeresoMezok, szoveg, true);
}

int Tfrm_Main::keresesiMod() const {
    return int(m_kereses->mod());
}

int Tfrm_Main::szuro() const {
    return int(m_kereses->szuro());
}

void Tfrm_Main::ListaNyit(int tabIndex, int filter) {
    m_kereses->setSzuro(TetelSzuro(qBound(0, filter, 5)));
    m_kereses->nyit(Kozos::FulTipus(tabIndex), m_edit1->text());
}

void Tfrm_Main::Rendez(const QString& mezo, const QString& felirat, int tabIndex) {
    if (tabIndex < 0 || mezo.isEmpty()) return;
    const bool tagok = tagokFul(tabIndex);
    Adathalmaz* ds = tagok ? QryUgyf : Qry;
    const QString kulcsMezo = tagok ? QStringLiteral("ugyfel") : QStringLiteral("konyv");
    const QVariant kulcs = ds->aktiv() && !ds->ures() ? ds->mezo(kulcsMezo) : QVariant(0);
    m_allapot[2]->setText(QStringLiteral("Sorrend: ") + felirat);
    rendezesMezo[size_t(tabIndex)] = mezo;
    rendezesFelirat[size_t(tabIndex)] = felirat;
    // An open list already in this order is not read again.
    const QString sorrend = QStringLiteral("ORDER BY ") + mezo + QLatin1Char(';');
    if (ds->aktiv() && std::any_of(ds->sorok().cbegin(), ds->sorok().cend(),
                                   [&](const QString& sor) { return sor.trimmed() == sorrend; }))
        return;
    ds->zar();
    ds->rendezes(mezo);
    ds->nyit(kulcs.toInt() > 0 ? kulcs : QVariant());
}

void Tfrm_Main::keresesElotag(const QString& szoveg) {
    // The first row whose sort column starts with the text; a failed move leaves the list alone.
    const int i = aktivFul();
    const int slot = fulSlot(i);
    if (slot < 0) return;
    m_listak[size_t(slot)]->ugrikElotag(tagokFul(i) ? QStringLiteral("ugyfel_nev") : rendezesMezo[size_t(i)],
                                        szoveg);
}

void Tfrm_Main::Edit1Change() {
    if (!m_letrehozva || m_sikertelen) return;
    m_keresIdozito.start();
}

void Tfrm_Main::keresesBefejez() {
    if (m_keresIdozito.isActive()) {
        m_keresIdozito.stop();
        keresesFuttat();
    }
    m_kereses->befejez();
}

void Tfrm_Main::keresesFuttat() {
    if (Qry->tolt() || QryUgyf->tolt()) {
        // A list is still being read: search when it is there.
        m_keresIdozito.start(30);
        return;
    }
    m_keresIdozito.setInterval(0);
    const int i = aktivFul();
    if (i < 0 || !m_letrehozva || m_sikertelen) return;
    const QString szoveg = m_edit1->text();
    if (tagokFul(i)) {
        QryUgyf->zar();
        QryUgyf->feltetel(tagFeltetel(szoveg), true);
        QryUgyf->nyit();
        keresesElotag(szoveg);
        return;
    }
    switch (m_kereses->mod()) {
    case KeresesiMod::Azonnal:
        keresesElotag(szoveg);
        break;
    case KeresesiMod::Szur:
        // The words are looked up in the background; megjelent() positions the list.
        m_kereses->keres(Kozos::FulTipus(i), szoveg);
        if (!m_kereses->var()) keresesElotag(szoveg);
        break;
    case KeresesiMod::EnterUtan:
        break;
    }
}

void Tfrm_Main::keresoEnter() {
    // Mode "Enter után": the item whose number is the text (a scanner types it and Enter).
    if (m_kereses->mod() != KeresesiMod::EnterUtan || tagokFul(aktivFul()) || !Qry->aktiv()) return;
    bool ok = false;
    const int kulcs = m_edit1->text().trimmed().toInt(&ok);
    if (ok) Qry->keres(QStringLiteral("konyv"), kulcs);
    // The number stays in view, selected: the next scan replaces it.
    m_edit1->selectAll();
}

void Tfrm_Main::setKeresesiMod(int mod) {
    m_kereses->setMod(KeresesiMod(qBound(0, mod, 2)));
    muvelet(QStringLiteral("aKeres%1").arg(keresesiMod()))->setChecked(true);
    const int i = aktivFul();
    if (i >= 0 && !tagokFul(i) && m_letrehozva) ListaNyit(i, szuro());
}

void Tfrm_Main::setSzuro(int filter) {
    muvelet(QStringLiteral("aSzur%1").arg(filter))->setChecked(true);
    m_kereses->setSzuro(TetelSzuro(qBound(0, filter, 5)));
    const int i = aktivFul();
    // The member list has no filters; the choice stays for the item tabs.
    if (i >= 0 && !tagokFul(i)) ListaNyit(i, filter);
}

void Tfrm_Main::frissites() {
    // The item list's keys are a snapshot of its search: they are looked up again. A list that a
    // failed read left closed (the server was lost, the program moved to another one) opens again.
    if (Qry->aktiv() || !tagokFul(aktivFul())) m_kereses->frissit();
    m_kereses->elfelejt();
    if (QryUgyf->aktiv())
        QryUgyf->frissit();
    else if (tagokFul(aktivFul()))
        QryUgyf->nyit();
}

void Tfrm_Main::listaFrissit(const QVariant& kulcs) {
    if (tagokFul(aktivFul())) {
        if (!QryUgyf->aktiv()) return;
        QryUgyf->frissit();
        if (kulcs.isValid() && !kulcs.isNull()) QryUgyf->keres(QStringLiteral("ugyfel"), kulcs);
        return;
    }
    m_kereses->frissit(kulcs);
}

void Tfrm_Main::betuNovel() {
    if (Beall.FontSize > 10) return;
    ++Beall.FontSize;
    QFont f = font();
    f.setPointSize(Beall.FontSize);
    setFont(f);
}

void Tfrm_Main::betuCsokkent() {
    if (Beall.FontSize <= 8) return;
    --Beall.FontSize;
    QFont f = font();
    f.setPointSize(Beall.FontSize);
    setFont(f);
}
