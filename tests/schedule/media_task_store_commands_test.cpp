/*
 * Exercises the commands MediaTaskStore offers over the task table in a temporary data folder:
 * deleting, switching a task on and off, the sample task, unnamed rows, sorting and choosing a new
 * section number. Each test writes the table with putTable, often loads it, runs one command, then
 * checks the table's bytes or keys, the store's rows and todayList, the dialogs shown through the
 * scripted dialogs, and the files beside the table. Answers to questions are queued before the
 * command that asks, and messages() keeps only plain messages so questions are not counted.
 */
#include "tests/schedule/media_task_folder.h"

#include "station/program_info.h"

#include <QSignalSpy>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

class MediaTaskStoreCommands : public MediaTaskFolder {
protected:
    // Two tasks: 甲 from 09:00 in FileInfo1, 乙 from 10:00 in FileInfo2.
    void putTwoTasks()
    {
        // Each Index equals its section number and the starts are in order, so these two tasks
        // form a well-numbered table.
        putTable(taskSection(u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s)
                 + taskSection(u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s));
        store().load(false);
    }

    QList<platform::ScriptedDialogs::Shown> messages() const
    {
        // shown() holds every dialog in the order shown; dropping every kind but "message" leaves
        // out questions such as the sort prompt.
        QList<platform::ScriptedDialogs::Shown> shown = dialogs.shown();
        shown.removeIf([](const auto& s) { return s.kind != u"message"_s; });
        return shown;
    }
};

TEST_F(MediaTaskStoreCommands, deletingTheOnlyTaskIsRefused)
{
    putTable(taskSection(u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s));
    put(u"甲.ini"_s, u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/媒体/a.mp3\n"_s);
    // The snapshot is taken before any store call, so the comparison below proves the refusal
    // writes nothing at all, not even a reformatted copy.
    const QByteArray before = bytes(MediaTaskStore::kFileName);

    // The table is never loaded first; the refusal still comes from the single task it holds.
    EXPECT_FALSE(store().deleteTask(1));

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, kMessageTitle);
    EXPECT_EQ(messages()[0].text, u"至少应保留一条任务"_s);
    EXPECT_EQ(bytes(MediaTaskStore::kFileName), before);
    EXPECT_TRUE(QFile::exists(path(u"甲.ini"_s)));
}

