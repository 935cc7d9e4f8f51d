/*
 * Builds the shared list window: a tool bar with search, accept and close actions, the list view
 * over the data set, and a status bar carrying the view's position label. The window reacts to the
 * view's signals. Search text refilters the rows or moves the cursor, a title click re-sorts, and
 * Enter or a double click runs the current default action. valaszt() is the modal entry: it opens
 * the data set, positions it on a key, runs the dialog, and closes the data set whatever the
 * outcome, keeping the accepted row in m_valasztott.
 */
#include "ui/ListaAblak.h"

#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/SqlAzonosito.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

ListaAblak::ListaAblak(const QString& formNev, QWidget* parent) : FormAlap(formNev, parent, true) {
    Qry = new Adathalmaz(this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->setMovable(false);

    aKeres = new QAction(QStringLiteral("Kereső"), this);
    aKeres->setObjectName(QStringLiteral("aKeres"));
    aKeres->setToolTip(QStringLiteral("Ugrás a keresőbe"));
    aKeres->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    aElfogad = new QAction(QStringLiteral("Elfogad"), this);
    aElfogad->setObjectName(QStringLiteral("aElfogad"));
    aElfogad->setToolTip(QStringLiteral("Elfogad (Enter)"));
    aBezar = new QAction(QStringLiteral("Bezár"), this);
    aBezar->setObjectName(QStringLiteral("aBezar"));
    aBezar->setShortcut(QKeySequence(Qt::Key_Escape));
    // ujMuvelet inserts new actions before this separator, so they come to the left of the shared
    // search, accept and close actions.
    m_elvalaszto = ToolBar1->addSeparator();
    ToolBar1->addAction(aKeres);
    ToolBar1->addAction(aElfogad);
    ToolBar1->addAction(aBezar);

    Lista = new ListaNezet(Qry, QStringLiteral("DBGrid1"), this);
    modell = Lista->modell();
    Edit1 = Lista->kereso();
    DBGrid1 = Lista->racs();
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont felkover = Panel1->font();
    felkover.setBold(true);
    Panel1->setFont(felkover);
    Panel1->hide();
    Lista->fejSor()->addWidget(Panel1, 1);
    Lista->fejSor()->addStretch(0); // keeps the search box at the left while the title panel is hidden
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(aKeres);
    DBGrid1->addAction(aElfogad);
    DBGrid1->addAction(aBezar);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    // The view's own position label moves into the status bar; the view keeps writing the position
    // text into it.
    StatusBar1Panel0 = Lista->allapot();
    StatusBar1->addWidget(StatusBar1Panel0);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addWidget(Lista, 1);
    l->addWidget(StatusBar1);
    resize(560, 420);

    // The window starts outside pick mode, so aElfogad stays hidden and disabled until
    // setValasztas(true) is called.
    setValasztas(false);
    muvelet(aKeres, [this] { Edit1->setFocus(Qt::ShortcutFocusReason); });
    muvelet(aElfogad, this, &ListaAblak::aElfogadExecute);
    muvelet(aBezar, this, &QDialog::reject);

    connect(Lista, &ListaNezet::keresoValtozott, this, [this] { Edit1Change(); });
    connect(Lista, &ListaNezet::cimKattintas, this, [this](int oszlop) { DBGrid1TitleClick(oszlop); });
    connect(Lista, &ListaNezet::duplaKattintas, this, [this] { enterLenyomva(false); });
    connect(Lista, &ListaNezet::enter, this, [this](bool dobozban) { enterLenyomva(dobozban); });
}

// Enter in the box or the grid and a double click all end here. The flag is not used, and nothing
// happens when there is no default action.
void ListaAblak::enterLenyomva(bool) {
    if (QAction* a = alapMuvelet()) a->trigger();
}

ListaAblak::~ListaAblak() = default;

void ListaAblak::setOszlopok(const QList<Oszlop>& oszlopok, int levonas) {
    Lista->setOszlopok(oszlopok, levonas);
}

void ListaAblak::setKepesOszlop(const QString& mezo, const QString& igen) {
    Lista->setKepesOszlop(mezo, igenKep(), nemKep(), igen);
}

// Draws a 16x16 green tick on a transparent background: a rounded 2.4-pixel stroke from (3, 8.5)
// to (6.5, 12) and on to (13, 4).
QPixmap ListaAblak::igenKep() {
    QPixmap kep(16, 16);
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath pipa;
    pipa.moveTo(3, 8.5);
    pipa.lineTo(6.5, 12);
    pipa.lineTo(13, 4);
    p.drawPath(pipa);
    return kep;
}

// Draws a 16x16 grey cross on a transparent background, made of two 1.6-pixel diagonals between
// 4.5 and 11.5.
QPixmap ListaAblak::nemKep() {
    QPixmap kep(16, 16);
    kep.fill(Qt::transparent);
    QPainter p(&kep);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return kep;
}

void ListaAblak::setKereso(const QString& alapFeltetel, const QString& keresoMezok) {
    m_alapFeltetel = alapFeltetel;
    m_keresoMezok = keresoMezok;
}

void ListaAblak::setCimPanel(const QString& szoveg) {
    Panel1->setText(szoveg);
    // An empty text hides the panel; the stretch added in the constructor then keeps the search
    // box at the left.
    Panel1->setVisible(!szoveg.isEmpty());
}

void ListaAblak::setValasztas(bool valasztas) {
    m_valasztas = valasztas;
    aElfogad->setVisible(valasztas);
    aElfogad->setEnabled(valasztas);
}

QAction* ListaAblak::ujMuvelet(const QString& nev, const QString& felirat, const QKeySequence& gyorsbillentyu,
                               const QString& sugo) {
    auto* a = new QAction(felirat, this);
    a->setObjectName(nev);
    if (!gyorsbillentyu.isEmpty()) a->setShortcut(gyorsbillentyu);
    a->setToolTip(sugo.isEmpty() ? felirat : sugo);
    // The action goes before the separator on the tool bar and before aKeres in the grid's menu,
    // so a window's own actions come first in both.
    ToolBar1->insertAction(m_elvalaszto, a);
    DBGrid1->insertAction(aKeres, a);
    return a;
}

QAction* ListaAblak::masolMuvelet() {
    // The action is created on the first call only; later calls return the same action, so it is
    // connected once.
    if (m_masol) return m_masol;
    m_masol =
        ujMuvelet(QStringLiteral("aMasol"), QStringLiteral("Másol"), QKeySequence(Qt::CTRL | Qt::Key_C));
    // The grid and the search box would take Ctrl+C for themselves.
    m_masol->setShortcutContext(Qt::WidgetShortcut);
    DBGrid1->addAction(m_masol);
    // A widget-context shortcut fires only for a widget that holds the action, so the action is
    // added to both the grid and the search box.
    Edit1->addAction(m_masol);
    muvelet(m_masol, this, &ListaAblak::aMasolExecute);
    // Remembers the column of the last clicked cell, which masolandoOszlop prefers to the sort
    // column.
    connect(DBGrid1, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { m_kattintottOszlop = index.column(); });
    return m_masol;
}

int ListaAblak::masolandoOszlop() const {
    if (m_kattintottOszlop >= 0) return m_kattintottOszlop;
    // Before any click, the sort field's column is used; a result below 0 becomes column 0.
    return qMax(0, modell->mezoOszlop(m_rendezesMezo));
}

void ListaAblak::aMasolExecute() {
    QString szoveg;
    // With the search box focused, only its selected text is copied. Otherwise the current row's
    // value in the chosen column is copied, and nothing on an empty data set.
    if (Edit1->hasFocus()) {
        szoveg = Edit1->selectedText();
    } else {
        if (Qry->ures()) return;
        szoveg = Seged::VarSzoveg(Qry->mezo(modell->oszlopMezo(masolandoOszlop())));
    }
    // An empty value leaves the clipboard as it was.
    if (!szoveg.isEmpty()) QApplication::clipboard()->setText(szoveg);
}

QAction* ListaAblak::alapMuvelet() const {
    if (m_valasztas) return aElfogad;
    // Only direct children are searched; actions from ujMuvelet have this window as parent, so an
    // action named aSzerkeszt made there is found.
    return findChild<QAction*>(QStringLiteral("aSzerkeszt"), Qt::FindDirectChildrenOnly);
}

QVariant ListaAblak::valaszt(const QVariant& kulcs) {
    // Cleared first, so a cancelled run leaves an empty record instead of the previous pick.
    m_valasztott = QSqlRecord();
    if (!Qry->aktiv()) Qry->nyit();
    // An invalid or NULL key, or a data set without a key field, leaves the cursor where opening
    // put it.
    if (kulcs.isValid() && !kulcs.isNull() && !Qry->kulcsMezo().isEmpty())
        Qry->keres(Qry->kulcsMezo(), kulcs);

    QVariant eredmeny;
    if (exec() == QDialog::Accepted) {
        m_valasztott = Qry->rekord();
        const QString kulcsMezo = Qry->kulcsMezo();
        eredmeny = !kulcsMezo.isEmpty() && !Qry->ures() ? Qry->mezo(kulcsMezo) : QVariant();
        // Accepted without a row or key: a valid NULL, told apart from "not accepted".
        if (!eredmeny.isValid()) eredmeny = QVariant(QMetaType::fromType<int>());
    }
    // The data set is closed after accept and cancel alike; the accepted record was copied before
    // this.
    Qry->zar();
    return eredmeny;
}

int ListaAblak::Valaszt(int kulcs) {
    const QVariant k = valaszt(kulcs);
    // An invalid result (the window was not accepted) becomes -1; the valid NULL of an accept
    // without a key goes through Seged::VarEgesz.
    return k.isValid() ? Seged::VarEgesz(k) : -1;
}

void ListaAblak::aElfogadExecute() {
    if (!m_valasztas) return;
    if (elfogadhato()) accept();
}

bool ListaAblak::elfogadhato() {
    // An empty data set cannot be accepted: the message set by setNincsSorUzenet is shown and the
    // dialog stays open.
    if (Qry->ures()) {
        Seged::HibaUzenet(m_nincsSorUzenet, this);
        return false;
    }
    return true;
}

void ListaAblak::Edit1Change() {
    const QString szoveg = Edit1->text();
    // With search fields, the filter is rebuilt and the data set reopened. For example, typing
    // "ab" sets m_alapFeltetel followed by KeresoFeltetel(m_keresoMezok, "ab", true). Without
    // search fields the rows stay as they are.
    if (!m_keresoMezok.isEmpty()) {
        Qry->zar();
        Qry->feltetel(m_alapFeltetel + Seged::KeresoFeltetel(m_keresoMezok, szoveg, true));
        Qry->nyit();
    }
    // Either way, the cursor then moves to a row whose search field (or the sort field, when none
    // is set) starts with the text; ugrikElotag does nothing for an empty field or text.
    Lista->ugrikElotag(m_keresesMezo.isEmpty() ? m_rendezesMezo : m_keresesMezo, szoveg);
}

void ListaAblak::DBGrid1TitleClick(int oszlop) {
    const QString mezo = Lista->oszlopMezo(oszlop);
    // Columns without a field cannot be sorted.
    if (mezo.isEmpty()) return;
    m_rendezesMezo = mezo;
    // A field name that is not a plain identifier is quoted before it becomes the sort order.
    Qry->rendezes(SqlAzonosito::egyszeru(mezo) ? mezo : SqlAzonosito::idez(mezo));
    // Read again in the new order, on the same row (by the key field).
    Qry->frissit();
    // Marks the new column in the sort colour and returns focus to the search box for typing.
    Seged::RendezettOszlop(DBGrid1, oszlop);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void ListaAblak::frissitKulcsra(const QVariant& kulcs) {
    if (Qry->aktiv())
        Qry->frissit();
    else
        Qry->nyit();
    if (kulcs.isValid() && !kulcs.isNull() && !Qry->kulcsMezo().isEmpty())
        Qry->keres(Qry->kulcsMezo(), kulcs);
}

void ListaAblak::showEvent(QShowEvent* e) {
    FormAlap::showEvent(e);
    // With an unset or unknown sort field, the first column is marked, provided the model has any
    // columns.
    int oszlop = modell->mezoOszlop(m_rendezesMezo);
    if (oszlop < 0 && modell->columnCount() > 0) oszlop = 0;
    Seged::RendezettOszlop(DBGrid1, oszlop);
    Lista->szelessegek();
    // isVisibleTo(this) sends the focus to the grid when a derived window has hidden the search
    // box.
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus(Qt::OtherFocusReason);
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void ListaAblak::ctrlEnter() {
    if (QAction* a = alapMuvelet()) a->trigger();
}
