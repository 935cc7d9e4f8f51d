#pragma once

#include "ui/FormAlap.h"

class QPlainTextEdit;
class QPushButton;

// A short log to read (form frm_Eredmeny, caption "Napló"): a fixed-pitch memo that the caller
// fills, and "Bezár", which Enter and Esc press too.
class Tfrm_Eredmeny : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Eredmeny(QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
    QPushButton* m_bezar;
};
