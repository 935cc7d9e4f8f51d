/*
 * Builds a read-only log window with a non-wrapping, fixed-pitch text area and one close button
 * that accepts the dialog. The caller fills the text through memo(). The constructor ends with
 * UrlapFordit, so the caption and the button text are already set when they go through the
 * translation table.
 */
#include "catalogue/Eredmeny.h"

#include "catalogue/Forditas.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_Eredmeny::Tfrm_Eredmeny(QWidget* parent) : FormAlap(QStringLiteral("frm_Eredmeny"), parent, false) {
    setWindowTitle(QStringLiteral("Napló"));

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Only the family: the size follows the window's font size.
    QFont betu;
    betu.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    // The style hint and fixed pitch let font matching fall back to some monospace face when none
    // of the system fixed font's families is installed.
    betu.setStyleHint(QFont::TypeWriter);
    betu.setFixedPitch(true);
    m_memo->setFont(betu);
    m_memo->setMinimumSize(560, 320);

    // Default and cancel at once: Enter and Esc both close.
    m_bezar = new QPushButton(QStringLiteral("Bezár"), this);
    m_bezar->setObjectName(QStringLiteral("btnBezar"));
    m_bezar->setDefault(true);
    connect(m_bezar, &QPushButton::clicked, this, &QDialog::accept);

    auto* gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(m_bezar);
    auto* fo = new QVBoxLayout(this);
    // Stretch factor 1 gives all extra height to the memo; the button row keeps its natural
    // height.
    fo->addWidget(m_memo, 1);
    fo->addLayout(gombok);

    // The window opens with focus on the button, not inside the read-only memo.
    m_bezar->setFocus();
    UrlapFordit(this);
}
