/*
 * Builds a grouped catalogue layout from one list of column descriptions. Each column supplies
 * both a page-header heading and a detail field at the same x and width, so headings always sit
 * over their fields. The constructor fixes the layout only. Beallit must then supply the query
 * tail and the group column: it sets the query and rebuilds the group header. AlapSql is the
 * shared SELECT that every grouped list extends.
 */
#include "reports/TqrCsoportos.h"

using namespace Jel;

TqrCsoportos::TqrCsoportos(const QString& cim_, const QString& kod_, const QString& fejCim,
                           const QList<CsoportOszlop>& oszlopok)
    : TqrAlap(cim_, kod_) {
    // The height FejlecCim returns is where the column headings start; the page header ends 5 mm
    // below it.
    const double fej = FejlecCim(fejCim, QString());
    QList<Oszlop> fejek;
    // Headings take x, width, caption and alignment from the same descriptions as the detail
    // fields, so moving a column moves both.
    for (const CsoportOszlop& o : oszlopok)
        fejek.append({o.x, o.w, o.felirat, o.igazitas});
    Oszlopfejek(oldalFej, fej, fejek);
    oldalFej.magassag = fej + 5;
    oldalFej.alsoVonal = true;

    // A catalogue on paper keeps every word: a text longer than its column wraps and the row grows.
    reszlet.magassag = 4.5;
    reszlet.alsoVonal = true;
    for (const CsoportOszlop& o : oszlopok) {
        Elem& e = reszlet.mezo(o.x, 0.5, o.w, 3.5, o.mezo, B(8), o.igazitas, o.formatum);
        // Only columns without a format wrap; masked ones, such as the eight-digit item number or
        // a price, stay on one line.
        e.tordel = o.formatum.isEmpty();
        e.alsoTer = 0.6; // the last line clear of the row's bottom line
    }

    LablecEpit(Lablec::Csoportos);
}

QString TqrCsoportos::UresCsoport() {
    return QStringLiteral("(nincs megadva)");
}

QStringList TqrCsoportos::AlapSql() {
    // Every lookup is a LEFT OUTER JOIN, so an item missing a publisher, shelf or similar still
    // appears with a null name. The customer table is joined twice, and the second name is renamed
    // so the two do not collide.
    return {QStringLiteral("SELECT"),
            QStringLiteral("konyv.*,"),
            QStringLiteral("kiado.kiado_nev,"),
            QStringLiteral("targykor.targykor_nev,"),
            QStringLiteral("nyelv.nyelv_nev,"),
            QStringLiteral("mufaj.mufaj_nev,"),
            QStringLiteral("minoseg.minoseg_nev,"),
            QStringLiteral("sorozat.sorozat_nev,"),
            QStringLiteral("polc.polc_nev,"),
            QStringLiteral("beszallito.beszallito_nev,"),
            QStringLiteral("u1.ugyfel_nev,"),
            QStringLiteral("u2.ugyfel_nev AS elojegyeztag_nev"),
            QStringLiteral("FROM konyv"),
            QStringLiteral("LEFT OUTER JOIN kiado ON (konyv.kiado=kiado.kiado)"),
            QStringLiteral("LEFT OUTER JOIN targykor ON (konyv.targykor=targykor.targykor)"),
            QStringLiteral("LEFT OUTER JOIN nyelv ON (konyv.nyelv=nyelv.nyelv)"),
            QStringLiteral("LEFT OUTER JOIN mufaj ON (konyv.mufaj=mufaj.mufaj)"),
            QStringLiteral("LEFT OUTER JOIN minoseg ON (konyv.minoseg=minoseg.minoseg)"),
            QStringLiteral("LEFT OUTER JOIN sorozat ON (konyv.sorozat=sorozat.sorozat)"),
            QStringLiteral("LEFT OUTER JOIN polc ON (konyv.polc=polc.polc)"),
            QStringLiteral("LEFT OUTER JOIN beszallito ON (konyv.beszallito=beszallito.beszallito)"),
            QStringLiteral("LEFT OUTER JOIN ugyfel AS u1 ON (konyv.ugyfel=u1.ugyfel)"),
            QStringLiteral("LEFT OUTER JOIN ugyfel AS u2 ON (konyv.elojegyeztag=u2.ugyfel)")};
}

void TqrCsoportos::Beallit(const QString& farok, const QString& csoportMezo_) {
    // The tail's WHERE and ORDER BY each go on a line of their own.
    QStringList sql = AlapSql();
    // CRLF with empty parts skipped: "WHERE a\r\n\r\nORDER BY b" gives two lines. An empty tail
    // adds nothing, and the base query runs unfiltered.
    for (const QString& sor : farok.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        sql.append(sor);
    Qry.setSql(sql);
    csoportMezo = csoportMezo_;
    // Clearing first lets Beallit run again without stacking a second header expression.
    csoportFej.elemek.clear();
    csoportFej.magassag = 7;
    // The items without a value form a group too; its header says so instead of standing empty.
    csoportFej.kifejezes(
        0, 1.5, Szelesseg, 5,
        [csoportMezo_](const Kornyezet& k) {
            const QString v = k.szoveg(csoportMezo_);
            // A value of only spaces counts as missing, so "  " prints UresCsoport(); any other
            // value prints untrimmed.
            return v.trimmed().isEmpty() ? UresCsoport() : v;
        },
        BF(11));
}
