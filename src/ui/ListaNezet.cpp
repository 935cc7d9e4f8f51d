/*
 * Puts a search box, a grid and a position label together over a row source, and turns key and
 * mouse input into signals for the owning window. The model reads rows from the source. The
 * delegate paints rows with the owner's colour function and replaces flag values with pictures,
 * and the header shortens long titles. Key presses, search-text signals and position updates are
 * handled only while the view follows the source (kovet). A window can swap in its own search box
 * or status label, after which the view's own one is deleted.
 */
#include "ui/ListaNezet.h"

#include "core/KozosDB.h"
#include "core/ListaModell.h"
#include "core/SorForras.h"
#include "ui/FormViselkedes.h"
#include "ui/SegedUi.h"

#include <QApplication>
#include <QHash>
#include <QHBoxLayout>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// True for Return or keypad Enter with no modifier. The keypad flag alone is ignored, so
// Shift+Enter or Ctrl+Enter do not count.
bool enterGomb(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The one delegate of a list: the owner's row colours, and pictures in place of flag texts.
class ListaNezet::Rajzolo : public QStyledItemDelegate {
public:
    struct Kep {
        QPixmap igen;
        QPixmap nem;
        QString igenErtek;
        Qt::Alignment igazitas;
    };

    Rajzolo(ListaNezet* nezet) : QStyledItemDelegate(nezet->racs()), m_nezet(nezet) {}

    SorFesto festo;
    QHash<QString, Kep> kepek; // by field name, lower case

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // Colours come only from a painter that has been set, and only for rows the source has
        // available; otherwise the style's defaults are used.
        if (festo && m_nezet->forras()->elerheto(index.row())) {
            const bool kijelolt = o.state & QStyle::State_Selected;
            const bool rendezett = Seged::RendezettOszlopa(m_nezet->racs()) == index.column();
            const Szinek sz = festo(index.row(), kijelolt, rendezett);
            if (sz.hatter.isValid()) o.backgroundBrush = sz.hatter;
            if (sz.szoveg.isValid()) {
                o.palette.setColor(QPalette::Text, sz.szoveg);
                // HighlightedText is set as well, so a selected row keeps the painter's text
                // colour.
                o.palette.setColor(QPalette::HighlightedText, sz.szoveg);
            }
        }
        // Picture columns are looked up by the lower-cased field name, so the case used in
        // setKepesOszlop does not matter.
        const auto kep = kepek.constFind(m_nezet->oszlopMezo(index.column()).toLower());
        if (kep != kepek.cend()) {
            o.text.clear();
            // Without the display feature, the style paints only background, selection and focus,
            // leaving the cell free for the picture.
            o.features &= ~QStyleOptionViewItem::HasDisplay;
        }
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
        if (kep == kepek.cend()) return;
        // The edit value is compared as text: with igenErtek "I", the value "I" shows the first
        // pixmap and any other value the second.
        const QPixmap& p = index.data(Qt::EditRole).toString() == kep->igenErtek ? kep->igen : kep->nem;
        QSize meret = p.deviceIndependentSize().toSize();
        // The picture only ever shrinks: a 16x16 pixmap in a 12-pixel-high cell becomes 12x12, and
        // in a taller cell it stays 16x16.
        meret.scale(meret.boundedTo(option.rect.size()), Qt::KeepAspectRatio);
        const QRect cel =
            QStyle::alignedRect(Qt::LeftToRight, kep->igazitas, meret, option.rect.adjusted(1, 0, 0, 0));
        painter->drawPixmap(cel, p);
    }

private:
    ListaNezet* m_nezet;
};

// Column titles that do not fit are shortened at their end with an ellipsis; the style would only
// clip them.
class ListaNezet::Fejlec : public QHeaderView {
public:
    explicit Fejlec(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        const int margo = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
        // The room for the text is the section width less one margin on each side, never below 0;
        // an 80-pixel section with a 4-pixel margin elides to 72 pixels.
        opt.text = opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, qMax(0, rect.width() - 2 * margo));
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }
};

