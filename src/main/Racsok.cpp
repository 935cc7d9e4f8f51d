/*
 * Describes the six main-window grids and paints their rows. RacsLeirasa builds all column lists
 * once, on its first call, and returns references into that static table. tetelOszlopok gives
 * every item grid the same two leading columns and lays the width ratios over them.
 * TetelSzinek::sorSzinek turns a row's polcon value and due date into colours. The festo functions
 * wrap that (or the torolve value for members) into painters that read cells from a SorForras when
 * a row is painted.
 */
#include "main/Racsok.h"

#include "core/SorForras.h"

namespace {
// Puts the reservation and inventory-number columns in front of the grid's own columns. Ratio k
// goes to column k+1, so the reservation column keeps a ratio of 0 and the 24 it was built with.
// Example: the book grid has 2+8 columns and 9 ratios, so columns 1 to 9 all get one. The music
// grid has 10 columns but only 8 ratios, so its last column keeps 0.
QList<ListaOszlop> tetelOszlopok(const QList<ListaOszlop>& tobbi, const QList<double>& aranyok) {
    QList<ListaOszlop> o{{QStringLiteral("elojegyez"), QStringLiteral("!"), 0, 24},
                         {QStringLiteral("konyvstr"), QStringLiteral("Leltári szám"), 0, 0}};
    o += tobbi;
    // Stops at whichever runs out first, the columns or the ratios, so a short ratio list never
    // reads past its end.
    for (int i = 1; i < o.size() && i - 1 < aranyok.size(); ++i)
        o[i].arany = aranyok[i - 1];
    return o;
}

// A column with no ratio or width yet. The strings are UTF-8 source literals with accented
// captions.
ListaOszlop m(const char* mezo, const char* cim) {
    return {QString::fromUtf8(mezo), QString::fromUtf8(cim), 0, 0};
}
} // namespace

// Slots 0 to 4 are the item grids and slot 5 is the members grid. The table is built once and the
// returned reference stays valid for the program's lifetime.
const RacsLeiras& RacsLeirasa(int slot) {
    static const QList<RacsLeiras> leirasok = [] {
        QList<RacsLeiras> l;
        l.append({QStringLiteral("DBGrid1"), true, 68, false,
                  tetelOszlopok({m("isbn", "ISBN"), m("szerzo", "Szerző"), m("cim", "Cím"),
                                 m("mufaj_nev", "Műfaj"), m("kiado_nev", "Kiadó"),
                                 m("azonosito", "Saját azonosító"), m("targykor_nev", "Tárgykör"),
                                 m("ar_elad", "Ár")},
                                {0.08, 0.09, 0.14, 0.23, 0.10, 0.15, 0.05, 0.10, 0.06})});
        // The music grid is the only one marked to keep its last column's width.
        l.append({QStringLiteral("DBGrid3"), true, 68, true,
                  tetelOszlopok({m("szerkeszto", "Előadó"), m("cim", "Album címe"), m("szerzo", "Szerző"),
                                 m("mufaj_nev", "Műfaj"), m("nyelv_nev", "Hordozó"), m("kiado_nev", "Kiadó"),
                                 m("kiadas", "Kiadás"), m("ar_elad", "ár")},
                                {0.10, 0.20, 0.20, 0.10, 0.10, 0.10, 0.10, 0.10})});
        l.append(
            {QStringLiteral("DBGrid4"), true, 68, false,
             tetelOszlopok({m("cim", "Film címe"), m("szerzo", "Főszereplő(k)"),
                            m("targykor_nev", "Rendezte"), m("mufaj_nev", "Műfaj"),
                            m("minoseg_nev", "Hordozó"), m("nyelv_nev", "Nyelvi típus"), m("ar_elad", "ár")},
                           {0.10, 0.20, 0.20, 0.10, 0.10, 0.10, 0.10, 0.10})});
        l.append({QStringLiteral("DBGrid11"), true, 68, false,
                  tetelOszlopok({m("szerzo", "Szerző"), m("cim", "Cím"), m("hangszer", "Hangszer"),
                                 m("mufaj_nev", "Műfaj"), m("sorozat_nev", "Sorozat"), m("ar_elad", "ár")},
                                {0.10, 0.20, 0.20, 0.15, 0.15, 0.10, 0.10})});
        l.append({QStringLiteral("DBGrid12"), true, 68, false,
                  tetelOszlopok({m("cim", "Cím"), m("kiado_nev", "Kiadó"), m("kiadas", "évfolyam"),
                                 m("kotetszam", "év"), m("isbn", "ISSN")},
                                {0.10, 0.25, 0.25, 0.15, 0.15, 0.10})});
        // The members grid has none of the item columns and a different deduction value (44). Its
        // nine columns are given their ratios one to one below.
        RacsLeiras tagok{QStringLiteral("DBGrid10"),
                         false,
                         44,
                         false,
                         {m("ugyfel_nev", "Tag neve"), m("ugyfelkodstr", "Kártyaszám"),
                          m("telefon", "Telefon"), m("cimstr", "Cím"), m("dat_dijfizet", "Tagdíj fiz."),
                          m("dat_dijfizetve", "Ut.tagdíj fizetés"), m("ugyftipus_nev", "Tag.típus"),
                          m("osztaly", "Osztály"), m("db", "Kölcs.tételek")}};
        // Must have at least as many entries as tagok.oszlopok, since the loop indexes it by the
        // column count.
        const double aranyok[] = {0.20, 0.08, 0.10, 0.20, 0.10, 0.10, 0.09, 0.05, 0.08};
        for (int i = 0; i < tagok.oszlopok.size(); ++i)
            tagok.oszlopok[i].arany = aranyok[i];
        l.append(tagok);
        return l;
    }();
    // Out-of-range slots are clamped: -3 gives slot 0, 9 gives slot 5.
    return leirasok[qBound(0, slot, 5)];
}

