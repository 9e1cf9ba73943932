/*
 * Tests one IdleWatcher tick: with more idle time than its limit it parks the pointer and, by the
 * HideForm and 自动返回列表 options, hides the main window and asks for tab switches. The test writes a
 * 1024 × 768 playback window size, shows the main window, spies on both tab signals, sets the fake
 * idle time and clears the recorded calls before advancing one watcher interval.
 */
#include "tests/clock/clock_station.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

struct IdleCase {
    const char* name;
    qint64 idleMs;
    bool hideWindows;
    bool backToList;
    bool mainVisibleAfter;
    QStringList systemCalls;
    int taskTableTabs;
    int playListTabs;
};

class IdleWatcherCases : public ::testing::TestWithParam<IdleCase> {};

// The playback window is 1024 × 768: the pointer goes to x 77 and far below, where the
// screen edge stops it.
TEST_P(IdleWatcherCases, tidiesUpOnlyWhenNobodyWorks)
{
    const IdleCase& c = GetParam();
    ClockStation day;
    day.option("HideForm", c.hideWindows);
    day.option("自动返回列表", c.backToList);
    const QString size = QStringLiteral("播放窗口尺寸");
    day.writeIni(DataFolder::kControl, size, QStringLiteral("PlayWidth"), QStringLiteral("1024"));
    day.writeIni(DataFolder::kControl, size, QStringLiteral("PlayHeight"), QStringLiteral("768"));
    Station& station = day.start();
    station.windows().setVisible(WindowStates::kMain, true);
    QSignalSpy taskTable(&station.schedule().idleWatcher, &IdleWatcher::taskTableTabWanted);
    QSignalSpy playList(&station.schedule().idleWatcher, &IdleWatcher::playListTabWanted);
    day.system.idle = c.idleMs;
    // Cleared so only calls made by the watched tick are compared.
    day.system.calls.clear();

    day.clock.advanceBy(IdleWatcher::kIntervalMs);

    EXPECT_EQ(station.windows().isVisible(WindowStates::kMain), c.mainVisibleAfter);
    EXPECT_EQ(day.system.calls, c.systemCalls);
    EXPECT_EQ(taskTable.count(), c.taskTableTabs);
    EXPECT_EQ(playList.count(), c.playListTabs);
}

// x 77 and a y far below the 768-pixel window.
const QStringList kParked{"setPointerPosition(77,11530)"};

// 19000 ms still counts as busy and 19001 ms as idle; the play-list tab is asked for in both idle
// cases, the task-table tab and hiding only with the options on.
INSTANTIATE_TEST_SUITE_P(
    IdleWatcher, IdleWatcherCases,
    ::testing::Values(IdleCase{"busyOperator", 19000, true, true, true, {}, 0, 0},
                      IdleCase{"idleHidesAll", 19001, true, true, false, kParked, 1, 1},
                      IdleCase{"idleKeepsWindows", 60000, false, false, true, kParked, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tov::testing
