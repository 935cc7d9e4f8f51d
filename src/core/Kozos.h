#pragma once

#include <QString>
#include <QVariantMap>

// Item routines shared by the item editors and the lending window. All of them work on the
// program's connection (Qt's default one); server errors throw LapindaHiba.
namespace Kozos {

// Starts a new item: fills `tetel` (column name -> value, the row an editor will post) with the
// defaults of a new item of media type `tipus` and returns its number, the largest `konyv` + 1.
// Nothing is written to the database; the editor posts the row or drops it.
int UjTetelAlapertek(QVariantMap& tetel, int tipus);

// The key of the lookup entry named `szoveg` in lookup table `oszlop` (kiado, polc, nyelv ...):
// -1 for an empty text. An entry is looked up by name, and for lists other than `polc` and
// `beszallito` also by media type `tipus`; a missing one is inserted (INSERT IGNORE) and its key
// returned. The name reaches SQL only through Seged::SqlSzoveg, so it is stored exactly as typed.
int TorzsadatKulcs(const QString& oszlop, const QString& szoveg, int tipus);
// The same, writing the key into tetel[oszlop]; returns it.
int TorzsadatAzon(QVariantMap& tetel, const QString& oszlop, const QString& szoveg, int tipus);

// Name of a member type / a member; "" when there is none.
QString TagTipusNev(int id);
QString TagNev(int id);
// Loan period of an item in days; 0 when there is no such item.
int TetelKolcsIdo(int id);
// Paths of an item's two pictures in the picture folder (TBeall::Pictures):
// <folder>/kep1-0000123.jpg and <folder>/kep2-0000123.jpg.
QString Kep1Utvonal(int id);
QString Kep2Utvonal(int id);
// The media type shown on the main-window tab `tabIndex`; 0 when none.
int FulTipus(int tabIndex);

} // namespace Kozos
