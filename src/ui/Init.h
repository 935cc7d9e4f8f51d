#pragma once

#include "ui/FormAlap.h"

class QLineEdit;
class QPushButton;

// First-run set-up (form frm_Init, fixed size): registers a database profile. "Rendben" is
// enabled by a successful connection test; Ctrl+Enter in the host field accepts without one.
class Tfrm_Init : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Init(QWidget* parent = nullptr);

    // The connection string of the entered values.
    QString conStr() const;

protected:
    void ctrlEnter() override;

private:
    void btnTesztClick();
    void btnRendbenClick();

    QLineEdit* m_host;
    QLineEdit* m_felhasznalo;
    QLineEdit* m_jelszo;
    QLineEdit* m_adatbazis;
    QLineEdit* m_nev;
    QLineEdit* m_port;
    QPushButton* m_teszt;
    QPushButton* m_rendben;
    QPushButton* m_megsem;
};

// Runs the first-run set-up. True when a profile was created: it is then in Beall.ConStr and
// stored scrambled under the first free key "ConStr" + n of section Adatbazis.
bool Init(QWidget* parent = nullptr);
