/*
 * Runs the dialog for printing built-in barcode labels. The constructor builds three parts: which
 * items, the sheet's geometry, and the barcode, start position and printer. It fills them from the
 * settings through `lapBeir` and connects every size field to `meretValtozott`, which keeps the
 * sheet list, the start position's maximum and its row and column caption in step. `lap` and `iv`
 * read the fields into a sheet and a set of labels, and `rendben` checks them. `elonezet` and
 * `nyomtatas` save the settings and pass the set to the current report output. `m_tolt` holds
 * `meretValtozott` back while `lapBeir` writes the fields one by one.
 */
#include "reports/CimkeAblak.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "core/SorForras.h"
#include "reports/JelentesKimenet.h"
#include "ui/GombSor.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A missing column, or no row (-1), gives an empty string, so a list without `polc_nev`, for
// example, still yields labels.
QString mezo(const SorForras& f, int sor, const char* nev) {
    const int o = f.mezoIndex(QString::fromLatin1(nev));
    return o < 0 || sor < 0 ? QString() : f.szoveg(sor, o);
}

// The four values fill `Cimke::Adat` in its member order, by aggregate initialisation.
Cimke::Adat adat(const SorForras& f, int sor) {
    return {mezo(f, sor, "konyvstr"), mezo(f, sor, "szerzo"), mezo(f, sor, "cim"), mezo(f, sor, "polc_nev")};
}

// The Hungarian locale shows a decimal comma. Values run from 0 to `max` mm with two decimals and
// change by 0.5 mm per step.
QDoubleSpinBox* mmMezo(QWidget* szulo, const char* nev, double max) {
    auto* s = new QDoubleSpinBox(szulo);
    s->setObjectName(QString::fromLatin1(nev));
    s->setLocale(QLocale(QLocale::Hungarian));
    s->setDecimals(2);
    s->setRange(0, max);
    s->setSingleStep(0.5);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

// The minimum of 1 keeps copies, rows, columns and the start position from ever being zero.
QSpinBox* darabMezo(QWidget* szulo, const char* nev, int max) {
    auto* s = new QSpinBox(szulo);
    s->setObjectName(QString::fromLatin1(nev));
    s->setRange(1, max);
    return s;
}

} // namespace

