#include "tests/display/playback_fixture.h"

#include <gtest/gtest.h>

using namespace tov;
using tov::testing::PlaybackFixture;

namespace {

// A task's inserted video over a play list on the simulated clock.
class InsertedVideoTest : public PlaybackFixture {
protected:
    InsertedVideoTest()
    {
        QObject::connect(&insertion(), &InsertedVideo::insertStateChanged, [this](int state) {
            if (state == InsertedVideo::InsertedVideoPlays)
                insertedAtMs.append(start.msecsTo(clock.now()));
        });
    }

    InsertedVideo& insertion() { return logic.insertion(); }
    // Runs in half-second steps, as the end watch looks at the player.
    void runHalfSeconds(int count)
    {
        for (int i = 0; i < count; ++i)
            clock.advanceBy(500);
    }

    QList<qint64> insertedAtMs;
    bool upMoveTextShown = false;
};

TEST_F(InsertedVideoTest, aVideoItemIsInterruptedAndResumesWhereItStood)
{
    const QStringList paths = fill({{"film.mp4", 600}, {"next.mp4", 60}});
    const QString ad = media(QStringLiteral("ad.mp4"), 20.2);
    insertion().setInsertion(2, ad);
    playFrom(0);

    runSeconds(119);
    EXPECT_EQ(player.URL(), paths[0]);
    runSeconds(1);
    EXPECT_EQ(insertedAtMs, QList<qint64>{120000});
    EXPECT_EQ(player.URL(), ad);
    EXPECT_EQ(logic.insertState(), 1);
    EXPECT_EQ(insertion().savedSourceUrl(), paths[0]);
    EXPECT_DOUBLE_EQ(insertion().savedPosition(), 120);
    // The interrupted item's stop is no end of it.
    EXPECT_FALSE(queue.nextItemTimerActive());
    EXPECT_EQ(queue.current(), 0);

    runSeconds(20);
    EXPECT_EQ(player.URL(), ad);
    // The video ends at 140.2 s; the end watch looks every half-second.
    runHalfSeconds(1);
    clock.advanceBy(0);
    EXPECT_EQ(player.URL(), paths[0]);
    EXPECT_EQ(state(), platform::MediaPlayer::Playing);
    EXPECT_NEAR(player.currentPosition(), 120, 0.01);
    EXPECT_EQ(logic.insertState(), 2);
    EXPECT_FALSE(insertion().running());
    EXPECT_FALSE(queue.nextItemTimerActive());
    EXPECT_EQ(queue.current(), 0);
    EXPECT_EQ(plays.size(), 1) << "the queue played nothing else";
}

TEST_F(InsertedVideoTest, onlyAPlayingVideoWithoutUpMovingTextIsInterrupted)
{
    const struct {
        const char* item;
        bool upMoveText;
        bool pausedFirst;
        bool inserted;
    } cases[] = {
        {"song.mp3", false, false, false},
        {"film.mp4", true, false, false},
        {"film.mp4", false, true, false},
        {"film.mp4", false, false, true},
    };
    insertion().setUpMoveTextShown([this] { return upMoveTextShown; });
    const QString ad = media(QStringLiteral("ad.mp4"), 20);
    for (const auto& c : cases) {
        player.stop();
        queue.clear();
        insertion().clearInsertion(false);
        insertedAtMs.clear();
        upMoveTextShown = c.upMoveText;
        const QStringList paths = fill({{c.item, 600}});
        playFrom(0);
        insertion().setInsertion(1, ad);
        clock.advanceBy(0);
        if (c.pausedFirst)
            player.pause();

        runSeconds(60);
        EXPECT_EQ(insertedAtMs.size(), c.inserted ? 1 : 0) << c.item << c.upMoveText << c.pausedFirst;
        EXPECT_EQ(player.URL(), c.inserted ? ad : paths[0]) << c.item;
        EXPECT_EQ(logic.insertState(), c.inserted ? 1 : 0) << c.item;
        EXPECT_EQ(insertion().minuteCounter(), 0) << "a held-back insertion waits a whole interval again";
    }
}

TEST_F(InsertedVideoTest, theIntervalCountsWholeMinutesFromTheLastItemEnd)
{
    const struct {
        int minutes;
        QList<qint64> insertedAtMs;
    } cases[] = {
        // Into the short item at 60 s; resumed at 65.5 s from 60 s, it ends at 95.5 s, and
        // the count starts again there.
        {1, {60000, 155500}},
        // The short item ends at 90 s after one minute was counted: two more from there.
        {2, {210000}},
        {0, {}},
    };
    const QString ad = media(QStringLiteral("ad.mp4"), 5.2);
    for (const auto& c : cases) {
        player.stop();
        queue.clear();
        insertion().clearInsertion(false);
        const qint64 t0 = start.msecsTo(clock.now());
        insertedAtMs.clear();
        fill({{"short.mp4", 90}, {"long.mp4", 900}});
        insertion().setInsertion(c.minutes, ad);
        playFrom(0);

        runSeconds(215);
        QList<qint64> relative;
        for (qint64 at : insertedAtMs)
            relative.append(at - t0);
        EXPECT_EQ(relative, c.insertedAtMs) << c.minutes;
    }
}

TEST_F(InsertedVideoTest, theResumedItemAdvancesTheQueueOnlyOnceNearItsEnd)
{
    const struct {
        const char* scenario;
        int stopAfterResumeSeconds; // 0: let it play to its end
        bool advances;
    } cases[] = {
        {"played to its end", 0, true},
        // Stopped long before its last nine seconds, the resumed item is not over.
        {"stopped by hand", 30, false},
    };
    const QString ad = media(QStringLiteral("ad.mp4"), 10.2);
    for (const auto& c : cases) {
        player.stop();
        queue.clear();
        queue.stopNextItemTimer();
        const QStringList paths = fill({{"film.mp4", 150}, {"next.mp4", 60}});
        insertion().setInsertion(1, ad);
        playFrom(0);
        runSeconds(60); // inserted at 60 s of the item
        runSeconds(10);
        runHalfSeconds(1); // resumed at 70.5 s from 60 s: it ends at 160.5 s
        ASSERT_EQ(player.URL(), paths[0]) << c.scenario;
        ASSERT_EQ(logic.insertState(), 2) << c.scenario;
        // No second insertion a minute later; insertState stays as it is.
        insertion().clearInsertion(false);

        if (c.stopAfterResumeSeconds > 0) {
            runSeconds(c.stopAfterResumeSeconds);
            player.stop();
        } else {
            runSeconds(85);
            EXPECT_EQ(logic.insertState(), 0) << "reset in the item's last nine seconds";
            runSeconds(5);
        }
        EXPECT_EQ(state(), platform::MediaPlayer::Stopped) << c.scenario;
        runSeconds(1);
        EXPECT_EQ(queue.current(), c.advances ? 1 : 0) << c.scenario;
        EXPECT_EQ(player.URL(), paths[c.advances ? 1 : 0]) << c.scenario;
    }
}

TEST_F(InsertedVideoTest, aBrokenInsertedVideoGivesTheItemBackAndIsNotBlamedOnIt)
{
    const QStringList paths = fill({{"film.mp4", 600}, {"next.mp4", 60}});
    const QString broken = media(QStringLiteral("broken.mp4"), 0);
    insertion().setInsertion(1, broken);
    playFrom(0);
    runSeconds(60);
    ASSERT_EQ(player.URL(), broken);

    runSeconds(6);
    clock.advanceBy(0);
    EXPECT_EQ(player.URL(), paths[0]);
    EXPECT_EQ(state(), platform::MediaPlayer::Playing);
    // The end watch gave up on it at 63.5 s; the item went on from 60 s.
    EXPECT_NEAR(player.currentPosition(), 62.5, 0.01);
    EXPECT_EQ(queue.items(), paths);
    EXPECT_FALSE(log.text().contains(paths[0])) << log.text().toStdString();
    runSeconds(10);
    EXPECT_EQ(queue.current(), 0);
    EXPECT_FALSE(logic.errorTimerActive());
}

} // namespace
