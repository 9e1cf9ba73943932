#include "platform/sim_clock.h"
#include "platform/sim_player.h"
#include "platform/trace.h"
#include "station/loudness_evening.h"
#include "station/message_log.h"
#include "station/play_queue.h"
#include "station/running_task.h"
#include "tests/station/known_levels.h"
#include "tests/trace_recorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

using namespace tov;

namespace {

// Items played one after another through the queue, each with its measured level: the gain
// brings it to the target unless its true peak would pass -1 dBTP; a file not measured yet and
// a stream play at 0; with the option off nothing is evened and the play event has no gain.
TEST(LoudnessEvening, eachItemPlaysAtTheGainThatBringsItToTheTarget)
{
    QTemporaryDir dir;
    platform::SimClock clock{QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0))};
    platform::Trace trace{clock};
    tov::testing::TraceRecorder recorder{trace};
    MessageLog log{dir.filePath(QStringLiteral("【PLAYLOG】.txt")), clock, trace};
    platform::SimPlayer player{clock, [](const QString&) { return 60.0; }, QStringLiteral("wmpPlay"), nullptr};
    RunningTask task;
    tov::testing::KnownLevels levels;
    LoudnessEvening evening(&levels);
    PlayQueue queue{{player, QStringLiteral("wmpPlay"), clock, trace, log, task, &evening}};

    const struct {
        const char* file;
        bool on;
        double target;
        std::optional<platform::LoudnessLevel> level;
        double gain;              // given to the player
        std::optional<double> shown; // in the play event
    } cases[] = {
        {"loud.mp3", true, -18, platform::LoudnessLevel{-8, -0.5}, -10, -10.0},
        {"quiet.mp3", true, -18, platform::LoudnessLevel{-30, -20}, 12, 12.0},
        {"peaky.mp3", true, -18, platform::LoudnessLevel{-30, -6}, 5, 5.0},
        {"over the peak already.mp3", true, -18, platform::LoudnessLevel{-17, 0.5}, -1.5, -1.5},
        {"another target.mp3", true, -23, platform::LoudnessLevel{-8, -0.5}, -15, -15.0},
        {"shown rounded.mp3", true, -18, platform::LoudnessLevel{-14.96, -10}, -3.04, -3.0},
        {"just below zero.mp3", true, -18, platform::LoudnessLevel{-17.96, -10}, -0.04, 0.0},
        {"not measured yet.mp3", true, -18, std::nullopt, 0, 0.0},
        {"loud, option off.mp3", false, -18, platform::LoudnessLevel{-8, -0.5}, 0, std::nullopt},
        {"mms://radio.example/live", true, -18, std::nullopt, 0, 0.0},
    };
    qsizetype played = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString name = QString::fromUtf8(c.file);
        const QString path = name.contains(QLatin1String("://")) ? name : dir.filePath(name);
        QFile(path).open(QIODevice::WriteOnly);
        if (c.level)
            levels.levels[path] = *c.level;
        evening.setOn(c.on);
        evening.setTargetLufs(c.target);
        player.setGain(7); // what the item before left
        queue.clear();
        queue.addItems({path});
        queue.select(0);
        queue.playSelected();

        EXPECT_NEAR(player.gain(), c.gain, 1e-9);
        const QList<QJsonObject> plays = recorder.traced(QStringLiteral("play"));
        ASSERT_EQ(plays.size(), ++played);
        EXPECT_EQ(plays.last().contains(QStringLiteral("gain")), c.shown.has_value());
        if (!c.shown)
            continue;
        const double shown = plays.last().value(QStringLiteral("gain")).toDouble();
        EXPECT_EQ(shown, *c.shown);
        EXPECT_FALSE(std::signbit(shown) && shown == 0) << "written as -0";
    }
}

// Files are measured ahead only while the option is on; with nothing to measure with, an item
// plays at 0.
TEST(LoudnessEvening, measuresAheadOnlyWhileOn)
{
    tov::testing::KnownLevels levels;
    LoudnessEvening evening(&levels);
    evening.measureAhead({QStringLiteral("/media/a.mp3")});
    EXPECT_TRUE(levels.ahead.isEmpty());
    evening.setOn(true);
    evening.measureAhead({QStringLiteral("/media/b.mp3")});
    EXPECT_EQ(levels.ahead, QStringList{QStringLiteral("/media/b.mp3")});

    LoudnessEvening withoutMeter(nullptr);
    withoutMeter.setOn(true);
    withoutMeter.measureAhead({QStringLiteral("/media/c.mp3")});
    EXPECT_EQ(withoutMeter.gainOf(QStringLiteral("/media/c.mp3")), 0.0);
}

} // namespace