Tfrm_Cimke::Tfrm_Cimke(const SorForras& lista, QWidget* parent)
    : FormAlap(QStringLiteral("frm_Cimke"), parent, false), m_lista(lista) {
    setWindowTitle(QStringLiteral("Vonalkód címkék"));

    // Which items.
    auto* mit = new QGroupBox(QStringLiteral("Címkék"), this);
    // With an inactive list `sor` is -1: the current-item option is disabled and its caption says
    // nothing is selected.
    const int sor = lista.aktiv() ? lista.aktualisSor() : -1;
    const Cimke::Adat akt = adat(lista, sor);
    rbAktualis = new QRadioButton(
        sor < 0 ? QStringLiteral("&Az aktuális tétel (nincs kiválasztva)")
                : QStringLiteral("&Az aktuális tétel: %1 – %2").arg(akt.konyvstr, Seged::Bal(akt.cim, 60)),
        mit);
    rbAktualis->setObjectName(QStringLiteral("rbAktualis"));
    sePeldany = darabMezo(mit, "sePeldany", 999);
    auto* lblPeldany = new QLabel(QStringLiteral("Pél&dányszám:"), mit);
    lblPeldany->setBuddy(sePeldany);
    const int n = lista.aktiv() ? lista.rekordSzam() : 0;
    rbMind = new QRadioButton(QStringLiteral("A lis&ta minden tétele (%1 db)").arg(n), mit);
    rbMind->setObjectName(QStringLiteral("rbMind"));
    rbAktualis->setEnabled(sor >= 0);
    rbMind->setEnabled(n > 0);
    (sor >= 0 ? rbAktualis : rbMind)->setChecked(true);
    auto* ml = new QGridLayout(mit);
    ml->addWidget(rbAktualis, 0, 0, 1, 3);
    ml->addWidget(lblPeldany, 1, 1);
    ml->addWidget(sePeldany, 1, 2);
    ml->addWidget(rbMind, 2, 0, 1, 3);
    ml->setColumnMinimumWidth(0, 20);
    ml->setColumnStretch(2, 1);
    // The copies field and its label are enabled only while the current-item option is checked.
    connect(rbAktualis, &QRadioButton::toggled, sePeldany, &QWidget::setEnabled);
    connect(rbAktualis, &QRadioButton::toggled, lblPeldany, &QWidget::setEnabled);
    // The option was checked before the connections existed, so no `toggled` signal came; the
    // start state is set by hand.
    sePeldany->setEnabled(rbAktualis->isChecked());
    lblPeldany->setEnabled(rbAktualis->isChecked());

    // The sheet.
    auto* lapDoboz = new QGroupBox(QStringLiteral("Címkelap"), this);
    cbLap = new QComboBox(lapDoboz);
    cbLap->setObjectName(QStringLiteral("cbLap"));
    // The offered sheets come first, in `Elore` order, and "Egyedi méretek" follows at index
    // `Elore().size()`; `meretValtozott` selects that index for sizes of one's own.
    for (const Cimke::Lap& l : Cimke::Lap::Elore())
        cbLap->addItem(l.nev);
    cbLap->addItem(QStringLiteral("Egyedi méretek"));
    m_szel = mmMezo(lapDoboz, "edSzel", 300);
    m_mag = mmMezo(lapDoboz, "edMag", 300);
    m_sorok = darabMezo(lapDoboz, "seSorok", 50);
    m_oszlopok = darabMezo(lapDoboz, "seOszlopok", 20);
    m_felso = mmMezo(lapDoboz, "edFelso", 300);
    m_bal = mmMezo(lapDoboz, "edBal", 300);
    m_vizKoz = mmMezo(lapDoboz, "edVizKoz", 100);
    m_fuggKoz = mmMezo(lapDoboz, "edFuggKoz", 100);
    m_lapSzel = mmMezo(lapDoboz, "edLapSzel", 1000);
    m_lapMag = mmMezo(lapDoboz, "edLapMag", 1000);
    auto* gl = new QGridLayout(lapDoboz);
    auto* lblLap = new QLabel(QStringLiteral("La&p:"), lapDoboz);
    lblLap->setBuddy(cbLap);
    gl->addWidget(lblLap, 0, 0);
    gl->addWidget(cbLap, 0, 1, 1, 3);
    const struct {
        const char* felirat;
        QWidget* mezo;
    } mezok[] = {
        {"Címke s&zélessége:", m_szel},   {"Címke &magassága:", m_mag},      {"&Sorok száma:", m_sorok},
        {"&Oszlopok száma:", m_oszlopok}, {"&Felső margó:", m_felso},        {"&Bal margó:", m_bal},
        {"&Vízszintes hézag:", m_vizKoz}, {"Füg&gőleges hézag:", m_fuggKoz}, {"Lap szél&essége:", m_lapSzel},
        {"&Lap magassága:", m_lapMag},
    };
    int i = 0;
    for (const auto& m : mezok) {
        auto* l = new QLabel(QString::fromUtf8(m.felirat), lapDoboz);
        l->setBuddy(m.mezo);
        // There are two label–field pairs per grid row: i=0 goes to row 1, columns 0–1; i=1 to row
        // 1, columns 2–3; i=9 to row 5, columns 2–3.
        gl->addWidget(l, 1 + i / 2, (i % 2) * 2);
        gl->addWidget(m.mezo, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    gl->setColumnStretch(1, 1);
    gl->setColumnStretch(3, 1);

    // Barcode, start, printer.
    cbKod = new QComboBox(this);
    cbKod->setObjectName(QStringLiteral("cbKod"));
    cbKod->addItems({Vonalkod::Nev(Vonalkod::Tipus::Code128), Vonalkod::Nev(Vonalkod::Tipus::Code39)});
    // The maximum starts at 1, and `meretValtozott` raises it to the number of labels on the
    // sheet.
    seKezdo = darabMezo(this, "seKezdo", 1);
    lblKezdo = new QLabel(this);
    lblKezdo->setObjectName(QStringLiteral("lblKezdo"));
    cbNyomtato = new QComboBox(this);
    cbNyomtato->setObjectName(QStringLiteral("cbNyomtato"));
    // The list is editable, so a printer that is not listed can still be typed in.
    cbNyomtato->setEditable(true);
    cbNyomtato->setMinimumWidth(220);
    auto* al = new QGridLayout;
    auto* lblKod = new QLabel(QStringLiteral("Vo&nalkód:"), this);
    lblKod->setBuddy(cbKod);
    auto* lblKezdoF = new QLabel(QStringLiteral("&Kezdő pozíció a lapon:"), this);
    lblKezdoF->setBuddy(seKezdo);
    auto* lblNyomtato = new QLabel(QStringLiteral("N&yomtató:"), this);
    lblNyomtato->setBuddy(cbNyomtato);
    al->addWidget(lblKod, 0, 0);
    al->addWidget(cbKod, 0, 1);
    al->addWidget(lblKezdoF, 1, 0);
    auto* kezdoSor = new QHBoxLayout;
    kezdoSor->addWidget(seKezdo);
    kezdoSor->addWidget(lblKezdo, 1);
    al->addLayout(kezdoSor, 1, 1);
    al->addWidget(lblNyomtato, 2, 0);
    al->addWidget(cbNyomtato, 2, 1);
    al->setColumnStretch(1, 1);

    // Every field has its own Alt letter; Enter prints, Esc closes.
    GombSor::Gombok g = GombSor::letrehoz(this, QStringLiteral("Nyomtatás"), QStringLiteral("btnNyomtat"));
    auto* btnElonezet = new QPushButton(QStringLiteral("Nyomtatás&i kép"), this);
    btnElonezet->setObjectName(QStringLiteral("btnElonezet"));
    // Without auto-default, Enter goes to the print button even when the preview button has the
    // focus.
    btnElonezet->setAutoDefault(false);
    GombSor::kot(g, this, &Tfrm_Cimke::nyomtatas, &Tfrm_Cimke::reject);
    connect(btnElonezet, &QPushButton::clicked, this, &Tfrm_Cimke::elonezet);

    // One column, so that the window fits the smallest screen with the largest font.
    auto* l = new QVBoxLayout(this);
    l->addWidget(mit);
    l->addWidget(lapDoboz);
    l->addLayout(al);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g, {btnElonezet}));

    // The last settings.
    const QStringList nyomtatok = JelentesKimenet::aktualis().nyomtatok();
    cbNyomtato->addItems(nyomtatok);
    // The printer falls back from the label printer to the other printer, then to the first listed
    // one; it stays empty when no printer is listed.
    QString nyomtato = Beall.CimkeNyomtato;
    if (nyomtato.isEmpty()) nyomtato = Beall.EgyebNyomtato;
    if (nyomtato.isEmpty() && !nyomtatok.isEmpty()) nyomtato = nyomtatok.first();
    cbNyomtato->setEditText(nyomtato);
    // Every saved name other than Code39 selects Code128.
    cbKod->setCurrentIndex(Vonalkod::NevbolTipus(Beall.CimkeKod) == Vonalkod::Tipus::Code39 ? 1 : 0);

    // This runs before the size fields are connected, so their changes call nothing; `lapBeir`
    // calls `meretValtozott` itself once all values are in.
    lapBeir(Cimke::Lap::szovegbol(Beall.CimkeIv));

    // `activated` fires only on the librarian's choice, not on the `setCurrentIndex` in
    // `meretValtozott`, so the two do not call each other in a loop.
    connect(cbLap, &QComboBox::activated, this, &Tfrm_Cimke::lapValasztva);
    for (QDoubleSpinBox* s : {m_szel, m_mag, m_felso, m_bal, m_vizKoz, m_fuggKoz, m_lapSzel, m_lapMag})
        connect(s, &QDoubleSpinBox::valueChanged, this, &Tfrm_Cimke::meretValtozott);
    for (QSpinBox* s : {m_sorok, m_oszlopok})
        connect(s, &QSpinBox::valueChanged, this, &Tfrm_Cimke::meretValtozott);
    connect(seKezdo, &QSpinBox::valueChanged, this, &Tfrm_Cimke::meretValtozott);
    (rbAktualis->isChecked() ? static_cast<QWidget*>(sePeldany) : rbMind)->setFocus();
}

