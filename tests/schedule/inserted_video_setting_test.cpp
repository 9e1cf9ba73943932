/*
 * Checks applyInsertedVideo: it reads the InsertVideo section of a task's ini file into the
 * display seams. Each case writes its own ini in a temporary folder. A RecordingSeams starts with
 * a 9-minute insertion under way, so every case shows the old setting replaced and the running
 * insertion ended.
 */
#include "schedule/inserted_video_setting.h"
#include "store/ini_file.h"
#include "tests/schedule/recording_seams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tov;

namespace {

// The task file's insertion replaces the one of the task before, which ends if under way.
TEST(InsertedVideoSetting, comesFromTheTaskFile)
{
    QTemporaryDir dir;
    // 120 'v' characters make a long path, checked to come through whole.
    const QString longPath = QStringLiteral("/视频/") + QString(120, QLatin1Char('v')) + QStringLiteral(".mp4");
    const struct {
        const char* interval; // nullptr: no such section
        QString path;
        int minutes;
        QString video;
    } cases[] = {
        {"5", longPath, 5, longPath},
        {"0", longPath, 0, QString()},
        {"5", QStringLiteral("x"), 0, QString()},
        {nullptr, QString(), 0, QString()},
    };
    // Numbers each case's file so no case reads another's, and labels failures.
    int n = 0;
    for (const auto& c : cases) {
        const QString file = dir.filePath(QStringLiteral("task%1.ini").arg(++n));
        // A null interval writes no file at all, so the section is missing.
        if (c.interval) {
            IniFile ini;
            ini.setPath(file);
            ini.writeString(QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval"), QLatin1String(c.interval));
            ini.writeString(QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath"), c.path);
        }
        tov::testing::RecordingSeams display;
        display.setInsertion(9, QStringLiteral("/视频/上一个.mp4"));
        display.insertionUnderway = true;

        applyInsertedVideo(file, display);

        // A 0 interval, a path of "x", or no section each give 0 minutes and an empty path.
        EXPECT_EQ(display.insertionMinutes, c.minutes) << n;
        EXPECT_EQ(display.insertionPath, c.video) << n;
        EXPECT_FALSE(display.insertionUnderway) << n;
    }
}

} // namespace
