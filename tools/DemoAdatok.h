#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The Hungarian demo library: a small village library with a few hundred items of all five media
// types, its lookups, members, fees and a year of loans made through the database procedures.
namespace maint::DemoAdatok {

struct Eredmeny {
    int tetelek = 0;
    int tagok = 0;
    int befizetesek = 0;
    int kolcsonzesek = 0; // loan history rows
    int aktualis = 0;     // items out now, due date not passed
    int lejart = 0;       // items out now, overdue
    int elojegyzesek = 0;
};

// Loads the demo library into `db`, an open connection on a library database of the program's
// version that holds no items (else throws MaintError of kind VannakTetelek). The result is the
// same every time apart from dates, which follow the server's today. On failure everything it
// added is removed again and the error is passed on.
Eredmeny betolt(QSqlDatabase& db);

// One Hungarian line for the user.
QString osszegzes(const Eredmeny& e);

// Lookup names the demo uses, shared with the benchmark generator: for a typed lookup table
// (kiado, targykor, mufaj, minoseg, sorozat, nyelv, szerzo) the names of media type `tipus`;
// for an untyped one (polc, beszallito, selejtok) all names (`tipus` ignored).
QStringList torzsNevek(const QString& tabla, int tipus = 0);

// Member types with their fees, in the order the demo creates them.
struct Tagtipus {
    const char* nev;
    double tagdij;
};
QList<Tagtipus> tagtipusok();

// Hungarian family and given names (every accented letter occurs in them).
QStringList vezeteknevek();
QStringList keresztnevek();

} // namespace maint::DemoAdatok
