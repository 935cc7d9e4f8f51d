/*
 * Builds a demo library from a fixed seed and writes it into a database that holds no items. The
 * library has a catalogue of books, music, videos, sheet music and periodical issues, its members,
 * and a planned year of loans, reservations, deletions, discards and payments. Every random value
 * comes from one Veletlen stream, drawn in the fixed order katalogus, tagsorok, tervez, so each
 * run yields the same data. betolt refuses a database that already has items, records a
 * Pillanatkep, then lets Betolto insert the plain rows in one transaction and replay the loans
 * through the stored lending procedures in date order. If a step throws, the snapshot removes what
 * was added. torzsNevek, tagtipusok and the name lists return parts of the same fixed data without
 * touching a database.
 */
#include "DemoAdatok.h"

#include "DemoKatalogus.h"
#include "ServerConnection.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <map>
#include <set>

namespace maint::DemoAdatok {

namespace {

using namespace DemoKatalogus;

// torzsNevek rebuilds the catalogue with this same seed, so the lookup names it returns match
// those that betolt stores.
constexpr quint64 kMag = 20240521; // fixed seed: the same library every time

// SplitMix64: the same numbers on every platform, unlike the standard distributions.
class Veletlen {
public:
    // The seed is the whole state. Each kov call moves the state by a fixed step and mixes it, so
    // every value depends only on the seed and on how many draws came before. Adding or removing a
    // single draw anywhere shifts all the data generated after it. koz maps a draw onto a..b by
    // remainder: koz(3, 5) takes kov() % 3, which is 0, 1 or 2, and returns 3, 4 or 5. When b <= a
    // it returns a and consumes no draw.
    explicit Veletlen(quint64 seed) : m_s(seed) {}
    quint64 kov() {
        quint64 z = (m_s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // a..b inclusive
    int koz(int a, int b) { return b <= a ? a : a + int(kov() % quint64(b - a + 1)); }
    // Uses one draw in 0..99, so esely(40) is true for 40 of the 100 values, esely(0) is never
    // true and esely(100) always is.
    bool esely(int szazalek) { return koz(0, 99) < szazalek; }
    // Picks an index with one koz draw and returns a reference into l, so l must outlive the use
    // of the result.
    template <typename L> const auto& valaszt(const L& l) { return l[koz(0, int(l.size()) - 1)]; }

private:
    quint64 m_s;
};

// Without values the SQL runs directly; with values it is prepared and the values are bound in
// order to the ? marks. Any failure throws MaintError with the driver's text and the first 100
// characters of the whitespace-collapsed SQL. The query is returned still positioned before its
// first row, ready for next().
QSqlQuery futtat(QSqlDatabase& db, const QString& sql, const QVariantList& ertekek = {}) {
    QSqlQuery q(db);
    const bool ok = ertekek.isEmpty() ? q.exec(sql) : [&] {
        if (!q.prepare(sql)) return false;
        for (const QVariant& v : ertekek)
            q.addBindValue(v);
        return q.exec();
    }();
    if (!ok)
        throw MaintError(QStringLiteral("%1 [%2]").arg(q.lastError().text(), sql.simplified().left(100)));
    return q;
}

// Returns the first column of the first row as an integer, or 0 when the result has no row.
qint64 egesz(QSqlDatabase& db, const QString& sql, const QVariantList& ertekek = {}) {
    QSqlQuery q = futtat(db, sql, ertekek);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Turns an empty string into a null QString variant, so the column is stored as SQL NULL rather
// than an empty text.
QVariant szovegVagyNull(const QString& s) {
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// An invalid date, such as an unset dijfizetve or kilep, is bound as NULL.
QVariant datumVagyNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// The catalogue tables hold UTF-8 C strings.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// --- identifiers with valid check digits -------------------------------------------------------

QString ean13(Veletlen& r, const QString& elotag) {
    // The prefix is padded with random digits up to twelve; the thirteenth digit is then computed.
    QString s = elotag;
    while (s.size() < 12)
        s += QString::number(r.koz(0, 9));
    // Digits at even positions weigh 1 and those at odd positions weigh 3. The check digit brings
    // the sum up to a multiple of ten: a sum of 87 gives 3, and a sum of 90 gives 0 because of the
    // outer % 10.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += s[i].digitValue() * (i % 2 ? 3 : 1);
    return s + QString::number((10 - sum % 10) % 10);
}

// Seven random digits weighted 8 down to 2. The check value is (11 - sum % 11) % 11, with 10
// written as X. For example, a sum of 100 leaves 1, giving 10, so the code ends in X. The result
// is formatted as four digits, a hyphen, three digits and the check character.
QString issn(Veletlen& r) {
    QString s;
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = r.koz(0, 9);
        s += QString::number(d);
        sum += d * (8 - i);
    }
    const int c = (11 - sum % 11) % 11;
    return s.left(4) + '-' + s.mid(4) + (c == 10 ? QStringLiteral("X") : QString::number(c));
}

// A price in forints ending in 90.
double ar(Veletlen& r, int tol, int ig) {
    // Draws a whole number of hundreds between tol/100 and ig/100 and subtracts ten. For ar(r,
    // 1900, 5900), koz(19, 59) returning 35 gives 3490.
    return r.koz(tol / 100, ig / 100) * 100.0 - 10.0;
}

// --- the catalogue ----------------------------------------------------------------------------

struct Tetel {
    // The item kind: katalogus uses 1 for books, 2 for music, 3 for video, 4 for sheet music and 5
    // for periodical issues. polcNev, szakjelKod and the lookup keys all branch on it.
    int tipus = 1;
    QString szerzo, szerkeszto, cim, alcim, hangszer;
    // Lookup values held as names; Betolto replaces them with keys per (table, tipus) when it
    // stores the item.
    QString kiado, targykor, mufaj, minoseg, sorozat, nyelv, polc, beszallito, szakjel;
    // The year of the edition, except for periodical issues, where it holds the volume and
    // kotetszam holds the year.
    int kiadas = 0;
    int kotetszam = 1;
    // Loan period in days; katalogus sets 21 for books, 14 for music, 7 for video and periodicals,
    // and 28 for sheet music.
    int kolcsido = 21;
    QString hossz, isbn, rakjel, szamla, tartalom, azonosito;
    double arVesz = 0, arElad = 0;
    // A dictionary and the newest issue of each periodical are not lendable. Only a surplus book
    // copy is for sale.
    bool kolcsonozheto = true, megvasarolhato = false;
    QDate beszerzes;
    int konyv = 0; // key, once stored
};

// The kind decides first; for books the genre is checked before the subject, so a dictionary goes
// to the reference shelf whatever its subject. Any other book falls to the non-fiction shelf.
QString polcNev(int tipus, const QString& targykor, const QString& mufaj) {
    switch (tipus) {
    case 2:
        return QStringLiteral("D1 Hangtár");
    case 3:
        return QStringLiteral("D2 Filmtár");
    case 4:
        return QStringLiteral("E1 Kottatár");
    case 5:
        return QStringLiteral("F1 Folyóiratok");
    default:
        break;
    }
    if (mufaj == u(SZOTAR)) return QStringLiteral("C2 Kézikönyvtár");
    if (targykor == u(GYIF)) return QStringLiteral("B1 Gyermekkönyvek");
    if (targykor == u(VILAG)) return QStringLiteral("A2 Világirodalom");
    if (targykor == u(MIRO)) return QStringLiteral("A1 Magyar szépirodalom");
    return QStringLiteral("C1 Ismeretterjesztő irodalom");
}

// Same order of checks as polcNev, with more subjects told apart; a book matching none of them
// gets "5".
QString szakjelKod(int tipus, const QString& targykor, const QString& mufaj) {
    switch (tipus) {
    case 2:
    case 4:
        return QStringLiteral("78");
    case 3:
        return QStringLiteral("791");
    case 5:
        return QStringLiteral("05");
    default:
        break;
    }
    if (mufaj == u(SZOTAR)) return QStringLiteral("030");
    if (targykor == u(GYIF)) return QStringLiteral("087.5");
    if (targykor == u(VILAG)) return QStringLiteral("82");
    if (targykor == u(MIRO)) return QStringLiteral("894.511");
    if (targykor == u(TORT)) return QStringLiteral("94(439)");
    if (targykor == u(HELY)) return QStringLiteral("908");
    if (targykor == u(NYELV)) return QStringLiteral("811.511");
    return QStringLiteral("5");
}

// Acquired some day between the edition (or twelve years back) and yesterday; every tenth item
// in the last two months, so that the acquisition reports have something to show.
QDate beszerzesNapja(Veletlen& r, const QDate& ma, int kiadas) {
    if (r.esely(10)) return ma.addDays(-r.koz(1, 60));
    // The window starts on 1 March of the edition year (never before 1900), but no more than
    // twelve years back.
    QDate tol = QDate(qMax(kiadas, 1900), 3, 1);
    if (tol < ma.addYears(-12)) tol = ma.addYears(-12);
    // The qMax keeps the range non-empty. For a start 100 days ago, napok is 99, so the latest
    // possible day is yesterday.
    const qint64 napok = qMax<qint64>(1, tol.daysTo(ma) - 1);
    return tol.addDays(r.koz(0, int(napok)));
}

// Every copy gets its own acquisition date and supplier, so copies of one title differ. Books from
// before 1990 came second-hand or as gifts.
void beszerzes(Veletlen& r, const QDate& ma, Tetel& t) {
    t.beszerzes = beszerzesNapja(r, ma, t.kiadas);
    switch (t.tipus) {
    case 2:
        t.beszallito = r.esely(60) ? u("Hungaroton Records Kft.") : u("Líra Könyv Zrt.");
        break;
    case 3:
        t.beszallito = r.esely(70) ? u("Libri-Shopline Nyrt.") : u("Ajándék");
        break;
    case 4:
        t.beszallito = u("Rózsavölgyi Zeneműbolt");
        break;
    case 5:
        t.beszallito = u("Könyvtárellátó Nonprofit Kft.");
        break;
    default:
        if (t.kiadas < 1990)
            t.beszallito = r.esely(50) ? u("Antikvárium.hu") : u("Ajándék");
        else
            t.beszallito = r.valaszt(QStringList{u("Líra Könyv Zrt."), u("Libri-Shopline Nyrt."),
                                                 u("Könyvtárellátó Nonprofit Kft.")});
    }
    // Gifts carry no invoice. Other items get SZ-year/number with the number zero-padded to four
    // digits, for example SZ-2023/0042.
    if (t.beszallito != u("Ajándék"))
        t.szamla = QStringLiteral("SZ-%1/%2").arg(t.beszerzes.year()).arg(r.koz(1, 2999), 4, 10, QChar('0'));
}

// Must run after tipus, targykor, mufaj, szerzo and cim are set. The shelf mark is the class code
// plus the first three letters of the author, or of the title when there is no author,
// upper-cased. For example, class "82" and an author starting "Abc" give "82 ABC".
void kozos(Tetel& t) {
    t.polc = polcNev(t.tipus, t.targykor, t.mufaj);
    t.szakjel = szakjelKod(t.tipus, t.targykor, t.mufaj);
    const QString alap = t.szerzo.isEmpty() ? t.cim : t.szerzo;
    t.rakjel = t.szakjel + ' ' + alap.left(3).toUpper();
}

// The fields of a title are set once in t and copied for each of its copies, and only the
// acquisition is drawn per copy. Copies of a title therefore sit next to each other in the list,
// which tervez relies on. Items are appended kind by kind, and that order fixes their azonosito
// numbers.
QList<Tetel> katalogus(Veletlen& r, const QDate& ma) {
    QList<Tetel> out;
    for (const Konyv& k : konyvek()) {
        Tetel t;
        t.tipus = 1;
        t.szerzo = u(k.szerzo);
        t.szerkeszto = u(k.szerkeszto);
        t.cim = u(k.cim);
        t.alcim = u(k.alcim);
        t.kiado = u(k.kiado);
        t.targykor = u(k.targykor);
        t.mufaj = u(k.mufaj);
        t.minoseg = u(k.kotes);
        t.sorozat = u(k.sorozat);
        t.nyelv = u(k.nyelv);
        t.kiadas = k.kiadas;
        t.hossz = QStringLiteral("%1 o.").arg(k.oldal);
        t.kolcsido = 21;
        kozos(t);
        // Editions before 1970 get no ISBN. The prefix depends only on the language.
        if (k.kiadas >= 1970) {
            const QString elotag = t.nyelv == u("angol")   ? QStringLiteral("978014")
                                   : t.nyelv == u("német") ? QStringLiteral("978342")
                                                           : QStringLiteral("978963");
            t.isbn = ean13(r, elotag);
        }
        // Books from before 1990 are priced between 290 and 1190, later ones between 1890 and
        // 5890.
        t.arVesz = k.kiadas < 1990 ? ar(r, 300, 1200) : ar(r, 1900, 5900);
        if (t.mufaj == u(SZOTAR)) {
            t.kolcsonozheto = false;
            t.tartalom = QStringLiteral("Csak helyben olvasható.");
        } else if (t.sorozat == u("Kötelező olvasmányok")) {
            t.tartalom = QStringLiteral("Kötelező olvasmány.");
        }
        // Only the last copy of a title with at least three copies can be offered for sale, with a
        // 40 percent chance.
        for (int c = 0; c < k.peldany; ++c) {
            Tetel p = t;
            beszerzes(r, ma, p);
            // A surplus copy of a much-read title is offered for sale.
            if (k.peldany >= 3 && c == k.peldany - 1 && r.esely(40)) {
                p.megvasarolhato = true;
                p.arElad = ar(r, 500, 1500);
            }
            // Only the first copy of that title carries the dedication note.
            if (t.cim == u("Falunk története") && c == 0) p.tartalom = QStringLiteral("Dedikált példány.");
            out << p;
        }
    }
    for (const Zene& z : zenek()) {
        Tetel t;
        t.tipus = 2;
        t.szerzo = u(z.szerzo);
        // For music, the performer is stored in the szerkeszto column.
        t.szerkeszto = u(z.eloado);
        t.cim = u(z.cim);
        t.kiado = u(z.kiado);
        t.targykor = u(z.targykor);
        t.mufaj = u(z.mufaj);
        // Music keeps its carrier in the language column (shown as "Hordozó"); it has no format.
        t.nyelv = u(z.hordozo);
        t.sorozat = u(z.sorozat);
        t.kiadas = z.kiadas;
        t.hossz = QStringLiteral("%1 perc").arg(z.perc);
        t.kolcsido = 14;
        kozos(t);
        // Records and tapes of the seventies carry no bar code.
        if (t.nyelv == u("CD"))
            t.isbn = ean13(r, t.kiado == u("Hungaroton") ? QStringLiteral("5991811") : QStringLiteral("599"));
        // CDs cost between 2390 and 5890, other carriers between 1490 and 3890.
        t.arVesz = t.nyelv == u("CD") ? ar(r, 2400, 5900) : ar(r, 1500, 3900);
        for (int c = 0; c < z.peldany; ++c) {
            Tetel p = t;
            beszerzes(r, ma, p);
            out << p;
        }
    }
    // For video, the cast is stored in the author column and the director in the targykor column.
    for (const Video& v : videok()) {
        Tetel t;
        t.tipus = 3;
        t.szerzo = u(v.szereplok);
        t.cim = u(v.cim);
        t.kiado = u(v.kiado);
        t.targykor = u(v.rendezo);
        t.mufaj = u(v.mufaj);
        t.minoseg = u(v.hordozo);
        t.nyelv = u(v.nyelv);
        t.sorozat = t.kiado == u("MaNDA") ? QStringLiteral("Magyar filmklasszikusok") : QString();
        t.kiadas = v.kiadas;
        t.hossz = QStringLiteral("%1 perc").arg(v.perc);
        t.kolcsido = 7;
        kozos(t);
        // Every carrier other than VHS gets a bar code.
        if (t.minoseg != u("VHS")) t.isbn = ean13(r, QStringLiteral("599"));
        t.arVesz = ar(r, 1900, 4900);
        for (int c = 0; c < v.peldany; ++c) {
            Tetel p = t;
            beszerzes(r, ma, p);
            out << p;
        }
    }
    for (const Kotta& k : kottak()) {
        Tetel t;
        t.tipus = 4;
        t.szerzo = u(k.szerzo);
        t.cim = u(k.cim);
        t.hangszer = u(k.hangszer);
        t.kiado = u(k.kiado);
        t.targykor = u(k.targykor);
        t.mufaj = u(k.mufaj);
        t.minoseg = u(k.kiszereles);
        // Only instrument-school items get a series.
        t.sorozat =
            u(k.targykor) == u("Hangszeriskola") ? QStringLiteral("Zeneiskolai kiadványok") : QString();
        t.nyelv = QStringLiteral("magyar");
        t.kiadas = k.kiadas;
        t.hossz = QStringLiteral("%1 o.").arg(k.oldal);
        t.kolcsido = 28;
        kozos(t);
        // Sheet music of Editio Musica Budapest carries an ISMN (979-0-080-...).
        if (t.kiado == u("Editio Musica Budapest") && k.kiadas >= 1993)
            t.isbn = ean13(r, QStringLiteral("9790080"));
        t.arVesz = ar(r, 900, 3900);
        for (int c = 0; c < k.peldany; ++c) {
            Tetel p = t;
            beszerzes(r, ma, p);
            out << p;
        }
    }
    // Periodicals have no author. One ISSN is drawn per title and shared by all four of its
    // issues.
    for (const Folyoirat& f : folyoiratok()) {
        Tetel t;
        t.tipus = 5;
        t.cim = u(f.cim);
        t.kiado = u(f.kiado);
        t.targykor = u(f.targykor);
        t.mufaj = u(f.mufaj);
        t.minoseg = QStringLiteral("Lapszám");
        t.nyelv = QStringLiteral("magyar");
        t.hossz = QStringLiteral("%1 o.").arg(f.oldal);
        t.kolcsido = 7;
        t.isbn = issn(r);
        kozos(t);
        // The current issue number. For weeklies it is the week of the year, capped at 52. For
        // monthlies it is the month, and for anything else it is the quarter. On 10 January a
        // weekly gives (10 - 1) / 7 + 1 = 2.
        const int most = f.evente == 52   ? qMin(52, (ma.dayOfYear() - 1) / 7 + 1)
                         : f.evente == 12 ? ma.month()
                                          : (ma.month() - 1) / 3 + 1;
        // The four newest issues; the newest one is read in the library only.
        for (int j = 0; j < 4; ++j) {
            Tetel p = t;
            // Counting back past issue 1 wraps into the previous year. For the weekly above, the
            // four issues are 2 and 1 of this year, then 52 and 51 of last year.
            int szam = most - j;
            int ev = ma.year();
            if (szam <= 0) {
                szam += f.evente;
                --ev;
            }
            const QDate megjelent = f.evente == 52   ? QDate(ev, 1, 1).addDays(7 * (szam - 1))
                                    : f.evente == 12 ? QDate(ev, szam, 1)
                                                     : QDate(ev, 3 * (szam - 1) + 1, 1);
            p.alcim = QStringLiteral("%1. %2. szám").arg(ev).arg(szam);
            p.kiadas = ev - f.alapitva + 1; // volume
            p.kotetszam = ev;
            // Issues arrive two days after release, but never later than today.
            p.beszerzes = qMin(megjelent.addDays(2), ma);
            p.beszallito = u("Könyvtárellátó Nonprofit Kft.");
            p.arVesz = ar(r, 500, 1500);
            if (j == 0) {
                p.kolcsonozheto = false;
                p.tartalom = QStringLiteral("A legfrissebb szám helyben olvasható.");
            }
            out << p;
        }
    }
    // Numbers run over the whole catalogue in list order, zero-padded to five digits: BKK00001,
    // BKK00002 and so on.
    for (int i = 0; i < out.size(); ++i)
        out[i].azonosito = QStringLiteral("BKK%1").arg(i + 1, 5, 10, QChar('0'));
    return out;
}

// --- members ----------------------------------------------------------------------------------

struct TagSor {
    QString nev;
    Korcsoport csoport = Korcsoport::Felnott;
    // Assigned only while loading, counting upward from the largest code already in the table.
    int kod = 0;
    QString szulhely, anya, szigszam, telefon, emil, irsz, varos, cim, megjegyzes;
    QDate szul, belep, kilep;
    bool torolve = false;
    // Set for children and students only; 0 means none and is stored as NULL.
    int osztaly1 = 0;
    QString osztaly2;
    int ugyfel = 0; // key, once stored
    // Left invalid (stored as NULL) for members with no payment that has a duration.
    QDate dijfizetve;
};

// Decomposes each character and drops the combining marks, so an accented letter keeps only its
// base letter, for example "á" becomes "a".
QString ekezetNelkul(const QString& s) {
    QString out;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// Builds one row per entry of tagok(), with an age drawn from the range of its group.
QList<TagSor> tagsorok(Veletlen& r, const QDate& ma) {
    const auto irszek = iranyitoszamok();
    QList<TagSor> out;
    for (const Tag& t : tagok()) {
        TagSor s;
        s.nev = u(t.nev);
        s.csoport = t.csoport;
        int kor = 0;
        switch (t.csoport) {
        case Korcsoport::Gyermek:
            kor = r.koz(7, 13);
            break;
        case Korcsoport::Diak:
            kor = r.koz(15, 18);
            break;
        case Korcsoport::Felnott:
            kor = r.koz(19, 64);
            break;
        case Korcsoport::Nyugdijas:
            kor = r.koz(65, 88);
            break;
        case Korcsoport::Pedagogus:
            kor = r.koz(28, 60);
            break;
        }
        // Subtracting up to 364 extra days keeps the member exactly kor years old today.
        s.szul = ma.addYears(-kor).addDays(-r.koz(0, 364));
        s.szulhely = r.valaszt(szuletesiHelyek());
        s.anya = r.valaszt(anyjaNeve());
        if (t.csoport == Korcsoport::Gyermek || t.csoport == Korcsoport::Diak) {
            // The grade is age minus six, clamped to 1..12: age 7 gives 1, and age 18 gives 12.
            s.osztaly1 = qBound(1, kor - 6, 12);
            s.osztaly2 = QString(QChar('a' + r.koz(0, 2)));
        }
        // Only members aged 18 or more get an identity card number.
        if (kor >= 18) {
            s.szigszam = QStringLiteral("%1%2%3")
                             .arg(r.koz(100000, 999999))
                             .arg(QChar('A' + r.koz(0, 25)))
                             .arg(QChar('A' + r.koz(0, 25)));
        }
        const QStringList reszek = s.nev.split(' ');
        const QString email = ekezetNelkul(reszek.mid(1).join('.') + '.' + reszek.first()).toLower() +
                              QStringLiteral("@example.com");
        // Pensioners have a landline and sometimes an e-mail address. Children get neither a phone
        // nor an e-mail address.
        if (t.csoport == Korcsoport::Nyugdijas) {
            s.telefon = QStringLiteral("06 26 %1 %2").arg(r.koz(200, 399)).arg(r.koz(100, 999));
            if (r.esely(30)) s.emil = email;
        } else if (t.csoport != Korcsoport::Gyermek) {
            s.telefon = QStringLiteral("+36 %1 %2 %3")
                            .arg(r.valaszt(QStringList{"20", "30", "70"}))
                            .arg(r.koz(100, 999))
                            .arg(r.koz(1000, 9999));
            if (r.esely(t.csoport == Korcsoport::Diak ? 70 : 85)) s.emil = email;
        }
        // Most members get the first postal code; the rest draw from the whole list, which still
        // includes the first.
        const auto& [irsz, varos] = r.esely(65) ? irszek.first() : r.valaszt(irszek);
        s.irsz = irsz;
        s.varos = varos;
        s.cim = QStringLiteral("%1 %2.").arg(r.valaszt(utcak())).arg(r.koz(1, 120));
        if (r.esely(10)) s.cim += QStringLiteral(" %1. em. %2.").arg(r.koz(1, 4)).arg(r.koz(1, 12));
        // Joining lies at most ten years back and not before the member was about six. qMax(31,
        // ...) keeps the range valid for the youngest. A member born 2557 days ago gets 2557 -
        // 2190 = 367, so they joined 30 to 367 days ago.
        const int legregebben = qMin(3650, int(s.szul.daysTo(ma)) - 6 * 365);
        s.belep = ma.addDays(-r.koz(30, qMax(31, legregebben)));
        if (r.esely(15)) s.megjegyzes = r.valaszt(megjegyzesek());
        out << s;
    }
    // One member has left the library and one was deleted: lists and filters must cope.
    for (TagSor& s : out) {
        // Matched by exact name; if a name is not in the table, no member is marked.
        if (s.nev == u("Gulyás Huba")) s.kilep = ma.addDays(-r.koz(30, 200));
        if (s.nev == u("Csonka Ibolya")) s.torolve = true;
    }
    return out;
}

// --- the year of loans ------------------------------------------------------------------------

struct Kolcsonzes {
    int tetel = 0;    // index into the catalogue
    int tag = 0;      // index into the members
    QDate ki, vissza; // vissza invalid: still out
};

struct Elojegyzes {
    int tetel = 0;
    int tag = 0;
    QDate datum;
};

struct Befizetes {
    int tag = 0;
    int fiztip = 0; // index into fizetesiTipusok()
    QDate datum;
    double osszeg = 0;
};

// ido is the number of days a payment is valid, 0 for one-off charges; osszeg is the default
// amount.
struct FizTip {
    const char* nev;
    int ido;
    int osszeg;
};

// The order is fixed. tervez uses the indexes 0 to 4 directly (yearly, half-yearly, student,
// discounted, late fee), and Betolto's m_fiztip keeps the same order.
const QList<FizTip>& fizetesiTipusok() {
    static const QList<FizTip> l{{"Éves tagdíj", 365, 3000},      {"Féléves tagdíj", 182, 1800},
                                 {"Diák éves tagdíj", 365, 1000}, {"Kedvezményes éves tagdíj", 365, 1500},
                                 {"Késedelmi díj", 0, 200},       {"Olvasójegy pótlása", 0, 500}};
    return l;
}

// Every tetel and tag value inside the plan is an index into the lists given to tervez, not a
// database key.
struct Terv {
    QList<Kolcsonzes> kolcsonzesek;
    QList<int> hosszabbitott; // indexes of open loans renewed by two weeks
    QList<Elojegyzes> elojegyzesek;
    // Indexes of items to be marked deleted.
    QList<int> torolt;
    QList<QPair<int, int>> selejtezett; // item, reason index
    // Runs in step with selejtezett: entry i is the discard date of selejtezett[i].
    QList<QDate> selejtDatum;
    QList<Befizetes> befizetesek;
};

// Only members who are neither deleted nor departed borrow, reserve or appear in the open loans.
bool aktivTag(const TagSor& t) {
    return !t.torolve && !t.kilep.isValid();
}

Terv tervez(Veletlen& r, const QDate& ma, const QList<Tetel>& tetelek, const QList<TagSor>& tagok) {
    Terv terv;
    QList<int> aktiv;
    for (int i = 0; i < tagok.size(); ++i)
        if (aktivTag(tagok[i])) aktiv << i;

    // A few surplus copies were deleted or discarded; they take no part in the loans.
    std::set<int> kizart;
    QList<int> masodik;
    // A book copy whose predecessor has the same title, that is, every copy but the first of a
    // title, except those offered for sale.
    for (int i = 1; i < tetelek.size(); ++i)
        if (tetelek[i].tipus == 1 && tetelek[i].cim == tetelek[i - 1].cim && !tetelek[i].megvasarolhato)
            masodik << i;
    // Takes up to five such copies at random. The first two are deleted, and the next three are
    // discarded with a random reason and a date 10 to 300 days ago. There are fewer if candidates
    // run out.
    while (terv.torolt.size() + terv.selejtezett.size() < 5 && !masodik.isEmpty()) {
        const int i = masodik.takeAt(r.koz(0, int(masodik.size()) - 1));
        if (terv.torolt.size() < 2) {
            terv.torolt << i;
        } else {
            terv.selejtezett << qMakePair(i, r.koz(0, int(selejtOkok().size()) - 1));
            terv.selejtDatum << ma.addDays(-r.koz(10, 300));
        }
        kizart.insert(i);
    }
    QList<int> kolcsonozheto;
    for (int i = 0; i < tetelek.size(); ++i)
        if (tetelek[i].kolcsonozheto && !kizart.count(i)) kolcsonozheto << i;

    // Open loans first: they fix the day from which each of their items is busy.
    QHash<int, QDate> foglaltTol;
    QList<int> szabad = kolcsonozheto;
    // Each round gives a random active member one to three items that no other open loan holds.
    // Current loans are dated within minIdo - 2 days of today, so none is due yet. Overdue loans
    // started maxIdo + 3 to 45 days ago, so every item in the group is past due. For a 21-day
    // book, that means it was due 3 to 45 days ago.
    auto nyitott = [&](int darab, bool lejart) {
        while (darab > 0 && !szabad.isEmpty()) {
            const int tag = r.valaszt(aktiv);
            const int n = qMin(darab, r.koz(1, 3));
            QList<int> tetel;
            for (int j = 0; j < n && !szabad.isEmpty(); ++j)
                tetel << szabad.takeAt(r.koz(0, int(szabad.size()) - 1));
            int minIdo = 1000, maxIdo = 0;
            for (int t : tetel) {
                minIdo = qMin(minIdo, tetelek[t].kolcsido);
                maxIdo = qMax(maxIdo, tetelek[t].kolcsido);
            }
            const QDate ki =
                lejart ? ma.addDays(-(maxIdo + r.koz(3, 45))) : ma.addDays(-r.koz(0, minIdo - 2));
            for (int t : tetel) {
                terv.kolcsonzesek << Kolcsonzes{t, tag, ki, QDate()};
                foglaltTol[t] = ki;
            }
            darab -= int(tetel.size());
        }
    };
    // At most 24 current and 12 overdue items are lent, fewer if the pool of free items runs out.
    nyitott(24, false);
    nyitott(12, true);
    // At this point the list holds only the open loans, so these indexes point at them. Only loans
    // still within their period qualify, each with a 40 percent chance, up to four.
    for (int i = 0; i < terv.kolcsonzesek.size() && terv.hosszabbitott.size() < 4; ++i)
        if (terv.kolcsonzesek[i].ki.addDays(tetelek[terv.kolcsonzesek[i].tetel].kolcsido) >= ma &&
            r.esely(40))
            terv.hosszabbitott << i;

    // A year of returned loans: a visit or two on most opening days (the library is closed on
    // Sundays), one to three items a visit, kept for two days to five weeks.
    QHash<int, QDate> szabadTol;
    for (QDate nap = ma.addDays(-365); nap < ma; nap = nap.addDays(1)) {
        if (nap.dayOfWeek() == 7) continue;
        // Three days in ten see no visit; the rest see one or two.
        const int latogatas = r.koz(0, 9) < 3 ? 0 : r.koz(1, 2);
        for (int l = 0; l < latogatas; ++l) {
            const int tag = r.valaszt(aktiv);
            // Half the visits take one item, the rest two or three.
            const int n = r.koz(0, 9) < 5 ? 1 : r.koz(2, 3);
            QSet<int> most;
            for (int j = 0; j < n; ++j) {
                // Up to twelve draws per item. A draw is skipped if the item is already in this
                // visit or is not yet back on this day. It is also skipped if its return would
                // fall on or after today, or on or after the start of an open loan of the same
                // item. When all twelve fail, the visit takes fewer items.
                for (int proba = 0; proba < 12; ++proba) {
                    const int t = r.valaszt(kolcsonozheto);
                    if (most.contains(t) || szabadTol.value(t, QDate(1900, 1, 1)) > nap) continue;
                    // The return comes 2 to kolcsido + 14 days later; for a 21-day book that is 2
                    // to 35 days.
                    const QDate vissza = nap.addDays(r.koz(2, tetelek[t].kolcsido + 14));
                    if (vissza >= ma || (foglaltTol.contains(t) && vissza >= foglaltTol[t])) continue;
                    terv.kolcsonzesek << Kolcsonzes{t, tag, nap, vissza};
                    // The days are walked forward, so the next loan of this item can start the day
                    // after this return at the earliest.
                    szabadTol[t] = vissza.addDays(1);
                    most.insert(t);
                    break;
                }
            }
        }
    }

    // Reservations: some on items that are out (by someone else), some on items on the shelf.
    QSet<int> kint;
    for (const Kolcsonzes& k : terv.kolcsonzesek)
        if (!k.vissza.isValid()) kint.insert(k.tetel);
    // For open loans only, each with a 30 percent chance and up to four in total, a different
    // active member reserves the item. The reservation is dated between the lending and today.
    for (const Kolcsonzes& k : terv.kolcsonzesek) {
        if (k.vissza.isValid() || terv.elojegyzesek.size() >= 4 || !r.esely(30)) continue;
        int tag = r.valaszt(aktiv);
        // Draws again until the reserving member differs from the borrower.
        while (tag == k.tag)
            tag = r.valaszt(aktiv);
        terv.elojegyzesek << Elojegyzes{k.tetel, tag, k.ki.addDays(r.koz(0, int(k.ki.daysTo(ma))))};
    }
    // Tops the list up to eight with items that are not out and not yet reserved, dated within the
    // last ten days.
    while (terv.elojegyzesek.size() < 8) {
        const int t = r.valaszt(kolcsonozheto);
        bool mar = kint.contains(t);
        for (const Elojegyzes& e : terv.elojegyzesek)
            mar = mar || e.tetel == t;
        if (!mar) terv.elojegyzesek << Elojegyzes{t, r.valaszt(aktiv), ma.addDays(-r.koz(0, 10))};
    }

    // Fees: adults, students and pensioners pay yearly (some have let it lapse); children are free.
    for (int i = 0; i < tagok.size(); ++i) {
        const TagSor& t = tagok[i];
        if (t.torolve || t.csoport == Korcsoport::Gyermek) continue;
        // Students pay the student fee, adults mostly the yearly and otherwise the half-yearly
        // fee, and everyone else the discounted one.
        const int tip = t.csoport == Korcsoport::Diak      ? 2
                        : t.csoport == Korcsoport::Felnott ? (r.esely(80) ? 0 : 1)
                                                           : 3;
        // The last payment is 0 to 420 days ago but not before joining, so some yearly payments
        // have run out. Four in ten members also paid a year earlier, if that date still falls
        // after joining.
        QDate utolso = ma.addDays(-r.koz(0, 420));
        if (utolso < t.belep) utolso = t.belep;
        if (r.esely(40) && utolso.addDays(-365) >= t.belep)
            terv.befizetesek << Befizetes{i, tip, utolso.addDays(-365),
                                          double(fizetesiTipusok()[tip].osszeg)};
        terv.befizetesek << Befizetes{i, tip, utolso, double(fizetesiTipusok()[tip].osszeg)};
    }
    // Late returns were paid for now and then.
    for (const Kolcsonzes& k : terv.kolcsonzesek) {
        if (!k.vissza.isValid()) continue;
        // Days past the due date. With more than three days, half the time a fine of 20 per day is
        // paid, clamped to 100..1000: 4 days gives 100, 10 days gives 200, and 60 days gives 1000.
        const qint64 keses = k.ki.addDays(tetelek[k.tetel].kolcsido).daysTo(k.vissza);
        if (keses > 3 && r.esely(50))
            terv.befizetesek << Befizetes{k.tag, 4, k.vissza,
                                          double(qMin<qint64>(1000, qMax<qint64>(100, keses * 20)))};
    }
    return terv;
}

// --- undo ---------------------------------------------------------------------------------------

// What the database held before: a demo load that fails half-way (the lending procedures commit
// on their own, so one transaction cannot cover it) removes exactly what it added.
class Pillanatkep {
public:
    // Records the largest key of each table in kulcsosTablak (the key column has the table's
    // name). It also records the owner rows and the default member type, which the load
    // overwrites.
    void felvesz(QSqlDatabase& db) {
        for (const QString& t : kulcsosTablak())
            m_max[t] = egesz(db, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %1").arg(t));
        QSqlQuery q = futtat(db, QStringLiteral("SELECT * FROM tulajdonos"));
        while (q.next())
            m_tulajdonos << q.record();
        q = futtat(db, QStringLiteral("SELECT beallit, defugyftipus FROM beallit"));
        while (q.next())
            m_defugyftipus << qMakePair(q.value(0), q.value(1));
    }
    // Called only for rows that INSERT IGNORE really added, so class codes and postal codes that
    // existed before survive an undo.
    void ujSzakjel(const QString& kod) { m_szakjelek << kod; }
    void ujIrsz(const QString& irsz, const QString& varos) { m_irszek << qMakePair(irsz, varos); }

    // Runs as one transaction: it deletes every row whose key is above the recorded maximum, then
    // the added class codes and postal codes. It also puts back the owner rows column by column
    // and the default member types. m_max is a QMap, so the deletes run in alphabetical table
    // order, not in the order of kulcsosTablak.
    void visszaallit(QSqlDatabase& db) const {
        futtat(db, QStringLiteral("START TRANSACTION"));
        for (auto it = m_max.cbegin(); it != m_max.cend(); ++it)
            futtat(db, QStringLiteral("DELETE FROM %1 WHERE %1 > ?").arg(it.key()), {it.value()});
        for (const QString& kod : m_szakjelek)
            futtat(db, QStringLiteral("DELETE FROM szakjel WHERE szakjel = ?"), {kod});
        for (const auto& [irsz, varos] : m_irszek)
            futtat(db, QStringLiteral("DELETE FROM irsz WHERE irsz = ? AND varos = ?"), {irsz, varos});
        futtat(db, QStringLiteral("DELETE FROM tulajdonos"));
        for (const QSqlRecord& rec : m_tulajdonos) {
            QStringList oszlopok, jelek;
            QVariantList ertekek;
            for (int i = 0; i < rec.count(); ++i) {
                oszlopok << rec.fieldName(i);
                jelek << QStringLiteral("?");
                ertekek << rec.value(i);
            }
            futtat(db,
                   QStringLiteral("INSERT INTO tulajdonos (%1) VALUES (%2)")
                       .arg(oszlopok.join(','), jelek.join(',')),
                   ertekek);
        }
        for (const auto& [kulcs, ertek] : m_defugyftipus)
            futtat(db, QStringLiteral("UPDATE beallit SET defugyftipus = ? WHERE beallit = ?"),
                   {ertek, kulcs});
        futtat(db, QStringLiteral("COMMIT"));
    }

    static QStringList kulcsosTablak() {
        return {"kolcsonzes", "konyv",    "ugyfel_fiz", "ugyfel",  "ugyftipus", "fiztip",
                "kiado",      "targykor", "mufaj",      "minoseg", "sorozat",   "nyelv",
                "szerzo",     "polc",     "beszallito", "selejtok"};
    }

private:
    // Table name to largest key before loading; Betolto gives every new member and item a key
    // above it.
    QMap<QString, qint64> m_max;
    QList<QSqlRecord> m_tulajdonos;
    QList<QPair<QVariant, QVariant>> m_defugyftipus;
    QStringList m_szakjelek;
    QList<QPair<QString, QString>> m_irszek;
};

// --- loading ------------------------------------------------------------------------------------

const QStringList kTipusosTablak{"kiado", "targykor", "mufaj", "minoseg", "sorozat", "nyelv", "szerzo"};

// Returns an empty name for szerzo or any other table; add skips empty names, and authors are
// collected separately.
QString tetelErtek(const Tetel& t, const QString& tabla) {
    if (tabla == QLatin1String("kiado")) return t.kiado;
    if (tabla == QLatin1String("targykor")) return t.targykor;
    if (tabla == QLatin1String("mufaj")) return t.mufaj;
    if (tabla == QLatin1String("minoseg")) return t.minoseg;
    if (tabla == QLatin1String("sorozat")) return t.sorozat;
    if (tabla == QLatin1String("nyelv")) return t.nyelv;
    return QString();
}

// Lookup names per (table, media type) in the order of first use, with the spare names after.
std::map<QPair<QString, int>, QStringList> tipusosNevek(const QList<Tetel>& tetelek) {
    // Names are kept per (table, kind), without duplicates, in order of first use, and std::map
    // keeps the keys sorted. Authors are split on ", ", and periodicals contribute none. Extra
    // names from tovabbiNevek come last. A key is created even when all its names are empty.
    std::map<QPair<QString, int>, QStringList> out;
    auto add = [&](const QString& tabla, int tipus, const QString& nev) {
        QStringList& l = out[qMakePair(tabla, tipus)];
        if (!nev.isEmpty() && !l.contains(nev)) l << nev;
    };
    for (const Tetel& t : tetelek) {
        for (const QString& tabla : kTipusosTablak)
            add(tabla, t.tipus, tetelErtek(t, tabla));
        if (t.tipus != 5)
            for (const QString& nev : t.szerzo.split(QStringLiteral(", "), Qt::SkipEmptyParts))
                add(QStringLiteral("szerzo"), t.tipus, nev);
    }
    for (const QString& tabla : kTipusosTablak)
        for (const auto& [tipus, nev] : tovabbiNevek(tabla))
            add(tabla, tipus, nev);
    return out;
}

// Holds the generated data and the keys that the database assigned to it. betolt runs the steps in
// a fixed order: generate, insert the plain rows, replay the loans, then set states.
class Betolto {
public:
    // A fresh stream with kMag, so each loader draws the same sequence.
    Betolto(QSqlDatabase& db, Pillanatkep& kep) : m_db(db), m_kep(kep), m_r(kMag) {}

    Eredmeny betolt() {
        // Today is taken from the server, so the generated dates agree with CURDATE() as used in
        // the counts and by the procedures. The local date is used only when the server's answer
        // does not parse.
        m_ma = QDate::fromString(futtatErtek(QStringLiteral("SELECT CURDATE()")).toString(), Qt::ISODate);
        if (!m_ma.isValid()) m_ma = QDate::currentDate();
        // These three calls share m_r, so their order decides every value generated.
        m_tetelek = katalogus(m_r, m_ma);
        m_tagok = tagsorok(m_r, m_ma);
        m_terv = tervez(m_r, m_ma, m_tetelek, m_tagok);

        // Everything that needs no procedure goes in one transaction.
        if (!m_db.transaction()) throw MaintError(m_db.lastError().text());
        try {
            tulajdonos();
            torzsadatok();
            tagtipusokEsDijak();
            tagokBe();
            tetelekBe();
            befizetesekBe();
            if (!m_db.commit()) throw MaintError(m_db.lastError().text());
        } catch (...) {
            // Rolls back, then rethrows so that betolt can undo anything committed earlier.
            m_db.rollback();
            throw;
        }
        // The loans go through the lending procedures, in the order they happened.
        kolcsonzesek();
        allapotok();
        return eredmeny();
    }

private:
    // Returns the first column of the first row, or an invalid QVariant when there is no row.
    QVariant futtatErtek(const QString& sql, const QVariantList& ertekek = {}) {
        QSqlQuery q = futtat(m_db, sql, ertekek);
        return q.next() ? q.value(0) : QVariant();
    }

    // Replaces the owner row with the demo library. Postal codes and class codes are added with
    // INSERT IGNORE, and only the rows really inserted are noted in the snapshot.
    void tulajdonos() {
        futtat(m_db, QStringLiteral("DELETE FROM tulajdonos"));
        futtat(m_db,
               QStringLiteral("INSERT INTO tulajdonos (tulajdonos, cim, irsz, varos, telefon, emil) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("Bemutató Községi Könyvtár"), QStringLiteral("Templom tér 3."),
                QStringLiteral("2083"), QStringLiteral("Solymár"), QStringLiteral("06 26 360 123"),
                QStringLiteral("konyvtar@example.com")});
        for (const auto& [irsz, varos] : iranyitoszamok()) {
            QSqlQuery q = futtat(m_db, QStringLiteral("INSERT IGNORE INTO irsz (irsz, varos) VALUES (?, ?)"),
                                 {irsz, varos});
            if (q.numRowsAffected() > 0) m_kep.ujIrsz(irsz, varos);
        }
        for (const auto& [kod, nev] : szakjelek()) {
            QSqlQuery q = futtat(
                m_db, QStringLiteral("INSERT IGNORE INTO szakjel (szakjel, szakjel_nev) VALUES (?, ?)"),
                {kod, nev});
            if (q.numRowsAffected() > 0) m_kep.ujSzakjel(kod);
        }
    }

    // INSERT IGNORE followed by a SELECT returns the key of the name whether it was just added or
    // already there; every key is cached in m_kulcs. Tables without a kind are cached under kind
    // 0.
    void torzsadatok() {
        for (const auto& [azon, nevek] : tipusosNevek(m_tetelek)) {
            const auto& [tabla, tipus] = azon;
            for (const QString& nev : nevek) {
                futtat(m_db, QStringLiteral("INSERT IGNORE INTO %1 (%1_nev, tipus) VALUES (?, ?)").arg(tabla),
                       {nev, tipus});
                m_kulcs[kulcsNev(tabla, tipus, nev)] =
                    futtatErtek(QStringLiteral("SELECT %1 FROM %1 WHERE %1_nev = ? AND tipus = ?").arg(tabla),
                                {nev, tipus})
                        .toInt();
            }
        }
        const QList<QPair<QString, QStringList>> tipusNelkul{{QStringLiteral("polc"), polcok()},
                                                             {QStringLiteral("beszallito"), beszallitok()},
                                                             {QStringLiteral("selejtok"), selejtOkok()}};
        for (const auto& [tabla, nevek] : tipusNelkul) {
            for (const QString& nev : nevek) {
                futtat(m_db, QStringLiteral("INSERT IGNORE INTO %1 (%1_nev) VALUES (?)").arg(tabla), {nev});
                m_kulcs[kulcsNev(tabla, 0, nev)] =
                    futtatErtek(QStringLiteral("SELECT %1 FROM %1 WHERE %1_nev = ?").arg(tabla), {nev})
                        .toInt();
            }
        }
    }

    // Tab-separated cache key, such as kiado, a tab, 1, a tab and the publisher's name.
    static QString kulcsNev(const QString& tabla, int tipus, const QString& nev) {
        return tabla + '\t' + QString::number(tipus) + '\t' + nev;
    }
    // The key of a lookup name, 0 (no reference) for an empty name.
    int kulcs(const QString& tabla, int tipus, const QString& nev) const {
        // A name that was never stored also yields 0.
        return nev.isEmpty() ? 0 : m_kulcs.value(kulcsNev(tabla, tipus, nev), 0);
    }

    void tagtipusokEsDijak() {
        for (const Tagtipus& t : tagtipusok()) {
            QSqlQuery q =
                futtat(m_db, QStringLiteral("INSERT INTO ugyftipus (ugyftipus_nev, tagdij) VALUES (?, ?)"),
                       {u(t.nev), t.tagdij});
            // Keys are collected in the order of tagtipusok(), which tagtipusKulcs relies on.
            m_tagtipus << q.lastInsertId().toInt();
        }
        for (const FizTip& f : fizetesiTipusok()) {
            QSqlQuery q =
                futtat(m_db, QStringLiteral("INSERT INTO fiztip (fiztip_nev, ido, osszeg) VALUES (?, ?, ?)"),
                       {u(f.nev), f.ido, f.osszeg});
            // Keys are collected in the order of fizetesiTipusok(), so a Befizetes index maps
            // straight to its key.
            m_fiztip << q.lastInsertId().toInt();
        }
        // New members start as adults.
        futtat(m_db, QStringLiteral("UPDATE beallit SET defugyftipus = ?"), {m_tagtipus.first()});
    }

    // Depends on tagtipusok() listing adult, student, pensioner, child and teacher in that order.
    // The sixth type is never given to a generated member.
    int tagtipusKulcs(Korcsoport cs) const {
        switch (cs) {
        case Korcsoport::Felnott:
            return m_tagtipus[0];
        case Korcsoport::Diak:
            return m_tagtipus[1];
        case Korcsoport::Nyugdijas:
            return m_tagtipus[2];
        case Korcsoport::Gyermek:
            return m_tagtipus[3];
        case Korcsoport::Pedagogus:
            return m_tagtipus[4];
        }
        return m_tagtipus[0];
    }

    // Keys continue from the largest existing ugyfel. Member codes start above both the current
    // largest and 1000000, so on an empty table the first code is 1000001.
    void tagokBe() {
        int kovetkezo =
            int(futtatErtek(QStringLiteral("SELECT COALESCE(MAX(ugyfel), 0) FROM ugyfel")).toLongLong());
        int kod = int(qMax<qint64>(
            1000000,
            futtatErtek(QStringLiteral("SELECT COALESCE(MAX(ugyfelkod), 0) FROM ugyfel")).toLongLong()));
        // The paid-until date is where the newest membership payment runs out.
        for (const Befizetes& b : m_terv.befizetesek) {
            const FizTip& f = fizetesiTipusok()[b.fiztip];
            if (f.ido > 0)
                m_tagok[b.tag].dijfizetve = qMax(m_tagok[b.tag].dijfizetve, b.datum.addDays(f.ido));
        }
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, ugyfel_nev, ugyfelkod, ugyftipus, szulhely, dat_szul, anya, "
            "szigszam, "
            "telefon, emil, cim_irsz, cim_varos, cim_cim, dat_dijfizetve, dat_belep, dat_kilep, megjegyzes, "
            "torolve, osztaly1, osztaly2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)"));
        // The values are bound by position, so their order must follow the column list, twenty in
        // all.
        for (TagSor& t : m_tagok) {
            t.ugyfel = ++kovetkezo;
            t.kod = ++kod;
            const QVariantList v{t.ugyfel,
                                 t.nev,
                                 t.kod,
                                 tagtipusKulcs(t.csoport),
                                 szovegVagyNull(t.szulhely),
                                 t.szul,
                                 szovegVagyNull(t.anya),
                                 szovegVagyNull(t.szigszam),
                                 szovegVagyNull(t.telefon),
                                 szovegVagyNull(t.emil),
                                 t.irsz,
                                 t.varos,
                                 t.cim,
                                 datumVagyNull(t.dijfizetve),
                                 t.belep,
                                 datumVagyNull(t.kilep),
                                 szovegVagyNull(t.megjegyzes),
                                 t.torolve ? QStringLiteral("I") : QStringLiteral("N"),
                                 t.osztaly1 > 0 ? QVariant(t.osztaly1) : QVariant(QMetaType::fromType<int>()),
                                 szovegVagyNull(t.osztaly2)};
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v[i]);
            if (!q.exec()) throw MaintError(q.lastError().text());
        }
    }

    // Keys continue from the largest existing konyv. The fixed literals make every item start on
    // the shelf with no borrower, no loan, no reservation, no discard reason and no mark. The
    // thirty values below must stay in step with the thirty ? marks.
    void tetelekBe() {
        int kovetkezo =
            int(futtatErtek(QStringLiteral("SELECT COALESCE(MAX(konyv), 0) FROM konyv")).toLongLong());
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "INSERT INTO konyv (konyv, tipus, szerzo, szerkeszto, cim, alcim, hangszer, kiado, targykor, "
            "mufaj, "
            "minoseg, sorozat, nyelv, polc, beszallito, ugyfel, kiadas, kolcsido, kolcsonozheto, "
            "megvasarolhato, "
            "szakjel, kotetszam, hossz, isbn, ar_vesz, ar_elad, kolcsonzes, dat_beszerzes, selejtok, "
            "elojegyez, "
            "elojegyeztag, rakjel, szamla, polcon, torolve, selejt, jelolve, tartalom, azonosito) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, -1, 'N', "
            "-1, ?, ?, "
            "'I', 'N', 'N', 'N', ?, ?)"));
        for (Tetel& t : m_tetelek) {
            t.konyv = ++kovetkezo;
            const QVariantList v{t.konyv,
                                 t.tipus,
                                 szovegVagyNull(t.szerzo),
                                 szovegVagyNull(t.szerkeszto),
                                 t.cim,
                                 szovegVagyNull(t.alcim),
                                 szovegVagyNull(t.hangszer),
                                 kulcsFor("kiado", t, t.kiado),
                                 kulcsFor("targykor", t, t.targykor),
                                 kulcsFor("mufaj", t, t.mufaj),
                                 kulcsFor("minoseg", t, t.minoseg),
                                 kulcsFor("sorozat", t, t.sorozat),
                                 kulcsFor("nyelv", t, t.nyelv),
                                 kulcs(QStringLiteral("polc"), 0, t.polc),
                                 kulcs(QStringLiteral("beszallito"), 0, t.beszallito),
                                 t.kiadas,
                                 t.kolcsido,
                                 t.kolcsonozheto ? QStringLiteral("I") : QStringLiteral("N"),
                                 t.megvasarolhato ? QStringLiteral("I") : QStringLiteral("N"),
                                 t.szakjel,
                                 t.kotetszam,
                                 t.hossz,
                                 szovegVagyNull(t.isbn),
                                 t.arVesz,
                                 t.arElad,
                                 t.beszerzes,
                                 t.rakjel,
                                 szovegVagyNull(t.szamla),
                                 szovegVagyNull(t.tartalom),
                                 t.azonosito};
            for (int i = 0; i < v.size(); ++i)
                q.bindValue(i, v[i]);
            if (!q.exec()) throw MaintError(q.lastError().text());
        }
    }

