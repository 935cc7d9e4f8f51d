// KozosDB: keys, names, lists, templates and the delimited import and export.
#include "core/KozosDB.h"

#include "core/Adathalmaz.h"
#include "core/LapindaHiba.h"
#include "core/Tranzakcio.h"
#include "core/Seged.h"
#include "core/SqlAzonosito.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

#include <map>
#include <vector>

namespace KozosDB {

// Both names are checked before being spliced into SQL. An empty table gives MAX NULL, which
// SqlEgesz turns into 0, so the result is 1; with keys 1, 2 and 7 it is 8.
int KovetkezoAzon(const QString& kulcsMezo, const QString& tabla) {
    const QString t = tabla.isEmpty() ? kulcsMezo : tabla;
    SqlAzonosito::ellenoriz(kulcsMezo);
    SqlAzonosito::ellenoriz(t);
    return SqlEgesz(QStringLiteral("SELECT MAX(") + kulcsMezo + QStringLiteral(") AS maxid FROM ") + t +
                        QStringLiteral(";"),
                    0) +
           1;
}

int KulccsalBeszur(const QString& kulcsMezo, const QString& tabla,
                   const std::function<QSqlError(int kulcs)>& beszur, int kiserlet) {
    QSqlError hiba;
    // qMax gives at least one attempt even for a kiserlet of 0 or less, and every attempt reads a
    // fresh MAX+1.
    for (int i = 0; i < qMax(1, kiserlet); ++i) {
        const int kulcs = KovetkezoAzon(kulcsMezo, tabla);
        hiba = beszur(kulcs);
        if (hiba.type() == QSqlError::NoError) return kulcs;
        // Only "another workstation took this key first" is worth another key. On one server that
        // is a duplicate key; a node of a cluster may learn it only at the commit, as a
        // certification conflict (1213), which rolled the insert back. Inside a transaction that
        // took the statements before it too: the error goes up, to run the whole of it again.
        const QString szam = hiba.nativeErrorCode();
        // Inside a transaction a 1213 is not retried here: it is not 1062, so it breaks out of the
        // loop and is thrown.
        if (szam == QLatin1String("1213") && !Tranzakcio::Fut()) {
            Tranzakcio::UjrafuttatasSzamol();
            continue;
        }
        // A duplicate key loops for another key, and any other error stops at once. When every
        // attempt fails, the last error is thrown.
        if (szam != QLatin1String("1062")) break;
    }
    throw LapindaHiba::sqlbol(hiba);
}

// For tabla "kiado" and id 5 this runs: SELECT kiado_nev FROM kiado WHERE kiado=5;
QString NevKeres(int id, const QString& tabla, const QString& alap) {
    SqlAzonosito::ellenoriz(tabla);
    return SqlErtek(QStringLiteral("SELECT ") + tabla + QStringLiteral("_nev FROM ") + tabla +
                        QStringLiteral(" WHERE ") + tabla + QStringLiteral("=") + QString::number(id) +
                        QStringLiteral(";"),
                    alap);
}

// The digest is computed by the server in one round trip.
QString Md5(const QString& szoveg) {
    return SqlErtek(QStringLiteral("SELECT MD5(") + Seged::SqlSzoveg(szoveg) + QStringLiteral(");"));
}

// Runs the text on its own query rather than through futtat, so Kapcsolat::munkamenetOrzes is not
// called here, and every row is read.
void ListaFeltolt(QStringList& lista, const QString& sql) {
    QSqlQuery q(QSqlDatabase::database());
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw LapindaHiba::sqlbol(q.lastError());
    while (q.next())
        lista << (q.value(0).isNull() ? QString() : q.value(0).toString());
}

QString PozicioSzoveg(const SorForras& forras) {
    return QString::number(forras.rekordSzam()) + QStringLiteral(": ") + QString::number(forras.pozicio());
}

QString SablonKitolt(const SorForras& adathalmaz, const QString& sablon,
                     const std::function<QString(const QString&)>& ertekbol) {
    QString s = sablon;
    // Without a current row (a negative index) every field is filled in as empty text.
    const int sor = adathalmaz.aktualisSor();
    for (int i = 0; i < adathalmaz.mezoSzam(); ++i) {
        const QString nev = adathalmaz.mezoNev(i);
        QString ertek = sor < 0 ? QString() : adathalmaz.szoveg(sor, i);
        if (ertekbol) ertek = ertekbol(ertek);
        // For a field named cim this replaces <cim>, [cim], {cim} and %cim%, ignoring case. Fields
        // are replaced in order, so a replaced value that holds a later field's pattern is
        // replaced too.
        for (const QString& minta :
             {QLatin1Char('<') + nev + QLatin1Char('>'), QLatin1Char('[') + nev + QLatin1Char(']'),
              QLatin1Char('{') + nev + QLatin1Char('}'), QLatin1Char('%') + nev + QLatin1Char('%')})
            s.replace(minta, ertek, Qt::CaseInsensitive);
    }
    return s;
}

// ---- Delimited import ----------------------------------------------------------------------

namespace {

// The three separators a line may mix: ';', '|' and TAB.
const QString Elvalasztok = QStringLiteral(";|\t");

// MYSQL_TYPE_* numbers of the text columns the import fills (VARCHAR, VAR_STRING, STRING, ENUM,
// SET); TEXT columns report BLOB (252) and are left alone like other memo fields.
bool szovegOszlop(const QSqlField& f) {
    // A field must both map to QString and report one of the listed type numbers.
    if (f.metaType().id() != QMetaType::QString) return false;
    switch (f.typeID()) {
    case 15:
    case 253:
    case 254:
    case 247:
    case 248:
        return true;
    default:
        return false;
    }
}

enum class BetoltFajta { Kihagy, Szoveg, Egesz, Valos, Datum };

// Integer and decimal kinds are checked first, then dates and date-times, then text; anything else
// is skipped.
BetoltFajta betoltFajta(const QSqlField& f) {
    if (Seged::EgeszTipus(f.metaType())) return BetoltFajta::Egesz;
    if (Seged::ValosTipus(f.metaType())) return BetoltFajta::Valos;
    const int id = f.metaType().id();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime) return BetoltFajta::Datum;
    return szovegOszlop(f) ? BetoltFajta::Szoveg : BetoltFajta::Kihagy;
}

} // namespace

