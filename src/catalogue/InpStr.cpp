/*
 * A single-line text dialog with hand-placed children: igazit recomputes the geometry of the
 * prompt, edit, check box, picture and buttons from the current size on every resize and show. The
 * height is fixed at Magassag; the width has only a minimum. setNagybetus installs a validator
 * that turns every edit into capitals. setRejtett masks the edit and shows the check box that
 * switches the mask. OK refuses texts shorter than m_minHossz. Both public functions set up the
 * window, then share szovegKer for exec and read-back.
 */
#include "catalogue/InpStr.h"

#include "ui/Kepek.h"
#include "ui/SegedUi.h"
#include "ui/GombSor.h"
#include "core/Seged.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Capitals as they are typed (Hungarian accented letters included).
class NagybetuValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The input is rewritten in place and always reported Acceptable, so typing is never refused,
    // only changed; toUpper can lengthen the text (ß becomes SS) while pos is left as it is.
    State validate(QString& input, int& pos) const override {
        Q_UNUSED(pos);
        input = input.toUpper();
        return Acceptable;
    }
};

constexpr int Margo = 16;
constexpr int EditKivonas = 73;  // the edit is this much narrower than the client area
constexpr int GombJobbrol = 110; // the buttons' left edge from the right edge
constexpr int GombSzel = 94;
// KepMeret is used both for the size of the emblem pixmap and for the picture's square geometry.
constexpr int KepMeret = 96;

} // namespace

Tfrm_InpStr::Tfrm_InpStr(QWidget* parent) : FormAlap(QStringLiteral("frm_InpStr"), parent, true) {
    setWindowTitle(QStringLiteral("frm_InpStr"));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_label->setBuddy(m_edit);
    Seged::CsillagosJelszo(m_edit);
    m_latszik = new QCheckBox(QStringLiteral("Látszanak a karakterek"), this);
    m_latszik->setObjectName(QStringLiteral("CheckBox1"));
    // Hidden until setRejtett(true) shows it.
    m_latszik->hide();
    m_kep = new QLabel(this);
    m_kep->setObjectName(QStringLiteral("Image1"));
    m_kep->setPixmap(Kepek::Emblema(KepMeret));
    m_kep->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    const GombSor::Gombok g = GombSor::letrehoz(this);
    m_ok = g.ok;
    m_megsem = g.megsem;
    GombSor::kot(g, this, &Tfrm_InpStr::btnOKClick, &QDialog::reject);
    connect(m_latszik, &QCheckBox::toggled, this, &Tfrm_InpStr::latszikValtozott);

    setTabOrder(m_edit, m_latszik);
    setTabOrder(m_latszik, m_ok);
    setTabOrder(m_ok, m_megsem);

    setFixedHeight(Magassag);
    // 73 + 2 * 94 + 3 * 16 = 309 pixels is the narrowest allowed width.
    setMinimumWidth(EditKivonas + 2 * GombSzel + 3 * Margo);
    resize(460, Magassag);
    m_edit->setFocus();
}

void Tfrm_InpStr::beallit(const QString& caption, const QString& prompt, const QString& szoveg, int minHossz,
                          int maxHossz) {
    setWindowTitle(caption);
    m_label->setText(prompt);
    m_minHossz = minHossz;
    // A zero or negative maxHossz leaves the edit's own default length limit.
    if (maxHossz > 0) m_edit->setMaxLength(maxHossz);
    // The text is set after the length limit, so a longer starting text is cut to maxHossz
    // characters.
    m_edit->setText(szoveg);
}

void Tfrm_InpStr::setNagybetus(bool igen) {
    if (igen) {
        m_edit->setValidator(new NagybetuValidator(m_edit));
        // The validator acts only on editing, so the starting text is turned into capitals here.
        m_edit->setText(m_edit->text().toUpper());
    } else {
        m_edit->setValidator(nullptr);
    }
}

void Tfrm_InpStr::setRejtett(bool igen) {
    m_latszik->setVisible(igen);
    // The mask always starts on; if the box was checked, unchecking it also runs latszikValtozott.
    m_latszik->setChecked(false);
    m_edit->setEchoMode(igen ? QLineEdit::Password : QLineEdit::Normal);
}

