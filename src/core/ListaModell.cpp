/*
 * Adapts a SorForras to Qt's table model. Model columns map to source field numbers through
 * m_mezoIndex, and a model row is read from the source only when the view asks for it. The
 * source's signals drive the resets: the signal sent before a change opens one reset, opening or
 * closing rebuilds the column map and ends it, and rowCount reports 0 in between. kovet() ties a
 * selection model to the source's current row in both directions, and m_szinkron stops each side
 * from echoing the other's move.
 */
#include "core/ListaModell.h"

#include "core/Beall.h"
#include "core/Jelentes.h"
#include "core/SorForras.h"

#include <QItemSelectionModel>

ListaModell::ListaModell(SorForras* forras, QObject* parent) : QAbstractTableModel(parent), m_ds(forras) {
    // Several before-change signals may come before one open or close; the flag keeps
    // beginResetModel and endResetModel paired, one each.
    connect(m_ds, &SorForras::tartalomValtozikElotte, this, [this] {
        if (!m_reset) {
            m_reset = true;
            beginResetModel();
        }
    });
    auto vege = [this] {
        // The column map is rebuilt before the reset ends, so the view sees the new columns
        // together with the new rows.
        oszlopokFrissit();
        if (m_reset) {
            m_reset = false;
            endResetModel();
        }
    };
    connect(m_ds, &SorForras::megnyitva, this, vege);
    connect(m_ds, &SorForras::bezarva, this, vege);
    connect(m_ds, &SorForras::mozgott, this, &ListaModell::adathalmazMozgott);
    // Rows shown empty while a paged source had not read them yet are painted again.
    connect(m_ds, &SorForras::sorokErkeztek, this, [this] {
        // Which rows arrived is not known here, so the whole table is marked changed.
        if (rowCount() > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    oszlopokFrissit();
}

void ListaModell::setOszlopok(const QStringList& mezok, const QStringList& cimek) {
    // Wrapped in a reset because the number of columns may change. The reset clears the grid's
    // selection, so the current row is selected again below.
    beginResetModel();
    m_mezok = mezok;
    m_cimek = cimek;
    oszlopokFrissit();
    endResetModel();
    if (m_kijeloles) m_ds->setFeliratok(m_mezok, m_cimek);
    adathalmazMozgott();
}

// With no chosen fields the map is the identity over every source field; otherwise each name is
// looked up, and an unknown one gives -1, which data() shows empty.
void ListaModell::oszlopokFrissit() {
    m_mezoIndex.clear();
    if (m_mezok.isEmpty()) {
        for (int i = 0; i < m_ds->mezoSzam(); ++i)
            m_mezoIndex.push_back(i);
    } else {
        for (const QString& m : std::as_const(m_mezok))
            m_mezoIndex.push_back(m_ds->mezoIndex(m));
    }
}

QString ListaModell::oszlopMezo(int column) const {
    if (column < 0 || column >= int(m_mezoIndex.size())) return QString();
    return m_mezok.isEmpty() ? m_ds->mezoNev(column) : m_mezok[column];
}

int ListaModell::mezoOszlop(const QString& mezo) const {
    for (int c = 0; c < int(m_mezoIndex.size()); ++c)
        if (oszlopMezo(c).compare(mezo, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

void ListaModell::setFormazo(const QString& mezo, Formazo formazo) {
    // Keys are stored in lower case because data() looks them up by the source's field name in
    // lower case, so the match ignores case.
    if (formazo)
        m_formazok.insert(mezo.toLower(), std::move(formazo));
    else
        m_formazok.remove(mezo.toLower());
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString ListaModell::penzSzoveg(const QVariant& ertek) {
    return Jel::Formaz(ertek, Beall.FormatFt);
}

void ListaModell::setNyersErtekek(bool nyers) {
    // The early return spares a repaint of the whole table when nothing changes.
    if (m_nyers == nyers) return;
    m_nyers = nyers;
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ListaModell::kovet(QItemSelectionModel* kijeloles) {
    // Only this model's connections to the old selection model are removed. A null argument stops
    // following.
    if (m_kijeloles) disconnect(m_kijeloles, nullptr, this, nullptr);
    m_kijeloles = kijeloles;
    if (!kijeloles) return;
    // The list the user sees names the fields: an export of the source uses its titles.
    m_ds->setFeliratok(m_mezok, m_cimek);
    connect(kijeloles, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // The model's own selection changes are ignored here. m_szinkron also stays set
                // while the source moves, so the move signal that follows does not select the row
                // again. The source's ugrik takes the grid row plus one, e.g. grid row 0 becomes
                // ugrik(1).
                if (m_szinkron || !current.isValid()) return;
                m_szinkron = true;
                m_ds->ugrik(current.row() + 1);
                m_szinkron = false;
            });
    adathalmazMozgott();
}

void ListaModell::adathalmazMozgott() {
    // Nothing happens during a reset, when rowCount is 0 and the index would not exist.
    if (!m_kijeloles || m_szinkron || m_reset) return;
    const int sor = m_ds->aktualisSor();
    if (sor < 0 || columnCount() == 0) return;
    const QModelIndex most = m_kijeloles->currentIndex();
    // The grid's current column is kept, and the whole row is selected.
    if (most.isValid() && most.row() == sor) return;
    const int oszlop = most.isValid() ? most.column() : 0;
    m_szinkron = true;
    m_kijeloles->setCurrentIndex(index(sor, oszlop),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_szinkron = false;
}

int ListaModell::rowCount(const QModelIndex& parent) const {
    // No rows while a reset is open, so the view cannot ask for rows of a source that is changing.
    return parent.isValid() || m_reset ? 0 : m_ds->rekordSzam();
}

int ListaModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_mezoIndex.size());
}

QVariant ListaModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= int(m_mezoIndex.size())) return QVariant();
    const int mezo = m_mezoIndex[size_t(index.column())];
    if (mezo < 0) return QVariant();
    // A row the source has not read yet is shown empty instead of being read now; sorokErkeztek
    // repaints it later. Alignment is still given for it.
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && !m_ds->elerheto(index.row())) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // A formatter set for the field takes precedence over the type rules below.
        if (!m_formazok.isEmpty()) {
            const auto f = m_formazok.constFind(m_ds->mezoNev(mezo).toLower());
            if (f != m_formazok.cend()) {
                const QVariant v = m_ds->ertek(index.row(), mezo);
                return v.isNull() ? QString() : (*f)(v);
            }
        }
        switch (m_ds->mezoTipus(mezo).id()) {
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return m_ds->szoveg(index.row(), mezo);
        case QMetaType::Double: {
            // The schema's only fractional numbers are DECIMAL amounts.
            if (m_nyers) return m_ds->ertek(index.row(), mezo);
            const QVariant v = m_ds->ertek(index.row(), mezo);
            return v.isNull() ? QString() : penzSzoveg(v);
        }
        default:
            return m_ds->ertek(index.row(), mezo);
        }
    case Qt::EditRole:
        return m_ds->ertek(index.row(), mezo);
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = igazitas(index.column());
        return a ? QVariant(a) : QVariant();
    }
    default:
        return QVariant();
    }
}

// Depends only on the field's type: every integer type and Double align right, everything else
// keeps the view's default.
Qt::Alignment ListaModell::igazitas(int column) const {
    if (column < 0 || column >= int(m_mezoIndex.size())) return {};
    const int mezo = m_mezoIndex[size_t(column)];
    if (mezo < 0) return {};
    switch (m_ds->mezoTipus(mezo).id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Double:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return {};
    }
}

QVariant ListaModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    // Row headers count from 1: section 0 is labelled 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= int(m_mezoIndex.size())) return QVariant();
    // A title counts only when fields were chosen and the title is not empty; otherwise the field
    // name is shown.
    if (!m_mezok.isEmpty() && section < m_cimek.size() && !m_cimek[section].isEmpty())
        return m_cimek[section];
    return oszlopMezo(section);
}

Qt::ItemFlags ListaModell::flags(const QModelIndex& index) const {
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
