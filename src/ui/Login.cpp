/*
 * Runs the login dialog: it builds the code and password boxes with OK, Mégsem and Új jelszó, and
 * checks what was typed against the `felhasznalo` table. OK goes through btnOKClick, which calls
 * azonositas, writes the attempt through naploIr, then accepts or asks for the password again.
 * azonositas is also the gate of btnUjJelszoClick, which asks twice for the new password with
 * jelszoBeker before it stores its digest. The administrator right is set through Jogok by every
 * call of azonositas, so the last check decides it.
 */
#include "ui/Login.h"

#include "core/Beall.h"
#include "ui/SegedUi.h"
#include "core/Jogok.h"
#include "core/Jelszo.h"
#include "ui/GombSor.h"
#include "ui/Kepek.h"
#include "core/KozosDB.h"
#include "core/LapindaHiba.h"
#include "core/Seged.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Hides the typed text and forces '*' as the echo character, so the login box and the new-password
// prompts look the same.
void jelszoMezo(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    Seged::CsillagosJelszo(edit);
}

// Turns a failed statement into a LapindaHiba built from the driver's error, so callers need no
// error check and the exception leaves the click handler.
void futtat(QSqlQuery& q) {
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
}

} // namespace

// Builds the layout with the emblem left of the two boxes and the button row below, then puts the
// focus in the user code box.
Tfrm_Login::Tfrm_Login(QWidget* parent) : FormAlap(QStringLiteral("frm_Login"), parent) {
    setWindowTitle(QStringLiteral("Belépés azonosítás"));
    viselkedes()->setKozepre(true);

    auto* kep = new QLabel(this);
    kep->setObjectName(QStringLiteral("Image1"));
    kep->setPixmap(Kepek::Emblema(56));
    kep->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    edFelhasznalo = new QLineEdit(this);
    edFelhasznalo->setObjectName(QStringLiteral("edFelhasznalo"));
    edFelhasznalo->setMaxLength(15); // the width of felhasznalo and of the log's column
    edJelszo = new QLineEdit(this);
    edJelszo->setObjectName(QStringLiteral("edJelszo"));
    edJelszo->setMaxLength(255);
    jelszoMezo(edJelszo);
    edFelhasznalo->setMinimumWidth(180);

    auto* mezok = new QFormLayout;
    mezok->addRow(QStringLiteral("Felhasználó:"), edFelhasznalo);
    mezok->addRow(QStringLiteral("Jelszó:"), edJelszo);

    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;
    btnUjJelszo = new QPushButton(QStringLiteral("Új jelszó"), this);
    btnUjJelszo->setObjectName(QStringLiteral("btnUjJelszo"));
    // Without auto-default a focused Új jelszó does not become the default button, so Enter keeps
    // pressing OK.
    btnUjJelszo->setAutoDefault(false);

    auto* felso = new QHBoxLayout;
    felso->addWidget(kep);
    felso->addSpacing(8);
    felso->addLayout(mezok, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 12);
    l->addLayout(felso);
    l->addSpacing(10);
    l->addLayout(GombSor::sor(g, {btnUjJelszo}));

    // OK runs btnOKClick, and Mégsem rejects the dialog.
    GombSor::kot(g, this, &Tfrm_Login::btnOKClick, &QDialog::reject);
    connect(btnUjJelszo, &QPushButton::clicked, this, &Tfrm_Login::btnUjJelszoClick);
    edFelhasznalo->setFocus();
}

// Takes the first returned row whose code equals the typed text exactly. For example, typing
// "anna" against a stored "Anna" returns that row, but the exact compare skips it and the check
// fails. A row whose deleted flag is anything but "N" ends the search with nothing found.
bool Tfrm_Login::azonositas() {
    const QString kod = edFelhasznalo->text();
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "SELECT felhasznalo, jelszomd5, rendszergazda, torolve FROM felhasznalo WHERE felhasznalo = ?"));
    q.addBindValue(kod);
    futtat(q);
    // The table's collation ignores case and accents; the code must match exactly.
    bool talalt = false;
    QString tarolt, rendszergazda;
    while (q.next()) {
        if (q.value(0).toString() != kod) continue;
        // A deleted user is gone from the user window; he must not get in either.
        if (q.value(3).toString() != QLatin1String("N")) break;
        talalt = true;
        tarolt = q.value(1).toString();
        rendszergazda = q.value(2).toString();
        break;
    }
    // An empty stored digest fails for every password, just like an unknown code or a wrong
    // digest.
    if (!talalt || tarolt.isEmpty() || Jelszo::Md5(edJelszo->text()) != tarolt) {
        // Clearing the right on failure stops an earlier successful check from leaving it on.
        Jogok::setRendszergazda(false);
        Seged::HibaUzenet(QStringLiteral("Érvénytelen felhasználó, vagy jelszó"), this);
        return false;
    }
    // Only the exact text "I" grants the right; any other value, NULL included, clears it.
    Jogok::setRendszergazda(rendszergazda == QLatin1String("I"));
    return true;
}

