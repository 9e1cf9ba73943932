/*
 * Turns the stored server option into a list of daytime servers. A blank value gives a fixed list
 * of public NIST names, built once.
 */
#include "utility/time_servers.h"

#include "store/ini_file.h"

#include <QRegularExpression>

namespace tov {

using Server = platform::DaytimeClient::Server;

const QList<Server>& TimeServers::publicServers()
{
    static const QList<Server> servers = [] {
        QList<Server> list;
        // Three sites times five letters gives fifteen names of the form "time-a-g.nist.gov", all
        // on port 13.
        for (const char* site : {"g", "wwv", "b"})
            for (const char* name : {"a", "b", "c", "d", "e"})
                list.append({QStringLiteral("time-%1-%2.nist.gov").arg(QLatin1String(name), QLatin1String(site)), 13});
        list.removeLast(); // fourteen, as many as the station always asked
        return list;
    }();
    return servers;
}

QList<Server> TimeServers::parse(const QString& value)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression hostName(QStringLiteral("\\A[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?\\z"));
    QList<Server> servers;
    for (const QString& entry : value.split(separators, Qt::SkipEmptyParts)) {
        // The last colon splits host from port. Without a colon the whole entry is the host.
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        Server server{entry.left(colon < 0 ? entry.size() : colon), 13};
        if (colon >= 0) {
            bool ok = false;
            const uint port = entry.mid(colon + 1).toUInt(&ok);
            // A bad port drops the whole entry; it does not fall back to 13. "host:", "host:0" and
            // "host:70000" are all dropped.
            if (!ok || port == 0 || port > 65535)
                continue;
            server.port = quint16(port);
        }
        // The host must start and end with a letter or digit, with only letters, digits, dots and
        // dashes between. An entry equal to one already kept is skipped.
        if (hostName.match(server.host).hasMatch() && !servers.contains(server))
            servers.append(server);
    }
    return servers;
}

QList<Server> TimeServers::read(const QString& controlFile)
{
    IniFile ini;
    ini.setPath(controlFile);
    const QString value = ini.readWhole(kSection, kKey);
    // A non-blank value with no valid entry gives an empty list, not the public one.
    return value.trimmed().isEmpty() ? publicServers() : parse(value);
}

} // namespace tov
