/*
 * Checks the task editor against a simulated station: a form opened new, for editing or for
 * viewing is validated on save, then written as a section of the 【SONG】.ini table plus a file
 * named after the task, both in the old program's bytes. The fixture writes the table, starts the
 * station, clears the startup dialogs and only then builds the editor over schedule().editing, so
 * each check sees just the messages and bytes that a save causes. Tests compare whole files byte
 * for byte, read rows back after the reload that a save triggers, and run the simulated clock to
 * see a saved task play.
 */
#include "tests/sim_station.h"

#include "station/program_info.h"
#include "tests/store/code_page.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// The simulated clock starts at 08:00 on this day, and chooseDay gets it both as the day a new
// task's weekdays are filled for and as the date a Date choice takes.
const QDate kMonday{2026, 12, 14};

// Builds one table section with its keys in the order a save writes them, so expected file bytes
// can be made by appending such text; the default time of 09:00:00 lies after the clock's 08:00
// start.
QString section(int number, const QString& name, const QString& time = u"09:00:00"_s)
{
    // The first arg fills every %1, so the number lands in both the section header and Index; the
    // second call then fills %2 and %3, e.g. section(3, name, "03:00:00") gives [FileInfo3] with
    // Index=3 and Time=03:00:00.
    return u"[FileInfo%1]\nName=%2\nTime=%3\nDuration=10:00:00\nType=60\nDevice=每天\nRecurrence=循环\n"
           u"Remind=开\nIndex=%1\nIsSongs=0\nSongsCtrlStop=1\n"_s.arg(number).arg(name, time);
}

// The old program's bytes for the text: code page 936 with CR LF line ends.
QByteArray oldProgramBytes(const QString& text)
{
    QByteArray bytes = stored(text.toUtf8().constData());
    // Line ends are replaced after encoding, on the bytes, so the text must use bare LF: a CR LF
    // already in it would come out as CR CR LF.
    return bytes.replace("\n", "\r\n");
}

