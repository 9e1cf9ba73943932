#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <optional>

namespace tov {

// 【CONTROL】.ini [monitor]: whether and where the station answers Prometheus' scrapes.
struct MonitorSettings {
    static inline const QString kSection = QStringLiteral("monitor");
    static inline const QString kEnabledKey = QStringLiteral("enabled");
    static inline const QString kOnKey = QStringLiteral("on"); // the same switch, shorter
    static inline const QString kPortKey = QStringLiteral("port");
    static inline const QString kAddressKey = QStringLiteral("address");
    static inline const QString kTokenDigestKey = QStringLiteral("tokenSha256");
    static constexpr quint16 kDefaultPort = 9717;

    bool enabled = false;
    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = kDefaultPort;
    // The SHA-256 of the bearer token, 32 bytes; empty when scrapes need none.
    QByteArray tokenDigest;

    // Off when the section is missing. A value it cannot use is named in problem and leaves
    // the endpoint off: a station must not answer where or to whom it was not meant to.
    static MonitorSettings read(const QString& controlFile, QString* problem);
};

} // namespace tov
