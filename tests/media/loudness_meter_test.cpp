#include "media/background_loudness.h"
#include "media/loudness_cache.h"
#include "media/loudness_meter.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A 997 Hz sine whose peaks are at peakDb: in stereo it measures peakDb LUFS, in mono 3 dB less.
bool makeSine(const QString& path, int channels, double peakDb, int seconds = 5)
{
    return run(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", QString::number(channels), path, "synth",
                                       QString::number(seconds), "sine", "997", "gain", QString::number(peakDb)});
}

// Known levels come out of every decoder path: 16-bit WAVE, mono, an MP3 (planar float from
// its decoder) and a video's sound; what has no sound to measure has no level. Lossy coding
// moves a level by a few tenths.
TEST(LoudnessMeter, measuresKnownLevelsAndNothingWithoutSound)
{
    QTemporaryDir dir;
    const QString sine = dir.filePath("sine.wav");
    ASSERT_TRUE(makeSine(sine, 2, -9, 4));
    const QString mp4 = dir.filePath("clip.mp4");
    ASSERT_TRUE(run(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10",
                                                "-i", sine, "-t", "4", "-c:v", "libx264", "-c:a", "aac", mp4}));
    const QString bytes = dir.filePath("bytes.mp3");
    ASSERT_TRUE(run(QStringLiteral("sh"), {"-c", "head -c 65536 /dev/urandom > '" + bytes + "'"}));
    const struct {
        const char* name;
        std::function<bool(const QString&)> make;
        std::optional<double> lufs;
        double peakDbtp;
        double tolerance;
    } cases[] = {
        {"stereo.wav", [](const QString& p) { return makeSine(p, 2, -20); }, -20.0, -20.0, 0.1},
        {"mono.wav", [](const QString& p) { return makeSine(p, 1, -20); }, -23.0, -20.0, 0.1},
        {"loud.mp3", [](const QString& p) { return makeSine(p, 2, -3); }, -3.0, -3.0, 0.6},
        {"silence.wav", [](const QString& p) { return run("sox", {"-n", "-r", "44100", "-c", "2", p, "trim", "0", "3"}); },
         std::nullopt, 0, 0},
        {"clip.mp4", [](const QString&) { return true; }, -9.0, -9.0, 0.6},
        {"bytes.mp3", [](const QString&) { return true; }, std::nullopt, 0, 0},
        {"missing.mp3", [](const QString&) { return true; }, std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        ASSERT_TRUE(c.make(path)) << c.name;
        const auto level = tov::measureFileLoudness(path);
        ASSERT_EQ(level.has_value(), c.lufs.has_value()) << c.name;
        if (!level)
            continue;
        EXPECT_NEAR(level->integratedLufs, *c.lufs, c.tolerance) << c.name;
        EXPECT_NEAR(level->truePeakDbtp, c.peakDbtp, c.tolerance) << c.name;
    }
}

// A file is measured once while it stays as it is, again once it changes; streams and missing
// files are never handed to the meter.
TEST(LoudnessMeter, measuresAFileOnceUntilItChanges)
{
    QTemporaryDir dir;
    const QString song = dir.filePath("song.wav");
    int measured = 0;
    tov::LoudnessMeasuredAtOnce levels([&measured](const QString& path) {
        ++measured;
        return tov::measureFileLoudness(path);
    });
    const struct {
        const char* step;
        QString path;
        std::function<bool()> change;
        std::optional<double> lufs;
        int measuredAfter;
    } steps[] = {
        {"missing", song, [] { return true; }, std::nullopt, 0},
        {"stream", "http://example.invalid/a.mp3", [] { return true; }, std::nullopt, 0},
        {"copied in", song, [&] { return makeSine(song, 2, -12); }, -12.0, 1},
        {"unchanged", song, [] { return true; }, -12.0, 1},
        {"replaced, longer", song, [&] { return makeSine(song, 2, -24, 6); }, -24.0, 2},
        {"unchanged again", song, [] { return true; }, -24.0, 2},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(s.change()) << s.step;
        const auto level = levels.levelOf(s.path);
        ASSERT_EQ(level.has_value(), s.lufs.has_value()) << s.step;
        if (level)
            EXPECT_NEAR(level->integratedLufs, *s.lufs, 0.3) << s.step;
        EXPECT_EQ(measured, s.measuredAfter) << s.step;
    }
}

// In the background the first question finds nothing and never waits; asking again before the
// result is in queues nothing more; the result is there once it is reported.
TEST(LoudnessMeter, inTheBackgroundAFileHasNoLevelUntilMeasured)
{
    QTemporaryDir dir;
    const QString song = dir.filePath("song.wav");
    ASSERT_TRUE(makeSine(song, 2, -15));
    std::atomic<int> measured = 0;
    tov::LoudnessMeasuredInBackground levels([&measured](const QString& path) {
        ++measured;
        return tov::measureFileLoudness(path);
    });
    QSignalSpy done(&levels, &tov::LoudnessMeasuredInBackground::measured);
    EXPECT_FALSE(levels.levelOf(song).has_value());
    levels.measureAhead({song});
    ASSERT_TRUE(done.wait(10000));
    const auto level = levels.levelOf(song);
    ASSERT_TRUE(level.has_value());
    EXPECT_NEAR(level->integratedLufs, -15, 0.3);
    EXPECT_EQ(measured, 1);
    EXPECT_EQ(done.count(), 1);
}

} // namespace
