/*
 * Shared base of the member and item loan-history windows. One SELECT over kolcsonzes, joined to
 * member, item and media type, is split into lines so that each subclass can give its own WHERE
 * line. Two display formatters pad the loan and item numbers. Print calls the subclass's nyomtat,
 * export writes the whole query. megnyit reads the rows, takes the header from the subclass and
 * shows the window.
 */
#include "circulation/KolcsTortenetAblak.h"

#include "catalogue/Inp.h"
#include "core/Adathalmaz.h"
#include "core/ListaModell.h"
#include "reports/Hatarolt.h"

#include <QAction>

QStringList KolcsTortenetAblak::lekerdezes() {
    // Split on newlines, one clause a line; the WHERE line written here is the one each subclass's
    // condition replaces.
    return QString::fromUtf8("SELECT\n"
                             " kolcsonzes.kolcsonzesid,\n"
                             " ugyfel.ugyfel_nev,\n"
                             " konyv.konyv,\n"
                             " konyv.cim,\n"
                             " tipus.tipus_nev,\n"
                             " kolcsonzes.dat_kiadva,\n"
                             " kolcsonzes.dat_vissza\n"
                             "FROM kolcsonzes\n"
                             " INNER JOIN ugyfel ON (kolcsonzes.ugyfel=ugyfel.ugyfel)\n"
                             " INNER JOIN konyv ON (kolcsonzes.konyv=konyv.konyv)\n"
                             " INNER JOIN tipus ON (konyv.tipus=tipus.tipus)\n"
                             "WHERE kolcsonzes.kolcsonzes>0\n"
                             "ORDER BY 1;")
        .split(QLatin1Char('\n'));
}

QString KolcsTortenetAblak::kolcsonzesSzam(const QVariant& v) {
    // Goes through toLongLong, so a NULL or non-numeric value is formatted as 0.
    return SzamFormaz(v.toLongLong(), QStringLiteral("00000"));
}

QString KolcsTortenetAblak::tetelSzam(const QVariant& v) {
    return SzamFormaz(v.toLongLong(), QStringLiteral("00000000"));
}

KolcsTortenetAblak::KolcsTortenetAblak(const QString& formNev, const QString& feltetel,
                                       const QKeySequence& excelGyors, QWidget* parent)
    : ListaAblak(formNev, parent) {
    setWindowTitle(QStringLiteral("Tag kölcsönzései"));
    Qry->setSql(lekerdezes());
    Qry->feltetel(feltetel);
    setRendezesMezo(QStringLiteral("kolcsonzesid"));
    // The formatters change only how the key columns are displayed, not the values the query
    // holds.
    modell->setFormazo(QStringLiteral("kolcsonzesid"), kolcsonzesSzam);
    modell->setFormazo(QStringLiteral("konyv"), tetelSzam);

    aNyomtat = ujMuvelet(QStringLiteral("aNyomtat"), QStringLiteral("Nyomtatás"),
                         QKeySequence(Qt::CTRL | Qt::Key_P));
    aExcel = ujMuvelet(QStringLiteral("aExcel"), QStringLiteral("Excel export"), excelGyors);
    muvelet(aNyomtat, [this] { nyomtat(); });
    // The export takes the query itself, not only the visible part of the list.
    muvelet(aExcel, [this] { Hatarolt::Export(*Qry, this); });
    resize(900, 520);
}

void KolcsTortenetAblak::megnyit() {
    Qry->nyit();
    // fejlec reads the current row, so it is called only when rows were found; an empty history
    // leaves the header blank.
    setCimPanel(Qry->ures() ? QString() : fejlec());
    valaszt(QVariant());
}
