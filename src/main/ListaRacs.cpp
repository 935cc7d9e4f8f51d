/*
 * Describes the six main-window grid layouts and the grid widget that applies them. RacsLeirasa
 * builds the layout table once. ListaRacs reads its slot's layout to set the model's fields and
 * titles, the column widths and the delegate. TetelRajzolo colours item cells from each row's
 * polcon and dat_visszakell fields and draws the reservation mark. A typed letter or digit leaves
 * the grid through gepeles, and a title click leaves through cimKattintas with the field and its
 * title.
 */
#include "main/ListaRacs.h"

#include "core/Adathalmaz.h"
#include "core/AdathalmazModell.h"
#include "ui/SegedUi.h"
#include "main/Ikonok.h"

#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace {
// Puts the reservation column (fixed at 24 px) and the inventory-number column in front of every
// item grid's columns, then hands out the shares. aranyok[0] goes to the inventory column (index
// 1) and the rest follow in order, so the reservation column never gets a share. Extra shares are
// ignored, and columns beyond them keep 0. For example, the book grid has 10 columns and 9 shares,
// which cover indexes 1..9.
QList<RacsOszlop> tetelOszlopok(const QList<RacsOszlop>& tobbi, const QList<double>& aranyok) {
    QList<RacsOszlop> o{{QStringLiteral("elojegyez"), QStringLiteral("!"), 0, 24},
                        {QStringLiteral("konyvstr"), QStringLiteral("Leltári szám"), 0, 0}};
    o += tobbi;
    for (int i = 1; i < o.size() && i - 1 < aranyok.size(); ++i)
        o[i].arany = aranyok[i - 1];
    return o;
}

// A column with its field and title and no share yet; tetelOszlopok or the members loop sets the
// share.
RacsOszlop m(const char* mezo, const char* cim) {
    return {QString::fromUtf8(mezo), QString::fromUtf8(cim), 0, 0};
}
} // namespace

const RacsLeiras& RacsLeirasa(int slot) {
    // Built on the first call only. The shares of each grid's columns add up to 1.0. DBGrid3 has
    // 10 columns but only 8 shares, so its last column gets none; its utolsoMarad flag makes
    // szelessegek leave that column's width alone.
    static const QList<RacsLeiras> leirasok = [] {
        QList<RacsLeiras> l;
        l.append({QStringLiteral("DBGrid1"), true, 68, false,
                  tetelOszlopok({m("isbn", "ISBN"), m("szerzo", "Szerző"), m("cim", "Cím"),
                                 m("mufaj_nev", "Műfaj"), m("kiado_nev", "Kiadó"),
                                 m("azonosito", "Saját azonosító"), m("targykor_nev", "Tárgykör"),
                                 m("ar_elad", "Ár")},
                                {0.08, 0.09, 0.14, 0.23, 0.10, 0.15, 0.05, 0.10, 0.06})});
        l.append({QStringLiteral("DBGrid3"), true, 68, true,
                  tetelOszlopok({m("szerkeszto", "Előadó"), m("cim", "Album címe"), m("szerzo", "Szerző"),
                                 m("mufaj_nev", "Műfaj"), m("nyelv_nev", "Hordozó"), m("kiado_nev", "Kiadó"),
                                 m("kiadas", "Kiadás"), m("ar_elad", "ár")},
                                {0.10, 0.20, 0.20, 0.10, 0.10, 0.10, 0.10, 0.10})});
        l.append(
            {QStringLiteral("DBGrid4"), true, 68, false,
             tetelOszlopok({m("cim", "Film címe"), m("szerzo", "Főszereplő(k)"),
                            m("targykor_nev", "Rendezte"), m("mufaj_nev", "Műfaj"),
                            m("minoseg_nev", "Hordozó"), m("nyelv_nev", "Nyelvi típus"), m("ar_elad", "ár")},
                           {0.10, 0.20, 0.20, 0.10, 0.10, 0.10, 0.10, 0.10})});
        l.append({QStringLiteral("DBGrid11"), true, 68, false,
                  tetelOszlopok({m("szerzo", "Szerző"), m("cim", "Cím"), m("hangszer", "Hangszer"),
                                 m("mufaj_nev", "Műfaj"), m("sorozat_nev", "Sorozat"), m("ar_elad", "ár")},
                                {0.10, 0.20, 0.20, 0.15, 0.15, 0.10, 0.10})});
        l.append({QStringLiteral("DBGrid12"), true, 68, false,
                  tetelOszlopok({m("cim", "Cím"), m("kiado_nev", "Kiadó"), m("kiadas", "évfolyam"),
                                 m("kotetszam", "év"), m("isbn", "ISSN")},
                                {0.10, 0.25, 0.25, 0.15, 0.15, 0.10})});
        RacsLeiras tagok{QStringLiteral("DBGrid10"),
                         false,
                         44,
                         false,
                         {m("ugyfel_nev", "Tag neve"), m("ugyfelkodstr", "Kártyaszám"),
                          m("telefon", "Telefon"), m("cimstr", "Cím"), m("dat_dijfizet", "Tagdíj fiz."),
                          m("dat_dijfizetve", "Ut.tagdíj fizetés"), m("ugyftipus_nev", "Tag.típus"),
                          m("osztaly", "Osztály"), m("db", "Kölcs.tételek")}};
        // One share for each of the nine member columns, taken by the same index. The members grid
        // has no fixed column, and levonas is 44 here instead of 68.
        const double aranyok[] = {0.20, 0.08, 0.10, 0.20, 0.10, 0.10, 0.09, 0.05, 0.08};
        for (int i = 0; i < tagok.oszlopok.size(); ++i)
            tagok.oszlopok[i].arany = aranyok[i];
        l.append(tagok);
        return l;
    }();
    // The slot is clamped, so -1 gives the book grid and 99 gives the members grid.
    return leirasok[qBound(0, slot, 5)];
}

