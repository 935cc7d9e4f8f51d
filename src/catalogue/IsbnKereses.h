#pragma once

#include <QString>
#include <QVariantMap>

class QWidget;

// The on-line ISBN lookup of the book editor: asks the maker's web service (lp.php) for the book
// of an ISBN.
//
// True when the service found the book; `talalat` then holds the answer's texts under its own
// keys: szerzo, cim, oldal, kiado, nyelv, kiadas, mufaj (IsbnMezok turns them into item
// columns). Otherwise the operator has been told why and `talalat` is unchanged:
// - no service address in the settings: the message that it is not configured, no request;
// - a failed download (no network, an error status, no answer within a few seconds), an answer
//   without talalat or a broken one: the warning "Nincs találat.".
// Only the digits of `isbn` are sent. The answer file "letolt.ini" of the data folder is
// removed in every case. The window keeps painting while the request runs.
bool IsbnKereses(const QString& isbn, QVariantMap& talalat, QWidget* owner = nullptr);

// The item columns an answer fills, column -> value: szerzo, cim, hossz (from oldal) and kiadas
// (an integer: the first number in the text, 0 when it has none) are item columns; kiado,
// nyelv and mufaj are the texts of the lookup combos of those columns (the editor resolves them
// into keys like typed names). Texts are cut to the width of their column.
QVariantMap IsbnMezok(const QVariantMap& talalat);

// Time-out of the lookup's request in milliseconds (WebSzolgaltatas::AlapIdokorlat by default).
void setIsbnIdokorlat(int ms);