    // A typed lookup key for the item's own kind.
    int kulcsFor(const char* tabla, const Tetel& t, const QString& nev) const {
        return kulcs(QString::fromLatin1(tabla), t.tipus, nev);
    }

    // Payments are inserted in date order; the sort is stable, so payments on the same day keep
    // their plan order. The expiry is the date plus ido, which for one-off charges is the date
    // itself.
    void befizetesekBe() {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "INSERT INTO ugyfel_fiz (ugyfel, fiztip, datum, lejarat, osszeg) VALUES (?, ?, ?, ?, ?)"));
        QList<Befizetes> rendezett = m_terv.befizetesek;
        std::stable_sort(rendezett.begin(), rendezett.end(),
                         [](const Befizetes& a, const Befizetes& b) { return a.datum < b.datum; });
        for (const Befizetes& b : rendezett) {
            q.bindValue(0, m_tagok[b.tag].ugyfel);
            q.bindValue(1, m_fiztip[b.fiztip]);
            q.bindValue(2, b.datum);
            q.bindValue(3, b.datum.addDays(fizetesiTipusok()[b.fiztip].ido));
            q.bindValue(4, b.osszeg);
            if (!q.exec()) throw MaintError(q.lastError().text());
        }
    }

    // Lending as the lending window does it: the items are made pending for the member with their
    // dates, then sp_kolcsonad turns them into loans. Returns go through sp_visszavesz, which
    // stamps today; the history row and the item then get the day the item really came back.
    void kolcsonzesek() {
        struct Esemeny {
            QDate nap;
            int fajta; // 0 return, 1 lending (returns first on a day)
            int tag;
            QList<int> tetelek;
        };
        // Keyed by (day, kind, member or item). On the same day, returns (0) sort before lendings
        // (1). All items a member takes on one day merge into one event and one sp_kolcsonad call,
        // while returns stay one per item. Walking the map therefore replays the year in time
        // order.
        std::map<std::tuple<QDate, int, int>, Esemeny> esemenyek;
        for (const Kolcsonzes& k : m_terv.kolcsonzesek) {
            Esemeny& e = esemenyek[{k.ki, 1, k.tag}];
            e.nap = k.ki;
            e.fajta = 1;
            e.tag = k.tag;
            e.tetelek << k.tetel;
            if (k.vissza.isValid()) {
                Esemeny& v = esemenyek[{k.vissza, 0, k.tetel}];
                v.nap = k.vissza;
                v.fajta = 0;
                v.tetelek = {k.tetel};
            }
        }
        QSqlQuery fuggo(m_db);
        fuggo.prepare(QStringLiteral(
            "UPDATE konyv SET ugyfel = ?, dat_kiadva = ?, dat_visszakell = ? WHERE konyv = ?"));
        QSqlQuery tortenet(m_db);
        tortenet.prepare(QStringLiteral(
            "UPDATE kolcsonzes SET dat_vissza = ? WHERE konyv = ? ORDER BY kolcsonzes DESC LIMIT 1"));
        QSqlQuery tetelVissza(m_db);
        tetelVissza.prepare(QStringLiteral("UPDATE konyv SET dat_vissza = ? WHERE konyv = ?"));
        auto exec = [](QSqlQuery& q) {
            if (!q.exec()) throw MaintError(q.lastError().text());
        };
        for (const auto& [sorrend, e] : esemenyek) {
            if (e.fajta == 1) {
                for (int t : e.tetelek) {
                    fuggo.bindValue(0, m_tagok[e.tag].ugyfel);
                    fuggo.bindValue(1, e.nap);
                    fuggo.bindValue(2, e.nap.addDays(m_tetelek[t].kolcsido));
                    fuggo.bindValue(3, m_tetelek[t].konyv);
                    exec(fuggo);
                }
                // Turns every item pending for this member into a loan.
                futtat(m_db, QStringLiteral("CALL sp_kolcsonad(%1)").arg(m_tagok[e.tag].ugyfel));
            } else {
                const int konyv = m_tetelek[e.tetelek.first()].konyv;
                futtat(m_db, QStringLiteral("CALL sp_visszavesz(%1)").arg(konyv));
                tortenet.bindValue(0, e.nap);
                tortenet.bindValue(1, konyv);
                exec(tortenet);
                tetelVissza.bindValue(0, e.nap);
                tetelVissza.bindValue(1, konyv);
                exec(tetelVissza);
            }
        }
        // Renewals run after all lending. The new due date is ki + kolcsido + 14, so a 21-day book
        // lent on day D becomes due on D + 35.
        for (int i : m_terv.hosszabbitott) {
            const Kolcsonzes& k = m_terv.kolcsonzesek[i];
            const QDate uj = k.ki.addDays(m_tetelek[k.tetel].kolcsido + 14);
            futtat(m_db, QStringLiteral("CALL sp_hosszabbit(%1, '%2')")
                             .arg(m_tetelek[k.tetel].konyv)
                             .arg(uj.toString(Qt::ISODate)));
        }
    }

