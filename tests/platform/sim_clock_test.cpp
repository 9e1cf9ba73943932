/*
 * Exercises SimClock, a clock moved by hand that fires the Timers it creates at simulated times.
 * Each test builds a clock at a fixed morning and creates timers owned by a QObject. It records
 * each timeout with the clock's time at firing and drives time with advanceBy, runUntil or setNow.
 * The cases cover firing order, timers armed inside handlers, restart and stop, and per-second
 * ticks aligned to wall seconds. They also cover deletion during a handler, timers left after
 * their clock is gone, and how setting the clock treats intervals versus second ticks.
 */
#include "platform/sim_clock.h"

#include <gtest/gtest.h>

#include <QStringList>

using tov::platform::SimClock;
using tov::platform::Timer;

namespace {

const QDateTime kMorning = QDateTime::fromString(QStringLiteral("2026-12-14 09:00:00"), Qt::ISODate);

// Records "name@hh:mm:ss.zzz" for every timeout.
struct Recorder {
    // Held by reference, so a Recorder must not outlive its clock.
    SimClock& clock;
    QStringList fired;
    void watch(Timer* t)
    {
        // The timer is the context object, so the connection goes away when the timer is deleted.
        QObject::connect(t, &Timer::timeout, t, [this, t] {
            fired << t->name() + QLatin1Char('@') + clock.now().toString(QStringLiteral("HH:mm:ss.zzz"));
        });
    }
};

TEST(SimClock, firesTimersInDeadlineOrderWithTiesInArmingOrder)
{
    SimClock clock(kMorning);
    QObject owner;
    Recorder rec{clock, {}};
    Timer* slow = clock.createTimer(QStringLiteral("slow"), 300, &owner);
    Timer* fast = clock.createTimer(QStringLiteral("fast"), 100, &owner);
    Timer* alsoSlow = clock.createTimer(QStringLiteral("alsoSlow"), 300, &owner);
    for (Timer* t : {slow, fast, alsoSlow})
        rec.watch(t);
    // Arming order decides that slow fires before alsoSlow at their shared 300 ms deadline.
    slow->start();
    fast->start();
    alsoSlow->start();

    clock.advanceBy(300);

    // fast repeats every 100 ms and fires three times; at 300 ms it comes last because its third
    // deadline was armed at 200 ms, after the other two.
    EXPECT_EQ(rec.fired, (QStringList{"fast@09:00:00.100", "fast@09:00:00.200", "slow@09:00:00.300",
                                      "alsoSlow@09:00:00.300", "fast@09:00:00.300"}));
    EXPECT_EQ(clock.now(), kMorning.addMSecs(300));
}

TEST(SimClock, timerStartedByAHandlerFiresInTheSameAdvance)
{
    SimClock clock(kMorning);
    QObject owner;
    Recorder rec{clock, {}};
    Timer* first = clock.createSingleShot(QStringLiteral("first"), 1000, &owner);
    Timer* second = clock.createSingleShot(QStringLiteral("second"), 500, &owner);
    rec.watch(first);
    rec.watch(second);
    // second is started at 1000 ms from first's handler, so its deadline of 1500 ms still falls
    // inside the 2000 ms advance.
    QObject::connect(first, &Timer::timeout, second, [second] { second->start(); });
    first->start();

    clock.advanceBy(2000);

    EXPECT_EQ(rec.fired, (QStringList{"first@09:00:01.000", "second@09:00:01.500"}));
    // Single-shot timers are inactive once they have fired.
    EXPECT_FALSE(first->isActive());
    EXPECT_FALSE(second->isActive());
}

TEST(SimClock, stopAndRestartMoveTheDeadline)
{
    SimClock clock(kMorning);
    QObject owner;
    Recorder rec{clock, {}};
    Timer* t = clock.createTimer(QStringLiteral("t"), 1000, &owner);
    rec.watch(t);
    t->start();
    clock.advanceBy(600);
    t->start(); // restarts from now
    // The restarted deadline is 600 + 1000 = 1600 ms, so nothing has fired by 1500 ms.
    clock.advanceBy(900);
    EXPECT_TRUE(rec.fired.isEmpty());
    clock.advanceBy(100);
    EXPECT_EQ(rec.fired, QStringList{"t@09:00:01.600"});
    t->stop();
    // After stop, even a long advance brings no further timeout.
    clock.advanceBy(5000);
    EXPECT_EQ(rec.fired.size(), 1);
}

TEST(SimClock, secondTickSeesEverySecondOfADay)
{
    // Starting 250 ms past a whole second shows ticks land on wall seconds rather than 1000 ms
    // after start.
    SimClock clock(kMorning.addMSecs(250));
    QObject owner;
    Timer* tick = clock.createTimer(QStringLiteral("tick"), 1000, &owner, Timer::Kind::SecondTick);
    QList<qint64> seen;
    QObject::connect(tick, &Timer::timeout, &owner, [&] { seen << clock.nowMs(); });
    tick->start();

    clock.advanceBy(24LL * 3600 * 1000);

    // One tick per second over 24 hours is 86400 timeouts, the first at 09:00:01.
    ASSERT_EQ(seen.size(), 24 * 3600);
    EXPECT_EQ(seen.first(), kMorning.addSecs(1).toMSecsSinceEpoch());
    for (int i = 1; i < seen.size(); ++i)
        ASSERT_EQ(seen[i] - seen[i - 1], 1000) << "at tick " << i;
}

TEST(SimClock, secondTickStartedOnABoundaryFiresAtOnce)
{
    SimClock clock(kMorning);
    QObject owner;
    Recorder rec{clock, {}};
    Timer* tick = clock.createTimer(QStringLiteral("tick"), 1000, &owner, Timer::Kind::SecondTick);
    rec.watch(tick);
    // Started exactly on a whole second, the first tick is due at the current time and fires
    // within the advance, then again at 1000 ms.
    tick->start();
    clock.advanceBy(1000);
    EXPECT_EQ(rec.fired, (QStringList{"tick@09:00:00.000", "tick@09:00:01.000"}));
}

TEST(SimClock, aTimerDeletedByItsOwnHandlerIsSafe)
{
    SimClock clock(kMorning);
    auto* owner = new QObject;
    Timer* t = clock.createTimer(QStringLiteral("t"), 100, owner);
    int fired = 0;
    QObject::connect(t, &Timer::timeout, [&] {
        ++fired;
        // Deleting owner deletes t during its own timeout; the repeating timer must not fire
        // again.
        delete owner;
    });
    t->start();
    clock.advanceBy(1000);
    EXPECT_EQ(fired, 1);
}

TEST(SimClock, timersOutliveTheirClockHarmlessly)
{
    QObject owner;
    Timer* t = nullptr;
    {
        SimClock clock(kMorning);
        t = clock.createTimer(QStringLiteral("t"), 100, &owner);
        t->start();
    }
    // The clock is gone, so start has nothing to arm and the timer stays inactive.
    t->start();
    EXPECT_FALSE(t->isActive());
}

// Setting the clock moves the wall time only: an interval runs on from where it was, a second
// tick lands on the new seconds, and runUntil speaks of the new wall time.
TEST(SimClock, settingTheClockKeepsIntervalsAndRealignsSecondTicks)
{
    SimClock clock(kMorning);
    QObject owner;
    Recorder rec{clock, {}};
    Timer* interval = clock.createSingleShot(QStringLiteral("deadline"), 10000, &owner);
    Timer* tick = clock.createTimer(QStringLiteral("tick"), 1000, &owner, Timer::Kind::SecondTick);
    rec.watch(interval);
    rec.watch(tick);
    interval->start();
    clock.advanceBy(2500);
    tick->start(); // due at 09:00:03

    // At this moment the deadline has 7500 ms left and the tick 500 ms; both remaining spans are
    // measured from the new time.
    clock.setNow(kMorning.addSecs(3600).addMSecs(400)); // 10:00:00.400
    EXPECT_EQ(clock.now(), kMorning.addSecs(3600).addMSecs(400));
    clock.advanceBy(2000);
    // The tick already armed comes once where it was due, 0.5 s on; then on the new seconds.
    EXPECT_EQ(rec.fired, (QStringList{"tick@10:00:00.900", "tick@10:00:01.000", "tick@10:00:02.000"}));

    rec.fired.clear();
    // runUntil takes a wall time in the new setting: 10:00:08.500 is 8100 ms after the jump.
    clock.runUntil(kMorning.addSecs(3600).addMSecs(8500));
    // 7500 ms remaining from 10:00:00.400 gives 10:00:07.900.
    EXPECT_EQ(rec.fired.filter(QStringLiteral("deadline")), QStringList{"deadline@10:00:07.900"})
        << "10 s after it started, whatever the wall clock says";
    EXPECT_EQ(clock.now(), kMorning.addSecs(3600).addMSecs(8500));
}

} // namespace
