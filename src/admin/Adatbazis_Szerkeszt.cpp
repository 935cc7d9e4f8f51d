/*
 * Edits one connection profile in a modal dialog. The fields are filled from the given ProfilSor,
 * okClick refuses any value holding a semicolon before accepting, and sor() rebuilds the row from
 * the fields over a copy of the original. ProfilSzerkeszt wraps the whole round trip and writes
 * back only on acceptance.
 */
#include "admin/Adatbazis_Szerkeszt.h"

#include "core/Seged.h"
#include "ui/GombSor.h"
#include "ui/SegedUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Every text field of the form is limited to 50 characters.
QLineEdit* mezo(QWidget* szulo, const char* nev, const QString& szoveg) {
    auto* e = new QLineEdit(szoveg, szulo);
    e->setObjectName(QString::fromLatin1(nev));
    e->setMaxLength(50);
    return e;
}
} // namespace

Tfrm_Adatbazis_Szerkeszt::Tfrm_Adatbazis_Szerkeszt(const ProfilSor& sor, QWidget* parent)
    : FormAlap(QStringLiteral("frm_Adatbazis_Szerkeszt"), parent, false), m_sor(sor) {
    setWindowTitle(QStringLiteral("Tárhely"));
    edAdatbazisnev = mezo(this, "edAdatbazisnev", sor.adatbazisnev);
    edKiszolgalo = mezo(this, "edKiszolgalo", sor.kiszolgalo);
    edFelhasznalo = mezo(this, "edFelhasznalo", sor.felhasznalo);
    edJelszo = mezo(this, "edJelszo", sor.jelszo);
    // The password starts hidden; the "Mutat" button below toggles it between hidden and plain.
    edJelszo->setEchoMode(QLineEdit::Password);
    Seged::CsillagosJelszo(edJelszo);
    btnJelszo = new QPushButton(QStringLiteral("Mutat"), this);
    btnJelszo->setObjectName(QStringLiteral("btnJelszo"));
    btnJelszo->setAutoDefault(false);
    btnJelszo->setCheckable(true);
    // The toggle takes no focus, so Tab skips from the password to the next field.
    btnJelszo->setFocusPolicy(Qt::NoFocus);
    btnJelszo->setToolTip(QStringLiteral("Jelszó megjelenítése / elrejtése"));
    edAdatbazis = mezo(this, "edAdatbazis", sor.adatbazis);
    edPort = mezo(this, "edPort", QString::number(sor.port));
    // The port field accepts digits up to 65535; it is about ten digits wide.
    edPort->setValidator(new QIntValidator(0, 65535, edPort));
    edPort->setMaximumWidth(edPort->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);

    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    auto* jelszoSor = new QHBoxLayout;
    jelszoSor->addWidget(edJelszo, 1);
    jelszoSor->addWidget(btnJelszo);
    auto* urlap = new QFormLayout;
    urlap->addRow(QStringLiteral("Megjelenített név"), edAdatbazisnev);
    urlap->addRow(QStringLiteral("Kiszolgáló"), edKiszolgalo);
    urlap->addRow(QStringLiteral("Felhasználó"), edFelhasznalo);
    urlap->addRow(QStringLiteral("Jelszó"), jelszoSor);
    urlap->addRow(QStringLiteral("Adatbázis / tárhely"), edAdatbazis);
    urlap->addRow(QStringLiteral("Port"), edPort);
    auto* fo = new QVBoxLayout(this);
    fo->addLayout(urlap);
    fo->addLayout(GombSor::sor(g));
    setMinimumWidth(380);
    edAdatbazisnev->setFocus();

    // Focus goes back to the password after each toggle, so typing can go on.
    connect(btnJelszo, &QPushButton::toggled, this, [this](bool mutat) {
        edJelszo->setEchoMode(mutat ? QLineEdit::Normal : QLineEdit::Password);
        edJelszo->setFocus();
    });
    GombSor::kot(g, this, &Tfrm_Adatbazis_Szerkeszt::okClick, &QDialog::reject);
}

// Starts from the stored row, so fields not on the form, such as the version, are kept; the text
// fields are trimmed.
ProfilSor Tfrm_Adatbazis_Szerkeszt::sor() const {
    ProfilSor s = m_sor;
    s.adatbazisnev = edAdatbazisnev->text().trimmed();
    s.kiszolgalo = edKiszolgalo->text().trimmed();
    s.felhasznalo = edFelhasznalo->text().trimmed();
    // The password alone is not trimmed, so spaces at its ends remain part of it.
    s.jelszo = edJelszo->text();
    s.adatbazis = edAdatbazis->text().trimmed();
    s.port = Seged::SzovegbolEgesz(edPort->text());
    return s;
}

void Tfrm_Adatbazis_Szerkeszt::okClick() {
    // ';' separates the fields of the stored profile: a value holding one would come back cut
    // in two.
    for (QLineEdit* e : {edAdatbazisnev, edKiszolgalo, edFelhasznalo, edJelszo, edAdatbazis})
        if (e->text().contains(QLatin1Char(';'))) {
            Seged::HibaUzenet(QStringLiteral("Pontosvessző (;) nem lehet a mezőkben."), this);
            e->setFocus();
            return;
        }
    accept();
}

// The caller's row changes only when the dialog is accepted; a cancel returns false and leaves it
// as it was.
bool ProfilSzerkeszt(ProfilSor& sor, QWidget* parent) {
    Tfrm_Adatbazis_Szerkeszt ablak(sor, parent);
    if (ablak.exec() != QDialog::Accepted) return false;
    sor = ablak.sor();
    return true;
}
