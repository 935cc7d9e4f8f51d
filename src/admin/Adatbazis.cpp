/*
 * Runs the database-list window. Profile rows are read from Profilok when the window is built, and
 * profilokIr writes them back after each add, edit, delete and sort, and on close. The test and
 * the program's own backup open a private named connection through Db1Kapcsolat, which is closed
 * and removed when it leaves scope. The full backup and the restore pass the selected row's login
 * to maint::TeljesMentes and maint::Visszaallitas instead. Each backup and the restore sit between
 * munka(true) and a scope guard that calls munka(false), with haladas updating the bar in between.
 * Meanwhile m_fut makes reject and closeEvent refuse to close.
 */
#include "admin/Adatbazis.h"

#include "TeljesMentes.h"
#include "Visszaallitas.h"
#include "ZipArchiv.h"
#include "admin/Adatbazis_Szerkeszt.h"
#include "core/Jogok.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Profilok.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "ui/ListaNezet.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The fixed name of the window's private connection, kept apart from the program's own connection;
// Db1Kapcsolat opens it, reads it and removes it under this name.
const QString Db1 = QStringLiteral("frm_Adatbazis_Db1");
// The settings-file section that holds the dump tool's path under the key "MysqlDump".
const QString Szakasz = QStringLiteral("frm_Adatbazis");

// Formats a size with Hungarian separators; from one mebibyte up it also shows megabytes to one
// decimal, e.g. 1572864 gives 1,5 MB followed by the grouped byte count, while smaller sizes give
// only the grouped byte count.
QString meretSzoveg(qint64 bajt) {
    const QLocale hu(QLocale::Hungarian);
    if (bajt >= 1024 * 1024)
        return QStringLiteral("%1 MB (%2 bájt)")
            .arg(hu.toString(double(bajt) / 1048576.0, 'f', 1), hu.toString(bajt));
    return QStringLiteral("%1 bájt").arg(hu.toString(bajt));
}

// The client library's failures of a server that cannot be reached (no connection made).
bool elerhetetlen(int hibaszam) {
    return hibaszam == 2002 || hibaszam == 2003 || hibaszam == 2005;
}

// The window's own connection Db1 for the length of a test or a dump.
class Db1Kapcsolat {
public:
    // False (and `hiba` set) when the connection cannot be made.
    bool nyit(const ProfilSor& sor, QString& hiba) {
        // A row whose stored data cannot be turned into connection data throws; that message
        // becomes the error text instead of escaping the window.
        Kapcsolat::Adatok a;
        try {
            a = sor.adatok();
        } catch (const LapindaHiba& e) {
            hiba = e.message();
            return false;
        }
        const QSqlError e = Kapcsolat::probal(Db1, a);
        if (e.type() == QSqlError::NoError) return true;
        hiba = e.databaseText().trimmed();
        // The server's own text is preferred, then the driver's, then Qt's combined text, so the
        // message is empty only when all three are.
        if (hiba.isEmpty()) hiba = e.driverText().trimmed();
        if (hiba.isEmpty()) hiba = e.text().trimmed();
        return false;
    }
    // The handle is taken without opening; it stays valid only while this object lives, so queries
    // on it must be destroyed before it.
    QSqlDatabase db() const { return QSqlDatabase::database(Db1, false); }
    ~Db1Kapcsolat() {
        {
            // The handle is kept in an inner scope so that it is released before removeDatabase,
            // which expects no live handle to the connection.
            QSqlDatabase d = QSqlDatabase::database(Db1, false);
            if (d.isValid()) d.close();
        }
        QSqlDatabase::removeDatabase(Db1);
    }
};

} // namespace

