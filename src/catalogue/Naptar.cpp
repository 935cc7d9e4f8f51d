/*
 * Builds the dialogs' date field as a DatumMezo named nev under szulo.
 */
#include "catalogue/Naptar.h"

#include "ui/DatumMezo.h"

namespace Naptar {

QDateEdit* datumMezo(QWidget* szulo, const QString& nev) {
    auto* mezo = new DatumMezo(szulo);
    mezo->setObjectName(nev);
    return mezo;
}

} // namespace Naptar