    // Reservations, deletions and discards are plain updates of the item rows.
    void allapotok() {
        // Runs in its own transaction after the loans; a failure rolls back only these updates.
        if (!m_db.transaction()) throw MaintError(m_db.lastError().text());
        try {
            for (const Elojegyzes& e : m_terv.elojegyzesek)
                futtat(
                    m_db,
                    QStringLiteral("UPDATE konyv SET elojegyez = 'I', elojegyezdatum = ?, elojegyeztag = ? "
                                   "WHERE konyv = ?"),
                    {e.datum, m_tagok[e.tag].ugyfel, m_tetelek[e.tetel].konyv});
            for (int t : m_terv.torolt)
                futtat(m_db, QStringLiteral("UPDATE konyv SET torolve = 'I', selejt = 'N' WHERE konyv = ?"),
                       {m_tetelek[t].konyv});
            // A discard also marks the item deleted and stores the key of its reason.
            for (int i = 0; i < m_terv.selejtezett.size(); ++i) {
                const auto& [t, ok] = m_terv.selejtezett[i];
                futtat(m_db,
                       QStringLiteral(
                           "UPDATE konyv SET torolve = 'I', selejt = 'I', selejtok = ?, dat_selejt = ? "
                           "WHERE konyv = ?"),
                       {kulcs(QStringLiteral("selejtok"), 0, selejtOkok()[ok]), m_terv.selejtDatum[i],
                        m_tetelek[t].konyv});
            }
            if (!m_db.commit()) throw MaintError(m_db.lastError().text());
        } catch (...) {
            m_db.rollback();
            throw;
        }
    }

