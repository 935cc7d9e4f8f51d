#pragma once

#include "admin/ProfilTabla.h"
#include "ui/FormAlap.h"

class QLineEdit;
class QPushButton;

// The profile editor of the database list (form frm_Adatbazis_Szerkeszt, caption "Tárhely", fixed
// size): one profile's fields; "OK" takes them, "Mégsem" leaves the profile as it was.
class Tfrm_Adatbazis_Szerkeszt : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Adatbazis_Szerkeszt(const ProfilSor& sor, QWidget* parent = nullptr);

    // The edited profile (the fields not shown here as they came).
    ProfilSor sor() const;

    QLineEdit* edAdatbazisnev;
    QLineEdit* edKiszolgalo;
    QLineEdit* edFelhasznalo;
    QLineEdit* edJelszo;
    QPushButton* btnJelszo;
    QLineEdit* edAdatbazis;
    QLineEdit* edPort;
    QPushButton* btnOK;
    QPushButton* btnMegsem;

private:
    void okClick();

    ProfilSor m_sor;
};

// Opens the editor on `sor`; true (and `sor` changed) when confirmed with "OK".
bool ProfilSzerkeszt(ProfilSor& sor, QWidget* parent);
