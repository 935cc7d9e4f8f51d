#pragma once

#include <QString>

class QDateEdit;
class QWidget;

// The date field of the date dialogs.
namespace Naptar {

// A date field showing yyyy.MM.dd with a Hungarian calendar drop-down (weeks from Monday).
QDateEdit* datumMezo(QWidget* szulo, const QString& nev);

} // namespace Naptar
