#pragma once

#include "core/SorSzerkeszto.h"

#include <QString>
#include <QVariant>

// One field of an imported line turned into the value of its column, the same way for every
// import: text as it is (refused when longer than the column), whole numbers through
// Seged::SzovegbolEgesz, decimals through Seged::SzovegbolValos (0 when unreadable), dates through
// Seged::SzovegbolDatum (refused when no date).
namespace ImportErtek {

// Why a field cannot be stored: its column and the reason, in Hungarian.
struct Hiba {
    QString oszlop;
    QString ok;
};

// The value of non-empty field `mezo` for column `oszlop` of kind `fajta` holding at most `hossz`
// characters (0: no limit). Throws Hiba. An invalid QVariant for kinds that are not loaded.
QVariant Ertek(const QString& oszlop, SorSzerkeszto::MezoFajta fajta, int hossz, const QString& mezo);

// "A(z) <line>. sor „<column>” oszlopa hibás: <reason>." of a field refused on line `sor`.
QString SorHiba(int sor, const Hiba& h);
// The message of a server error on line `sor`: names the column when the server names one.
QString SzerverHiba(int sor, const QString& szerverUzenet, const QString& magyarazat);

} // namespace ImportErtek
