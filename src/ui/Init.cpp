/*
 * First-run database set-up dialog. The constructor builds and lays out the fields. The test
 * button passes the entered values to Profilok::KapcsolatTeszt, and only a successful test enables
 * Rendben. Rendben checks the input, stores the connection string as a new profile and in Beall,
 * then accepts. The TLS combo's index is cast directly to Kapcsolat::TlsMod, and tlsValtozott
 * enables the CA-file widgets only for the checking mode.
 */
#include "ui/Init.h"

#include "ui/AdatbazisKep.h"
#include "ui/SegedUi.h"
#include "ui/GombSor.h"
#include "core/Beall.h"
#include "core/Profilok.h"
#include "core/Seged.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns a named line edit owned by `szulo`; a layout adopts it later.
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
    // The default port is pre-filled, but the field is free text and goes into the connection
    // string as typed.
    m_port->setText(QStringLiteral("3306"));
    m_tls = new QComboBox(this);
    m_tls->setObjectName(QStringLiteral("cmbTls"));
    // In the order of Kapcsolat::TlsMod.
    m_tls->addItems({QStringLiteral("Nincs"), QStringLiteral("Kötelező"),
                     QStringLiteral("Kötelező, a kiszolgáló ellenőrzése CA-fájllal")});
    m_caFajl = mezo(this, "edtCaFajl");
    m_caTallozas = new QPushButton(QStringLiteral("Tallózás..."), this);
    m_caTallozas->setObjectName(QStringLiteral("btnCaFajl"));
    m_caTallozas->setAutoDefault(false);

    m_teszt = new QPushButton(QStringLiteral("Kapcsolat tesztelése"), this);
    m_teszt->setObjectName(QStringLiteral("btnTeszt"));
    m_teszt->setAutoDefault(false);
    const GombSor::Gombok g =
        GombSor::letrehoz(this, QStringLiteral("Rendben"), QStringLiteral("btnRendben"));
    m_rendben = g.ok;
    // Rendben stays disabled until btnTesztClick succeeds; the other way to accept is Ctrl+Enter
    // in the host field.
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
    // Limits the port field to about ten digit widths.
    m_port->setMaximumWidth(m_port->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 10);
    urlap->addRow(QStringLiteral("Titkosított kapcsolat (TLS)"), m_tls);
    auto* caSor = new QHBoxLayout;
    caSor->addWidget(m_caFajl, 1);
    caSor->addWidget(m_caTallozas);
    urlap->addRow(QStringLiteral("CA-fájl (a kiszolgáló tanúsítványának kiadója)"), caSor);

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
    setTabOrder(m_port, m_tls);
    setTabOrder(m_tls, m_caFajl);
    setTabOrder(m_caFajl, m_caTallozas);
    setTabOrder(m_caTallozas, m_teszt);
    setTabOrder(m_teszt, m_rendben);
    setTabOrder(m_rendben, m_megsem);
    m_host->setFocus();
    setMinimumWidth(420);

    connect(m_teszt, &QPushButton::clicked, this, &Tfrm_Init::btnTesztClick);
    connect(m_caTallozas, &QPushButton::clicked, this, &Tfrm_Init::btnCaFajlClick);
    connect(m_tls, &QComboBox::currentIndexChanged, this, &Tfrm_Init::tlsValtozott);
    // Called once directly so the CA widgets match the initial index 0 before any change signal
    // arrives.
    tlsValtozott();
    // Rendben runs the checks in btnRendbenClick instead of accepting directly.
    GombSor::kot(g, this, &Tfrm_Init::btnRendbenClick, &QDialog::reject);
}

bool Init(QWidget* parent) {
    Tfrm_Init ablak(parent);
    // The dialog lives on the stack, and exec blocks until accept or reject.
    return ablak.exec() == QDialog::Accepted;
}

QString Tfrm_Init::conStr() const {
    return Profilok::ConStrOsszeall(m_adatbazis->text(), m_host->text(), m_port->text(),
                                    m_felhasznalo->text(), m_jelszo->text(), m_nev->text(), tls());
}

Kapcsolat::Tls Tfrm_Init::tls() const {
    Kapcsolat::Tls t;
    // This cast depends on the combo items being added in TlsMod order.
    t.mod = static_cast<Kapcsolat::TlsMod>(m_tls->currentIndex());
    // The CA path is kept only for the checking mode; other modes leave caFajl
    // default-constructed.
    if (t.mod == Kapcsolat::TlsMod::Ellenoriz) t.caFajl = m_caFajl->text().trimmed();
    return t;
}

void Tfrm_Init::tlsValtozott() {
    // The CA file belongs to the check of the server only.
    const bool ca = m_tls->currentIndex() == int(Kapcsolat::TlsMod::Ellenoriz);
    m_caFajl->setEnabled(ca);
    m_caTallozas->setEnabled(ca);
}

void Tfrm_Init::btnCaFajlClick() {
    const QString f = Seged::FajlMegnyitas(this, QStringLiteral("CA-fájl kiválasztása"), m_caFajl->text(),
                                           QStringLiteral("Tanúsítvány (*.pem *.crt);;Minden fájl (*)"));
    // An empty result keeps the previous path.
    if (f.isEmpty()) return;
    m_caFajl->setText(f);
    m_caFajl->setFocus();
}

void Tfrm_Init::btnTesztClick() {
    QString hiba;
    if (Profilok::KapcsolatTeszt(m_adatbazis->text(), m_host->text(), m_port->text(), m_felhasznalo->text(),
                                 m_jelszo->text(), tls(), hiba)) {
        m_rendben->setEnabled(true);
        // Focus moves to Rendben so the next key press can accept.
        m_rendben->setFocus();
    } else {
        // A failed test does not disable Rendben, so an earlier success still counts.
        Seged::HibaUzenet(QStringLiteral("Hiba: ") + hiba, this);
    }
}

void Tfrm_Init::btnRendbenClick() {
    // ';' separates the fields of the stored string: a field holding one would come back cut.
    for (const QLineEdit* e : {m_host, m_felhasznalo, m_jelszo, m_adatbazis, m_nev, m_port, m_caFajl}) {
        if (e->text().contains(QLatin1Char(';'))) {
            Seged::HibaUzenet(QStringLiteral("Pontosvessző (;) nem lehet az adatok között."), this);
            return;
        }
    }
    // Because tls() trims the path, a path of spaces only counts as empty here.
    if (tls().mod == Kapcsolat::TlsMod::Ellenoriz && tls().caFajl.isEmpty()) {
        Seged::HibaUzenet(QStringLiteral("Adja meg a CA-fájlt, amellyel a kiszolgáló tanúsítványát "
                                         "ellenőrizni kell."),
                          this);
        m_caFajl->setFocus();
        return;
    }
    const QString s = conStr();
    // The profile is written first, and the display name is derived from the same string that is
    // stored.
    Profilok::UjProfilIr(s);
    Beall.ConStr = s;
    Beall.AdatbazisNev = Profilok::MegjelenitettNev(s);
    accept();
}

void Tfrm_Init::ctrlEnter() {
    // Only the host field turns Ctrl+Enter into Rendben, which skips the connection test; every
    // other field gets the base behaviour.
    if (focusWidget() == m_host)
        btnRendbenClick();
    else
        FormAlap::ctrlEnter();
}
