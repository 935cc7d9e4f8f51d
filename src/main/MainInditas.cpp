// The start-up stages of the main window, run by its constructor.
#include "main/Main.h"

#include "ui/AdatbazisNyit.h"
#include "ui/Alkalmazas.h"
#include "ui/Init.h"
#include "core/Adathalmaz.h"
#include "core/Beall.h"
#include "core/Jogok.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/TetelKereses.h"
#include "core/Verzio.h"
#include "ui/FormViselkedes.h"
#include "ui/SegedUi.h"
#include "ui/Splash.h"
#include "ui/ListaNezet.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <exception>
#include <functional>

void Tfrm_Main::Kapcsolodik(const QString& conStr) {
    Kapcsolat::Adatok a = Kapcsolat::conStrbol(conStr);
    // The client library reconnects by itself and runs the session set-up again (see Kapcsolat):
    // there is nothing to send after a reconnect.
    a.ujrakapcsolodik = true;
    Kapcsolat::nyit(QLatin1String(QSqlDatabase::defaultConnection), a);
}

namespace {
// Runs start-up stages. The event loop does not run yet, so notify() cannot catch what they
// throw: a failure goes to the error handler from here, under the main window's name (no window
// is active yet). Returns false when the stages failed.
bool vedett(const QWidget* ablak, const std::function<void()>& lepesek) {
    try {
        lepesek();
        return true;
    } catch (const std::exception& e) {
        Alkalmazas::hibaKezeles(e, ablak);
    } catch (...) {
        Alkalmazas::hibaKezeles(QStringLiteral("Ismeretlen hiba"), ablak);
    }
    return false;
}
} // namespace

void Tfrm_Main::FormCreate() {
    // 1. The exception hook is the application object's notify() (Alkalmazas); it is in place
    //    before any window exists, but it only sees the event loop's failures: the stages below
    //    run guarded.
    m_kereses->setMod(KeresesiMod::Szur);
    // Nobody is logged in yet.
    Jogok::setRendszergazda(false);
    m_megjelent = false;
    m_letrehozva = false;

    if (!vedett(this, [this] { inditasLepesek(); })) m_sikertelen = true;
    // 14.
    if (m_sikertelen) Timer1.start();
    m_letrehozva = true;
}

void Tfrm_Main::inditasLepesek() {
    // 2-6. Settings file, profile, connection.
    if (!inditasAdatbazis()) {
        m_sikertelen = true;
    }
    // 7. Version.
    if (!m_sikertelen && !verzioEllenorzes()) m_sikertelen = true;
    // 9. Library settings and media types; the tabs, which open the first list.
    if (!m_sikertelen) {
        konyvtarBeallitasok();
        fulekEpit();
    }
    // 10-11. Font size; sort slots.
    if (!m_sikertelen) {
        QFont f = font();
        f.setPointSize(Beall.FontSize);
        setFont(f);
        mukodesElokeszit();
    }
    // 12. Login when the library asks for it; otherwise the user is administrator.
    if (!m_sikertelen) {
        if (Beall.vanbelep) {
            // Locked out (the administrators deleted or without a password, or the flag set by
            // hand): say how to get back in before the login that no administrator can pass.
            if (Jogok::BelepoRendszergazdak() == 0)
                Seged::Figyelmeztet(
                    QStringLiteral("A könyvtár belépéshez köti a program használatát, de nincs olyan "
                                   "rendszergazda, aki be tudna lépni. Rendszergazdát az adatbázis "
                                   "karbantartó programmal lehet létrehozni vagy új jelszót adni neki:\n\n"
                                   "Lapinda_Upd admin --database %1 --code <kód>")
                        .arg(QSqlDatabase::database().databaseName()),
                    this);
            if (!Belepes() || !Belepes()(this)) m_sikertelen = true;
        } else {
            Jogok::setRendszergazda(true);
        }
    }
    // 13. Caption with the owner's name.
    if (!m_sikertelen) {
        const QString owner = KozosDB::SqlErtek(
            QStringLiteral("SELECT tulajdonos FROM tulajdonos ORDER BY tulajdonos LIMIT 1;"), QString());
        setWindowTitle(QStringLiteral("Lapinda: [") + owner + QStringLiteral("] \u2014 ") +
                       Lapinda::AlkalmazasCim(Beall.AdatbazisNev));
    }
}

void Tfrm_Main::FormShow() {
    // The first show still belongs to the start-up (main() has not entered the event loop): a
    // failure here ends the program as one in the constructor does.
    if (vedett(this, [this] { elsoMegjelenes(); })) return;
    m_sikertelen = true;
    Timer1.start();
}

