#pragma once

#include <QByteArray>

namespace tov {

// Whether an Authorization header carries the bearer token whose SHA-256 is digest. The
// token's digest is compared in constant time, so the answer's timing tells nothing of it.
bool bearerTokenAccepted(const QByteArray& authorization, const QByteArray& digest);

} // namespace tov
