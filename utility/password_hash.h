#pragma once

#include <QString>

namespace tov {

// Passwords are kept as salted PBKDF2-SHA256 digests in one text:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<digest, base64>".
QString hashPassword(const QString& password);
// False for a text that is not such a digest.
bool passwordMatches(const QString& password, const QString& digest);

} // namespace tov
