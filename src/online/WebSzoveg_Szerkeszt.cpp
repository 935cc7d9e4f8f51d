/*
 * Builds and runs the editor of one `web_szoveg` row: its key, two Y/N flags, its title and its
 * text, with a live preview beside the text. The constructor lays out the widgets and binds each
 * one to its column with `kot`. It also installs the key filter and wires a single-shot timer, so
 * a change to the text refreshes the preview 300 ms after typing stops, while toggling the HTML
 * flag refreshes it at once. `betoltve` shows the loaded row's preview and focuses the key, and
 * `ellenoriz` capitalises and checks the key before the row is stored. `WebSzovegSzerkeszt` opens
 * the window on an existing row or on a new one whose flags are both "N".
 */
#include "online/WebSzoveg_Szerkeszt.h"

#include "core/LapindaHiba.h"
#include "core/SorSzerkeszto.h"
#include "catalogue/Forditas.h"
#include "catalogue/Torzsadat_Szerkeszt.h"
#include "online/HtmlElonezet.h"
#include "online/HtmlKiemelo.h"
#include "ui/GombSor.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The message `ellenoriz` shows when the capitalised key still holds a character outside A-Z and
// 0-9.
const QString kulcsSzabaly =
    QStringLiteral("A kulcs csak az angol ábécé betűiből (A-Z) és számjegyekből (0-9) állhat, "
                   "szóköz, ékezetes betű és írásjel nélkül.");

// The ranges compare code points, so only ASCII letters of either case and digits pass; 'É', '-'
// and ' ' all fail. `ervenyesKulcs` rejects lower case on top of this.
bool kulcsBetu(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Only the characters a key may hold get into the key edit from the keyboard (lower case ones
// become capitals there); anything else typed is dropped. Pasted text is checked on OK.
class KulcsSzuro : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key press. Presses with Ctrl, Alt or Meta pass untouched, so
    // paste, shortcuts and the labels' Alt letters keep working; that is why a pasted key is
    // checked again in `ellenoriz`.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString t = ke->text();
        // An empty or non-printable text means a navigation or editing key, which must reach the
        // edit.
        if (t.isEmpty() || !t.at(0).isPrint()) return false; // arrows, Backspace, Enter ...
        // One disallowed character drops the whole text of the key press, not just that character.
        for (const QChar c : t)
            if (!kulcsBetu(c)) return true;
        return false;
    }
};

// A label whose Alt letter focuses `mezo`, above it.
QLabel* cimke(const QString& szoveg, QWidget* mezo, QWidget* szulo) {
    auto* l = new QLabel(szoveg, szulo);
    l->setBuddy(mezo);
    return l;
}

} // namespace

