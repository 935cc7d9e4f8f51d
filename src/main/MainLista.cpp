// The main window's list query: filters, the three search modes, sorting, refresh, font size.
#include "main/Main.h"

#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "ui/FormViselkedes.h"
#include "core/Kozos.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/KeresoSzal.h"
#include "main/ListaRacs.h"

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

namespace {
const QString kTetelKeresoMezok =
    QStringLiteral("konyvstr;azonosito;szerzo;szerkeszto;isbn;cim;alcim;kiado_nev;sorozat_nev;mufaj_nev;"
                   "targykor_nev;rakjel");
const QString kTagKeresoMezok =
    QStringLiteral("ugyfel_nev;ugyfelkodstr;telefon;cimstr;osztaly;emil;ugyftipus_nev");

const char* const kSzuroFeltetel[] = {
    " AND (torolve = 'N')",
    " AND (polcon='N') AND (torolve = 'N')",
    " AND (polcon='N') AND (dat_visszakell<CURDATE()) AND (torolve = 'N')",
    " AND (elojegyez='I') AND (torolve = 'N')",
    " AND (selejt='I')",
    " AND (torolve = 'I') AND (selejt = 'N')",
};
} // namespace

QString Tfrm_Main::keresoTablaFeltetel(const QString& szoveg) {
    const QString like = Seged::KeresoFeltetel(QStringLiteral("kereso"), szoveg, false);
    if (like.isEmpty()) return like;
    // The cheap byte search on the collation weights first; the LIKE decides (db/05_kereses.sql).
    QString elo;
    for (const QString& szo : Seged::KeresoSzavak(szoveg))
        elo += QStringLiteral("(INSTR(kereso_w, WEIGHT_STRING(") + Seged::SqlSzoveg(szo) +
               QStringLiteral(" COLLATE utf8mb4_hungarian_ci)) > 0) AND ");
    return QLatin1Char('(') + elo + like + QLatin1Char(')');
}

QString Tfrm_Main::listaFeltetel(int tabIndex, int filter, const QString& keresoSzoveg) const {
    QString feltetel = QStringLiteral("(tipus=") + QString::number(Kozos::FulTipus(tabIndex)) +
                       QLatin1Char(')') + QString::fromLatin1(kSzuroFeltetel[qBound(0, filter, 5)]);
    if (m_keresesiMod != 2) return feltetel;
    // The items whose twelve search fields hold every word: found through the search table, which
    // holds those fields joined (see db/05_kereses.sql), with exactly the words' LIKE patterns.
    const QString szavak = keresoTablaFeltetel(keresoSzoveg);
    if (szavak.isEmpty()) return feltetel;
    const QString kivalaszt = QStringLiteral("SELECT konyv FROM konyv_kereso WHERE ") + szavak;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!q.exec(kivalaszt + QStringLiteral(" LIMIT ") + QString::number(KeresoSzal::KulcsLista + 1)))
        throw LapindaHiba::sqlbol(q.lastError());
    QStringList kulcsok;
    while (q.next())
        kulcsok << q.value(0).toString();
    return feltetel + kulcsFeltetel(kulcsok, kulcsok.size() > KeresoSzal::KulcsLista, szavak);
}

QString Tfrm_Main::kulcsFeltetel(const QStringList& kulcsok, bool tul, const QString& szavak) {
    // Up to KulcsLista found items go into the query as their keys (the server then reads just
    // those rows); more are selected by the search table itself (the list is large anyway).
    if (tul)
        return QStringLiteral(" AND (konyv IN (SELECT konyv FROM konyv_kereso WHERE ") + szavak +
               QStringLiteral("))");
    if (kulcsok.isEmpty()) return QStringLiteral(" AND (1 = 0)");
    return QStringLiteral(" AND (konyv IN (") + kulcsok.join(QLatin1Char(',')) + QStringLiteral("))");
}

void Tfrm_Main::ListaNyit(int tabIndex, int filter) {
    Qry->zar();
    m_szuro = filter;
    Qry->feltetel(listaFeltetel(tabIndex, filter, m_edit1->text()), true);
    Qry->nyit();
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
    ds->nyit();
    if (kulcs.toInt() > 0) ds->keres(kulcsMezo, kulcs);
}

