/*
 * Runs the built player as a separate process in plan mode over a data folder that the fixture
 * fills with a media task, an announcement and their files, and checks the printed schedule for
 * one day. The fixture makes real sound files with sox, writes the options through IniFile, and
 * compares a recursive listing of the folder before and after each run to prove that planning
 * writes nothing. Plain output, JSON output and a table of calendar settings layered on top of the
 * same folder are each checked line by line. A last test round-trips one record through day_plan's
 * JSON line functions.
 */
#include "history/day_plan.h"
#include "store/ini_file.h"
#include "store/text_file.h"
#include "tests/qt_printers.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace tov {
namespace {

// A folder with a media task of a real 8 s sound, a missing file and a 60 s sound, and an
// announcement: the plan comes from running the station's own day.
class DayPlanRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sox must be on the path: it synthesises 8 s and 60 s mono 440 Hz tones at 8000 Hz. The
        // real durations are what put the 8 s and the cut-short 60 s items into the expected
        // timings.
        for (const auto& [name, seconds] : {std::pair{"a.wav", "8"}, std::pair{"c.wav", "60"}})
            ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "8000", "-c", "1", dir.filePath(name), "synth", seconds,
                                                "sine", "440"}),
                      0);
        // The task starts at 09:00:00 with an end time of 09:00:30. The expected lines show c.wav
        // stopped at 09:00:31, long before its 60 s would end at 09:01:10.
        const QList<QPair<QString, QString>> task{{"Name", "早间"},     {"Time", "09:00:00"}, {"Duration", "09:00:30"},
                                                  {"Type", "60"},       {"Device", "每天"},   {"Recurrence", "顺序"},
                                                  {"Remind", "开"},     {"Index", "1"},       {"IsSongs", "0"},
                                                  {"SongsCtrlStop", "1"}};
        for (const auto& [key, value] : task)
            write("【SONG】.ini", "FileInfo1", key, value);
        // The playlist is an ini file named after the task. It has a count of 3 and entries 0 to
        // 2, and the middle entry names a file that is never created, so the plan shows a failure
        // at zero length.
        write("早间.ini", "多媒体文件数量", "数量", "3");
        write("早间.ini", "歌曲", "0歌曲名称", dir.filePath("a.wav"));
        write("早间.ini", "歌曲", "1歌曲名称", dir.filePath("gone.wav"));
        write("早间.ini", "歌曲", "2歌曲名称", dir.filePath("c.wav"));
        write("【CONTROL】.ini", "复选控制", "播音", "1");
        const QList<QPair<QString, QString>> speech{
            {"TTS_Name", "开门通知"}, {"TTS_TimeStart", "09:30:00"}, {"TTS_TimeEnd", "09:30:00"},
            {"TTS_DateStart", "2026-01-01"}, {"TTS_DateEnd", "2027-12-31"}, {"TTS_Week", "一二三四五六日"},
            {"TTS_Interval", "0"}, {"TTS_Frequency", "1"}, {"TTS_BGVolume", "10"}, {"TTS_Tone", "0"},
            {"TTS_Speaker", "cmn-latn-pinyin"}, {"TTS_Rate", "0"}, {"TTS_txtVolume", "100"}, {"TTS_BG_Music", ""},
            {"TTS_Index", "1"}, {"TTS_Delay", "0"}, {"TTS_Switch", "开"}};
        for (const auto& [key, value] : speech)
            write("【TTS】.ini", "TTS1", key, value);
        // The announcement text is stored in GB18030 with a %Time placeholder; in the expected
        // line the placeholder is already expanded.
        writeGb18030Text(dir.filePath("开门通知.ini"), QStringLiteral("现在是%Time"));
    }

    void write(const QString& file, const QString& section, const QString& key, const QString& value) const
    {
        IniFile ini;
        ini.setPath(dir.filePath(file));
        ini.writeString(section, key, value);
    }

    // Each entry records name, size and modification time to the millisecond, and the list is
    // sorted so that the order of the iteration cannot cause a mismatch.
    QStringList folderState() const
    {
        QStringList state;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            state << f.fileName() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ')
                         + f.lastModified().toString(Qt::ISODateWithMs);
        }
        state.sort();
        return state;
    }

    // Environment, arguments and folder state go to a fresh process for each call; extra is
    // appended after the date. A run longer than 60 s, a non-zero exit (its stderr is printed) or
    // any change in the folder fails the test.
    QStringList plan(const QStringList& extra = {})
    {
        const QStringList before = folderState();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DISPLAY is removed so the run shows that plan mode needs no graphical display.
        env.remove("DISPLAY"); // no display needed
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TOVPLAYER_EXE), QStringList{"--data-dir", dir.path(), "--plan", "2026-12-14"} + extra);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_EQ(folderState(), before) << "the plan wrote into the folder";
        // The folder prefix is stripped so file paths print as bare names like a.wav, and empty
        // lines are dropped.
        return QString::fromUtf8(p.readAllStandardOutput()).replace(dir.path() + QLatin1Char('/'), QString()).split(
            QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
};

