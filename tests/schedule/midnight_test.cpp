/*
 * Runs a station across midnight on the simulated clock and checks that the day change happens
 * once, whether the time the station reads passes 00:00:00 normally or jumps past it.
 * CorrectedClock wraps the SimClock so the station reads time shifted by shiftMs while its timers
 * keep firing on simulated time. Four cases pair a day that does or does not stop work with a jump
 * of 0 or 2500 ms.
 */
#include "tests/clock/clock_station.h"

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

// The system clock as a correction leaves it: simulated time shifted by what the test sets.
class CorrectedClock final : public platform::Clock {
public:
    explicit CorrectedClock(platform::SimClock& sim) : sim_(sim) {}
    // At simulated 23:59:59.5 with a shift of 2500 the station reads 00:00:02, so no tick shows
    // midnight itself.
    QDateTime now() const override { return sim_.now().addMSecs(shiftMs); }
    platform::Timer* createTimer(const QString& name, int intervalMs, QObject* parent,
                                 platform::Timer::Kind kind) override
    {
        // Timers come from the SimClock, so they fire on simulated time and ignore the shift.
        return sim_.createTimer(name, intervalMs, parent, kind);
    }
    qint64 shiftMs = 0;

private:
    platform::SimClock& sim_;
};

struct MidnightCase {
    const char* name;
    bool tuesdayStops;
    qint64 clockJumpMs; // the clock jumps forward at 23:59:59.5, past 00:00:00
};

class Midnight : public ::testing::TestWithParam<MidnightCase> {};

// The new day applies the calendar rules and reloads today's tasks exactly once, even when no
// tick ever shows 00:00:00.
TEST_P(Midnight, newDayAppliesTheRulesOnce)
{
    const MidnightCase& c = GetParam();
    ClockStation day(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 40))); // a Monday
    day.option("周二", c.tuesdayStops);
    // The task is due only on 二, so Monday's todayList is empty and Tuesday's holds it.
    day.addTask({QStringLiteral("Tuesday"), QStringLiteral("09:00:00"), QStringLiteral("10:00:00"),
                 {QStringLiteral("a.mp3")}, QStringLiteral("循环"), QStringLiteral("60"), QStringLiteral("二")});
    CorrectedClock clock(day.clock);
    platform::Platform shifted{clock, day.dialogs, day.system, day.trace, day.players, day.speech};
    Station station(shifted, DataFolder(day.dir.path()), true);
    int reloads = 0;
    QObject::connect(&station.schedule().tasks, &MediaTaskStore::loaded, [&] { ++reloads; });
    station.start();
    day.clock.runUntil(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, 500)));
    ASSERT_TRUE(station.schedule().scheduler.ticking());
    ASSERT_TRUE(station.schedule().tasks.todayList().isEmpty());
    // Reset so only reloads caused by the day change are counted.
    reloads = 0;

    // Set half a second before midnight, so the jump lands across the day boundary.
    clock.shiftMs = c.clockJumpMs;
    day.clock.runUntil(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 20)));

    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(station.schedule().tasks.todayList().size(), 1);
    EXPECT_EQ(station.schedule().scheduler.ticking(), !c.tuesdayStops);
    EXPECT_EQ(station.status().text(StatusLine::kMedia) == QStringLiteral("不在工作时段内"), c.tuesdayStops);
}

INSTANTIATE_TEST_SUITE_P(ClockTick, Midnight,
                         ::testing::Values(MidnightCase{"workingDay", false, 0}, MidnightCase{"stopDay", true, 0},
                                           MidnightCase{"stopDayAfterAClockJump", true, 2500},
                                           MidnightCase{"workingDayAfterAClockJump", false, 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tov::testing
