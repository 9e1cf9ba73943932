/*
 * Tests the media scheduler through StationDay: tasks with a name, start and end text and media,
 * media durations and control ini settings are laid out, the station is loaded at a time of day
 * and the clock is run forward. Results are read from the plays and start changes, the running
 * task's texts, the queue count, the status lines, the message log and the main volume. The cases
 * cover the five-second start window, resuming at start-up, log lines, the fade-out, table order,
 * replacement, ends past midnight, working hours, the status texts, the item count and task files
 * with nothing to play.
 */
#include "tests/schedule/station_day.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <sys/stat.h>

using namespace tov;
using tov::testing::StationDay;

namespace {

// Parses "HH:mm:ss"; a malformed text gives an invalid QTime.
QTime at(const char* hhmmss) { return QTime::fromString(QString::fromLatin1(hhmmss), QStringLiteral("HH:mm:ss")); }

// The tick takes a start within five seconds; a start-up later in the window resumes the task.
TEST(MediaScheduler, aTaskStartsWithinFiveSecondsOfItsStartOrWhenTheStationStartsInItsWindow)
{
    struct Case {
        const char* loadedAt;
        QStringList expected; // changes of the running task's start text
    } cases[] = {
        {"08:59:50", {"09:00:01 09:00:00", "09:00:11 -"}},
        {"09:00:04", {"09:00:04 09:00:00", "09:00:11 -"}},
        {"09:00:05", {"09:00:05 09:00:00", "09:00:11 -"}},
        {"09:00:06", {"09:00:06 09:00:00", "09:00:11 -"}}, // resumed by the start-up
        {"09:00:10", {}},                                   // its window is over
    };
    // Loaded at 08:59:50 the task starts at the 09:00:01 tick; loaded from 09:00:04 to 09:00:06 it
    // starts at load; at 09:00:10, its end, it does not start.
    for (const Case& c : cases) {
        StationDay day;
        day.addTask({"早间新闻", "09:00:00", "09:00:10", {"a.mp3", "b.mp3"}});
        day.media(QStringLiteral("a.mp3"), 60);
        day.loadAt(at(c.loadedAt));
        QStringList seen;
        // A start made during loadAt comes before startsUntil records, so it is added by hand with
        // the load time.
        if (day.station->running().startText == QLatin1String("09:00:00"))
            seen << QString::fromLatin1(c.loadedAt) + QStringLiteral(" 09:00:00");
        seen << day.startsUntil(at("09:00:30"));
        EXPECT_EQ(seen, c.expected) << c.loadedAt;
    }
}

// A restart after a power cut or an update, inside a task's window, plays the task from its
// first item with its fade-in and says so in the message log; nothing resumes on a stop day
// or outside the working hours.
TEST(MediaScheduler, aStartUpInsideATasksWindowResumesIt)
{
    const QString workSection = QStringLiteral("广告时间选项");
    const struct Case {
        const char* name;
        const char* loadedAt;
        bool stopDay;
        const char* workStart; // nullptr: working hours off
        QStringList plays;     // until 11:00:30
    } cases[] = {
        {"five minutes in", "10:05:00", false, nullptr, {"10:05:00 a.mp3"}},
        {"two seconds before the end", "10:59:58", false, nullptr, {"10:59:58 a.mp3"}},
        {"a stop day", "10:05:00", true, nullptr, {}},
        {"before the working hours", "10:05:00", false, "10:30:00", {}},
    };
    for (const Case& c : cases) {
        StationDay day;
        day.addTask({"上午", "10:00:00", "11:00:00", {"a.mp3", "b.mp3"}});
        day.media(QStringLiteral("a.mp3"), 7200);
        // Sets the 周一 flag under 复选控制 on the test Monday, which the case expects to keep the task
        // from resuming.
        if (c.stopDay)
            day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("复选控制"), QStringLiteral("周一"), QStringLiteral("1"));
        // Working hours starting 10:30 put a 10:05 start-up outside them.
        if (c.workStart) {
            day.writeIni(QStringLiteral("【CONTROL】.ini"), workSection, QStringLiteral("runPic"), QStringLiteral("1"));
            day.writeIni(QStringLiteral("【CONTROL】.ini"), workSection, QStringLiteral("PicStartTime"), QLatin1String(c.workStart));
            day.writeIni(QStringLiteral("【CONTROL】.ini"), workSection, QStringLiteral("PicEndTime"), QStringLiteral("17:00:00"));
        }
        Station& station = day.loadAt(at(c.loadedAt));
        // A resume shows together as the running start text, a 续播 log line and a fade-in.
        const bool resumed = !c.plays.isEmpty();
        EXPECT_EQ(station.running().startText, resumed ? QStringLiteral("10:00:00") : QString()) << c.name;
        EXPECT_EQ(station.log().text().contains(QStringLiteral("影音任务“上午”续播")), resumed) << c.name;
        EXPECT_EQ(station.mainVolume().fadingIn(), resumed) << c.name;
        day.runTo(at("11:00:30"));
        EXPECT_EQ(day.plays(), c.plays) << c.name;
        // Resumed or not, the task is gone by 11:00:30.
        EXPECT_TRUE(station.running().startText.isEmpty()) << c.name << ": the task ends at 11:00 as usual";
    }
}

