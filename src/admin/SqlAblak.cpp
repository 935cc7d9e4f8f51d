/*
 * Runs SQL typed or loaded into the editor in one of three ways. A first line beginning with
 * "table" opens that table for editing through Tbl. Text beginning with a row-returning keyword
 * opens through Qry as a read-only grid. Anything else is split into statements and run one by one
 * as a script. The grid shows whichever source m_mutatott names, switched only by racsra. Before
 * any new run, eredmenyZar must write the table's pending row or refuse. m_fut is set while a
 * script runs with events let through, and it blocks new runs and closing until the script ends.
 */
#include "admin/SqlAblak.h"

#include "admin/SqlSzerkeszto.h"
#include "admin/SqlSzkript.h"
#include "admin/SqlTablaForras.h"
#include "core/Adathalmaz.h"
#include "core/Kapcsolat.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/ListaModell.h"
#include "core/Seged.h"
#include "main/Main.h"
#include "reports/Hatarolt.h"
#include "ui/FormViselkedes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Column width cap in pixels. Mind100 sets every column to exactly this; Legfeljebb100 fits each
// column to its content and then trims any wider one to this.
constexpr int kOszlopSzelesseg = 100;

// Statements whose rows the grid shows. SELECT and SHOW are the window's own rule; DESCRIBE,
// EXPLAIN and WITH return rows just the same, and a script run would drop them unseen.
bool lekerdezesE(const QString& sql) {
    // Only the start is tested, in upper case, so "select ..." counts, and "DESC" also covers
    // "DESCRIBE".
    const QString s = sql.trimmed().toUpper();
    for (const char* szo : {"SELECT", "SHOW", "DESC", "EXPLAIN", "WITH"})
        if (s.startsWith(QLatin1String(szo))) return true;
    return false;
}

// A table opened for editing shows its dates in the program's own format, as the query's grid does
// (Qt's default would follow the desktop locale).
class DatumMegjelenito : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only QDate and QDateTime values are reformatted; every other type is shown as the base
    // delegate shows it.
    QString displayText(const QVariant& ertek, const QLocale& helyi) const override {
        switch (ertek.metaType().id()) {
        case QMetaType::QDate:
            return ertek.toDate().toString(QStringLiteral("yyyy.MM.dd"));
        case QMetaType::QDateTime:
            return ertek.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        default:
            return QStyledItemDelegate::displayText(ertek, helyi);
        }
    }
};

// The server refuses an empty statement (a comment alone) with ER_EMPTY_QUERY: nothing was to run.
constexpr int kUresUtasitas = 1065;

} // namespace

