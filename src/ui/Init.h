#pragma once

#include "core/Kapcsolat.h"
#include "ui/FormAlap.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// First-run set-up (form frm_Init, fixed size): registers a database profile. "Rendben" is
// enabled by a successful connection test; Ctrl+Enter in the host field accepts without one.
// The connection may be asked to be encrypted (TLS), and its server checked against a CA file.
class Tfrm_Init : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Init(QWidget* parent = nullptr);

    // The connection string of the entered values.
    QString conStr() const;
    // The TLS settings chosen.
    Kapcsolat::Tls tls() const;

protected:
    void ctrlEnter() override;

private:
    void btnTesztClick();
    void btnRendbenClick();
    void btnCaFajlClick();
    void tlsValtozott();

    QLineEdit* m_host;
    QLineEdit* m_felhasznalo;
    QLineEdit* m_jelszo;
    QLineEdit* m_adatbazis;
    QLineEdit* m_nev;
    QLineEdit* m_port;
    QComboBox* m_tls;
    QLineEdit* m_caFajl;
    QPushButton* m_caTallozas;
    QPushButton* m_teszt;
    QPushButton* m_rendben;
    QPushButton* m_megsem;
};

// Runs the first-run set-up. True when a profile was created: it is then in Beall.ConStr and
// stored scrambled under the first free key "ConStr" + n of section Adatbazis.
bool Init(QWidget* parent = nullptr);
