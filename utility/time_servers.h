#pragma once

#include "platform/daytime_client.h"

namespace tov {

// The time servers the network time asks: the key netTimeServers of section netTime in the
// options file, "host" or "host:port" separated by commas or blanks (port 13 unless given).
// Without the key, the public daytime servers of the NIST Internet Time Service.
struct TimeServers {
    static inline const QString kSection = QStringLiteral("netTime");
    static inline const QString kKey = QStringLiteral("netTimeServers");
    static const QList<platform::DaytimeClient::Server>& publicServers();

    // The servers of a stored value; entries that name no host or a bad port are left out.
    static QList<platform::DaytimeClient::Server> parse(const QString& value);
    static QList<platform::DaytimeClient::Server> read(const QString& controlFile);
};

} // namespace tov