Tfrm_SQL::Tfrm_SQL(QWidget* parent) : FormAlap(QStringLiteral("frm_SQL"), parent, true) {
    setWindowTitle(QStringLiteral("SQL lekérdezés"));
    // What is typed here may hold anything: it stays out of the last-action trace.
    viselkedes()->setMuveletNaplo(false);
    viselkedes()->setAlapMeret(QSize(860, 600));

    Qry = new Adathalmaz(this);
    Tbl = new SqlTablaForras(QSqlDatabase::database(), this);
    // Errors the table source meets while editing, such as a refused write, are shown in a message
    // box instead of escaping.
    Tbl->setHibaKezelo([this](const QSqlError& hiba) {
        Seged::HibaUzenet(QStringLiteral("SQL hiba:\r\n") + LapindaHiba::sqlbol(hiba).message(), this);
    });

    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új SQL file"), QKeySequence(Qt::CTRL | Qt::Key_N));
    aMegnyit =
        ujMuvelet(QStringLiteral("aMegnyit"), QStringLiteral("Megnyit"), QKeySequence(Qt::CTRL | Qt::Key_O));
    aMent = ujMuvelet(QStringLiteral("aMent"), QStringLiteral("Mentés"), QKeySequence(Qt::CTRL | Qt::Key_S));
    aExport =
        ujMuvelet(QStringLiteral("aExport"), QStringLiteral("Export"), QKeySequence(Qt::CTRL | Qt::Key_E));
    aMasol = ujMuvelet(QStringLiteral("aMasol"), QStringLiteral("Másol"), QKeySequence(Qt::Key_F3));
    aBezar = ujMuvelet(QStringLiteral("aBezar"), QStringLiteral("Bezár"));
    // Ctrl+Enter reaches aFuttat through ctrlEnter() (the window's own key handling).
    aFuttat = ujMuvelet(QStringLiteral("aFuttat"), QStringLiteral("Futtat"), QKeySequence(Qt::Key_F5));
    aFuttat->setToolTip(QStringLiteral("Futtat (F5, Ctrl+Enter)"));
    aEredmeny = ujMuvelet(QStringLiteral("aEredmeny"), QStringLiteral("Eredmény"), QKeySequence(Qt::Key_F9));
    aTablak = ujMuvelet(QStringLiteral("aTablak"), QStringLiteral("Táblák"), QKeySequence(Qt::Key_F4));
    aTab = ujMuvelet(QStringLiteral("aTab"), QStringLiteral("Tab"), QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // Export and copy stay disabled until a result is open; allapotFrissit enables them from the
    // shown source.
    aExport->setEnabled(false);
    aMasol->setEnabled(false);
    muvelet(aUj, this, &Tfrm_SQL::aUjExecute);
    muvelet(aMegnyit, this, &Tfrm_SQL::aMegnyitExecute);
    muvelet(aMent, this, &Tfrm_SQL::aMentExecute);
    muvelet(aExport, this, &Tfrm_SQL::aExportExecute);
    muvelet(aMasol, this, &Tfrm_SQL::aMasolExecute);
    muvelet(aBezar, this, &QDialog::reject);
    muvelet(aFuttat, this, &Tfrm_SQL::aFuttatExecute);
    muvelet(aEredmeny, this, &Tfrm_SQL::aEredmenyExecute);
    muvelet(aTablak, this, &Tfrm_SQL::aTablakExecute);
    muvelet(aTab, this, &Tfrm_SQL::aTabExecute);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    auto* eszkoztar = new QToolBar(this);
    eszkoztar->setObjectName(QStringLiteral("ToolBar1"));
    menukLetrehoz(menu, eszkoztar);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    connect(ListBox1, &QListWidget::itemActivated, this, &Tfrm_SQL::ListBox1DblClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo1 = new SqlSzerkeszto(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    Memo1->addActions({aFuttat, aEredmeny, aUj, aMegnyit, aMent});
    PageControl1->addTab(Memo1, QStringLiteral("SQL"));

    auto* eredmenyLap = new QWidget(this);
    eredmenyLap->setObjectName(QStringLiteral("TabSheet2"));
    auto* keresoCimke = new QLabel(QStringLiteral("&Keresés:"), eredmenyLap);
    Edit1 = new QLineEdit(eredmenyLap);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    keresoCimke->setBuddy(Edit1);
    FormViselkedes::enterMarad(Edit1);
    btnKovetkezo = new QPushButton(QStringLiteral("Következő"), eredmenyLap);
    btnKovetkezo->setObjectName(QStringLiteral("btnKovetkezo"));
    btnKovetkezo->setAutoDefault(false);
    connect(btnKovetkezo, &QPushButton::clicked, this, &Tfrm_SQL::btnKovetkezoClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &Tfrm_SQL::btnKovetkezoClick);
    DBGrid1 = new QTableView(eredmenyLap);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(aExport);
    DBGrid1->setItemDelegate(new DatumMegjelenito(DBGrid1));
    // The rows are one text line high plus 6 pixels, whatever the style's default.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    auto* keresoSor = new QHBoxLayout;
    keresoSor->setContentsMargins(4, 4, 4, 4);
    keresoSor->addWidget(keresoCimke);
    keresoSor->addWidget(Edit1, 1);
    keresoSor->addWidget(btnKovetkezo);
    auto* eredmenySorok = new QVBoxLayout(eredmenyLap);
    eredmenySorok->setContentsMargins(0, 0, 0, 0);
    eredmenySorok->setSpacing(0);
    eredmenySorok->addLayout(keresoSor);
    eredmenySorok->addWidget(DBGrid1, 1);
    PageControl1->addTab(eredmenyLap, QStringLiteral("Eredmény"));

    auto* osztott = new QSplitter(Qt::Horizontal, this);
    osztott->addWidget(ListBox1);
    osztott->addWidget(PageControl1);
    osztott->setStretchFactor(1, 1);
    osztott->setSizes({180, 700});

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1Panel0 = new QLabel(StatusBar1);
    StatusBar1Panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    StatusBar1Panel0->setMinimumWidth(120);
    StatusBar1->addWidget(StatusBar1Panel0);

    auto* fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);
    fo->setMenuBar(menu);
    fo->addWidget(eszkoztar);
    fo->addWidget(osztott, 1);
    fo->addWidget(ProgressBar1);
    fo->addWidget(StatusBar1);

    // The query model is created once and reused: racsra puts it back on the grid each time Qry is
    // shown.
    m_qryModell = new ListaModell(Qry, this);
    // A query's numbers as the server gives them, not in the lists' money format.
    m_qryModell->setNyersErtekek(true);
    connect(Qry, &SorForras::mozgott, this, &Tfrm_SQL::allapotFrissit);
    connect(Tbl, &SorForras::mozgott, this, &Tfrm_SQL::allapotFrissit);
    // A move of the table's current row (the search) selects its row in the grid.
    connect(Tbl, &SorForras::mozgott, this, [this] {
        if (m_mutatott != Tbl || !Tbl->aktiv() || Tbl->aktualisSor() < 0) return;
        const QModelIndex akt = DBGrid1->currentIndex();
        if (akt.row() != Tbl->aktualisSor())
            DBGrid1->setCurrentIndex(Tbl->modell()->index(Tbl->aktualisSor(), qMax(0, akt.column())));
    });

    // The tables (and views) of the database, once.
    QStringList tablak;
    // Read once, so tables created while the window is open appear only after it is reopened.
    KozosDB::ListaFeltolt(tablak, QStringLiteral("SHOW TABLES"));
    ListBox1->addItems(tablak);
    // Fills the status panel before anything has run, from the still-closed Qry.
    allapotFrissit();
}

Tfrm_SQL::~Tfrm_SQL() = default;

// A modal run: the window is built, shown and destroyed within this call.
void Tfrm_SQL::Futtat(QWidget* parent) {
    Tfrm_SQL ablak(parent);
    ablak.exec();
}

// Sets the tooltip to the caption followed by the shortcut in the platform's notation, for example
// "Mentés (Ctrl+S)". An action without a shortcut shows only its caption.
QAction* Tfrm_SQL::ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyors) {
    auto* a = new QAction(felirat, this);
    a->setObjectName(nev);
    a->setShortcut(gyors);
    a->setToolTip(gyors.isEmpty() ? felirat
                                  : felirat + QStringLiteral(" (") +
                                        gyors.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // The shortcuts work wherever the focus is in the window.
    addAction(a);
    return a;
}

// The toolbar shows text only: its actions carry no icons.
void Tfrm_SQL::menukLetrehoz(QMenuBar* menu, QToolBar* eszkoztar) {
    QMenu* fajl = menu->addMenu(QStringLiteral("&Fájl"));
    fajl->addActions({aUj, aMegnyit, aMent, aExport});
    fajl->addSeparator();
    fajl->addAction(aBezar);
    QMenu* sql = menu->addMenu(QStringLiteral("&SQL"));
    sql->addAction(aFuttat);

    eszkoztar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    eszkoztar->addActions({aUj, aTablak, aMegnyit, aMent});
    eszkoztar->addSeparator();
    eszkoztar->addActions({aExport, aMasol});
    eszkoztar->addSeparator();
    eszkoztar->addAction(aFuttat);
    eszkoztar->addSeparator();
    eszkoztar->addAction(aBezar);
}

SorForras* Tfrm_SQL::eredmeny() const {
    return m_mutatott;
}

// The editor takes the focus each time the window is shown.
void Tfrm_SQL::showEvent(QShowEvent* e) {
    FormAlap::showEvent(e);
    Memo1->setFocus();
}

void Tfrm_SQL::closeEvent(QCloseEvent* e) {
    // A script run lets events through; the window stays until it ends.
    if (m_fut || !bezarhato()) {
        e->ignore();
        return;
    }
    FormAlap::closeEvent(e);
}

// Every way of closing ends here, including aBezar through reject. During a script, or while a
// pending row can neither be written nor discarded, the window stays open. Both sources are closed
// before the base closes the dialog.
void Tfrm_SQL::done(int r) {
    if (m_fut || !bezarhato()) return;
    Qry->zar();
    Tbl->zar();
    FormAlap::done(r);
}

void Tfrm_SQL::ctrlEnter() {
    if (aFuttat->isEnabled()) aFuttat->trigger();
}

// Returns true when nothing is pending or the pending row could be written. Otherwise it asks:
// "no" keeps the window and the row; "yes" discards the change.
bool Tfrm_SQL::bezarhato() {
    if (!Tbl->vanKiiratlan() || Tbl->kiir()) return true;
    if (!Seged::Kerdes(QStringLiteral("A módosított sort nem sikerült menteni. Bezárja az ablakot a "
                                      "módosítás elvetésével?"),
                       QStringLiteral("Megerősítés"), this))
        return false;
    Tbl->elvet();
    return true;
}

// Creates the SQL folder under the data folder when it is missing, so the open and save dialogs
// start there.
QString Tfrm_SQL::sqlMappa() const {
    const QString mappa = Seged::AdatMappa() + QStringLiteral("/SQL");
    QDir().mkpath(mappa);
    return mappa;
}

// ---- files ------------------------------------------------------------------------------------

void Tfrm_SQL::aUjExecute() {
    Memo1->clear();
}

// A file that cannot be read throws out of the action instead of clearing the editor. The name is
// remembered as the save suggestion.
void Tfrm_SQL::aMegnyitExecute() {
    const QString f = Seged::FajlMegnyitas(this, QStringLiteral("SQL megnyitás"), sqlMappa(),
                                           QStringLiteral("SQL állományok (*.sql)"));
    if (f.isEmpty()) return;
    QFile fajl(f);
    if (!fajl.open(QIODevice::ReadOnly))
        throw LapindaHiba(QStringLiteral("A(z) %1 fájl nem nyitható meg: %2").arg(f, fajl.errorString()));
    Memo1->setPlainText(KozosDB::FajlSzoveg(fajl.readAll()));
    m_fajlNev = f;
}

// The suggestion is the SQL folder, plus the last file's name when there is one. A name without a
// suffix gets ".sql": "proba" is saved as "proba.sql". The text is written as UTF-8, and a failed
// open, write or flush throws.
void Tfrm_SQL::aMentExecute() {
    const QString javasolt =
        m_fajlNev.isEmpty() ? sqlMappa() : sqlMappa() + QLatin1Char('/') + QFileInfo(m_fajlNev).fileName();
    QString f = Seged::FajlMentes(this, QStringLiteral("SQL mentése"), javasolt,
                                  QStringLiteral("SQL file-ok (*.sql)"));
    if (f.isEmpty()) return;
    if (QFileInfo(f).suffix().isEmpty()) f += QStringLiteral(".sql");
    QFile fajl(f);
    if (!fajl.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        fajl.write(Memo1->toPlainText().toUtf8()) < 0 || !fajl.flush())
        throw LapindaHiba(QStringLiteral("A(z) %1 fájl nem írható: %2").arg(f, fajl.errorString()));
    m_fajlNev = f;
}

// ---- running ----------------------------------------------------------------------------------

QString Tfrm_SQL::tablaKeres() const {
    // Returns one of three things. A null string when the first line does not start with "table"
    // in any case. An empty but non-null string when it does but has no colon. Otherwise the
    // trimmed text after the first colon: "TABLE: tagok" gives "tagok". Callers test isNull, so
    // the second case still goes to tablaNyit.
    const QString elso = Memo1->document()->firstBlock().text();
    if (elso.left(5).toLower() != QLatin1String("table")) return QString();
    const int kettospont = int(elso.indexOf(QLatin1Char(':')));
    return kettospont < 0 ? QStringLiteral("") : elso.mid(kettospont + 1).trimmed();
}

QStringList Tfrm_SQL::bemenet() const {
    // A selection runs as one piece; without one, each editor line is an element, so the script
    // split can report line numbers.
    if (Memo1->textCursor().hasSelection()) return {Memo1->kijeloltSzoveg()};
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

// A query result gets every column exactly 100 pixels wide. A failed query has already been
// reported, and the page does not change.
void Tfrm_SQL::aFuttatExecute() {
    if (m_fut) return;
    const QString tabla = tablaKeres();
    if (!tabla.isNull()) {
        tablaNyit(tabla);
        return;
    }
    const QStringList sorok = bemenet();
    const QString egesz = sorok.join(QLatin1Char('\n'));
    if (lekerdezesE(egesz)) {
        if (lekerdezes(egesz)) {
            eredmenyMutat(Szelesseg::Mind100);
        }
        return;
    }
    szkript(sorok);
}

// Without a selection, only the text up to the first ';' runs: "SELECT 1; SELECT 2" runs "SELECT
// 1". Unlike aFuttat, any statement goes to lekerdezes, not just row-returning ones.
void Tfrm_SQL::aEredmenyExecute() {
    if (m_fut) return;
    const QString tabla = tablaKeres();
    if (!tabla.isNull()) {
        tablaNyit(tabla);
        return;
    }
    QString sql;
    if (Memo1->textCursor().hasSelection())
        sql = Memo1->kijeloltSzoveg();
    else
        sql = Memo1->toPlainText().section(QLatin1Char(';'), 0, 0).trimmed();
    if (lekerdezes(sql)) {
        eredmenyMutat(Szelesseg::Legfeljebb100);
    }
}

// Refuses when a pending table row cannot be written. Otherwise the grid is put on the query model
// before both sources close, so it never keeps the table's model while the table closes.
bool Tfrm_SQL::eredmenyZar() {
    if (Tbl->vanKiiratlan() && !Tbl->kiir()) return false;
    racsra(Qry);
    Qry->zar();
    Tbl->zar();
    return true;
}

// On a failed open the grid stays on the closed Qry that eredmenyZar left it on, and only the
// status is refreshed.
bool Tfrm_SQL::lekerdezes(const QString& sql) {
    if (!eredmenyZar()) return false;
    Qry->setSql(sql);
    try {
        Qry->nyit();
    } catch (const LapindaHiba& h) {
        allapotFrissit();
        Seged::HibaUzenet(QStringLiteral("SQL hiba:\r\n") + h.message(), this);
        return false;
    }
    racsra(Qry);
    return true;
}

// The grid is detached while the table opens. On failure it goes back to Qry; on success it shows
// the table with fitted, capped widths.
void Tfrm_SQL::tablaNyit(const QString& tabla) {
    if (!eredmenyZar()) return;
    racsra(nullptr);
    try {
        Tbl->nyit(tabla);
    } catch (const LapindaHiba& h) {
        racsra(Qry);
        Seged::HibaUzenet(QStringLiteral("SQL hiba:\r\n") + h.message(), this);
        return;
    }
    racsra(Tbl);
    eredmenyMutat(Szelesseg::Legfeljebb100);
}

namespace {
// Where a script stopped: the failing statement, and what became of the ones before it (each ran
// on its own and was committed unless the script opened a transaction). A statement whose session
// was lost may or may not have run.
QString hibasUtasitas(int sorszam, int utolsoSor, int futott, bool elveszett) {
    QString s = elveszett
                    ? QStringLiteral("A kapcsolat a szkript %1. utasítása (a %2. sorban végződő) közben "
                                     "megszakadt: nem tudható, hogy ez az utasítás lefutott-e.")
                          .arg(sorszam)
                          .arg(utolsoSor)
                    : QStringLiteral("A szkript %1. utasítása (a %2. sorban végződő) nem futott le.")
                          .arg(sorszam)
                          .arg(utolsoSor);
    if (futott == 0) return s + QStringLiteral(" Előtte nem futott le utasítás.");
    s += QStringLiteral(" Az előtte lévő %1 utasítás lefutott").arg(futott);
    return s + (elveszett ? QStringLiteral("; ha le nem zárt tranzakcióban (COMMIT nélkül) futottak, a "
                                           "módosításaik elvesztek.")
                          : QStringLiteral("."));
}
} // namespace

// A statement that cannot be split out is reported before anything runs or closes. The open result
// is closed only after the split succeeds.
void Tfrm_SQL::szkript(const QStringList& sorok) {
    QList<SqlSzkript::Utasitas> utasitasok;
    try {
        utasitasok = SqlSzkript::feloszt(sorok);
    } catch (const LapindaHiba& h) {
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + h.message(), this);
        return;
    }
    if (!eredmenyZar()) return;

    QSqlDatabase db = QSqlDatabase::database();
    // A session that timed out while the window stood idle is renewed before the first statement;
    // during the run the client library may not connect again by itself, or the statements after
    // a lost session would run in a new one that lacks what the earlier ones set (variables,
    // temporary tables, SET FOREIGN_KEY_CHECKS ...). A lost session stops the run with its error.
    {
        QSqlQuery ping(db);
        // The result of this query is not used: it exists to touch the session while reconnecting
        // is still on.
        ping.exec(QStringLiteral("SELECT 1"));
        Kapcsolat::munkamenetOrzes(db);
    }
    // Returns the previous setting, which is restored after the loop whatever the outcome.
    const bool ujrakapcsolodott = Kapcsolat::setUjrakapcsolodas(db, false);
    bool elveszett = false;

    m_fut = true;
    ProgressBar1->setRange(0, qMax(1, int(sorok.size())));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QString hiba;
    int futott = 0;
    int sorszam = 0; // of the statement in the script, from 1
    for (const SqlSzkript::Utasitas& u : utasitasok) {
        ++sorszam;
        ProgressBar1->setValue(u.utolsoSor);
        // Lets the bar repaint but keeps clicks and keys away from the window; m_fut covers close
        // requests that still arrive.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QSqlQuery q(db);
        if (!q.exec(u.szoveg)) {
            const QSqlError e = q.lastError();
            const int szam = e.nativeErrorCode().toInt();
            // A comment-only statement is skipped without counting as run.
            if (szam == kUresUtasitas) continue;
            elveszett = Kapcsolat::kapcsolatVesztes(szam);
            hiba = LapindaHiba::sqlbol(e).message();
            if (u.lezaratlan) hiba += QStringLiteral("\r\n(A szkript utolsó, elválasztó nélküli utasítása.)");
            hiba += QStringLiteral("\r\n") + hibasUtasitas(sorszam, u.utolsoSor, futott, elveszett);
            break;
        }
        ++futott;
    }
    Kapcsolat::setUjrakapcsolodas(db, ujrakapcsolodott);
    // Restored only when reconnecting was on before the run; otherwise the lost session is left as
    // it is.
    if (elveszett && ujrakapcsolodott) {
        try {
            Kapcsolat::helyreallit(db);
        } catch (const LapindaHiba&) {
            // The next statement tells what is wrong.
        }
    }
    m_fut = false;
    allapotFrissit();
    if (!hiba.isEmpty()) {
        // The bar stays where the failing statement ended.
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, this);
        return;
    }
    // On success the bar is shown full while the message is open, then hidden.
    ProgressBar1->setValue(ProgressBar1->maximum());
    Seged::Tajekoztat(QStringLiteral("SQL futtatás kész."), this);
    ProgressBar1->hide();
}

// ---- the grid ---------------------------------------------------------------------------------

void Tfrm_SQL::racsra(SorForras* forras) {
    // Showing the same source again only refreshes the status and leaves the grid's model and
    // connections as they are. A null source always goes through to detach the grid.
    if (forras == m_mutatott && forras) {
        allapotFrissit();
        return;
    }
    m_mutatott = forras;
    if (forras == Qry) {
        DBGrid1->setModel(m_qryModell);
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_qryModell->kovet(DBGrid1->selectionModel());
    } else if (forras == Tbl) {
        // The table is editable by double click, the edit key or any typed key. Each change of the
        // grid's current row moves Tbl's current row, and the first cell is selected so that Tbl
        // starts on row 0.
        DBGrid1->setModel(Tbl->modell());
        DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, Tbl,
                [this](const QModelIndex& uj) { Tbl->setAktualis(uj.row()); });
        if (Tbl->rekordSzam() > 0) DBGrid1->setCurrentIndex(Tbl->modell()->index(0, 0));
    } else {
        DBGrid1->setModel(nullptr);
    }
    allapotFrissit();
}