// Builds the actions, toolbar, full-backup panel, list and status bar, loads the profiles and the
// tool path, and then wires the handlers; the profiles must be in Tbl before the sort column is
// marked.
Tfrm_Adatbazis::Tfrm_Adatbazis(QWidget* parent) : FormAlap(QStringLiteral("frm_Adatbazis"), parent, true) {
    setWindowTitle(QStringLiteral("Tárhelyek"));
    Tbl = new ProfilTabla(this);

    // Each action is added to the window with a window-wide shortcut, so its key works wherever
    // the focus is inside the window.
    auto ujAction = [this](const char* nev, const QString& felirat, const QKeySequence& gyors) {
        auto* a = new QAction(felirat, this);
        a->setObjectName(QString::fromLatin1(nev));
        a->setShortcut(gyors);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aUj = ujAction("aUj", QStringLiteral("Új"), QKeySequence(Qt::Key_Insert));
    aSzerkeszt = ujAction("aSzerkeszt", QStringLiteral("Szerkeszt"), QKeySequence(Qt::Key_F2));
    aTorol = ujAction("aTorol", QStringLiteral("Töröl"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aTeszt = ujAction("aTeszt", QStringLiteral("Teszt"), QKeySequence(Qt::CTRL | Qt::Key_T));
    aMentes = ujAction("aMentes", QStringLiteral("Biztonsági mentés készítés"), QKeySequence(Qt::Key_F3));
    aTeljesMentes = ujAction("aTeljesMentes", QStringLiteral("Teljes biztonsági mentés készítés"),
                             QKeySequence(Qt::Key_F6));
    aVisszaallit =
        ujAction("aVisszaallit", QStringLiteral("Visszaállítás mentésből"), QKeySequence(Qt::Key_F7));
    aBezar = ujAction("aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape));

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setMovable(false);
    ToolBar1->addAction(aUj);
    ToolBar1->addAction(aSzerkeszt);
    ToolBar1->addAction(aTorol);
    ToolBar1->addAction(aTeszt);
    // The three backup actions sit only in this drop-down menu under the "Mentés" button, not in
    // the list's context menu.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmMentes"));
    menu->addAction(aMentes);
    menu->addSeparator();
    menu->addAction(aTeljesMentes);
    menu->addSeparator();
    menu->addAction(aVisszaallit);
    btnMentes = new QToolButton(this);
    btnMentes->setObjectName(QStringLiteral("btnMentes"));
    btnMentes->setText(QStringLiteral("Mentés"));
    btnMentes->setMenu(menu);
    btnMentes->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(btnMentes);
    ToolBar1->addAction(aBezar);

    Panel1 = new QLabel(QStringLiteral("Tárhelyek"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QFont felkover = Panel1->font();
    felkover.setBold(true);
    Panel1->setFont(felkover);
    Panel1->setContentsMargins(6, 4, 6, 4);

    // The full backup's panel, hidden until "Teljes biztonsági mentés készítés".
    pnlTeljes = new QWidget(this);
    pnlTeljes->setObjectName(QStringLiteral("pnlTeljes"));
    auto* cim = new QLabel(QStringLiteral("Biztonsági mentés készítés"), pnlTeljes);
    cim->setFont(felkover);
    auto* eszkozCimke = new QLabel(QStringLiteral("mariadb-dump program helye"), pnlTeljes);
    edMysqlDump = new QLineEdit(pnlTeljes);
    edMysqlDump->setObjectName(QStringLiteral("edMysqlDump"));
    edMysqlDump->setPlaceholderText(maint::TeljesMentes::alapEszkoz());
    eszkozCimke->setBuddy(edMysqlDump);
    btnTallozas = new QPushButton(QStringLiteral("..."), pnlTeljes);
    btnTallozas->setObjectName(QStringLiteral("btnTallozas"));
    btnTallozas->setToolTip(QStringLiteral("A program kiválasztása"));
    btnTallozas->setAutoDefault(false);
    btnTeljesFuttat = new QPushButton(QStringLiteral("Teljes mentés futtatása"), pnlTeljes);
    btnTeljesFuttat->setObjectName(QStringLiteral("btnTeljesFuttat"));
    btnTeljesFuttat->setAutoDefault(false);
    btnPanelBezar = new QPushButton(QStringLiteral("×"), pnlTeljes);
    btnPanelBezar->setObjectName(QStringLiteral("btnPanelBezar"));
    btnPanelBezar->setToolTip(QStringLiteral("A panel bezárása"));
    btnPanelBezar->setAutoDefault(false);
    // The close button's width is three times the width of its own sign.
    btnPanelBezar->setFixedWidth(btnPanelBezar->fontMetrics().horizontalAdvance(QStringLiteral("×")) * 3);
    auto* pl = new QVBoxLayout(pnlTeljes);
    pl->setContentsMargins(6, 2, 6, 2);
    auto* felso = new QHBoxLayout;
    felso->addWidget(cim, 1);
    felso->addWidget(btnPanelBezar);
    pl->addLayout(felso);
    auto* also = new QHBoxLayout;
    also->addWidget(eszkozCimke);
    also->addWidget(edMysqlDump, 1);
    also->addWidget(btnTallozas);
    also->addWidget(btnTeljesFuttat);
    pl->addLayout(also);
    pnlTeljes->hide();

    Lista = new ListaNezet(Tbl, QStringLiteral("DBGrid1"), this);
    // The list gets no search field.
    Lista->setKeresoMezo(nullptr);
    DBGrid1 = Lista->racs();
    // Display name 30 %, database, host, user and version 15 % each, port 10 % of the width less 44.
    Lista->setOszlopok({{QStringLiteral("adatbazisnev"), QStringLiteral("Megjelenített név"), 0.30},
                        {QStringLiteral("adatbazis"), QStringLiteral("Adatbázis / tárhely"), 0.15},
                        {QStringLiteral("kiszolgalo"), QStringLiteral("Kiszolgáló"), 0.15},
                        {QStringLiteral("port"), QStringLiteral("Port"), 0.10},
                        {QStringLiteral("felhasznalo"), QStringLiteral("Felhasználó"), 0.15},
                        {QStringLiteral("verzio"), QStringLiteral("Verzió"), 0.15}},
                       44);
    // The right-click menu of the grid shows these five actions; the backup actions are left out
    // of it.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* a : {aUj, aSzerkeszt, aTorol, aTeszt, aBezar})
        DBGrid1->addAction(a);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // The list's own status label comes first; lblMunka takes the remaining width for the task
    // text, and the progress bar stays hidden until munka shows it.
    StatusBar1Panel0 = Lista->allapot();
    StatusBar1->addWidget(StatusBar1Panel0);
    lblMunka = new QLabel(this);
    lblMunka->setObjectName(QStringLiteral("lblMunka"));
    StatusBar1->addWidget(lblMunka, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setMaximumWidth(220);
    ProgressBar1->hide();
    StatusBar1->addPermanentWidget(ProgressBar1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addWidget(Panel1);
    l->addWidget(pnlTeljes);
    l->addWidget(Lista, 1);
    l->addWidget(StatusBar1);
    resize(720, 420);

    // Opening: the profiles of keys 1..100, the tool's path.
    QList<ProfilSor> sorok;
    // Every stored connection string becomes one row; a string that does not parse is handled
    // inside ProfilSor::conStrbol.
    for (const QString& c : Profilok::OsszesConStr())
        sorok << ProfilSor::conStrbol(c);
    Tbl->betolt(sorok);
    // The tool path is shown as stored; when it is empty the placeholder shows the default tool.
    edMysqlDump->setText(Seged::IniOlvas(Szakasz, QStringLiteral("MysqlDump")));
    // Only the heading is marked here; the rows keep the order they had in the settings file.
    Lista->rendezettOszlop(QStringLiteral("adatbazisnev"));

    muvelet(aUj, this, &Tfrm_Adatbazis::aUjExecute);
    muvelet(aSzerkeszt, this, &Tfrm_Adatbazis::aSzerkesztExecute);
    muvelet(aTorol, this, &Tfrm_Adatbazis::aTorolExecute);
    muvelet(aTeszt, this, &Tfrm_Adatbazis::aTesztExecute);
    muvelet(aMentes, this, &Tfrm_Adatbazis::aMentesExecute);
    muvelet(aTeljesMentes, this, &Tfrm_Adatbazis::aTeljesMentesExecute);
    muvelet(aVisszaallit, this, &Tfrm_Adatbazis::aVisszaallitExecute);
    // Bezár runs reject, so it is refused during a task and saves the tool path and the profiles
    // like any other close.
    muvelet(aBezar, this, &Tfrm_Adatbazis::reject);
    connect(btnTeljesFuttat, &QPushButton::clicked, this, &Tfrm_Adatbazis::btnTeljesFuttatClick);
    connect(btnTallozas, &QPushButton::clicked, this, &Tfrm_Adatbazis::btnTallozasClick);
    // Closing the panel only hides it; the typed path is kept and saved when editing finishes or
    // the window closes.
    connect(btnPanelBezar, &QPushButton::clicked, pnlTeljes, &QWidget::hide);
    connect(edMysqlDump, &QLineEdit::editingFinished, this, &Tfrm_Adatbazis::eszkozIr);
    // Double click and Enter both go through the action, so a disabled aSzerkeszt during a task
    // also blocks them.
    connect(Lista, &ListaNezet::duplaKattintas, aSzerkeszt, &QAction::trigger);
    connect(Lista, &ListaNezet::enter, this, [this] { aSzerkeszt->trigger(); });
    // Sorting reorders Tbl and then rewrites the stored profiles, so the new order persists.
    connect(Lista, &ListaNezet::cimKattintas, this, [this](int oszlop, const QString& mezo) {
        Tbl->rendez(mezo);
        Lista->rendezettOszlop(mezo);
        Q_UNUSED(oszlop);
        // The order of the list is the order of the keys in the settings file.
        profilokIr();
    });
    DBGrid1->setFocus();
}

Tfrm_Adatbazis::~Tfrm_Adatbazis() = default;

// Ctrl+Enter closes the window the same way as Esc, with the same refusal during a task.
void Tfrm_Adatbazis::ctrlEnter() {
    reject();
}

// The tool path and the profiles are written before the base class closes the dialog.
void Tfrm_Adatbazis::reject() {
    if (m_fut) return; // a backup or restore is running: it ends first
    eszkozIr();
    profilokIr();
    FormAlap::reject();
}

// Closing by the title bar is ignored while a task runs, matching reject.
void Tfrm_Adatbazis::closeEvent(QCloseEvent* e) {
    if (m_fut) {
        e->ignore();
        return;
    }
    FormAlap::closeEvent(e);
}

// The table's full list replaces the stored one, in the table's current order.
void Tfrm_Adatbazis::profilokIr() {
    Profilok::ConStrokIr(Tbl->conStrok());
}

// Writes only when the value differs from the stored one, so a close without changes leaves the
// settings file untouched.
void Tfrm_Adatbazis::eszkozIr() {
    if (Seged::IniOlvas(Szakasz, QStringLiteral("MysqlDump")) != edMysqlDump->text())
        Seged::IniIr(Szakasz, QStringLiteral("MysqlDump"), edMysqlDump->text());
}

// Called with true before a long task and with false by the guards afterwards; the range 0..0 puts
// the bar in busy mode until haladas gives a real range.
void Tfrm_Adatbazis::munka(bool fut, const QString& szoveg) {
    m_fut = fut;
    // Disabling the actions too stops their shortcuts, e.g. Esc and F3, which would otherwise fire
    // while the widgets are disabled.
    for (QWidget* w : {static_cast<QWidget*>(ToolBar1), pnlTeljes, static_cast<QWidget*>(Lista)})
        w->setEnabled(!fut);
    for (QAction* a : {aUj, aSzerkeszt, aTorol, aTeszt, aMentes, aTeljesMentes, aVisszaallit, aBezar})
        a->setEnabled(!fut);
    lblMunka->setText(szoveg);
    ProgressBar1->setVisible(fut);
    ProgressBar1->setRange(0, 0);
}

void Tfrm_Adatbazis::haladas(qint64 pozicio, qint64 maximum, const QString& szoveg) {
    if (maximum > 0) {
        // In thousandths, so that file sizes fit the bar's int range.
        ProgressBar1->setRange(0, 1000);
        // E.g. table 3 of 8 gives 3*1000/8 = 375; positions past the maximum are clamped to 1000.
        ProgressBar1->setValue(int(qBound(qint64(0), pozicio * 1000 / maximum, qint64(1000))));
    } else {
        // A zero or unknown maximum, such as the byte-only progress of the full backup, switches
        // the bar back to busy mode.
        ProgressBar1->setRange(0, 0);
    }
    lblMunka->setText(szoveg);
}

// The suggested path is the database name, a hyphen and the current time to the second, in the
// documents folder; the caller adds the extension.
QString Tfrm_Adatbazis::javasoltNev(const ProfilSor& sor) const {
    return QDir(Seged::DokumentumMappa())
        .filePath(sor.adatbazis + QLatin1Char('-') +
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")));
}

// A new row starts from port 3306, the usual MariaDB port, and is stored only when the editor is
// accepted.
void Tfrm_Adatbazis::aUjExecute() {
    ProfilSor sor;
    sor.port = 3306;
    if (!ProfilSzerkeszt(sor, this)) return;
    Tbl->hozzaad(sor);
    profilokIr();
}

// The editor works on a copy; the table and the settings file change only on acceptance.
void Tfrm_Adatbazis::aSzerkesztExecute() {
    if (Tbl->ures()) return;
    ProfilSor sor = Tbl->aktualis();
    if (!ProfilSzerkeszt(sor, this)) return;
    Tbl->modosit(sor);
    profilokIr();
}

// Removes the current row from the list and the settings file after confirmation; the database
// itself is not touched.
void Tfrm_Adatbazis::aTorolExecute() {
    if (Tbl->ures()) return;
    if (!Seged::Kerdes(QStringLiteral("Valóban töröljem az adatbázist a listából?"),
                       QStringLiteral("Megerősítés")))
        return;
    Tbl->torol();
    profilokIr();
}

// Opens the row's connection, reads the highest version number from the verzio table and stores it
// in the row when one is found.
void Tfrm_Adatbazis::aTesztExecute() {
    if (Tbl->ures()) return;
    ProfilSor sor = Tbl->aktualis();
    QString verzio;
    {
        // db1 is declared before the query, so the query is destroyed first and the connection can
        // then be closed and removed at the end of the block.
        Db1Kapcsolat db1;
        QString hiba;
        if (!db1.nyit(sor, hiba)) {
            Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, this);
            return;
        }
        QSqlQuery q(db1.db());
        // A failing query throws out of this method; the connection is still closed and removed on
        // the way out.
        if (!q.exec(QStringLiteral("SELECT MAX(verzio) FROM verzio;")))
            throw LapindaHiba::sqlbol(q.lastError());
        if (q.next()) verzio = q.value(0).toString();
    }
    // An empty result, e.g. an empty verzio table, leaves the stored version as it was.
    if (!verzio.isEmpty()) {
        sor.verzio = verzio;
        Tbl->modosit(sor);
    }
    Seged::Tajekoztat(QStringLiteral("Kapcsolat vizsgálata sikeres"), this);
}

// Dumps the current row's database with the program's own dump, either as a plain .sql file or
// packed into a .zip.
void Tfrm_Adatbazis::aMentesExecute() {
    if (Tbl->ures()) return;
    const ProfilSor sor = Tbl->aktualis();
    QString fajl = Seged::FajlMentes(this, QStringLiteral("Biztonsági mentés készítés"),
                                     javasoltNev(sor) + QStringLiteral(".sql"),
                                     QStringLiteral("SQL file (*.sql);;Tömörített SQL file (*.zip)"));
    if (fajl.isEmpty()) return;
    QFileInfo fi(fajl);
    const QString kiterjesztes = fi.suffix().toLower();
    // Any other or missing extension gets ".sql" appended, e.g. "mentes.txt" becomes
    // "mentes.txt.sql".
    if (kiterjesztes != QLatin1String("sql") && kiterjesztes != QLatin1String("zip")) {
        fajl += QStringLiteral(".sql");
        fi.setFile(fajl);
    }
    const bool zip = fi.suffix().toLower() == QLatin1String("zip");
    // The entry name inside a zip is the chosen name with .sql, e.g. "konyvtar.zip" holds
    // "konyvtar.sql".
    const QString sqlNev = fi.completeBaseName() + QStringLiteral(".sql");

    Db1Kapcsolat db1;
    QString hiba;
    if (!db1.nyit(sor, hiba)) {
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, this);
        return;
    }
    // The dump of a .zip is made in a private folder, so that no file beside the archive is
    // overwritten or left behind.
    QTemporaryDir mappa;
    // For a zip the dump goes into the temporary folder, which is deleted with its content when
    // this method returns.
    const QString s = zip ? mappa.filePath(sqlNev) : fajl;
    // Checked before the dump so that the error message can say whether an earlier file of that
    // name was left untouched.
    const bool voltFajl = QFileInfo::exists(fajl);
    QString archivHiba;
    QString mentesHiba;
    {
        // The lock is set after the connection opens, so a failed connection is reported without
        // the window ever being locked.
        munka(true, QStringLiteral("Mentés: %1").arg(sor.adatbazis));
        // The window is unlocked before any message, also when the dump throws.
        struct Felold {
            Tfrm_Adatbazis* w;
            ~Felold() { w->munka(false); }
        } felold{this};
        try {
            // Progress is given as tables done out of all tables.
            KozosDB::AdatbazisMent(db1.db(), s, [this](int poz, int max) {
                haladas(poz, max, QStringLiteral("Mentés: %1 / %2 tábla").arg(poz).arg(max));
            });
        } catch (const LapindaHiba& e) {
            mentesHiba = e.message();
            // A dropped connection and an unreachable server each get a first line of their own;
            // other errors keep only the library's message.
            if (Kapcsolat::kapcsolatVesztes(e.hibaszam()))
                mentesHiba.prepend(QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.\n"));
            else if (elerhetetlen(e.hibaszam()))
                mentesHiba.prepend(QStringLiteral("Az adatbázis-kiszolgáló nem érhető el.\n"));
        }
        // Packing runs only after a successful dump; the bar goes busy because the archive step
        // reports no progress.
        if (zip && mentesHiba.isEmpty()) {
            haladas(0, 0, QStringLiteral("Tömörítés..."));
            try {
                maint::ZipArchiv::keszit(fajl, s, sqlNev);
            } catch (const maint::MaintError& e) {
                // The plain dump is kept where the archive was to go.
                const QString megtartott = fi.absoluteDir().filePath(sqlNev);
                // The copy is tried only when no file of that name already exists; if it fails or
                // is skipped, the message gives no path.
                const bool megvan = !QFileInfo::exists(megtartott) && QFile::copy(s, megtartott);
                archivHiba =
                    e.message() +
                    (megvan ? QStringLiteral("\r\nA tömörítetlen mentés: ") + megtartott : QString());
            }
        }
    }
    if (!mentesHiba.isEmpty()) {
        // The dump is written beside its place and only moved there whole: nothing was written
        // under the chosen name.
        Seged::HibaUzenet(
            QStringLiteral("A biztonsági mentés nem sikerült, a fájl nem készült el.\n") + mentesHiba +
                (voltFajl ? QStringLiteral("\nA korábbi, azonos nevű fájl változatlan maradt.") : QString()),
            this);
        return;
    }
    // A packing failure is reported only after the lock is released, like the dump error.
    if (!archivHiba.isEmpty()) {
        Seged::HibaUzenet(QStringLiteral("Hiba az archiválás közben\r\n") + archivHiba, this);
        return;
    }
    // The size is read from the finished file, i.e. the archive when zipping.
    Seged::Tajekoztat(QStringLiteral("A biztonsági mentés elkészült:\n%1\nMérete: %2")
                          .arg(QDir::toNativeSeparators(fajl), meretSzoveg(QFileInfo(fajl).size())),
                      this);
}

// The action only shows or hides the panel; the full backup itself starts from btnTeljesFuttat.
void Tfrm_Adatbazis::aTeljesMentesExecute() {
    pnlTeljes->setVisible(!pnlTeljes->isVisible());
    if (pnlTeljes->isVisible()) btnTeljesFuttat->setFocus();
}

void Tfrm_Adatbazis::btnTallozasClick() {
    // The dialog opens in the folder of the current path; with an empty field that is the working
    // folder's absolute path.
    const QString ut = Seged::FajlMegnyitas(
        this, QStringLiteral("mariadb-dump program helye"), QFileInfo(edMysqlDump->text()).absolutePath(),
        QStringLiteral("mariadb-dump (mariadb-dump mysqldump);;Minden fájl (*)"));
    if (ut.isEmpty()) return;
    edMysqlDump->setText(ut);
    // A picked path is stored at once, without waiting for the field to lose focus.
    eszkozIr();
}

// Runs the external dump tool for the current row; unlike the own backup, an extension other than
// .sql is kept and only a missing one gets ".sql".
void Tfrm_Adatbazis::btnTeljesFuttatClick() {
    if (Tbl->ures()) return;
    const ProfilSor sor = Tbl->aktualis();
    QString fajl =
        Seged::FajlMentes(this, QStringLiteral("Teljes biztonsági mentés készítés"),
                          javasoltNev(sor) + QStringLiteral(".sql"), QStringLiteral("SQL file (*.sql)"));
    if (fajl.isEmpty()) return;
    if (QFileInfo(fajl).suffix().isEmpty()) fajl += QStringLiteral(".sql");
    // The typed path is stored before the run, so it is kept even if the run fails.
    eszkozIr();
    maint::ServerLogin login;
    try {
        login = sor.login();
    } catch (const LapindaHiba& e) {
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + e.message(), this);
        return;
    }
    // An empty tool path is passed on as is.
    maint::TeljesMentes mentes(login, sor.adatbazis, fajl, edMysqlDump->text());
    munka(true, QStringLiteral("Teljes mentés: %1").arg(sor.adatbazis));
    maint::TeljesMentes::Eredmeny e;
    {
        struct Felold {
            Tfrm_Adatbazis* w;
            ~Felold() { w->munka(false); }
        } felold{this};
        // The tool reports only bytes written, so the bar stays busy and the label shows the
        // growing size.
        e = mentes.futtat([this](qint64 bajt) {
            haladas(0, 0, QStringLiteral("Teljes mentés: %1").arg(meretSzoveg(bajt)));
        });
    }
    if (e.siker)
        Seged::Tajekoztat(QStringLiteral("A teljes biztonsági mentés elkészült:\n%1\nMérete: %2")
                              .arg(QDir::toNativeSeparators(fajl), meretSzoveg(e.meret)),
                          this);
    else
        Seged::HibaUzenet(QStringLiteral("A teljes biztonsági mentés nem sikerült.\n") + e.hiba, this);
}

// Restores a .sql or .zip backup into a database named by the user on the current row's server,
// asking for a typed confirmation when that database already holds data.
void Tfrm_Adatbazis::aVisszaallitExecute() {
    if (Tbl->ures()) return;
    const ProfilSor sor = Tbl->aktualis();
    const QString cim = QStringLiteral("Visszaállítás mentésből");
    // The dialog always starts in the documents folder, wherever backups were saved.
    const QString fajl = Seged::FajlMegnyitas(
        this, cim, Seged::DokumentumMappa(),
        QStringLiteral("Mentések (*.sql *.zip);;SQL file (*.sql);;Tömörített SQL file (*.zip)"));
    if (fajl.isEmpty()) return;
    maint::ServerLogin login;
    try {
        login = sor.login();
    } catch (const LapindaHiba& e) {
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + e.message(), this);
        return;
    }
    // The same object is used for the analysis, the check of the target and the restore; any of
    // them may throw MaintError, which the catch at the end reports.
    maint::Visszaallitas v(login);
    // Shared progress callback: each step names itself and, when it knows a maximum, also fills
    // the bar.
    auto jelez = [this](const QString& lepes, qint64 poz, qint64 max) {
        haladas(poz, max, QStringLiteral("Visszaállítás: %1").arg(lepes));
    };
    try {
        maint::Visszaallitas::Mentes mentes;
        {
            munka(true, QStringLiteral("Visszaállítás: a mentés vizsgálata"));
            struct Felold {
                Tfrm_Adatbazis* w;
                ~Felold() { w->munka(false); }
            } felold{this};
            // The file is checked in a locked window; the lock ends before any question is asked.
            mentes = v.elemez(fajl, jelez);
        }
        // The suggested target is the row's database name, an underscore and today's date as
        // yyyyMMdd; a cancelled prompt ends the restore.
        QString nev =
            sor.adatbazis + QStringLiteral("_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        if (!Seged::SzovegBeker(cim, QStringLiteral("Az adatbázis neve, amelybe a mentés kerül:"), QString(),
                                nev))
            return;
        // Only the trimmed name is used for the check, the restore and the new profile.
        nev = nev.trimmed();
        const maint::Visszaallitas::Cel cel = v.celAllapot(nev);
        const QString fajta = mentes.fajta == maint::Visszaallitas::Fajta::Sajat
                                  ? QStringLiteral("a program mentése")
                                  : QStringLiteral("teljes mentés");
        QString hova;
        // An empty database and one without data get the same message; only one holding data gets
        // the warning and the extra confirmation.
        switch (cel) {
        case maint::Visszaallitas::Cel::Uj:
            hova = QStringLiteral("Új adatbázis készül: %1 (a %2 kiszolgálón).").arg(nev, sor.kiszolgalo);
            break;
        case maint::Visszaallitas::Cel::Ures:
        case maint::Visszaallitas::Cel::AdatNelkul:
            hova = QStringLiteral("A(z) %1 adatbázis üres; a mentés ebbe kerül.").arg(nev);
            break;
        case maint::Visszaallitas::Cel::AdatotTartalmaz:
            hova = QStringLiteral("FIGYELEM: a(z) %1 adatbázis adatokat tartalmaz, ezek elvesznek!").arg(nev);
            break;
        }
        if (!Seged::Kerdes(QStringLiteral("Visszaállítja a mentést?\n\n%1\n(%2, verzió: %3, %4)\n\n%5")
                               .arg(QDir::toNativeSeparators(fajl), fajta,
                                    mentes.verzio.isEmpty() ? QStringLiteral("ismeretlen") : mentes.verzio,
                                    meretSzoveg(mentes.meret), hova),
                           cim))
            return;
        // Stays empty unless the target holds data; then it carries the name the user typed again.
        QString megerosites;
        if (cel == maint::Visszaallitas::Cel::AdatotTartalmaz) {
            if (!Seged::SzovegBeker(
                    cim,
                    QStringLiteral("A(z) %1 adatbázis minden adata felülíródik. A megerősítéshez "
                                   "írja be az adatbázis nevét:")
                        .arg(nev),
                    QString(), megerosites))
                return;
            // The typed name is compared after trimming, so spaces around it are accepted, but
            // case and other characters must match exactly.
            if (megerosites.trimmed() != nev) {
                Seged::HibaUzenet(
                    QStringLiteral("A beírt név nem egyezik az adatbázis nevével: a visszaállítás "
                                   "elmaradt."),
                    this);
                return;
            }
            megerosites = nev;
        }
        // One entry per restored table with its row count, used for the summary.
        QList<maint::Visszaallitas::TablaSor> sorok;
        {
            munka(true, QStringLiteral("Visszaállítás"));
            struct Felold {
                Tfrm_Adatbazis* w;
                ~Felold() { w->munka(false); }
            } felold{this};
            sorok = v.visszaallit(mentes, nev, megerosites, jelez);
        }
        QStringList szoveg;
        const QLocale hu(QLocale::Hungarian);
        // The rows of all tables are added up for the summary, e.g. tables of 120 and 30 rows give
        // 150.
        qint64 osszes = 0;
        for (const auto& t : sorok) {
            szoveg << QStringLiteral("%1: %2").arg(t.tabla, hu.toString(t.sorok));
            osszes += t.sorok;
        }
        Seged::Tajekoztat(QStringLiteral("A visszaállítás elkészült a(z) %1 adatbázisba.\n"
                                         "Táblák: %2, sorok összesen: %3\n\n%4")
                              .arg(nev)
                              .arg(sorok.size())
                              .arg(hu.toString(osszes), szoveg.join(QLatin1Char('\n'))),
                          this);
        // A profile matching database name, host and port already counts as listed; the same name
        // on another host or port does not.
        bool vanMar = false;
        for (const ProfilSor& p : Tbl->sorok())
            vanMar |= p.adatbazis == nev && p.kiszolgalo == sor.kiszolgalo && p.port == sor.port;
        if (!vanMar &&
            Seged::Kerdes(QStringLiteral("Felveszi a(z) %1 adatbázist a listába?").arg(nev), cim)) {
            // The new profile copies host, user, password and port from the current row; only the
            // database, its display name and the version change.
            ProfilSor uj = sor;
            uj.adatbazis = nev;
            uj.adatbazisnev = nev;
            uj.verzio = mentes.verzio;
            Tbl->hozzaad(uj);
            profilokIr();
        }
    } catch (const maint::MaintError& e) {
        Seged::HibaUzenet(QStringLiteral("A visszaállítás nem sikerült.\n") + e.message(), this);
    }
}

// The window lives on the stack, so every connection and temporary folder it made is gone when
// exec returns.
void AdatbazisAblak(QWidget* parent) {
    Tfrm_Adatbazis ablak(parent);
    ablak.exec();
}

void AdatbazisTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aAdatbazis"), [](Tfrm_Main& m) {
        // The right is checked at each call, not once at registration.
        if (!Jogok::rendszergazda()) {
            Seged::HibaUzenet(QStringLiteral("Nincs jogosultság a művelethez."), &m);
            return;
        }
        AdatbazisAblak(&m);
    });
}