TEST_F(DayPlanRun, printsTheItemsOfTheDayAsTheStationRunsThem)
{
    // Items follow one another with no gap: gone.wav fails at 09:00:01, a.wav takes 09:00:01 to
    // 09:00:09, and c.wav starts a second later at 09:00:10.
    EXPECT_EQ(plan(), QStringList({"00:00:00-23:59:59 工作时段 24小时",
                                   "09:00:01-09:00:01 影音任务 早间 gone.wav 失败 文件不存在",
                                   "09:00:01-09:00:09 影音任务 早间 a.wav 播完",
                                   "09:00:10-09:00:31 影音任务 早间 c.wav 中断 任务",
                                   "09:30:05-09:30:07 播音任务 开门通知 现在是早上9:30 播完"}));
}

TEST_F(DayPlanRun, printsTheSameAsJsonLines)
{
    const QStringList lines = plan({"--json"});
    // One JSON object per line, in the same five-item order as the plain output.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0].toUtf8()).object().value("kind").toString(), QStringLiteral("工作时段"));
    const QJsonObject spoken = QJsonDocument::fromJson(lines[4].toUtf8()).object();
    EXPECT_EQ(spoken.value("start").toString(), QStringLiteral("09:30:05"));
    EXPECT_EQ(spoken.value("end").toString(), QStringLiteral("09:30:07"));
    // seconds is the 2 between 09:30:05 and 09:30:07.
    EXPECT_EQ(spoken.value("seconds").toInt(), 2);
    EXPECT_EQ(spoken.value("kind").toString(), QStringLiteral("播音任务"));
    EXPECT_EQ(spoken.value("name").toString(), QStringLiteral("开门通知"));
    EXPECT_EQ(spoken.value("item").toString(), QStringLiteral("现在是早上9:30"));
    EXPECT_EQ(spoken.value("outcome").toString(), QStringLiteral("播完"));
}

// The calendar as the operator sets it, and the lines the day then has: a stop day runs
// nothing, working hours stop what lies after their end.
struct CalendarCase {
    // Names the case for printing and for the generated test name, so it must stay a valid
    // identifier.
    const char* what;
    QList<std::array<const char*, 4>> settings; // file, section, key, value
    QStringList lines;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CalendarCase& c, std::ostream* os) { *os << c.what; }

// Inherits the fixture, so the full SetUp folder exists before the case's settings are written
// over it.
class DayPlanCalendar : public DayPlanRun, public ::testing::WithParamInterface<CalendarCase> {};

