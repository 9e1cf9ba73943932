#include "media/duration_cache.h"
#include "media/media_probe.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A sine tone of the given length and channels, made with sox.
bool makeTone(const QString& path, int seconds, int channels)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", QString::number(channels), path, "synth",
                                      QString::number(seconds), "sine", "440"});
    return sox.waitForFinished(60000) && sox.exitCode() == 0;
}

// The cache answers as the probe does, reads an unchanged file once and reads it again when it
// changes in place: a new size, or the same size (4 s mono, 2 s stereo) with a new date. A
// file that was missing is looked at again once it is there.
TEST(DurationCache, aFileIsReadOnceUntilItChanges)
{
    QTemporaryDir dir;
    const QString song = dir.filePath(QStringLiteral("song.wav"));
    int probes = 0;
    tov::DurationCache cache([&probes](const QString& path) {
        ++probes;
        return tov::probeDuration(path);
    });
    const QDateTime someDay(QDate(2026, 12, 14), QTime(8, 0));
    const struct {
        const char* step;
        std::function<bool()> change;
        double seconds;
        int probesAfter;
    } steps[] = {
        {"missing", [] { return true; }, tov::kCannotPlay, 1},
        {"missing, asked again", [] { return true; }, tov::kCannotPlay, 2},
        {"copied in", [&] { return makeTone(song, 2, 2); }, 2, 3},
        {"unchanged", [] { return true; }, 2, 3},
        {"same size, new date",
         [&] {
             const qint64 size = QFileInfo(song).size();
             QFile f(song);
             return makeTone(song, 4, 1) && QFileInfo(song).size() == size && f.open(QIODevice::ReadWrite)
                 && f.setFileTime(someDay, QFileDevice::FileModificationTime);
         },
         4, 4},
        {"longer", [&] { return makeTone(song, 5, 1); }, 5, 5},
        {"unchanged again", [] { return true; }, 5, 5},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(s.change()) << s.step;
        EXPECT_NEAR(cache.secondsOf(song), s.seconds, 0.05) << s.step;
        EXPECT_EQ(probes, s.probesAfter) << s.step;
    }
}

} // namespace
