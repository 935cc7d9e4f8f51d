/*
 * Builds the shared notice window and keeps the service's text within bounds. The constructor lays
 * out a coloured frame holding a bold heading and a scrolling plain-text body, with the check box
 * and "OK" below it. setCim() and setSzoveg() cut overlong text through eleje(), and cimBetu()
 * recomputes the heading's font whenever the window's font changes. "OK" hands the check box's
 * state to the subclass's tovabb() before accepting.
 */
#include "online/Ertesito.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

Ertesito::Ertesito(const QString& formNev, const QString& jelolo, QWidget* parent)
    : FormAlap(formNev, parent, true) {
    // Colours through the palette, not a style sheet: a style sheet would stop the workstation's
    // font size from reaching the labels inside.
    auto* keret = new QFrame(this);
    keret->setObjectName(QStringLiteral("pKeret"));
    keret->setFrameShape(QFrame::Box);
    keret->setLineWidth(2);
    keret->setAutoFillBackground(true);
    QPalette kp = keret->palette();
    kp.setColor(QPalette::Window, QColor(255, 251, 230));
    kp.setColor(QPalette::WindowText, QColor(0, 128, 192));
    keret->setPalette(kp);
    m_keretElr = new QVBoxLayout(keret);
    m_keretElr->setContentsMargins(12, 10, 12, 10);

    m_cim = new QLabel(keret);
    m_cim->setObjectName(QStringLiteral("Label3"));
    m_cim->setTextFormat(Qt::PlainText);
    m_cim->setWordWrap(true);
    // The heading gets a font of its own here; once set explicitly, it no longer follows the
    // window's font, which is why changeEvent() calls cimBetu() again.
    cimBetu();

    QPalette cp = m_cim->palette();
    cp.setColor(QPalette::WindowText, QColor(0, 90, 140));
    m_cim->setPalette(cp);

    m_szoveg = new QLabel(keret);
    m_szoveg->setObjectName(QStringLiteral("Label4"));
    m_szoveg->setTextFormat(Qt::PlainText);
    m_szoveg->setWordWrap(true);
    m_szoveg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_szoveg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With an ignored width, the label's text never sets the window's width: the scroll area gives
    // it its width, and word wrap fits the text into it.
    m_szoveg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    QPalette sp = m_szoveg->palette();
    sp.setColor(QPalette::WindowText, Qt::black);
    m_szoveg->setPalette(sp);

    // A long text scrolls instead of stretching the window past the screen; a long word (an
    // address) is clipped rather than widening it.
    m_cim->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* gorgeto = new QScrollArea(keret);
    gorgeto->setObjectName(QStringLiteral("sbSzoveg"));
    gorgeto->setFrameShape(QFrame::NoFrame);
    gorgeto->setWidgetResizable(true);
    gorgeto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gorgeto->setWidget(m_szoveg);
    // Neither the viewport nor the label paints a background, so the frame's pale yellow shows
    // behind the text.
    gorgeto->viewport()->setAutoFillBackground(false);
    m_szoveg->setAutoFillBackground(false);
    m_keretElr->addWidget(m_cim);
    m_keretElr->addWidget(gorgeto, 1);

    m_tobbetNe = new QCheckBox(jelolo, this);
    m_tobbetNe->setObjectName(QStringLiteral("CheckBox1"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(100);
    // tovabb() runs before accept(), while the window and its check box still exist.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        tovabb(m_tobbetNe->isChecked());
        accept();
    });

    auto* also = new QHBoxLayout;
    also->addWidget(m_tobbetNe, 1);
    also->addWidget(m_ok);
    auto* fo = new QVBoxLayout(this);
    fo->addWidget(keret, 1);
    fo->addLayout(also);
    resize(520, 320);
}

namespace {
// The first `n` characters, without splitting a surrogate pair.
QString eleje(const QString& s, int n) {
    if (s.size() <= n) return s;
    // Example: with n = 8000 and a high surrogate at index 7999, n becomes 7999, so the whole pair
    // is left out rather than half of it.
    if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n);
}
} // namespace

void Ertesito::setSzoveg(const QString& szoveg, const QString& vagas) {
    // A text of exactly 8000 characters shows whole; at 8001 characters the first 8000 are kept,
    // followed by "…", an empty line and `vagas`.
    if (szoveg.size() <= LegtobbKarakter) {
        m_szoveg->setText(szoveg);
        return;
    }
    m_szoveg->setText(eleje(szoveg, LegtobbKarakter) + QStringLiteral("…\n\n") + vagas);
}

void Ertesito::setCim(const QString& cim) {
    m_cim->setText(cim.size() <= LegtobbCimKarakter ? cim
                                                    : eleje(cim, LegtobbCimKarakter) + QStringLiteral("…"));
}

void Ertesito::cimBetu() {
    // Bold and larger than the window's font, whatever size the workstation chose.
    QFont f = font();
    f.setBold(true);
    // For example, a 10-point window font gives a 13-point heading.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_cim->setFont(f);
}

void Ertesito::changeEvent(QEvent* e) {
    // The heading's font is recomputed from the window's new font before the base class handles
    // the event.
    if (e->type() == QEvent::FontChange) cimBetu();
    FormAlap::changeEvent(e);
}
