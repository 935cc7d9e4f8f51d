/*
 * Shows the documents attached to one item in a modal window. An Adathalmaz query joins konyv with
 * megj, and a ListaNezet grid shows each row's description and date. The header title and the
 * status-bar panels follow the current row through the query's mozgott signal. The new, delete and
 * open actions work straight on the megj table with bound SQL and then refresh the query.
 * CsatoltDokumentumok builds the window, calls Megnyit to filter and open the query, runs it
 * modally and closes the query afterwards; CsatoltTelepit registers it on the main window for the
 * current item.
 */
#include "catalogue/Megj.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "catalogue/InpStr.h"
#include "ui/ListaNezet.h"
#include "main/Main.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Width of the stored texts (megj.doknev and megj.doknev_rovid).
constexpr int kSzovegHossz = 255;

} // namespace

Tfrm_Megj::Tfrm_Megj(int konyv, QWidget* parent)
    : FormAlap(QStringLiteral("frm_Megj"), parent, true), m_konyv(konyv) {
    setWindowTitle(QStringLiteral("Képek, egyebek"));
    viselkedes()->setAlapMeret(QSize(560, 360));

    Qry = new Adathalmaz(this);
    // Each row is one megj row with its item's title from cim; the filter to one item is added
    // only in Megnyit, so the query is not opened here.
    Qry->setSql(QStringList{QStringLiteral("SELECT"), QStringLiteral(" megj.*,"),
                            QStringLiteral(" konyv.cim"), QStringLiteral("FROM konyv"),
                            QStringLiteral(" LEFT OUTER JOIN megj ON (megj.konyv=konyv.konyv)"),
                            QStringLiteral("WHERE megj.megj>0"), QStringLiteral("ORDER BY 1;")});
    // megj is the row key; aUjExecute looks the new row up by it after a refresh.
    Qry->setKulcsMezo(QStringLiteral("megj"));

    aUj = ujMuvelet(QStringLiteral("aUj"), QStringLiteral("Új dokumentum"), QKeySequence(Qt::Key_Insert),
                    QStyle::SP_FileDialogNewFolder);
    aTorol = ujMuvelet(QStringLiteral("aTorol"), QStringLiteral("Töröl"),
                       QKeySequence(Qt::CTRL | Qt::Key_Delete), QStyle::SP_TrashIcon);
    aMegnyit = ujMuvelet(QStringLiteral("aMegnyit"), QStringLiteral("Megnyit"),
                         QKeySequence(Qt::CTRL | Qt::Key_O), QStyle::SP_DialogOpenButton);
    aBezar = ujMuvelet(QStringLiteral("aBezar"), QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape),
                       QStyle::SP_DialogCloseButton);
    muvelet(aUj, this, &Tfrm_Megj::aUjExecute);
    muvelet(aTorol, this, &Tfrm_Megj::aTorolExecute);
    muvelet(aMegnyit, this, &Tfrm_Megj::aMegnyitExecute);
    // Closing just rejects the dialog: every action has already written its row, so there is
    // nothing to discard.
    muvelet(aBezar, this, &QDialog::reject);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->addAction(aUj);
    ToolBar1->addAction(aTorol);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aMegnyit);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aBezar);

    auto* fejlec = new QFrame(this);
    fejlec->setObjectName(QStringLiteral("Panel1"));
    fejlec->setFrameShape(QFrame::StyledPanel);
    // The number is zero-padded to eight digits, so item 123 shows as "Leltári szám: 00000123".
    lblKonyv = new QLabel(
        QStringLiteral("Leltári szám: ") + QStringLiteral("%1").arg(konyv, 8, 10, QLatin1Char('0')), fejlec);
    lblKonyv->setObjectName(QStringLiteral("lblKonyv"));
    lblCim = new QLabel(fejlec);
    lblCim->setObjectName(QStringLiteral("lblCim"));
    QFont felkover = lblCim->font();
    felkover.setBold(true);
    lblCim->setFont(felkover);
    lblCim->setWordWrap(true);
    lblCim->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* fejlecSorok = new QVBoxLayout(fejlec);
    fejlecSorok->setContentsMargins(8, 4, 8, 4);
    fejlecSorok->setSpacing(2);
    fejlecSorok->addWidget(lblKonyv);
    fejlecSorok->addWidget(lblCim);

    // The list view without a search box; the status bar shows "rows : current row" itself.
    Lista = new ListaNezet(Qry, QStringLiteral("DBGrid1"), this);
    Lista->setKeresoMezo(nullptr);
    Lista->setAllapotCimke(nullptr);
    Lista->setOszlopok({{QStringLiteral("doknev_rovid"), QStringLiteral("Rövid leírás"), 0.67, 0},
                        {QStringLiteral("datum"), QStringLiteral("Dátum"), 0.33, 0}},
                       44);
    modell = Lista->modell();
    DBGrid1 = Lista->racs();
    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    // The share rule leaves room for a scroll bar; without one the last column takes it.
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The same actions appear on the grid's right-click menu, and a double click opens the current
    // document.
    DBGrid1->addActions({aUj, aTorol, aMegnyit});
    connect(Lista, &ListaNezet::duplaKattintas, aMegnyit, &QAction::trigger);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1Panel0 = new QLabel(StatusBar1);
    StatusBar1Panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    StatusBar1Panel0->setMinimumWidth(90);
    StatusBar1->addWidget(StatusBar1Panel0);
    // Where the current document is: the grid shows only its description.
    StatusBar1Panel1 = new QLabel(StatusBar1);
    StatusBar1Panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    StatusBar1Panel1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    StatusBar1Panel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long path is cut
    StatusBar1->addWidget(StatusBar1Panel1, 1);

    auto* fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);
    fo->addWidget(ToolBar1);
    fo->addWidget(fejlec);
    fo->addWidget(Lista, 1);
    fo->addWidget(StatusBar1);

    connect(Qry, &Adathalmaz::mozgott, this, &Tfrm_Megj::QryMozgott);
    // Called once now, while Qry is still closed, so the labels start empty; after that every move
    // of Qry refreshes them.
    QryMozgott();
}

