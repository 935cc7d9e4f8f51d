#pragma once

#include <QString>

namespace Lapinda {
// The program's version; the database must hold exactly this text in `verzio`.
inline const QString ProgramVerzio = QStringLiteral("24.0.0.52");
} // namespace Lapinda

namespace Lapinda {
// The maker's contact lines of the About box.
inline const QString KapcsolatSzoveg = QStringLiteral("Lapinda könyvtári program\n"
                                                      "A Lapinda fejlesztői\n"
                                                      "Levél: info@lapinda.hu");
} // namespace Lapinda

namespace Lapinda {
// The program's title: "Lapinda.Net: " and the library's display name (the profile's field 6). The
// main window shows it, grid prints carry it; other windows keep their captions short.
inline QString AlkalmazasCim(const QString& adatbazisNev) {
    return adatbazisNev.isEmpty() ? QStringLiteral("Lapinda.Net")
                                  : QStringLiteral("Lapinda.Net: ") + adatbazisNev;
}
} // namespace Lapinda
