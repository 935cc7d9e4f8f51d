#pragma once

#include "core/Jelentes.h"
#include "core/Vonalkod.h"

#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// Built-in barcode labels: sheets of labels defined in millimetres, each label drawn by the
// program (the inventory number's barcode, author, title, shelf mark) and printed through Qt on
// any printer. A roll printer's label is a sheet of one.
namespace Cimke {

struct Lap {
    QString nev;                        // as the label window lists it ("" for a sheet of one's own)
    double lapSzel = 210, lapMag = 297; // the sheet
    double szel = 70, mag = 37;         // one label
    int sorok = 8, oszlopok = 3;
    double felso = 0, bal = 0;      // margins to the first label
    double vizKoz = 0, fuggKoz = 0; // gap between columns, between rows

    int darab() const { return sorok * oszlopok; }
    // The label's place on its sheet; `hely` counts row by row from 0.
    QRectF hely(int hely) const;
    // Why these labels cannot be laid out on this sheet ("" when they can).
    QString hiba() const;
    // The settings file keeps a sheet as "lapSzel;lapMag;szel;mag;sorok;oszlopok;felso;bal;vizKoz;fuggKoz".
    QString szovegbe() const;
    static Lap szovegbol(const QString& s, const QString& nev = {});
    bool operator==(const Lap& o) const;

    // The sheets the label window offers (A4 sheets of common makes and two roll sizes).
    static const QVector<Lap>& Elore();
};

struct Adat {
    QString konyvstr; // the inventory number, the barcode's content
    QString szerzo;
    QString cim;
    QString polc;
};

class Iv : public Jel::Jelentes {
public:
    Iv();
    Lap lap;
    Vonalkod::Tipus kod = Vonalkod::Tipus::Code128;
    int kezdo = 1; // the first free place on a partly used first sheet (1 = top left)
    QVector<Adat> cimkek;

    // The sheets the labels need from the start position on.
    int lapSzam() const;
    // Labels whose number cannot be encoded print their data without bars; this lists them.
    QStringList kodolhatatlan() const;
    int rajzol(QPagedPaintDevice& eszkoz, const Halado& halad = {}) override;
    // One label into `r` (device units; `mm` device units per millimetre).
    void cimkeRajzol(QPainter& p, const QRectF& r, double mm, const Adat& a) const;
};

} // namespace Cimke
