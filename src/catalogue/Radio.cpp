#include "catalogue/Radio.h"

#include "ui/Kepek.h"
#include "ui/GombSor.h"
#include "core/Seged.h"
#include "catalogue/Forditas.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int Margo = 8;
constexpr int SorMagassag = 48;
constexpr int MagassagAlap = 120;
constexpr int CsoportAlulKivonas = 116; // group height = window height less this
constexpr int CsoportJobbKivonas = 287; // group width = window width less this
constexpr int GombJobbrol = 120;        // the buttons' left edge from the right edge
constexpr int GombSzel = 100;
constexpr int KepMeret = 96;

} // namespace

Tfrm_Radio::Tfrm_Radio(QWidget* parent) : FormAlap(QStringLiteral("frm_Radio"), parent, true) {
    m_csoport = new QGroupBox(this);
    m_csoport->setObjectName(QStringLiteral("RadioGroup1"));
    m_racs = new QGridLayout(m_csoport);
    m_gombok = new QButtonGroup(this);
    m_gombok->setExclusive(true);

    m_kep = new QLabel(this);
    m_kep->setObjectName(QStringLiteral("Image1"));
    m_kep->setPixmap(Kepek::Emblema(KepMeret));
    m_kep->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    const GombSor::Gombok g = GombSor::elfogadElvet(this);
    m_ok = g.ok;
    m_megsem = g.megsem;

    setMinimumWidth(CsoportJobbKivonas + 160);
    resize(CsoportJobbKivonas + 220, tervezettMagassag());
    UrlapFordit(this);
}

void Tfrm_Radio::beallit(const QString& caption, const QString& opciok, int oszlopok) {
    setWindowTitle(caption);
    m_csoport->setTitle(caption);
    m_oszlopok = qMax(1, oszlopok);

    QStringList tetelek;
    for (int n = 1; n <= MaxOpcio; ++n) {
        const QString t = Seged::Mezo(QStringLiteral(",;"), opciok, n);
        if (!t.isEmpty()) tetelek.append(t);
    }
    // Filled column by column, as many rows as the longest column needs.
    const int sorok = qMax(1, (int(tetelek.size()) + m_oszlopok - 1) / m_oszlopok);
    for (int i = 0; i < tetelek.size(); ++i) {
        auto* r = new QRadioButton(tetelek.at(i), m_csoport);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        m_gombok->addButton(r, i);
        m_racs->addWidget(r, i % sorok, i / sorok);
    }
    resize(width(), tervezettMagassag());
}

void Tfrm_Radio::setValasztott(int index) {
    if (QAbstractButton* b = m_gombok->button(index)) {
        b->setChecked(true);
        b->setFocus();
        return;
    }
    // No option selected: lift the exclusivity for a moment to clear the checked one.
    m_gombok->setExclusive(false);
    for (QAbstractButton* b : m_gombok->buttons())
        b->setChecked(false);
    m_gombok->setExclusive(true);
}

int Tfrm_Radio::valasztott() const {
    return m_gombok->checkedId();
}

int Tfrm_Radio::opcioSzam() const {
    return int(m_gombok->buttons().size());
}

int Tfrm_Radio::tervezettMagassag() const {
    // Rounded up: a last, shorter row needs its room as well.
    return ((opcioSzam() + m_oszlopok - 1) / m_oszlopok) * SorMagassag + MagassagAlap;
}

void Tfrm_Radio::showEvent(QShowEvent* event) {
    // The position and width were restored just before; the height follows the options.
    resize(width(), tervezettMagassag());
    FormAlap::showEvent(event);
    igazit();
}

void Tfrm_Radio::resizeEvent(QResizeEvent* event) {
    FormAlap::resizeEvent(event);
    igazit();
}

// The group fills the window less 287 pixels of width and 116 of height; the picture sits on
// its right at half its left margin; the buttons, one above the other 120 pixels from the right
// edge, close the window's bottom right corner.
void Tfrm_Radio::igazit() {
    const int w = width();
    const int h = height();
    m_csoport->setGeometry(Margo, Margo, w - CsoportJobbKivonas, h - CsoportAlulKivonas);
    m_kep->setGeometry(m_csoport->geometry().right() + 1 + Margo / 2, Margo + 8, KepMeret, KepMeret);
    const int gombMag = m_ok->sizeHint().height();
    const int alsoY = h - Margo - 4 - gombMag;
    m_megsem->setGeometry(w - GombJobbrol, alsoY, GombSzel, gombMag);
    m_ok->setGeometry(w - GombJobbrol, alsoY - 6 - gombMag, GombSzel, gombMag);
}

int OpcioValasztas(int index, const QString& opciok, const QString& caption, int oszlopok, QWidget* parent) {
    Tfrm_Radio ablak(parent);
    ablak.beallit(caption, opciok, oszlopok);
    ablak.setValasztott(index);
    if (ablak.exec() != QDialog::Accepted) return -1;
    return ablak.valasztott();
}
