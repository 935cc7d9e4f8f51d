#pragma once

#include <QString>

// The logged-in user's rights: set by the login (or by the start-up when the library asks for no
// login, which makes the user administrator), read by the administrator-only actions.
namespace Jogok {
bool rendszergazda();
void setRendszergazda(bool igen);

// Administrators who can log in (not deleted, with a password) on the program's connection,
// leaving out the user `kiveve` (none when empty). With the login required and none of them,
// nobody could start the program or repair its users: the windows that could bring that about
// refuse it while this is 0.
int BelepoRendszergazdak(const QString& kiveve = QString());
// The user `kod` is the only administrator who can log in.
bool UtolsoRendszergazda(const QString& kod);
} // namespace Jogok
