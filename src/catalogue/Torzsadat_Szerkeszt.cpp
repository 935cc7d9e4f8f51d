/*
 * Builds the row editor of an integer-keyed lookup list, plus the typing and error-text helpers
 * the lookup editors share. The constructor lays out the name field, the read-only key and the
 * OK/Cancel row, binds the name to `<tabla>_nev` and the key to `<tabla>`, and capitalises the
 * first typed letter. When storing fails, rogzitesHiba first lets toroltVisszavesz turn a
 * duplicate new name into the revival of a soft-deleted row with the same name (and type). Only if
 * that finds nothing is the message shown, with focus back on the name for correcting it.
 * TorzsadatSorSzerkeszt runs the editor modally, presetting the type of a new row.
 */
#include "catalogue/Torzsadat_Szerkeszt.h"

#include "core/LapindaHiba.h"
#include "core/Seged.h"
#include "core/SorSzerkeszto.h"
#include "ui/GombSor.h"
#include "catalogue/Forditas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Event filter that capitalises the first character typed into an empty line edit; every other
// event passes through.
class NagyKezdobetuSzuro : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        // Acts only on an empty field and a key that yields exactly one character; typing "a" into
        // an empty field inserts "A" and returns true, so the press is consumed and no "a"
        // follows.
        if (!edit || !edit->text().isEmpty() || ke->text().size() != 1) return false;
        // Shortcut presses with Ctrl, Alt or Meta are left to their normal handling.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QChar c = ke->text().at(0);
        if (!c.isLower()) return false;
        edit->insert(QString(c.toUpper()));
        return true;
    }
};

} // namespace

namespace TorzsadatSeged {

void NagyKezdobetu(QLineEdit* edit) {
    // The filter is parented to the edit, so it is deleted together with it.
    edit->installEventFilter(new NagyKezdobetuSzuro(edit));
}

void NagyBetus(QLineEdit* edit) {
    // textEdited fires for user edits only, not for setText, so the setText below does not
    // re-enter this handler.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& szoveg) {
        const QString nagy = szoveg.toUpper();
        if (nagy == szoveg) return;
        // setText moves the caret to the end; restoring it lets typing in the middle of the text
        // go on in place.
        const int hely = edit->cursorPosition();
        edit->setText(nagy);
        edit->setCursorPosition(hely);
    });
}

bool NyilLep(QLineEdit* edit, int billentyu) {
    const QString s = edit->text();
    // For an empty text nothing is selected, but the caret is both at 0 and at the end, so either
    // arrow moves on.
    const bool mind = edit->hasSelectedText() && edit->selectedText() == s;
    const bool elore = billentyu == Qt::Key_Right && (mind || edit->cursorPosition() == s.size());
    const bool hatra = billentyu == Qt::Key_Left && (mind || edit->cursorPosition() == 0);
    if (!elore && !hatra) return false;
    // Tab and Shift+Tab walk the window's focus chain as the operator set it up.
    QKeyEvent tab(QEvent::KeyPress, elore ? Qt::Key_Tab : Qt::Key_Backtab,
                  elore ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(edit, &tab);
    return true;
}

QString HibaSzoveg(const LapindaHiba& hiba, const QString& kulcsNev) {
    QString ok;
    // Error number 1062 gets the existing-row wording, e.g. "nevű" gives "Hibás adat megadás:
    // Ilyen nevű sor már létezik."; any other error takes the base editor's text.
    if (hiba.hibaszam() == 1062)
        ok = QStringLiteral("Ilyen %1 sor már létezik.").arg(kulcsNev);
    else
        ok = SzerkesztoAblak::hibaSzoveg(hiba);
    return QStringLiteral("Hibás adat megadás: ") + ok;
}

} // namespace TorzsadatSeged

