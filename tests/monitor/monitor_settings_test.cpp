/*
 * Writes keys into the monitor section of a temporary control file and reads them back through
 * MonitorSettings::read. It checks the enabled flag, address, port and token digest, and whether a
 * problem was reported. It then checks bearerTokenAccepted against the stored SHA-256 digest of
 * the token s3cret. Any unusable value disables the monitor and reports a problem instead of
 * falling back.
 */
#include "monitor/bearer_check.h"
#include "monitor/monitor_settings.h"

#include "store/ini_file.h"
#include "tests/qt_printers.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// The hex SHA-256 of the test token, as it would be written in the file's tokenSha256 key.
const QString kSecretDigest = QString::fromLatin1(QCryptographicHash::hash("s3cret", QCryptographicHash::Sha256).toHex());

TEST(MonitorSettings, keysOfTheMonitorSection)
{
    const struct {
        QList<std::pair<QString, QString>> keys;
        bool enabled;
        QString address;
        int port;
        bool token;
        bool problem;
    } cases[] = {
        {{}, false, "127.0.0.1", 9717, false, false},
        {{{"enabled", "0"}, {"port", "80"}}, false, "127.0.0.1", 9717, false, false},
        {{{"enabled", "1"}}, true, "127.0.0.1", 9717, false, false},
        {{{"on", "true"}}, true, "127.0.0.1", 9717, false, false},
        {{{"enabled", "开"}, {"address", "0.0.0.0"}, {"port", "9100"}}, true, "0.0.0.0", 9100, false, false},
        {{{"enabled", "1"}, {"address", "::1"}, {"port", "0"}}, true, "::1", 0, false, false},
        {{{"enabled", "1"}, {"tokenSha256", kSecretDigest.toUpper()}}, true, "127.0.0.1", 9717, true, false},
        // Values it cannot use leave it off rather than answer elsewhere or to anyone.
        {{{"enabled", "1"}, {"port", "70000"}}, false, "127.0.0.1", 9717, false, true},
        {{{"enabled", "1"}, {"port", "http"}}, false, "127.0.0.1", 9717, false, true},
        {{{"enabled", "1"}, {"address", "shop.local"}}, false, "127.0.0.1", 9717, false, true},
        {{{"enabled", "1"}, {"tokenSha256", "s3cret"}}, false, "127.0.0.1", 9717, true, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // The control file name used by the station, brackets included.
        const QString control = dir.filePath(QStringLiteral("【CONTROL】.ini"));
        IniFile ini;
        ini.setPath(control);
        QString keys;
        for (const auto& [key, value] : c.keys) {
            ini.writeString(MonitorSettings::kSection, key, value);
            keys += key + '=' + value + ' ';
        }
        QString problem;
        const MonitorSettings settings = MonitorSettings::read(control, &problem);
        SCOPED_TRACE(keys.toStdString());
        EXPECT_EQ(settings.enabled, c.enabled);
        EXPECT_EQ(!problem.isEmpty(), c.problem) << problem.toStdString();
        // A disabled result is only checked for its flag and problem; its address, port and digest
        // are not compared.
        if (!c.enabled)
            continue;
        EXPECT_EQ(settings.address.toString(), c.address);
        EXPECT_EQ(settings.port, c.port);
        // The digest is held as raw bytes, so it is compared as lowercase hex against the expected
        // text; no token means an empty digest.
        EXPECT_EQ(settings.tokenDigest.toHex(), c.token ? kSecretDigest.toLatin1() : QByteArray());
    }
}

// The scheme is matched without regard to case and surrounding spaces are dropped, but the token
// itself is case-sensitive. It is hashed and compared with the digest, so sending the digest does
// not match.
TEST(BearerCheck, onlyTheTokenWhoseDigestIsStored)
{
    const QByteArray digest = QByteArray::fromHex(kSecretDigest.toLatin1());
    const struct {
        QByteArray header;
        bool accepted;
    } cases[] = {
        {"Bearer s3cret", true},
        {"bearer s3cret", true},
        {"Bearer  s3cret ", true},
        {"Bearer s3cret2", false},
        {"Bearer S3CRET", false},
        {"Bearer ", false},
        {"", false},
        {"s3cret", false},
        {"Basic czNjcmV0", false},
        {"Bearer " + kSecretDigest.toLatin1(), false}, // the digest itself is no token
    };
    for (const auto& c : cases)
        EXPECT_EQ(bearerTokenAccepted(c.header, digest), c.accepted) << c.header.toStdString();
}

} // namespace
} // namespace tov::testing
