/*
 * Runs the login dialog modally, checks the administrator right and reports a refusal itself, and
 * opens the user list window.
 */
#include "ui/Belepes.h"

#include "core/Beall.h"
#include "core/Jogok.h"
#include "ui/Felhasznalo.h"
#include "ui/Login.h"
#include "core/Seged.h"

bool Belepes(QWidget* parent) {
    Tfrm_Login login(parent);
    return login.exec() == QDialog::Accepted;
}

bool RendszergazdaJog(QWidget* owner) {
    if (Jogok::rendszergazda()) return true;
    Seged::HibaUzenet(QStringLiteral("Nincs jogosultság a művelethez."), owner);
    return false;
}

void FelhasznaloAblak(QWidget* parent) {
    Tfrm_Felhasznalo ablak(parent);
    ablak.Valaszt(-1);
}
