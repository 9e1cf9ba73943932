/*
 * Drives MainVolume against a simulated clock and player, checking fade-in and fade-out steps, the
 * time-of-day override, the slider, mute and the trace. Members initialize in declaration order,
 * so the clock, trace and player are built before MainVolume, which takes them all. Time passes
 * only through clock.advanceBy.
 */
#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/trace.h"
#include "station/main_volume.h"
#include "station/seams.h"
#include "tests/trace_recorder.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tov;

namespace {

// Tests set on and now directly; while on is true, a requested volume is replaced by now, as the
// cases with 35 show.
class TimeOfDayVolume final : public VolumeSeam {
public:
    bool on = false;
    int now = 0;
    bool overridesVolume() const override { return on; }
    int volumeNow() const override { return now; }
};

class MainVolumeTest : public ::testing::Test {
protected:
    QList<QJsonObject> traced(const QString& kind) const { return recorder.traced(kind); }
    // The fades step only while the player plays a media file of the given length.
    void playing(const QString& name, double seconds)
    {
        // An empty file and a registered length are enough for the player. The zero advance runs
        // what is already due on the simulated clock before the Playing state is checked.
        const QString path = dir.filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        lengths[path] = seconds;
        player.setURL(path);
        player.play();
        clock.advanceBy(0);
        ASSERT_EQ(player.playState(), platform::MediaPlayer::Playing);
    }

    QTemporaryDir dir;
    QHash<QString, double> lengths;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))};
    platform::Trace trace{clock};
    tov::testing::TraceRecorder recorder{trace};
    // QHash::value gives 0 for unknown paths, so only files registered by playing have a length.
    platform::SimPlayer player{clock, [this](const QString& path) { return lengths.value(path); },
                               QStringLiteral("wmpPlay"), nullptr};
    TimeOfDayVolume timeOfDay;
    MainVolume volume{{player, QStringLiteral("wmpPlay"), clock, trace, timeOfDay}};
};

TEST_F(MainVolumeTest, fadeInClimbsOneStepEveryTenthOfASecond)
{
    playing(QStringLiteral("long.mp3"), 600);
    volume.setVolume(0);
    volume.setRampTarget(50);
    volume.startFadeIn();

    for (int second = 1; second <= 4; ++second) {
        clock.advanceBy(1000);
        EXPECT_EQ(player.volume(), 10 * second) << second << " s";
    }
    // Four seconds at one step per 100 ms leave 40; nine more ticks give 49 and the tenth gives
    // 50.
    clock.advanceBy(900);
    EXPECT_EQ(player.volume(), 49);
    clock.advanceBy(100);
    EXPECT_EQ(player.volume(), 50);
    EXPECT_EQ(volume.sliderValue(), 0); // the slider shows the target only once the fade is done
    // Reaching the target does not end the fade; the next tick does, and only then does the slider
    // show 50.
    clock.advanceBy(100);
    EXPECT_FALSE(volume.fadingIn());
    EXPECT_EQ(volume.sliderValue(), 50);
}

TEST_F(MainVolumeTest, fadeInWaitsWhileThePlayerIsNotPlaying)
{
    playing(QStringLiteral("long.mp3"), 600);
    volume.setVolume(0);
    volume.setRampTarget(50);
    volume.startFadeIn();
    clock.advanceBy(1000);
    ASSERT_EQ(player.volume(), 10);

    // While paused, the volume holds at 10 for two seconds and the fade stays active.
    player.pause();
    clock.advanceBy(2000);
    EXPECT_EQ(player.volume(), 10);
    EXPECT_TRUE(volume.fadingIn());

    player.play();
    clock.advanceBy(1000);
    EXPECT_EQ(player.volume(), 20);
}

TEST_F(MainVolumeTest, fadeOutFallsOneStepEveryEightyMillisecondsToZero)
{
    volume.setVolume(100);
    volume.startFadeOut();
    for (int second = 1; second <= 7; ++second) {
        clock.advanceBy(1000);
        // Integer division matches the step count: after 7 s, 7000 / 80 = 87 steps, so 13; at 7920
        // ms, 99 steps leave 1.
        EXPECT_EQ(player.volume(), 100 - second * 1000 / 80) << second << " s";
    }
    clock.advanceBy(920);
    EXPECT_EQ(player.volume(), 1);
    clock.advanceBy(80);
    EXPECT_EQ(player.volume(), 0);
    EXPECT_TRUE(volume.fadingOut());
    clock.advanceBy(80);
    EXPECT_FALSE(volume.fadingOut());
    EXPECT_EQ(player.volume(), 0);
}

TEST_F(MainVolumeTest, volSetGivesWayToTheTimeOfDayVolume)
{
    const struct {
        bool override;
        int asked;
        int set;
    } cases[] = {{false, 70, 70}, {true, 70, 35}, {false, 0, 0}, {true, 0, 35}};
    timeOfDay.now = 35;
    QSignalSpy shown(&volume, &MainVolume::sliderVolumeChanged);
    for (const auto& c : cases) {
        timeOfDay.on = c.override;
        volume.setVolume(c.asked);
        EXPECT_EQ(player.volume(), c.set) << c.override << " " << c.asked;
        EXPECT_EQ(volume.sliderValue(), c.set);
        // takeLast needs at least one emission per setVolume; each case here changes the shown
        // value.
        EXPECT_EQ(shown.takeLast().at(0).toInt(), c.set);
    }
}

TEST_F(MainVolumeTest, sliderSetsThePlayerAndTheVolumeGivenBackAfterSpeech)
{
    EXPECT_EQ(volume.sliderValue(), 50);
    volume.moveSlider(80);
    EXPECT_EQ(player.volume(), 80);
    EXPECT_EQ(volume.restoreVolume(), 80);
    EXPECT_EQ(volume.sliderValue(), 80);
}

TEST_F(MainVolumeTest, muteSavesTheVolumeAndGivesItBack)
{
    volume.moveSlider(65);
    volume.toggleMute();
    EXPECT_EQ(player.volume(), 0);
    EXPECT_EQ(volume.muteCaption(), QStringLiteral("静音"));
    volume.toggleMute();
    EXPECT_EQ(player.volume(), 65);
    EXPECT_EQ(volume.muteCaption(), QStringLiteral("音量"));
}

TEST_F(MainVolumeTest, traceNamesTheMainPlayerForVolumeChanges)
{
    volume.setVolume(30);
    volume.setVolume(30);

    // Setting the same value twice leaves one entry, named by the player name given to MainVolume.
    EXPECT_EQ(traced(QStringLiteral("volume")), (QList<QJsonObject>{{{"player", "wmpPlay"}, {"value", 30}}}));
}

} // namespace
