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

LapindaHiba hiba(const QString& fajlNev, lxw_error e) {
    return LapindaHiba(QStringLiteral("%1 nem írható: %2").arg(fajlNev, QString::fromUtf8(lxw_strerror(e))));
}

lxw_datetime datum(const QDate& d, const QTime& t = QTime(0, 0)) {
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

} // namespace

void munkalap(const SorForras& forras, const QString& fajlNev, const QList<bool>& kivalasztott,
              const HataroltIro::Haladas& haladas) {
    const QString ideiglenes = fajlNev + QStringLiteral(".tmp");
    const QByteArray nev = QFile::encodeName(ideiglenes);
    lxw_workbook* wb = workbook_new(nev.constData());
    if (!wb) throw LapindaHiba(QStringLiteral("%1 nem hozható létre.").arg(fajlNev));
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* fej = workbook_add_format(wb);
    format_set_bold(fej);
    format_set_font_name(fej, "Arial");
    lxw_format* datumForma = workbook_add_format(wb);
    format_set_num_format(datumForma, "yyyy.mm.dd");
    lxw_format* idoForma = workbook_add_format(wb);
    format_set_num_format(idoForma, "yyyy.mm.dd hh:mm:ss");

    QList<int> oszlopok;
    for (int c = 0; c < forras.mezoSzam(); ++c)
        if (c < kivalasztott.size() && kivalasztott[c]) oszlopok << c;
    for (int i = 0; i < oszlopok.size(); ++i)
        worksheet_write_string(ws, 0, lxw_col_t(i), forras.mezoNev(oszlopok[i]).toUtf8().constData(), fej);

    const int n = forras.aktiv() ? forras.rekordSzam() : 0;
    for (int r = 0; r < n; ++r) {
        if (haladas && !haladas(r, n)) break;
        const lxw_row_t sor = lxw_row_t(r + 1);
        for (int i = 0; i < oszlopok.size(); ++i) {
            const int c = oszlopok[i];
            const QVariant v = forras.ertek(r, c);
            if (v.isNull()) continue;
            const QMetaType t = forras.mezoTipus(c);
            const lxw_col_t o = lxw_col_t(i);
            if (Seged::EgeszTipus(t) || Seged::ValosTipus(t)) {
                worksheet_write_number(ws, sor, o, v.toDouble(), nullptr);
            } else if (t == QMetaType::fromType<QDate>() && v.toDate().isValid()) {
                lxw_datetime d = datum(v.toDate());
                worksheet_write_datetime(ws, sor, o, &d, datumForma);
            } else if (t == QMetaType::fromType<QDateTime>() && v.toDateTime().isValid()) {
                lxw_datetime d = datum(v.toDateTime().date(), v.toDateTime().time());
                worksheet_write_datetime(ws, sor, o, &d, idoForma);
            } else if (t == QMetaType::fromType<QByteArray>()) {
                worksheet_write_string(ws, sor, o, "BLOB", nullptr);
            } else {
                // A line break inside a cell is a bare LF in a workbook.
                QString t = forras.szoveg(r, c);
                t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                worksheet_write_string(ws, sor, o, t.toUtf8().constData(), nullptr);
            }
        }
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        QFile::remove(ideiglenes);
        throw hiba(fajlNev, e);
    }
    QFile::remove(fajlNev);
    if (!QFile::rename(ideiglenes, fajlNev)) {
        QFile::remove(ideiglenes);
        throw LapindaHiba(QStringLiteral("%1 nem írható.").arg(fajlNev));
    }
}

} // namespace XlsxIro
