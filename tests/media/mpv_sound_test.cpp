#include "media/mpv_player.h"
#include "tests/media/media_files.h"
#include "tests/media/player_watch.h"
#include "tests/media/qt_print.h"
#include "tests/media/wav_levels.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using tov::MpvOptions;
using tov::MpvPlayer;
using tov::platform::MediaPlayer;

namespace {

enum class Heard { Loud, Silent };

constexpr double kLoud = 0.05;      // the tones are far above this
constexpr double kSilent = 0.0001;  // a channel switched off is all zeros
constexpr double kEndSeconds = 0.4;

// Plays a tone into a WAV file with the given sound settings, applied before the item opens
// or once it waits ready, and checks what each channel carries.
TEST(MpvSound, volumeMuteAndBalanceReachTheSound)
{
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    const struct {
        const char* name;
        QString file;
        int volume;
        int balance;
        bool mute;
        bool onceReady;
        Heard left;
        Heard right;
    } cases[] = {
        {"both channels", mediaFiles().stereoWav, 100, 0, false, false, Heard::Loud, Heard::Loud},
        {"left only", mediaFiles().stereoWav, 100, -10000, false, false, Heard::Loud, Heard::Silent},
        {"right only", mediaFiles().stereoWav, 100, 10000, false, false, Heard::Silent, Heard::Loud},
        {"left only, set on a loaded item", mediaFiles().stereoWav, 100, -10000, false, true, Heard::Loud,
         Heard::Silent},
        {"right only, set on a loaded item", mediaFiles().stereoWav, 100, 10000, false, true, Heard::Silent,
         Heard::Loud},
        {"a mono item on the left", mediaFiles().monoWav, 100, -10000, false, false, Heard::Loud, Heard::Silent},
        {"a mono item on the right", mediaFiles().monoWav, 100, 10000, false, true, Heard::Silent, Heard::Loud},
        {"a video's sound on the left", mediaFiles().video, 100, -10000, false, false, Heard::Loud,
         Heard::Silent},
        {"volume 0", mediaFiles().stereoWav, 0, 0, false, false, Heard::Silent, Heard::Silent},
        {"volume 0 on a loaded item", mediaFiles().stereoWav, 0, 0, false, true, Heard::Silent, Heard::Silent},
        {"muted", mediaFiles().stereoWav, 100, 0, true, false, Heard::Silent, Heard::Silent},
        {"muted on a loaded item", mediaFiles().stereoWav, 100, 0, true, true, Heard::Silent, Heard::Silent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        const QString wav = out.filePath("out.wav");
        {
            MpvPlayer player(MpvOptions{QStringLiteral("null"), QStringLiteral("pcm"), wav});
            PlayerWatch watch(player);
            const auto apply = [&] {
                player.setVolume(c.volume);
                player.setBalance(c.balance);
                player.setMute(c.mute);
            };
            player.setAutoStart(!c.onceReady);
            if (!c.onceReady)
                apply();
            player.setURL(c.file);
            if (c.onceReady) {
                ASSERT_TRUE(watch.waitForState(MediaPlayer::Ready));
                apply();
                player.play();
            }
            ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
        }
        // Sound decoded before a change may already be in the file; the item's end comes after it.
        const WavLevels levels = readWavLevels(wav, c.onceReady ? kEndSeconds : 0);
        ASSERT_EQ(levels.channels, 2);
        EXPECT_GE(levels.seconds, 1.8);
        const auto check = [](double rms, Heard expected) {
            return expected == Heard::Loud ? rms > kLoud : rms < kSilent;
        };
        EXPECT_TRUE(check(levels.rms[0], c.left)) << "left rms " << levels.rms[0];
        EXPECT_TRUE(check(levels.rms[1], c.right)) << "right rms " << levels.rms[1];
    }
}

// A player lets its mpv instance go once idle and makes a new one for the next item: the
// next item still sounds as set, and an item waiting ready is never let go.
TEST(MpvSound, anIdlePlayerLetsItsInstanceGoAndKeepsItsSettings)
{
    ASSERT_TRUE(mediaFiles().problem.isEmpty()) << mediaFiles().problem.toStdString();
    QTemporaryDir out;
    const QString wav = out.filePath("out.wav");
    MpvOptions options{QStringLiteral("null"), QStringLiteral("pcm"), wav};
    options.idleReleaseMs = 100;
    MpvPlayer player(options);
    PlayerWatch watch(player);
    EXPECT_EQ(player.handle(), nullptr) << "no instance before the first item";
    player.setBalance(-10000);
    player.setVolume(80);

    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.handle() == nullptr; }, PlayerWatch::kPatienceMs));

    player.setAutoStart(false);
    player.setURL(mediaFiles().stereoWav);
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Ready));
    QTest::qWait(5 * options.idleReleaseMs);
    ASSERT_NE(player.handle(), nullptr) << "an item waiting ready keeps its instance";
    player.play();
    ASSERT_TRUE(watch.waitForState(MediaPlayer::Stopped));
    const WavLevels levels = readWavLevels(wav, 0);
    ASSERT_EQ(levels.channels, 2);
    EXPECT_GE(levels.seconds, 1.8);
    EXPECT_GT(levels.rms[0], kLoud);
    EXPECT_LT(levels.rms[1], kSilent);
}

} // namespace