ListaNezet::ListaNezet(SorForras* forras, const QString& racsNev, QWidget* parent)
    : QWidget(parent), m_forras(forras) {
    // The object name comes from the grid name: "DBGrid1" gives "lista_DBGrid1".
    setObjectName(QStringLiteral("lista_") + racsNev);
    m_modell = new ListaModell(forras, this);

    m_sajatKereso = new QLineEdit(this);
    m_sajatKereso->setObjectName(QStringLiteral("Edit1"));
    m_sajatKereso->setPlaceholderText(QStringLiteral("Keresés"));
    m_sajatKereso->setClearButtonEnabled(true);
    m_sajatKereso->setMinimumWidth(200);
    m_sajatKereso->setMaximumWidth(320);

    m_racs = new QTableView(this);
    m_racs->setObjectName(racsNev);
    m_racs->setModel(m_modell);
    m_racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_racs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_racs->setTabKeyNavigation(false);
    m_racs->setAlternatingRowColors(false);
    m_racs->setWordWrap(false);
    m_racs->setTextElideMode(Qt::ElideRight);
    m_racs->verticalHeader()->hide();
    m_racs->setHorizontalHeader(new Fejlec(m_racs));
    QHeaderView* fej = m_racs->horizontalHeader();
    fej->setSectionsClickable(true);
    fej->setHighlightSections(false);
    fej->setStretchLastSection(false);
    // Titles start at the left and are shortened at their end, never cut on both sides.
    fej->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fej->setTextElideMode(Qt::ElideRight);
    m_rajzolo = new Rajzolo(this);
    m_racs->setItemDelegate(m_rajzolo);
    // Row heights follow the grid font; eventFilter sets them again whenever the font changes.
    sorMagassag();

    m_sajatAllapot = new QLabel(this);
    m_sajatAllapot->setObjectName(QStringLiteral("StatusBar1Panel0"));
    m_sajatAllapot->setMinimumWidth(100);

    m_fej = new QHBoxLayout;
    m_fej->setContentsMargins(6, 4, 6, 4);
    m_fej->addWidget(m_sajatKereso);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addLayout(m_fej);
    l->addWidget(m_racs, 1);
    l->addWidget(m_sajatAllapot);

    // Clicks on columns without a field emit nothing; other clicks send the column, its field and
    // its title.
    connect(fej, &QHeaderView::sectionClicked, this, [this](int oszlop) {
        const QString mezo = oszlopMezo(oszlop);
        if (mezo.isEmpty()) return;
        Q_EMIT cimKattintas(oszlop, mezo, m_modell->headerData(oszlop, Qt::Horizontal).toString());
    });
    connect(m_racs, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT duplaKattintas(); });
    // The position label follows cursor moves and the closing of the source, but only while the
    // view is following.
    connect(m_forras, &SorForras::mozgott, this, [this] {
        if (m_kovet) pozicioFrissit();
    });
    connect(m_forras, &SorForras::bezarva, this, [this] {
        if (m_kovet) pozicioFrissit();
    });
    m_racs->installEventFilter(this);
    // The viewport changes width also when the vertical scroll bar comes or goes.
    m_racs->viewport()->installEventFilter(this);
    // Wires up the view's own box and label first; the owner may replace them later.
    setKeresoMezo(m_sajatKereso);
    m_allapot = m_sajatAllapot;
    kovet(true);
}

ListaNezet::~ListaNezet() = default;

void ListaNezet::setOszlopok(const QList<ListaOszlop>& oszlopok, int levonas, bool utolsoMarad) {
    // Stored for szelessegek, which applies them again on each viewport resize.
    m_oszlopok = oszlopok;
    m_levonas = levonas;
    m_utolsoMarad = utolsoMarad;
    QStringList mezok, cimek;
    for (const ListaOszlop& o : oszlopok) {
        mezok << o.mezo;
        cimek << o.cim;
    }
    m_modell->setOszlopok(mezok, cimek);
    szelessegek();
}

void ListaNezet::setKepesOszlop(const QString& mezo, const QPixmap& igen, const QPixmap& nem,
                                const QString& igenErtek) {
    // Flag pictures sit in the middle of their cell; the reservation mark of the item lists at the
    // cell's top left (a column of its own that is just wide enough).
    const Qt::Alignment igazitas =
        mezo == QLatin1String("elojegyez") ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter;
    // A second call for the same field replaces that field's picture set.
    m_rajzolo->kepek.insert(mezo.toLower(), {igen, nem, igenErtek, igazitas});
    m_racs->viewport()->update();
}

bool ListaNezet::kepesOszlop(int oszlop) const {
    return m_rajzolo->kepek.contains(oszlopMezo(oszlop).toLower());
}

void ListaNezet::setSorFesto(SorFesto festo) {
    m_rajzolo->festo = std::move(festo);
    m_racs->viewport()->update();
}

ListaNezet::Szinek ListaNezet::sorSzinei(int sor, bool kijelolt) const {
    // Gives a row's colours as the painter returns them outside the sort column, or empty colours
    // when no painter is set.
    if (!m_rajzolo->festo) return {};
    return m_rajzolo->festo(sor, kijelolt, false);
}

void ListaNezet::setKeresoMezo(QLineEdit* doboz) {
    // The old box loses the filter and every connection to this view before the new box is wired
    // up.
    if (m_kereso) {
        m_kereso->removeEventFilter(this);
        disconnect(m_kereso, nullptr, this, nullptr);
    }
    // A window that brings its own box (or wants none) has no use for the view's.
    if (doboz != m_sajatKereso) {
        // Once replaced, the view's own box is deleted for good, and later calls cannot bring it
        // back.
        delete m_sajatKereso;
        m_sajatKereso = nullptr;
    }
    m_kereso = doboz;
    // With nullptr the view has no search box, so box keys and text signals stop.
    if (!doboz) return;
    // Enter in the search box is the list's (go to the item, accept, edit), not "next field".
    FormViselkedes::enterMarad(doboz);
    doboz->installEventFilter(this);
    connect(doboz, &QLineEdit::textChanged, this, [this](const QString& szoveg) {
        if (m_kovet) Q_EMIT keresoValtozott(szoveg);
    });
}

