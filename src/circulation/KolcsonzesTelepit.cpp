/*
 * Registers the main window's circulation handlers under their action names, so each is reached
 * only through the name KolcsonzesTelepit gives it. Each handler reads the current row of the
 * items list (`Qry`) or the members list (`QryUgyf`) and checks the cached flags of that row.
 * Where a member is needed, it asks the shared picker slot, then calls the lending operations and
 * refreshes the main list on the affected item. While no picker has been set, every action that
 * needs a chosen member stops without doing anything.
 */
#include "circulation/KolcsonzesTelepit.h"

#include "circulation/HolVan.h"
#include "circulation/KolcsExp.h"
#include "circulation/KolcsExp2.h"
#include "circulation/KolcsStat.h"
#include "circulation/Kolcsonzes.h"
#include "circulation/KolcsonzesMuvelet.h"
#include "circulation/Statisztika.h"

#include "catalogue/Datumbe.h"
#include "core/Adathalmaz.h"
#include "core/Seged.h"
#include "main/Main.h"

#include <QStatusBar>

namespace Kolcson {

// A function-local static, so every caller shares one slot, created on first use and empty until
// the members subsystem assigns it.
std::function<int(QWidget*)>& TagValaszto() {
    static std::function<int(QWidget*)> f;
    return f;
}

namespace {

// -1 when no picker is set, the same "nothing chosen" value the picker itself returns, so callers
// test only `<= 0`.
int tagValaszt(QWidget* parent) {
    return TagValaszto() ? TagValaszto()(parent) : -1;
}

// The current item of the items list, or nothing on an empty list (or on the members tab).
bool vanTetel(const Tfrm_Main& m) {
    return !m.tagokFul(m.aktivFul()) && m.Qry->aktiv() && !m.Qry->ures();
}

// Precondition: vanTetel(m) is true, otherwise the field read has no current row.
int tetel(const Tfrm_Main& m) {
    return m.Qry->mezo(QStringLiteral("konyv")).toInt();
}

QString mezo(const Tfrm_Main& m, const char* nev) {
    return m.Qry->mezo(QString::fromLatin1(nev)).toString();
}

// A notice the librarian need not answer.
void jelez(Tfrm_Main& m, const QString& szoveg) {
    // The notice stays for 15000 ms (15 seconds); an empty text is skipped so the current status
    // message is not cleared.
    if (!szoveg.isEmpty()) m.statusBar()->showMessage(szoveg, 15000);
}

// On the members tab the current member is used without asking; anywhere else the picker chooses.
// The list is refreshed after the modal window closes, since loans may have changed there.
void aKolcsonzes(Tfrm_Main& m) {
    if (m.tagokFul(m.aktivFul())) {
        // 0 on an empty list: the lending window refuses it (nobody, and the holder of new items).
        const int ugyfel =
            m.QryUgyf->aktiv() && !m.QryUgyf->ures() ? m.QryUgyf->mezo(QStringLiteral("ugyfel")).toInt() : 0;
        Kolcsonzes(ugyfel, -1, &m);
        m.listaFrissit();
        return;
    }
    const int ugyfel = tagValaszt(&m);
    if (ugyfel <= 0) return;
    Kolcsonzes(ugyfel, -1, &m);
    m.listaFrissit();
}

void aKolcsonad(Tfrm_Main& m) {
    if (!vanTetel(m)) return;
    // "N" on `polcon` marks an item that is out on loan. These checks use the row as last loaded;
    // Hozzaad checks the database again.
    if (mezo(m, "polcon") == QLatin1String("N")) {
        Seged::HibaUzenet(QStringLiteral("Ez a tétel már ki lett kölcsönözve."), &m);
        return;
    }
    // Before a member is chosen: a deleted or discarded item goes to nobody.
    if (const QString tiltas = TetelTiltas(mezo(m, "torolve"), mezo(m, "selejt")); !tiltas.isEmpty()) {
        Seged::HibaUzenet(tiltas, &m);
        return;
    }
    // The item is read before the picker opens, and listaFrissit(konyv) puts the list back on it
    // afterwards.
    const int konyv = tetel(m);
    const int ugyfel = tagValaszt(&m);
    if (ugyfel <= 0) return;
    Kolcsonzes(ugyfel, konyv, &m);
    m.listaFrissit(konyv);
}

void aVisszavesz(Tfrm_Main& m) {
    if (!vanTetel(m)) return;
    if (mezo(m, "polcon") != QLatin1String("N")) {
        Seged::HibaUzenet(QStringLiteral("Ez a tétel nincs kikölcsönözve."), &m);
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban visszaveszed a tételt?"), QStringLiteral("Megerősítés"), &m))
        return;
    const int konyv = tetel(m);
    Visszavesz(konyv);
    m.listaFrissit(konyv);
    // -1 asks for a reservation by any member, so the librarian sees who is waiting for the
    // returned item.
    jelez(m, ElojegyzesMasnak(konyv, -1));
}

void aHosszabbit(Tfrm_Main& m) {
    if (!vanTetel(m)) return;
    if (mezo(m, "polcon") != QLatin1String("N")) {
        Seged::HibaUzenet(QStringLiteral("Ez a tétel még nincs kiadva."), &m);
        return;
    }
    const int konyv = tetel(m);
    // Proposed date is today plus the item's loan period, e.g. kolcsido 21 gives today + 21 days;
    // a null period gives 0, so today. Nothing changes when DatumMegadas returns false.
    QDate datum = QDate::currentDate().addDays(m.Qry->mezo(QStringLiteral("kolcsido")).toInt());
    if (!DatumMegadas(datum, QString(), &m)) return;
    Hosszabbit(konyv, datum);
    m.listaFrissit(konyv);
}

void aElojegyez(Tfrm_Main& m) {
    if (!vanTetel(m)) return;
    const int konyv = tetel(m);
    // Toggles the reservation: an unreserved item gets one for a picked member, a reserved one
    // loses it after confirmation.
    if (mezo(m, "elojegyez") != QLatin1String("I")) {
        const int ugyfel = tagValaszt(&m);
        if (ugyfel <= 0) return;
        Elojegyez(konyv, ugyfel);
    } else {
        if (!Seged::Kerdes(QStringLiteral("Töröljem az előjegyzést?"), QStringLiteral("Megerősítés"), &m))
            return;
        ElojegyzesTorol(konyv);
    }
    m.listaFrissit(konyv);
}

// "Történet": the history of the current member or of the current item; nothing on an empty list.
void aKolcsBong(Tfrm_Main& m) {
    if (m.tagokFul(m.aktivFul())) {
        if (!m.QryUgyf->aktiv() || m.QryUgyf->ures()) return;
        const int ugyfel = m.QryUgyf->mezo(QStringLiteral("ugyfel")).toInt();
        // 0 and -1 mean nobody, so no history is opened for them.
        if (ugyfel > 0) TagKolcsonzesei(ugyfel, &m);
        return;
    }
    if (!vanTetel(m)) return;
    const int konyv = tetel(m);
    if (konyv > 0) TetelKolcsonzesei(konyv, &m);
}

void aHolVan(Tfrm_Main& m) {
    if (vanTetel(m)) HolVan(*m.Qry, &m);
}

} // namespace
} // namespace Kolcson

// Nine action names; each handler can be reached through the main window only after this has run.
void KolcsonzesTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aKolcsonzes"), Kolcson::aKolcsonzes);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aKolcsonad"), Kolcson::aKolcsonad);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aVisszavesz"), Kolcson::aVisszavesz);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aHosszabbit"), Kolcson::aHosszabbit);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aElojegyez"), Kolcson::aElojegyez);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aKolcsBong"), Kolcson::aKolcsBong);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aHolVan"), Kolcson::aHolVan);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aStatisztika"), [](Tfrm_Main& m) { Statisztika(&m); });
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aKolcsStat"), [](Tfrm_Main& m) { KolcsStatisztika(&m); });
}