// Each test gets a fresh station and at most one editor, which start() builds after the station is
// running.
class TaskEditorTest : public ::testing::Test {
protected:
    // Truncate makes the file hold exactly this text; on failure the ASSERT only returns from this
    // helper, not from the test that called it.
    void put(const QString& name, const QString& text)
    {
        QFile file(sim.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(oldProgramBytes(text));
    }
    // Opening for writing creates an empty file, which is enough for a media or picture entry to
    // count as leading somewhere when a task is read back. EXPECT is used because gtest's ASSERT
    // cannot appear in a function that returns a value.
    QString touch(const QString& name)
    {
        QFile file(sim.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return sim.file(name);
    }
    // A missing file reads as an empty array, so a check that a file stayed unchanged also holds
    // when it never existed.
    QByteArray bytes(const QString& name) const
    {
        QFile file(sim.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Startup dialogs are cleared so that message checks see only what the test's own calls show.
    // emplace replaces any earlier editor, so a reference from an earlier start() must not be used
    // after another start().
    TaskEditor& start(const QString& table)
    {
        put(u"【SONG】.ini"_s, table);
        sim.start();
        sim.dialogs.clear();
        return dialogEditor.emplace(sim.station->schedule().editing);
    }
    // Reads the station's current rows on each call, so after a save it shows the reloaded table.
    const MediaTask& row(int r) { return sim.station->schedule().tasks.rows().at(r); }
    QStringList messages() const { return sim.dialogs.messageTexts(); }

    testing::SimStation sim{QDateTime(kMonday, QTime(8, 0))};
    std::optional<TaskEditor> dialogEditor; // as one dialog holds it
};

// The row goes to the next section with its keys in the old order, and the task's file holds
// every key as the old program wrote them one by one (a key of a section written before
// joins that section).
TEST_F(TaskEditorTest, aNewTaskIsWrittenAsTheOldProgramWroteIt)
{
    // Four sections at 01:00 to 04:00 fill FileInfo1 to FileInfo4, so the new task must become
    // FileInfo5 with Index=5.
    QString table;
    for (int n = 1; n <= 4; ++n)
        table += section(n, u"任务"_s + QString::number(n), u"0%1:00:00"_s.arg(n));
    TaskEditor& editor = start(table);
    // The expected table is this snapshot with the new section appended, which proves the save
    // leaves the earlier sections' bytes untouched.
    const QByteArray before = bytes(u"【SONG】.ini"_s);
    const QString one = touch(u"一.mp3"_s);
    const QString two = touch(u"二.mp3"_s);
    const QString picture = touch(u"图.jpg"_s);

    TaskForm form = editor.openNew();
    form.name = u"午间音乐"_s;
    form.start = QTime(12, 0);
    form.end = QTime(13, 30, 15);
    // Choosing weekdays for a new task first ticks Monday to Friday; the next line replaces that
    // set with days given out of order.
    chooseDay(form, DayChoice::Weekdays, true, kMonday);
    form.weekdays = u"五一三"_s;
    form.onOff = u"关"_s;
    form.endAfterItems = true;
    form.itemLimit = u"3"_s;
    form.volume = u"70"_s;
    form.playMode = u"随机"_s;
    form.media = {one, two};
    form.pictures = {picture};
    form.randomPictures = true;
    form.insertVideo = u"/广告/插播.mp4"_s;
    form.insertMinutes = u"10"_s;
    form.upMovePath = u"/广告/公告.rtf"_s;
    ASSERT_TRUE(editor.save(form));

    EXPECT_TRUE(messages().isEmpty());
    // Each form field maps to one key: the end 13:30:15 to Duration, the volume 70 to Type, the
    // weekdays 五一三 to Device=一三五 in Monday-first order, the play mode to Recurrence, onOff to
    // Remind, endAfterItems to IsSongs=1 and the item limit 3 to SongsCtrlStop.
    EXPECT_EQ(bytes(u"【SONG】.ini"_s),
              before
                  + oldProgramBytes(u"[FileInfo5]\nName=午间音乐\nTime=12:00:00\nDuration=13:30:15\nType=70\n"
                                    u"Device=一三五\nRecurrence=随机\nRemind=关\nIndex=5\nIsSongs=1\nSongsCtrlStop=3\n"_s));
    // Songs and pictures are numbered from 0; UpMoveSpeed=2, UpMoveLoopFrequency=1 and 图片切换时间=5
    // come out although the form never set them, and randomPictures becomes 模式=1.
    EXPECT_EQ(bytes(u"午间音乐.ini"_s),
              oldProgramBytes(u"[多媒体文件数量]\n数量=2\n图片总数量=1\n[歌曲]\n0歌曲名称=%1\n1歌曲名称=%2\n"
                              u"[InsertVideo]\nInsertVideoPath=/广告/插播.mp4\nPlayInterval=10\n"
                              u"[UpMoveSet]\nUpMovePath=/广告/公告.rtf\nUpMoveSpeed=2\nUpMoveLoopFrequency=1\n"
                              u"[图片]\n0图片路径=%3\n[图片播放模式]\n模式=1\n[时间]\n图片切换时间=5\n"_s.arg(one, two, picture)));
    ASSERT_EQ(sim.station->schedule().tasks.rows().size(), 5);
    EXPECT_EQ(row(4).name, u"午间音乐"_s) << "the table was loaded again";
    // Reading the task file back through taskFiles gives the two songs in the order they were
    // chosen.
    EXPECT_EQ(sim.station->schedule().taskFiles.read(u"午间音乐"_s).media, (QStringList{one, two}));
}

// Each refusal shows its message, writes nothing and leaves the dialog open.
TEST_F(TaskEditorTest, refusedFormsWriteNothing)
{
    // volumeAfter is the form's volume after the refused save: every bad volume is reset to 50 in
    // the form, while the name cases keep their valid 60.
    const struct {
        const char* what;
        QString name;
        QString volume;
        QString message;
        QString volumeAfter;
    } cases[] = {
        {"volume 101", u"新任务"_s, u"101"_s, u"音量设置不正确！"_s, u"50"_s},
        {"an empty volume", u"新任务"_s, u""_s, u"音量设置不正确！"_s, u"50"_s},
        {"a volume below 0", u"新任务"_s, u"-1"_s, u"音量设置不正确！"_s, u"50"_s},
        {"a volume that is no number", u"新任务"_s, u"7x"_s, u"音量设置不正确！"_s, u"50"_s},
        {"an empty name", u""_s, u"60"_s, u"任务名称不能为空"_s, u"60"_s},
        {"a name of blanks", u"   "_s, u"60"_s, u"任务名称不能为空"_s, u"60"_s},
        {"a special character", u"早/晚"_s, u"60"_s, u"任务名称不允许输入半角特殊字符包括  \" \\ / : * ? < > |"_s, u"60"_s},
        {"100 bytes", u"a"_s.repeated(100), u"60"_s, u"任务名称不许超出100个半角字符"_s, u"60"_s},
        {"a media task in other letter case", u"MORNING"_s, u"60"_s, u"该名称已存在，请查看音乐列表和语音列表的内容！"_s, u"60"_s},
        {"a speech task", u"报时"_s, u"60"_s, u"该名称已存在，请查看音乐列表和语音列表的内容！"_s, u"60"_s},
    };
    // The table holds Morning, so MORNING must be caught whatever its letter case.
    TaskEditor& editor = start(section(1, u"Morning"_s));
    // The speech table is written after the station started, yet its name 报时 is still refused, so
    // the duplicate check covers speech task names read from that file after startup.
    put(u"【TTS】.ini"_s, u"[TTS1]\nTTS_Name=报时\n"_s);
    const QByteArray before = bytes(u"【SONG】.ini"_s);
    // Any task file that a refused save created would show up here as a new entry.
    const QStringList filesBefore = QDir(sim.dir.path()).entryList(QDir::Files);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case so that the single expected message belongs to this save.
        sim.dialogs.clear();
        TaskForm form = editor.openNew();
        form.name = c.name;
        form.volume = c.volume;

        EXPECT_FALSE(editor.save(form));

        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(form.volume, c.volumeAfter);
        EXPECT_EQ(bytes(u"【SONG】.ini"_s), before);
        EXPECT_EQ(QDir(sim.dir.path()).entryList(QDir::Files), filesBefore);
    }
}

// Renaming Morning to MORNING must not collide with the task's own old name; the row keeps section
// 1 and no row is added.
TEST_F(TaskEditorTest, savingAnEditedTaskUnderItsOwnNamePassesTheDuplicateTest)
{
    TaskEditor& editor = start(section(1, u"Morning"_s) + section(2, u"晚间"_s, u"18:00:00"_s));
    // openEdit yields no form when it refuses, as for the empty table below, hence the ASSERT.
    std::optional<TaskForm> form = editor.openEdit(row(0));
    ASSERT_TRUE(form);
    form->name = u"MORNING"_s;
    form->volume = u"80"_s;

    ASSERT_TRUE(editor.save(*form));

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(row(0).name, u"MORNING"_s);
    EXPECT_EQ(row(0).volume, u"80"_s);
    EXPECT_EQ(row(0).number.text(), u"1"_s);
    EXPECT_EQ(sim.station->schedule().tasks.rows().size(), 2);
}

// The file under the new name is written before the one under the old name goes, and the task
// keeps its section.
TEST_F(TaskEditorTest, renamingKeepsTheSectionAndMovesTheFile)
{
    TaskEditor& editor = start(section(1, u"早间"_s) + section(2, u"晚间"_s, u"18:00:00"_s));
    const QString song = touch(u"歌.mp3"_s);
    // The old task file lists one song that exists, so the editor keeps it in the form.
    put(u"晚间.ini"_s, u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=%1\n"_s.arg(song));
    std::optional<TaskForm> form = editor.openEdit(row(1));
    ASSERT_TRUE(form);
    ASSERT_EQ(form->media, QStringList{song});
    form->name = u"夜间"_s;

    ASSERT_TRUE(editor.save(*form));

    IniFile table;
    table.setPath(sim.file(u"【SONG】.ini"_s));
    // The renamed row stays in FileInfo2 with Index 2 rather than moving to the end of the table.
    EXPECT_EQ(table.readString(u"FileInfo2"_s, u"Name"_s), u"夜间"_s);
    EXPECT_EQ(table.readString(u"FileInfo2"_s, u"Index"_s), u"2"_s);
    EXPECT_FALSE(QFile::exists(sim.file(u"晚间.ini"_s)));
    EXPECT_EQ(sim.station->schedule().taskFiles.read(u"夜间"_s).media, QStringList{song});
    EXPECT_TRUE(editor.editOldName().isEmpty());
}

// A failed write is told once and stops the save; the table never names a task whose file
// was not written, and a rename keeps the old file.
TEST_F(TaskEditorTest, aFailedWriteStopsTheSaveWithOneMessage)
{
    TaskEditor& editor = start(section(1, u"早间"_s) + section(2, u"晚间"_s, u"18:00:00"_s));
    // An empty task file for 晚间 lets the test show that a failed rename leaves it byte for byte.
    put(u"晚间.ini"_s, u"[多媒体文件数量]\n数量=0\n"_s);
    const QByteArray tableBefore = bytes(u"【SONG】.ini"_s);
    const QByteArray fileBefore = bytes(u"晚间.ini"_s);

    std::optional<TaskForm> renamed = editor.openEdit(row(1));
    ASSERT_TRUE(renamed);
    renamed->name = u"夜间"_s;
    renamed->itemLimit = u"3\n[FileInfo9]"_s; // a value no INI line can hold: the row cannot be written
    EXPECT_FALSE(editor.save(*renamed));
    // Exactly one message is shown, even though both the row and the task's file are involved.
    EXPECT_EQ(messages(), QStringList{u"写文件时出错"_s});
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), tableBefore);
    EXPECT_EQ(bytes(u"晚间.ini"_s), fileBefore);
    EXPECT_FALSE(QFile::exists(sim.file(u"夜间.ini"_s))) << "a file no row names was left behind";

    // A folder where the task's file would go: the file cannot be written, so no row is.
    sim.dialogs.clear();
    // A directory named like the task file makes opening that file for writing fail.
    ASSERT_TRUE(QDir(sim.dir.path()).mkdir(u"午间.ini"_s));
    TaskForm fresh = editor.openNew();
    fresh.name = u"午间"_s;
    EXPECT_FALSE(editor.save(fresh));
    EXPECT_EQ(messages(), QStringList{u"写文件时出错"_s});
    // Compared with the same snapshot, since the refused rename above left the table as it was.
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), tableBefore);
}

