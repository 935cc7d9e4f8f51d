/*
 * Runs the maintenance window: it reads the workstation's registered profiles into a table, asks
 * each server for its database's state on a background thread, and runs the upgrade, the table
 * check and the new-database jobs through the command line's routines. Every job goes through
 * munka, which keeps one worker thread in m_szal. While it is set, fut() is true, the buttons are
 * disabled, the list is not reread and the window will not close. Results come back to the GUI
 * thread through queued calls and the thread's finished signal. Tfrm_UjAdatbazis collects and
 * checks the new database's login, name and options before that job starts.
 */
#include "KarbantartoAblak.h"

#include "Parancssor.h"
#include "TablaJavito.h"
#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "core/Verzio.h"
#include "ui/GombSor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextStream>
#include <QThread>
#include <QTime>
#include <QVBoxLayout>
#include <memory>

using maint::SchemaLoader;
using maint::ServerLogin;

namespace {

// Column indices of tblProfilok. OszlopSzam is the column count and sizes the value array in
// tablaMutat, so a new column must go before it.
enum Oszlop { OszlNev, OszlAdatbazis, OszlKiszolgalo, OszlVerzio, OszlAllapot, OszlopSzam };

// The status text for a row. An error from parsing or from the server comes first. A profile not
// yet read shows "…" while its background query is pending. Only after that does the schema state
// choose the text.
QString allapotSzoveg(const Tfrm_Karbantarto::Profil& p) {
    using A = maint::SchemaLoader::Allapot;
    if (!p.hiba.isEmpty()) return QStringLiteral("nem érhető el: ") + p.hiba;
    if (!p.olvasva) return QStringLiteral("…");
    switch (p.allapot) {
    case A::Hianyzik:
        return QStringLiteral("nem létezik");
    case A::Ures:
        return QStringLiteral("üres, még nem könyvtári adatbázis");
    case A::AzonosVerzio:
        return QStringLiteral("rendben, a program verziója");
    case A::EltereVerzio:
        return QStringLiteral("régebbi, frissíthető");
    case A::UjabbVerzio:
        return QStringLiteral("újabb programé, nem módosítható");
    case A::Idegen:
        return QStringLiteral("nem Lapinda adatbázis");
    }
    // Reached only when allapot holds no listed enumerator; the row then shows an empty status.
    return QString();
}

// True when the profile's database was read without error and holds a library schema of any
// version: the same, older or newer. This enables check-and-repair, while upgrade is limited to
// the older version.
bool konyvtari(const Tfrm_Karbantarto::Profil& p) {
    using A = maint::SchemaLoader::Allapot;
    return p.olvasva && p.hiba.isEmpty() &&
           (p.allapot == A::AzonosVerzio || p.allapot == A::EltereVerzio || p.allapot == A::UjabbVerzio);
}

// Prefers the message of the project's own exception types; any other exception's what() is
// converted from UTF-8.
QString hibaSzoveg(const std::exception& e) {
    if (auto* m = dynamic_cast<const maint::MaintError*>(&e)) return m->message();
    if (auto* h = dynamic_cast<const LapindaHiba*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

} // namespace

Tfrm_Karbantarto::Tfrm_Karbantarto(QWidget* parent)
    : FormAlap(QStringLiteral("frm_Karbantarto"), parent, true) {
    setWindowTitle(QStringLiteral("Lapinda adatbázis karbantartó"));
    viselkedes()->setAlapMeret(QSize(860, 560));
    auto* fo = new QVBoxLayout(this);

    lbVerzio =
        new QLabel(QStringLiteral("A program adatbázis-verziója: %1").arg(Lapinda::ProgramVerzio), this);
    lbVerzio->setObjectName(QStringLiteral("lbVerzio"));
    fo->addWidget(lbVerzio);

    auto* cim = new QLabel(QStringLiteral("A munkaállomáson bejegyzett adatbázisok:"), this);
    fo->addWidget(cim);
    tblProfilok = new QTableWidget(0, OszlopSzam, this);
    tblProfilok->setObjectName(QStringLiteral("tblProfilok"));
    tblProfilok->setHorizontalHeaderLabels({QStringLiteral("Könyvtár"), QStringLiteral("Adatbázis"),
                                            QStringLiteral("Kiszolgáló"), QStringLiteral("Verzió"),
                                            QStringLiteral("Állapot")});
    tblProfilok->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblProfilok->setSelectionMode(QAbstractItemView::SingleSelection);
    tblProfilok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblProfilok->verticalHeader()->hide();
    tblProfilok->horizontalHeader()->setStretchLastSection(true);
    tblProfilok->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cim->setBuddy(tblProfilok);
    fo->addWidget(tblProfilok, 2);

    auto* gombok = new QHBoxLayout;
    // Makes a named push button in the button row. autoDefault is off so that a job button does
    // not become the dialog's default button when it takes focus.
    auto gomb = [this, gombok](const QString& felirat, const char* nev) {
        auto* g = new QPushButton(felirat, this);
        g->setObjectName(QString::fromLatin1(nev));
        g->setAutoDefault(false);
        gombok->addWidget(g);
        return g;
    };
    btnFrissit = gomb(QStringLiteral("&Frissítés a program verziójára"), "btnFrissit");
    btnEllenoriz = gomb(QStringLiteral("&Táblák ellenőrzése és javítása"), "btnEllenoriz");
    btnUj = gomb(QStringLiteral("Ú&j könyvtári adatbázis..."), "btnUj");
    btnUjraolvas = gomb(QStringLiteral("&Lista frissítése"), "btnUjraolvas");
    gombok->addStretch(1);
    btnBezar = gomb(QStringLiteral("&Bezárás"), "btnBezar");
    fo->addLayout(gombok);

    pbFolyamat = new QProgressBar(this);
    pbFolyamat->setObjectName(QStringLiteral("pbFolyamat"));
    // A range of 0..1 at value 0 shows an idle, empty bar. munka switches it to 0..0 (busy), and
    // the job's reports set the real totals.
    pbFolyamat->setRange(0, 1);
    pbFolyamat->setValue(0);
    pbFolyamat->setFormat(QStringLiteral("%v / %m"));
    fo->addWidget(pbFolyamat);
    fo->addWidget(new QLabel(QStringLiteral("Napló:"), this));
    memNaplo = new QPlainTextEdit(this);
    memNaplo->setObjectName(QStringLiteral("memNaplo"));
    memNaplo->setReadOnly(true);
    fo->addWidget(memNaplo, 1);

    connect(btnFrissit, &QPushButton::clicked, this, &Tfrm_Karbantarto::frissites);
    connect(btnEllenoriz, &QPushButton::clicked, this, &Tfrm_Karbantarto::ellenorzes);
    connect(btnUj, &QPushButton::clicked, this, &Tfrm_Karbantarto::ujAdatbazis);
    connect(btnUjraolvas, &QPushButton::clicked, this, &Tfrm_Karbantarto::profilokOlvas);
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::reject);
    // Each selection change recomputes which jobs apply to the chosen profile.
    connect(tblProfilok, &QTableWidget::itemSelectionChanged, this, &Tfrm_Karbantarto::gombokAllit);

    // The first background lookup starts as soon as the window is built.
    profilokOlvas();
}

Tfrm_Karbantarto::~Tfrm_Karbantarto() {
    // The window cannot close while a job runs; this covers a program that ends regardless.
    if (m_szal) m_szal->wait();
}

void Tfrm_Karbantarto::done(int r) {
    // Returning without calling the base keeps the dialog open; the user closes it again after the
    // job's end.
    if (fut()) {
        Seged::Figyelmeztet(QStringLiteral("Egy karbantartási művelet még fut, kérem várja meg a végét."), this);
        return;
    }
    FormAlap::done(r);
}

QString Tfrm_Karbantarto::naplo() const {
    return memNaplo->toPlainText();
}

void Tfrm_Karbantarto::naploba(const QString& sor) {
    // Each log line gets the wall-clock time as "HH:mm:ss " in front of it.
    memNaplo->appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss ")) + sor);
}

// Null when nothing is selected or the current row lies outside m_profilok. The pointer goes into
// m_profilok and is valid only until the list is replaced, as profilokOlvas and its finished
// lookup do.
const Tfrm_Karbantarto::Profil* Tfrm_Karbantarto::kivalasztott() const {
    const int sor = tblProfilok->currentRow();
    if (sor < 0 || sor >= m_profilok.size() || tblProfilok->selectedItems().isEmpty()) return nullptr;
    return &m_profilok[sor];
}

// Upgrade needs an older-version database read without error, and the check needs any library
// database. New, reread and close only need no running job. When munka calls this, m_szal is
// already set, so every button goes disabled.
void Tfrm_Karbantarto::gombokAllit() {
    const Profil* p = kivalasztott();
    const bool szabad = !fut();
    btnFrissit->setEnabled(szabad && p && p->olvasva && p->allapot == SchemaLoader::Allapot::EltereVerzio &&
                           p->hiba.isEmpty());
    btnEllenoriz->setEnabled(szabad && p && konyvtari(*p));
    btnUj->setEnabled(szabad);
    btnUjraolvas->setEnabled(szabad);
    btnBezar->setEnabled(szabad);
}

// Rebuilds every row from m_profilok and keeps the selected row index, clamped to the last row.
// With no current row (-1) row 0 is chosen. Example: row 4 selected and the list shrinks to 3, so
// row 2 is selected.
void Tfrm_Karbantarto::tablaMutat() {
    const int elozo = qMax(0, tblProfilok->currentRow());
    tblProfilok->setRowCount(int(m_profilok.size()));
    for (int i = 0; i < m_profilok.size(); ++i) {
        const Profil& p = m_profilok[i];
        const QString ertekek[OszlopSzam] = {p.nev, p.adatbazis,
                                             QStringLiteral("%1:%2").arg(p.login.host).arg(p.login.port),
                                             p.verzio, allapotSzoveg(p)};
        for (int o = 0; o < OszlopSzam; ++o)
            tblProfilok->setItem(i, o, new QTableWidgetItem(ertekek[o]));
    }
    tblProfilok->resizeColumnsToContents();
    if (!m_profilok.isEmpty()) tblProfilok->selectRow(qMin(elozo, int(m_profilok.size()) - 1));
    gombokAllit();
}

// Reads profile keys 1..KulcsokSzama and skips empty ones.
void Tfrm_Karbantarto::profilokOlvas() {
    // munka would not start a second job, so going on here would clear the list and leave every
    // row at "…" with nothing to fill it.
    if (fut()) return;
    m_profilok.clear();
    for (int n = 1; n <= Profilok::KulcsokSzama; ++n) {
        const QString c = Profilok::ConStrOlvas(n);
        if (c.isEmpty()) continue;
        Profil p;
        p.kulcs = n;
        p.nev = Profilok::MegjelenitettNev(c);
        try {
            const Kapcsolat::Adatok a = Kapcsolat::conStrbol(c);
            p.adatbazis = a.adatbazis;
            p.login.host = a.kiszolgalo;
            p.login.port = a.port;
            p.login.user = a.felhasznalo;
            p.login.password = a.jelszo;
            p.login.tls = a.tls;
        } catch (const std::exception& e) {
            p.adatbazis = Seged::Mezo(QStringLiteral(";"), c, 1);
            p.hiba = hibaSzoveg(e);
            p.olvasva = true;
        }
        m_profilok << p;
    }
    tablaMutat();
    // With no profiles no job starts, and the log names the settings file that was searched.
    if (m_profilok.isEmpty()) {
        naploba(QStringLiteral("Nincs bejegyzett adatbázis (%1).").arg(Seged::IniFajlNev()));
        return;
    }
    // Each server is asked in the background: an unreachable one must not freeze the window.
    auto eredmeny = std::make_shared<QList<Profil>>(m_profilok);
    munka(
        QStringLiteral("Az adatbázisok verziójának lekérdezése"),
        [eredmeny](const Jelzo& jelez) {
            int i = 0;
            for (Profil& p : *eredmeny) {
                ++i;
                if (!p.olvasva) {
                    try {
                        // One SchemaLoader per profile with that profile's login. A failure is
                        // kept in hiba and the row is still marked read, so it shows "nem érhető
                        // el" instead of "…".
                        p.allapot = SchemaLoader(p.login).allapot(p.adatbazis, &p.verzio);
                    } catch (const std::exception& e) {
                        p.hiba = hibaSzoveg(e);
                    }
                    p.olvasva = true;
                }
                // An empty line moves only the progress bar, e.g. the third of five profiles shows
                // 3 / 5.
                jelez(i, int(eredmeny->size()), QString());
            }
            return QString();
        },
        [this, eredmeny](bool) {
            m_profilok = *eredmeny;
            tablaMutat();
        });
}

void Tfrm_Karbantarto::munka(const QString& cim, std::function<QString(const Jelzo&)> feladat,
                             std::function<void(bool)> utana) {
    // A request made while a job runs is dropped without a message.
    if (fut()) return;
    naploba(cim + QStringLiteral("…"));
    pbFolyamat->setRange(0, 0); // busy until the job reports steps
    // Shared between the worker and the finished handler. The worker writes it before the thread
    // ends, and the handler reads it only after finished arrives, so no lock is used.
    struct Kimenet {
        QString szoveg;
        QString hiba;
        bool ok = false;
    };
    auto kimenet = std::make_shared<Kimenet>();
    // Through the QPointer a progress report that arrives after the window is gone does nothing
    // instead of touching a deleted window.
    QPointer<Tfrm_Karbantarto> ez(this);
    const Jelzo jelez = [ez](int kesz, int osszes, const QString& sor) {
        // Each report is posted to the window's thread; the worker never touches widgets itself.
        QMetaObject::invokeMethod(
            ez.data(),
            [ez, kesz, osszes, sor] {
                if (!ez) return;
                // The range is set on every report, so the first report ends the busy state.
                // Example: jelez(3, 10, "") shows 3 / 10 and adds no log line.
                ez->pbFolyamat->setRange(0, osszes);
                ez->pbFolyamat->setValue(kesz);
                if (!sor.isEmpty()) ez->naploba(sor);
            },
            Qt::QueuedConnection);
    };
    // Every exception is caught inside the thread, so none escapes it. On failure ok stays false
    // and hiba holds the message.
    m_szal = QThread::create([feladat, jelez, kimenet] {
        try {
            kimenet->szoveg = feladat(jelez);
            kimenet->ok = true;
        } catch (const std::exception& e) {
            kimenet->hiba = hibaSzoveg(e);
        } catch (...) {
            kimenet->hiba = QStringLiteral("Ismeretlen hiba");
        }
    });
    // Runs on the GUI thread after the worker has returned. m_szal is cleared first, so fut() is
    // false in gombokAllit and in utana, and utana may start a new job, as frissites does with
    // profilokOlvas. The bar ends at 1 / 1 on success and 0 / 1 on failure.
    connect(m_szal, &QThread::finished, this, [this, kimenet, utana] {
        m_szal->deleteLater();
        m_szal = nullptr;
        for (const QString& sor : kimenet->szoveg.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            naploba(sor);
        if (!kimenet->ok) naploba(QStringLiteral("Hiba: ") + kimenet->hiba);
        pbFolyamat->setRange(0, 1);
        pbFolyamat->setValue(kimenet->ok ? 1 : 0);
        gombokAllit();
        if (utana) utana(kimenet->ok);
        // The error message comes after utana, so the follow-up has already started.
        if (!kimenet->ok) Seged::HibaUzenet(kimenet->hiba, this);
        Q_EMIT kesz();
    });
    gombokAllit();
    btnFrissit->setEnabled(false);
    btnEllenoriz->setEnabled(false);
    m_szal->start();
}

namespace {
// A command of the command line, run with the profile's login; its messages as one text.
QString parancs(const maint::Parancssor::Beallitasok& b, const maint::ServerLogin& login) {
    // Runs one command line routine and collects its output as text. The exit code that vegrehajt
    // returns is dropped, so only an exception marks failure here, and it reaches the caller: the
    // munka worker, or the register step.
    QString szoveg;
    QTextStream out(&szoveg);
    maint::Parancssor::vegrehajt(b, login, out);
    out.flush();
    return szoveg;
}
} // namespace

void Tfrm_Karbantarto::frissites() {
    const Profil* p = kivalasztott();
    // Values are copied out of p before munka, because p points into m_profilok, which the reread
    // replaces while the worker still needs the login.
    if (!p || fut()) return;
    if (!Seged::Kerdes(QStringLiteral("A(z) „%1” (%2) adatbázis verziója %3, a programé %4.\n"
                                      "Frissítés előtt készítsen mentést az adatbázisról!\n"
                                      "Frissítsem most az adatbázist?")
                           .arg(p->nev, p->adatbazis,
                                p->verzio.isEmpty() ? QStringLiteral("(üres)") : p->verzio,
                                Lapinda::ProgramVerzio),
                       QStringLiteral("Megerősítés"), this))
        return;
    maint::Parancssor::Beallitasok b;
    b.parancs = QStringLiteral("create");
    b.adatbazis = p->adatbazis;
    b.upgrade = true;
    const ServerLogin login = p->login;
    // The list is reread after the job whether it succeeded or not, so the row shows the version
    // now on the server.
    munka(
        QStringLiteral("A(z) %1 adatbázis frissítése").arg(p->adatbazis),
        [b, login](const Jelzo&) { return parancs(b, login); }, [this](bool) { profilokOlvas(); });
}

void Tfrm_Karbantarto::ellenorzes() {
    const Profil* p = kivalasztott();
    if (!p || fut()) return;
    const ServerLogin login = p->login;
    const QString adatbazis = p->adatbazis;
    munka(QStringLiteral("A(z) %1 adatbázis tábláinak ellenőrzése").arg(adatbazis),
          [login, adatbazis](const Jelzo& jelez) {
              // TablaJavito::ellenoriz gets the jelez callback, so the check's steps drive the
              // progress bar. Its summary text goes to the log when the job ends.
              return maint::TablaJavito::osszegzes(maint::TablaJavito::ellenoriz(login, adatbazis, jelez));
          });
}

void Tfrm_Karbantarto::ujAdatbazis() {
    if (fut()) return;
    const Profil* p = kivalasztott();
    // The dialog is prefilled with the selected profile's login, or with a default ServerLogin
    // when nothing is selected. Its values are read out before munka, because d is destroyed when
    // this method returns.
    Tfrm_UjAdatbazis d(p ? p->login : ServerLogin(), this);
    if (d.exec() != QDialog::Accepted) return;
    maint::Parancssor::Beallitasok b;
    b.parancs = QStringLiteral("create");
    b.adatbazis = d.adatbazis();
    b.demo = d.bemutato();
    const ServerLogin login = d.login();
    const bool bejegyez = d.bejegyez();
    const QString nev = d.nev();
    munka(
        QStringLiteral("A(z) %1 könyvtári adatbázis létrehozása%2")
            .arg(b.adatbazis, b.demo ? QStringLiteral(" a bemutató könyvtárral") : QString()),
        [b, login](const Jelzo&) { return parancs(b, login); },
        [this, b, login, bejegyez, nev](bool ok) {
            if (!ok) return;
            if (bejegyez) {
                maint::Parancssor::Beallitasok r;
                r.parancs = QStringLiteral("register");
                r.adatbazis = b.adatbazis;
                r.nev = nev;
                r.adatMappa = Seged::AdatMappa();
                try {
                    for (const QString& sor : parancs(r, login).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                        naploba(sor);
                } catch (const std::exception& e) {
                    naploba(QStringLiteral("Hiba: ") + hibaSzoveg(e));
                    Seged::HibaUzenet(hibaSzoveg(e), this);
                }
            }
            profilokOlvas();
        });
}

// ---- the new database's dialog -----------------------------------------------------------

Tfrm_UjAdatbazis::Tfrm_UjAdatbazis(const ServerLogin& alap, QWidget* parent)
    : FormAlap(QStringLiteral("frm_UjAdatbazis"), parent), m_alap(alap) {
    setWindowTitle(QStringLiteral("Új könyvtári adatbázis"));
    auto* fo = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    auto edit = [this](const char* nev, const QString& szoveg) {
        auto* e = new QLineEdit(szoveg, this);
        e->setObjectName(QString::fromLatin1(nev));
        e->setMinimumWidth(240);
        return e;
    };
    edKiszolgalo = edit("edKiszolgalo", alap.host);
    edPort = edit("edPort", QString::number(alap.port));
    // The validator limits what is typed, but it still allows intermediate text such as an empty
    // field, so rendben checks the range again.
    edPort->setValidator(new QIntValidator(1, 65535, edPort));
    edFelhasznalo = edit("edFelhasznalo", alap.user);
    edJelszo = edit("edJelszo", alap.password);
    edJelszo->setEchoMode(QLineEdit::Password);
    edAdatbazis = edit("edAdatbazis", QString());
    edNev = edit("edNev", QString());
    f->addRow(QStringLiteral("Kiszolgáló neve vagy IP címe"), edKiszolgalo);
    f->addRow(QStringLiteral("Port"), edPort);
    f->addRow(QStringLiteral("Felhasználó"), edFelhasznalo);
    f->addRow(QStringLiteral("Jelszó"), edJelszo);
    f->addRow(QStringLiteral("Adatbázis neve"), edAdatbazis);
    f->addRow(QStringLiteral("Adatbázis megjelenített neve"), edNev);
    cbBemutato = new QCheckBox(QStringLiteral("A bemutató könyvtár adataival"), this);
    cbBemutato->setObjectName(QStringLiteral("cbBemutato"));
    cbBejegyez = new QCheckBox(QStringLiteral("Bejegyzés a munkaállomás adatbázisai közé"), this);
    cbBejegyez->setObjectName(QStringLiteral("cbBejegyez"));
    // Registration is on by default, and that makes the display name required in rendben.
    cbBejegyez->setChecked(true);
    f->addRow(cbBemutato);
    f->addRow(cbBejegyez);
    fo->addLayout(f);
    GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    connect(g.ok, &QPushButton::clicked, this, &Tfrm_UjAdatbazis::rendben);
    connect(g.megsem, &QPushButton::clicked, this, &QDialog::reject);
    fo->addLayout(GombSor::sor(g));
    edAdatbazis->setFocus();
}

// Checks the fields in form order. The first failure shows its message, puts focus on that field
// and leaves the dialog open. The database name goes through the same ervenyesAdatbazisNev check
// as the command line.
void Tfrm_UjAdatbazis::rendben() {
    auto hiba = [this](const QString& szoveg, QLineEdit* e) {
        Seged::HibaUzenet(szoveg, this);
        e->setFocus();
    };
    if (edKiszolgalo->text().trimmed().isEmpty())
        return hiba(QStringLiteral("Adja meg a kiszolgáló nevét vagy IP címét."), edKiszolgalo);
    bool ok = false;
    const int port = edPort->text().trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return hiba(QStringLiteral("A port 1 és 65535 közötti egész szám legyen."), edPort);
    if (!maint::ervenyesAdatbazisNev(adatbazis()))
        return hiba(QStringLiteral("Érvénytelen adatbázisnév: „%1”. Csak betűk, számjegyek és aláhúzásjel "
                                   "állhatnak benne (legfeljebb 64).")
                        .arg(adatbazis()),
                    edAdatbazis);
    if (bejegyez() && nev().isEmpty())
        return hiba(QStringLiteral("Adja meg az adatbázis megjelenített nevét."), edNev);
    accept();
}

ServerLogin Tfrm_UjAdatbazis::login() const {
    // Starts from the profile's login so that its TLS settings are kept when the host is
    // unchanged. The comparison uses trimmed text. The password alone is not trimmed, so its
    // spaces are kept.
    ServerLogin l = m_alap;
    // Another server than the profile's: its TLS settings do not carry over.
    if (edKiszolgalo->text().trimmed() != m_alap.host) l.tls = {};
    l.host = edKiszolgalo->text().trimmed();
    l.port = edPort->text().trimmed().toInt();
    l.user = edFelhasznalo->text().trimmed();
    l.password = edJelszo->text();
    return l;
}

QString Tfrm_UjAdatbazis::adatbazis() const {
    return edAdatbazis->text().trimmed();
}

QString Tfrm_UjAdatbazis::nev() const {
    return edNev->text().trimmed();
}

bool Tfrm_UjAdatbazis::bemutato() const {
    return cbBemutato->isChecked();
}

bool Tfrm_UjAdatbazis::bejegyez() const {
    return cbBejegyez->isChecked();
}

namespace maint {
bool vanKepernyo() {
    // Any one of the three variables being non-empty is enough.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}
} // namespace maint
