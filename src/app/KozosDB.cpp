// Module KozosDB: ad-hoc SQL on the main connection.
#include "KozosDB.h"

#include "LapindaHiba.h"
#include "Seged.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Always the unprepared path (QSqlQuery::exec(QString)): a prepared CALL that returns rows
// leaves the connection out of sync.
QSqlQuery futtat(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database());
    query.setForwardOnly(true);
    if (!query.exec(sql)) throw LapindaHiba::sqlbol(query.lastError());
    return query;
}

} // namespace

namespace KozosDB {

void SqlFuttat(const QString& sql) {
    const QString text = Seged::SortoresVissza(sql).trimmed();
    if (text.isEmpty()) return;
    futtat(text);
}

int SqlEgesz(const QString& sql, int alap) {
    QSqlQuery query = futtat(sql);
    if (!query.isSelect() || !query.next()) return alap;
    const QVariant value = query.value(0);
    if (value.isNull()) return 0;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

QString SqlErtek(const QString& sql, const QString& alap) {
    QSqlQuery query = futtat(sql);
    if (!query.isSelect() || !query.next()) return alap;
    return query.value(0).toString();
}

} // namespace KozosDB
