/*
 * Tests SimPlayer, a MediaPlayer driven by a SimClock whose items last a length supplied by a
 * lookup function. The fixture creates empty files in a temporary folder and maps their names to
 * lengths. A name absent from the map reads as 0, which the player treats as unplayable unless the
 * factory was given a fallback length. Log turns the player's play-state, open-state and error
 * signals into value@ms lines. The table test replays timed steps on a fresh clock per case and
 * compares the whole log. Further tests check names, durations and their strings, volume clamping,
 * sound settings and the fallback length.
 */
#include "platform/sim_clock.h"
#include "platform/sim_player.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using tov::platform::MediaPlayer;
using tov::platform::SimClock;
using tov::platform::SimPlayer;
using tov::platform::SimPlayerFactory;

namespace {

const QDateTime kMorning = QDateTime::fromString(QStringLiteral("2026-12-14 09:00:00"), Qt::ISODate);
const QString kStream = QStringLiteral("mms://radio.example/live");

// Files that exist (with their length in seconds; 0 = cannot be played) and one that does not.
class SimPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // unknown.mp3 exists on disk but has no length entry, unlike missing.mp3, which is never
        // created.
        for (const char* name : {"song.mp3", "broken.mp3", "long.mp3", "unknown.mp3"}) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    QString path(const QString& name) const
    {
        // Names starting with mms pass through unchanged as stream addresses; all others become
        // files in the temporary folder.
        return name.startsWith(QLatin1String("mms")) ? name : dir.filePath(name);
    }

    double lengthOf(const QString& file) const
    {
        static const QHash<QString, double> lengths{{"song.mp3", 10}, {"broken.mp3", 0}, {"long.mp3", 3725}};
        // Looked up by file name only; QHash::value returns 0 for an unlisted name, the same as
        // broken.mp3.
        return lengths.value(QFileInfo(file).fileName());
    }

    std::unique_ptr<MediaPlayer> makePlayer(SimClock& on, double fallbackSeconds = 0)
    {
        // The factory is local and gone on return; the player is created without a parent and
        // owned by the unique_ptr.
        SimPlayerFactory factory(on, [this](const QString& p) { return lengthOf(p); }, fallbackSeconds);
        return std::unique_ptr<MediaPlayer>(factory.createPlayer(QStringLiteral("wmpPlay"), nullptr));
    }

    QTemporaryDir dir;
    SimClock clock{kMorning};
};

// What a caller sees, as "what@ms since the start".
struct Log {
    const SimClock& clock;
    QStringList lines;
    void add(const QString& what)
    {
        // Times are relative to the fixed morning, so 10 s into a case logs as @10000.
        lines << what + QLatin1Char('@') + QString::number(clock.nowMs() - kMorning.toMSecsSinceEpoch());
    }
    void watch(MediaPlayer& p)
    {
        // Play states are logged by their numeric value; open states carry an open prefix.
        QObject::connect(&p, &MediaPlayer::playStateChanged, &p, [this](int s) { add(QString::number(s)); });
        QObject::connect(&p, &MediaPlayer::openStateChanged, &p,
                         [this](int s) { add(QStringLiteral("open%1").arg(s)); });
        QObject::connect(&p, &MediaPlayer::mediaError, &p, [this] { add(QStringLiteral("error")); });
    }
};

// One scripted action and the milliseconds after the start at which it runs.
struct Step {
    qint64 atMs;
    std::function<void(MediaPlayer&, Log&)> act;
};

