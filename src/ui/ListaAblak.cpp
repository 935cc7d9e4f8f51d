#include "ui/ListaAblak.h"

#include "core/Adathalmaz.h"
#include "core/AdathalmazModell.h"
#include "core/KozosDB.h"
#include "core/Seged.h"
#include "ui/SegedUi.h"
#include "core/SqlAzonosito.h"

#include <QAction>
#include <QApplication>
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

namespace {

// A character typed in the grid that goes back to the search box (already lower-cased).
bool keresoBetu(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z')) return true;
    return QStringView(u"áéíóőöúűü").contains(c);
}

bool enterGomb(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Draws a picture in place of the text of a flag column.
class KepDelegate : public QStyledItemDelegate {
public:
    KepDelegate(const QString& igen, QObject* parent) : QStyledItemDelegate(parent), m_igen(igen) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool igen = opt.text == m_igen;
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        const QPixmap kep = igen ? ListaAblak::igenKep() : ListaAblak::nemKep();
        const QSize meret = kep.deviceIndependentSize().toSize();
        QRect cel(QPoint(0, 0), meret);
        cel.moveCenter(option.rect.center());
        painter->drawPixmap(cel, kep);
    }

private:
    QString m_igen;
};

} // namespace

ListaAblak::ListaAblak(const QString& formNev, QWidget* parent) : FormAlap(formNev, parent, true) {
    Qry = new Adathalmaz(this);
    modell = new AdathalmazModell(Qry, this);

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
    m_elvalaszto = ToolBar1->addSeparator();
    ToolBar1->addAction(aKeres);
    ToolBar1->addAction(aElfogad);
    ToolBar1->addAction(aBezar);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Keresés"));
    Edit1->setClearButtonEnabled(true);
    Edit1->setMinimumWidth(200);
    Edit1->setMaximumWidth(320);
    // Enter in the search box accepts or edits (eventFilter), it does not move on.
    FormViselkedes::enterMarad(Edit1);
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont felkover = Panel1->font();
    felkover.setBold(true);
    Panel1->setFont(felkover);
    Panel1->hide();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(modell);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->setAlternatingRowColors(false);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addAction(aKeres);
    DBGrid1->addAction(aElfogad);
    DBGrid1->addAction(aBezar);
    modell->kovet(DBGrid1->selectionModel());

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1Panel0 = new QLabel(StatusBar1);
    StatusBar1Panel0->setObjectName(QStringLiteral("StatusBar1Panel0"));
    StatusBar1Panel0->setMinimumWidth(100);
    StatusBar1->addWidget(StatusBar1Panel0);

    auto* fej = new QHBoxLayout;
    fej->setContentsMargins(6, 4, 6, 4);
    fej->addWidget(Edit1);
    fej->addWidget(Panel1, 1);
    fej->addStretch(0); // keeps the search box at the left while the title panel is hidden
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(ToolBar1);
    l->addLayout(fej);
    l->addWidget(DBGrid1, 1);
    l->addWidget(StatusBar1);
    resize(560, 420);

    setValasztas(false);
    muvelet(aKeres, [this] { Edit1->setFocus(Qt::ShortcutFocusReason); });
    muvelet(aElfogad, this, &ListaAblak::aElfogadExecute);
    muvelet(aBezar, this, &QDialog::reject);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int oszlop) { DBGrid1TitleClick(oszlop); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (QAction* a = alapMuvelet()) a->trigger();
    });
    connect(Qry, &Adathalmaz::mozgott, this, &ListaAblak::pozicioFrissit);
    connect(Qry, &Adathalmaz::bezarva, this, &ListaAblak::pozicioFrissit);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    // The viewport changes width also when the vertical scroll bar comes or goes.
    DBGrid1->viewport()->installEventFilter(this);
    pozicioFrissit();
}

ListaAblak::~ListaAblak() = default;

void ListaAblak::setOszlopok(const QList<Oszlop>& oszlopok, int levonas) {
    m_oszlopok = oszlopok;
    m_levonas = levonas;
    QStringList mezok, cimek;
    for (const Oszlop& o : oszlopok) {
        mezok << o.mezo;
        cimek << o.cim;
    }
    modell->setOszlopok(mezok, cimek);
    kepesOszlopokBeallit();
    oszlopSzelessegek();
}

void ListaAblak::setKepesOszlop(const QString& mezo, const QString& igen) {
    m_kepesMezok.append({mezo, igen});
    kepesOszlopokBeallit();
}

