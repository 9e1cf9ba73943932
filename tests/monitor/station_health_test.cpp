/*
 * Runs a simulated station with its monitor on a system-chosen loopback port and scrapes it at
 * chosen moments of the day. samplesOf turns each scrape into a map from sample names to values.
 * The tests follow a morning task with a missing and a broken item through the played, failed and
 * running-item samples. They also cover the working reason, network time results, and a station
 * whose monitor is off or cannot bind its port.
 */
#include "tests/advertising/advertising_station.h"
#include "tests/monitor/scrape.h"
#include "tests/qt_printers.h"

#include <QStorageInfo>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// The samples of a scrape as "name{labels}" -> value.
QMap<QString, double> samplesOf(const QByteArray& body)
{
    // Comment and blank lines are skipped. The value follows the last space, so a label value
    // holding a space stays in the key.
    QMap<QString, double> samples;
    for (const QByteArray& line : body.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.lastIndexOf(' ');
        samples.insert(QString::fromUtf8(line.left(space)), line.mid(space + 1).toDouble());
    }
    return samples;
}

// A station whose monitor listens on a free loopback port.
struct MonitoredDay : AdvertisingStation {
    // Port 0 lets the system pick a port, which scraped() reads from the endpoint.
    MonitoredDay()
    {
        writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("monitor"), QStringLiteral("enabled"), QStringLiteral("1"));
        writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("monitor"), QStringLiteral("port"), QStringLiteral("0"));
    }
    QMap<QString, double> scraped()
    {
        // The endpoint is null when the monitor did not start, and then an empty map is returned.
        const MetricsEndpoint* endpoint = station->monitor().endpoint();
        return endpoint ? samplesOf(scrape(endpoint->port()).body) : QMap<QString, double>();
    }
};

TEST(StationHealth, itemsPlayedAndFailedPerKindTheRunningItemAndTheNextTask)
{
    MonitoredDay day;
    day.media(QStringLiteral("a.mp3"), 8);
    day.media(QStringLiteral("c.mp3"), 60);
    day.addTask({.name = "早间", .start = "09:00:00", .end = "09:00:30", .media = {"a.mp3", "gone.mp3", "broken.mp3", "c.mp3"}});
    day.addTask({.name = "午间", .start = "12:00:00", .end = "12:10:00", .media = {"a.mp3"}, .mode = "顺序"});
    QFile::remove(day.file(QStringLiteral("gone.mp3")));
    // broken.mp3 keeps its file but gets no duration entry; together with the removed gone.mp3 it
    // gives the two failures.
    day.durations.remove(day.file(QStringLiteral("broken.mp3")));
    day.loadAt(QTime(8, 59, 50));
    ASSERT_NE(day.station->monitor().endpoint(), nullptr);

    // By 09:00:20 a.mp3 has finished, gone.mp3 and broken.mp3 have failed, and c.mp3 is playing.
    day.runTo(QTime(9, 0, 20));
    QMap<QString, double> now = day.scraped();
    EXPECT_EQ(now.value("tovplayer_up"), 1);
    EXPECT_EQ(now.value("tovplayer_build_info{version=\"1.0.0\"}"), 1);
    EXPECT_EQ(now.value("tovplayer_working{reason=\"working_hours\"}"), 1);
    EXPECT_EQ(now.value("tovplayer_running_item{kind=\"影音任务\",task=\"早间\"}"), 1);
    EXPECT_EQ(now.value("tovplayer_items_played_total{kind=\"影音任务\"}"), 1);
    EXPECT_EQ(now.value("tovplayer_items_failed_total{kind=\"影音任务\"}"), 2);
    // The next task's start is given as unix seconds of 12:00 on the simulated day.
    EXPECT_EQ(now.value("tovplayer_next_task_start_seconds"),
              QDateTime(QDate(2026, 12, 14), QTime(12, 0)).toSecsSinceEpoch());
    const double free = QStorageInfo(day.dir.path()).bytesAvailable();
    // Free space is read at nearly the same time as the scrape, so a 64 MiB margin allows for
    // other disk use in between.
    EXPECT_NEAR(now.value("tovplayer_data_folder_free_bytes"), free, 64.0 * 1024 * 1024);

    day.runTo(QTime(9, 1));
    now = day.scraped();
    EXPECT_EQ(now.value("tovplayer_items_played_total{kind=\"影音任务\"}"), 2); // c.mp3 cut by the task's end
    // With nothing playing, no running-item sample is written at all, rather than one with value
    // 0.
    for (const QString& key : now.keys())
        EXPECT_FALSE(key.startsWith("tovplayer_running_item")) << key.toStdString();

    day.runTo(QTime(12, 30));
    now = day.scraped();
    // The midday task plays a.mp3 once more.
    EXPECT_EQ(now.value("tovplayer_items_played_total{kind=\"影音任务\"}"), 3);
    EXPECT_FALSE(now.contains("tovplayer_next_task_start_seconds")); // none left today
}