// Page 1 is the "Eredmény" tab.
void Tfrm_SQL::eredmenyMutat(Szelesseg mod) {
    PageControl1->setCurrentIndex(1);
    oszlopSzelessegek(mod);
    // The keyboard goes on in the rows.
    DBGrid1->setFocus();
}

// Example: with Legfeljebb100, a column that fits its content at 60 pixels stays at 60 and one
// that fits at 240 becomes 100. With Mind100 both become 100.
void Tfrm_SQL::oszlopSzelessegek(Szelesseg mod) {
    QHeaderView* fejlec = DBGrid1->horizontalHeader();
    if (mod == Szelesseg::Legfeljebb100) DBGrid1->resizeColumnsToContents();
    for (int i = 0; i < fejlec->count(); ++i)
        if (mod == Szelesseg::Mind100 || fejlec->sectionSize(i) > kOszlopSzelesseg)
            fejlec->resizeSection(i, kOszlopSzelesseg);
}

void Tfrm_SQL::allapotFrissit() {
    SorForras* f = m_mutatott;
    // With no source shown, the status shows Qry's position.
    StatusBar1Panel0->setText(f ? KozosDB::PozicioSzoveg(*f) : KozosDB::PozicioSzoveg(*Qry));
    const bool van = f && f->aktiv();
    aExport->setEnabled(van);
    aMasol->setEnabled(van);
}

