#include "catalogue/Naptar.h"

#include <QDateEdit>
#include <QLocale>

namespace Naptar {

QDateEdit* datumMezo(QWidget* szulo, const QString& nev) {
    auto* mezo = new QDateEdit(szulo);
    mezo->setObjectName(nev);
    mezo->setLocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    mezo->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    mezo->setCalendarPopup(true);
    mezo->setDate(QDate::currentDate());
    return mezo;
}

} // namespace Naptar
