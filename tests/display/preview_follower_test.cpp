/*
 * Checks that PreviewFollower mirrors the main player into a muted preview player: the same item,
 * the same play state, and a position kept to the same whole second. It also checks that the
 * follower picks which of player, picture and background the preview shows from callbacks that
 * report the playback window's state. Time moves only when the simulated clock advances: start()
 * arms a timer that fires every kIntervalMs, while synchronise() runs one step at once. stop()
 * halts the preview and hides every layer.
 */
#include "display/preview_follower.h"
#include "platform/sim_clock.h"
#include "platform/sim_player.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tov {
namespace {

using platform::MediaPlayer;
using Backdrop = PreviewFollower::Backdrop;

// A main player and a preview player on simulated time, two videos of 120 s and 60 s, and
// a playback window whose areas and picture the test sets.
struct FollowerFixture : ::testing::Test {
    // Declared before videoA and videoB because members are set up in declaration order, and
    // touch() needs the directory to exist already.
    QTemporaryDir dir;
    QString videoA = touch("a.mp4");
    QString videoB = touch("b.mp4");
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0))};
    // The duration callback gives 120 s for videoA and 60 s for any other path, so videoB is 60 s.
    platform::SimPlayerFactory players{clock, [this](const QString& path) { return path == videoA ? 120.0 : 60.0; }};
    // Both players are raw pointers owned by the fixture and deleted in its destructor.
    MediaPlayer* main = players.createPlayer(QStringLiteral("wmpPlay"), nullptr);
    MediaPlayer* preview = players.createPlayer(QStringLiteral("wmpPreview"), nullptr);
    // These flags are read through lambdas each time the follower asks, so a test can change them
    // between steps and the next synchronise sees the new values.
    bool pictureArea = false;
    bool playerArea = true;
    bool audio = false;
    QString picture;

    // A follower made in a test body is a local, so it is destroyed before this runs and never
    // outlives the players it refers to.
    ~FollowerFixture() override
    {
        delete preview;
        delete main;
    }

    QString touch(const char* name)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        // Opening for writing creates an empty file, so the path exists for setURL.
        f.open(QIODevice::WriteOnly);
        return f.fileName();
    }

    std::unique_ptr<PreviewFollower> follower(Backdrop backdrop)
    {
        // The callbacks follow the order the Playback aggregate expects: picture area, player
        // area, picture, audio. Each captures this, so each reads the live fixture field.
        PreviewFollower::Playback playback{*main, [this] { return pictureArea; }, [this] { return playerArea; },
                                           [this] { return picture; }, [this] { return audio; }};
        return std::make_unique<PreviewFollower>(std::move(playback), *preview, clock, QStringLiteral("preview"),
                                                 backdrop);
    }

    void playMainAt(const QString& video, double seconds)
    {
        main->setURL(video);
        // advanceBy(0) runs whatever the simulated player scheduled for the current moment, so the
        // item is loaded before the seek is applied.
        clock.advanceBy(0);
        main->setCurrentPosition(seconds);
    }
};

TEST_F(FollowerFixture, followsTheMainPlayersItemMutedAtItsPositionWithinOneInterval)
{
    auto f = follower(Backdrop::Embedded);
    playMainAt(videoA, 42.5);
    f->start();

    // One millisecond short of the first tick nothing has been loaded; the tick at exactly
    // kIntervalMs sets the source, and advanceBy(0) then lets playback begin.
    clock.advanceBy(PreviewFollower::kIntervalMs - 1);
    EXPECT_EQ(preview->URL(), QString());
    clock.advanceBy(1);
    EXPECT_EQ(preview->sourceURL(), videoA);
    clock.advanceBy(0);
    EXPECT_EQ(preview->playState(), MediaPlayer::Playing);
    // The positions are compared as whole seconds, so main at 42.5 and preview at 42.x count as
    // equal.
    EXPECT_EQ(int(preview->currentPosition()), int(main->currentPosition()));
    EXPECT_EQ(preview->volume(), 0);
    // Muting is queried through SimPlayer, since the MediaPlayer interface used here has no such
    // query.
    EXPECT_TRUE(static_cast<platform::SimPlayer*>(preview)->isMuted());
}