TEST_F(TaskEditorTest, editingFillsTheFormFromTheRowAndTheTasksFile)
{
    const QString song = touch(u"歌.mp3"_s);
    const QString picture = touch(u"图.jpg"_s);
    // Time=9:05:00 has a one-digit hour and still reads as 09:05; Type 35 gives the volume, Device
    // 日六 the weekdays, IsSongs=1 endAfterItems and SongsCtrlStop=4 the item limit.
    TaskEditor& editor = start(
        u"[FileInfo1]\nName=带图\nTime=9:05:00\nDuration=10:00:00\nType=35\nDevice=日六\nRecurrence=顺序\n"
        u"Remind=关\nIndex=1\nIsSongs=1\nSongsCtrlStop=4\n"_s
        + section(2, u"无图"_s, u"18:00:00"_s));
    // Of three songs, the path to a missing file is dropped while the mms address is kept
    // unchecked; of two pictures only the existing one stays; with pictures, 模式=1 reads as random
    // and the blank switch time falls back to 3; the missing insert video stays in the form.
    put(u"带图.ini"_s, u"[多媒体文件数量]\n数量=3\n图片总数量=2\n[歌曲]\n0歌曲名称=%1\n1歌曲名称=/不在/这里.mp3\n"
                       u"2歌曲名称=mms://直播\n[图片]\n0图片路径=/不在/图.jpg\n1图片路径=%2\n[图片播放模式]\n模式=1\n"
                       u"[时间]\n图片切换时间= \n[InsertVideo]\nInsertVideoPath=/不在/插播.mp4\nPlayInterval=15\n"_s
                           .arg(song, picture));
    // A file without pictures reads as switch time 5 and not random, although it stores 模式=1 and
    // 20.
    put(u"无图.ini"_s, u"[多媒体文件数量]\n数量=0\n[图片播放模式]\n模式=1\n[时间]\n图片切换时间=20\n"_s);

    const std::optional<TaskForm> with = editor.openEdit(row(0));
    ASSERT_TRUE(with);
    EXPECT_EQ(editor.mode(), TaskEditor::Mode::Edit);
    // editIndex is the section number, 1 for FileInfo1, not a zero-based row.
    EXPECT_EQ(editor.editIndex(), 1);
    EXPECT_EQ(editor.editOldName(), u"带图"_s);
    EXPECT_EQ(with->start, QTime(9, 5));
    EXPECT_EQ(with->volume, u"35"_s);
    EXPECT_EQ(with->day, DayChoice::Weekdays);
    // The stored 日六 is written back Monday-first, with Sunday last.
    EXPECT_EQ(dayRuleText(*with), u"六日"_s);
    EXPECT_EQ(with->playMode, u"顺序"_s);
    EXPECT_EQ(with->onOff, u"关"_s);
    EXPECT_TRUE(with->endAfterItems);
    EXPECT_EQ(with->itemLimit, u"4"_s);
    EXPECT_EQ(with->media, (QStringList{song, u"mms://直播"_s})) << "entries that lead nowhere are left out";
    EXPECT_EQ(with->pictures, QStringList{picture});
    EXPECT_TRUE(with->randomPictures);
    EXPECT_EQ(with->switchTime, u"3"_s) << "an empty switch time reads as 3";
    EXPECT_EQ(with->insertVideo, u"/不在/插播.mp4"_s) << "shown, in red, not removed";
    EXPECT_EQ(with->insertMinutes, u"15"_s);

    const std::optional<TaskForm> without = editor.openEdit(row(1));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->switchTime, u"5"_s);
    EXPECT_FALSE(without->randomPictures);
}

