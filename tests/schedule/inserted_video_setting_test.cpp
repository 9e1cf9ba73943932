#include "schedule/inserted_video_setting.h"
#include "store/ini_file.h"
#include "tests/schedule/recording_seams.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tov;

namespace {

TEST(InsertedVideoSetting, comesFromTheTaskFile)
{
    QTemporaryDir dir;
    const QString longPath = QStringLiteral("/视频/") + QString(120, QLatin1Char('v')) + QStringLiteral(".mp4");
    const QString cleared = QStringLiteral("clearInsertion(false)");
    const struct {
        const char* interval; // nullptr: no such section
        QString path;
        QStringList calls;
    } cases[] = {
        {"5", longPath, {cleared, "setInsertion(5, " + longPath + ")"}},
        {"0", longPath, {cleared, cleared}},
        {"5", QStringLiteral("x"), {cleared, cleared}},
        {nullptr, QString(), {cleared, cleared}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = dir.filePath(QStringLiteral("task%1.ini").arg(++n));
        if (c.interval) {
            IniFile ini;
            ini.setPath(file);
            ini.writeString(QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval"), QLatin1String(c.interval));
            ini.writeString(QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath"), c.path);
        }
        tov::testing::RecordingSeams display;
        applyInsertedVideo(file, display);
        EXPECT_EQ(display.calls, c.calls) << n;
    }
}

} // namespace
