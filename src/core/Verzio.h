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
