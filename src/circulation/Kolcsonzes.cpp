#include "circulation/Kolcsonzes.h"

#include "circulation/KolcsonzesMuvelet.h"
#include "circulation/KonyvValaszt.h"

#include "catalogue/Datumbe.h"
#include "catalogue/Szerk_Tetel.h"
#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/Kozos.h"
#include "core/ListaModell.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "reports/rpt_Kolcsonzes.h"

#include <QAction>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_Kolcsonzes::Tfrm_Kolcsonzes(int ugyfel, QWidget* parent)
    : ListaAblak(QStringLiteral("frm_Kolcsonzes"), parent), m_ugyfel(ugyfel) {
    setWindowTitle(QStringLiteral("Kölcsönzés"));
    Qry->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral(" konyv,"), QStringLiteral(" konyvstr,"),
                            QStringLiteral(" azonosito,"), QStringLiteral(" szerzo,"),
                            QStringLiteral(" cim,"), QStringLiteral(" tipus,"), QStringLiteral(" tipus_nev,"),
                            QStringLiteral(" dat_visszakell"), QStringLiteral("FROM vw_konyv"),
                            QStringLiteral("WHERE (polcon = 'N')"), QStringLiteral("ORDER BY 1;")});
    Qry->feltetel(QStringLiteral("(ugyfel=%1)").arg(ugyfel));
    Qry->setKulcsMezo(QStringLiteral("konyv"));
    setOszlopok({{QStringLiteral("konyvstr"), QStringLiteral("Leltári szám"), 0.10, 0},
                 {QStringLiteral("azonosito"), QStringLiteral("Saját azonosító"), 0.10, 0},
                 {QStringLiteral("tipus_nev"), QStringLiteral("Médiatípus"), 0.15, 0},
                 {QStringLiteral("szerzo"), QStringLiteral("Szerző"), 0.25, 0},
                 {QStringLiteral("cim"), QStringLiteral("Cím"), 0.25, 0},
                 {QStringLiteral("dat_visszakell"), QStringLiteral("Lejárat"), 0.15, 0}},
                44);
    setRendezesMezo(QStringLiteral("konyvstr"));
    Edit1->setPlaceholderText(QStringLiteral("Leltári szám, majd ENTER"));
    Edit1->setToolTip(QStringLiteral("Leltári szám, majd ENTER"));

    // "Kölcsönző tag" and the member's name beside the entry box; the notice line under them.
    auto* tagCimke = new QLabel(QStringLiteral("  Kölcsönző tag: "), this);
    lblTag = new QLabel(this);
    lblTag->setObjectName(QStringLiteral("lblTag"));
    QFont f = lblTag->font();
    f.setBold(true);
    lblTag->setFont(f);
    Lista->fejSor()->insertWidget(1, tagCimke);
    Lista->fejSor()->insertWidget(2, lblTag, 1);
    lblUzenet = new QLabel(this);
    lblUzenet->setObjectName(QStringLiteral("lblUzenet"));
    lblUzenet->setWordWrap(true);
    lblUzenet->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold;"));
    lblUzenet->setContentsMargins(6, 0, 6, 4);
    lblUzenet->hide();
    // Right under the entry box, where the librarian's eyes are while scanning.
    if (auto* l = qobject_cast<QVBoxLayout*>(Lista->layout())) l->insertWidget(1, lblUzenet);

    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új tétel"), QKeySequence(Qt::Key_Insert));
    aVisszavesz = ujMuvelet(QStringLiteral("aVisszavesz"), QStringLiteral("Visszavesz"),
                            QKeySequence(Qt::CTRL | Qt::Key_F6));
    aHosszabbit = ujMuvelet(QStringLiteral("aHosszabbit"), QStringLiteral("Hosszabbít"),
                            QKeySequence(Qt::SHIFT | Qt::Key_F6));
    aKolcsIdo = ujMuvelet(QStringLiteral("aKolcsIdo"), QStringLiteral("Kölcsönzési idő"),
                          QKeySequence(Qt::Key_F4), QStringLiteral("Kölcsönzési idő módosítás"));
    aAdatlap =
        ujMuvelet(QStringLiteral("aAdatlap"), QStringLiteral("Tétel adatlap"), QKeySequence(Qt::Key_F2));
    aNyomtat = ujMuvelet(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtat"), QKeySequence(Qt::Key_F9));
    aKesz =
        ujMuvelet(QStringLiteral("aKesz"), QStringLiteral("Kész"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                  QStringLiteral("Kész: a kiválasztott tételek kölcsönzése (Ctrl+Enter)"));
    muvelet(aUj, this, &Tfrm_Kolcsonzes::aUjExecute);
    muvelet(aVisszavesz, this, &Tfrm_Kolcsonzes::aVisszaveszExecute);
    muvelet(aHosszabbit, [this] { aHosszabbitExecute(false); });
    muvelet(aKolcsIdo, [this] { aHosszabbitExecute(true); });
    muvelet(aAdatlap, this, &Tfrm_Kolcsonzes::aAdatlapExecute);
    muvelet(aKesz, this, &Tfrm_Kolcsonzes::aKeszExecute);
    // The member's loan receipt (never printed by itself).
    muvelet(aNyomtat, [this] { rpt_Kolcsonzes::Nyomtat(m_ugyfel, this); });
    resize(900, 520);
}

void Tfrm_Kolcsonzes::megnyit(int konyv) {
    lblTag->setText(Kozos::TagNev(m_ugyfel));
    Qry->nyit();
    if (konyv > 0) {
        const Kolcson::Hozzaadas h = Kolcson::Hozzaad(m_ugyfel, konyv, Kolcson::Lejarat::SajatIdo, false);
        frissit(konyv);
        uzen(h.uzenet);
    }
    Valaszt(konyv);
}

void Tfrm_Kolcsonzes::enterLenyomva(bool dobozban) {
    if (dobozban) beolvas();
}

void Tfrm_Kolcsonzes::ctrlEnter() {
    aKesz->trigger();
}

void Tfrm_Kolcsonzes::uzen(const QString& szoveg) {
    m_ismeretlenKiirva = false;
    lblUzenet->setText(szoveg);
    lblUzenet->setVisible(!szoveg.isEmpty());
}

void Tfrm_Kolcsonzes::frissit(int konyv) {
    frissitKulcsra(konyv > 0 ? QVariant(konyv) : QVariant());
    Lista->pozicioFrissit();
    if (Qry->aktualisSor() >= 0) DBGrid1->scrollTo(modell->index(Qry->aktualisSor(), 0));
}

void Tfrm_Kolcsonzes::beolvas() {
    const QString kod = Edit1->text().trimmed();
    // The next code replaces this one: the box keeps the text, selected.
    auto kesz = qScopeGuard([this] {
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
    });
    if (kod.isEmpty()) return;
    const int konyv = Kolcson::TetelKeres(kod);
    if (konyv == 0) {
        // On the notice line, not in a box: the scanner's next code and its Enter must reach the
        // entry box, not close a message the librarian has not even looked at.
        uzen(QStringLiteral("Ismeretlen könyv: „%1”.").arg(kod));
        m_ismeretlenKiirva = true;
        return;
    }
    const Kolcson::Hozzaadas h = Kolcson::Hozzaad(m_ugyfel, konyv, Kolcson::Lejarat::SajatIdo, true);
    frissit(konyv);
    // An unknown code stays on show (it names its code) until another notice takes its place.
    if (!h.uzenet.isEmpty() || !m_ismeretlenKiirva) uzen(h.uzenet);
}

void Tfrm_Kolcsonzes::aUjExecute() {
    QStringList uzenetek;
    for (;;) {
        const int konyv = KonyvValaszt(QLatin1Char('I'), this);
        if (konyv <= 0) break;
        const Kolcson::Hozzaadas h = Kolcson::Hozzaad(m_ugyfel, konyv, Kolcson::Lejarat::AlapIdoval, false);
        if (h.eredmeny == Kolcson::Hozzaadas::Eredmeny::Foglalt ||
            h.eredmeny == Kolcson::Hozzaadas::Eredmeny::Tiltott)
            Seged::HibaUzenet(h.uzenet, this);
        else if (!h.uzenet.isEmpty())
            uzenetek << h.uzenet;
        frissit(konyv);
    }
    uzen(uzenetek.join(QLatin1Char(' ')));
    Edit1->setFocus(Qt::OtherFocusReason);
}

int Tfrm_Kolcsonzes::aktualisTetel() const {
    if (!Qry->aktiv() || Qry->ures()) throw LapindaHiba(QStringLiteral("Nincs kiválasztott tétel."));
    return Qry->mezo(QStringLiteral("konyv")).toInt();
}

void Tfrm_Kolcsonzes::aVisszaveszExecute() {
    if (!Qry->aktiv() || Qry->ures()) return;
    const int konyv = aktualisTetel();
    const int sor = Qry->aktualisSor();
    Kolcson::Visszavesz(konyv);
    frissit(-1);
    // The next return goes on from the same place: the row that took this one's place.
    if (!Qry->ures()) Qry->ugrik(std::min(sor, Qry->rekordSzam() - 1) + 1);
    uzen(Kolcson::ElojegyzesMasnak(konyv, -1));
}

void Tfrm_Kolcsonzes::aHosszabbitExecute(bool lejaratbol) {
    if (!Qry->aktiv() || Qry->ures()) return;
    const int konyv = aktualisTetel();
    QDate datum;
    if (lejaratbol) {
        datum = Qry->mezo(QStringLiteral("dat_visszakell")).toDate();
        if (!datum.isValid()) datum = QDate(1899, 12, 30);
    } else {
        datum = QDate::currentDate().addDays(Kozos::TetelKolcsIdo(konyv));
    }
    if (!DatumMegadas(datum, QString(), this)) return;
    Kolcson::Hosszabbit(konyv, datum);
    frissit(konyv);
}

void Tfrm_Kolcsonzes::aAdatlapExecute() {
    if (!Qry->aktiv() || Qry->ures()) return;
    const int tipus = Qry->mezo(QStringLiteral("tipus")).toInt();
    if (tipus < 1 || tipus > 5) return;
    const int konyv = aktualisTetel();
    if (TetelSzerkeszt(tipus, konyv, this) > 0) frissit(konyv);
}

QString Tfrm_Kolcsonzes::IsmeretlenKiadasUzenet() {
    return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval, ezért nem tudható, hogy a "
                          "kölcsönzés elkészült-e. Amikor a kapcsolat helyreállt, nyomja meg ismét a "
                          "„Kész” gombot: a már kiadott tételeket nem adja ki még egyszer.");
}

