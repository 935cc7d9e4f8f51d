#pragma once

// The logged-in user's rights: set by the login (or by the start-up when the library asks for no
// login, which makes the user administrator), read by the administrator-only actions.
namespace Jogok {
bool rendszergazda();
void setRendszergazda(bool igen);
} // namespace Jogok