TEST_P(DayPlanCalendar, saysTheStopDayOrTheWorkingHoursFirst)
{
    // Each quadruple is one ini write on top of the fixture's files; a later setting for the same
    // key overwrites an earlier one.
    for (const auto& [file, section, key, value] : GetParam().settings)
        write(file, section, key, value);
    EXPECT_EQ(plan(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayPlanCalendar,
    ::testing::Values(
        CalendarCase{"stopDate",
                     {{"【DATE】.ini", "Holiday", "0Date", "2026-12-14"}, {"【DATE】.ini", "The number of Date", "quantity", "1"}},
                     {"00:00:00-23:59:59 停播日 停播日期 2026-12-14"}},
        CalendarCase{"weekdayStop", {{"【CONTROL】.ini", "复选控制", "周一", "1"}}, {"00:00:00-23:59:59 停播日 每周停播 周一"}},
        CalendarCase{"otherWeekdayStopped",
                     {{"【CONTROL】.ini", "复选控制", "周二", "1"}},
                     {"00:00:00-23:59:59 工作时段 24小时", "09:00:01-09:00:01 影音任务 早间 gone.wav 失败 文件不存在",
                      "09:00:01-09:00:09 影音任务 早间 a.wav 播完", "09:00:10-09:00:31 影音任务 早间 c.wav 中断 任务",
                      "09:30:05-09:30:07 播音任务 开门通知 现在是早上9:30 播完"}},
        CalendarCase{"workingHoursOn",
                     {{"【CONTROL】.ini", "广告时间选项", "runPic", "1"},
                      {"【CONTROL】.ini", "广告时间选项", "PicStartTime", "08:00:00"},
                      {"【CONTROL】.ini", "广告时间选项", "PicEndTime", "09:15:00"}},
                     {"00:00:00-23:59:59 工作时段 08:00:00-09:15:00", "08:00:00-08:00:00 工作时段 开始",
                      "09:00:01-09:00:01 影音任务 早间 gone.wav 失败 文件不存在",
                      "09:00:01-09:00:09 影音任务 早间 a.wav 播完", "09:00:10-09:00:31 影音任务 早间 c.wav 中断 任务",
                      "09:15:00-09:15:00 工作时段 结束"}},
        CalendarCase{"workingHoursOff",
                     {{"【CONTROL】.ini", "广告时间选项", "runPic", "0"},
                      {"【CONTROL】.ini", "广告时间选项", "PicStartTime", "08:00:00"},
                      {"【CONTROL】.ini", "广告时间选项", "PicEndTime", "09:15:00"}},
                     {"00:00:00-23:59:59 工作时段 24小时", "09:00:01-09:00:01 影音任务 早间 gone.wav 失败 文件不存在",
                      "09:00:01-09:00:09 影音任务 早间 a.wav 播完", "09:00:10-09:00:31 影音任务 早间 c.wav 中断 任务",
                      "09:30:05-09:30:07 播音任务 开门通知 现在是早上9:30 播完"}}),
    [](const ::testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.what); });

// The view reads the JSON lines back: every field comes back as written, on the plan's date,
// and an item running past midnight ends on the next day.
TEST(DayPlanJson, readsBackWhatItWrote)
{
    const QDate day(2026, 12, 14);
    // The end is 00:00:20 on the next day, earlier on the clock than the 23:59:50 start, and the
    // item holds a comma and double quotes, which the JSON line must keep intact.
    const PlayRecord late{.start = QDateTime(day, QTime(23, 59, 50)), .end = QDateTime(day.addDays(1), QTime(0, 0, 20)),
                          .seconds = 30, .kind = "影音任务", .name = "夜间", .item = "/音乐/a,\"b\".mp3",
                          .outcome = "失败", .reason = "文件不存在"};
    // The date passed in fixes which day the times belong to; it is the only date information the
    // reader gets.
    const auto back = day_plan::fromJsonLine(day_plan::jsonLine(late), day);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->start, late.start);
    EXPECT_EQ(back->end, late.end);
    EXPECT_EQ(back->seconds, 30);
    EXPECT_EQ(QStringList({back->kind, back->name, back->item, back->outcome, back->reason}),
              QStringList({late.kind, late.name, late.item, late.outcome, late.reason}));
    EXPECT_FALSE(day_plan::fromJsonLine("not json", day).has_value());
    // An hour of 25 is not a valid time, so the line is refused rather than wrapped.
    EXPECT_FALSE(day_plan::fromJsonLine(R"({"start":"25:00:00","end":"09:00:00"})", day).has_value());
}

} // namespace
} // namespace tov
