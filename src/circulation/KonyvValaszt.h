#pragma once

#include "ui/ListaAblak.h"

class QToolButton;

// Item picker (form frm_KonyvValaszt, caption "Tétel választás") of the items whose shelf flag
// is `polcon`, deleted and discarded ones left out. Two search modes: filter (the default; Enter in the box
// filters author, title and own identifier by the words typed) and immediate (every keystroke moves to the
// first row whose sort column begins with the text).
class Tfrm_KonyvValaszt : public ListaAblak {
    Q_OBJECT
public:
    Tfrm_KonyvValaszt(QChar polcon, QWidget* parent = nullptr);

    QToolButton* btnSzures;
    QToolButton* btnKereses;

protected:
    void Edit1Change() override;
    void enterLenyomva(bool dobozban) override;
    bool elfogadhato() override { return true; }

private:
    void szures();
    QString m_alap;
};

// The chosen item's number, or -1 (cancelled, or accepted on an empty list).
int KonyvValaszt(QChar polcon, QWidget* parent = nullptr);
