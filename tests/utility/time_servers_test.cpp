/*
 * Checks how TimeServers turns a stored value into daytime servers, and which servers it reads
 * from a control file with and without the key.
 */
#include "utility/time_servers.h"

#include "store/ini_file.h"

#include <QTemporaryDir>

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

namespace tov {
namespace {

using Server = platform::DaytimeClient::Server;

TEST(TimeServers, storedValueNamesHostsAndPorts)
{
    // Entries split on commas, semicolons or spaces. A bare host gets port 13, duplicates collapse
    // to one entry, and ports 0, 70000, non-numeric or empty drop the entry. A leading hyphen or
    // an underscore drops the name, and an empty value gives no servers.
    const struct {
        const char* value;
        QList<Server> servers;
    } cases[] = {
        {"127.0.0.1:1313", {{"127.0.0.1", 1313}}},
        {"time.example.cn", {{"time.example.cn", 13}}},
        {" a.example , b.example:14;c.example  d.example ",
         {{"a.example", 13}, {"b.example", 14}, {"c.example", 13}, {"d.example", 13}}},
        {"a.example,a.example", {{"a.example", 13}}},
        {"a.example:0,b.example:70000,c.example:x,d.example:", {}},
        {"-bad.example,bad_name,ok.example", {{"ok.example", 13}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TimeServers::parse(QString::fromUtf8(c.value)), c.servers);
    }
}

TEST(TimeServers, withoutTheKeyThePublicServersAreAsked)
{
    QTemporaryDir dir;
    const QString control = dir.filePath(QStringLiteral("【CONTROL】.ini"));
    const QList<Server> publicServers = TimeServers::read(control);
    // The temporary folder has no control file, so the fallback list applies: 14 hosts under
    // .nist.gov, all on port 13.
    EXPECT_EQ(publicServers.size(), 14);
    for (const Server& s : publicServers) {
        EXPECT_TRUE(s.host.endsWith(QLatin1String(".nist.gov"))) << s.host.toStdString();
        EXPECT_EQ(s.port, 13);
    }

    IniFile ini;
    ini.setPath(control);
    // Once the key holds a bare address, only that server is asked, on port 13.
    ini.writeString(TimeServers::kSection, TimeServers::kKey, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(TimeServers::read(control), (QList<Server>{{"10.0.0.5", 13}}));
}

} // namespace
} // namespace tov
