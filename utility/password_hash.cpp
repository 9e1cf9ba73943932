/*
 * Stores and checks passwords as PBKDF2-SHA256 digests. hashPassword draws a fresh random salt and
 * joins scheme, iteration count, salt and digest with "$". passwordMatches splits such a text,
 * checks every field, derives again with the stored salt and count, and compares the result.
 * Because the stored count is used, a digest made with a count other than kIterations still
 * checks, within kMostIterations.
 */
#include "utility/password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace tov {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
// A stored count beyond this is not ours; checking it would hang the window.
constexpr int kMostIterations = 10000000;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kDigestBytes);
}

// As long as the inputs, whatever they hold.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is visited whatever it holds, and the OR of their XORs is zero only when all
    // pairs are equal.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString hashPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Each call takes a new salt from the operating system's random source, so one password hashed
    // twice gives two different texts.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringList{kScheme, QString::number(kIterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, kIterations).toBase64())}
        .join(QLatin1Char('$'));
}

bool passwordMatches(const QString& password, const QString& digest)
{
    // Trimmed so a line end left from a file does not fail the check. A valid text splits into
    // exactly four parts: "pbkdf2-sha256", "60000", the salt, the digest.
    const QStringList parts = digest.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto expected = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The digest must decode to 32 bytes, so a cut-off digest never matches. The count must lie
    // between 1 and kMostIterations.
    if (!ok || iterations < 1 || iterations > kMostIterations || !salt || !expected || expected.decoded.size() != kDigestBytes)
        return false;
    return sameBytes(derive(password, salt.decoded, iterations), expected.decoded);
}

} // namespace tov