QString FajlSzoveg(const QByteArray& bajtok) {
    // With Stateless, a sequence cut off at the end of the bytes also counts as an error, so such
    // a file falls back to Windows-1250.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bajtok);
    if (utf8.hasError()) s = Seged::Cp1250bol(Seged::Utf8Javit(bajtok));
    // The byte-order mark is removed whichever decoding was used.
    if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
    return s;
}

int HataroltBetolt(const QString& fajlNev, const QString& tabla) {
    SqlAzonosito::ellenoriz(tabla);
    QFile f(fajlNev);
    if (!f.open(QIODevice::ReadOnly))
        throw LapindaHiba(QStringLiteral("A fájl nem olvasható: %1 (%2)").arg(fajlNev, f.errorString()));
    QString szoveg = FajlSzoveg(f.readAll());
    f.close();
    // CRLF is turned into LF first, so that the lone-CR pass does not make two line breaks out of
    // it.
    szoveg.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    szoveg.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList sorok = szoveg.split(QLatin1Char('\n'));
    if (sorok.isEmpty()) return 0;

    QStringList fejlec;
    // Fields 1 to 50 of the first line are read; names that are empty after trimming are not
    // added.
    for (int i = 1; i <= 50; ++i) {
        const QString nev = Seged::Mezo(Elvalasztok, sorok.first(), i).toLower().trimmed();
        if (!nev.isEmpty()) fejlec << nev;
    }

    QSqlDatabase db = QSqlDatabase::database();
    // The record is empty for an unknown table, which stops the import before anything is
    // inserted.
    const QSqlRecord rec = db.record(tabla);
    if (rec.isEmpty()) throw LapindaHiba(QStringLiteral("Ismeretlen tábla: %1").arg(tabla));

    struct Cel {
        int mezo;       // position in the line, from 1
        QString oszlop; // the table's own spelling
        BetoltFajta fajta;
    };
    std::vector<Cel> celok;
    for (int i = 0; i < fejlec.size(); ++i) {
        // QSqlRecord::indexOf ignores case, so the lower-cased header names still match, and
        // fieldName keeps the table's own spelling.
        const int idx = rec.indexOf(fejlec[i]);
        if (idx < 0) continue;
        const BetoltFajta fajta = betoltFajta(rec.field(idx));
        // Columns of a skipped kind get no target, so their fields are never read.
        if (fajta != BetoltFajta::Kihagy) celok.push_back({i + 1, rec.fieldName(idx), fajta});
    }

    // One prepared INSERT per set of filled columns (a short line fills fewer).
    std::map<QString, QSqlQuery> utasitasok;
    // One transaction: a session lost half-way stores nothing and says so (see Tranzakcio).
    Tranzakcio tranzakcio(db);
    int beszurt = 0;
    try {
        for (qsizetype n = 1; n < sorok.size(); ++n) {
            const QString& sor = sorok[n];
            if (sor.trimmed().isEmpty())
                continue; // a blank line (such as the one after the last line break) is no row
            QStringList oszlopok;
            QVariantList ertekek;
            for (const Cel& c : celok) {
                const QString mezo = Seged::Mezo(Elvalasztok, sor, c.mezo); // trimmed
                if (mezo.isEmpty()) continue;
                QVariant v;
                switch (c.fajta) {
                case BetoltFajta::Szoveg:
                    v = mezo;
                    break;
                case BetoltFajta::Egesz:
                    v = Seged::SzovegbolEgesz(mezo);
                    break;
                case BetoltFajta::Valos:
                    v = Seged::SzovegbolValos(mezo, 0);
                    break;
                case BetoltFajta::Datum: {
                    const QDate d = Seged::SzovegbolDatum(mezo);
                    if (!d.isValid()) continue; // not a date: the column keeps its default
                    v = d;
                    break;
                }
                case BetoltFajta::Kihagy:
                    continue;
                }
                oszlopok << c.oszlop;
                ertekek << v;
            }
            // The joined column list, for example "cim,szerzo", selects the cached statement; a
            // line that fills only "cim" gets a statement of its own.
            const QString kulcs = oszlopok.join(QLatin1Char(','));
            auto it = utasitasok.find(kulcs);
            if (it == utasitasok.end()) {
                QStringList jelek;
                QStringList nevek;
                for (const QString& o : std::as_const(oszlopok)) {
                    nevek << SqlAzonosito::idez(o);
                    jelek << QStringLiteral("?");
                }
                QSqlQuery q(db);
                // A line that fills no column inserts a row of defaults only.
                const QString sql =
                    oszlopok.isEmpty()
                        ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(SqlAzonosito::idez(tabla))
                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(SqlAzonosito::idez(tabla), nevek.join(QLatin1Char(',')),
                                   jelek.join(QLatin1Char(',')));
                if (!q.prepare(sql)) throw LapindaHiba::sqlbol(q.lastError());
                it = utasitasok.emplace(kulcs, std::move(q)).first;
            }
            QSqlQuery& q = it->second;
            // Values are bound by position, in the same order as the column names of the
            // statement.
            for (int i = 0; i < ertekek.size(); ++i)
                q.bindValue(i, ertekek[i]);
            if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
            ++beszurt;
        }
    } catch (...) {
        // The rows before the failing one stay. When the session went with them, kesz() says
        // that instead: nothing was stored.
        tranzakcio.kesz();
        throw;
    }
    // Reached only when every line was inserted; the count is the number of executed inserts.
    tranzakcio.kesz();
    return beszurt;
}