// Each start of a task writes one line to the play log with its time and window, so the
// console tells what started when; a resumed task has its 续播 line only, and a task with
// nothing to play starts nothing and writes no start line.
TEST(MediaScheduler, aTaskStartWritesOneLineToThePlayLog)
{
    // The expected start lines carry the log time, the task name and, for a start on time, its
    // window; a resume writes only the 续播 line.
    const struct Case {
        const char* name;
        const char* loadedAt;
        QStringList media;
        QStringList lines; // the log's start lines, until 09:00:30
    } cases[] = {
        {"on time", "08:59:50", {"a.mp3"}, {"[2026-12-14 09:00:01]影音任务“早间新闻”开始播放，时间范围09:00:00-09:00:20"}},
        {"resumed", "09:00:08", {"a.mp3"}, {"[2026-12-14 09:00:08]影音任务“早间新闻”续播"}},
        {"nothing to play", "08:59:50", {}, {}},
    };
    for (const Case& c : cases) {
        StationDay day;
        day.addTask({"早间新闻", "09:00:00", "09:00:20", c.media});
        day.media(QStringLiteral("a.mp3"), 60);
        Station& station = day.loadAt(at(c.loadedAt));
        day.runTo(at("09:00:30"));
        QStringList lines;
        // Keeps only start and resume lines, so other log output does not disturb the comparison.
        for (const QString& line : station.log().text().split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("开始播放")) || line.contains(QStringLiteral("续播")))
                lines << line;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(MediaScheduler, theVolumeFadesOutSixSecondsBeforeTheEnd)
{
    StationDay day;
    // The task ends at 09:00:10, so the fade-out is due from 09:00:04.
    day.addTask({"早间新闻", "09:00:00", "09:00:10", {"a.mp3"}, "循环", "60"});
    day.media(QStringLiteral("a.mp3"), 60);
    Station& station = day.loadAt(at("08:59:50"));

    day.runTo(at("09:00:03"));
    EXPECT_FALSE(station.mainVolume().fadingOut());
    EXPECT_TRUE(station.mainVolume().fadingIn());
    day.runTo(at("09:00:04"));
    // The fade-in stops when the fade-out begins.
    EXPECT_TRUE(station.mainVolume().fadingOut());
    EXPECT_FALSE(station.mainVolume().fadingIn());
    const int atFadeStart = station.mainPlayer().volume();
    day.runTo(at("09:00:05"));
    // One second into the fade the player's volume is already below its level at the start of the
    // fade.
    EXPECT_LT(station.mainPlayer().volume(), atFadeStart);

    day.runTo(at("09:00:11"));
    EXPECT_EQ(station.queue().count(), 0) << "the end empties the play list";
    EXPECT_EQ(station.mainVolume().sliderValue(), 50);
    // After the end the slider is back at 50 and the end text is cleared.
    EXPECT_TRUE(station.running().endText.isEmpty());
}

TEST(MediaScheduler, tasksStartInTableOrderAndTheLaterTakesOver)
{
    struct Case {
        const char* name;
        QList<StationDay::Task> tasks;
        QStringList plays;
    } cases[] = {
        {"the same start text plays only the first task",
         {{"甲", "09:00:00", "09:30:00", {"a.mp3"}}, {"乙", "09:00:00", "09:30:00", {"b.mp3"}}},
         {"09:00:01 a.mp3"}},
        {"starts two seconds apart both qualify again until the first is too old",
         {{"甲", "09:00:00", "09:30:00", {"a.mp3"}}, {"乙", "09:00:02", "09:30:00", {"b.mp3"}}},
         {"09:00:01 a.mp3", "09:00:03 b.mp3", "09:00:04 a.mp3", "09:00:04 b.mp3", "09:00:05 a.mp3",
          "09:00:05 b.mp3"}},
    };
    for (const Case& c : cases) {
        StationDay day;
        for (const StationDay::Task& t : c.tasks)
            day.addTask(t);
        day.media(QStringLiteral("a.mp3"), 600);
        day.media(QStringLiteral("b.mp3"), 600);
        day.loadAt(at("08:59:00"));
        day.runTo(at("09:00:20"));
        EXPECT_EQ(day.plays(), c.plays) << c.name;
    }
}

// The second task starts while the first runs and takes over; the first task's 11:00 end then
// changes nothing, and the second ends at the tick after 11:30:00.
TEST(MediaScheduler, aNewTaskReplacesTheRunningOneWhoseEndThenPassesUnnoticed)
{
    StationDay day;
    day.addTask({"长节目", "09:00:00", "11:00:00", {"a.mp3"}});
    day.addTask({"插入节目", "10:00:00", "11:30:00", {"b.mp3"}});
    day.media(QStringLiteral("a.mp3"), 7200);
    day.media(QStringLiteral("b.mp3"), 7200);
    Station& station = day.loadAt(at("08:59:00"));

    day.runTo(at("10:00:30"));
    EXPECT_EQ(day.plays(), (QStringList{"09:00:01 a.mp3", "10:00:01 b.mp3"}));
    day.runTo(at("11:00:30"));
    EXPECT_EQ(station.running().startText, QStringLiteral("10:00:00"));
    // The second task's single item is still queued after the first task's end.
    EXPECT_EQ(station.queue().count(), 1);
    day.runTo(at("11:30:00"));
    EXPECT_EQ(station.running().startText, QStringLiteral("10:00:00"));
    day.runTo(at("11:30:01"));
    EXPECT_TRUE(station.running().startText.isEmpty());
}

TEST(MediaScheduler, aTaskEndingBeforeItsStartEndsTheNextDay)
{
    StationDay day(QDateTime(QDate(2026, 12, 14), QTime(21, 0)));
    // An end before the start is read as the next day's 02:00.
    day.addTask({"夜间", "22:00:00", "02:00:00", {"a.mp3"}});
    day.media(QStringLiteral("a.mp3"), 3600);
    Station& station = day.loadAt(at("21:59:00"));

    day.runTo(at("22:00:02"));
    ASSERT_EQ(station.running().startText, QStringLiteral("22:00:00"));
    // The end text holds through 02:00:00 and clears, with the queue, at the next second.
    day.runToNext(at("02:00:00"));
    EXPECT_EQ(station.running().endText, QStringLiteral("02:00:00"));
    day.clock.advanceBy(1000);
    EXPECT_TRUE(station.running().endText.isEmpty());
    EXPECT_EQ(station.queue().count(), 0);
}

TEST(MediaScheduler, theEndOfTheWorkingHoursStopsARunningTaskWithoutItsEnd)
{
    StationDay day(QDateTime(QDate(2026, 12, 14), QTime(16, 0)));
    // Working hours 09:00 to 17:30, cutting a task that runs to 18:00.
    day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("广告时间选项"), QStringLiteral("runPic"), QStringLiteral("1"));
    day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("广告时间选项"), QStringLiteral("PicStartTime"), QStringLiteral("09:00:00"));
    day.writeIni(QStringLiteral("【CONTROL】.ini"), QStringLiteral("广告时间选项"), QStringLiteral("PicEndTime"), QStringLiteral("17:30:00"));
    day.addTask({"下午", "17:00:00", "18:00:00", {"a.mp3"}});
    day.media(QStringLiteral("a.mp3"), 7200);
    Station& station = day.loadAt(at("16:59:00"));

    day.runTo(at("17:30:00"));
    EXPECT_TRUE(station.schedule().workingDay.working());
    EXPECT_EQ(station.running().startText, QStringLiteral("17:00:00"));
    day.runTo(at("17:30:01"));
    EXPECT_FALSE(station.schedule().workingDay.working());
    // Leaving the working hours stops the scheduler's ticking as well as the task, and the media
    // status tells why.
    EXPECT_FALSE(station.schedule().scheduler.ticking());
    EXPECT_TRUE(station.running().startText.isEmpty());
    EXPECT_EQ(station.queue().count(), 0);
    EXPECT_EQ(station.status().text(StatusLine::kMedia), QStringLiteral("不在工作时段内"));
    EXPECT_EQ(station.mainVolume().sliderValue(), 50) << "stopped without the end procedure";

    // The next morning's rules (applied at midnight by the clock tick) let it start again.
    day.runToNext(at("00:00:00"));
    // Reloads the tasks and applies today's working hours by hand, as the clock tick would at
    // midnight, so the scheduler ticks again.
    station.schedule().tasks.load(false);
    station.schedule().workingDay.applyToday();
    day.runTo(at("17:00:01"));
    EXPECT_EQ(station.running().startText, QStringLiteral("17:00:00"));
}

