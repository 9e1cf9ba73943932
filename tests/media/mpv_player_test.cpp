/*
 * Drives MpvPlayer through its MediaPlayer interface and checks the sequence of play states,
 * openings and errors that PlayerWatch records, along with name, URL, duration, position and
 * volume. Most tests send the sound to a WAV file through the pcm output, which runs faster than
 * real time, so the length of that file shows how much of the item was played. Tests that must act
 * while an item plays use a null output in real time instead. Every test makes its own player, and
 * the fixture gives it its own output folder.
 */
#include "media/mpv_player.h"
#include "tests/media/media_files.h"
#include "tests/media/player_watch.h"
#include "tests/media/qt_print.h"
#include "tests/media/wav_levels.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

using tov::MpvOptions;
using tov::MpvPlayer;
using tov::platform::MediaPlayer;

namespace {

using States = QList<int>;

class MpvPlayerTest : public ::testing::Test {
protected:
    // Stops the test early when the shared media could not be made or the output folder is
    // missing, so that later failures do not point at the player.
    void SetUp() override
    {
        ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
        ASSERT_TRUE(out.isValid());
    }

    // Sound written to a WAV file, faster than real time.
    MpvOptions toFile() const { return {QStringLiteral("null"), QStringLiteral("pcm"), pcmFile()}; }
    // Sound in real time, so that there is time to act while an item plays.
    static MpvOptions inRealTime() { return {QStringLiteral("null"), QStringLiteral("null"), {}}; }
    // Tests read this file only after the player has gone out of its inner scope.
    QString pcmFile() const { return out.filePath("out.wav"); }