Tfrm_TorzsWebSzoveg_Szerkeszt::Tfrm_TorzsWebSzoveg_Szerkeszt(QWidget* parent)
    : SzerkesztoAblak(QStringLiteral("frm_TorzsWebSzoveg_Szerkeszt"), QStringLiteral("web_szoveg"),
                      QStringLiteral("web_szoveg"), parent) {
    setWindowTitle(QStringLiteral("Web szöveg szerkesztés"));
    // The window can be resized; the text and the preview share the extra space through the
    // splitter.
    viselkedes()->setMeretezheto(true);
    setSizeGripEnabled(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBEdit1 = new QLineEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMinimumWidth(200);
    DBCheckBox1 = new QCheckBox(QStringLiteral("Ez &HTML?"), Panel1);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox2 = new QCheckBox(QStringLiteral("Ez menüpont a &láblécben?"), Panel1);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    DBEdit2 = new QLineEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // The shared button row supplies OK and Mégsem; they are kept here to lay them out and to bind
    // them below.
    const GombSor::Gombok g = GombSor::letrehoz(this);
    btnOK = g.ok;
    btnMegsem = g.megsem;

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab leaves the text for the next field: the window is used from the keyboard.
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Only the family is the memo's own: the size follows the window's font size.
    QFont betu;
    // Only a fixed-pitch family is set; size and weight stay at the widget's defaults.
    betu.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    betu.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(betu);
    // The highlighter works on the memo's document, so it colours whatever text is loaded or
    // typed.
    m_kiemelo = new HtmlKiemelo(Memo1->document());
    Elonezet = new HtmlElonezet(this);
    Elonezet->setObjectName(QStringLiteral("Elonezet"));

    // The top panel: key, flags and title on the left, the buttons on the right.
    auto* racs = new QGridLayout(Panel1);
    racs->setContentsMargins(0, 0, 0, 0);
    // The key's label spans all three columns, above the key and both check boxes.
    racs->addWidget(cimke(QStringLiteral("&Kulcs (Angol ABC betűivel + számok)"), DBEdit1, Panel1), 0, 0, 1,
                    3);
    racs->addWidget(DBEdit1, 1, 0);
    racs->addWidget(DBCheckBox1, 1, 1);
    racs->addWidget(DBCheckBox2, 1, 2);
    racs->addWidget(cimke(QStringLiteral("&Cím"), DBEdit2, Panel1), 2, 0, 1, 3);
    racs->addWidget(DBEdit2, 3, 0, 1, 3);
    // Column 0, the key, takes the spare width, so the check boxes stay at their natural size.
    racs->setColumnStretch(0, 1);
    auto* gombok = new QVBoxLayout;
    gombok->addWidget(btnOK);
    gombok->addWidget(btnMegsem);
    gombok->addStretch(1);
    auto* felso = new QHBoxLayout;
    felso->addWidget(Panel1, 1);
    felso->addSpacing(12);
    felso->addLayout(gombok);

    auto* szovegResz = new QWidget(this);
    auto* szl = new QVBoxLayout(szovegResz);
    szl->setContentsMargins(0, 0, 0, 0);
    szl->addWidget(cimke(QStringLiteral("&Szöveg"), Memo1, szovegResz));
    szl->addWidget(Memo1, 1);
    auto* elonezetResz = new QWidget(this);
    auto* ell = new QVBoxLayout(elonezetResz);
    ell->setContentsMargins(0, 0, 0, 0);
    ell->addWidget(cimke(QStringLiteral("&Előnézet"), Elonezet, elonezetResz));
    ell->addWidget(Elonezet, 1);
    auto* oszto = new QSplitter(Qt::Horizontal, this);
    oszto->setObjectName(QStringLiteral("Splitter1"));
    // Neither half can be dragged shut, so the text and the preview both stay visible.
    oszto->setChildrenCollapsible(false);
    oszto->addWidget(szovegResz);
    oszto->addWidget(elonezetResz);
    oszto->setStretchFactor(0, 1);
    oszto->setStretchFactor(1, 1);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(12, 12, 12, 12);
    l->addLayout(felso);
    l->addWidget(oszto, 1);
    resize(860, 540);

    // The tab order runs top to bottom and left to right; Tab can leave the memo only because of
    // `setTabChangesFocus`.
    setTabOrder(DBEdit1, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBCheckBox2);
    setTabOrder(DBCheckBox2, DBEdit2);
    setTabOrder(DBEdit2, Memo1);
    setTabOrder(Memo1, Elonezet);
    setTabOrder(Elonezet, btnOK);
    setTabOrder(btnOK, btnMegsem);

    // Each field is bound to its column of `web_szoveg`; the check boxes stand for `ezhtml` and
    // `ezfooter`, which a new row starts as "N".
    kot(DBEdit1, QStringLiteral("kulcs"));
    kot(DBCheckBox1, QStringLiteral("ezhtml"));
    kot(DBCheckBox2, QStringLiteral("ezfooter"));
    kot(DBEdit2, QStringLiteral("cim"));
    kot(Memo1, QStringLiteral("szoveg"));
    okGomb(btnOK);
    megsemGomb(btnMegsem);
    // The filter has the edit as its parent, so it lives exactly as long as the edit.
    DBEdit1->installEventFilter(new KulcsSzuro(DBEdit1));
    TorzsadatSeged::NagyBetus(DBEdit1);
    TorzsadatSeged::NagyKezdobetu(DBEdit2);

    // The preview follows the text a moment after the typing stops, so a long text is not laid out
    // again at every key.
    m_elonezetIdozito = new QTimer(this);
    m_elonezetIdozito->setSingleShot(true);
    m_elonezetIdozito->setInterval(300);
    connect(m_elonezetIdozito, &QTimer::timeout, this, &Tfrm_TorzsWebSzoveg_Szerkeszt::elonezetFrissit);
    // Every change restarts the 300 ms timer, so only the pause after the last key triggers
    // `elonezetFrissit`; `qOverload<>` selects the `start()` that takes no arguments.
    connect(Memo1, &QPlainTextEdit::textChanged, m_elonezetIdozito, qOverload<>(&QTimer::start));
    // The HTML flag changes how the preview renders the text, so it refreshes without waiting for
    // the timer.
    connect(DBCheckBox1, &QCheckBox::toggled, this, &Tfrm_TorzsWebSzoveg_Szerkeszt::elonezetFrissit);

    UrlapFordit(this);
}

// An empty key passes here, because `ellenoriz` rejects it first. For example "NYITVA2" passes,
// while "Nyitva" (lower case) and "ÁR" (accented) fail.
bool Tfrm_TorzsWebSzoveg_Szerkeszt::ervenyesKulcs(const QString& kulcs) {
    for (const QChar c : kulcs)
        if (!kulcsBetu(c) || c.isLower()) return false;
    return true;
}

void Tfrm_TorzsWebSzoveg_Szerkeszt::elonezetFrissit() {
    // Stopping a pending timer keeps a forced refresh from being repeated when the timer fires.
    m_elonezetIdozito->stop();
    Elonezet->mutat(Memo1->toPlainText(), DBCheckBox1->isChecked());
}

void Tfrm_TorzsWebSzoveg_Szerkeszt::betoltve() {
    // Loading the text has just restarted the timer; refreshing now shows the loaded row at once.
    elonezetFrissit();
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

// False keeps the window open, and every failure puts the focus back on the key.
bool Tfrm_TorzsWebSzoveg_Szerkeszt::ellenoriz() {
    const QString kulcs = DBEdit1->text();
    if (kulcs.isEmpty()) {
        ForditottHiba(QStringLiteral("Kulcs megadása kötelező"), this);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A key set from outside the keyboard (pasted, or stored earlier) is shown in capitals too.
    if (kulcs != kulcs.toUpper()) DBEdit1->setText(kulcs.toUpper());
    // The edit's text is read again because the line above may have replaced it.
    if (!ervenyesKulcs(DBEdit1->text())) {
        ForditottHiba(kulcsSzabaly, this);
        DBEdit1->setFocus(Qt::OtherFocusReason);
        // Selecting the whole key lets the next keystrokes replace it.
        DBEdit1->selectAll();
        return false;
    }
    return true;
}

bool Tfrm_TorzsWebSzoveg_Szerkeszt::rogzitesHiba(const LapindaHiba& hiba) {
    // The generic message comes first, followed by the text `SzerkesztoAblak::hibaSzoveg` makes of
    // the storage error.
    ForditottHiba(QStringLiteral("Hibás, vagy hiányos adatmegadás\r\n") + SzerkesztoAblak::hibaSzoveg(hiba),
                  this);
    return true;
}

int WebSzovegSzerkeszt(int kulcs, QWidget* parent) {
    Tfrm_TorzsWebSzoveg_Szerkeszt w(parent);
    // A new row starts with both flags "N"; an existing row keeps its stored values.
    const QVariantMap uj{{QStringLiteral("ezhtml"), QStringLiteral("N")},
                         {QStringLiteral("ezfooter"), QStringLiteral("N")}};
    // No row to edit (-1, or 0 for an empty list): a new text starts.
    return w.Szerkeszt(kulcs > 0 ? kulcs : -1, uj);
}
