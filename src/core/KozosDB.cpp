// Module KozosDB: ad-hoc SQL on the main connection.
#include "core/KozosDB.h"

#include "core/Kapcsolat.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Always the unprepared path (QSqlQuery::exec(QString)): a prepared CALL that returns rows
// leaves the connection out of sync.
QSqlQuery futtat(const QString& sql) {
    QSqlDatabase db = QSqlDatabase::database();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql)) throw LapindaHiba::sqlbol(query.lastError());
    Kapcsolat::munkamenetOrzes(db);
    return query;
}

} // namespace

namespace KozosDB {

namespace {
// The escaped line breaks of a statement become real ones, but only outside its quoted literals:
// inside one, "\\r\\n" is text that SqlSzoveg quoted (a typed backslash, r, backslash, n) and
// must reach the server as it is.
QString sortoresekKivul(const QString& sql) {
    QString out;
    QString kint;
    QChar idezo;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (idezo.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
                out += Seged::SortoresVissza(kint);
                kint.clear();
                idezo = c;
                out += c;
            } else {
                kint += c;
            }
            continue;
        }
        out += c;
        if (c == QLatin1Char('\\') && idezo != QLatin1Char('`') && i + 1 < sql.size()) {
            out += sql.at(++i);
        } else if (c == idezo) {
            if (i + 1 < sql.size() && sql.at(i + 1) == idezo)
                out += sql.at(++i); // a doubled quote stays inside
            else
                idezo = QChar();
        }
    }
    return out + Seged::SortoresVissza(kint);
}
} // namespace

void SqlFuttat(const QString& sql) {
    const QString text = sortoresekKivul(sql).trimmed();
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
