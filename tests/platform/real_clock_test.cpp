#include "platform/real_clock.h"

#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace tov::platform {
namespace {

TEST(RealClock, secondTickAimsJustPastTheNextBoundary)
{
    constexpr int lag = RealClock::kSecondTickLagMs;
    const qint64 base = 1'765'000'000'000; // a whole second
    struct Case {
        int intoSecond;
        int expectedWait;
    } cases[] = {
        {0, lag},               // the current second has not been seen yet
        {lag - 1, 1},           //
        {lag, 1000},            // fired on time: aim for the next second
        {500, 1000 - 500 + lag},
        {999, 1 + lag},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RealClock::msUntilNextSecondTick(base + c.intoSecond), c.expectedWait) << "at ms " << c.intoSecond;
}

// A clock on made-up time, stepped a millisecond at a time, that records which timer fired when.
class SteppedClock : public ::testing::Test {
protected:
    struct Firing {
        QString timer;
        qint64 intoRunMs;
    };

    Timer* timer(const QString& name, int intervalMs, Timer::Kind kind = Timer::Kind::Interval)
    {
        Timer* t = clock.createTimer(name, intervalMs, &owner, kind);
        QObject::connect(t, &Timer::timeout, &owner, [this, t] { fired.push_back({t->name(), mono - startMono}); });
        return t;
    }

    // Calls the clock the way its own wake-up would, every stepMs milliseconds: a step of more
    // than one is an event loop that wakes late.
    void stepTo(qint64 intoRunMs, int stepMs = 1)
    {
        while (mono - startMono < intoRunMs) {
            mono += stepMs;
            clock.fireDueTimers();
        }
    }

    std::vector<qint64> firingsOf(const QString& name) const
    {
        std::vector<qint64> at;
        for (const Firing& f : fired)
            if (f.timer == name)
                at.push_back(f.intoRunMs);
        return at;
    }

    // The run starts 300 ms into a wall-clock second.
    static constexpr qint64 startMono = 7'000'000;
    qint64 mono = startMono;
    qint64 wallMinusMono = 1'765'000'000'300 - startMono;
    RealClock clock{{[this] { return mono; }, [this] { return mono + wallMinusMono; }}};
    QObject owner;
    std::vector<Firing> fired;
};

// Second ticks land 20 ms after each wall-clock second, that is 720 ms, 1720 ms ... into the run.
constexpr qint64 kFirstTick = 1000 - 300 + RealClock::kSecondTickLagMs;

TEST_F(SteppedClock, repeatingTimersOfWholeSecondsFireWithTheSecondTicksInTheOrderTheyFellDue)
{
    timer(QStringLiteral("tick"), 1000, Timer::Kind::SecondTick)->start();
    stepTo(100);
    timer(QStringLiteral("second"), 1000)->start(); // due 1100, 2100 ...
    stepTo(150);
    timer(QStringLiteral("tenSeconds"), 10000)->start(); // due 10150
    stepTo(200);
    timer(QStringLiteral("twoSeconds"), 2000)->start(); // due 2200, 4200 ...
    stepTo(12'000);

    std::vector<qint64> ticks;
    for (qint64 at = kFirstTick; at < 12'000; at += 1000)
        ticks.push_back(at);
    EXPECT_EQ(firingsOf(QStringLiteral("tick")), ticks);
    EXPECT_EQ(firingsOf(QStringLiteral("second")), std::vector<qint64>(ticks.begin() + 1, ticks.end()))
        << "once a second, never before it is due";
    EXPECT_EQ(firingsOf(QStringLiteral("twoSeconds")), (std::vector<qint64>{2720, 4720, 6720, 8720, 10720}));
    EXPECT_EQ(firingsOf(QStringLiteral("tenSeconds")), (std::vector<qint64>{10720}));

    // At 10720 ms: "second" fell due at 10100, "tenSeconds" at 10150, "twoSeconds" at 10200, the tick at 10720.
    std::vector<QString> batch;
    for (const Firing& f : fired)
        if (f.intoRunMs == 10720)
            batch.push_back(f.timer);
    EXPECT_EQ(batch, (std::vector<QString>{QStringLiteral("second"), QStringLiteral("tenSeconds"),
                                           QStringLiteral("twoSeconds"), QStringLiteral("tick")}));
}

TEST_F(SteppedClock, aLateWakeUpKeepsTheCadenceOfAWholeSecondTimer)
{
    timer(QStringLiteral("second"), 1000)->start();
    stepTo(10'000, 45);
    const std::vector<qint64> at = firingsOf(QStringLiteral("second"));
    ASSERT_EQ(at.size(), 9u) << "once in each second after the first";
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], 1000, 45) << i;
}

TEST_F(SteppedClock, otherTimersKeepTheirOwnTime)
{
    struct Case {
        const char* name;
        int intervalMs;
        bool singleShot;
        std::vector<qint64> expected;
    };
    const Case cases[] = {
        {"a fraction of a second", 900, false, {900, 1800, 2700, 3600}},
        {"a second and a half", 1500, false, {1500, 3000}},
        {"once, after a second", 1000, true, {1000}},
        {"once, at once", 0, true, {1}},
    };
    for (const Case& c : cases) {
        Timer* t = timer(QString::fromLatin1(c.name), c.intervalMs);
        t->setSingleShot(c.singleShot);
        t->start();
    }
    stepTo(4000);
    for (const Case& c : cases)
        EXPECT_EQ(firingsOf(QString::fromLatin1(c.name)), c.expected) << c.name;
}

TEST_F(SteppedClock, aHandlerDecidesForTheTimersAfterIt)
{
    Timer* first = timer(QStringLiteral("first"), 1000);
    Timer* stopped = timer(QStringLiteral("stopped"), 1000);
    Timer* started = timer(QStringLiteral("started"), 0);
    started->setSingleShot(true);
    first->start();
    stepTo(1);
    stopped->start();
    QObject::connect(first, &Timer::timeout, &owner, [&] {
        stopped->stop();
        started->start();
    });
    stepTo(kFirstTick + 1000 + 1); // both fall due in the second before
    EXPECT_EQ(firingsOf(QStringLiteral("first")), std::vector<qint64>{kFirstTick + 1000});
    EXPECT_TRUE(firingsOf(QStringLiteral("stopped")).empty()) << "stopped by the handler before it";
    EXPECT_EQ(firingsOf(QStringLiteral("started")), std::vector<qint64>{kFirstTick + 1000 + 1})
        << "started by a handler: on the next call";
}

TEST_F(SteppedClock, aSecondTickShowsNoSecondTwiceWhenTheWallClockGoesBack)
{
    timer(QStringLiteral("tick"), 1000, Timer::Kind::SecondTick)->start();
    stepTo(kFirstTick);
    ASSERT_EQ(firingsOf(QStringLiteral("tick")).size(), 1u);
    wallMinusMono -= 500; // the tick due 1000 ms later now comes 500 ms into the same second
    stepTo(kFirstTick + 2000);
    EXPECT_EQ(firingsOf(QStringLiteral("tick")), (std::vector<qint64>{kFirstTick, kFirstTick + 1500}));
}

} // namespace
} // namespace tov::platform
