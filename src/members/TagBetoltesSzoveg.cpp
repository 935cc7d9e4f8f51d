#include "members/TagBetoltes.h"

#include "core/HataroltOlvaso.h"
#include "core/Jelszo.h"
#include "core/Seged.h"

#include <QRegularExpression>

// The member import's reading of a file's lines, apart from the database.
namespace TagBetoltes {

namespace {

constexpr int FejlecMezok = 50;

using ImportErtek::Cel;

bool md5Kivonat(const QString& s) {
    static const QRegularExpression minta(QStringLiteral("^[0-9a-f]{32}$"));
    return minta.match(s).hasMatch();
}

QVariant ertek(const Cel& c, const QString& mezo) {
    const QVariant v = ImportErtek::Ertek(c, mezo);
    // The web password column holds a digest; a password in the file is stored as its digest.
    if (c.fajta == SorSzerkeszto::MezoFajta::Szoveg && c.oszlop == QLatin1String("webpwd") &&
        !md5Kivonat(mezo))
        return Jelszo::Md5(mezo);
    return v;
}

} // namespace

const QString& Elvalasztok() {
    return HataroltOlvaso::Elvalasztok();
}

QList<Oszlop> Fejlec(const QString& fejlec, const QStringList& tablaOszlopok) {
    QList<Oszlop> lista;
    for (int i = 1; i <= FejlecMezok; ++i) {
        const QString nev = Seged::Mezo(Elvalasztok(), fejlec, i).toLower().trimmed();
        if (nev.isEmpty()) continue;
        const bool van = tablaOszlopok.contains(nev, Qt::CaseInsensitive);
        lista.append({nev, i, van && nev != QLatin1String("ugyfel")});
    }
    return lista;
}

QVariantMap SorErtekei(const QString& sor, const std::vector<ImportErtek::Cel>& celok) {
    QVariantMap m;
    for (const Cel& c : celok) {
        const QString mezo = Seged::Mezo(Elvalasztok(), sor, c.pozicio);
        if (mezo.isEmpty()) continue; // a blank field keeps the column's default
        const QVariant v = ertek(c, mezo);
        if (!v.isValid()) continue;
        m.insert(c.oszlop, v);
    }
    return m;
}

} // namespace TagBetoltes