    // Counts only items with keys from this load, which are consecutive from the first item to the
    // last. Items out are split into current and overdue by comparing the due date with CURDATE().
    Eredmeny eredmeny() {
        const int elso = m_tetelek.first().konyv, utolso = m_tetelek.last().konyv;
        auto szamol = [&](const QString& felt) {
            return int(egesz(
                m_db, QStringLiteral("SELECT COUNT(*) FROM konyv WHERE konyv BETWEEN ? AND ? AND ") + felt,
                {elso, utolso}));
        };
        Eredmeny e;
        e.tetelek = int(m_tetelek.size());
        e.tagok = int(m_tagok.size());
        e.befizetesek = int(m_terv.befizetesek.size());
        e.kolcsonzesek =
            int(egesz(m_db, QStringLiteral("SELECT COUNT(*) FROM kolcsonzes WHERE konyv BETWEEN ? AND ?"),
                      {elso, utolso}));
        e.aktualis = szamol(QStringLiteral("polcon = 'N' AND dat_visszakell >= CURDATE()"));
        e.lejart = szamol(QStringLiteral("polcon = 'N' AND dat_visszakell < CURDATE()"));
        e.elojegyzesek = szamol(QStringLiteral("elojegyez = 'I'"));
        return e;
    }

    // The caller's connection; it must stay open for the loader's whole life.
    QSqlDatabase& m_db;
    // Receives the lookup rows that the load really adds, for an undo.
    Pillanatkep& m_kep;
    Veletlen m_r;
    QDate m_ma;
    QList<Tetel> m_tetelek;
    QList<TagSor> m_tagok;
    Terv m_terv;
    // Key of each lookup name, filled by torzsadatok and read through kulcs.
    QHash<QString, int> m_kulcs;
    QList<int> m_tagtipus;
    QList<int> m_fiztip;
};

} // namespace

