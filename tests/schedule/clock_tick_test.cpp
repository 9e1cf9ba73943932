/*
 * Drives a ClockStation on a simulated clock to check the periodic clock tick: the timed shutdown
 * and its question, the Control+Alt hotkeys for the playback window, the main window's progress
 * display, and the date and time texts. Each test builds a station at a fixed moment and sets
 * options, tasks or media before start() or loadAt(). It then moves the clock with runTo or
 * advanceBy and reads what the fakes recorded: system calls, trace lines, shown dialogs, window
 * visibility or the texts on display. The parameterised suites keep one case struct per scenario
 * and use its name as the test name suffix.
 */
#include "tests/clock/clock_station.h"

#include "platform/media_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tov::testing {
namespace {

using platform::SystemServices;

// One shutdown scenario: whether the shutdown option is on, what the dialog answers, and the
// system calls and trace lines expected in that order.
struct ShutdownCase {
    const char* name;
    bool optionOn;
    bool answerYes;
    // Compared whole with day.system.calls, so a repeated or missing call fails the case; traced
    // holds "time action" strings from the "shutdown" trace.
    QStringList systemCalls;
    QStringList traced;
};

class TimedShutdown : public ::testing::TestWithParam<ShutdownCase> {};

// 900 ms ticks see 23:58:50 twice at times; the computer is still asked once.
TEST_P(TimedShutdown, startsOnceInItsSecondAndNoCancels)
{
    const ShutdownCase& c = GetParam();
    // Starting at 23:57:00 gives 110 s of ticks before the 23:58:50 moment, so the tick has to hit
    // that exact second.
    ClockStation day(QDateTime(QDate(2026, 12, 14), QTime(23, 57, 0)));
    day.timedShutdown(QStringLiteral("23:58:50"));
    day.option("是否执行关机时间", c.optionOn);
    // The default answer replies to the shutdown question, which decides between keeping and
    // cancelling the started shutdown.
    day.dialogs.setDefaultAnswer(c.answerYes);
    day.start();
    // Running 40 s past the moment would show a second startShutdown in the recorded calls if the
    // tick asked again.
    day.runTo(QTime(23, 59, 30));

    EXPECT_EQ(day.system.calls, c.systemCalls);
    EXPECT_EQ(day.timesOf(QStringLiteral("shutdown"), "action"), c.traced);
}

// In "no" the cancel comes in the same second as the start; with the option off nothing is called
// or traced although the answer would be yes.
INSTANTIATE_TEST_SUITE_P(
    ClockTick, TimedShutdown,
    ::testing::Values(
        ShutdownCase{"yes", true, true, {"startShutdown(60)"}, {"23:58:50 start"}},
        ShutdownCase{"no", true, false, {"startShutdown(60)", "cancelShutdown()"}, {"23:58:50 start", "23:58:50 cancel"}},
        ShutdownCase{"optionOff", false, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockTick, shutdownQuestionIsAskedWithItsTitle)
{
    ClockStation day(QDateTime(QDate(2026, 12, 14), QTime(23, 58, 0)));
    day.timedShutdown(QStringLiteral("23:58:50"));
    day.start();
    day.runTo(QTime(23, 59, 0));

    // Guards last() below, which needs at least one shown dialog.
    ASSERT_FALSE(day.dialogs.shown().isEmpty());
    EXPECT_EQ(day.dialogs.shown().last().title, QStringLiteral("关机提示"));
    EXPECT_EQ(day.dialogs.shown().last().text, QStringLiteral("“是”表示要关机，“否”表示不要关机"));
}

// One hotkey scenario: the playback window's visibility before, the keys the fake system reports
// as held, and the visibility expected after a tick.
struct HotKeyCase {
    const char* name;
    bool visibleBefore;
    QSet<SystemServices::Key> held;
    bool visibleAfter;
};

class HotKeys : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(HotKeys, showAndHideThePlaybackWindow)
{
    const HotKeyCase& c = GetParam();
    ClockStation day;
    Station& station = day.start();
    const QString playback = QStringLiteral("frmPlay");
    station.windows().setVisible(playback, c.visibleBefore);
    day.system.keysDown = c.held;
    // 1000 ms covers at least one 900 ms tick, so the held keys are read exactly once or more.
    day.clock.advanceBy(1000);
    EXPECT_EQ(station.windows().isVisible(playback), c.visibleAfter);
}

using Key = SystemServices::Key;
// Control+Alt+F9 hides and Control+Alt+F10 shows, each leaving a window already in that state
// alone; with Alt or Control missing nothing changes.
INSTANTIATE_TEST_SUITE_P(
    ClockTick, HotKeys,
    ::testing::Values(HotKeyCase{"f9Hides", true, {Key::Control, Key::Alt, Key::F9}, false},
                      HotKeyCase{"f10Shows", false, {Key::Control, Key::Alt, Key::F10}, true},
                      HotKeyCase{"f10LeavesShown", true, {Key::Control, Key::Alt, Key::F10}, true},
                      HotKeyCase{"f9LeavesHidden", false, {Key::Control, Key::Alt, Key::F9}, false},
                      HotKeyCase{"withoutAlt", true, {Key::Control, Key::F9}, true},
                      HotKeyCase{"withoutControl", false, {Key::Alt, Key::F10}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The main window's progress: what plays, how far, and the idle texts once the task ended.
TEST(ClockTick, progressFollowsThePlayingItem)
{
    ClockStation day;
    // 125 s long, so the duration text is 02:05 (2 × 60 + 5).
    day.media(QStringLiteral("song.mp3"), 125);
    day.addTask({QStringLiteral("A"), QStringLiteral("09:00:00"), QStringLiteral("09:05:00"), {QStringLiteral("song.mp3")}});
    Station& station = day.loadAt(QTime(8, 59, 0));
    const ProgressDisplay& progress = station.schedule().clockTick.progress();

    // At 09:00:00 no tick has started the task yet, so the idle texts are still shown.
    day.runTo(QTime(9, 0, 0));
    EXPECT_EQ(progress.positionText(), QStringLiteral("00:00 /"));
    EXPECT_EQ(progress.durationText(), QStringLiteral("00:00"));

    // The item started at the first tick after 09:00, so about 69 s have played by 09:01:10; the
    // display strips the extension and shows "song".
    day.runTo(QTime(9, 1, 10));
    const double position = station.mainPlayer().currentPosition();
    ASSERT_GT(position, 60);
    EXPECT_EQ(progress.nowPlaying(), QStringLiteral("song"));
    EXPECT_EQ(progress.durationText(), QStringLiteral("02:05"));
    // The last tick lies up to 900 ms back.
    const double shown = progress.fraction() * 125;
    EXPECT_GE(shown, std::floor(position) - 1);
    EXPECT_LE(shown, std::floor(position));
    // The position text is the shown seconds through playTimeString followed by " /".
    EXPECT_EQ(progress.positionText(), platform::playTimeString(shown) + QStringLiteral(" /"));

    // 30 s after the 09:05 end every field is back to its idle value, and the fraction is exactly
    // 0.
    day.runTo(QTime(9, 5, 30));
    EXPECT_EQ(progress.positionText(), QStringLiteral("00:00 /"));
    EXPECT_EQ(progress.durationText(), QStringLiteral("00:00"));
    EXPECT_EQ(progress.fraction(), 0);
    EXPECT_EQ(progress.nowPlaying(), QString());
}

TEST(ClockTick, showsTheDateAndTime)
{
    // 2026-12-16 is a Wednesday, which the date text names after the date.
    ClockStation day(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
    day.option("is_DateShow", true);
    Station& station = day.start();
    QStringList overlay;
    // Collects every clock text the overlay sends, so the last entry is what it shows after the
    // latest tick.
    QObject::connect(&station.displayParts().overlay, &OverlayState::clockTextChanged, [&](const QString& t) { overlay << t; });
    day.runTo(QTime(13, 4, 30));
    EXPECT_EQ(station.schedule().clockTick.dateText(), QStringLiteral("2026-12-16 星期三"));
    // Only hh:mm is compared because the seconds depend on where the ticks fall.
    EXPECT_EQ(station.schedule().clockTick.timeText().left(5), QStringLiteral("13:04"));
    ASSERT_FALSE(overlay.isEmpty());
    // With the date option on the overlay shows the date, two blanks, hh:mm and a trailing blank.
    EXPECT_EQ(overlay.last(), QStringLiteral("2026-12-16  13:04 "));

    station.options().setOn(QStringLiteral("is_DateShow"), false);
    // Switching the option off takes effect at the next tick, leaving only hh:mm and the trailing
    // blank.
    day.clock.advanceBy(1000);
    EXPECT_EQ(overlay.last(), QStringLiteral("13:04 "));
}

} // namespace
} // namespace tov::testing