void Tfrm_Cimke::lapValasztva(int index) {
    // The custom entry's index lies outside `Elore`, so choosing it keeps the sizes already in the
    // fields.
    if (index >= 0 && index < Cimke::Lap::Elore().size()) lapBeir(Cimke::Lap::Elore().at(index));
}

void Tfrm_Cimke::lapBeir(const Cimke::Lap& l) {
    // While `m_tolt` is set, the ten `valueChanged` signals are ignored, and one `meretValtozott`
    // follows the last write.
    m_tolt = true;
    m_szel->setValue(l.szel);
    m_mag->setValue(l.mag);
    m_sorok->setValue(l.sorok);
    m_oszlopok->setValue(l.oszlopok);
    m_felso->setValue(l.felso);
    m_bal->setValue(l.bal);
    m_vizKoz->setValue(l.vizKoz);
    m_fuggKoz->setValue(l.fuggKoz);
    m_lapSzel->setValue(l.lapSzel);
    m_lapMag->setValue(l.lapMag);
    m_tolt = false;
    meretValtozott();
}

void Tfrm_Cimke::meretValtozott() {
    if (m_tolt) return;
    const Cimke::Lap l = lap();
    // A size typed by hand makes a sheet of one's own.
    int elore = int(Cimke::Lap::Elore().size());
    for (int k = 0; k < Cimke::Lap::Elore().size(); ++k)
        if (Cimke::Lap::Elore().at(k) == l) elore = k;
    cbLap->setCurrentIndex(elore);
    // The maximum never drops below 1, even when `darab()` gives 0; lowering it also pulls a
    // larger start value down.
    seKezdo->setMaximum(std::max(1, l.darab()));
    // `h` is the zero-based start position, and `std::max` avoids dividing by zero. With 3
    // columns, position 5 gives h=4, shown as row 2, column 2.
    const int h = seKezdo->value() - 1;
    lblKezdo->setText(QStringLiteral("(%1. sor, %2. oszlop; %3 címke egy lapon)")
                          .arg(h / std::max(1, l.oszlopok) + 1)
                          .arg(h % std::max(1, l.oszlopok) + 1)
                          .arg(l.darab()));
}

