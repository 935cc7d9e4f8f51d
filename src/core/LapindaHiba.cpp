/*
 * Builds the program's exception from a message or from a QSqlError. sqlbol marks the result as
 * coming from the database even when no error number can be read, so sajatUzenet is false for it.
 */
#include "core/LapindaHiba.h"

#include <QSqlError>

LapindaHiba::LapindaHiba(const QString& message, int hibaszam)
    : std::runtime_error(message.toStdString()), m_hibaszam(hibaszam) {}

LapindaHiba LapindaHiba::sqlbol(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    if (text.isEmpty()) text = QStringLiteral("Ismeretlen adatbázis hiba");
    bool ok = false;
    const int number = error.nativeErrorCode().toInt(&ok);
    // A message "Table doesn't exist" with the code 1146 becomes "Table doesn't exist (1146)"; a
    // missing or zero code leaves the text unchanged.
    LapindaHiba h = ok && number != 0 ? LapindaHiba(QStringLiteral("%1 (%2)").arg(text).arg(number), number)
                                      : LapindaHiba(text);
    h.m_adatbazisbol = true;
    return h;
}