TEST_F(SimPlayerTest, stateSequences)
{
    const auto url = [this](const char* name) {
        // The path is resolved once, when the step is built, and captured by value.
        return [u = path(QString::fromLatin1(name))](MediaPlayer& p, Log&) { p.setURL(u); };
    };
    const auto unload = [](MediaPlayer& p, Log&) { p.setURL(QString()); };
    const auto play = [](MediaPlayer& p, Log&) { p.play(); };
    const auto pause = [](MediaPlayer& p, Log&) { p.pause(); };
    const auto stop = [](MediaPlayer& p, Log&) { p.stop(); };
    const auto manual = [](MediaPlayer& p, Log&) { p.setAutoStart(false); };
    const auto seek = [](double s) { return [s](MediaPlayer& p, Log&) { p.setCurrentPosition(s); }; };
    // Logs the position in seconds as pos N.
    const auto position = [](MediaPlayer& p, Log& log) { log.add(QStringLiteral("pos %1").arg(p.currentPosition())); };

    // Worked traces: pausing song.mp3 at 4000 ms and playing at 7000 ms leaves 6 s, ending at
    // 13000; seeking to 8 s at 2000 ms leaves 2 s, ending at 4000; seeking to 7 s before opening
    // leaves 3 s, ending at 3000; a stream after an hour reports pos 3600.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        qint64 runMs;
        QStringList expected;
    } cases[] = {
        {"a good item plays to its end", {{0, url("song.mp3")}}, 20000, {"open12@0", "3@0", "1@10000"}},
        {"a missing file stays ready", {{0, url("missing.mp3")}}, 5000, {"open12@0", "10@0", "error@0"}},
        {"a broken file stays ready", {{0, url("broken.mp3")}}, 5000, {"open12@0", "10@0", "error@0"}},
        {"a file of unknown length is broken", {{0, url("unknown.mp3")}}, 5000, {"open12@0", "10@0", "error@0"}},
        {"pause and resume keep the position",
         {{0, url("song.mp3")}, {4000, pause}, {6000, position}, {7000, play}},
         20000,
         {"open12@0", "3@0", "2@4000", "pos 4@6000", "3@7000", "1@13000"}},
        {"a seek while playing moves the end", {{0, url("song.mp3")}, {2000, seek(8)}, {3000, position}}, 20000,
         {"open12@0", "3@0", "pos 9@3000", "1@4000"}},
        {"a seek before opening is the start", {{0, url("song.mp3")}, {0, seek(7)}, {0, position}}, 20000,
         {"open12@0", "pos 7@0", "3@0", "1@3000"}},
        {"a seek past the end ends the item", {{0, url("song.mp3")}, {2000, seek(60)}}, 20000,
         {"open12@0", "3@0", "1@2000"}},
        {"a stream never ends", {{0, url(kStream.toLatin1())}, {3600000, position}}, 3600000,
         {"open12@0", "3@0", "pos 3600@3600000"}},
        {"without autoStart the item waits ready", {{0, manual}, {0, url("song.mp3")}, {5000, play}}, 20000,
         {"open12@0", "10@0", "3@5000", "1@15000"}},
        {"play while opening starts a waiting item", {{0, manual}, {0, url("song.mp3")}, {0, play}}, 20000,
         {"open12@0", "3@0", "1@10000"}},
        {"play after stop starts over", {{0, url("song.mp3")}, {3000, stop}, {4000, play}}, 20000,
         {"open12@0", "3@0", "1@3000", "0@4000", "open12@4000", "3@4000", "1@14000"}},
        {"play after the end starts over", {{0, url("song.mp3")}, {12000, play}}, 30000,
         {"open12@0", "3@0", "1@10000", "0@12000", "open12@12000", "3@12000", "1@22000"}},
        {"unloading a playing item stops it", {{0, url("song.mp3")}, {3000, unload}}, 20000,
         {"open12@0", "3@0", "1@3000"}},
        {"a failed item stays ready when unloaded and stops on stop",
         {{0, url("missing.mp3")}, {1000, unload}, {2000, stop}},
         5000,
         {"open12@0", "10@0", "error@0", "1@2000"}},
        {"a replaced item never ends", {{0, url("song.mp3")}, {2000, url("long.mp3")}}, 20000,
         {"open12@0", "3@0", "0@2000", "open12@2000", "3@2000"}},
        {"pause is for a playing item only", {{0, manual}, {0, url("song.mp3")}, {1000, pause}}, 5000,
         {"open12@0", "10@0"}},
    };
    for (const Case& c : cases) {
        // A fresh clock per case keeps one case's pending timers from firing in the next.
        SimClock caseClock(kMorning);
        auto player = makePlayer(caseClock);
        Log log{caseClock, {}};
        log.watch(*player);
        for (const Step& step : c.steps) {
            // Steps at the same moment run back to back, as calls within one handler do.
            if (caseClock.nowMs() < kMorning.toMSecsSinceEpoch() + step.atMs)
                caseClock.runUntil(kMorning.addMSecs(step.atMs));
            step.act(*player, log);
        }
        // Runs on to the case's end time so pending ends and errors reach the log.
        caseClock.runUntil(kMorning.addMSecs(c.runMs));
        EXPECT_EQ(log.lines.join(QLatin1Char(' ')).toStdString(), c.expected.join(QLatin1Char(' ')).toStdString())
            << c.name;
    }
}

