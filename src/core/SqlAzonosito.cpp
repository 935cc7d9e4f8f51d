/*
 * Checks and quotes SQL identifiers: a plain name is 1 to 64 ASCII letters, digits or underscores,
 * ellenoriz throws LapindaHiba otherwise, and idez backtick-quotes any name.
 */
#include "core/SqlAzonosito.h"

#include "core/LapindaHiba.h"

namespace SqlAzonosito {

bool egyszeru(const QString& nev) {
    if (nev.isEmpty() || nev.size() > 64) return false;
    for (const QChar c : nev) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

void ellenoriz(const QString& nev) {
    if (!egyszeru(nev)) throw LapindaHiba(QStringLiteral("Érvénytelen tábla- vagy mezőnév: %1").arg(nev));
}

QString idez(const QString& nev) {
    QString s = nev;
    // For example, a`b becomes `a``b`.
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

} // namespace SqlAzonosito