Tfrm_Megj::~Tfrm_Megj() = default;

QAction* Tfrm_Megj::ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyors,
                              int ikon) {
    auto* a = new QAction(style()->standardIcon(QStyle::StandardPixmap(ikon)), felirat, this);
    a->setObjectName(nev);
    a->setShortcut(gyors);
    // The tooltip names the shortcut in the platform's own notation, for example "Töröl
    // (Ctrl+Del)".
    a->setToolTip(gyors.isEmpty() ? felirat
                                  : felirat + QStringLiteral(" (") +
                                        gyors.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    // Added to the dialog as well as to the toolbar, so the shortcut works anywhere in the window.
    addAction(a);
    return a;
}

void Tfrm_Megj::Megnyit() {
    // The item number goes into the condition as a plain integer, so it needs no quoting.
    Qry->feltetel(QStringLiteral("konyv.konyv=") + QString::number(m_konyv));
    Qry->nyit();
}

void Tfrm_Megj::QryMozgott() {
    const bool nyitva = Qry->aktiv();
    // Shows the row count and the current position, for example "3 : 1"; it is blank while the
    // query is closed.
    StatusBar1Panel0->setText(nyitva ? QStringLiteral("%1 : %2").arg(Qry->rekordSzam()).arg(Qry->pozicio())
                                     : QString());
    // Title and path are read only when there is a current row; otherwise both labels are cleared.
    const bool sor = nyitva && !Qry->ures();
    lblCim->setText(sor ? Qry->mezo(QStringLiteral("cim")).toString() : QString());
    StatusBar1Panel1->setText(sor ? Qry->mezo(QStringLiteral("doknev")).toString() : QString());
}

void Tfrm_Megj::showEvent(QShowEvent* event) {
    FormAlap::showEvent(event);
    // This window keeps a small font of its own whatever the workstation's font size.
    QFont f = font();
    // The font is set only when it differs from 9 points, so showing the window again changes
    // nothing.
    if (f.pointSize() != 9) {
        f.setPointSize(9);
        setFont(f);
    }
    // lblCim got a font of its own in the constructor and does not follow the window's font, so it
    // is rebuilt bold from the new 9-point font.
    QFont felkover = font();
    felkover.setBold(true);
    lblCim->setFont(felkover);
    // Done after the font change, so both calls work with the font the window actually shows.
    Seged::RendezettOszlop(DBGrid1, 0);
    Lista->szelessegek();
}

void Tfrm_Megj::aUjExecute() {
    const QString fajl = Seged::FajlMegnyitas(this, QStringLiteral("Dokumentum csatolás"), QString(),
                                              QStringLiteral("Minden file (*)"));
    // An empty name means the file dialog was cancelled.
    if (fajl.isEmpty()) return;
    // A path longer than the 255-character column is refused before the description is asked for;
    // a 300-character path only gets the message.
    if (fajl.size() > kSzovegHossz) {
        Seged::HibaUzenet(QStringLiteral("A fájl teljes neve legfeljebb %1 karakter lehet:\n%2")
                              .arg(kSzovegHossz)
                              .arg(fajl),
                          this);
        return;
    }
    // The proposed description is the file name alone, so a file borito.jpg in a picture folder is
    // offered as "borito.jpg".
    QString leiras = QFileInfo(fajl).fileName();
    if (!SzovegMegadas(QStringLiteral("Rövid leírás"), QStringLiteral("Add meg a rövid leírást"), leiras, 0,
                       kSzovegHossz, true, this))
        return;

    // Bound values: the path and the description reach the table exactly as chosen and typed.
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO megj (konyv,doknev_rovid,doknev) VALUES (?,?,?)"));
    q.addBindValue(m_konyv);
    q.addBindValue(leiras);
    q.addBindValue(fajl);
    // A failed insert throws, and the list is not refreshed.
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    const QVariant uj = q.lastInsertId();
    Qry->frissit();
    // If the driver gives no inserted id, the current row stays wherever the refresh leaves it.
    if (uj.isValid()) Qry->keres(QStringLiteral("megj"), uj.toInt());
}

void Tfrm_Megj::aTorolExecute() {
    if (!Qry->aktiv() || Qry->ures()) return;
    const QVariant kulcs = Qry->mezo(QStringLiteral("megj"));
    // A row without a megj key has nothing to delete.
    if (kulcs.isNull()) return;
    if (!Seged::Kerdes(QStringLiteral("Valóban töröljem a bejegyzést?"), QStringLiteral("Megerősítés"), this))
        return;
    QSqlQuery q;
    q.prepare(QStringLiteral("DELETE FROM megj WHERE megj=?"));
    // Only the one row with this key is deleted; the file it names stays where it is.
    q.addBindValue(kulcs.toInt());
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    Qry->frissit();
}

void Tfrm_Megj::aMegnyitExecute() {
    if (!Qry->aktiv() || Qry->ures()) return;
    const QString doknev = Qry->mezo(QStringLiteral("doknev")).toString();
    // A row without a stored path opens nothing.
    if (doknev.isEmpty()) return;
    // Any workstation can change the stored path: it is opened as a document, never run unasked.
    Seged::DokumentumMegnyit(doknev, this);
}

void CsatoltDokumentumok(int konyv, QWidget* parent) {
    // The window lives on the stack only for the duration of this call.
    Tfrm_Megj ablak(konyv, parent);
    // Opened before exec, so the grid is already filled when the window appears.
    ablak.Megnyit();
    ablak.exec();
    // The query is closed once the modal loop has returned.
    ablak.Qry->zar();
}

void CsatoltTelepit() {
    Tfrm_Main::KezeloRegisztral(QStringLiteral("aCsatolt"), [](Tfrm_Main& m) {
        // Does nothing when the main window's list is closed or empty, since there is then no
        // current item.
        if (!m.Qry || !m.Qry->aktiv() || m.Qry->ures()) return;
        // The current row's konyv becomes the item, and the main window becomes the parent.
        CsatoltDokumentumok(m.Qry->mezo(QStringLiteral("konyv")).toInt(), &m);
    });
}