// Any row in konyv, even a deleted one, blocks the load. The snapshot is taken before any change.
// On a std::exception it is restored, and the new message says whether that removal succeeded.
Eredmeny betolt(QSqlDatabase& db) {
    const qint64 tetelek = egesz(db, QStringLiteral("SELECT COUNT(*) FROM konyv"));
    if (tetelek > 0)
        throw MaintError(
            QStringLiteral("Az adatbázisban már van %1 tétel; a bemutató könyvtár csak tétel nélküli "
                           "adatbázisba tölthető be.")
                .arg(tetelek),
            Hibafajta::VannakTetelek);
    Pillanatkep kep;
    kep.felvesz(db);
    try {
        Betolto b(db, kep);
        return b.betolt();
    } catch (const std::exception& e) {
        QString visszaallitas;
        try {
            kep.visszaallit(db);
            visszaallitas = QStringLiteral("a már betöltött adatokat eltávolítottam");
        } catch (const std::exception& e2) {
            visszaallitas = QStringLiteral("a már betöltött adatok eltávolítása sem sikerült: %1")
                                .arg(QString::fromUtf8(e2.what()));
        }
        throw MaintError(QStringLiteral("A bemutató adatok betöltése nem sikerült (%1): %2")
                             .arg(visszaallitas, QString::fromUtf8(e.what())));
    }
}

