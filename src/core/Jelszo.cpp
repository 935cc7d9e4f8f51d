#include "core/Jelszo.h"

#include "core/Seged.h"

#include <QCryptographicHash>

namespace Jelszo {

QString Md5(const QString& jelszo) {
    return QString::fromLatin1(QCryptographicHash::hash(jelszo.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString AlapJelszo() {
    const QString alap = QStringLiteral("lapinda");
    const QString beallitott =
        Seged::IniOlvas(QStringLiteral("Defaults"), QStringLiteral("AlapJelszo"), alap);
    // An empty value is taken as not set: new users must not start without a password.
    return beallitott.isEmpty() ? alap : beallitott;
}

} // namespace Jelszo
