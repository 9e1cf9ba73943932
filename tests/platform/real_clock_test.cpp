#include "platform/real_clock.h"

#include <gtest/gtest.h>

using tov::platform::RealClock;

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
