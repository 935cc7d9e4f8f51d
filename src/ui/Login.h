#pragma once

#include "ui/FormAlap.h"

class QLineEdit;
class QPushButton;

// The login dialog "Belépés azonosítás": user code and password are checked against
// `felhasznalo`, every OK is written to the login log `naplo`, and the logged-in user's
// administrator right goes into TBeall. A wrong password keeps the dialog open; "Új jelszó"
// changes the password of the user whose code and current password are typed.
class Tfrm_Login : public FormAlap {
    Q_OBJECT
public:
    explicit Tfrm_Login(QWidget* parent = nullptr);

    QLineEdit* edFelhasznalo;
    QLineEdit* edJelszo;
    QPushButton* btnOK;
    QPushButton* btnMegsem;
    QPushButton* btnUjJelszo;

    // The credential check: the typed code must equal a user's code exactly and the digest of the
    // typed password its stored digest. Sets TBeall::rendszergazda on success; on failure shows
    // "Érvénytelen felhasználó, vagy jelszó" and clears the right.
    bool azonositas();

    void btnOKClick();
    void btnUjJelszoClick();

private:
    void naploIr(const QString& felhasznalo, bool sikeres);
    bool jelszoBeker(const QString& caption, const QString& prompt, QString& jelszo);
};
