/*
 * Checks how the play queue advances and how the playback logic reacts to errors, using the shared
 * fixture's simulated player and clock. The queue plays an item, and one second after it ends a
 * timer starts the next one according to the mode, the random source and any song limit on the
 * running task. The logic watches the player. An item still not playing after five seconds is
 * logged and removed, and the next item or the tone plays. The logic also signals when items start
 * and end.
 */
#include "tests/display/playback_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tov;
using tov::testing::PlaybackFixture;

namespace {

class PlayQueueFlowTest : public PlaybackFixture {};
class PlaybackLogicTest : public PlaybackFixture {};

TEST_F(PlayQueueFlowTest, theNextItemFollowsOneSecondAfterAnItemEnds)
{
    // The first mode plays once through and stops, and the second wraps to the start. The random
    // rows fit a pick of floor(random × count): 0.4 over three items picks 1 first.
    const struct {
        const char* mode;
        int items;
        double random;
        QList<int> played; // item indexes, one every 4 s: 3 s of play and the 1 s timer
        bool playingAtEnd;
    } cases[] = {
        {"顺序", 3, 0, {0, 1, 2}, false},
        {"循环", 3, 0, {0, 1, 2, 0}, true},
        {"随机", 1, 0.7, {0, 0, 0, 0}, true},
        // The random pick at an item's end stands for the one that ended: the next one plays.
        {"随机", 3, 0.4, {1, 2, 2, 2}, true},
    };
    for (const auto& c : cases) {
        queue.clear();
        plays.clear();
        queue.setModeByName(QString::fromUtf8(c.mode));
        queue.setRandomSource([r = c.random] { return r; });
        QStringList paths;
        for (int i = 0; i < c.items; ++i)
            paths << media(QStringLiteral("%1.mp3").arg(i), 3);
        queue.addItems(paths);
        queue.select(0);
        // The clock runs on across cases, so expected times are offsets from this case's start.
        const qint64 t0 = start.msecsTo(clock.now());
        queue.startPlaying();
        runSeconds(14);

        QList<Play> expected;
        for (int i = 0; i < c.played.size(); ++i)
            expected.append({t0 + i * 4000, paths[c.played[i]]});
        EXPECT_EQ(plays, expected) << c.mode << " " << c.items;
        // The last start was at 12 s, so at 14 s its 3 s have not run out; the pause image shows
        // just when something still plays, and no next-item timer runs yet.
        EXPECT_EQ(queue.showsPauseImage(), c.playingAtEnd) << c.mode;
        EXPECT_EQ(state() == platform::MediaPlayer::Playing, c.playingAtEnd) << c.mode;
        EXPECT_FALSE(queue.nextItemTimerActive()) << c.mode;
        // Stopping the player and the timer keeps this case from spilling into the next.
        player.stop();
        queue.stopNextItemTimer();
    }
}

TEST_F(PlayQueueFlowTest, songLimitEndsTheTaskAfterTheThirdItemHasEnded)
{
    fill({{"a.mp3", 3}, {"b.mp3", 3}, {"c.mp3", 3}, {"d.mp3", 3}});
    // Song counting is on with a limit of three and nothing counted yet, and the end time is
    // 10:00:00.
    task = {QStringLiteral("09:00:00"), QStringLiteral("10:00:00"), true, 3, 0, {}, {}};
    playFrom(0);

    // Items end at 3, 7 and 11 s; each is counted when the next-item timer runs 1 s later.
    for (int second = 1; second <= 11; ++second) {
        clock.advanceBy(1000);
        // Items are counted at 4, 8 and 12 s, so second / 4 gives the count through 11 s: 7 → 1, 8
        // → 2.
        EXPECT_EQ(task.songCount, second / 4) << second;
        EXPECT_EQ(task.endText, QStringLiteral("10:00:00")) << second;
    }
    clock.advanceBy(1000);
    // Reaching the limit at 12 s sets the end time to now, switches counting off and resets the
    // count and limit.
    EXPECT_EQ(task.endText, QStringLiteral("09:00:12"));
    EXPECT_FALSE(task.songCountOn);
    EXPECT_EQ(task.songLimit, 0);
    EXPECT_EQ(task.songCount, 0);
    EXPECT_EQ(queue.current(), 3); // the queue goes on until the scheduler ends the task
}

TEST_F(PlaybackLogicTest, aBrokenItemIsLoggedAfterFiveSecondsAndDropped)
{
    const struct {
        int bad;
        QList<int> left; // indexes into the filled list
        int playing;     // index into the filled list
    } cases[] = {
        {0, {1, 2}, 1},
        {1, {0, 2}, 2},
        {2, {0, 1}, 0}, // the last one: the first plays
    };
    for (const auto& c : cases) {
        player.stop(); // from a stopped player: no unload to count as an ended item
        queue.stopNextItemTimer();
        queue.clear();
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << media(QStringLiteral("%1.mp4").arg(i), i == c.bad ? 0 : 60);
        queue.addItems(paths);
        const QString loggedBefore = log.text();
        playFrom(c.bad);

        // Four seconds in, the broken item is still listed, nothing is logged and the player waits
        // in Ready.
        runSeconds(4);
        EXPECT_EQ(queue.count(), 3) << c.bad;
        EXPECT_EQ(log.text(), loggedBefore) << c.bad;
        EXPECT_EQ(state(), platform::MediaPlayer::Ready);

        runSeconds(1);
        // The log line is time-stamped and begins with the fixture's fixed name.
        const QString line = log.stamped(QStringLiteral("早间,文件错误:") + paths[c.bad]);
        EXPECT_TRUE(log.text().endsWith(line)) << log.text().toStdString();
        QStringList left;
        for (int i : c.left)
            left << paths[i];
        EXPECT_EQ(queue.items(), left) << c.bad;
        EXPECT_EQ(queue.currentItem(), paths[c.playing]) << c.bad;
        // After the removal, the next item starts on a zero advance.
        clock.advanceBy(0);
        EXPECT_EQ(player.URL(), paths[c.playing]);
        EXPECT_EQ(state(), platform::MediaPlayer::Playing);
        EXPECT_FALSE(logic.errorTimerActive());
    }
}

TEST_F(PlaybackLogicTest, theOnlyBrokenItemGivesWayToTheTone)
{
    // TONE.wav in the data folder is what plays once the list is empty.
    const QString tone = media(QStringLiteral("TONE.wav"), 2);
    const QStringList paths = fill({{"broken.mp3", 0}});
    playFrom(0);

    runSeconds(5);
    EXPECT_TRUE(log.text().endsWith(QStringLiteral("早间,文件错误:") + paths[0]));
    EXPECT_TRUE(queue.items().isEmpty());
    clock.advanceBy(0);
    EXPECT_EQ(player.URL(), tone);
    EXPECT_EQ(state(), platform::MediaPlayer::Playing);

    // The tone ends; with an empty list nothing follows.
    runSeconds(4);
    EXPECT_EQ(state(), platform::MediaPlayer::Stopped);
    EXPECT_FALSE(queue.nextItemTimerActive());
    // Only the file error was logged.
    EXPECT_EQ(log.logCount(), 1);
}

TEST_F(PlaybackLogicTest, anItemThatRecoversBeforeFiveSecondsIsKept)
{
    const QStringList paths = fill({{"late.mp3", 0}, {"b.mp3", 60}});
    playFrom(0);
    runSeconds(2);
    // Giving the file a length and playing again before the 5 s mark cancels the error timer.
    lengths[paths[0]] = 60; // the file became readable
    player.play();
    clock.advanceBy(0);
    ASSERT_EQ(state(), platform::MediaPlayer::Playing);

    runSeconds(4);
    EXPECT_EQ(queue.items(), paths);
    EXPECT_EQ(log.logCount(), 0);
    EXPECT_FALSE(logic.errorTimerActive());
}

TEST_F(PlaybackLogicTest, aStoppedStreamIsNotAdvancedButAStoppedFileIs)
{
    const struct {
        Item first;
        bool advances;
    } cases[] = {{{"mms://radio/live", 0}, false}, {{"a.mp3", 60}, true}};
    for (const auto& c : cases) {
        queue.clear();
        const QStringList paths = fill({c.first, {"b.mp3", 60}});
        playFrom(0);
        runSeconds(2);
        player.stop();
        // A stopped stream arms no next-item timer; a stopped file arms one, and after it item 1
        // plays.
        EXPECT_EQ(queue.nextItemTimerActive(), c.advances) << c.first.name;
        runSeconds(2);
        EXPECT_EQ(queue.current(), c.advances ? 1 : 0) << c.first.name;
        EXPECT_EQ(player.URL(), paths[c.advances ? 1 : 0]) << c.first.name;
    }
}

TEST_F(PlaybackLogicTest, theWindowHearsWhenAnItemStartsAndEnds)
{
    QSignalSpy started(&logic, &PlaybackLogic::itemStarted);
    QSignalSpy ended(&logic, &PlaybackLogic::itemEnded);
    fill({{"早晨.mp3", 3}, {"b.mp3", 3}});
    playFrom(0);
    clock.advanceBy(0);
    ASSERT_EQ(started.size(), 1);
    // The start signal carries the file name without folder or extension.
    EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("早晨"));

    runSeconds(3);
    // The end signal fires when the 3 s item ends; the next start comes with the next-item timer
    // at 4 s.
    EXPECT_EQ(ended.size(), 1);
    runSeconds(1);
    EXPECT_EQ(started.size(), 2);
}

} // namespace