// The working sample's reason label names the state: value 1 only for working_hours, 0 for
// stop_day or outside_hours.
TEST(StationHealth, stoppedForAStopDayOrOutsideTheWorkingHours)
{
    const struct {
        const char* name;
        std::function<void(MonitoredDay&)> prepare;
        QString sample;
    } cases[] = {
        {"working", [](MonitoredDay&) {}, "tovplayer_working{reason=\"working_hours\"}"},
        {"Monday stops", [](MonitoredDay& d) { d.option(QStringLiteral("周一"), true); },
         "tovplayer_working{reason=\"stop_day\"}"},
        {"after hours",
         [](MonitoredDay& d) { d.workingHours(QStringLiteral("08:00:00"), QStringLiteral("09:00:00")); },
         "tovplayer_working{reason=\"outside_hours\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonitoredDay day;
        c.prepare(day);
        day.loadAt(QTime(10, 0));
        day.runTo(QTime(10, 0, 5));
        const QMap<QString, double> now = day.scraped();
        // On failure every sample name of the scrape is printed, to show which reason was given
        // instead.
        ASSERT_TRUE(now.contains(c.sample)) << QStringList(now.keys()).join(' ').toStdString();
        EXPECT_EQ(now.value(c.sample), c.sample.contains("working_hours") ? 1 : 0);
    }
}

// Each network time result publishes a per-result success sample and the time that result was
// recorded.
TEST(StationHealth, theLastNetworkTimeResult)
{
    MonitoredDay day;
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 2));
    EXPECT_FALSE(day.scraped().contains("tovplayer_net_time_result_seconds")); // none asked yet

    const struct {
        const char* state;
        double success;
    } cases[] = {{"set", 1}, {"failed", 0}, {"synchronised", 1}, {"refused", 0}};
    for (const auto& c : cases) {
        // The request and its result are three simulated seconds apart, and the recorded time must
        // be the result's.
        day.trace.record(QStringLiteral("net_time"), {{"state", "requesting"}});
        day.clock.advanceBy(3000);
        day.trace.record(QStringLiteral("net_time"), {{"state", c.state}});
        const qint64 at = day.clock.now().toSecsSinceEpoch();
        // A further second passes before the scrape, so a time taken at the scrape itself would
        // not equal at.
        day.clock.advanceBy(1000);
        const QMap<QString, double> now = day.scraped();
        // A default of -1 makes a missing sample fail, since every expected value is 0 or 1.
        EXPECT_EQ(now.value(QStringLiteral("tovplayer_net_time_success{result=\"%1\"}").arg(c.state), -1), c.success);
        EXPECT_EQ(now.value("tovplayer_net_time_result_seconds"), at) << c.state;
    }
}

// A StationDay with no monitor section starts no endpoint.
TEST(StationHealth, offByDefaultAndAPortInUseIsOneLogLineWhileTheStationRunsOn)
{
    StationDay plain;
    plain.media(QStringLiteral("a.mp3"), 5);
    plain.addTask({.name = "早间", .start = "09:00:00", .end = "09:10:00", .media = {"a.mp3"}});
    plain.loadAt(QTime(8, 59));
    EXPECT_EQ(plain.station->monitor().endpoint(), nullptr);

    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::LocalHost, 0));
    MonitoredDay day;
    // The port already held by taken makes the monitor fail to bind.
    day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("monitor"), QStringLiteral("port"),
                 QString::number(taken.serverPort()));
    day.media(QStringLiteral("a.mp3"), 5);
    day.addTask({.name = "早间", .start = "09:00:00", .end = "09:10:00", .media = {"a.mp3"}});
    day.loadAt(QTime(8, 59));
    day.runTo(QTime(9, 0, 3));
    EXPECT_EQ(day.station->monitor().endpoint(), nullptr);
    QStringList lines;
    for (const SimStation::Event& e : day.eventsOf(QStringLiteral("log")))
        if (e.fields.value("text").toString().contains(QStringLiteral("监控接口")))
            lines << e.fields.value("text").toString();
    // The failure is logged once, names the port, and the task still plays on time.
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QString::number(taken.serverPort()))) << lines[0].toStdString();
    EXPECT_EQ(day.plays(), QStringList({"09:00:01 a.mp3"}));
}

} // namespace
} // namespace tov::testing