void Tfrm_Main::keresesElotag(const QString& szoveg) {
    // The first row whose sort column starts with the text; a failed move leaves the list alone.
    const int i = aktivFul();
    if (i < 0 || szoveg.isEmpty()) return;
    const bool tagok = tagokFul(i);
    Adathalmaz* ds = tagok ? QryUgyf : Qry;
    const QString mezo = tagok ? QStringLiteral("ugyfel_nev") : rendezesMezo[size_t(i)];
    if (!ds->aktiv() || ds->mezoIndex(mezo) < 0) return;
    const QMetaType t = ds->mezoTipus(ds->mezoIndex(mezo));
    if (t.id() == QMetaType::Int || t.id() == QMetaType::LongLong || t.id() == QMetaType::UInt)
        ds->keres(mezo, Seged::SzovegbolEgesz(szoveg));
    else
        ds->keresElotag(mezo, szoveg);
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
    QElapsedTimer t;
    t.start();
    while (m_varoKeres != 0 && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void Tfrm_Main::keresesKesz(int keres, const QStringList& kulcsok, bool tul, const QString& hiba) {
    if (keres != m_varoKeres) return; // an older search; a newer one is on its way
    if (Qry->tolt()) {
        QTimer::singleShot(30, this, [=, this] { keresesKesz(keres, kulcsok, tul, hiba); });
        return;
    }
    m_varoKeres = 0;
    m_alapErvenyes = hiba.isEmpty() && !tul;
    m_alapSzoveg = m_varoSzoveg;
    m_alapKulcsok = kulcsok;
    m_alapIdo.start();
    const int i = aktivFul();
    if (i < 0 || tagokFul(i) || m_keresesiMod != 2 || m_edit1->text() != m_varoSzoveg) return;
    if (!hiba.isEmpty()) throw LapindaHiba(hiba);
    const QString szavak = keresoTablaFeltetel(m_varoSzoveg);
    Qry->zar();
    Qry->feltetel(listaFeltetel(i, m_szuro, QString()) + kulcsFeltetel(kulcsok, tul, szavak), true);
    Qry->nyit();
    keresesElotag(m_varoSzoveg);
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
        QryUgyf->feltetel(QStringLiteral("(1 = 1)") + Seged::KeresoFeltetel(kTagKeresoMezok, szoveg, true),
                          true);
        QryUgyf->nyit();
        QryUgyf->keresElotag(QStringLiteral("ugyfel_nev"), szoveg);
        return;
    }
    switch (m_keresesiMod) {
    case 0:
        keresesElotag(szoveg);
        break;
    case 2: {
        // The search table is read in the background; the list follows when the keys arrive.
        const QString szavak = keresoTablaFeltetel(szoveg);
        if (szavak.isEmpty()) {
            m_varoKeres = 0;
            ListaNyit(i, m_szuro);
            keresesElotag(szoveg);
            break;
        }
        if (!m_kereso) {
            m_kereso = std::make_unique<KeresoSzal>();
            connect(m_kereso.get(), &KeresoSzal::kesz, this, &Tfrm_Main::keresesKesz, Qt::QueuedConnection);
        }
        m_varoSzoveg = szoveg;
        const bool szukit = m_alapErvenyes && m_alapIdo.isValid() && m_alapIdo.elapsed() < 3000 &&
                            !m_alapSzoveg.isEmpty() && szoveg.startsWith(m_alapSzoveg);
        if (szukit && m_alapKulcsok.isEmpty()) {
            // Nothing matched the shorter text: nothing can match this one either.
            m_varoKeres = 0;
            Qry->zar();
            Qry->feltetel(listaFeltetel(i, m_szuro, QString()) + QStringLiteral(" AND (1 = 0)"), true);
            Qry->nyit();
            break;
        }
        m_varoKeres =
            m_kereso->keres(szukit ? QStringLiteral("konyv IN (") + m_alapKulcsok.join(QLatin1Char(',')) +
                                         QStringLiteral(") AND ") + szavak
                                   : szavak);
        break;
    }
    default:
        break;
    }
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (const int slot = fulSlot(aktivFul()); slot >= 0) {
                m_racsok[size_t(slot)]->setFocus();
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_keresesiMod == 1 && !tagokFul(aktivFul()) && Qry->aktiv()) {
                bool ok = false;
                const int kulcs = m_edit1->text().trimmed().toInt(&ok);
                if (ok) Qry->keres(QStringLiteral("konyv"), kulcs);
                return true;
            }
            return true; // Enter does not move on from the search box
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_Main::setKeresesiMod(int mod) {
    m_keresesiMod = qBound(0, mod, 2);
    muvelet(QStringLiteral("aKeres%1").arg(m_keresesiMod))->setChecked(true);
    const int i = aktivFul();
    if (i >= 0 && !tagokFul(i) && m_letrehozva) ListaNyit(i, m_szuro);
}

void Tfrm_Main::setSzuro(int filter) {
    muvelet(QStringLiteral("aSzur%1").arg(filter))->setChecked(true);
    m_szuro = filter;
    const int i = aktivFul();
    // The member list has no filters; the choice stays for the item tabs.
    if (i >= 0 && !tagokFul(i)) ListaNyit(i, filter);
}

void Tfrm_Main::frissites() {
    m_alapErvenyes = false; // the catalogue may have changed since the last search
    if (Qry->aktiv()) Qry->frissit();
    if (QryUgyf->aktiv()) QryUgyf->frissit();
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
