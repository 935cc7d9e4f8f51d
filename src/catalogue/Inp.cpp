/*
 * A dialog asking for one whole number. An event filter on the edit drops typed characters other
 * than digits, ',' and '-'. Accepting goes through action aElfogad: it reads the text as a real
 * number, accepts only whole values within int range, and stores the value in m_szam. SzamMegadas
 * presets the dialog with beallit, runs it modally and copies szam() back on accept. The OK and
 * Mégsem buttons trigger the actions, so clicks and shortcuts share one path.
 */
#include "catalogue/Inp.h"

#include "core/Beall.h"
#include "core/Seged.h"
#include "ui/GombSor.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// The keys the number edit lets through: digits, ',' and '-'; keys that type nothing
// (Backspace, arrows, Enter, shortcuts) are not ours to stop.
bool engedettBillentyu(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty()) return true;
    for (QChar c : t) {
        // Control characters are let through; Enter, for instance, types "\r" (0x0d), so it still
        // reaches the default button.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) continue;
        const bool jo = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') ||
                        c == QLatin1Char('-');
        // One disallowed character rejects the whole key event.
        if (!jo) return false;
    }
    return true;
}

} // namespace

Tfrm_Inp::Tfrm_Inp(QWidget* parent) : FormAlap(QStringLiteral("frm_Inp"), parent, false) {
    setWindowTitle(QStringLiteral("frm_Inp"));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(m_edit);
    // Enter in the edit accepts (through the default button) instead of moving on.
    FormViselkedes::enterMarad(m_edit);
    // The dialog itself filters the edit's events; see eventFilter.
    m_edit->installEventFilter(this);

    const GombSor::Gombok g = GombSor::letrehoz(this);
    m_ok = g.ok;
    m_megsem = g.megsem;
    m_mindet = new QPushButton(QStringLiteral("Mindet"), this);
    m_mindet->setObjectName(QStringLiteral("btnMindet"));
    m_mindet->setAutoDefault(false);
    m_mindet->hide();

    m_aElfogad = new QAction(QStringLiteral("Elfogad"), this);
    m_aElfogad->setObjectName(QStringLiteral("aElfogad"));
    addAction(m_aElfogad);
    m_aMegsem = new QAction(QStringLiteral("Mégsem"), this);
    m_aMegsem->setObjectName(QStringLiteral("aMegsem"));
    m_aMegsem->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(m_aMegsem);
    muvelet(m_aElfogad, this, &Tfrm_Inp::aElfogadExecute);
    muvelet(m_aMegsem, this, &QDialog::reject);
    // The buttons only trigger the actions, so a click, Enter and Esc each run the same code as
    // the matching shortcut.
    connect(m_ok, &QPushButton::clicked, m_aElfogad, &QAction::trigger);
    connect(m_megsem, &QPushButton::clicked, m_aMegsem, &QAction::trigger);

    auto* fo = new QVBoxLayout(this);
    fo->addWidget(m_label);
    fo->addWidget(m_edit);
    fo->addSpacing(8);
    fo->addLayout(GombSor::sor(g, {m_mindet}));
    // The fixed-size layout takes its width from the edit.
    m_edit->setMinimumWidth(260);

    setTabOrder(m_edit, m_ok);
    setTabOrder(m_ok, m_megsem);
    m_edit->setFocus();
}

void Tfrm_Inp::beallit(const QString& caption, const QString& prompt, int szam) {
    setWindowTitle(caption);
    m_label->setText(prompt);
    // The start number is shown in the FormatDb format, with any leading or trailing whitespace of
    // the formatted text removed.
    m_edit->setText(SzamFormaz(szam, Beall.FormatDb).trimmed());
    // m_szam starts as the given number and changes only on an accepted entry.
    m_szam = szam;
}

bool Tfrm_Inp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        !engedettBillentyu(static_cast<QKeyEvent*>(event)))
        return true;
    return FormAlap::eventFilter(watched, event);
}

void Tfrm_Inp::aElfogadExecute() {
    const QString szoveg = Seged::SzokozNelkul(m_edit->text());
    // Unreadable text counts as 0.
    const double ertek = Seged::SzovegbolValos(szoveg, 0.0);
    // A fractional value is refused: "12,5" reads as 12.5, which differs from trunc(12.5) = 12.
    if (ertek != std::trunc(ertek)) {
        Seged::HibaUzenet(QStringLiteral("Ehhez a mértékegységhez csak egész szám adható."), this);
        m_edit->setFocus();
        return;
    }
    // The range is checked on the double before the cast, because converting an out-of-range
    // double to int is undefined.
    if (ertek > std::numeric_limits<int>::max() || ertek < std::numeric_limits<int>::min()) {
        Seged::HibaUzenet(QStringLiteral("A szám túl nagy."), this);
        m_edit->setFocus();
        return;
    }
    // The value read above, not a second integer reading of the text: "12,0" is 12.
    m_szam = static_cast<int>(ertek);
    accept();
}

bool SzamMegadas(const QString& caption, const QString& prompt, int& szam, QWidget* parent) {
    Tfrm_Inp ablak(parent);
    ablak.beallit(caption, prompt, szam);
    if (ablak.exec() != QDialog::Accepted) return false;
    szam = ablak.szam();
    return true;
}
