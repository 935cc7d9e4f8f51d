#include "ui/Init.h"

#include "ui/AdatbazisKep.h"
#include "ui/SegedUi.h"
#include "ui/GombSor.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "core/Seged.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* mezo(QWidget* szulo, const char* nev) {
    auto* e = new QLineEdit(szulo);
    e->setObjectName(QString::fromLatin1(nev));
    return e;
}

} // namespace

Tfrm_Init::Tfrm_Init(QWidget* parent) : FormAlap(QStringLiteral("frm_Init"), parent, false) {
    setWindowTitle(QStringLiteral("Adatbázis beállítás"));

    m_host = mezo(this, "edtKiszolgalo");
    m_felhasznalo = mezo(this, "edtFelhasznalo");
    m_jelszo = mezo(this, "edtJelszo");
    m_jelszo->setEchoMode(QLineEdit::Password);
    Seged::CsillagosJelszo(m_jelszo);
    m_adatbazis = mezo(this, "edtAdatbazis");
    m_nev = mezo(this, "edtNev");
    m_port = mezo(this, "edtPort");
    m_port->setText(QStringLiteral("3306"));

    m_teszt = new QPushButton(QStringLiteral("Kapcsolat tesztelése"), this);
    m_teszt->setObjectName(QStringLiteral("btnTeszt"));
    m_teszt->setAutoDefault(false);
    const GombSor::Gombok g =
        GombSor::letrehoz(this, QStringLiteral("Rendben"), QStringLiteral("btnRendben"));
    m_rendben = g.ok;
    m_rendben->setEnabled(false);
    m_megsem = g.megsem;

    auto* urlap = new QFormLayout;
    urlap->setRowWrapPolicy(QFormLayout::WrapAllRows);
    urlap->addRow(QStringLiteral("Kiszolgáló (webszerver) név, vagy IP cím"), m_host);
    urlap->addRow(QStringLiteral("Felhasználó"), m_felhasznalo);
    urlap->addRow(QStringLiteral("Jelszó"), m_jelszo);
    urlap->addRow(QStringLiteral("Tárhely, vagy adatbázis neve"), m_adatbazis);
    urlap->addRow(QStringLiteral("Adatbázis megjelenített neve"), m_nev);
    urlap->addRow(QStringLiteral("Port"), m_port);
    m_port->setMaximumWidth(m_port->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("Image1"));
    kep->setPixmap(AdatbazisKep::kep(96));
    kep->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* felso = new QHBoxLayout;
    felso->addWidget(kep);
    felso->addLayout(urlap, 1);

    auto* fo = new QVBoxLayout(this);
    fo->addLayout(felso);
    fo->addLayout(GombSor::sor(g, {m_teszt}));

    // Tab order follows the fields, host first.
    setTabOrder(m_host, m_felhasznalo);
    setTabOrder(m_felhasznalo, m_jelszo);
    setTabOrder(m_jelszo, m_adatbazis);
    setTabOrder(m_adatbazis, m_nev);
    setTabOrder(m_nev, m_port);
    setTabOrder(m_port, m_teszt);
    setTabOrder(m_teszt, m_rendben);
    setTabOrder(m_rendben, m_megsem);
    m_host->setFocus();
    setMinimumWidth(420);

    connect(m_teszt, &QPushButton::clicked, this, &Tfrm_Init::btnTesztClick);
    GombSor::kot(g, this, &Tfrm_Init::btnRendbenClick, &QDialog::reject);
}

bool Init(QWidget* parent) {
    Tfrm_Init ablak(parent);
    return ablak.exec() == QDialog::Accepted;
}

QString Tfrm_Init::conStr() const {
    return Profilok::ConStrOsszeall(m_adatbazis->text(), m_host->text(), m_port->text(),
                                    m_felhasznalo->text(), m_jelszo->text(), m_nev->text());
}

void Tfrm_Init::btnTesztClick() {
    QString hiba;
    if (Profilok::KapcsolatTeszt(m_adatbazis->text(), m_host->text(), m_port->text(), m_felhasznalo->text(),
                                 m_jelszo->text(), hiba)) {
        m_rendben->setEnabled(true);
        m_rendben->setFocus();
    } else {
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, this);
    }
}

void Tfrm_Init::btnRendbenClick() {
    // ';' separates the fields of the stored string: a field holding one would come back cut.
    for (const QLineEdit* e : {m_host, m_felhasznalo, m_jelszo, m_adatbazis, m_nev, m_port}) {
        if (e->text().contains(QLatin1Char(';'))) {
            Seged::HibaUzenet(QStringLiteral("Pontosvessző (;) nem lehet az adatok között."), this);
            return;
        }
    }
    const QString s = conStr();
    Profilok::UjProfilIr(s);
    Beall.ConStr = s;
    Beall.AdatbazisNev = Profilok::MegjelenitettNev(s);
    accept();
}

void Tfrm_Init::ctrlEnter() {
    if (focusWidget() == m_host)
        btnRendbenClick();
    else
        FormAlap::ctrlEnter();
}
