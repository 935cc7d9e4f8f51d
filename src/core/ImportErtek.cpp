/*
 * Turns one field of an imported line into the QVariant its column takes, or throws Hiba naming
 * the column when it cannot, and builds the Hungarian messages for refused lines. TablaCel reads a
 * column's kind and length once, so each line's field goes through Ertek(Cel) without asking the
 * table again. SorHiba and SzerverHiba attach the line number to each failure.
 */
#include "core/ImportErtek.h"

#include "core/Seged.h"

#include <QDate>
#include <QRegularExpression>

#include <limits>

namespace ImportErtek {

Cel TablaCel(const SorSzerkeszto& tabla, const QString& oszlop, int pozicio) {
    return {pozicio, oszlop, tabla.mezoFajta(oszlop), tabla.mezoHossz(oszlop)};
}

QVariant Ertek(const Cel& c, const QString& mezo) {
    return Ertek(c.oszlop, c.fajta, c.hossz, mezo);
}

QVariant Ertek(const QString& oszlop, SorSzerkeszto::MezoFajta fajta, int hossz, const QString& mezo) {
    using F = SorSzerkeszto::MezoFajta;
    switch (fajta) {
    case F::Szoveg:
        // A hossz of 0 or less sets no limit; with hossz 5, "abcdef" (6 characters) is refused.
        if (hossz > 0 && mezo.size() > hossz)
            throw Hiba{
                oszlop,
                QStringLiteral("túl hosszú (%1 karakter, legfeljebb %2 fér el)").arg(mezo.size()).arg(hossz)};
        return mezo;
    case F::Egesz: {
        // A whole number too large for the column would be stored as 0: refused like a bad date.
        const QString szam = Seged::SzamSzuro(mezo);
        static const QRegularExpression egeszSzam(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        szam.toInt(&ok);
        // toInt fails for non-numbers and for out-of-range digits alike; only the latter, e.g.
        // "3000000000", matches the pattern and is refused.
        if (!ok && egeszSzam.match(szam).hasMatch())
            throw Hiba{oszlop, QStringLiteral("a szám nem fér el: „%1” (%2 és %3 között lehet)")
                                   .arg(mezo)
                                   .arg(std::numeric_limits<int>::min())
                                   .arg(std::numeric_limits<int>::max())};
        return Seged::SzovegbolEgesz(mezo);
    }
    case F::Valos:
        return Seged::SzovegbolValos(mezo, 0);
    case F::Datum:
    case F::DatumIdo: {
        const QDate d = Seged::SzovegbolDatum(mezo);
        if (!d.isValid()) throw Hiba{oszlop, QStringLiteral("nem dátum: „%1”").arg(mezo)};
        return d;
    }
    case F::Egyeb:
        break;
    }
    return {};
}

QString SorHiba(int sor, const Hiba& h) {
    return QStringLiteral("A(z) %1. sor „%2” oszlopa hibás: %3.").arg(sor).arg(h.oszlop, h.ok);
}

QString SzerverHiba(int sor, const QString& szerverUzenet, const QString& magyarazat) {
    // The column name is the first "column '<name>'" in the server's text; without one the message
    // names only the line.
    static const QRegularExpression minta(QStringLiteral("column '([^']+)'"));
    const auto m = minta.match(szerverUzenet);
    return m.hasMatch()
               ? QStringLiteral("A(z) %1. sor „%2” oszlopa hibás: %3").arg(sor).arg(m.captured(1), magyarazat)
               : QStringLiteral("A(z) %1. sor nem tárolható: %2").arg(sor).arg(magyarazat);
}

} // namespace ImportErtek
