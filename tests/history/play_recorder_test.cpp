/*
 * Runs a simulated station through RecordedDay and checks the rows the play recorder writes for
 * each kind of playback: task items played, failed or cut, advertising music and pictures,
 * announcements with background music and the hourly chime, subtitles, the timed shutdown,
 * inserted videos, the operator's pause and queue, the gain under even loudness, and what runs
 * when the station ends. The expected lines give start and end, seconds, kind, name, item, outcome
 * and reason, with an empty field leaving a doubled space.
 */
#include "tests/history/recorded_day.h"

#include "store/text_file.h"
#include "tests/station/known_levels.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

namespace tov::testing {
namespace {

using tov::testing::KnownLevels;

// The control file that turns features on, written by several tests.
const QString kControl = QStringLiteral("【CONTROL】.ini");

// A task's items played whole, missing, broken and cut by the task's end.
TEST(PlayRecorder, taskItemsArePlayedFailedOrCutByTheTaskEnd)
{
    RecordedDay day;
    // a.mp3 plays 8 seconds and c.mp3 60 seconds.
    day.media(QStringLiteral("a.mp3"), 8);
    day.media(QStringLiteral("c.mp3"), 60);
    day.addTask({.name = "早间",
                 .start = "09:00:00",
                 .end = "09:00:30",
                 .media = {"a.mp3", "gone.mp3", "broken.mp3", "c.mp3"}});
    // gone.mp3 is removed, so it fails as a missing file.
    QFile::remove(day.file(QStringLiteral("gone.mp3")));
    // broken.mp3 is left on disk with no duration, so it fails as unplayable.
    day.durations.remove(day.file(QStringLiteral("broken.mp3"))); // an existing file that plays no second
    // Loaded ten seconds before the task, which starts at 09:00:00.
    day.loadAt(QTime(8, 59, 50));
    day.runTo(QTime(9, 1));
    // c.mp3 starts at 09:00:15 and is cut when the task ends, giving 16 seconds of its 60.
    EXPECT_EQ(day.rows(), QStringList({
        "09:00:01-09:00:01 0 影音任务 早间 gone.mp3 失败 文件不存在",
        "09:00:01-09:00:09 8 影音任务 早间 a.mp3 播完",
        "09:00:10-09:00:10 0 影音任务 早间 broken.mp3 失败 文件无法播放",
        "09:00:15-09:00:31 16 影音任务 早间 c.mp3 中断 任务"}));
}

// Advertising between tasks: its music and each picture for as long as it showed.
TEST(PlayRecorder, advertisingMusicAndEachPictureShown)
{
    RecordedDay day;
    day.option(QStringLiteral("显示图片"), true);
    // With a start delay of 10, the advertising music starts at 09:00:10.
    day.startDelay(10);
    day.advertising({day.picture("p0.bmp"), day.picture("p1.bmp")}, {day.media("m.mp3", 12)}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 0, 31));
    // The music plays its whole 12 seconds; each picture gets its own row from shown to hidden.
    EXPECT_EQ(day.rows(), QStringList({
        "09:00:10-09:00:22 12 广告音乐  m.mp3 播完",
        "09:00:15-09:00:20 5 广告图片  p0.bmp 播完",
        "09:00:20-09:00:28 8 广告图片  p1.bmp 播完"}));
}

// An announcement spoken twice over its own background music, cut when the speech ends, and
// the hourly chime.
TEST(PlayRecorder, announcementsWithTheirSpokenTextBackgroundMusicAndTheChime)
{
    RecordedDay day;
    // Turns on announcements and the hourly chime.
    day.writeIni(kControl, QStringLiteral("复选控制"), QStringLiteral("播音"), QStringLiteral("1"));
    day.writeIni(kControl, QStringLiteral("复选控制"), QStringLiteral("AlarmTell"), QStringLiteral("1"));
    // Working hours from 08:00 to 18:00 cover both 09:30 and 10:00.
    day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("18:00:00"));
    const QList<QPair<QString, QString>> keys{
        {"TTS_Name", "开门通知"}, {"TTS_TimeStart", "09:30:00"}, {"TTS_TimeEnd", "09:30:00"},
        {"TTS_DateStart", "2026-01-01"}, {"TTS_DateEnd", "2027-12-31"}, {"TTS_Week", "一二三四五六日"},
        {"TTS_Interval", "0"}, {"TTS_Frequency", "2"}, {"TTS_BGVolume", "10"}, {"TTS_Tone", "0"},
        {"TTS_Speaker", "cmn-latn-pinyin"}, {"TTS_Rate", "0"}, {"TTS_txtVolume", "100"},
        {"TTS_BG_Music", day.media("bg.mp3", 300)}, {"TTS_Index", "1"}, {"TTS_Delay", "0"}, {"TTS_Switch", "开"}};
    // Writes every key of section TTS1; TTS_Frequency 2 gives the two speech rows.
    for (const auto& [key, value] : keys)
        day.writeIni(QStringLiteral("【TTS】.ini"), QStringLiteral("TTS1"), key, value);
    // The text is stored in GB18030 with %Time in it, which the rows show replaced by the time.
    writeGb18030Text(day.file(QStringLiteral("开门通知.ini")), QStringLiteral("现在是%Time"));
    // The chime sound lasts 1.5 seconds.
    day.durations.insert(day.file(QStringLiteral("TONE.wav")), 1.5);
    day.loadAt(QTime(9, 29));
    day.runTo(QTime(10, 1));
    // The background music starts with the first speech and is marked cut at 09:30:09, after the
    // second speech ended at 09:30:08.
    EXPECT_EQ(day.rows(), QStringList({
        "09:30:03-09:30:05 2 播音任务 开门通知 现在是早上9:30 播完",
        "09:30:03-09:30:09 6 背景音乐 开门通知 bg.mp3 中断 任务",
        "09:30:06-09:30:08 2 播音任务 开门通知 现在是早上9:30 播完",
        "10:00:03-10:00:06 4 整点报时 10:00 现在是北京时间,10:00整 播完"}));
}

