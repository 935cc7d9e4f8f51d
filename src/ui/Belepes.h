#pragma once

class QWidget;

// The login step of the start-up and the rights of the logged-in user.

// Shows the login dialog modally. True when a user logged in (his rights are in TBeall); false
// when the dialog was closed without a successful login, and the start-up then fails.
bool Belepes(QWidget* parent);
// The administrator right: true when the logged-in user has it; otherwise the error
// "Nincs jogosultság a művelethez." is shown and the result is false.
bool RendszergazdaJog(QWidget* owner);
// Opens the user window "Felhasználók adatai" (no rights needed to look at it).
void FelhasznaloAblak(QWidget* parent);
