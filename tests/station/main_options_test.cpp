/*
 * Checks MainOptions as the station loads it from the 【CONTROL】.ini and 【TIMERSET】.ini files of a
 * SimStation folder. Each test writes entries, starts the station and reads the options back, or
 * changes them and reads the ini file and the traced "option" events. Covered are the defaults
 * when nothing is stored, fallbacks for values that are out of range or unreadable, flags read
 * from a GB18030-encoded file that stays untouched, writes made at once, values kept across a
 * restart, and the refusal of working hours whose end is before their start.
 */
#include "tests/sim_station.h"

#include "store/gb18030.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace tov;
using tov::testing::SimStation;

namespace {

// File and section names as the station stores them in its folder.
const QString kControl = QStringLiteral("【CONTROL】.ini");
const QString kTimerSet = QStringLiteral("【TIMERSET】.ini");
const QString kChecks = QStringLiteral("复选控制");

// Returns the whole file, or an empty array when it cannot be opened.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(MainOptions, missingFilesGiveTheDefaults)
{
    SimStation sim;
    MainOptions& options = sim.start().options();

    // A new folder starts with loudness evening on, at its default target; all else is off.
    for (const MainOptions::Flag& f : MainOptions::flags())
        EXPECT_EQ(options.isOn(f.key), f.key == MainOptions::kEvenLoudness) << f.key.toStdString();
    // With no file at all, the target is -18, the start delay 20 seconds, and the shutdown and
    // working times take the values the pickers start with.
    EXPECT_EQ(options.loudnessTargetLufs(), -18);
    EXPECT_EQ(options.startDelay(), 20);
    EXPECT_EQ(options.shutdownTime(), QTime(23, 58, 50));
    EXPECT_FALSE(options.workingHoursOn());
    EXPECT_EQ(options.workStart(), QTime(8, 0, 10));
    EXPECT_EQ(options.workEnd(), QTime(23, 59, 0));
    // No "option" event means that reading the missing files wrote nothing back.
    EXPECT_TRUE(sim.eventsOf(QStringLiteral("option")).isEmpty()) << "loading must not write";
}

TEST(MainOptions, startDelayOutsideTheChoicesFallsBackTo20)
{
    // Stored values outside the accepted choices, 5 and 70, and the unreadable "abc" all show 20.
    // A log line is expected only for the two delays above 20, so 10 and the fallback 20 write
    // none.
    struct Case {
        const char* stored;
        int shown;
        bool logged;
    } cases[] = {{"5", 20, false}, {"70", 20, false}, {"25", 25, true}, {"20", 20, false},
                 {"10", 10, false}, {"60", 60, true}, {"abc", 20, false}};
    for (const Case& c : cases) {
        SimStation sim;
        sim.writeIni(kControl, QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal"), QString::fromLatin1(c.stored));
        Station& station = sim.start();
        EXPECT_EQ(station.options().startDelay(), c.shown) << c.stored;
        // The line carries the station clock's timestamp and the delay that is shown, not the
        // stored text.
        const QString line = QStringLiteral("[2026-12-14 08:00:05]启动延时为%1秒，请稍等...").arg(c.shown);
        EXPECT_EQ(station.log().text().contains(line), c.logged) << c.stored;
    }
}

TEST(MainOptions, flagsComeBackFromACodePage936FileWithoutBeingWrittenBack)
{
    SimStation sim;
    // "LogTips" has spaces around "=" and a quoted value, and "播音=2" is not 1; both check how
    // leniently a flag is read.
    const QString text = QStringLiteral("[复选控制]\r\n台标LOGO=1\r\nLogTips = \"1\"\r\n周六=1\r\n周日=0\r\n播音=2\r\n"
                                        "[netTime]\r\nnetTimeOnOff=1\r\n");
    {
        QFile f(sim.file(kControl));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gb18030::encode(text));
    }
    const QByteArray before = bytesOf(sim.file(kControl));

    MainOptions& options = sim.start().options();

    // netTimeOnOff is read from its own section, [netTime], not only from 复选控制.
    for (const char* on : {"台标LOGO", "LogTips", "周六", "netTimeOnOff"})
        EXPECT_TRUE(options.isOn(QString::fromUtf8(on))) << on;
    // "周一" and "AlarmTell" are absent from the file, so they read as off.
    for (const char* off : {"周日", "播音", "周一", "AlarmTell"})
        EXPECT_FALSE(options.isOn(QString::fromUtf8(off))) << off;
    // Loading must leave the GB18030 bytes exactly as they were; a rewrite in another encoding
    // would show up here.
    EXPECT_EQ(bytesOf(sim.file(kControl)), before);
}

TEST(MainOptions, aChangeIsWrittenAtOnceAndTraced)
{
    SimStation sim;
    MainOptions& options = sim.start().options();

    options.setOn(QStringLiteral("AlarmTell"), true);
    options.setOn(QStringLiteral("周三"), true);
    // Switching back off stores "0" rather than removing the key.
    options.setOn(QStringLiteral("周三"), false);
    options.setStartDelay(35);

    IniFile ini;
    ini.setPath(sim.file(kControl));
    EXPECT_EQ(ini.readString(kChecks, QStringLiteral("AlarmTell")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(kChecks, QStringLiteral("周三")), QStringLiteral("0"));
    EXPECT_EQ(ini.readInt(QStringLiteral("AppRunDelayl"), QStringLiteral("AppRunDelayVal")), 35);
    const auto written = sim.eventsOf(QStringLiteral("option"));
    // One event for each of the four setter calls, including the on and off of 周三.
    ASSERT_EQ(written.size(), 4);
    EXPECT_EQ(written[0].fields.value("section").toString(), kChecks);
    EXPECT_EQ(written[0].fields.value("key").toString(), QStringLiteral("AlarmTell"));
    EXPECT_EQ(written[0].fields.value("value").toString(), QStringLiteral("1"));
}

TEST(MainOptions, optionsSurviveARestart)
{
    SimStation sim;
    {
        // The reference lives only in this scope, because sim.station.reset() below destroys the
        // station it points into.
        MainOptions& options = sim.start().options();
        options.setOn(QStringLiteral("滚动文字"), true);
        options.setStartDelay(45);
        options.setTimedShutdown(true, QTime(22, 15, 0));
        options.setAudioDevice(QStringLiteral("alsa/plughw:CARD=PCH,DEV=0"));
    }
    IniFile ini;
    ini.setPath(sim.file(kControl));
    EXPECT_EQ(ini.readString(QStringLiteral("sound"), QStringLiteral("audioDevice")),
              QStringLiteral("alsa/plughw:CARD=PCH,DEV=0"));
    // A new station is built over the same folder, so everything below comes from what the setters
    // wrote.
    sim.station.reset();
    MainOptions& again = sim.start().options();
    EXPECT_EQ(again.audioDevice(), QStringLiteral("alsa/plughw:CARD=PCH,DEV=0"));
    EXPECT_TRUE(again.isOn(QStringLiteral("滚动文字")));
    // setTimedShutdown(true, ...) is kept as this flag, beside the time itself.
    EXPECT_TRUE(again.isOn(QStringLiteral("是否执行关机时间")));
    EXPECT_EQ(again.startDelay(), 45);
    EXPECT_EQ(again.shutdownTime(), QTime(22, 15, 0));
}

TEST(MainOptions, shutdownTimeNeedsFiveCharacters)
{
    struct Case {
        const char* stored;
        QTime expected;
    } cases[] = {{"", QTime(23, 58, 50)},        {"2:30", QTime(23, 58, 50)},  {"22:30:00", QTime(22, 30, 0)},
                 {"06:05", QTime(6, 5, 0)},      {"xx:yy:zz", QTime(23, 58, 50)}};
    for (const Case& c : cases) {
        SimStation sim;
        sim.writeIni(kTimerSet, QStringLiteral("定时器时间设置"), QStringLiteral("关机时间"), QString::fromLatin1(c.stored));
        EXPECT_EQ(sim.start().options().shutdownTime(), c.expected) << c.stored;
    }
}

TEST(MainOptions, workingHoursAreRefusedWhenTheEndComesFirst)
{
    SimStation sim;
    MainOptions& options = sim.start().options();

    // 18:00 to 09:00 is refused: a message box is raised, the flag stays off and the section gets
    // no keys at all.
    EXPECT_FALSE(options.setWorkingHours(true, QTime(18, 0, 0), QTime(9, 0, 0)));
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{QStringLiteral("结束时间不能小于开始时间")});
    EXPECT_FALSE(options.workingHoursOn());
    IniFile ini;
    ini.setPath(sim.file(kControl));
    EXPECT_TRUE(ini.keyNames(QStringLiteral("广告时间选项")).isEmpty());

    // The accepted pair is stored as runPic=1 plus both times written as HH:mm:ss.
    EXPECT_TRUE(options.setWorkingHours(true, QTime(9, 0, 0), QTime(17, 30, 0)));
    EXPECT_EQ(ini.readString(QStringLiteral("广告时间选项"), QStringLiteral("runPic")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("广告时间选项"), QStringLiteral("PicStartTime")), QStringLiteral("09:00:00"));
    EXPECT_EQ(ini.readString(QStringLiteral("广告时间选项"), QStringLiteral("PicEndTime")), QStringLiteral("17:30:00"));
}

TEST(MainOptions, unreadableWorkingTimesKeepThePickersInitialValues)
{
    SimStation sim;
    sim.writeIni(kControl, QStringLiteral("广告时间选项"), QStringLiteral("runPic"), QStringLiteral("1"));
    // The unreadable start leaves 08:00:10, the picker's initial value, while the readable end is
    // still taken.
    sim.writeIni(kControl, QStringLiteral("广告时间选项"), QStringLiteral("PicStartTime"), QStringLiteral("late"));
    sim.writeIni(kControl, QStringLiteral("广告时间选项"), QStringLiteral("PicEndTime"), QStringLiteral("21:00:00"));
    MainOptions& options = sim.start().options();
    EXPECT_TRUE(options.workingHoursOn());
    EXPECT_EQ(options.workStart(), QTime(8, 0, 10));
    EXPECT_EQ(options.workEnd(), QTime(21, 0, 0));
}

// Loudness evening as each folder has it: a folder copied from an older station (an options
// file without the key) keeps its sound until the operator ticks the option, and is not given
// the key; the target comes back when it is a level in range, else the default.
TEST(MainOptions, loudnessEveningIsOffWhereAnOlderOptionsFileLacksTheKey)
{
    const struct {
        const char* what;
        QList<std::pair<const char*, const char*>> loudness; // key, value under [loudness]
        bool olderFile;
        bool on;
        int target;
    } cases[] = {
        {"new folder", {}, false, true, -18},
        {"older file", {}, true, false, -18},
        {"switched off", {{"evenLoudness", "0"}}, true, false, -18},
        {"switched on, own target", {{"evenLoudness", "1"}, {"targetLufs", "-23"}}, true, true, -23},
        {"target not a number", {{"evenLoudness", "1"}, {"targetLufs", "loud"}}, true, true, -18},
        {"target out of range", {{"evenLoudness", "1"}, {"targetLufs", "-50"}}, true, true, -18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimStation sim;
        // An older file is stood in for by a LogTips entry without any [loudness] section.
        if (c.olderFile)
            sim.writeIni(kControl, kChecks, QStringLiteral("LogTips"), QStringLiteral("1"));
        for (const auto& [key, value] : c.loudness)
            sim.writeIni(kControl, QStringLiteral("loudness"), QString::fromUtf8(key), QString::fromUtf8(value));
        MainOptions& options = sim.start().options();
        EXPECT_EQ(options.isOn(MainOptions::kEvenLoudness), c.on);
        EXPECT_EQ(options.loudnessTargetLufs(), c.target);
        IniFile ini;
        ini.setPath(sim.file(kControl));
        // The key is present for a new folder, whose default gets written, and wherever a case
        // wrote [loudness] itself. It is absent only for the older file without that section.
        EXPECT_EQ(ini.keyNames(QStringLiteral("loudness")).contains(QStringLiteral("evenLoudness")),
                  !c.olderFile || !c.loudness.isEmpty());
    }
}

// The operator's target is kept at once, within the range the panel offers.
TEST(MainOptions, loudnessTargetIsStoredWithinItsRange)
{
    SimStation sim;
    MainOptions& options = sim.start().options();
    IniFile ini;
    ini.setPath(sim.file(kControl));
    // Out-of-range choices are clamped to -30 to -10: -40 becomes -30 and 0 becomes -10. The
    // clamped value is what is written to the file.
    for (const auto& [chosen, kept] : {std::pair{-14, -14}, {-40, -30}, {0, -10}}) {
        options.setLoudnessTarget(chosen);
        EXPECT_EQ(options.loudnessTargetLufs(), kept) << chosen;
        EXPECT_EQ(ini.readString(QStringLiteral("loudness"), QStringLiteral("targetLufs")), QString::number(kept));
    }
}

} // namespace