TEST(PlayRecorder, aSubtitleFromShownToHidden)
{
    RecordedDay day;
    day.writeIni(kControl, QStringLiteral("复选控制"), QStringLiteral("滚动文字"), QStringLiteral("1"));
    // The subtitle is shown from 09:01:00 to 09:03:00.
    day.writeIni(kControl, QStringLiteral("ZM_SET"), QStringLiteral("Manner"), QStringLiteral("0"));
    const QString scroll = QStringLiteral("【SCROLL】.ini");
    day.writeIni(scroll, QStringLiteral("Scroll1"), QStringLiteral("content"), QStringLiteral("欢迎光临"));
    day.writeIni(scroll, QStringLiteral("Scroll1"), QStringLiteral("startTime"), QStringLiteral("09:01:00"));
    day.writeIni(scroll, QStringLiteral("Scroll1"), QStringLiteral("endTime"), QStringLiteral("09:03:00"));
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 5));
    // Shown to hidden is 120 seconds.
    EXPECT_EQ(day.rows(), QStringList({
        "09:01:00-09:03:00 120 字幕  欢迎光临 播完"}));
}

// The timed shutdown, and the operator's no that cancels it.
TEST(PlayRecorder, theShutdownAndItsAnswer)
{
    for (const bool yes : {true, false}) {
        RecordedDay day;
        // The simulated dialog gives this answer to the shutdown question.
        day.dialogs.setDefaultAnswer(yes);
        day.writeIni(kControl, QStringLiteral("复选控制"), QStringLiteral("是否执行关机时间"), QStringLiteral("1"));
        day.writeIni(QStringLiteral("【TIMERSET】.ini"), QStringLiteral("定时器时间设置"), QStringLiteral("关机时间"),
                     QStringLiteral("09:00:30"));
        day.loadAt(QTime(9, 0));
        day.runTo(QTime(9, 1));
        QStringList expected{"09:00:30-09:00:30 0 定时关机   开始关机"};
        if (!yes)
            expected << "09:00:30-09:00:30 0 定时关机   取消关机";
        EXPECT_EQ(day.rows(), expected) << yes;
    }
}

