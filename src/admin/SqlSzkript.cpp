/*
 * Splits script lines into statements: each trimmed non-empty line that is not a delimiter line
 * goes into a buffer, and the lezar lambda joins it, strips the current delimiter and appends the
 * statement to the result.
 */
#include "admin/SqlSzkript.h"

#include "core/LapindaHiba.h"

#include <QRegularExpression>

namespace SqlSzkript {

QList<Utasitas> feloszt(const QStringList& sorok) {
    static const QRegularExpression szokozok(QStringLiteral("\\s+"));
    QList<Utasitas> out;
    QString elvalaszto = QStringLiteral(";");
    QStringList puffer;
    auto lezar = [&](int sor, bool lezaratlan) {
        QString s = puffer.join(QStringLiteral("\r\n")).trimmed();
        // With delimiter "$$", the lines "SELECT 1" and "FROM t$$" join to "SELECT 1\r\nFROM t$$",
        // and chopping two characters leaves "SELECT 1\r\nFROM t"; an unterminated statement keeps
        // its whole text.
        if (!lezaratlan) s.chop(elvalaszto.size());
        puffer.clear();
        // A lone ";" becomes "" after the chop and is skipped here.
        if (s.trimmed().isEmpty()) return;
        out.append({s, sor, lezaratlan});
    };
    for (int i = 0; i < sorok.size(); ++i) {
        const QString sor = sorok[i].trimmed();
        if (sor.isEmpty()) continue;
        // Only the lower-case word switches the delimiter (the rule scripts of this program are
        // written to); "DELIMITER" stays text of the next statement.
        if (sor.startsWith(QLatin1String("delimiter"))) {
            const QStringList szavak = sor.split(szokozok, Qt::SkipEmptyParts);
            if (szavak.size() < 2)
                throw LapindaHiba(QStringLiteral("A(z) %1. sor „delimiter” utasításából hiányzik az "
                                                 "új elválasztó.")
                                      .arg(i + 1));
            // The buffer is not flushed, so lines gathered before the delimiter line continue into
            // the same statement, which then ends with the new delimiter.
            elvalaszto = szavak[1];
            continue;
        }
        puffer << sor;
        // i + 1 makes the recorded line number count from 1.
        if (sor.endsWith(elvalaszto)) lezar(i + 1, false);
    }
    if (!puffer.isEmpty()) lezar(int(sorok.size()), true);
    return out;
}

} // namespace SqlSzkript
