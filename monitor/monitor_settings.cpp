/*
 * Reads the [monitor] section of the control file, switching the endpoint off and naming the value
 * whenever an address, port or token digest cannot be used.
 */
#include "monitor/monitor_settings.h"

#include "store/ini_file.h"

namespace tov {

namespace {

// 1, true, yes, on or 开 in any case and with spaces around it; any other value, empty included,
// means off.
bool switchedOn(const QString& value)
{
    static const QStringList on{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("yes"),
                                QStringLiteral("on"), QStringLiteral("开")};
    return on.contains(value.trimmed(), Qt::CaseInsensitive);
}

} // namespace

MonitorSettings MonitorSettings::read(const QString& controlFile, QString* problem)
{
    IniFile control;
    control.setPath(controlFile);
    MonitorSettings settings;
    // Either key switches it on, and neither can switch it off while the other is on.
    settings.enabled = switchedOn(control.readString(kSection, kEnabledKey))
                       || switchedOn(control.readString(kSection, kOnKey));
    if (!settings.enabled)
        return settings;

    const QString address = control.readString(kSection, kAddressKey).trimmed();
    // An empty address keeps the default loopback address.
    if (!address.isEmpty() && !settings.address.setAddress(address)) {
        *problem = QStringLiteral("监控接口的地址“%1”无法识别").arg(address);
        settings.enabled = false;
        return settings;
    }
    const QString port = control.readString(kSection, kPortKey).trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const uint number = port.toUInt(&ok);
        // 70000 is refused; 0 passes, which the endpoint takes as any free port.
        if (!ok || number > 65535) {
            *problem = QStringLiteral("监控接口的端口“%1”无法识别").arg(port);
            settings.enabled = false;
            return settings;
        }
        settings.port = static_cast<quint16>(number);
    }
    const QString digest = control.readString(kSection, kTokenDigestKey).trimmed();
    if (!digest.isEmpty()) {
        settings.tokenDigest = QByteArray::fromHex(digest.toLatin1());
        // fromHex skips characters that are not hex digits, so both the text's length and the
        // decoded length must match a SHA-256.
        if (digest.size() != 64 || settings.tokenDigest.size() != 32) {
            *problem = QStringLiteral("监控接口的tokenSha256不是SHA-256摘要（64位十六进制）");
            settings.enabled = false;
        }
    }
    return settings;
}

} // namespace tov
