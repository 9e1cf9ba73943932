/*
 * Checks an Authorization header by hashing the presented token and comparing its digest with the
 * stored one without stopping early.
 */
#include "monitor/bearer_check.h"

#include <QCryptographicHash>

namespace tov {

bool bearerTokenAccepted(const QByteArray& authorization, const QByteArray& digest)
{
    // The scheme ignores case but needs its space; spaces around the token are trimmed before
    // hashing.
    const QByteArray scheme = authorization.left(7);
    if (scheme.compare("Bearer ", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray presented =
        QCryptographicHash::hash(authorization.mid(7).trimmed(), QCryptographicHash::Sha256);
    if (presented.size() != digest.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < presented.size(); ++i)
        difference |= static_cast<unsigned char>(presented[i] ^ digest[i]);
    return difference == 0;
}

} // namespace tov
