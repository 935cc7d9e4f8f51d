/*
 * Keeps one database table open in an editable QSqlTableModel and answers the SorForras reads from
 * that model's EditRole data, with m_sor as the current row. nyit reads every row, and zar clears
 * the model. Both emit tartalomValtozikElotte before the model changes, then megnyitva or bezarva,
 * then mozgott. Edits are written in two ways: by Modell::submit when the grid leaves a row, or by
 * kiir's submitAll. A failed write from either path is passed to m_hibaKezelo.
 */
#include "admin/SqlTablaForras.h"

#include "core/LapindaHiba.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>

// The table model with its row writes reported: the grid asks for submit() when it leaves an
// edited row, and Qt's model would keep a refused row to itself.
class SqlTablaForras::Modell : public QSqlTableModel {
public:
    Modell(SqlTablaForras* forras, const QSqlDatabase& db) : QSqlTableModel(forras, db), m_forras(forras) {}
    // With OnRowChange the grid's row change calls this; the result is passed back unchanged, and
    // the handler only sees the error.
    bool submit() override {
        const bool ok = QSqlTableModel::submit();
        if (!ok && m_forras->m_hibaKezelo) m_forras->m_hibaKezelo(lastError());
        return ok;
    }

private:
    SqlTablaForras* m_forras;
};

SqlTablaForras::SqlTablaForras(const QSqlDatabase& db, QObject* parent)
    : SorForras(parent), m_modell(new Modell(this, db)) {
    // OnRowChange sends a row's edits together when the current row changes, not cell by cell.
    m_modell->setEditStrategy(QSqlTableModel::OnRowChange);
}

SqlTablaForras::~SqlTablaForras() = default;

QSqlTableModel* SqlTablaForras::modell() const {
    return m_modell;
}

void SqlTablaForras::nyit(const QString& tabla) {
    // Closing first clears the previous table's model, along with any edits not yet written.
    zar();
    Q_EMIT tartalomValtozikElotte();
    m_modell->setTable(tabla);
    // Qt finds no columns for a name the database does not know (its own message is English).
    if (m_modell->record().isEmpty()) {
        m_modell->clear();
        throw LapindaHiba(QStringLiteral("Az adatbázisban nincs „%1” nevű tábla.").arg(tabla));
    }
    // m_aktiv is still false here, so clearing the model is enough to leave the data set closed.
    if (!m_modell->select()) {
        const QSqlError hiba = m_modell->lastError();
        m_modell->clear();
        throw LapindaHiba::sqlbol(hiba);
    }
    // Every row, so that the count, the export and the search see the whole table.
    while (m_modell->canFetchMore())
        m_modell->fetchMore();
    // The state is set only after every step has succeeded, so an exception above leaves the
    // source inactive.
    m_tabla = tabla;
    m_aktiv = true;
    m_sor = 0;
    Q_EMIT megnyitva();
    Q_EMIT mozgott();
}

void SqlTablaForras::zar() {
    if (!m_aktiv) return;
    Q_EMIT tartalomValtozikElotte();
    m_modell->clear();
    m_aktiv = false;
    m_tabla.clear();
    m_sor = 0;
    Q_EMIT bezarva();
    Q_EMIT mozgott();
}

bool SqlTablaForras::kiir() {
    // Nothing open or nothing pending counts as a successful write.
    if (!m_aktiv || !m_modell->isDirty()) return true;
    if (m_modell->submitAll()) return true;
    if (m_hibaKezelo) m_hibaKezelo(m_modell->lastError());
    return false;
}

void SqlTablaForras::elvet() {
    m_modell->revertAll();
}

bool SqlTablaForras::vanKiiratlan() const {
    return m_aktiv && m_modell->isDirty();
}

void SqlTablaForras::setAktualis(int sor) {
    // An out-of-range row or the same row changes nothing and emits no mozgott, so repeated
    // notifications from the grid do not fire it again.
    if (sor < 0 || sor >= rekordSzam() || sor == m_sor) return;
    m_sor = sor;
    Q_EMIT mozgott();
}

int SqlTablaForras::rekordSzam() const {
    return m_aktiv ? m_modell->rowCount() : 0;
}

// recNo counts from 1: ugrik(1) sets m_sor to 0. There is no same-row check, so every successful
// jump emits mozgott.
bool SqlTablaForras::ugrik(int recNo) {
    if (recNo < 1 || recNo > rekordSzam()) return false;
    m_sor = recNo - 1;
    Q_EMIT mozgott();
    return true;
}

int SqlTablaForras::mezoSzam() const {
    return m_aktiv ? m_modell->columnCount() : 0;
}

// The match ignores case and the first matching column wins.
int SqlTablaForras::mezoIndex(const QString& field) const {
    for (int i = 0; i < mezoSzam(); ++i)
        if (mezoNev(i).compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString SqlTablaForras::mezoNev(int column) const {
    return m_modell->record().fieldName(column);
}

QMetaType SqlTablaForras::mezoTipus(int column) const {
    return m_modell->record().field(column).metaType();
}

QVariant SqlTablaForras::ertek(int row, int column) const {
    // An out-of-range cell gives an invalid QVariant, which szoveg turns into "".
    if (row < 0 || row >= rekordSzam() || column < 0 || column >= mezoSzam()) return QVariant();
    return m_modell->data(m_modell->index(row, column), Qt::EditRole);
}

QString SqlTablaForras::szoveg(int row, int column) const {
    const QVariant v = ertek(row, column);
    if (v.isNull()) return QString();
    // Dates and date-times are written as dot-separated year, month, day; every other type uses
    // QVariant's own text.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    default:
        return v.toString();
    }
}

// A composite key or no primary key gives an empty string.
QString SqlTablaForras::kulcsMezo() const {
    const QSqlIndex kulcs = m_modell->primaryKey();
    return kulcs.count() == 1 ? kulcs.fieldName(0) : QString();
}

// A row matches on an equal value or, for a non-null value, on equal display text, so a date can
// be found by its dotted text. ugrik(r + 1) converts the row to the 1-based record number.
bool SqlTablaForras::keres(const QString& field, const QVariant& value) {
    const int c = mezoIndex(field);
    if (c < 0) return false;
    for (int r = 0; r < rekordSzam(); ++r)
        if (ertek(r, c) == value || (!value.isNull() && szoveg(r, c) == value.toString()))
            return ugrik(r + 1);
    return false;
}

// The comparison is on display text and ignores case; an empty prefix matches the first row, NULL
// cells included.
bool SqlTablaForras::keresElotag(const QString& field, const QString& prefix) {
    const int c = mezoIndex(field);
    if (c < 0) return false;
    for (int r = 0; r < rekordSzam(); ++r)
        if (szoveg(r, c).startsWith(prefix, Qt::CaseInsensitive)) return ugrik(r + 1);
    return false;
}