// Round trip of the Device text: weekdays come back Monday-first, a 指定 date keeps its text, and
// any text that is neither, the empty one included, falls back to 每天.
TEST(TaskFormDayRule, storedRulesReadBackAsTheyAreWritten)
{
    const struct {
        QString stored;
        DayChoice day;
        QString written;
    } cases[] = {
        {u"每天"_s, DayChoice::EveryDay, u"每天"_s},
        {u"指定 2026-12-24"_s, DayChoice::Date, u"指定 2026-12-24"_s},
        {u"一三五"_s, DayChoice::Weekdays, u"一三五"_s},
        {u"日六一"_s, DayChoice::Weekdays, u"一六日"_s},
        {u"周末"_s, DayChoice::EveryDay, u"每天"_s},
        {u""_s, DayChoice::EveryDay, u"每天"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TaskForm form;
        readDayRule(form, c.stored);
        EXPECT_EQ(form.day, c.day);
        EXPECT_EQ(dayRuleText(form), c.written);
    }
    TaskForm none;
    none.day = DayChoice::Weekdays;
    // Weekdays chosen with no day ticked give empty text rather than falling back to 每天.
    EXPECT_EQ(dayRuleText(none), u""_s) << "星期 with no box ticked";
}

TEST(TaskFormDayRule, weekdaysStartAsMondayToFridayOnlyInANewTask)
{
    TaskForm created;
    // With true, as for a new task, choosing weekdays ticks Monday to Friday.
    chooseDay(created, DayChoice::Weekdays, true, kMonday);
    EXPECT_EQ(dayRuleText(created), u"一二三四五"_s);

    TaskForm edited;
    // With false, as when editing, the ticks are left as they were, here none.
    chooseDay(edited, DayChoice::Weekdays, false, kMonday);
    EXPECT_EQ(dayRuleText(edited), u""_s);

    TaskForm dated;
    dated.date = kMonday.addDays(9);
    // Choosing a date sets it to the given day, replacing the date nine days later that was set
    // just before.
    chooseDay(dated, DayChoice::Date, false, kMonday);
    EXPECT_EQ(dayRuleText(dated), u"指定 2026-12-14"_s);
}

// A form opened for viewing can be changed, but save refuses it, writes no table bytes and creates
// no task file.
TEST_F(TaskEditorTest, theReadOnlyViewSavesNothing)
{
    TaskEditor& editor = start(section(1, u"早间"_s));
    const QByteArray before = bytes(u"【SONG】.ini"_s);
    std::optional<TaskForm> form = editor.openView(row(0));
    ASSERT_TRUE(form);
    form->volume = u"90"_s;

    EXPECT_FALSE(editor.save(*form));

    EXPECT_EQ(bytes(u"【SONG】.ini"_s), before);
    EXPECT_FALSE(QFile::exists(sim.file(u"早间.ini"_s)));
}

// Two dialogs, each with its own editor: what one saves lands on its own task, also after a
// delete renumbered the sections under an open dialog, and a task deleted meanwhile comes back
// as a new one instead of overwriting the task that took its number.
TEST_F(TaskEditorTest, eachDialogSavesTheTaskItWasOpenedOn)
{
    TaskEditor& first = start(section(1, u"早间"_s, u"07:00:00"_s) + section(2, u"午间"_s, u"12:00:00"_s)
                              + section(3, u"晚间"_s, u"18:00:00"_s));
    // Three editors share schedule().editing, and each is opened on a different row before any of
    // them saves.
    TaskEditor second(sim.station->schedule().editing);
    TaskEditor third(sim.station->schedule().editing);
    std::optional<TaskForm> morning = first.openEdit(row(0));
    std::optional<TaskForm> evening = second.openEdit(row(2));
    std::optional<TaskForm> noon = third.openEdit(row(1));
    ASSERT_TRUE(morning && evening && noon);

    morning->name = u"朝"_s;
    ASSERT_TRUE(first.save(*morning));
    // deleteTask takes the section number 2 here, not a row index.
    ASSERT_TRUE(sim.station->schedule().tasks.deleteTask(2)); // 午间 goes: 晚间 moves to FileInfo2
    evening->volume = u"70"_s;
    ASSERT_TRUE(second.save(*evening));
    noon->volume = u"30"_s;
    // The noon task's section is gone, so this save adds it back as a new last section.
    ASSERT_TRUE(third.save(*noon));

    // On failure the output lists every message shown.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u" | "_s).toStdString();
    // storedTasks pairs each section number with its task as read from the table.
    const QList<std::pair<int, MediaTask>> stored = sim.station->schedule().tasks.storedTasks();
    QStringList shown;
    for (const auto& [number, task] : stored)
        shown << u"%1 %2 %3"_s.arg(number).arg(task.name, task.volume.text());
    // Section 2 holds the evening task with its new volume 70, and the deleted noon task comes
    // back as section 3 with 30.
    EXPECT_EQ(shown, (QStringList{u"1 朝 60"_s, u"2 晚间 70"_s, u"3 午间 30"_s}));
}

TEST_F(TaskEditorTest, editingTheEmptyTablesRowWritesTheSampleTaskInstead)
{
    TaskEditor& editor = start(u""_s);

    // A default MediaTask, as the empty table's row, gives no form; instead a message is shown and
    // the table is filled with one sample task.
    EXPECT_FALSE(editor.openEdit(MediaTask{}));

    EXPECT_EQ(messages(), QStringList{u"任务标题为空，开始初始化列表内容！"_s});
    ASSERT_EQ(sim.station->schedule().tasks.rows().size(), 1);
    EXPECT_EQ(row(0).name, u"服务厅大屏视频演示"_s);
}

// The saved task plays at its time on the simulated clock.
TEST_F(TaskEditorTest, aSavedTaskStartsAtItsTime)
{
    TaskEditor& editor = start(section(1, u"早间"_s, u"07:00:00"_s));
    const QString song = touch(u"歌.mp3"_s);
    // The song gets a length of 120 s in the simulated player.
    sim.durations[song] = 120;
    TaskForm form = editor.openNew();
    form.name = u"九点"_s;
    form.start = QTime(9, 0);
    form.end = QTime(9, 30);
    form.media = {song};
    ASSERT_TRUE(editor.save(form));

    // Running the clock to three seconds past 09:00 lets the scheduler reach the new task's start.
    sim.clock.runUntil(QDateTime(kMonday, QTime(9, 0, 3)));

    EXPECT_EQ(sim.station->running().taskName, u"九点"_s);
    // The task's one song fills the queue and is what the main player opened.
    EXPECT_EQ(sim.station->queue().items(), QStringList{song});
    EXPECT_EQ(sim.station->mainPlayer().URL(), song);
}

} // namespace
} // namespace tov::test