// The source is chosen by which one is open, Qry before Tbl, not by m_mutatott.
void Tfrm_SQL::aExportExecute() {
    if (Qry->aktiv())
        Hatarolt::Export(*Qry, this);
    else if (Tbl->aktiv())
        Hatarolt::Export(*Tbl, this);
}

// Copies the shown rows tab-separated, one row per line with CRLF between them, ready to paste
// into a spreadsheet.
void Tfrm_SQL::aMasolExecute() {
    SorForras* f = m_mutatott;
    if (!f || !f->aktiv()) return;
    QStringList sorok;
    KozosDB::HataroltSorok(*f, sorok, true, false, false, QStringLiteral("\t"), QString());
    QGuiApplication::clipboard()->setText(sorok.join(QStringLiteral("\r\n")));
}

// Searches the open table if there is one, otherwise the open query. Matching ignores case because
// both sides are lower-cased. The scan goes row by row from the current row, including it, and
// left to right within a row. ugrik counts from 1, so row r is r + 1: a match in row 5 jumps to
// record 6.
void Tfrm_SQL::btnKovetkezoClick() {
    SorForras* f = Tbl->aktiv() ? static_cast<SorForras*>(Tbl) : Qry->aktiv() ? Qry : nullptr;
    if (!f || f->rekordSzam() == 0) return;
    const QString keresett = Edit1->text().toLower();
    const int n = f->rekordSzam();
    for (int r = qMax(0, f->aktualisSor()); r < n; ++r)
        for (int c = 0; c < f->mezoSzam(); ++c)
            if (f->szoveg(r, c).toLower().contains(keresett)) {
                f->ugrik(r + 1);
                return;
            }
    // No match: the search ran to the last row and stays there.
    f->ugrik(n);
}