QString Tfrm_InpStr::szoveg() const {
    return m_edit->text();
}

void Tfrm_InpStr::latszikValtozott(bool latszik) {
    // Focus goes back to the edit, so typing continues after a click on the box.
    m_edit->setEchoMode(latszik ? QLineEdit::Normal : QLineEdit::Password);
    m_edit->setFocus();
}

void Tfrm_InpStr::btnOKClick() {
    // Only the minimum is checked here; the maximum is enforced by the edit's length limit. size()
    // counts UTF-16 units.
    if (m_edit->text().size() < m_minHossz) {
        Seged::HibaUzenet(QStringLiteral("Túl rövid. Legalább ") + QString::number(m_minHossz) +
                              QStringLiteral(" karakter kell."),
                          this);
        m_edit->setFocus();
        return;
    }
    accept();
}

void Tfrm_InpStr::resizeEvent(QResizeEvent* event) {
    FormAlap::resizeEvent(event);
    igazit();
}

void Tfrm_InpStr::showEvent(QShowEvent* event) {
    FormAlap::showEvent(event);
    igazit();
}

// The prompt and the edit over the width less 73 pixels, the check box under them; the picture
// in the bottom left corner and the buttons, one above the other 110 pixels from the right
// edge, in the bottom right one.
void Tfrm_InpStr::igazit() {
    const int w = width();
    const int h = height();
    const int editSzel = w - EditKivonas;
    const int editMag = m_edit->sizeHint().height();
    const int gombMag = m_ok->sizeHint().height();
    const int gombX = w - GombJobbrol;

    // For example, with height 297 and a 30-pixel button, Mégsem sits at y = 297 - 16 - 30 = 251
    // and OK at 251 - 6 - 30 = 215; at width 460 both start at x = 350.
    const int gombY2 = h - Margo - gombMag;
    const int gombY1 = gombY2 - 6 - gombMag;
    m_ok->setGeometry(gombX, gombY1, GombSzel, gombMag);
    m_megsem->setGeometry(gombX, gombY2, GombSzel, gombMag);

    // heightForWidth gives the wrapped prompt's height at the edit's width, or -1 when the label
    // has none; qMax keeps at least the label's size hint.
    const int labelMag = qMax(m_label->heightForWidth(editSzel), m_label->sizeHint().height());
    m_label->setGeometry(Margo, Margo, editSzel, labelMag);
    const int editY = Margo + labelMag + 6;
    m_edit->setGeometry(Margo, editY, editSzel, editMag);
    m_latszik->setGeometry(Margo, editY + editMag + 8, editSzel, m_latszik->sizeHint().height());

    // The picture only where it has room below the fields (a long prompt or a large font
    // takes it away).
    const int mezokAlja = m_latszik->geometry().bottom() + 12;
    m_kep->setGeometry(Margo, h - Margo - KepMeret, KepMeret, KepMeret);
    // The width test needs gombX > 112, that is a width above 222, so it always holds at the
    // 309-pixel minimum; in practice only the vertical room decides.
    m_kep->setVisible(h - Margo - KepMeret >= mezokAlja && gombX > Margo + KepMeret);
}

namespace {

// Shared by both entry points: the caller's text changes only when the dialog is accepted.
bool szovegKer(Tfrm_InpStr& ablak, QString& szoveg) {
    if (ablak.exec() != QDialog::Accepted) return false;
    szoveg = ablak.szoveg();
    return true;
}

} // namespace

bool SzovegMegadas(const QString& caption, const QString& prompt, QString& szoveg, int minHossz, int maxHossz,
                   bool megtartKis, QWidget* parent) {
    Tfrm_InpStr ablak(parent);
    ablak.beallit(caption, prompt, szoveg, minHossz, maxHossz);
    // megtartKis false means capitals only.
    ablak.setNagybetus(!megtartKis);
    return szovegKer(ablak, szoveg);
}

bool RejtettSzovegMegadas(const QString& caption, const QString& prompt, bool rejtett, int minHossz,
                          int maxHossz, QString& szoveg, QWidget* parent) {
    Tfrm_InpStr ablak(parent);
    ablak.beallit(caption, prompt, szoveg, minHossz, maxHossz);
    ablak.setRejtett(rejtett);
    return szovegKer(ablak, szoveg);
}
