/*
 * Login dialog, the hook that gives it to the main window, the administrator check and the user
 * window.
 */
#include "app/Belepes.h"

#include "app/Beall.h"
#include "app/Felhasznalo.h"
#include "app/Login.h"
#include "app/Seged.h"
#include "main/Main.h"

bool Belepes(QWidget* parent) {
    Tfrm_Login login(parent);
    return login.exec() == QDialog::Accepted;
}

void BelepesTelepit() {
    // The main window calls this stored function whenever it needs a login.
    Tfrm_Main::Belepes() = [](QWidget* parent) { return Belepes(parent); };
}

bool RendszergazdaJog(QWidget* owner) {
    // Non-administrators get an error message and false.
    if (Beall.rendszergazda) return true;
    Seged::HibaUzenet(QStringLiteral("Nincs jogosultság a művelethez."), owner);
    return false;
}

void FelhasznaloAblak(QWidget* parent) {
    Tfrm_Felhasznalo ablak(parent);
    ablak.Valaszt(-1);
}