TEST_F(SimPlayerTest, namesAndTimesOfTheItem)
{
    auto player = makePlayer(clock);
    player->setURL(path("long.mp3"));
    // 61.5 s into long.mp3, whose length is 3725 s.
    clock.advanceBy(61500);
    EXPECT_EQ(player->mediaName().toStdString(), "long");
    EXPECT_EQ(player->sourceURL().toStdString(), path("long.mp3").toStdString());
    EXPECT_EQ(player->URL().toStdString(), path("long.mp3").toStdString());
    EXPECT_DOUBLE_EQ(player->duration(), 3725);
    // 3725 s is 1 h 2 min 5 s; the position of 61.5 s shows as minutes and seconds, 01:01.
    EXPECT_EQ(player->durationString().toStdString(), "1:02:05");
    EXPECT_EQ(player->currentPositionString().toStdString(), "01:01");

    // Replacing a file with a stream: it plays with a duration of 0 and the address itself as
    // media name.
    player->setURL(kStream);
    clock.advanceBy(1000);
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    EXPECT_EQ(player->mediaName().toStdString(), kStream.toStdString());
    EXPECT_EQ(player->duration(), 0);
    EXPECT_EQ(player->durationString().toStdString(), "00:00");
}

TEST_F(SimPlayerTest, theEndedItemKeepsItsDurationUntilTheNextOne)
{
    auto player = makePlayer(clock);
    player->setURL(path("song.mp3"));
    // 11 s is past the 10 s length, so the item has ended and its position reads 0.
    clock.advanceBy(11000);
    ASSERT_EQ(player->playState(), MediaPlayer::Stopped);
    EXPECT_EQ(player->currentPosition(), 0);
    EXPECT_DOUBLE_EQ(player->duration(), 10);
    // Unloading clears the duration and name kept from the ended item.
    player->setURL(QString());
    EXPECT_EQ(player->duration(), 0);
    EXPECT_EQ(player->mediaName().toStdString(), "");
}

TEST_F(SimPlayerTest, volumeIsClampedAndSoundSettingsAreKept)
{
    auto player = makePlayer(clock);
    const struct {
        int set;
        int expected;
    } volumes[] = {{150, 100}, {-5, 0}, {37, 37}, {0, 0}, {100, 100}};
    for (const auto& v : volumes) {
        player->setVolume(v.set);
        EXPECT_EQ(player->volume(), v.expected) << "set " << v.set;
    }
    // Balance and mute are only on SimPlayer, hence the downcast, which relies on the factory
    // returning a SimPlayer.
    auto& sim = static_cast<SimPlayer&>(*player);
    EXPECT_EQ(sim.balance(), 0);
    for (int balance : {-10000, 10000, 0}) {
        sim.setBalance(balance);
        EXPECT_EQ(sim.balance(), balance);
    }
    sim.setMute(true);
    EXPECT_TRUE(sim.isMuted());
    sim.setMute(false);
    EXPECT_FALSE(sim.isMuted());
}

TEST_F(SimPlayerTest, aFallbackLengthPlaysFilesOfUnknownLengthButNotMissingOnes)
{
    // With a 180 s fallback, an existing file of unknown length plays for exactly 180000 ms.
    auto player = makePlayer(clock, 180);
    player->setURL(path("unknown.mp3"));
    clock.advanceBy(179999);
    EXPECT_EQ(player->playState(), MediaPlayer::Playing);
    EXPECT_DOUBLE_EQ(player->duration(), 180);
    clock.advanceBy(1);
    // The end lands on the 180000th millisecond, not before.
    EXPECT_EQ(player->playState(), MediaPlayer::Stopped);

    // The fallback does not cover a file that does not exist; the player stays ready.
    player->setURL(path("missing.mp3"));
    clock.advanceBy(1000);
    EXPECT_EQ(player->playState(), MediaPlayer::Ready);
}

} // namespace
