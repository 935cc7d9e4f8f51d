/*
 * Builds the member editor from two tables of column descriptors. Each field is bound to its
 * `ugyfel` column, and a focus order is collected and applied at the end of the constructor.
 * `megnyit` fills defaults for a new member, and `betoltve` refreshes the type and password
 * displays. The event filter handles arrow keys in the line edits and looks up the town when focus
 * leaves the postal code. `tarol` hands a new member to `UjTag`, which sets the key and possibly
 * another card number, then reopens the stored row. `rogzitesHiba` turns duplicate-key errors into
 * a message on the card number.
 */
#include "members/Szerkeszt.h"

#include "core/Beall.h"
#include "core/Jelszo.h"
#include "core/Kozos.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/GombSor.h"
#include "ui/SorKotes.h"
#include "catalogue/InpStr.h"
#include "catalogue/Naptar.h"
#include "catalogue/Torzsadat_Szerkeszt.h"
#include "members/TorzsUgyfTipus.h"
#include "members/UjTag.h"

#include <QDate>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// `Szoveg` is a plain line edit, `Nagybetus` a line edit passed to `TorzsadatSeged::NagyBetus`,
// and `Datum` a date field from `Naptar`.
enum class Fajta { Szoveg, Nagybetus, Datum };

// `oszlop` is the bound column. `cimke` is the label text with its `&` mnemonic, and `nev` is the
// widget's object name.
struct Mezo {
    const char* oszlop;
    const char* cimke;
    const char* nev;
    Fajta fajta;
};

// The fields of tab "Adatok" in the register's order; the first block stands on the left.
constexpr Mezo BalMezok[] = {
    {"ugyfel_nev", "&Név", "DBEdit1", Fajta::Szoveg},
    {"ugyfelkod", "&Kártyaszám", "DBEdit2", Fajta::Szoveg},
    {"osztaly1", "&Osztály", "DBEdit3", Fajta::Szoveg},
    {"osztaly2", "", "DBEdit4", Fajta::Szoveg},
    {"szigszam", "Szi&g.sz.", "DBEdit5", Fajta::Nagybetus},
    {"anya", "&Anyja neve", "DBEdit6", Fajta::Szoveg},
    {"szulhely", "Szül.&hely", "DBEdit7", Fajta::Szoveg},
    {"dat_szul", "Szül.&dat.", "DBEdit8", Fajta::Datum},
    {"cim_irsz", "&Irsz.", "DBEdit9", Fajta::Szoveg},
    {"cim_varos", "&Város", "DBEdit10", Fajta::Szoveg},
};
// These fields go into grid columns 3 and 4, starting again at row 0.
constexpr Mezo JobbMezok[] = {
    {"cim_cim", "&Cím", "DBEdit11", Fajta::Szoveg},
    {"telefon", "&Telefon", "DBEdit12", Fajta::Szoveg},
    {"emil", "&E-mail", "DBEdit13", Fajta::Szoveg},
    {"dat_belep", "&Belép.dat.", "DBEdit14", Fajta::Datum},
    {"dat_kilep", "Kilé&p.dat", "DBEdit15", Fajta::Datum},
    {"dat_dijfizet", "Dijfi&zet. dat.", "DBEdit16", Fajta::Datum},
    {"dat_dijfizetve", "É&rv. dat.", "DBEdit17", Fajta::Datum},
    {"webuser", "&Web felhasználónév", "DBEdit18", Fajta::Szoveg},
};

// The descriptor strings are UTF-8 literals with accented letters, so they are decoded as UTF-8.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

