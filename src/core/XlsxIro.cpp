/*
 * Writes the selected columns of a SorForras into a single .xlsx worksheet with libxlsxwriter.
 * munkalap opens a workbook at fajlNev + ".tmp" in constant-memory mode and lets irLapra write a
 * bold header row and then one row per record, choosing each column's cell type once. Every write
 * result goes through ellenoriz, which throws. Any failure removes the temporary file and leaves
 * the target untouched. On success the target is replaced by renaming. The returned list holds the
 * warnings about texts cut to fit a cell.
 */
#include "core/XlsxIro.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorForras.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <xlsxwriter.h>

namespace XlsxIro {

namespace {

// The library's own texts are English; the librarian gets the cause in Hungarian.
LapindaHiba hiba(const QString& fajlNev, lxw_error e) {
    // Maps the workbook_close errors to a Hungarian cause. Any other code falls back to the
    // library's own text inside the message.
    QString ok;
    switch (e) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        ok = QStringLiteral("a fájl nem hozható létre (nincs írási jog a mappában, vagy a fájlt más program "
                            "tartja nyitva)");
        break;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        ok = QStringLiteral("az ideiglenes fájl nem írható vagy olvasható (megtelt a lemez?)");
        break;
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        ok = QStringLiteral("kevés a memória");
        break;
    default:
        ok = QStringLiteral("írási hiba (%1; megtelt a lemez?)").arg(QString::fromUtf8(lxw_strerror(e)));
        break;
    }
    return LapindaHiba(QStringLiteral("%1 nem írható: %2.").arg(fajlNev, ok));
}

// Every write is checked: a cell the library refused must not leave an empty cell behind a
// reported success.
void ellenoriz(lxw_error e, const QString& fajlNev, int sor, const QString& mezo) {
    if (e == LXW_NO_ERROR) return;
    throw LapindaHiba(QStringLiteral("%1 nem írható: a(z) %2 \"%3\" mezője nem írható a munkalapra (%4).")
                          .arg(fajlNev,
                               sor == 0 ? QStringLiteral("fejléc") : QStringLiteral("%1. sor").arg(sor), mezo,
                               QString::fromUtf8(lxw_strerror(e))));
}

// A cell holds at most this many characters.
constexpr qsizetype kCellaHossz = 32767;

// A text as the cell takes it: the characters XML cannot hold (NUL, which would end the C string,
// among them) replaced, and a text longer than a cell holds cut, with a warning naming the cell.
QByteArray cella(QString t, int sor, const QString& mezo, QStringList& figyelmeztetesek) {
    // Replacement happens first, so the length checked is that of the text as stored.
    t = HataroltIro::xmlSzoveg(std::move(t));
    if (t.size() > kCellaHossz) {
        qsizetype n = kCellaHossz;
        // The length counts UTF-16 code units. If unit 32767 would be the first half of a
        // surrogate pair, the cut moves to 32766, and the warning reports the kept count.
        if (t.at(n - 1).isHighSurrogate()) --n; // never half a character
        figyelmeztetesek << QStringLiteral("A(z) %1 \"%2\" mezője %3 karakter hosszú; a munkalapra csak az "
                                           "első %4 karaktere került.")
                                .arg(sor == 0 ? QStringLiteral("fejléc") : QStringLiteral("%1. sor").arg(sor),
                                     mezo)
                                .arg(t.size())
                                .arg(n);
        t.truncate(n);
    }
    // The library takes UTF-8 C strings, so the cut text is converted last.
    return t.toUtf8();
}

lxw_datetime datum(const QDate& d, const QTime& t = QTime(0, 0)) {
    // Seconds are whole, so milliseconds are dropped. A date-only value defaults to midnight.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

// The worksheet of munkalap(); the caller closes the workbook.
void irLapra(lxw_workbook* wb, const SorForras& forras, const QString& fajlNev,
             const HataroltIro::Beallitas& b, const HataroltIro::Haladas& haladas,
             QStringList& figyelmeztetesek) {
    // A null name gives the sheet the library's default name.
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* fej = workbook_add_format(wb);
    format_set_bold(fej);
    format_set_font_name(fej, "Arial");
    // The formats are created once here and shared by every cell of their kind.
    lxw_format* datumForma = workbook_add_format(wb);
    format_set_num_format(datumForma, "yyyy.mm.dd");
    lxw_format* idoForma = workbook_add_format(wb);
    format_set_num_format(idoForma, "yyyy.mm.dd hh:mm:ss");

    QList<int> oszlopok;
    // A column past the end of kivalasztott is not written. Output columns are packed: selected
    // source columns 1 and 4 become the first two columns of the sheet.
    for (int c = 0; c < forras.mezoSzam(); ++c)
        if (c < b.kivalasztott.size() && b.kivalasztott[c]) oszlopok << c;
    for (int i = 0; i < oszlopok.size(); ++i) {
        const QString mezo = forras.mezoNev(oszlopok[i]);
        const QByteArray cim =
            cella(HataroltIro::fejlecNev(forras, b, oszlopok[i]), 0, mezo, figyelmeztetesek);
        // Sheet row 0 is the header, so record r goes to row r + 1, and the error messages use the
        // same numbering.
        ellenoriz(worksheet_write_string(ws, 0, lxw_col_t(i), cim.constData(), fej), fajlNev, 0, mezo);
    }

    // Each column's kind once, not per cell.
    enum class Fajta { Szam, Nap, Idopont, Blob, Szoveg };
    QList<Fajta> fajtak;
    for (int c : std::as_const(oszlopok)) {
        const QMetaType t = forras.mezoTipus(c);
        fajtak << (Seged::EgeszTipus(t) || Seged::ValosTipus(t) ? Fajta::Szam
                   : t == QMetaType::fromType<QDate>()          ? Fajta::Nap
                   : t == QMetaType::fromType<QDateTime>()      ? Fajta::Idopont
                   : t == QMetaType::fromType<QByteArray>()     ? Fajta::Blob
                                                                : Fajta::Szoveg);
    }
    // An inactive source yields a sheet with the header only.
    const int n = forras.aktiv() ? forras.rekordSzam() : 0;
    for (int r = 0; r < n; ++r) {
        // A false from haladas is a break, not a throw. The rows written so far are kept, and the
        // file is still closed and renamed.
        if (haladas && !haladas(r, n)) break;
        const lxw_row_t sor = lxw_row_t(r + 1);
        for (int i = 0; i < oszlopok.size(); ++i) {
            const int c = oszlopok[i];
            const lxw_col_t o = lxw_col_t(i);
            lxw_error e = LXW_NO_ERROR;
            switch (fajtak[i]) {
            case Fajta::Szam: {
                const QVariant v = forras.ertek(r, c);
                // A null number leaves the cell empty rather than 0, and e stays LXW_NO_ERROR.
                if (!v.isNull()) e = worksheet_write_number(ws, sor, o, v.toDouble(), nullptr);
                break;
            }
            case Fajta::Nap: {
                const QDate d = forras.ertek(r, c).toDate();
                if (d.isValid()) {
                    lxw_datetime x = datum(d);
                    e = worksheet_write_datetime(ws, sor, o, &x, datumForma);
                }
                break;
            }
            case Fajta::Idopont: {
                const QDateTime d = forras.ertek(r, c).toDateTime();
                if (d.isValid()) {
                    lxw_datetime x = datum(d.date(), d.time());
                    e = worksheet_write_datetime(ws, sor, o, &x, idoForma);
                }
                break;
            }
            case Fajta::Blob:
                // Binary content is never written; a non-null value gets only the marker text.
                if (!forras.ertek(r, c).isNull()) e = worksheet_write_string(ws, sor, o, "BLOB", nullptr);
                break;
            case Fajta::Szoveg: {
                QString t = forras.szoveg(r, c);
                if (t.isEmpty()) break;
                // "\r\n" is replaced before the lone '\r', so a Windows line break becomes one
                // '\n' and not two.
                if (t.contains(QLatin1Char('\r')))
                    t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                const QByteArray szoveg = cella(std::move(t), r + 1, forras.mezoNev(c), figyelmeztetesek);
                e = worksheet_write_string(ws, sor, o, szoveg.constData(), nullptr);
                break;
            }
            }
            // A write the library refused aborts the whole export here through the exception.
            ellenoriz(e, fajlNev, r + 1, forras.mezoNev(c));
        }
    }
}

} // namespace

QStringList munkalap(const SorForras& forras, const QString& fajlNev, const HataroltIro::Beallitas& b,
                     const HataroltIro::Haladas& haladas) {
    // The temporary file sits next to the target, so the final rename stays within one folder.
    const QString ideiglenes = fajlNev + QStringLiteral(".tmp");
    const QByteArray nev = QFile::encodeName(ideiglenes);
    // Rows go straight to a temporary file as they are written (strings inline, no shared-string
    // table): memory stays flat and a long list is written several times faster.
    lxw_workbook_options opciok{};
    opciok.constant_memory = LXW_TRUE;
    // zip64 lets a long list exceed the plain zip archive's size limits.
    opciok.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(nev.constData(), &opciok);
    // No workbook means no file to clean up.
    if (!wb) throw LapindaHiba(QStringLiteral("%1 nem hozható létre.").arg(fajlNev));
    QStringList figyelmeztetesek;
    try {
        irLapra(wb, forras, fajlNev, b, haladas, figyelmeztetesek);
    } catch (...) {
        workbook_close(wb);
        QFile::remove(ideiglenes);
        throw;
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(ideiglenes);
        throw hiba(fajlNev, e);
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(fajlNev);
    if (!QFile::rename(ideiglenes, fajlNev)) {
        QFile::remove(ideiglenes);
        throw LapindaHiba(QStringLiteral("%1 nem írható.").arg(fajlNev));
    }
    return figyelmeztetesek;
}

} // namespace XlsxIro