Tfrm_Torzsadat_Szerkeszt::Tfrm_Torzsadat_Szerkeszt(const QString& tabla, const QString& felirat,
                                                   QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_Torzsadat_Szerkeszt"), tabla, tabla, parent) {
    setWindowTitle(felirat);

    Label1 = new QLabel(felirat, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMinimumWidth(320);
    Label1->setBuddy(DBEdit1);
    auto* kulcsCim = new QLabel(QStringLiteral("Azonosító:"), this);
    kulcsCim->setObjectName(QStringLiteral("Label2"));
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setMinimumWidth(60);
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    // The caption and the name span both columns; the row below pairs the key's caption with its
    // value, and column 1 takes the spare width.
    auto* racs = new QGridLayout;
    racs->addWidget(Label1, 0, 0, 1, 2);
    racs->addWidget(DBEdit1, 1, 0, 1, 2);
    racs->addWidget(kulcsCim, 2, 0);
    racs->addWidget(DBText1, 2, 1);
    racs->setColumnStretch(1, 1);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(racs);
    l->addStretch(1);
    l->addLayout(GombSor::sor(g));

    // For table "x" the name is bound to column "x_nev" and the key to column "x", the key column
    // sharing the table's name.
    kot(DBEdit1, tabla + QStringLiteral("_nev"));
    kot(DBText1, tabla);
    okGomb(btnOK);
    megsemGomb(btnMegsem);
    TorzsadatSeged::NagyKezdobetu(DBEdit1);
    UrlapFordit(this);
}

void Tfrm_Torzsadat_Szerkeszt::betoltve() {
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

bool Tfrm_Torzsadat_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    // Only a duplicate may be a soft-deleted row; when one is revived the window has already been
    // accepted and no message is shown.
    if (hiba.hibaszam() == 1062 && toroltVisszavesz()) return true;
    Seged::HibaUzenet(TorzsadatSeged::HibaSzoveg(hiba, QStringLiteral("nevű")), this);
    DBEdit1->setFocus(Qt::OtherFocusReason);
    return true;
}

bool Tfrm_Torzsadat_Szerkeszt::toroltVisszavesz() {
    // A new name that is only hidden by the soft-delete flag: the operator wants it back, and the
    // unique name would refuse a second row anyway.
    SorSzerkeszto* s = sor();
    // Only a row being inserted into a table with a `torolve` column can be matched to a deleted
    // one.
    if (s->allapot() != SorSzerkeszto::Allapot::Beszuras || !s->vanMezo(QStringLiteral("torolve")))
        return false;
    const QString tabla = s->tabla();
    const QString nevMezo = tabla + QStringLiteral("_nev");
    const bool tipusos = s->vanMezo(QStringLiteral("tipus"));
    QSqlQuery q;
    // For table "x" with a type column this reads: SELECT x FROM x WHERE x_nev = ? AND torolve <>
    // 'N' AND tipus = ?.
    q.prepare(QStringLiteral("SELECT %1 FROM %1 WHERE %2 = ? AND torolve <> 'N'%3")
                  .arg(tabla, nevMezo, tipusos ? QStringLiteral(" AND tipus = ?") : QString()));
    q.addBindValue(s->ertek(nevMezo));
    // The type placeholder is bound only when it is in the SQL, after the name, matching the order
    // of the question marks.
    if (tipusos) q.addBindValue(Seged::VarEgesz(s->ertek(QStringLiteral("tipus"))));
    // A failing lookup is thrown rather than shown as the duplicate message.
    if (!q.exec()) throw LapindaHiba::sqlbol(q.lastError());
    // No deleted row with this name: the caller goes on to show the error.
    if (!q.next()) return false;
    const QVariant kulcs = q.value(0);
    QSqlQuery u;
    u.prepare(QStringLiteral("UPDATE %1 SET torolve = 'N' WHERE %1 = ?").arg(tabla));
    u.addBindValue(kulcs);
    if (!u.exec()) throw LapindaHiba::sqlbol(u.lastError());
    // The pending insert is dropped before the editor moves to the revived row, so that row is
    // what the editor holds when accept() closes it.
    s->elvet();
    s->szerkeszt(kulcs);
    accept();
    return true;
}

int TorzsadatSorSzerkeszt(int kulcs, const QString& tabla, const QString& tipusMezo, int tipus,
                          const QString& felirat, QWidget* parent) {
    Tfrm_Torzsadat_Szerkeszt w(tabla, felirat, parent);
    QVariantMap alap;
    // The type is preset only for a new row and only when a type column is named; an existing row
    // keeps its stored type.
    if (kulcs == -1 && !tipusMezo.isEmpty()) alap.insert(tipusMezo, tipus);
    return w.Szerkeszt(kulcs, alap);
}
