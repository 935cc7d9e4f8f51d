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

// Where a field of each line goes: its position in the line (from 1) and the column it fills, with
// the column's kind and length as the table reports them.
struct Cel {
    int pozicio;
    QString oszlop;
    SorSzerkeszto::MezoFajta fajta;
    int hossz;
};
// Column `oszlop` of `tabla`, filled from field `pozicio`.
Cel TablaCel(const SorSzerkeszto& tabla, const QString& oszlop, int pozicio);

// The value of non-empty field `mezo` for column `oszlop` of kind `fajta` holding at most `hossz`
// characters (0: no limit). Throws Hiba. An invalid QVariant for kinds that are not loaded.
QVariant Ertek(const QString& oszlop, SorSzerkeszto::MezoFajta fajta, int hossz, const QString& mezo);
// The same for the column of `c`.
QVariant Ertek(const Cel& c, const QString& mezo);

// "A(z) <line>. sor „<column>” oszlopa hibás: <reason>." of a field refused on line `sor`.
QString SorHiba(int sor, const Hiba& h);
// The message of a server error on line `sor`: names the column when the server names one.
QString SzerverHiba(int sor, const QString& szerverUzenet, const QString& magyarazat);

} // namespace ImportErtek