// ---- Delimited export ----------------------------------------------------------------------

void HataroltSorok(const SorForras& adathalmaz, QStringList& sorok, bool fejleccel, bool sorszammal,
                   bool utf8, const QString& elvalaszto, const QString& kihagyott) {
    Q_UNUSED(utf8);
    // Wrapping in ';' makes the match whole-name: ";a;b;" contains ";a;" but not ";ab;". The match
    // is case-sensitive.
    const QString kihagy = QLatin1Char(';') + kihagyott + QLatin1Char(';');
    std::vector<int> oszlopok;
    for (int i = 0; i < adathalmaz.mezoSzam(); ++i)
        if (!kihagy.contains(QLatin1Char(';') + adathalmaz.mezoNev(i) + QLatin1Char(';')))
            oszlopok.push_back(i);

    if (fejleccel) {
        QString s;
        // Every name is followed by the separator, the last one included, so with ';' the header
        // of fields a and b is "a;b;".
        for (int i : oszlopok)
            s += adathalmaz.mezoNev(i) + elvalaszto;
        sorok << s;
    }
    for (int r = 0; r < adathalmaz.rekordSzam(); ++r) {
        QString s;
        // The row number counts from 1, whatever the source's current row is.
        if (sorszammal) s += QString::number(r + 1) + elvalaszto;
        for (int i : oszlopok) {
            QString mezo = adathalmaz.szoveg(r, i);
            // Only ';' is replaced, whatever the separator is; a TAB or '|' inside a field stays.
            mezo.replace(QLatin1Char(';'), QLatin1Char(','));
            s += mezo + elvalaszto;
        }
        sorok << s;
    }
}

} // namespace KozosDB