ListaNezet::Szinek TetelSzinek::sorSzinek(const QString& polcon, const QDate& visszakell, bool kijelolt,
                                          bool rendezettOszlop, const QDate& ma) {
    ListaNezet::Szinek sz;
    // Only rows whose polcon is "N" get loan colours; any other value returns the default Szinek,
    // so the grid paints the row itself.
    if (polcon != QLatin1String("N")) return sz;
    // A selected lent row only gets yellow text, keeping the selection background.
    if (kijelolt) {
        sz.szoveg = Qt::yellow;
        return sz;
    }
    // A lent item without a due date counts as overdue; one due today is overdue too.
    const bool lejart = !visszakell.isValid() || ma >= visszakell;
    // In the sorted column the background is left to the grid; only the text colour changes.
    // Example: due today, ma >= visszakell holds, so the row is light red with red text.
    if (!rendezettOszlop) sz.hatter = lejart ? lejartSzin() : kolcsonSzin();
    sz.szoveg = lejart ? QColor(Qt::red) : QColor(Qt::blue);
    return sz;
}

// The painter keeps the pointer, so the SorForras must outlive it. Field indexes are looked up on
// every call rather than captured once.
ListaNezet::SorFesto TetelSzinek::festo(const SorForras* forras) {
    return [forras](int sor, bool kijelolt, bool rendezett) {
        const int cPolcon = forras->mezoIndex(QStringLiteral("polcon"));
        // A source with no polcon field paints every row with the default colours.
        if (cPolcon < 0) return ListaNezet::Szinek{};
        // A missing dat_visszakell field yields an invalid date, which sorSzinek counts as
        // overdue.
        const int cVissza = forras->mezoIndex(QStringLiteral("dat_visszakell"));
        return sorSzinek(forras->szoveg(sor, cPolcon),
                         cVissza >= 0 ? forras->ertek(sor, cVissza).toDate() : QDate(), kijelolt, rendezett,
                         QDate::currentDate());
    };
}

// Only rows whose torolve is exactly "I" are greyed; the sorted-column flag is ignored.
ListaNezet::SorFesto TagSzinek::festo(const SorForras* forras) {
    return [forras](int sor, bool kijelolt, bool) {
        ListaNezet::Szinek sz;
        const int cTorolve = forras->mezoIndex(QStringLiteral("torolve"));
        // On the selection's dark background the grey is lightened to stay readable.
        if (cTorolve >= 0 && forras->szoveg(sor, cTorolve) == QLatin1String("I"))
            sz.szoveg = kijelolt ? toroltSzin().lighter(160) : toroltSzin();
        return sz;
    };
}
