#include "online/Ertesito.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Ertesito::Ertesito(const QString& formNev, const QString& jelolo, QWidget* parent)
    : FormAlap(formNev, parent, true) {
    auto* keret = new QFrame(this);
    keret->setObjectName(QStringLiteral("pKeret"));
    keret->setFrameShape(QFrame::StyledPanel);
    keret->setStyleSheet(QStringLiteral("QFrame#pKeret { background: rgb(255, 251, 230); "
                                        "border: 2px solid rgb(0, 128, 192); border-radius: 6px; }"));
    m_keretElr = new QVBoxLayout(keret);
    m_keretElr->setContentsMargins(12, 10, 12, 10);

    m_cim = new QLabel(keret);
    m_cim->setObjectName(QStringLiteral("Label3"));
    m_cim->setTextFormat(Qt::PlainText);
    m_cim->setWordWrap(true);
    QFont f = m_cim->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_cim->setFont(f);
    m_cim->setStyleSheet(QStringLiteral("color: rgb(0, 90, 140);"));

    m_szoveg = new QLabel(keret);
    m_szoveg->setObjectName(QStringLiteral("Label4"));
    m_szoveg->setTextFormat(Qt::PlainText);
    m_szoveg->setWordWrap(true);
    m_szoveg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_szoveg->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_szoveg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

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