// The inserted video cuts the task's video, which goes on after it, until the task ends.
TEST(PlayRecorder, insertedVideosBetweenTheTaskVideo)
{
    RecordedDay day;
    day.media(QStringLiteral("film.mp4"), 200);
    day.addTask({.name = "影片", .start = "09:00:00", .end = "09:03:00", .media = {"film.mp4"}});
    day.writeIni(QStringLiteral("影片.ini"), QStringLiteral("InsertVideo"), QStringLiteral("InsertVideoPath"),
                 day.media(QStringLiteral("spot.mp4"), 10));
    // With PlayInterval 1, the film is cut every 60 seconds for the 10-second inserted video.
    day.writeIni(QStringLiteral("影片.ini"), QStringLiteral("InsertVideo"), QStringLiteral("PlayInterval"), QStringLiteral("1"));
    day.loadAt(QTime(8, 59, 50));
    day.runTo(QTime(9, 3, 5));
    // The film goes on after each inserted video, and its last part of 40 seconds is cut at the
    // task's end.
    EXPECT_EQ(day.rows(), QStringList({
        "09:00:01-09:01:01 60 影音任务 影片 film.mp4 中断 任务",
        "09:01:01-09:01:11 10 插播视频 影片 spot.mp4 播完",
        "09:01:11-09:02:11 60 影音任务 影片 film.mp4 中断 任务",
        "09:02:11-09:02:21 10 插播视频 影片 spot.mp4 播完",
        "09:02:21-09:03:01 40 影音任务 影片 film.mp4 中断 任务"}));
}

// The operator's pause is not counted as played.
TEST(PlayRecorder, anItemPausedByTheOperatorCountsOnlyItsPlayedSeconds)
{
    RecordedDay day;
    Station& station = day.loadAt(QTime(9, 0));
    station.queue().addItems({day.media(QStringLiteral("song.mp3"), 20)});
    station.queue().select(0);
    station.queue().playSelected();
    day.runTo(QTime(9, 0, 10));
    // Paused from 09:00:10 to 09:00:40, 30 seconds.
    station.queue().pause();
    day.runTo(QTime(9, 0, 40));
    station.queue().resume();
    day.runTo(QTime(9, 1, 30));
    // The row spans 50 seconds of clock time but counts the 20 seconds played.
    EXPECT_EQ(day.rows(), QStringList({
        "09:00:00-09:00:50 20 手动播放  song.mp3 播完"}));
}