void ListaAblak::kepesOszlopokBeallit() {
    for (int c = 0; c < modell->columnCount(); ++c) {
        QAbstractItemDelegate* regi = DBGrid1->itemDelegateForColumn(c);
        DBGrid1->setItemDelegateForColumn(c, nullptr);
        delete regi;
    }
    for (const auto& [mezo, igen] : std::as_const(m_kepesMezok)) {
        const int c = modell->mezoOszlop(mezo);
        if (c >= 0) DBGrid1->setItemDelegateForColumn(c, new KepDelegate(igen, DBGrid1));
    }
}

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
    ToolBar1->insertAction(m_elvalaszto, a);
    DBGrid1->insertAction(aKeres, a);
    return a;
}

QAction* ListaAblak::alapMuvelet() const {
    if (m_valasztas) return aElfogad;
    return findChild<QAction*>(QStringLiteral("aSzerkeszt"), Qt::FindDirectChildrenOnly);
}

QVariant ListaAblak::valaszt(const QVariant& kulcs) {
    m_valasztott = QSqlRecord();
    if (!Qry->aktiv()) Qry->nyit();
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
    Qry->zar();
    return eredmeny;
}

int ListaAblak::Valaszt(int kulcs) {
    const QVariant k = valaszt(kulcs);
    return k.isValid() ? Seged::VarEgesz(k) : -1;
}

void ListaAblak::aElfogadExecute() {
    if (!m_valasztas) return;
    if (elfogadhato()) accept();
}

bool ListaAblak::elfogadhato() {
    if (Qry->ures()) {
        Seged::HibaUzenet(m_nincsSorUzenet, this);
        return false;
    }
    return true;
}

void ListaAblak::Edit1Change() {
    const QString szoveg = Edit1->text();
    if (!m_keresoMezok.isEmpty()) {
        Qry->zar();
        Qry->feltetel(m_alapFeltetel + Seged::KeresoFeltetel(m_keresoMezok, szoveg, true));
        Qry->nyit();
    }
    const QString mezo = m_keresesMezo.isEmpty() ? m_rendezesMezo : m_keresesMezo;
    // Not finding the text is no failure: the cursor stays where it is.
    if (!mezo.isEmpty() && Qry->aktiv() && Qry->mezoIndex(mezo) >= 0) Qry->keresElotag(mezo, szoveg);
}

void ListaAblak::DBGrid1TitleClick(int oszlop) {
    const QString mezo = modell->oszlopMezo(oszlop);
    if (mezo.isEmpty()) return;
    m_rendezesMezo = mezo;
    Qry->rendezes(SqlAzonosito::egyszeru(mezo) ? mezo : SqlAzonosito::idez(mezo));
    // Read again in the new order, on the same row (by the key field).
    Qry->frissit();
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

void ListaAblak::oszlopSzelessegek() {
    const int szabad = DBGrid1->width() - m_levonas;
    for (int c = 0; c < m_oszlopok.size() && c < modell->columnCount(); ++c) {
        const Oszlop& o = m_oszlopok[c];
        if (o.arany > 0)
            DBGrid1->setColumnWidth(c, qMax(20, int(szabad * o.arany)));
        else if (o.szelesseg > 0)
            DBGrid1->setColumnWidth(c, o.szelesseg);
    }
}

void ListaAblak::pozicioFrissit() {
    StatusBar1Panel0->setText(KozosDB::PozicioSzoveg(*Qry));
}

void ListaAblak::showEvent(QShowEvent* e) {
    FormAlap::showEvent(e);
    int oszlop = modell->mezoOszlop(m_rendezesMezo);
    if (oszlop < 0 && modell->columnCount() > 0) oszlop = 0;
    Seged::RendezettOszlop(DBGrid1, oszlop);
    oszlopSzelessegek();
    if (Edit1->isVisibleTo(this))
        Edit1->setFocus(Qt::OtherFocusReason);
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void ListaAblak::ctrlEnter() {
    if (QAction* a = alapMuvelet()) a->trigger();
}

bool ListaAblak::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::Resize) {
        oszlopSzelessegek();
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != Edit1 && watched != DBGrid1))
        return FormAlap::eventFilter(watched, event);

    auto* ke = static_cast<QKeyEvent*>(event);
    if (enterGomb(ke)) {
        if (QAction* a = alapMuvelet()) a->trigger();
        return true;
    }
    if (watched == Edit1) {
        const bool modosito = (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
        switch (ke->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (modosito) break;
            DBGrid1->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            break;
        }
        return false;
    }
    // In the grid: a letter or digit goes back to the search box and starts a new search.
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = ke->text();
    if (t.size() != 1 || !Edit1->isVisibleTo(this)) return false;
    const QChar c = t.at(0).toLower();
    if (!keresoBetu(c)) return false;
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->setText(QString(c));
    Edit1->end(false);
    return true;
}