Tfrm_Szerkeszt::Tfrm_Szerkeszt(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_Szerkeszt"), QStringLiteral("ugyfel"), QStringLiteral("ugyfel"),
                      parent) {
    setWindowTitle(QStringLiteral("Szerkesztés"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* lap1 = new QWidget(PageControl1);
    lap1->setObjectName(QStringLiteral("TabSheet1"));
    auto* lap2 = new QWidget(PageControl1);
    lap2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(lap1, QStringLiteral("Adatok"));
    PageControl1->addTab(lap2, QStringLiteral("Megjegyzés"));

    // The focus order: the fields in the register's order, then the buttons.
    QList<QWidget*> sorrend;
    // Line edits get this window's event filter for arrow keys; date fields do not. Every field is
    // bound and appended to the focus order in the order it is made.
    auto mezoKeszit = [&](const Mezo& m) -> QWidget* {
        QWidget* w = nullptr;
        if (m.fajta == Fajta::Datum) {
            w = Naptar::datumMezo(lap1, L(m.nev));
        } else {
            auto* e = new QLineEdit(lap1);
            e->setObjectName(L(m.nev));
            if (m.fajta == Fajta::Nagybetus) TorzsadatSeged::NagyBetus(e);
            e->installEventFilter(this);
            w = e;
        }
        kot(w, L(m.oszlop));
        sorrend << w;
        return w;
    };
    auto cimke = [&](const Mezo& m, QWidget* w) {
        auto* c = new QLabel(L(m.cimke), lap1);
        c->setBuddy(w);
        return c;
    };

    auto* racs = new QGridLayout;
    racs->setHorizontalSpacing(8);
    int r = 0;
    for (const Mezo& m : BalMezok) {
        const QString oszlop = L(m.oszlop);
        // `osztaly2` has no row of its own; it is made beside `osztaly1` below.
        if (oszlop == QLatin1String("osztaly2")) continue; // beside osztaly1
        QWidget* w = mezoKeszit(m);
        if (oszlop == QLatin1String("osztaly1")) {
            auto* ketto = new QHBoxLayout;
            ketto->addWidget(w, 1);
            // Relies on index 3 being the `osztaly2` entry, which keeps it right after `osztaly1`
            // in the focus order.
            QWidget* betu = mezoKeszit(BalMezok[3]);
            ketto->addWidget(betu, 1);
            racs->addWidget(cimke(m, w), r, 0);
            racs->addLayout(ketto, r++, 1);
            // The type comes after the class in the register's order.
            edTipus = new QLineEdit(lap1);
            edTipus->setObjectName(QStringLiteral("edTipus"));
            edTipus->setReadOnly(true);
            edTipus->setFocusPolicy(Qt::NoFocus);
            btnUgyfelValaszt = new QPushButton(QStringLiteral("..."), lap1);
            btnUgyfelValaszt->setObjectName(QStringLiteral("btnUgyfelValaszt"));
            btnUgyfelValaszt->setToolTip(QStringLiteral("Tagság típusa"));
            // Enter on the focused button presses it; elsewhere Enter still moves on or accepts.
            btnUgyfelValaszt->setAutoDefault(true);
            // Four dots' width plus 16 pixels keeps the button small beside the type box.
            btnUgyfelValaszt->setFixedWidth(
                btnUgyfelValaszt->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
            sorrend << btnUgyfelValaszt;
            auto* tipus = new QHBoxLayout;
            tipus->addWidget(edTipus, 1);
            tipus->addWidget(btnUgyfelValaszt);
            auto* tc = new QLabel(QStringLiteral("Típ&us"), lap1);
            tc->setBuddy(btnUgyfelValaszt);
            racs->addWidget(tc, r, 0);
            racs->addLayout(tipus, r++, 1);
            continue;
        }
        racs->addWidget(cimke(m, w), r, 0);
        racs->addWidget(w, r++, 1);
    }
    // The left column's row count. The stretch row goes below whichever column is longer.
    const int balSorok = r;
    r = 0;
    for (const Mezo& m : JobbMezok) {
        QWidget* w = mezoKeszit(m);
        racs->addWidget(cimke(m, w), r, 3);
        racs->addWidget(w, r++, 4);
    }
    btnJelszo = new QPushButton(QStringLiteral("Jelszó megadás"), lap1);
    btnJelszo->setObjectName(QStringLiteral("btnJelszo"));
    // Enter on the focused button presses it; elsewhere Enter still moves on or accepts.
    btnJelszo->setAutoDefault(true);
    lblJelszo = new QLabel(lap1);
    lblJelszo->setObjectName(QStringLiteral("lblJelszo"));
    sorrend << btnJelszo;
    auto* jelszo = new QHBoxLayout;
    jelszo->addWidget(btnJelszo);
    jelszo->addSpacing(8);
    jelszo->addWidget(lblJelszo, 1);
    // The password row has no label; it sits under the right-hand fields in column 4.
    racs->addLayout(jelszo, r++, 4);
    // Column 2 stays empty as a 16-pixel gap between the two blocks.
    racs->setColumnMinimumWidth(2, 16);
    racs->setColumnStretch(1, 1);
    racs->setColumnStretch(4, 1);
    racs->setRowStretch(qMax(balSorok, r), 1);

    const GombSor::Gombok g = GombSor::letrehoz(lap1);
    btnOK = g.ok;
    btnMegsem = g.megsem;
    sorrend << btnOK << btnMegsem;
    auto* l1 = new QVBoxLayout(lap1);
    l1->addLayout(racs, 1);
    l1->addLayout(GombSor::sor(g));

    DBMemo1 = new QPlainTextEdit(lap2);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    kot(DBMemo1, QStringLiteral("megjegyzes"));
    // The remark tab has its own pair with distinct object names. Both pairs are registered as OK
    // and cancel below.
    const GombSor::Gombok g2 = GombSor::letrehoz(lap2, QStringLiteral("OK"), QStringLiteral("btnOK2"));
    g2.megsem->setObjectName(QStringLiteral("btnMegsem2"));
    btnOK2 = g2.ok;
    btnMegsem2 = g2.megsem;
    auto* l2 = new QVBoxLayout(lap2);
    l2->addWidget(DBMemo1, 1);
    l2->addLayout(GombSor::sor(g2));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(PageControl1);

    // Each widget is chained to the next. The remark tab's widgets are not in this chain.
    for (int i = 0; i + 1 < sorrend.size(); ++i)
        setTabOrder(sorrend[i], sorrend[i + 1]);

    okGomb(btnOK);
    megsemGomb(btnMegsem);
    okGomb(btnOK2);
    megsemGomb(btnMegsem2);
    connect(btnUgyfelValaszt, &QPushButton::clicked, this, &Tfrm_Szerkeszt::btnUgyfelValasztClick);
    connect(btnJelszo, &QPushButton::clicked, this, &Tfrm_Szerkeszt::btnJelszoClick);
    connect(sor(), &SorSzerkeszto::ertekValtozott, this, [this](const QString& m) {
        if (m == QLatin1String("ugyftipus")) tipusKiir();
        if (m == QLatin1String("webpwd")) jelszoKiir();
    });
    mezo(QStringLiteral("cim_irsz"))->installEventFilter(this);
}

QWidget* Tfrm_Szerkeszt::mezo(const QString& oszlop) const {
    return kotes()->widget(oszlop);
}

// An existing member opens as stored. A new one gets the next card number as a proposal, and is
// remembered so `tarol` can tell whether the operator changed it.
int Tfrm_Szerkeszt::megnyit(int ugyfel) {
    if (ugyfel != -1) return Szerkeszt(ugyfel);
    // The key is taken when the member is stored; the card number is only a proposal until then.
    m_ajanlottKartya = KozosDB::KovetkezoAzon(QStringLiteral("ugyfelkod"), QStringLiteral("ugyfel"));
    const QDate ma = QDate::currentDate();
    // A new member starts with today as the fee and entry dates, `torolve` 'N' and the default
    // type from the settings.
    return Szerkeszt(-1, {{QStringLiteral("ugyfelkod"), m_ajanlottKartya},
                          {QStringLiteral("dat_dijfizet"), ma},
                          {QStringLiteral("dat_belep"), ma},
                          {QStringLiteral("torolve"), QStringLiteral("N")},
                          {QStringLiteral("ugyftipus"), Beall.defugyftipus}});
}

// Each load returns to the first tab with the name focused.
void Tfrm_Szerkeszt::betoltve() {
    tipusKiir();
    jelszoKiir();
    PageControl1->setCurrentIndex(0);
    mezo(QStringLiteral("ugyfel_nev"))->setFocus(Qt::OtherFocusReason);
}

void Tfrm_Szerkeszt::tipusKiir() {
    edTipus->setText(Kozos::TagTipusNev(Seged::VarEgesz(sor()->ertek(QStringLiteral("ugyftipus")))));
}

// Three states. If `webpwd` differs from the loaded value, a new password is pending. Otherwise an
// empty value means no password and any other value means one is set. A new digest equal to the
// loaded one counts as unchanged.
void Tfrm_Szerkeszt::jelszoKiir() {
    const QVariant v = sor()->ertek(QStringLiteral("webpwd"));
    const bool uj = v != sor()->eredetiErtek(QStringLiteral("webpwd"));
    lblJelszo->setText(uj                              ? QStringLiteral("új jelszó (OK után érvényes)")
                       : Seged::VarSzoveg(v).isEmpty() ? QStringLiteral("nincs jelszó")
                                                       : QStringLiteral("van jelszó"));
}

// -1 means the choice was cancelled, and the type stays. Otherwise both the column and the shown
// name change.
void Tfrm_Szerkeszt::btnUgyfelValasztClick() {
    QString nev;
    const int tipus =
        UgyfTipusValaszt(Seged::VarEgesz(sor()->ertek(QStringLiteral("ugyftipus"))), true, nev, this);
    if (tipus != -1) {
        sor()->setErtek(QStringLiteral("ugyftipus"), tipus);
        edTipus->setText(nev);
    }
    // Back from the type window: this window takes the keyboard again, on the next field.
    activateWindow();
    mezo(QStringLiteral("szigszam"))->setFocus(Qt::OtherFocusReason);
}

// Cancelling leaves `webpwd` and the label untouched.
void Tfrm_Szerkeszt::btnJelszoClick() {
    QString jelszo;
    if (!RejtettSzovegMegadas(QStringLiteral("Induló jelszó"), QStringLiteral("Add meg az induló jelszót"),
                              true, 0, -1, jelszo, this))
        return;
    activateWindow();
    // Only the digest leaves the workstation (the same as the server's MD5() of the text).
    sor()->setErtek(QStringLiteral("webpwd"), Jelszo::Md5(jelszo));
}

// With no row, or a town already typed, nothing changes. An empty or unknown postal code sets the
// town to an empty string. A code with several towns gives the alphabetically first one.
void Tfrm_Szerkeszt::irszElhagyva() {
    if (sor()->allapot() == SorSzerkeszto::Allapot::Nincs) return;
    if (!Seged::VarSzoveg(sor()->ertek(QStringLiteral("cim_varos"))).isEmpty()) return;
    const QString irsz = Seged::VarSzoveg(sor()->ertek(QStringLiteral("cim_irsz"))).trimmed();
    QString varos;
    if (!irsz.isEmpty()) {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("SELECT varos FROM irsz WHERE irsz = ? ORDER BY varos LIMIT 1"));
        q.addBindValue(irsz);
        if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
        if (q.next()) varos = q.value(0).toString();
    }
    sor()->setErtek(QStringLiteral("cim_varos"), varos);
}

bool Tfrm_Szerkeszt::eventFilter(QObject* watched, QEvent* event) {
    // Only leaving the postal code triggers the lookup; other fields' focus changes pass through.
    if (event->type() == QEvent::FocusOut && watched == mezo(QStringLiteral("cim_irsz"))) {
        irszElhagyva();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        // Only unmodified Left and Right count. When `NyilLep` handles the key, the event is
        // consumed and the line edit never sees it.
        if ((ke->key() == Qt::Key_Right || ke->key() == Qt::Key_Left) && ke->modifiers() == Qt::NoModifier)
            if (auto* e = qobject_cast<QLineEdit*>(watched))
                if (TorzsadatSeged::NyilLep(e, ke->key())) return true;
    }
    return SzerkesztoAblak::eventFilter(watched, event);
}

// An edited member is stored as it is; only a new one goes through `UjTag`.
QVariant Tfrm_Szerkeszt::tarol() {
    if (sor()->allapot() != SorSzerkeszto::Allapot::Beszuras) return sor()->rogzit();
    QVariantMap ertekek;
    for (const QString& m : sor()->mezok()) {
        const QVariant v = sor()->ertek(m);
        // Invalid and null values are dropped, so `UjTag` gets only the values that are set.
        if (v.isValid() && !v.isNull()) ertekek.insert(m, v);
    }
    const QVariant kartya = sor()->ertek(QStringLiteral("ugyfelkod"));
    // Only an untouched proposal may be moved to the next free number. A card number the operator
    // typed is kept or refused.
    const bool ajanlott = m_ajanlottKartya.isValid() && kartya == m_ajanlottKartya;
    UjTag uj;
    const UjTag::Eredmeny e = uj.beszur(ertekek, ajanlott);
    // The error number 1062 routes the refusal to the card-number message in `rogzitesHiba`, and
    // the editor stays open.
    if (e.kartyaFoglalt) throw LapindaHiba(QStringLiteral("A kártyaszám foglalt."), 1062);
    // The row is reloaded by the new key, so the editor shows what was stored, including the key
    // `UjTag` chose.
    if (!sor()->szerkeszt(e.ugyfel)) throw LapindaHiba(QStringLiteral("A tárolt tag nem olvasható vissza."));
    // The proposal was taken meanwhile and `UjTag` gave the next one, so the operator is told the
    // number that was actually stored.
    if (e.ugyfelkod != kartya)
        Seged::Tajekoztat(
            QStringLiteral("A(z) %1 kártyaszámot közben egy másik munkahely kiadta, ezért az új "
                           "tag a(z) %2 kártyaszámot kapta.")
                .arg(Seged::VarSzoveg(kartya), Seged::VarSzoveg(e.ugyfelkod)),
            this);
    return e.ugyfel;
}

// Both duplicate-key numbers are reported as a taken card number, on the first tab with the card
// field selected. Every other error goes to `hibasAdat`.
bool Tfrm_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    switch (hiba.hibaszam()) {
    case 1062:
    case 1586: {
        // The only unique column besides the key (which the program takes) is the card number.
        Seged::HibaUzenet(QStringLiteral("A(z) %1 kártyaszám már egy másik tagé. Adj meg másik kártyaszámot!")
                              .arg(Seged::VarSzoveg(sor()->ertek(QStringLiteral("ugyfelkod")))),
                          this);
        PageControl1->setCurrentIndex(0);
        if (auto* e = qobject_cast<QLineEdit*>(mezo(QStringLiteral("ugyfelkod")))) {
            e->setFocus();
            e->selectAll();
        }
        return true;
    }
    default:
        return hibasAdat(hiba);
    }
}

// The editor lives only for this call; the key or -1 comes from `megnyit`.
int TagSzerkeszt(int ugyfel, QWidget* parent) {
    Tfrm_Szerkeszt w(parent);
    return w.megnyit(ugyfel);
}
