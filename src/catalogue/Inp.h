#pragma once

#include "core/Seged.h"

#include "ui/FormAlap.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one whole number (form frm_Inp, fixed size). The edit takes only digits, ',' and
// '-'; "OK" (action aElfogad, also Enter in the edit) accepts a whole number only, "Mégsem"
// (action aMegsem, also Esc) cancels.
class Tfrm_Inp : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Inp(QWidget* parent = nullptr);

    // Caption, prompt and the starting number (shown in the FormatDb number format).
    void beallit(const QString& caption, const QString& prompt, int szam);
    // The accepted number (valid after exec() returned Accepted).
    int szam() const { return m_szam; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aElfogadExecute();

    QLabel* m_label;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    QPushButton* m_megsem;
    QPushButton* m_mindet;
    QAction* m_aElfogad;
    QAction* m_aMegsem;
    int m_szam = 0;
};

// The number mask lives in the core (the reports use it too).
using Seged::SzamFormaz;

// Asks for a whole number. True when accepted; `szam` is updated only then.
bool SzamMegadas(const QString& caption, const QString& prompt, int& szam, QWidget* parent = nullptr);