Cimke::Lap Tfrm_Cimke::lap() const {
    Cimke::Lap l;
    // The sheet's name is the list's current text, which may be "Egyedi méretek".
    l.nev = cbLap->currentText();
    l.szel = m_szel->value();
    l.mag = m_mag->value();
    l.sorok = m_sorok->value();
    l.oszlopok = m_oszlopok->value();
    l.felso = m_felso->value();
    l.bal = m_bal->value();
    l.vizKoz = m_vizKoz->value();
    l.fuggKoz = m_fuggKoz->value();
    l.lapSzel = m_lapSzel->value();
    l.lapMag = m_lapMag->value();
    return l;
}

std::unique_ptr<Cimke::Iv> Tfrm_Cimke::iv() const {
    auto iv = std::make_unique<Cimke::Iv>();
    iv->lap = lap();
    iv->kod = cbKod->currentIndex() == 1 ? Vonalkod::Tipus::Code39 : Vonalkod::Tipus::Code128;
    iv->kezdo = seKezdo->value();
    // The current item is repeated as many times as the copies field says; otherwise every row is
    // taken in list order. An inactive list gives an empty set, which `rendben` rejects.
    if (rbAktualis->isChecked()) {
        const Cimke::Adat a = adat(m_lista, m_lista.aktualisSor());
        for (int k = 0; k < sePeldany->value(); ++k)
            iv->cimkek.append(a);
    } else if (m_lista.aktiv()) {
        iv->cimkek.reserve(m_lista.rekordSzam());
        for (int r = 0; r < m_lista.rekordSzam(); ++r)
            iv->cimkek.append(adat(m_lista, r));
    }
    return iv;
}

std::unique_ptr<Cimke::Iv> Tfrm_Cimke::rendben() {
    // The sheet is checked first, and a faulty sheet sends the focus to its first size field.
    const QString hiba = lap().hiba();
    if (!hiba.isEmpty()) {
        Seged::HibaUzenet(hiba, this);
        m_szel->setFocus();
        return nullptr;
    }
    std::unique_ptr<Cimke::Iv> i = iv();
    if (i->cimkek.isEmpty()) {
        Seged::HibaUzenet(QStringLiteral("Nincs tétel, amelyről címkét lehetne nyomtatni."), this);
        return nullptr;
    }
    QStringList rossz = i->kodolhatatlan();
    if (!rossz.isEmpty()) {
        // The count is taken after duplicates are removed but before the list is cut. For example,
        // 7 distinct numbers are reported as "7 tétel", followed by the first five and "…".
        rossz.removeDuplicates();
        const int db = int(rossz.size());
        if (db > 5) rossz = rossz.mid(0, 5) << QStringLiteral("…");
        Seged::HibaUzenet(QStringLiteral("%1 tétel leltári száma nem írható %2 vonalkódba: %3")
                              .arg(db)
                              .arg(cbKod->currentText(), rossz.join(QStringLiteral(", "))),
                          this);
        cbKod->setFocus();
        return nullptr;
    }
    return i;
}

void Tfrm_Cimke::beallitasMent() {
    // The barcode is saved by its display name, which `Vonalkod::NevbolTipus` reads back at the
    // next opening.
    Beall.CimkeIv = lap().szovegbe();
    Beall.CimkeKod = cbKod->currentText();
    Beall.CimkeNyomtato = cbNyomtato->currentText().trimmed();
}

void Tfrm_Cimke::elonezet() {
    const std::unique_ptr<Cimke::Iv> i = rendben();
    if (!i) return;
    // The preview also saves the settings but leaves the window open.
    beallitasMent();
    JelentesKimenet::aktualis().elonezet(*i, cbNyomtato->currentText().trimmed(), this);
}

void Tfrm_Cimke::nyomtatas() {
    const std::unique_ptr<Cimke::Iv> i = rendben();
    if (!i) return;
    beallitasMent();
    JelentesKimenet::aktualis().nyomtat(*i, cbNyomtato->currentText().trimmed());
    // Accepting closes the dialog only after the labels have been handed to the printer.
    accept();
}

void Tfrm_Cimke::Nyomtat(const SorForras& lista, QWidget* parent) {
    Tfrm_Cimke d(lista, parent);
    // Runs the dialog modally; it is destroyed when the call returns.
    d.exec();
}