// Only single-character text counts. It is lower-cased first, so 'Á' matches 'á'. Space,
// punctuation and control characters return false and go on to the normal key handling.
bool GepelesBetu(const QString& text) {
    if (text.size() != 1) return false;
    const QChar c = text.at(0).toLower();
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
        return true;
    return QStringLiteral("áéíóöőúüű").contains(c);
}

// ---- TetelRajzolo -----------------------------------------------------------------------------

TetelRajzolo::TetelRajzolo(AdathalmazModell* modell, QTableView* racs)
    : QStyledItemDelegate(racs), m_modell(modell), m_racs(racs) {}

// Only rows whose polcon is exactly "N" are coloured; any other value, empty included, leaves both
// colours invalid. With a due date of 10 March, on 10 March the row gets red text on light red,
// and on 9 March blue text on light blue. The sorted column keeps the grid's background but still
// gets the text colour.
TetelRajzolo::Szinek TetelRajzolo::sorSzinek(const QString& polcon, const QDate& visszakell, bool kijelolt,
                                             bool rendezettOszlop, const QDate& ma) {
    Szinek sz;
    if (polcon != QLatin1String("N")) return sz;
    if (kijelolt) {
        sz.szoveg = Qt::yellow;
        return sz;
    }
    // A lent item without a due date counts as overdue; one due today is overdue too.
    const bool lejart = !visszakell.isValid() || ma >= visszakell;
    if (!rendezettOszlop) sz.hatter = lejart ? lejartSzin() : kolcsonSzin();
    sz.szoveg = lejart ? QColor(Qt::red) : QColor(Qt::blue);
    return sz;
}