// The number out is current plus overdue; the overdue count is then shown again on its own.
QString osszegzes(const Eredmeny& e) {
    return QStringLiteral("Bemutató könyvtár betöltve: %1 tétel, %2 olvasó, %3 befizetés, %4 kölcsönzési sor "
                          "(kint van %5, ebből lejárt %6), %7 előjegyzés.")
        .arg(e.tetelek)
        .arg(e.tagok)
        .arg(e.befizetesek)
        .arg(e.kolcsonzesek)
        .arg(e.aktualis + e.lejart)
        .arg(e.lejart)
        .arg(e.elojegyzesek);
}

// Tables without a kind come from fixed lists. Typed names come from the catalogue rebuilt with
// kMag; the fixed date changes only dates, not names. An unknown (table, kind) pair gives an empty
// list.
QStringList torzsNevek(const QString& tabla, int tipus) {
    if (tabla == QLatin1String("polc")) return polcok();
    if (tabla == QLatin1String("beszallito")) return beszallitok();
    if (tabla == QLatin1String("selejtok")) return selejtOkok();
    Veletlen r(kMag);
    const auto nevek = tipusosNevek(katalogus(r, QDate(2024, 6, 1)));
    const auto it = nevek.find(qMakePair(tabla, tipus));
    return it == nevek.end() ? QStringList() : it->second;
}

// The order is relied on: the first type becomes the default for new members, and tagtipusKulcs
// indexes the first five.
QList<Tagtipus> tagtipusok() {
    return {{"Felnőtt", 3000},   {"Diák", 1000},          {"Nyugdíjas", 1500}, {"Gyermek (14 év alatt)", 0},
            {"Pedagógus", 1500}, {"Tiszteletbeli tag", 0}};
}

// The first word of each member's name, without duplicates, in first-seen order.
QStringList vezeteknevek() {
    QStringList out;
    for (const Tag& t : tagok()) {
        const QString v = u(t.nev).section(' ', 0, 0);
        if (!out.contains(v)) out << v;
    }
    return out;
}

// Everything after the first space of each name, so names with several given names stay whole;
// duplicates are dropped.
QStringList keresztnevek() {
    QStringList out;
    for (const Tag& t : tagok()) {
        const QString k = u(t.nev).section(' ', 1);
        if (!out.contains(k)) out << k;
    }
    return out;
}

} // namespace maint::DemoAdatok
