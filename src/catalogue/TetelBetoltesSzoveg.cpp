/*
 * Reads and prepares item-import text without a database connection. FejlecOlvas checks the
 * header, RekordErtekei pulls each row's values by header position, and FajlSzoveg normalises line
 * ends. KorabbiSzoveg rewrites the earlier version's Paradox table as such a text, using the same
 * header and separators that FejlecOlvas reads back.
 */
#include "catalogue/TetelBetoltes.h"

#include "core/HataroltOlvaso.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/ParadoxTabla.h"
#include "core/Seged.h"

#include <QDate>
#include <QRegularExpression>

#include <vector>

// The item import's reading of texts and files, apart from the database: nothing here needs a
// connection.
namespace TetelBetoltes {

namespace {

// The columns of the earlier version's item query, in its order, and the file's names for them.
struct KorabbiOszlop {
    const char* nev;    // in the text
    const char* forras; // in konyv.DB
};
// The order of this array sets both the header order and the field order of every row written by
// KorabbiSzoveg.
const KorabbiOszlop KorabbiOszlopok[] = {
    {"tipus", "tipus"},
    {"szerzo", "szerzo"},
    {"szerkeszto", "szerkeszto"},
    {"cim", "cim"},
    {"alcim", "alcim"},
    {"kiado_nev", "kiado_nev"},
    {"targykor_nev", "targykor_nev"},
    {"mufaj_nev", "mufaj_nev"},
    {"minoseg_nev", "minoseg_nev"},
    {"sorozat_nev", "sorozat_nev"},
    {"polc_nev", "polc_nev"},
    {"kiadas", "kiadas"},
    {"prgkod", "prgkod"},
    {"szakjel", "szakjel"},
    {"kotetszam", "kotetszam"},
    {"hossz", "hossz"},
    {"isbn", "isbn"},
    {"ar_vesz", "ar"},
    {"rakjel", "rakjel"},
    {"tartalom", "tartalom"},
};

// A value of the Paradox table as the text writes it (NULL as empty).
QString korabbiErtek(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
        // Two decimals, then trailing zeros and a bare dot are cut: 12.50 gives "12.5", 3.00 gives
        // "3", 0.00 gives "0".
        return QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::Bool:
        // Booleans become "I"/"N"; KorabbiSzoveg tests the deleted flag against "N" in this form.
        return v.toBool() ? QStringLiteral("I") : QStringLiteral("N");
    default:
        return v.toString();
    }
}

} // namespace

QString Fejlec::hiba() const {
    return ismeretlen.isEmpty() ? QString() : QStringLiteral("Ismeretlen mezőnév: ") + ismeretlen;
}

Fejlec FejlecOlvas(const QString& szoveg, const QStringList& oszlopok) {
    Fejlec f;
    const QString elso = szoveg.section(QLatin1Char('\n'), 0, 0);
    const QList<HataroltOlvaso::Rekord> r = HataroltOlvaso::Rekordok(elso);
    if (r.isEmpty()) return f;
    const QStringList& mezok = r.first().mezok;
    // Empty names are skipped but still advance i, so positions stay aligned with the record
    // fields: header "cim;;szerzo" gives nevek cim, szerzo and poziciok 1, 3.
    for (int i = 0; i < qMin(int(mezok.size()), FejlecMezok); ++i) {
        const QString nev = mezok[i].toLower().trimmed();
        if (nev.isEmpty()) continue;
        // Reading stops at the first unknown name, so later names are neither checked nor
        // returned.
        if (!oszlopok.contains(nev, Qt::CaseInsensitive)) {
            f.ismeretlen = nev;
            break;
        }
        f.nevek << nev;
        f.poziciok << i + 1;
    }
    return f;
}

QString FajlSzoveg(const QByteArray& bajtok) {
    QString s = KozosDB::FajlSzoveg(bajtok);
    // CRLF is replaced before a lone CR, so one Windows line end does not become two LFs.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QVariantList RekordErtekei(const HataroltOlvaso::Rekord& rek, const std::vector<ImportErtek::Cel>& celok) {
    QVariantList l;
    for (const ImportErtek::Cel& c : celok) {
        // pozicio counts from 1; a record shorter than the header yields an empty field, hence a
        // null value.
        const QString mezo = c.pozicio <= rek.mezok.size() ? rek.mezok[c.pozicio - 1] : QString();
        l << (mezo.isEmpty() ? QVariant() : ImportErtek::Ertek(c, mezo));
    }
    return l;
}

QString KorabbiSzoveg(const QString& dbFajl, int tipus) {
    const ParadoxTabla tabla(dbFajl);
    std::vector<int> forrasok;
    QString s;
    for (const KorabbiOszlop& o : KorabbiOszlopok) {
        // Every listed column is looked up before any row is written, so a missing one throws with
        // no partial text. This also covers "tipus", so tipusMezo below is valid.
        const int i = tabla.mezoIndex(QString::fromLatin1(o.forras));
        if (i < 0)
            throw LapindaHiba(QStringLiteral("A(z) %1 táblában nincs „%2” mező.")
                                  .arg(dbFajl, QString::fromLatin1(o.forras)));
        forrasok.push_back(i);
        s += QString::fromLatin1(o.nev) + QLatin1Char(';');
    }
    const int tipusMezo = tabla.mezoIndex(QStringLiteral("tipus"));
    const int torolveMezo = tabla.mezoIndex(QStringLiteral("torolve"));
    if (torolveMezo < 0)
        throw LapindaHiba(QStringLiteral("A(z) %1 táblában nincs „torolve” mező.").arg(dbFajl));
    s += QLatin1Char('\n');
    for (const QVariantList& sor : tabla.sorok()) {
        if (Seged::SzovegbolEgesz(korabbiErtek(sor[tipusMezo])) != tipus) continue;
        // Only rows whose flag reads exactly "N" are kept; a null flag gives "" and the row is
        // skipped.
        if (korabbiErtek(sor[torolveMezo]) != QLatin1String("N")) continue;
        for (int i : forrasok)
            s += HataroltOlvaso::Idez(korabbiErtek(sor[i])) + QLatin1Char(';');
        s += QLatin1Char('\n');
    }
    return s;
}

} // namespace TetelBetoltes
