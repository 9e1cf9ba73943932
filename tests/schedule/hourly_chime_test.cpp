/*
 * Tests HourlyChime: which hours it speaks inside the working hours and how it waits behind an
 * announcement under way. ChimeDay runs a whole station through part of a day and reads the
 * "chime" trace lines. ChimeAfterAnnouncement builds its own HourlyChime on Announcement, a fake
 * speech output that is busy in a set time window. A separate timer at ClockTick's interval feeds
 * it the time, so each tone and spoken text is recorded with the clock time it came at.
 */
#include "tests/clock/clock_station.h"

#include "platform/timer.h"
#include "schedule/hourly_chime.h"
#include "station/seams.h"

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// One day's scenario: the chime option, whether working hours are set and their end, the run from
// and until, and the expected "hh:mm:ss hour" trace lines.
struct DayCase {
    const char* name;
    bool chimeOn;
    bool workingHours;
    QString workEnd;
    QTime from;
    QTime until;
    QStringList chimes; // "hh:mm:ss hour"
};

class ChimeDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(ChimeDay, speaksEachHourInsideTheWorkingHours)
{
    const DayCase& c = GetParam();
    ClockStation day(QDateTime(QDate(2026, 12, 14), c.from));
    day.option("AlarmTell", c.chimeOn);
    // Without working hours no chime is expected at all, as the workingHoursOff case shows.
    if (c.workingHours)
        day.workingHours(QStringLiteral("09:00:00"), c.workEnd);
    day.start();
    day.clock.runUntil(QDateTime(QDate(2026, 12, 14), c.until));
    EXPECT_EQ(day.timesOf(QStringLiteral("chime"), "hour"), c.chimes);
}

// Each chime is traced three seconds after the full hour, from 9 through 17.
const QStringList kNineToFive{"09:00:03 9",  "10:00:03 10", "11:00:03 11", "12:00:03 12", "13:00:03 13",
                              "14:00:03 14", "15:00:03 15", "16:00:03 16", "17:00:03 17"};

// Ending at 17:00 drops the 17 o'clock chime (mid(0, 8) keeps 9 to 16); starting at 10:01 still
// brings the 10 o'clock chime, at 10:01:05.
INSTANTIATE_TEST_SUITE_P(
    HourlyChime, ChimeDay,
    ::testing::Values(DayCase{"endAtHalfPast", true, true, "17:30:00", {8, 58}, {17, 40}, kNineToFive},
                      DayCase{"endOnTheHour", true, true, "17:00:00", {8, 58}, {17, 40}, kNineToFive.mid(0, 8)},
                      DayCase{"optionOff", false, true, "17:30:00", {8, 58}, {17, 40}, {}},
                      DayCase{"workingHoursOff", true, false, "17:30:00", {8, 58}, {17, 40}, {}},
                      DayCase{"startInsideTheFirstMinutes", true, true, "17:30:00", {10, 1}, {11, 5}, {"10:01:05 10", "11:00:03 11"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Midnight is no chime hour even when the working hours take in the whole day.
TEST(HourlyChime, neverAtMidnight)
{
    ClockStation day(QDateTime(QDate(2026, 12, 14), QTime(23, 50)));
    day.option("AlarmTell", true);
    // Working hours spanning the whole day; from 23:50 to 01:10 the only chime is at one o'clock.
    day.workingHours(QStringLiteral("00:00:00"), QStringLiteral("23:59:59"));
    day.start();
    day.clock.runUntil(QDateTime(QDate(2026, 12, 15), QTime(1, 10)));
    EXPECT_EQ(day.timesOf(QStringLiteral("chime"), "hour"), QStringList{"01:00:03 1"});
}

// The speech output as the chime sees it: busy through one announcement, and a record of
// the tone and the words it was given.
class Announcement final : public SpeechSeam {
public:
    // Busy from from to until by the clock's time of day; the times outside that window count as
    // idle.
    Announcement(const platform::Clock& clock, QTime from, QTime until) : clock_(clock), from_(from), until_(until) {}

    QStringList calls;

    void startSpeechTasks(bool) override {}
    void switchSpeechOff() override {}
    // All busy queries come from running(), and idleForChime is its negation, so the chime sees
    // one consistent state.
    bool busy() const override { return running(); }
    bool idleForChime() const override { return !running(); }
    void playChimeTone() override { calls << stamp() + QStringLiteral("tone"); }
    void speakChime(const QString& text) override { calls << stamp() + text; }
    bool announcementInProgress() const override { return running(); }

private:
    bool running() const
    {
        const QTime now = clock_.now().time();
        // Half-open: the until second is already idle, and a window with from after until is never
        // running.
        return from_ <= now && now < until_;
    }
    // Trailing blank so recorded calls read like "10:00:00 tone".
    QString stamp() const { return clock_.now().toString(QStringLiteral("HH:mm:ss ")); }

    // Held by reference: the clock must outlive this object.
    const platform::Clock& clock_;
    QTime from_;
    QTime until_;
};

// One announcement window and the speech calls expected up to 11:10.
struct AnnouncementCase {
    const char* name;
    QTime from;
    QTime until;
    QStringList calls;
};

class ChimeAfterAnnouncement : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(ChimeAfterAnnouncement, waitsAtMostThreeMinutes)
{
    const AnnouncementCase& c = GetParam();
    ClockStation day(QDateTime(QDate(2026, 12, 14), QTime(9, 58)));
    day.option("AlarmTell", true);
    day.workingHours(QStringLiteral("09:00:00"), QStringLiteral("17:30:00"));
    Station& station = day.start();
    Announcement speech(day.clock, c.from, c.until);
    // A second chime on the station's options and trace, but speaking through the fake and given a
    // callback that always returns true.
    HourlyChime chime({station.options(), speech, day.trace, [] { return true; }});
    // Parent of the timer, so the timer is destroyed with it at the end of the test.
    QObject timerOwner;
    platform::Timer* tick = day.clock.createTimer(QStringLiteral("Timer_LCD"), ClockTick::kIntervalMs, &timerOwner);
    // Each timeout hands the chime the current time of day, as the station's own tick would.
    QObject::connect(tick, &platform::Timer::timeout, [&] { chime.tick(day.clock.now().time()); });
    tick->start();

    day.runTo(QTime(11, 10));
    EXPECT_EQ(speech.calls, c.calls);
}

// With no announcement the tone comes on the hour and the words at :03; an announcement ending
// 11:02:30 moves both to that second, still saying 11:00; one ending 11:03:10 drops the 11 o'clock
// chime.
INSTANTIATE_TEST_SUITE_P(
    HourlyChime, ChimeAfterAnnouncement,
    ::testing::Values(
        AnnouncementCase{"none", {12, 0}, {12, 1}, {"10:00:00 tone", "10:00:03 现在是北京时间,10:00整", "11:00:00 tone", "11:00:03 现在是北京时间,11:00整"}},
        AnnouncementCase{"delays",
                         {10, 59, 30},
                         {11, 2, 30},
                         {"10:00:00 tone", "10:00:03 现在是北京时间,10:00整", "11:02:30 tone", "11:02:30 现在是北京时间,11:00整"}},
        AnnouncementCase{"cancels", {10, 59, 30}, {11, 3, 10}, {"10:00:00 tone", "10:00:03 现在是北京时间,10:00整"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tov::testing