// The task's file goes with it only when it holds a media count.
TEST_F(MediaTaskStoreCommands, deletingATaskClosesTheGapAndRemovesItsFile)
{
    // taskFile is written as the own file of both tasks; removed says whether 甲.ini should be gone
    // after the delete.
    const struct {
        const char* what;
        QString taskFile;
        bool removed;
    } cases[] = {
        {"with media", u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/媒体/a.mp3\n"_s, true},
        {"with no media", u"[多媒体文件数量]\n数量=0\n"_s, true},
        {"without a media count", u"[多媒体文件数量]\n图片总数量=1\n[图片]\n0图片路径=/图/a.jpg\n"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from two tasks, because the previous case deleted one.
        putTwoTasks();
        put(u"甲.ini"_s, c.taskFile);
        put(u"乙.ini"_s, c.taskFile);
        // The spy is made after the load in putTwoTasks, so it counts only the reload the delete
        // causes.
        QSignalSpy loaded(&store(), &MediaTaskStore::loaded);

        // Deleting number 1 removes 甲; 乙 moves from FileInfo2 to FileInfo1 and its Index from 2 to
        // 1, so no gap remains.
        EXPECT_TRUE(store().deleteTask(1));

        EXPECT_EQ(sections(), QStringList{u"FileInfo1"_s});
        EXPECT_EQ(key(u"FileInfo1"_s, u"Name"_s), u"乙"_s);
        EXPECT_EQ(key(u"FileInfo1"_s, u"Index"_s), u"1"_s);
        EXPECT_EQ(names(store().todayList()), QStringList{u"乙"_s});
        EXPECT_EQ(loaded.count(), 1);
        EXPECT_EQ(QFile::exists(path(u"甲.ini"_s)), !c.removed);
        EXPECT_TRUE(QFile::exists(path(u"乙.ini"_s)));
    }
}

// A name that leads out of the data folder, or into a folder of it, is never followed.
TEST_F(MediaTaskStoreCommands, deletingATaskWhoseNameIsNoFileNameTouchesNoFile)
{
    const QString mediaFile = u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/媒体/a.mp3\n"_s;
    // The data folder is root/data, so ../x.ini lands in root and a/b.ini in a subfolder; both
    // hold a media count and would go if the name were followed.
    QDir(root.path()).mkpath(u"data/a"_s);
    put(u"../x.ini"_s, mediaFile);
    put(u"a/b.ini"_s, mediaFile);
    for (const QString& name : {u"../x"_s, u"a/b"_s}) {
        SCOPED_TRACE(name.toStdString());
        putTable(taskSection(u"FileInfo1"_s, name, u"09:00:00"_s, u"1"_s)
                 + taskSection(u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s));
        // Cleared per name so the checks read only what this deletion logged.
        log.clear();

        // The row is still deleted; only its file is left alone.
        EXPECT_TRUE(store().deleteTask(1));

        EXPECT_EQ(names(store().rows()), QStringList{u"乙"_s});
        EXPECT_TRUE(QFile::exists(root.filePath(u"x.ini"_s)));
        EXPECT_TRUE(QFile::exists(path(u"a/b.ini"_s)));
        // The skipped file is logged with a timestamp prefix and the name as the table wrote it.
        EXPECT_TRUE(log.text().startsWith(u"[2026-12-14 08:00:00]"_s)) << log.text().toStdString();
        EXPECT_TRUE(log.text().contains(name));
    }
}

TEST_F(MediaTaskStoreCommands, switchingATaskKeepsItInTheTableButOutOfTodayList)
{
    putTwoTasks();
    QSignalSpy loaded(&store(), &MediaTaskStore::loaded);

    // Switching off writes 关 into FileInfo1's Remind; the row stays and only todayList drops it.
    // Each switch reloads once, two reloads in all.
    store().switchTask(1, false);
    EXPECT_EQ(key(u"FileInfo1"_s, u"Remind"_s), u"关"_s);
    EXPECT_EQ(names(store().rows()), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_EQ(names(store().todayList()), QStringList{u"乙"_s});

    store().switchTask(1, true);
    EXPECT_EQ(key(u"FileInfo1"_s, u"Remind"_s), u"开"_s);
    EXPECT_EQ(names(store().todayList()), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_EQ(loaded.count(), 2);

}

// Made up from its switch alone, it would leave an unnamed section and a rewritten table.
TEST_F(MediaTaskStoreCommands, switchingATaskThatIsNotThereChangesNothing)
{
    putTable(taskSection(u"FileInfo1"_s, u"乙"_s, u"10:00:00"_s, u"1"_s)
             + taskSection(u"FileInfo2"_s, u"甲"_s, u"09:00:00"_s, u"2"_s));
    const QByteArray before = bytes(MediaTaskStore::kFileName);

    // No section 7 exists, so the switch must add nothing and rewrite nothing.
    store().switchTask(7, true);

    EXPECT_EQ(bytes(MediaTaskStore::kFileName), before);
}

TEST_F(MediaTaskStoreCommands, anEmptyTableGetsTheSampleTask)
{
    // The only section has a Time but no Name, so the table holds no task.
    putTable(u"[FileInfo1]\nTime=08:00:00\n"_s);
    store().load(false);

    store().editUnnamedRow(1);

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].title, kMessageTitle);
    EXPECT_EQ(messages()[0].text, u"任务标题为空，开始初始化列表内容！"_s);
    // The sample in MediaTask's field order; its start is written 9:00:00, without a leading zero.
    const MediaTask sample{u"服务厅大屏视频演示"_s, u"9:00:00"_s, u"17:30:00"_s, u"50"_s, u"每天"_s,
                           u"循环"_s,               u"开"_s,      u"1"_s,        u"0"_s,  u"1"_s};
    // storedTask reads section 1 back from the table, and todayList shows the store reloaded after
    // writing it.
    EXPECT_EQ(store().storedTask(1), sample);
    EXPECT_EQ(store().todayList(), QList<MediaTask>{sample});
    EXPECT_FALSE(QFile::exists(path(u"服务厅大屏视频演示.ini"_s)));
}

TEST_F(MediaTaskStoreCommands, theSampleNeverReplacesATask)
{
    putTwoTasks();
    const QByteArray before = bytes(MediaTaskStore::kFileName);

    // Two named tasks are present, so the sample must neither write nor show anything.
    store().writeSampleTask();

    EXPECT_EQ(bytes(MediaTaskStore::kFileName), before);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(MediaTaskStoreCommands, anUnnamedRowAmongTasksIsRemoved)
{
    putTwoTasks();
    // Written after the load, as the editor leaves a row it did not finish.
    table().writeString(u"FileInfo3"_s, u"Time"_s, u"11:00:00"_s);

    // The row holds only a Time, so the store says it will delete it and drops FileInfo3.
    store().editUnnamedRow(3);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"任务标题为空，现在尝试删除该任务！"_s);
    EXPECT_EQ(sections(), (QStringList{u"FileInfo1"_s, u"FileInfo2"_s}));

    // A row that points at a task leaves that task alone.
    store().editUnnamedRow(2);
    EXPECT_EQ(names(store().rows()), (QStringList{u"甲"_s, u"乙"_s}));
}

// Without a yes the table stays byte for byte and no message follows; with a yes it is sorted,
// saved and "保存已完成" is shown.
TEST_F(MediaTaskStoreCommands, theSortCommandSavesOnlyOnYes)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // 乙 at 10:00 comes before 甲 at 09:00, so a sort moves 甲 into FileInfo1.
        putTable(taskSection(u"FileInfo1"_s, u"乙"_s, u"10:00:00"_s, u"1"_s)
                 + taskSection(u"FileInfo2"_s, u"甲"_s, u"09:00:00"_s, u"2"_s));
        const QByteArray before = bytes(MediaTaskStore::kFileName);
        // Cleared each round so shown()[0] is this round's question, which the queued answer
        // replies to.
        dialogs.clear();
        dialogs.queueAnswer(yes);

        store().sortTable();

        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown()[0].title, u"排序提示"_s);
        EXPECT_EQ(dialogs.shown()[0].text, u"是否按开始时间排序及保存列表"_s);
        EXPECT_EQ(key(u"FileInfo1"_s, u"Name"_s), yes ? u"甲"_s : u"乙"_s);
        EXPECT_EQ(bytes(MediaTaskStore::kFileName) == before, !yes);
        EXPECT_EQ(messages().size(), yes ? 1 : 0);
        if (yes) {
            EXPECT_EQ(messages()[0].title, kMessageTitle);
            EXPECT_EQ(messages()[0].text, u"保存已完成"_s);
            EXPECT_EQ(names(store().rows()), (QStringList{u"甲"_s, u"乙"_s}));
        }
    }
}

// The new number must name a section not yet in the table.
TEST_F(MediaTaskStoreCommands, aNewTaskGetsASectionOfItsOwn)
{
    const struct {
        const char* what;
        QString table;
        int number;
    } cases[] = {
        {"no file", {}, 1},
        {"two tasks",
         taskSection(u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s)
             + taskSection(u"FileInfo2"_s, u"乙"_s, u"10:00:00"_s, u"2"_s),
         3},
        {"a gap the count would land on",
         taskSection(u"FileInfo1"_s, u"甲"_s, u"09:00:00"_s, u"1"_s)
             + taskSection(u"FileInfo3"_s, u"乙"_s, u"10:00:00"_s, u"3"_s),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed each round so "no file" really has no table and no earlier case leaks into the
        // next.
        QFile::remove(path(MediaTaskStore::kFileName));
        if (!c.table.isEmpty())
            putTable(c.table);
        EXPECT_EQ(store().newTaskNumber(), c.number);
    }
}

} // namespace
} // namespace tov::test
