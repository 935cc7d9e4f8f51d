#include "core/Jogok.h"

#include "core/LapindaHiba.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
bool g_rendszergazda = false;
}

namespace Jogok {
bool rendszergazda() {
    return g_rendszergazda;
}

void setRendszergazda(bool igen) {
    g_rendszergazda = igen;
}

int BelepoRendszergazdak(const QString& kiveve) {
    // The same conditions as the login's: a deleted user or one without a digest cannot log in.
    QString sql =
        QStringLiteral("SELECT COUNT(*) FROM felhasznalo WHERE rendszergazda = 'I' AND torolve = 'N' "
                       "AND COALESCE(jelszomd5, '') <> ''");
    if (!kiveve.isEmpty()) sql += QStringLiteral(" AND felhasznalo <> ?");
    QSqlQuery q;
    q.prepare(sql);
    if (!kiveve.isEmpty()) q.addBindValue(kiveve);
    if (!q.exec() || !q.next()) throw LapindaHiba::sqlbol(q.lastError());
    return q.value(0).toInt();
}

bool UtolsoRendszergazda(const QString& kod) {
    return BelepoRendszergazdak(kod) == 0 && BelepoRendszergazdak() > 0;
}
} // namespace Jogok