// Writes one log row per attempt, with the day only and "I" or "N" for the outcome.
void Tfrm_Login::naploIr(const QString& felhasznalo, bool sikeres) {
    // Workstations logging in at the same moment compute the same key: the helper takes another.
    KozosDB::KulccsalBeszur(QStringLiteral("naplo"), QString(), [&](int kulcs) {
        QSqlQuery q;
        q.prepare(
            QStringLiteral("INSERT INTO naplo (naplo, felhasznalo, datum, sikeres) VALUES (?, ?, ?, ?)"));
        q.addBindValue(kulcs);
        q.addBindValue(felhasznalo);
        q.addBindValue(QDate::currentDate());
        q.addBindValue(sikeres ? QStringLiteral("I") : QStringLiteral("N"));
        // The lambda returns the statement's error instead of throwing, so KulccsalBeszur gets the
        // outcome of each key it tries.
        q.exec();
        return q.lastError();
    });
}

// Every press is logged with the typed code, even for codes that do not exist.
void Tfrm_Login::btnOKClick() {
    const bool sikeres = azonositas();
    naploIr(edFelhasznalo->text(), sikeres);
    if (sikeres) {
        accept();
        return;
    }
    // Another try: the password again.
    edJelszo->setFocus(Qt::OtherFocusReason);
    edJelszo->selectAll();
}

void Tfrm_Login::btnUjJelszoClick() {
    // The current code and password must pass the same check as OK; on failure azonositas has
    // already shown the message.
    if (!azonositas()) return;
    QString uj, ujra;
    // Cancelling either prompt ends here with nothing changed.
    if (!jelszoBeker(QStringLiteral("Jelszó megadása"), QStringLiteral("Add meg az új jelszót"), uj)) return;
    if (!jelszoBeker(QStringLiteral("Megerősítés"), QStringLiteral("Add újra az új jelszót"), ujra)) return;
    if (uj != ujra) {
        Seged::HibaUzenet(QStringLiteral("A megadott jelszavak nem egyezőek"), this);
        return;
    }
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE felhasznalo SET jelszomd5 = ? WHERE felhasznalo = ?"));
    q.addBindValue(Jelszo::Md5(uj));
    q.addBindValue(edFelhasznalo->text());
    futtat(q);
    Seged::Tajekoztat(QStringLiteral("Jelszó változtatás kész."), this);
}

// The prompt is a modal dialog on the stack, gone when this returns. `jelszo` is written only on
// Accept, so on false the caller's string stays as it was.
bool Tfrm_Login::jelszoBeker(const QString& caption, const QString& prompt, QString& jelszo) {
    // The new password is typed hidden, like the login password; typing it twice is the check.
    QDialog d(this);
    d.setObjectName(QStringLiteral("frm_JelszoMegadas"));
    d.setWindowTitle(caption);
    auto* szoveg = new QLabel(prompt, &d);
    auto* edit = new QLineEdit(&d);
    edit->setObjectName(QStringLiteral("Edit"));
    edit->setMaxLength(255);
    edit->setMinimumWidth(240);
    jelszoMezo(edit);
    const GombSor::Gombok g = GombSor::elfogadElvet(&d);
    // In this box a focused Mégsem becomes the default button, as Qt's dialog buttons do.
    g.megsem->setAutoDefault(true);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(szoveg);
    l->addWidget(edit);
    l->addLayout(GombSor::sor(g));
    // The prompt takes the login window's font.
    d.setFont(font());
    if (d.exec() != QDialog::Accepted) return false;
    jelszo = edit->text();
    return true;
}