// ---- tables, tabs -----------------------------------------------------------------------------

void Tfrm_SQL::aTablakExecute() {
    // Toggles the table list and gives it the focus when it appears.
    ListBox1->setVisible(!ListBox1->isVisible());
    if (ListBox1->isVisible()) ListBox1->setFocus();
}

// Replaces the editor's text with "table:" and the chosen name, then runs it, so tablaKeres opens
// that table for editing.
void Tfrm_SQL::ListBox1DblClick() {
    QListWidgetItem* elem = ListBox1->currentItem();
    if (!elem) return;
    Memo1->setPlainText(QStringLiteral("table:") + elem->text());
    aFuttat->trigger();
}

// Switches between the two tabs (0 editor, 1 result) and puts the focus on the visible one.
void Tfrm_SQL::aTabExecute() {
    PageControl1->setCurrentIndex(PageControl1->currentIndex() == 0 ? 1 : 0);
    if (PageControl1->currentIndex() == 0)
        Memo1->setFocus();
    else
        DBGrid1->setFocus();
}

// The window is modal, so the list is refreshed only after it closes.
void SqlTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aSQL"), [](Tfrm_Main& m) {
        Tfrm_SQL::Futtat(&m);
        // Whatever the window changed shows in the list at once.
        m.listaFrissit();
    });
}