// An item cut short says who cut it: a task that starts or ends, the end of the working hours,
// or the operator.
TEST(PlayRecorder, anItemCutShortSaysWhoCutIt)
{
    // Each case builds its own day; only the first row is compared.
    const struct {
        const char* what;
        std::function<void(RecordedDay&)> day;
        QString expected;
    } cases[] = {
        {"advertising music cut by a task's start",
         [](RecordedDay& day) {
             day.option(QStringLiteral("显示图片"), true);
             day.startDelay(10);
             day.advertising({}, {day.media(QStringLiteral("long.mp3"), 600)});
             day.addTask({.name = "早间", .start = "09:01:00", .end = "09:02:00", .media = {"a.mp3"}});
             day.loadAt(QTime(9, 0));
             // The task starts at 09:01:00 and cuts the advertising music, which began at
             // 09:00:10.
             day.runTo(QTime(9, 1, 30));
         },
         "09:00:10-09:01:01 51 广告音乐  long.mp3 中断 任务"},
        {"a task's item cut by the end of the working hours",
         [](RecordedDay& day) {
             // Working hours end at 09:00:30, inside the task, so their end cuts its item with the
             // reason 停止.
             day.workingHours(QStringLiteral("08:00:00"), QStringLiteral("09:00:30"));
             day.media(QStringLiteral("long.mp3"), 600);
             day.addTask({.name = "早间", .start = "09:00:00", .end = "09:10:00", .media = {"long.mp3"}});
             day.loadAt(QTime(8, 59, 50));
             day.runTo(QTime(9, 1));
         },
         "09:00:01-09:00:31 30 影音任务 早间 long.mp3 中断 停止"},
        {"the operator's item cut by the operator's next",
         [](RecordedDay& day) {
             Station& station = day.loadAt(QTime(9, 0));
             station.queue().addItems({day.media(QStringLiteral("one.mp3"), 60), day.media(QStringLiteral("two.mp3"), 60)});
             station.queue().select(0);
             station.queue().playSelected();
             day.runTo(QTime(9, 0, 10));
             station.queue().select(1);
             // Playing the second item cuts the first after 10 seconds, with the reason 操作员.
             station.queue().playSelected();
             day.runTo(QTime(9, 0, 20));
         },
         "09:00:00-09:00:10 10 手动播放  one.mp3 中断 操作员"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedDay day;
        c.day(day);
        const QStringList rows = day.rows();
        // Asserted first so an empty result fails instead of reading a row that is not there.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), c.expected);
    }
}

// With even loudness on, an item's row keeps the gain it played at; with it off, none.
TEST(PlayRecorder, theGainAnItemPlayedAt)
{
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        RecordedDay day;
        KnownLevels levels;
        // Loudness levels come from KnownLevels, not from analysing files.
        day.platform.loudness = &levels;
        day.writeIni(kControl, QStringLiteral("loudness"), QStringLiteral("evenLoudness"), on ? "1" : "0");
        day.writeIni(kControl, QStringLiteral("loudness"), QStringLiteral("targetLufs"), QStringLiteral("-18"));
        // The item measures -24 integrated; with the target of -18 the expected gain is -18 -
        // (-24) = 6 dB.
        levels.levels.insert(day.media(QStringLiteral("quiet.mp3"), 5), {.integratedLufs = -24, .truePeakDbtp = -12});
        day.addTask({.name = "早间", .start = "09:00:00", .end = "09:00:30", .media = {"quiet.mp3"}});
        day.loadAt(QTime(8, 59, 50));
        day.runTo(QTime(9, 0, 10));
        HistoryStore& store = day.station->history().store;
        // Hands the pending rows over at once instead of waiting on the clock, then waits for the
        // writer before reading the file.
        store.handOver();
        store.waitUntilWritten();
        const QList<PlayRecord> rows = rowsOnDisk(store.path());
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].gain, on ? std::optional(6.0) : std::nullopt);
    }
}

// An item and a picture still running when the station ends were cut by the end.
TEST(PlayRecorder, whatRunsAtTheEndOfTheStationIsCut)
{
    RecordedDay day;
    day.option(QStringLiteral("显示图片"), true);
    day.startDelay(10);
    day.advertising({day.picture("p0.bmp")}, {day.media("long.mp3", 600)}, 5);
    day.loadAt(QTime(9, 0));
    day.runTo(QTime(9, 1));
    // The path is taken while the station still exists.
    const QString path = day.station->history().store.path();
    // Destroying the station ends what still runs; the rows read afterwards show both cut at
    // 09:01:00.
    day.station.reset();
    QStringList cut;
    for (const PlayRecord& r : rowsOnDisk(path))
        cut << r.end.toString(QStringLiteral("HH:mm:ss ")) + r.kind + QLatin1Char(' ') + r.outcome;
    EXPECT_EQ(cut, QStringList({"09:01:00 广告音乐 中断", "09:01:00 广告图片 中断"}));
}

} // namespace
} // namespace tov::testing