TEST(MediaScheduler, statusTellsTheNextTaskUntilTheLastHasStarted)
{
    StationDay day;
    // The task name's trailing blank does not appear in the status text.
    day.addTask({"午间 ", "12:00:00", "12:30:00", {"a.mp3"}}); // blanks around a value are not read
    day.media(QStringLiteral("a.mp3"), 600);
    Station& station = day.loadAt(at("11:00:00"));

    day.runTo(at("11:00:01"));
    // Before the only task the media line names its start as hh:mm and its name; once it has
    // started the line says the day's tasks are done.
    EXPECT_EQ(station.status().text(StatusLine::kMedia), QStringLiteral("稍后影音 12:00,午间"));
    EXPECT_EQ(station.status().text(StatusLine::kWorkingHours), QStringLiteral("工作时段为24小时"));
    EXPECT_EQ(station.status().text(StatusLine::kShutdown), QStringLiteral("未启用定时关机"));
    day.runTo(at("12:00:02"));
    EXPECT_EQ(station.status().text(StatusLine::kMedia), QStringLiteral("影音定时节目今天已经播完"));
    EXPECT_EQ(station.status().text(StatusLine::kCaption), QStringLiteral("正在播放：午间"));
}

TEST(MediaScheduler, theItemCountEndsTheTaskAtTheTickAfterTheLastCountedItem)
{
    StationDay day;
    // Two 10-second items, so items end about every 11 s with the one-second gap.
    day.addTask({"三首", "09:00:00", "10:00:00", {"a.mp3", "b.mp3"}, "循环", "60", "每天", "1", "3"});
    day.media(QStringLiteral("a.mp3"), 10);
    day.media(QStringLiteral("b.mp3"), 10);
    Station& station = day.loadAt(at("08:59:00"));

    day.runTo(at("09:00:50"));
    // Items end at :11, :22 and :33, each next item starting 1 s after an end. The third end
    // sets the task's end to that moment (:34); the next item has begun when the tick of :35
    // ends the task.
    EXPECT_EQ(day.plays(), (QStringList{"09:00:01 a.mp3", "09:00:12 b.mp3", "09:00:23 a.mp3", "09:00:34 b.mp3"}));
    EXPECT_TRUE(station.running().startText.isEmpty());
    EXPECT_EQ(station.queue().count(), 0);
}

} // namespace

