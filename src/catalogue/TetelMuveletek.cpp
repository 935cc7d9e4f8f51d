#include "catalogue/TetelMuveletek.h"

#include "core/Adathalmaz.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "core/Tranzakcio.h"
#include "catalogue/Inp.h"
#include "catalogue/Radio.h"
#include "catalogue/Szerk_Tetel.h"
#include "catalogue/Torzsadat.h"
#include "main/Main.h"

#include <QSqlDatabase>

namespace TetelMuveletek {

namespace {

// The current row's key; -1 on an empty or closed list.
int aktualis(const Adathalmaz* ds, const char* mezo) {
    if (!ds->aktiv() || ds->ures()) return -1;
    const QVariant v = ds->mezo(QString::fromLatin1(mezo));
    return v.isNull() ? -1 : v.toInt();
}

// The key as it goes into SQL text: 0 for none.
QString sqlKulcs(int kulcs) {
    return QString::number(kulcs < 0 ? 0 : kulcs);
}

bool tagok(const Tfrm_Main& m) {
    return m.tagokFul(m.aktivFul());
}

// After a change the list is read as F5 reads it (the search is run again), on row `kulcs`.
void listaFrissit(Tfrm_Main& m, int kulcs) {
    m.listaFrissit(kulcs > 0 ? QVariant(kulcs) : QVariant());
}

} // namespace

int AktivTipus(const Tfrm_Main& m) {
    const int slot = m.fulSlot(m.aktivFul());
    return slot >= 0 && slot < 5 ? slot + 1 : 0;
}

std::function<int(int, QWidget*)>& TagSzerkeszto() {
    static std::function<int(int, QWidget*)> f;
    return f;
}

void aUjExecute(Tfrm_Main& m) {
    if (tagok(m)) {
        if (!TagSzerkeszto()) return;
        listaFrissit(m, TagSzerkeszto()(-1, &m));
        return;
    }
    const int tipus = AktivTipus(m);
    if (tipus == 0) return;
    // The list is read again after a cancel too (another workstation may have added items).
    listaFrissit(m, TetelSzerkeszt(tipus, -1, &m));
}

void aUj2Execute(Tfrm_Main& m) {
    if (tagok(m)) return;
    int darab = 0;
    if (!SzamMegadas(QStringLiteral("Darabszám"), QStringLiteral("Add meg a darabszámot!"), darab, &m))
        return;
    // One call makes every copy while the item rows are locked: other workstations wait for it.
    if (darab > TobbPeldanyLegfeljebb) {
        Seged::HibaUzenet(
            QStringLiteral("Egyszerre legfeljebb %1 példány készíthető.").arg(TobbPeldanyLegfeljebb), &m);
        return;
    }
    // Run again when a cluster node lost a conflict over the new numbers (see Tranzakcio::Ismetel).
    const QString sql = QStringLiteral("CALL sp_tobb(") + sqlKulcs(aktualis(m.Qry, "konyv")) +
                        QStringLiteral(",") + QString::number(darab) + QStringLiteral(");");
    Tranzakcio::Ismetel(QSqlDatabase::database(), [&] { KozosDB::SqlFuttat(sql); });
    m.listaFrissit();
}

void aSzerkesztExecute(Tfrm_Main& m) {
    if (tagok(m)) {
        if (!TagSzerkeszto()) return;
        if (TagSzerkeszto()(aktualis(m.QryUgyf, "ugyfel"), &m) != -1) m.listaFrissit();
        return;
    }
    const int tipus = AktivTipus(m);
    if (tipus == 0) return;
    const int konyv = TetelSzerkeszt(tipus, aktualis(m.Qry, "konyv"), &m);
    if (konyv != -1) listaFrissit(m, konyv);
}

void aTorolExecute(Tfrm_Main& m) {
    if (tagok(m)) {
        const int ugyfel = aktualis(m.QryUgyf, "ugyfel");
        // Counted now, not from the list: an item may have been lent since the list was read.
        const int nala = KozosDB::SqlEgesz(QStringLiteral("SELECT COUNT(*) FROM konyv WHERE ugyfel=") +
                                           sqlKulcs(ugyfel) + QStringLiteral(" AND polcon='N';"));
        const QString kerdes =
            nala > 0
                ? QStringLiteral("A tagnál még %1 kölcsönzött tétel van. Valóban töröljem a sort?").arg(nala)
                : QStringLiteral("Valóban töröljem a sort?");
        if (!Seged::Kerdes(kerdes, QStringLiteral("Megerősítés"), &m)) return;
        KozosDB::SqlFuttat(QStringLiteral("UPDATE ugyfel SET torolve='I' WHERE ugyfel=") + sqlKulcs(ugyfel) +
                           QStringLiteral(";"));
        // The member stays in the list, shown as deleted, with "Helyreállít" offered on her.
        listaFrissit(m, ugyfel);
        return;
    }
    const int valasz =
        OpcioValasztas(0, QStringLiteral("Selejtezés,Törlés"), QStringLiteral("Selejtezés / törlés"), 1, &m);
    if (valasz < 0) return;
    const QString konyv = sqlKulcs(aktualis(m.Qry, "konyv"));
    if (valasz == 1) {
        if (!Seged::Kerdes(QStringLiteral("Valóban töröljem a tételt?"), QStringLiteral("Megerősítés"), &m))
            return;
        KozosDB::SqlFuttat(QStringLiteral("UPDATE konyv SET torolve='I' WHERE konyv=") + konyv +
                           QStringLiteral(";"));
        m.listaFrissit();
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban selejtezzem a tételt?"), QStringLiteral("Megerősítés"), &m))
        return;
    const int ok = TorzsadatValasztMind(-1, true, QStringLiteral("selejtok"), QString(), 0,
                                        QStringLiteral("Selejtezés oka"), &m);
    // Without a reason the item is not discarded.
    if (ok == -1) return;
    KozosDB::SqlFuttat(QStringLiteral("UPDATE konyv SET torolve='I',selejt='I',selejtok=") +
                       QString::number(ok) + QStringLiteral(",dat_selejt=CURDATE() WHERE konyv=") + konyv +
                       QStringLiteral(";"));
    m.listaFrissit();
}

void aHelyreallitExecute(Tfrm_Main& m) {
    if (tagok(m)) {
        const int ugyfel = aktualis(m.QryUgyf, "ugyfel");
        if (!Seged::Kerdes(QStringLiteral("Valóban helyreállítsam a tagot?"), QStringLiteral("Megerősítés"),
                           &m))
            return;
        KozosDB::SqlFuttat(QStringLiteral("UPDATE ugyfel SET torolve='N' WHERE ugyfel=") + sqlKulcs(ugyfel) +
                           QStringLiteral(";"));
        listaFrissit(m, ugyfel);
        return;
    }
    if (!Seged::Kerdes(QStringLiteral("Valóban helyreállítsam a tételt?"), QStringLiteral("Megerősítés"), &m))
        return;
    KozosDB::SqlFuttat(
        QStringLiteral("UPDATE konyv SET torolve='N',selejt='N',selejtok=-1,dat_selejt=NULL WHERE konyv=") +
        sqlKulcs(aktualis(m.Qry, "konyv")) + QStringLiteral(";"));
    m.listaFrissit();
}

} // namespace TetelMuveletek

void TetelMuveletekTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aUj"), TetelMuveletek::aUjExecute);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aUj2"), TetelMuveletek::aUj2Execute);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aSzerkeszt"), TetelMuveletek::aSzerkesztExecute);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aTorol"), TetelMuveletek::aTorolExecute);
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aHelyreallit"), TetelMuveletek::aHelyreallitExecute);
}