void Tfrm_Kolcsonzes::aKeszExecute() {
    try {
        Kolcson::Kiad(m_ugyfel);
    } catch (const LapindaHiba& h) {
        // The procedure lends all the items or none. A session lost on the way may have taken the
        // answer of a lending that was stored: the pending items tell which it was.
        const Kolcson::KiadasSorsa sors = Kapcsolat::kapcsolatVesztes(h.hibaszam())
                                              ? Kolcson::KiadasUtan(m_ugyfel)
                                              : Kolcson::KiadasSorsa::NincsKiadva;
        if (sors != Kolcson::KiadasSorsa::Kiadva) {
            // The items stay pending and the window open, and the librarian is told.
            Seged::HibaUzenet(
                sors == Kolcson::KiadasSorsa::Ismeretlen
                    ? IsmeretlenKiadasUzenet()
                    : QStringLiteral("A kölcsönzés nem sikerült, a tételek nincsenek kiadva: ") + h.message(),
                this);
            // A server that cannot be reached has nothing to show: the list stays as it was.
            if (sors != Kolcson::KiadasSorsa::Ismeretlen) frissit(-1);
            return;
        }
    }
    m_kesz = true;
    accept();
}

bool Tfrm_Kolcsonzes::kiadasNelkulBezarhato() {
    int fuggo = -1; // -1: cannot be told (the server is away), so ask
    try {
        fuggo = Kolcson::FuggoDarab(m_ugyfel);
    } catch (const LapindaHiba&) {
    }
    if (fuggo == 0) return true;
    // "Nem" is the default: the scanner's Enter arriving while the question is up keeps the items.
    return Seged::Kerdes(QStringLiteral("A kiválasztott tételek még nincsenek kiadva. Valóban bezárod az "
                                        "ablakot kiadás nélkül?"),
                         QStringLiteral("Megerősítés"), this, Parbeszed::Ikon::Kerdes, Parbeszed::Alap::Nem);
}

void Tfrm_Kolcsonzes::done(int r) {
    if (!m_kesz) {
        // Esc or the close box by mistake must not throw away a pile of scanned items.
        if (!kiadasNelkulBezarhato()) return;
        // Every other way out releases what this window added and did not lend.
        try {
            Kolcson::Felszabadit(m_ugyfel);
        } catch (const LapindaHiba& h) {
            Seged::HibaUzenet(QStringLiteral("A függő tételek felszabadítása nem sikerült: ") + h.message(),
                              this);
        }
    }
    ListaAblak::done(r);
}

void Kolcsonzes(int ugyfel, int konyv, QWidget* parent) {
    // No window for nobody (an empty members list) or for a deleted member.
    if (const QString tiltas = Kolcson::TagTiltas(ugyfel); !tiltas.isEmpty()) {
        Seged::HibaUzenet(tiltas, parent);
        return;
    }
    Tfrm_Kolcsonzes ablak(ugyfel, parent);
    ablak.megnyit(konyv);
}