// A task whose own file gives nothing to play does not hold the slot with "正在播放": it is
// logged once and the station stays idle (or shows advertising) as without a task.
TEST(MediaScheduler, aTaskWithoutAnythingToPlayLeavesTheSlotAndIsLoggedOnce)
{
    // Each case puts something other than a readable task file where the task's own ini lies.
    const struct {
        const char* what;
        std::function<void(const QString& file)> lay;
    } cases[] = {
        {"no file", [](const QString& file) { QFile::remove(file); }},
        {"an empty file", [](const QString& file) { QFile f(file); f.open(QIODevice::WriteOnly | QIODevice::Truncate); }},
        {"a folder", [](const QString& file) { QFile::remove(file); QDir().mkpath(file); }},
        {"a FIFO", [](const QString& file) { QFile::remove(file); ::mkfifo(QFile::encodeName(file).constData(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StationDay day;
        day.addTask({"早间", "09:00:00", "10:00:00", {"a.mp3"}});
        // Applied after addTask has written the file, so each case overwrites or removes it.
        c.lay(day.file(QStringLiteral("早间.ini")));
        Station& station = day.loadAt(at("08:59:00"));
        // Log text up to load, so only the lines added while running are counted.
        const QString logBefore = station.log().text();

        day.runTo(at("09:30:00"));
        EXPECT_NE(station.status().text(StatusLine::kCaption), QStringLiteral("正在播放：早间"));
        EXPECT_EQ(station.queue().count(), 0);
        EXPECT_FALSE(station.displayParts().display.playbackWindowVisible());
        const QStringList added = station.log().text().mid(logBefore.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly one of the new lines names the task, so the failure is not repeated at each
        // tick.
        EXPECT_EQ(added.filter(QStringLiteral("早间")).size(), 1) << added.join(u'\n').toStdString();
    }
}