void TetelRajzolo::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const Adathalmaz* ds = m_modell->adathalmaz();
    const int row = index.row();
    // The field indexes are looked up by name for each cell. Without a polcon field nothing is
    // coloured. Without dat_visszakell an invalid date is passed, which counts as overdue.
    const int cPolcon = ds->mezoIndex(QStringLiteral("polcon"));
    const int cVissza = ds->mezoIndex(QStringLiteral("dat_visszakell"));
    const bool kijelolt = o.state & QStyle::State_Selected;
    if (cPolcon >= 0) {
        const Szinek sz =
            sorSzinek(ds->szoveg(row, cPolcon), cVissza >= 0 ? ds->ertek(row, cVissza).toDate() : QDate(),
                      kijelolt, Seged::RendezettOszlopa(m_racs) == index.column(), QDate::currentDate());
        if (sz.hatter.isValid()) o.backgroundBrush = sz.hatter;
        if (sz.szoveg.isValid()) {
            // The colour is set for both normal and highlighted text, so it holds whether or not
            // the cell is drawn as selected.
            o.palette.setColor(QPalette::Text, sz.szoveg);
            o.palette.setColor(QPalette::HighlightedText, sz.szoveg);
        }
    }
    // The cell background is drawn by the style with the text cleared, then the mark goes on top.
    // Only "I" means reserved. The mark's side is at most 16 pixels and shrinks for shorter rows.
    if (m_modell->oszlopMezo(index.column()) == QLatin1String("elojegyez")) {
        // The reservation mark instead of the flag's text.
        o.text.clear();
        QStyle* style = o.widget ? o.widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        const bool foglalt = index.data().toString() == QLatin1String("I");
        painter->drawPixmap(o.rect.left() + 1, o.rect.top(),
                            Ikonok::Elojegyzes(foglalt, qMin(16, o.rect.height())));
        return;
    }
    QStyle* style = o.widget ? o.widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
}

// ---- ListaRacs --------------------------------------------------------------------------------

ListaRacs::ListaRacs(int slot, Adathalmaz* adathalmaz, QWidget* parent) : QTableView(parent), m_slot(slot) {
    // The model shows only this layout's fields, in its order, under its titles.
    const RacsLeiras& l = leiras();
    setObjectName(l.nev);
    m_modell = new AdathalmazModell(adathalmaz, this);
    QStringList mezok, cimek;
    for (const RacsOszlop& o : l.oszlopok) {
        mezok << o.mezo;
        cimek << o.cim;
    }
    m_modell->setOszlopok(mezok, cimek);
    setModel(m_modell);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->hide();
    // The row height follows the font: its height plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    // Only item grids get the delegate; the members grid is drawn the default way.
    if (l.tetel) setItemDelegate(new TetelRajzolo(m_modell, this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const RacsLeiras& l = leiras();
        // A section number maps straight to a layout column, because the model's columns were
        // built from the same list.
        if (section >= 0 && section < l.oszlopok.size())
            Q_EMIT cimKattintas(l.oszlopok[section].mezo, l.oszlopok[section].cim);
    });
}

void ListaRacs::kovet(bool igen) {
    m_modell->kovet(igen ? selectionModel() : nullptr);
}

void ListaRacs::szelessegek() {
    const RacsLeiras& l = leiras();
    // The width counts the vertical scroll bar when it is visible, so the columns do not shift
    // when it appears.
    const int w = viewport()->width() + (verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0);
    for (int i = 0; i < l.oszlopok.size(); ++i) {
        const RacsOszlop& o = l.oszlopok[i];
        if (l.utolsoMarad && i == l.oszlopok.size() - 1) continue;
        // For example, with w = 1000, levonas 68 and a share of 0.23, the width is
        // lround(932·0.23) = 214. A column with no share still gets at least 20 pixels.
        const int width = o.fix > 0 ? o.fix : qMax(20, int(std::lround((w - l.levonas) * o.arany)));
        setColumnWidth(i, width);
    }
}

void ListaRacs::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    // The widths are recomputed after every resize so the shares follow the grid's width.
    szelessegek();
}

void ListaRacs::keyPressEvent(QKeyEvent* e) {
    // Ctrl and Alt combinations go to the table, so shortcuts still work there.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QTableView::keyPressEvent(e);
        return;
    }
    // A single plain letter or digit goes to the search box instead. Arrow and paging keys carry
    // no such text and reach the table's navigation.
    if (GepelesBetu(e->text())) {
        Q_EMIT gepeles(e->text().toLower());
        return;
    }
    QTableView::keyPressEvent(e);
}
