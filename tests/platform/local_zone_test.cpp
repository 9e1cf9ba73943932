/*
 * Tests pinLocalZone and LocalZoneWatch on a temporary link that stands in for the system zone
 * link. pinLocalZone points TZ at the link only when TZ is unset and the link exists. While a
 * watch lives, a change of the link's target shows in local time. KeptTz puts TZ back after each
 * test.
 */
#include "platform/linux_local_zone.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>

namespace tov::platform {
namespace {

const QString kZones = QStringLiteral("/usr/share/zoneinfo/");

// TZ as the test found it, put back when the test ends.
class KeptTz {
public:
    // Whether TZ was set is kept apart from its value, so an unset TZ is restored as unset and not
    // as empty.
    KeptTz() : set_(qEnvironmentVariableIsSet("TZ")), value_(qgetenv("TZ")) {}
    ~KeptTz()
    {
        if (set_)
            qputenv("TZ", value_);
        else
            qunsetenv("TZ");
        // The C library reads TZ again only through tzset, so restoring the variable alone would
        // leave the old zone in force.
        tzset();
    }

private:
    bool set_;
    QByteArray value_;
};

// Replaces the link in one step, as a change of the system's zone does.
bool pointLink(const QString& link, const QString& zone)
{
    const QString fresh = link + QStringLiteral(".new");
    // The link is made under a side name and then renamed over the old one, so the path always
    // names some zone.
    return QFile::link(kZones + zone, fresh) && std::rename(qPrintable(fresh), qPrintable(link)) == 0;
}

int offsetHours()
{
    // Uses one fixed instant, so the expected offsets of 8 and -5 do not depend on when the test
    // runs.
    return QDateTime::fromSecsSinceEpoch(1'765'000'000, Qt::UTC).toLocalTime().offsetFromUtc() / 3600;
}

TEST(LocalZone, aPinnedZoneFollowsTheLinkToANewZone)
{
    if (!QFile::exists(kZones + QStringLiteral("Asia/Shanghai")) || !QFile::exists(kZones + QStringLiteral("America/New_York")))
        GTEST_SKIP() << "needs the time zone data";
    const KeptTz kept;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("localtime"));
    ASSERT_TRUE(pointLink(link, QStringLiteral("Asia/Shanghai")));
    qunsetenv("TZ");
    ASSERT_TRUE(pinLocalZone(link));
    // The leading colon followed by a path makes the C library read that file as the zone.
    EXPECT_EQ(qgetenv("TZ"), ':' + QFile::encodeName(link));
    const LocalZoneWatch watch(link);
    EXPECT_EQ(offsetHours(), 8);

    ASSERT_TRUE(pointLink(link, QStringLiteral("America/New_York")));
    // The watch needs time to notice the new target, so the offset is polled for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([] { return offsetHours() == -5; }, 5000)) << offsetHours();
    ASSERT_TRUE(pointLink(link, QStringLiteral("Asia/Shanghai")));
    EXPECT_TRUE(QTest::qWaitFor([] { return offsetHours() == 8; }, 5000)) << "and back";
}

TEST(LocalZone, aZoneTheUserChoseOrAMissingFileStaysAsItIs)
{
    const KeptTz kept;
    qputenv("TZ", "UTC");
    // A TZ the user set is kept even though the link exists.
    EXPECT_FALSE(pinLocalZone(QStringLiteral("/etc/localtime")));
    EXPECT_EQ(qgetenv("TZ"), "UTC");
    qunsetenv("TZ");
    EXPECT_FALSE(pinLocalZone(QStringLiteral("/nowhere/localtime")));
    EXPECT_FALSE(qEnvironmentVariableIsSet("TZ"));
}

} // namespace
} // namespace tov::platform