void ListaNezet::setAllapotCimke(QLabel* cimke) {
    // Same pattern as the search box: the own label is deleted once another label (or none) is
    // set, and a new label shows the position at once while following.
    if (cimke != m_sajatAllapot) {
        delete m_sajatAllapot;
        m_sajatAllapot = nullptr;
    }
    m_allapot = cimke;
    if (m_kovet) pozicioFrissit();
}

void ListaNezet::kovet(bool igen) {
    m_kovet = igen;
    // Following hands the grid's selection model to the model. With false, the model gets none,
    // and keys, search-text signals and position updates are ignored until following resumes.
    m_modell->kovet(igen ? m_racs->selectionModel() : nullptr);
    if (igen) pozicioFrissit();
}

void ListaNezet::pozicioFrissit() {
    if (m_allapot) m_allapot->setText(KozosDB::PozicioSzoveg(*m_forras));
}

QString ListaNezet::oszlopMezo(int oszlop) const {
    return m_modell->oszlopMezo(oszlop);
}

void ListaNezet::szelessegek() {
    // The grid width minus levonas is shared out. For example, width 600, levonas 20 and share
    // 0.25 give lround(580 * 0.25) = 145 pixels, and a column never gets less than 20.
    const int w = m_racs->width();
    for (int c = 0; c < m_oszlopok.size() && c < m_modell->columnCount(); ++c) {
        // With utolsoMarad, the last listed column keeps whatever width it has.
        if (m_utolsoMarad && c == m_oszlopok.size() - 1) break;
        const ListaOszlop& o = m_oszlopok[c];
        // A column with share 0 and a fixed width gets that width; with both 0 the column is left
        // alone.
        if (o.arany > 0)
            m_racs->setColumnWidth(c, qMax(20, int(std::lround((w - m_levonas) * o.arany))));
        else if (o.szelesseg > 0)
            m_racs->setColumnWidth(c, o.szelesseg);
    }
}

void ListaNezet::rendezettOszlop(const QString& mezo) {
    Seged::RendezettOszlop(m_racs, m_modell->mezoOszlop(mezo));
}

bool ListaNezet::ugrikElotag(const QString& mezo, const QString& szoveg) {
    // Returns false without a field or text, on a closed source or for an unknown field; otherwise
    // the source's own prefix search decides.
    if (mezo.isEmpty() || szoveg.isEmpty() || !m_forras->aktiv() || m_forras->mezoIndex(mezo) < 0)
        return false;
    return m_forras->keresElotag(mezo, szoveg);
}

bool ListaNezet::gepelesBetu(const QString& szoveg) {
    // Exactly one character counts, compared in lower case: digits, ASCII letters and the listed
    // accented letters, so "Ő" passes and "-" does not.
    if (szoveg.size() != 1) return false;
    const QChar c = szoveg.at(0).toLower();
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
        return true;
    return QStringView(u"áéíóöőúüű").contains(c);
}

void ListaNezet::sorMagassag() {
    // The minimum is the font height plus 2 and the default plus 6, so 16-pixel text gives 18 and
    // 22.
    m_racs->verticalHeader()->setMinimumSectionSize(m_racs->fontMetrics().height() + 2);
    m_racs->verticalHeader()->setDefaultSectionSize(m_racs->fontMetrics().height() + 6);
}

bool ListaNezet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_racs->viewport()) {
        if (event->type() == QEvent::Resize) szelessegek();
        return false;
    }
    if (watched == m_racs && event->type() == QEvent::FontChange) {
        sorMagassag();
        return false;
    }
    // Only key presses are left here, and only while following; all other events go on unchanged.
    if (event->type() != QEvent::KeyPress || !m_kovet) return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched == m_kereso) return dobozKulcs(ke);
    if (watched == m_racs) return racsKulcs(ke);
    return false;
}

bool ListaNezet::dobozKulcs(QKeyEvent* e) {
    if (enterGomb(e)) {
        Q_EMIT enter(true);
        return true;
    }
    // Any modifier other than the keypad flag leaves the key to the box, so Shift+Up still selects
    // text.
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The press is swallowed and only moves the focus, so the grid's cursor moves with the
        // next press.
        m_racs->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

bool ListaNezet::racsKulcs(QKeyEvent* e) {
    if (enterGomb(e)) {
        Q_EMIT enter(false);
        return true;
    }
    // A letter or digit goes back to the search box and starts a new search there.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Shift is allowed so that capitals count, and the box must be visible in the window.
    if (!m_kereso || !m_kereso->isVisibleTo(window()) || !gepelesBetu(e->text())) return false;
    const QString betu = e->text().toLower();
    m_kereso->setFocus(Qt::OtherFocusReason);
    // Replacing the text emits textChanged, so keresoValtozott starts a new search; Shift+B in the
    // grid puts "b" in the box.
    m_kereso->setText(betu);
    m_kereso->setCursorPosition(int(betu.size()));
    return true;
}
