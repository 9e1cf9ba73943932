// Writes the busy schedule into a data folder, as an operator's editors would leave it: 200
// timed media tasks a day, every day, each playing three of the folder's *.mp3 files in turn,
// and 50 announcements a day, with the hourly chime and the speech function switched on.
#include "speech/speech_task_store.h"
#include "store/data_folder.h"
#include "store/ini_file.h"
#include "store/text_file.h"

#include <QDir>
#include <QTime>

#include <cstdio>

namespace {

using namespace tov;

constexpr int kMediaTasks = 200;
constexpr int kAnnouncements = 50;
// Tasks start at 07:00 and come every 5 minutes, each lasting 4 min 30 s. The last, task 200,
// starts 199 × 300 s = 16 h 35 min later, at 23:35:00, and ends at 23:39:30.
const QTime kFirstTask(7, 0);
constexpr int kTaskEverySeconds = 5 * 60;
constexpr int kTaskSeconds = 4 * 60 + 30;
constexpr int kItemsPerTask = 3;
// Announcements start at 07:12 and come every 20 minutes, so the 50th falls 49 × 20 min later, at
// 23:32.
const QTime kFirstAnnouncement(7, 12);
constexpr int kAnnouncementEverySeconds = 20 * 60;

QString hhmmss(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

void writeMediaTasks(const QDir& dir, const QStringList& media)
{
    IniTable table;
    for (int t = 0; t < kMediaTasks; ++t) {
        // Pads the number to three digits, giving 任务001 to 任务200; this name is also the name of
        // the task's own .ini file.
        const QString name = QStringLiteral("任务%1").arg(t + 1, 3, 10, QLatin1Char('0'));
        const QTime start = kFirstTask.addSecs(t * kTaskEverySeconds);
        // Duration holds the task's end time, not a length: task 1 runs from 07:00:00 to 07:04:30.
        table.addSection(QStringLiteral("FileInfo%1").arg(t + 1)).entries = {
            {"Name", name}, {"Time", hhmmss(start)}, {"Duration", hhmmss(start.addSecs(kTaskSeconds))},
            {"Type", "60"}, {"Device", "每天"},      {"Recurrence", "循环"},
            {"Remind", "开"}, {"Index", QString::number(t + 1)}, {"IsSongs", "0"}, {"SongsCtrlStop", "1"}};
        // Each task's own file holds its item count and its songs under keys "0歌曲名称", "1歌曲名称" and
        // so on.
        IniTable own;
        own.addSection(QStringLiteral("多媒体文件数量")).entries = {{"数量", QString::number(kItemsPerTask)}};
        auto& songs = own.addSection(QStringLiteral("歌曲"));
        for (int k = 0; k < kItemsPerTask; ++k)
            songs.entries.append({QString::number(k) + QStringLiteral("歌曲名称"),
                                  dir.filePath(media[(t * kItemsPerTask + k) % media.size()])});
        IniFile ini;
        ini.setPath(dir.filePath(name + QStringLiteral(".ini")));
        ini.writeTable(own);
    }
    // The song table goes out in one write, after every per-task file exists.
    IniFile songTable;
    songTable.setPath(dir.filePath(QStringLiteral("【SONG】.ini")));
    songTable.writeTable(table);
}

void writeAnnouncements(const QDir& dir)
{
    IniTable table;
    for (int k = 0; k < kAnnouncements; ++k) {
        // Two-digit names, 播音01 to 播音50, each also naming a GB18030 text file that holds the
        // spoken words with the time inserted.
        const QString name = QStringLiteral("播音%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        const QString at = hhmmss(kFirstAnnouncement.addSecs(k * kAnnouncementEverySeconds));
        // The start and end times are equal: one play at that moment.
        table.addSection(QStringLiteral("TTS%1").arg(k + 1)).entries = {
            {"TTS_Name", name},       {"TTS_TimeStart", at},     {"TTS_TimeEnd", at},
            {"TTS_DateStart", "2020-01-01"}, {"TTS_DateEnd", "2099-12-31"}, {"TTS_Week", "一二三四五六日"},
            {"TTS_Interval", "0"},    {"TTS_Frequency", "1"},    {"TTS_BGVolume", "10"},
            {"TTS_Tone", "0"},        {"TTS_Speaker", "VW Hui"}, {"TTS_Rate", "0"},
            {"TTS_txtVolume", "100"}, {"TTS_BG_Music", ""},      {"TTS_Index", QString::number(k + 1)},
            {"TTS_Delay", "0"},       {"TTS_Switch", "开"}};
        writeGb18030Text(dir.filePath(name + QStringLiteral(".ini")),
                         QStringLiteral("各位顾客请注意，现在是%1，本店晚上十点打烊，请合理安排购物时间，谢谢光临。\r\n").arg(at));
    }
    IniFile ini;
    ini.setPath(dir.filePath(SpeechTaskStore::kFileName));
    ini.writeTable(table);
}

void writeOptions(const QDir& dir)
{
    IniFile control;
    control.setPath(dir.filePath(DataFolder::kControl));
    control.writeKeys(QStringLiteral("复选控制"), {{"AlarmTell", "1"}, {"播音", "1"}});
    control.writeKeys(QStringLiteral("TTS_SET"), {{"PlayTTSmode", "0"}});
}

} // namespace

// Exits with 2 on a wrong argument count. It also exits with 2 on a folder without *.mp3 files,
// which keeps the modulo by media.size() from dividing by zero.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: busy_folder DIR (holding the *.mp3 files the tasks play)\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Sorted by name, so the same folder always gives the same files to the same tasks.
    const QStringList media = dir.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name);
    if (media.isEmpty()) {
        std::fprintf(stderr, "busy_folder: no *.mp3 in %s\n", argv[1]);
        return 2;
    }
    writeMediaTasks(dir, media);
    writeAnnouncements(dir);
    writeOptions(dir);
    return 0;
}
