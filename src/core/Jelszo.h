#pragma once

#include <QString>

// Passwords of the program's users. Only digests are stored and compared, and the digest is made
// here, so no password ever travels inside an SQL text.
namespace Jelszo {

// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits: the same as the server's
// MD5() of the text on a utf8mb4 connection.
QString Md5(const QString& jelszo);

// The password given to new users and restored by "Visszaállítás": the Defaults/AlapJelszo key of
// the settings file, "lapinda" when the key is missing or empty.
QString AlapJelszo();

} // namespace Jelszo