TEST_F(FollowerFixture, seeksOnlyWhenTheWholeSecondsDiffer)
{
    auto f = follower(Backdrop::Embedded);
    playMainAt(videoA, 10);
    f->synchronise();
    clock.advanceBy(0);
    // The main player is paused first so that the preview is paused too, and the positions set
    // below are then left alone apart from the follower's seeks.
    main->pause();
    f->synchronise();
    ASSERT_EQ(preview->playState(), MediaPlayer::Paused);

    struct Case {
        double main, preview, after;
    };
    // Each case traced: 10.2 against 10.8 share second 10, so the preview stays at 10.8. 11.1
    // against 10.8 differ (11 against 10), so the preview seeks to 11.1. 9.9 against 10.0 differ
    // (9 against 10), so it seeks to 9.9. 30 against 30 are equal.
    const Case cases[] = {{10.2, 10.8, 10.8}, {11.1, 10.8, 11.1}, {9.9, 10.0, 9.9}, {30.0, 30.0, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        main->setCurrentPosition(c.main);
        preview->setCurrentPosition(c.preview);
        f->synchronise();
        EXPECT_DOUBLE_EQ(preview->currentPosition(), c.after);
    }
}

TEST_F(FollowerFixture, followsStoppedPausedAndPlaying)
{
    auto f = follower(Backdrop::FullScreen);
    playMainAt(videoA, 5);
    f->start();
    clock.advanceBy(PreviewFollower::kIntervalMs);
    ASSERT_EQ(preview->playState(), MediaPlayer::Playing);

    struct Step {
        // A pointer to a MediaPlayer member function, called on main through ->*.
        void (MediaPlayer::*act)();
        int state;
    };
    const Step steps[] = {{&MediaPlayer::pause, MediaPlayer::Paused},
                          {&MediaPlayer::play, MediaPlayer::Playing},
                          {&MediaPlayer::stop, MediaPlayer::Stopped},
                          {&MediaPlayer::play, MediaPlayer::Playing}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        (main->*s.act)();
        // A full interval passes after each action, so exactly one tick has to carry the new state
        // across.
        clock.advanceBy(PreviewFollower::kIntervalMs);
        EXPECT_EQ(preview->playState(), s.state);
    }
}

TEST_F(FollowerFixture, reloadsWhenTheMainPlayerMovesToAnotherItem)
{
    auto f = follower(Backdrop::Embedded);
    playMainAt(videoA, 0);
    f->start();
    clock.advanceBy(PreviewFollower::kIntervalMs);
    ASSERT_EQ(preview->sourceURL(), videoA);

    // A new item at 20 s must make the next tick reload the preview with videoB and seek it to
    // main's second, not merely keep the old source.
    playMainAt(videoB, 20);
    clock.advanceBy(PreviewFollower::kIntervalMs);
    EXPECT_EQ(preview->sourceURL(), videoB);
    EXPECT_EQ(preview->playState(), MediaPlayer::Playing);
    EXPECT_EQ(int(preview->currentPosition()), int(main->currentPosition()));
}

TEST_F(FollowerFixture, showsPlayerPictureOrBackgroundAsThePlaybackWindowDoes)
{
    struct Case {
        const char* name;
        Backdrop backdrop;
        bool playing, audio, pictureArea, playerArea;
        bool player, picture, background;
        QString shownPicture;
    };
    const QString slide = QStringLiteral("slide.jpg");
    // The columns are: playing, audio, picture area, player area, then the expected player,
    // picture and background visibility and the shown picture. Embedded video shows only the
    // player, but full-screen video adds the background. A stopped item shows the background
    // alone, and a stopped full-screen audio item shows no picture even though the picture area is
    // set.
    const Case cases[] = {
        {"video", Backdrop::Embedded, true, false, false, true, true, false, false, ""},
        {"audio with slideshow", Backdrop::Embedded, true, true, true, false, false, true, false, slide},
        {"audio without pictures", Backdrop::Embedded, true, true, false, false, false, false, true, ""},
        {"stopped video", Backdrop::Embedded, false, false, false, true, false, false, true, ""},
        {"full: video", Backdrop::FullScreen, true, false, false, true, true, false, true, ""},
        {"full: audio with slideshow", Backdrop::FullScreen, true, true, true, false, false, true, true, slide},
        {"full: stopped audio", Backdrop::FullScreen, false, true, true, false, false, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = follower(c.backdrop);
        // Stopping first clears the previous case's playback, so only cases marked playing are
        // playing when synchronised.
        main->stop();
        if (c.playing)
            playMainAt(videoA, 0);
        audio = c.audio;
        pictureArea = c.pictureArea;
        playerArea = c.playerArea;
        // The picture is offered only while the picture area is on, matching how the window would
        // report it.
        picture = c.pictureArea ? slide : QString();
        f->synchronise();
        EXPECT_EQ(f->playerVisible(), c.player);
        EXPECT_EQ(f->pictureVisible(), c.picture);
        EXPECT_EQ(f->backgroundVisible(), c.background);
        EXPECT_EQ(f->picture(), c.shownPicture);
    }
}

TEST_F(FollowerFixture, thePictureIsClearedOnceTheWindowShowsNeitherArea)
{
    auto f = follower(Backdrop::Embedded);
    playMainAt(videoA, 0);
    audio = true;
    pictureArea = true;
    playerArea = false;
    picture = QStringLiteral("slide.jpg");
    f->synchronise();
    ASSERT_EQ(f->picture(), picture);

    // With player area still off, turning the picture area off leaves neither area shown, and the
    // follower must then forget the picture rather than keep the last one.
    pictureArea = false;
    f->synchronise();
    EXPECT_EQ(f->picture(), QString());
}

TEST_F(FollowerFixture, stoppingHaltsThePreviewAndHidesEverything)
{
    auto f = follower(Backdrop::Embedded);
    playMainAt(videoA, 0);
    f->start();
    clock.advanceBy(PreviewFollower::kIntervalMs);
    ASSERT_TRUE(f->playerVisible());

    f->stop();
    EXPECT_FALSE(f->running());
    EXPECT_EQ(preview->playState(), MediaPlayer::Stopped);
    EXPECT_FALSE(f->playerVisible() || f->pictureVisible() || f->backgroundVisible());
    // Three more intervals pass to show that the timer is no longer firing and cannot restart the
    // preview.
    clock.advanceBy(3 * PreviewFollower::kIntervalMs);
    EXPECT_EQ(preview->playState(), MediaPlayer::Stopped);
}

} // namespace
} // namespace tov