    QTemporaryDir out;
};

// With autostart on, an item goes straight from opening to Playing, with no Ready in between. The
// third case uses default MpvOptions.
TEST_F(MpvPlayerTest, itemsPlayToTheirEnd)
{
    const struct {
        const char* name;
        QString file;
        QString mediaName;
        MpvOptions options;
    } cases[] = {
        {"a tone", mediaFiles().stereoWav, "tone", toFile()},
        {"a video with sound", mediaFiles().video, "clip", toFile()},
        {"the default sound output, or none", mediaFiles().monoWav, "mono tone", MpvOptions{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MpvPlayer player(c.options);
        PlayerWatch watch(player);
        player.setURL(c.file);
        // Opening happens later, so right after setURL the state is still Undefined.
        EXPECT_EQ(player.playState(), MediaPlayer::Undefined);
        ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
        EXPECT_EQ(watch.states, (States{MediaPlayer::Playing, MediaPlayer::Stopped}));
        EXPECT_EQ(watch.openings, 1);
        EXPECT_EQ(watch.errors, 0);
        EXPECT_NEAR(watch.durationWhenPlaying, 2.0, 0.2);
        // 2.0 s formats as "00:02". mediaName is the file's base name without its extension: "mono
        // tone.wav" becomes "mono tone", with the space kept.
        EXPECT_EQ(player.durationString(), "00:02");
        EXPECT_EQ(player.mediaName(), c.mediaName);
        EXPECT_EQ(player.sourceURL(), c.file);
        EXPECT_EQ(player.URL(), c.file);
    }
}

// A missing file, random bytes and an unreachable stream each start exactly one opening, raise an
// error, and leave the player in Ready, never Playing.
TEST_F(MpvPlayerTest, itemsThatCannotBeOpenedStayReady)
{
    const struct {
        const char* name;
        QString url;
    } cases[] = {
        {"a missing file", mediaFiles().missing},
        {"a file of noise", mediaFiles().randomBytes},
        {"an unreachable stream", QStringLiteral("mms://127.0.0.1:9/live")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MpvPlayer player(toFile());
        PlayerWatch watch(player);
        player.setURL(c.url);
        ASSERT_TRUE(watch.waitForError());
        EXPECT_EQ(watch.states, States{MediaPlayer::Ready});
        EXPECT_EQ(player.playState(), MediaPlayer::Ready);
        EXPECT_EQ(watch.openings, 1);
        EXPECT_EQ(player.sourceURL(), c.url);
    }
}

// For a stream the name is the whole address. It is checked at once, without waiting for the open
// to fail.
TEST_F(MpvPlayerTest, aStreamAddressIsItsOwnName)
{
    const QString address = QStringLiteral("mms://127.0.0.1:9/live");
    MpvPlayer player(toFile());
    player.setURL(address);
    EXPECT_EQ(player.mediaName(), address);
}

// play() on a failed item reopens it. Each attempt shows Undefined and then Ready again, so two
// failures give Ready, Undefined, Ready. The good file then adds Undefined, Playing, Stopped.
TEST_F(MpvPlayerTest, playRetriesAFailedItemAndAGoodOneFollows)
{
    MpvPlayer player(toFile());
    PlayerWatch watch(player);
    player.setURL(mediaFiles().missing);
    ASSERT_TRUE(watch.waitForError());
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.errors == 2; }, PlayerWatch::kPatienceMs));
    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(watch.states, (States{MediaPlayer::Ready, MediaPlayer::Undefined, MediaPlayer::Ready,
                                    MediaPlayer::Undefined, MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(watch.errors, 2);
}

// Without autostart the item waits in Ready at position 0. Seeking to 1.5 s of a 2 s tone leaves
// about 0.5 s to play, hence the 0.3 to 1.0 s window on the written file.
TEST_F(MpvPlayerTest, withoutAutoStartTheItemWaitsReadyAtTheChosenPosition)
{
    {
        MpvPlayer player(toFile());
        PlayerWatch watch(player);
        player.setAutoStart(false);
        player.setURL(mediaFiles().stereoWav);
        ASSERT_TRUE(watch.waitForState(MediaPlayer::Ready));
        EXPECT_EQ(watch.errors, 0);
        EXPECT_NEAR(player.duration(), 2.0, 0.1);
        EXPECT_NEAR(player.currentPosition(), 0, 0.05);
        player.setCurrentPosition(1.5);
        // The seek lands later, so the position is polled rather than read once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentPosition() > 1.4; }, PlayerWatch::kPatienceMs));
        // 1.5 s shows as "00:01", so the string drops the fraction instead of rounding it.
        EXPECT_EQ(player.currentPositionString(), "00:01");
        player.play();
        EXPECT_EQ(player.playState(), MediaPlayer::Playing);
        ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
        EXPECT_EQ(watch.states, (States{MediaPlayer::Ready, MediaPlayer::Playing, MediaPlayer::Stopped}));
    }
    // Only the last half second was played.
    const WavLevels played = readWavLevels(pcmFile());
    EXPECT_GT(played.seconds, 0.3);
    EXPECT_LT(played.seconds, 1.0);
}

// A position set before the item has opened is reported back exactly and becomes the starting
// point. The 0.3 to 1.0 s window on the output checks that the start really moved.
TEST_F(MpvPlayerTest, aPositionSetBeforeTheItemOpensIsWhereItStarts)
{
    {
        MpvPlayer player(toFile());
        PlayerWatch watch(player);
        player.setURL(mediaFiles().stereoWav);
        player.play();
        player.setCurrentPosition(1.5);
        EXPECT_DOUBLE_EQ(player.currentPosition(), 1.5);
        ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
        EXPECT_EQ(watch.states, (States{MediaPlayer::Playing, MediaPlayer::Stopped}));
    }
    const WavLevels played = readWavLevels(pcmFile());
    EXPECT_GT(played.seconds, 0.3);
    EXPECT_LT(played.seconds, 1.0);
}

// In real time there is room to act before the end. The pause, pause, play calls must yield
// exactly one Paused and one return to Playing, whichever call causes them.
TEST_F(MpvPlayerTest, pauseAndResume)
{
    MpvPlayer player(inRealTime());
    PlayerWatch watch(player);
    player.setAutoStart(false);
    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Ready));
    player.play();
    player.pause();
    EXPECT_EQ(player.playState(), MediaPlayer::Paused);
    player.pause();
    player.play();
    EXPECT_EQ(player.playState(), MediaPlayer::Playing);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(watch.states, (States{MediaPlayer::Ready, MediaPlayer::Playing, MediaPlayer::Paused,
                                    MediaPlayer::Playing, MediaPlayer::Stopped}));
}

// Halting mid-play reports Stopped at once and resets the position to 0. stop keeps the URL, while
// setURL with an empty string clears it.
TEST_F(MpvPlayerTest, stopAndUnloadStopAtOnce)
{
    const struct {
        const char* name;
        std::function<void(MediaPlayer&)> halt;
        QString urlAfter;
    } cases[] = {
        {"stop", [](MediaPlayer& p) { p.stop(); }, mediaFiles().stereoWav},
        {"unload", [](MediaPlayer& p) { p.setURL(QString()); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MpvPlayer player(inRealTime());
        PlayerWatch watch(player);
        player.setURL(mediaFiles().stereoWav);
        ASSERT_TRUE(watch.waitForState(MediaPlayer::Playing));
        c.halt(player);
        EXPECT_EQ(player.playState(), MediaPlayer::Stopped);
        EXPECT_EQ(watch.states, (States{MediaPlayer::Playing, MediaPlayer::Stopped}));
        EXPECT_EQ(player.URL(), c.urlAfter);
        EXPECT_EQ(player.currentPosition(), 0);
    }
}

// stop on an item waiting in Ready reports Stopped. play then opens the item again, which shows as
// Undefined and a second opening, and it plays to its end.
TEST_F(MpvPlayerTest, playAfterStopStartsOver)
{
    MpvPlayer player(toFile());
    PlayerWatch watch(player);
    player.setAutoStart(false);
    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Ready));
    player.stop();
    player.play();
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(watch.states, (States{MediaPlayer::Ready, MediaPlayer::Stopped, MediaPlayer::Undefined,
                                    MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(watch.openings, 2);
}

// Clearing the URL mid-play and then loading the video gives a clean second cycle: no errors, two
// openings, and the name of the new item.
TEST_F(MpvPlayerTest, aReplacedItemLeavesNoTrace)
{
    MpvPlayer player(inRealTime());
    PlayerWatch watch(player);
    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Playing));
    player.setURL(QString());
    player.setURL(mediaFiles().video);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(watch.states, (States{MediaPlayer::Playing, MediaPlayer::Stopped, MediaPlayer::Undefined,
                                    MediaPlayer::Playing, MediaPlayer::Stopped}));
    EXPECT_EQ(watch.openings, 2);
    EXPECT_EQ(watch.errors, 0);
    EXPECT_EQ(player.mediaName(), "clip");
}

// Values outside 0..100 are clamped to the nearest end, and values inside are kept as given.
TEST_F(MpvPlayerTest, volumeIsClamped)
{
    MpvPlayer player(toFile());
    const struct {
        int set;
        int expected;
    } volumes[] = {{150, 100}, {-5, 0}, {37, 37}, {0, 0}, {100, 100}};
    for (const auto& v : volumes) {
        player.setVolume(v.set);
        EXPECT_EQ(player.volume(), v.expected) << "set " << v.set;
    }
}

// The choice of sound output: mpv lists its default among the outputs, and a chosen output
// that is gone (a card pulled out) or changed while an item plays never stops playback.
TEST_F(MpvPlayerTest, aChosenSoundOutputThatIsMissingStillPlaysTheItem)
{
    // audioDevices lists "auto" first, with a description, before any real outputs.
    tov::MpvPlayerFactory factory(inRealTime());
    const QList<tov::platform::AudioDevice> devices = factory.audioDevices();
    ASSERT_FALSE(devices.isEmpty());
    EXPECT_EQ(devices.first().name, "auto");
    EXPECT_FALSE(devices.first().description.isEmpty());

    // unique_ptr owns the player, which is created with no parent.
    std::unique_ptr<MediaPlayer> player(factory.createPlayer("wmpPlay", nullptr));
    PlayerWatch watch(*player);
    // A device that does not exist is chosen before the item opens. Playback must still reach
    // Playing and then Stopped with no error, even when the device is changed back to the default
    // mid-play.
    factory.setAudioDevice("alsa/no-such-card");
    player->setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Playing));
    factory.setAudioDevice(QString());
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    EXPECT_EQ(watch.errors, 0);
    EXPECT_EQ(watch.states, (States{MediaPlayer::Playing, MediaPlayer::Stopped}));
}

} // namespace