void Tfrm_Main::elsoMegjelenes() {
    // 1. Last use of the library.
    KozosDB::SqlFuttat(QStringLiteral("UPDATE beallit SET utbelep = NOW();"));
    // 2. The initial sort columns: the inventory number of the item grids, the member's name.
    for (int slot = 0; slot < 5; ++slot)
        m_listak[size_t(slot)]->rendezettOszlop(QStringLiteral("konyvstr"));
    m_listak[TagokSlot]->rendezettOszlop(QStringLiteral("ugyfel_nev"));
    // 3-4. Place and font.
    ablakElhelyez();
    m_viselkedes->betumeretAlkalmaz();
    // The search box keeps this size when the font buttons change the window's.
    QFont kf = m_edit1->font();
    kf.setPointSize(Beall.FontSize);
    m_edit1->setFont(kf);
    // 5. Running: the one-shot timers of the online services.
    m_megjelent = true;
    TimerVerzio.start();
    TimerHirek.start();
    megjelenesKezelokFuttat();
    m_edit1->setFocus();
    // 7. The splash, which fades out and frees itself; a main window closed before that takes
    // it along (the splash is a window of its own, without a parent).
    auto* splash = new Tfrm_Splash();
    connect(this, &QObject::destroyed, splash, [splash] { delete splash; });
    splash->show();
    Q_EMIT elindult();
}

bool Tfrm_Main::inditasAdatbazis() {
    // 2-3. Settings file (its place was fixed by Seged::Init) and the database choice.
    const TBeall::Valasztas v =
        Beall.inditasOlvas([](const QStringList& lista, const QStringList& profilok, const QString& caption) {
            return AdatbazisNyit(lista, profilok, caption);
        });
    if (v == TBeall::Valasztas::Megszakitva) return false;
    // 4. No profile yet: the first-run set-up.
    if (v == TBeall::Valasztas::NincsProfil) {
        if (!Init(this)) return false;
        Beall.beallitasokOlvas();
    }
    // 5. Connect.
    try {
        Kapcsolodik(Beall.ConStr);
    } catch (const LapindaHiba&) {
        Seged::HibaUzenet(QStringLiteral("Adatbázis megnyitás sikertelen"), this);
        return false;
    }
    Beall.AdatbazisNev = Seged::Mezo(QStringLiteral(";"), Beall.ConStr, 6);
    // 6. The application title goes on the main window only (step 13), not after every caption.
    return true;
}

bool Tfrm_Main::verzioEllenorzes() {
    // Any difference fails: there is no ordering of versions, and the largest text is compared.
    const QString dbVersion = KozosDB::SqlErtek(QStringLiteral("SELECT MAX(verzio) FROM verzio;"), QString());
    if (dbVersion == Lapinda::ProgramVerzio) return true;
    Seged::HibaUzenet(QStringLiteral("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\n"
                                     "adatbázis : ") +
                          dbVersion + QStringLiteral("\r\n") + QStringLiteral("program: ") +
                          Lapinda::ProgramVerzio,
                      this);
    return false;
}

void Tfrm_Main::konyvtarBeallitasok() {
    // The item lists count their rows from a tally; the changes since the last start are summed
    // up into it (the count is right either way, this keeps it quick).
    QSqlQuery(QStringLiteral("CALL sp_konyv_db_osszegez();"));
    QSqlQuery q;
    if (!q.exec(QStringLiteral("SELECT alapkolcsido, defugyftipus, vanbelep FROM beallit ORDER BY beallit;")))
        throw LapindaHiba::sqlbol(q.lastError());
    if (q.next()) {
        Beall.alapkolcsido = q.value(0).toInt();
        Beall.defugyftipus = q.value(1).toInt();
        Beall.vanbelep = q.value(2).toString() == QLatin1String("I");
    }
    m_lehet.fill(false);
    QSqlQuery tip;
    if (!tip.exec(QStringLiteral("SELECT * FROM tipus ORDER BY 1;")))
        throw LapindaHiba::sqlbol(tip.lastError());
    while (tip.next()) {
        const int t = tip.value(QStringLiteral("tipus")).toInt();
        if (t >= 1 && t < int(m_lehet.size()))
            m_lehet[size_t(t)] = tip.value(QStringLiteral("lehet")).toString() == QLatin1String("I");
    }
}

void Tfrm_Main::mukodesElokeszit() {
    // 11. Sort slots: the item tabs by inventory number (set when the window was made, so the
    // first list is already read in that order), the members tab by name. The members tab's slot
    // is its tab index (the number of item tabs).
    const int tagok = fulSzam() - 1;
    if (tagok >= 0) {
        rendezesMezo[size_t(tagok)] = QStringLiteral("ugyfel_nev");
        rendezesFelirat[size_t(tagok)] = QStringLiteral("tag neve");
    }
    Rendez(QStringLiteral("konyv"), QStringLiteral("Azonosító"), 0);
}
