#include "online/Ertesito.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
    m_szoveg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette sp = m_szoveg->palette();
    sp.setColor(QPalette::WindowText, Qt::black);
    m_szoveg->setPalette(sp);

    m_keretElr->addWidget(m_cim);
    m_keretElr->addWidget(m_szoveg, 1);

    m_tobbetNe = new QCheckBox(jelolo, this);
    m_tobbetNe->setObjectName(QStringLiteral("CheckBox1"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_ok->setDefault(true);
    m_ok->setMinimumWidth(100);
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

void Ertesito::cimBetu() {
    // Bold and larger than the window's font, whatever size the workstation chose.
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_cim->setFont(f);
}

void Ertesito::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) cimBetu();
    FormAlap::changeEvent(e);
}
