/*
 * Shows, read-only and modally, where the current item of a list is: author, title, borrower, loan
 * and due dates, and the reservation. Every text is copied once from the given Adathalmaz's
 * current row when the window is built; nothing is read from the database. The helper szoveg picks
 * a column by name, the constructor turns each column into a read-only field of the same name, and
 * HolVan runs the window.
 */
#include "circulation/HolVan.h"

#include "core/Adathalmaz.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The current row's field as the list shows it (dates as yyyy.MM.dd, NULL as ""); "" without a row.
QString szoveg(const Adathalmaz& ds, const char* mezo) {
    const int oszlop = ds.mezoIndex(QString::fromLatin1(mezo));
    // A missing column or a list without a current row gives an empty field instead of an error.
    if (oszlop < 0 || ds.aktualisSor() < 0) return QString();
    return ds.szoveg(ds.aktualisSor(), oszlop);
}

} // namespace

Tfrm_HolVan::Tfrm_HolVan(const Adathalmaz& tetelek, QWidget* parent)
    : FormAlap(QStringLiteral("frm_HolVan"), parent, false) {
    setWindowTitle(QStringLiteral("Hol van?"));
    auto mezo = [&](const char* nev) {
        auto* e = new QLineEdit(szoveg(tetelek, nev), this);
        e->setObjectName(QString::fromLatin1(nev));
        e->setReadOnly(true);
        // Caret at the start, so a text longer than its field shows its beginning.
        e->setCursorPosition(0);
        return e;
    };
    szerzo = mezo("szerzo");
    cim = mezo("cim");
    QFont felkover = cim->font();
    felkover.setBold(true);
    cim->setFont(felkover);
    ugyfel_nev = mezo("ugyfel_nev");
    dat_kiadva = mezo("dat_kiadva");
    dat_visszakell = mezo("dat_visszakell");
    elojegyeztag_nev = mezo("elojegyeztag_nev");
    elojegyezdatum = mezo("elojegyezdatum");
    // Each date field is capped at twice the width of "0000.00.00" in its own font.
    for (QLineEdit* d : {dat_kiadva, dat_visszakell, elojegyezdatum})
        d->setMaximumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) * 2);

    btnBezar = new QPushButton(QStringLiteral("Bezár"), this);
    btnBezar->setObjectName(QStringLiteral("btnBezar"));
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::accept);

    auto* urlap = new QFormLayout;
    // A row given only a field spans the whole width with no label: author and title are shown
    // without captions.
    urlap->addRow(szerzo);
    urlap->addRow(cim);
    urlap->addRow(QStringLiteral("Kölcsönzés"), ugyfel_nev);
    urlap->addRow(QStringLiteral("Kiadva"), dat_kiadva);
    urlap->addRow(QStringLiteral("Lejárat"), dat_visszakell);
    urlap->addRow(QStringLiteral("Előjegyzés"), elojegyeztag_nev);
    urlap->addRow(QStringLiteral("Dátum"), elojegyezdatum);
    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(btnBezar);
    auto* fo = new QVBoxLayout(this);
    fo->addLayout(urlap);
    fo->addStretch();
    fo->addLayout(gombok);
    // Room for a long author and title. (On the field: a fixed-size window takes its layout's
    // size, which a minimum of the window itself would not change.)
    szerzo->setMinimumWidth(400);
    szerzo->setFocus();
}

void HolVan(const Adathalmaz& tetelek, QWidget* parent) {
    Tfrm_HolVan ablak(tetelek, parent);
    // exec() blocks until the window is closed; the window lives on the stack and is destroyed on
    // return.
    ablak.exec();
}
