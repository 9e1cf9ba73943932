/*
 * Exercises the schedule's task table view over a simulated station on a Wednesday at 08:00: day
 * filters, reading the table file again, switching a task on or off, deleting, adding chosen
 * entries to the play queue and marking the running row. The fixture writes 【SONG】.ini in the old
 * program's bytes, gives each task named as playable a one-item file, starts the station and hands
 * back schedule().taskTable. Dialog answers are queued before the call that asks, and results are
 * checked both in the shown rows and in the file's keys.
 */
#include "tests/sim_station.h"

#include "station/program_info.h"
#include "tests/store/code_page.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// The clock starts at 08:00 on this day, so it is today for every filter and date rule below.
const QDate kWednesday{2026, 12, 16};

// Duration=23:00:00 lets a started task run until 23:00, which the sort test waits past; the
// device and remind values vary per test.
QString section(int number, const QString& name, const QString& device, const QString& remind = u"开"_s,
                const QString& time = u"09:00:00"_s)
{
    return u"[FileInfo%1]\nName=%2\nTime=%3\nDuration=23:00:00\nType=60\nDevice=%4\nRecurrence=循环\n"
           u"Remind=%5\nIndex=%1\nIsSongs=0\nSongsCtrlStop=1\n"_s.arg(number).arg(name, time, device, remind);
}

// A date rule daysAhead days from today, e.g. 1 for tomorrow and -1 for yesterday, in the
// yyyy-MM-dd form the table stores.
QString dateRule(int daysAhead) { return u"指定 "_s + kWednesday.addDays(daysAhead).toString(u"yyyy-MM-dd"_s); }

// A station on a Wednesday morning over a table written as the old program wrote it.
class TaskTableTest : public ::testing::Test {
protected:
    void put(const QString& name, const QString& text)
    {
        QByteArray bytes = stored(text.toUtf8().constData());
        // Line ends become CR LF after encoding, on the bytes.
        bytes.replace("\n", "\r\n");
        QFile file(sim.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Tasks named in `playable` get a file with one item, since a task without one never starts.
    TaskTableRows& start(const QString& table, const QStringList& playable = {})
    {
        put(u"【SONG】.ini"_s, table);
        // Every playable task lists the same item, so one 600 s duration covers all of them.
        for (const QString& name : playable) {
            put(name + u".ini"_s, u"[多媒体文件数量]\n数量=1\n[歌曲]\n0歌曲名称=/媒体/a.mp3\n"_s);
            sim.durations[u"/媒体/a.mp3"_s] = 600;
        }
        sim.start();
        return sim.station->schedule().taskTable;
    }
    QByteArray bytes(const QString& name) const
    {
        QFile file(sim.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads the key from the file on disk, so it shows what was written rather than the rows in
    // memory.
    QString key(int number, const QString& key) const
    {
        IniFile ini;
        ini.setPath(sim.file(u"【SONG】.ini"_s));
        return ini.readString(u"FileInfo"_s + QString::number(number), key);
    }
    // Each row as its section number followed by its name, e.g. 1每天.
    static QStringList shown(const TaskTableRows& table)
    {
        QStringList out;
        for (const TaskRow& row : table.rows())
            out << QString::number(row.number) + row.task.name;
        return out;
    }
    // Keeps only the dialogs of one kind, such as question or message, in the order they were
    // shown.
    QList<platform::ScriptedDialogs::Shown> shownOf(const QString& kind) const
    {
        QList<platform::ScriptedDialogs::Shown> out = sim.dialogs.shown();
        out.removeIf([&](const auto& s) { return s.kind != kind; });
        return out;
    }

    testing::SimStation sim{QDateTime(kWednesday, QTime(8, 0))};
};

// Each view lists today's tasks first, then the other weekdays, then the dates ahead within its
// span, each under its section number.
TEST_F(TaskTableTest, filtersListTheirDaysInPassOrderUnderSectionNumbers)
{
    // On a Wednesday, 每天, 一三五 and today's date match Today; 二四, tomorrow and seven days ahead join
    // them for Week, and eight and thirty-one days ahead for Month, while thirty-two days,
    // yesterday, an unreadable date and an empty rule match none.
    TaskTableRows& table = start(section(1, u"每天"_s, u"每天"_s) + section(2, u"二四"_s, u"二四"_s)
                                 + section(3, u"一三五"_s, u"一三五"_s) + section(4, u"明天"_s, dateRule(1))
                                 + section(5, u"今天"_s, dateRule(0)) + section(6, u"七天后"_s, dateRule(7))
                                 + section(7, u"八天后"_s, dateRule(8)) + section(8, u"三十一天后"_s, dateRule(31))
                                 + section(9, u"三十二天后"_s, dateRule(32)) + section(10, u"昨天"_s, dateRule(-1))
                                 + section(11, u"无日期"_s, u"指定 某天"_s) + section(12, u"无规则"_s, u""_s));
    // Today's rows come first in every view, so section 5 precedes section 2.
    const QStringList today = {u"1每天"_s, u"3一三五"_s, u"5今天"_s};
    const struct {
        TaskFilter filter;
        QStringList rows;
    } cases[] = {
        {TaskFilter::Today, today},
        {TaskFilter::Week, today + QStringList{u"2二四"_s, u"4明天"_s, u"6七天后"_s}},
        {TaskFilter::Month, today + QStringList{u"2二四"_s, u"4明天"_s, u"6七天后"_s, u"7八天后"_s, u"8三十一天后"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.filter));
        table.filter(c.filter);
        EXPECT_EQ(shown(table), c.rows);
    }
    // showAll lists all twelve sections, including those that no filter matches.
    table.showAll();
    EXPECT_EQ(table.rows().size(), 12) << "yesterday's date and the unreadable rules are listed by 全部 only";
}

TEST_F(TaskTableTest, aViewThatMatchesNothingLeavesTheTableAsItWas)
{
    // Monday and Thursday tasks: Week matches both, while Today on a Wednesday matches neither.
    TaskTableRows& table = start(section(1, u"周一"_s, u"一"_s) + section(2, u"周四"_s, u"四"_s));
    table.filter(TaskFilter::Week);
    const QStringList week = shown(table);
    ASSERT_EQ(week, (QStringList{u"1周一"_s, u"2周四"_s}));

    // A filter with no match leaves the previous view's rows in place.
    table.filter(TaskFilter::Today);

    EXPECT_EQ(shown(table), week);
}

// The view is read from the file, so a task written since the last load shows.
TEST_F(TaskTableTest, aViewReadsTheFileAgainAndAnyLoadShowsTheFullTable)
{
    TaskTableRows& table = start(section(1, u"甲"_s, u"每天"_s) + section(2, u"乙"_s, u"二"_s));
    // FileInfo3 is added to the file after the load, so the rows in memory do not have it yet.
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Name"_s, u"丙"_s);
    sim.writeIni(u"【SONG】.ini"_s, u"FileInfo3"_s, u"Device"_s, u"三"_s);

    // Today reads the file again and finds 丙, whose Device 三 is Wednesday, but drops 乙.
    table.filter(TaskFilter::Today);
    EXPECT_EQ(shown(table), (QStringList{u"1甲"_s, u"3丙"_s}));

    // A load, here with false, replaces the filtered view with every row.
    sim.station->schedule().tasks.load(false);
    EXPECT_EQ(shown(table), (QStringList{u"1甲"_s, u"2乙"_s, u"3丙"_s}));
}

TEST_F(TaskTableTest, switchingAsksTheQuestionOfTheTasksStateAndWritesOnlyOnYes)
{
    // title and question are what the dialog shows; stored is the Remind value afterwards, changed
    // only on yes. A task that is on asks with the question as its title too, and any Remind that
    // is not 开 is treated as off.
    const struct {
        const char* what;
        QString remind;
        bool answer;
        QString title;
        QString question;
        QString stored;
    } cases[] = {
        {"off, answered yes", u"关"_s, true, u"开启提示"_s, u"确定要开启该任务吗"_s, u"开"_s},
        {"off, answered no", u"关"_s, false, u"开启提示"_s, u"确定要开启该任务吗"_s, u"关"_s},
        {"on, answered yes", u"开"_s, true, u"确定要关闭该任务吗"_s, u"确定要关闭该任务吗"_s, u"关"_s},
        {"neither, answered yes", u"?"_s, true, u"开启提示"_s, u"确定要开启该任务吗"_s, u"开"_s},
    };
    QString table;
    // One section per case with its own Remind, so case i is row i and FileInfo i+1.
    for (int i = 0; i < int(std::size(cases)); ++i)
        table += section(i + 1, u"任务"_s + QString::number(i + 1), u"每天"_s, cases[i].remind);
    TaskTableRows& rows = start(table);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        sim.dialogs.clear();
        // The queued answer is the one that the switch's question receives.
        sim.dialogs.queueAnswer(c.answer);

        rows.switchTask(i);

        const auto questions = shownOf(u"question"_s);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].title, c.title);
        EXPECT_EQ(questions[0].text, c.question);
        EXPECT_EQ(key(i + 1, u"Remind"_s), c.stored);
        EXPECT_EQ(rows.rows()[i].task.enabled.text(), c.stored) << "the table follows the file";
    }
}

TEST_F(TaskTableTest, deletingTheLastTaskIsRefusedWithoutAQuestion)
{
    TaskTableRows& table = start(section(1, u"甲"_s, u"每天"_s));
    const QByteArray before = bytes(u"【SONG】.ini"_s);
    sim.dialogs.clear();
    // Even with yes as the default answer, the sole task must not be deleted, and no question is
    // asked at all.
    sim.dialogs.setDefaultAnswer(true);

    table.deleteTask(0);

    EXPECT_TRUE(shownOf(u"question"_s).isEmpty());
    ASSERT_EQ(shownOf(u"message"_s).size(), 1);
    EXPECT_EQ(shownOf(u"message"_s)[0].text, u"至少应保留一条任务"_s);
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), before);
}

TEST_F(TaskTableTest, deletingAsksWithTheTasksNameAndDeletesOnlyOnYes)
{
    // The first delete is answered no and the second yes; only 甲 has a task file, so that its
    // removal can be checked.
    TaskTableRows& table = start(section(1, u"甲"_s, u"每天"_s) + section(2, u"乙"_s, u"每天"_s, u"开"_s, u"10:00:00"_s));
    put(u"甲.ini"_s, u"[多媒体文件数量]\n数量=0\n"_s);
    const QByteArray before = bytes(u"【SONG】.ini"_s);
    sim.dialogs.clear();
    sim.dialogs.queueAnswer(false);
    sim.dialogs.queueAnswer(true);

    table.deleteTask(0);
    // After no, the table file is byte for byte as before.
    EXPECT_EQ(bytes(u"【SONG】.ini"_s), before);

    table.deleteTask(0);
    const auto questions = shownOf(u"question"_s);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[1].title, u"删除任务提示"_s);
    EXPECT_EQ(questions[1].text, u"确定要删除“甲”这个任务吗？"_s);
    // 乙 moves up to FileInfo1, and 甲's task file is deleted with its row.
    EXPECT_EQ(shown(table), QStringList{u"1乙"_s});
    EXPECT_EQ(key(1, u"Name"_s), u"乙"_s);
    EXPECT_FALSE(QFile::exists(sim.file(u"甲.ini"_s)));
}

TEST_F(TaskTableTest, insertingPickedEntriesAppendsTheLastPickedFirstAndCancelsTheEnd)
{
    start(section(1, u"甲"_s, u"每天"_s));
    TaskTableRows& table = sim.station->schedule().taskTable;
    PlayQueue& queue = sim.station->queue();
    // An entry already queued shows that picked entries are appended, not put in front.
    queue.addItems({u"/已有.mp3"_s});
    // A set end text shows that inserting clears it.
    sim.station->running().endText = u"23:00:00"_s;
    const QStringList preview = {u"/一.mp3"_s, u"/二.mp3"_s, u"/三.mp3"_s};

    // Picked rows 0 and 2 are appended in reverse pick order: /三.mp3, then /一.mp3.
    EXPECT_TRUE(table.insertPicked(preview, {0, 2}));

    EXPECT_EQ(queue.items(), (QStringList{u"/已有.mp3"_s, u"/三.mp3"_s, u"/一.mp3"_s}));
    EXPECT_TRUE(sim.station->running().endText.isEmpty());
}

TEST_F(TaskTableTest, insertingWithNothingPickedOnlySaysSo)
{
    TaskTableRows& table = start(section(1, u"甲"_s, u"每天"_s));
    sim.station->running().endText = u"23:00:00"_s;
    sim.dialogs.clear();

    // With nothing picked the call returns false with one message, leaving the queue empty and the
    // end text as it was.
    EXPECT_FALSE(table.insertPicked({u"/一.mp3"_s}, {}));

    ASSERT_EQ(shownOf(u"message"_s).size(), 1);
    EXPECT_EQ(shownOf(u"message"_s)[0].text, u" 未选中歌曲"_s);
    EXPECT_EQ(sim.station->queue().count(), 0);
    EXPECT_EQ(sim.station->running().endText, u"23:00:00"_s);
}

TEST_F(TaskTableTest, insertingAllKeepsListOrderAndDropsMissingFiles)
{
    TaskTableRows& table = start(section(1, u"甲"_s, u"每天"_s));
    const QString one = sim.file(u"一.mp3"_s);
    const QString three = sim.file(u"三.mp3"_s);
    // Only 一 and 三 are created, while 不在 stays missing.
    for (const QString& path : {one, three}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The missing local file is left out while the mms address, not checked as a file, is kept;
    // the first kept entry becomes current.
    table.insertAll({one, sim.file(u"不在.mp3"_s), three, u"mms://直播"_s}, 0);

    EXPECT_EQ(sim.station->queue().items(), (QStringList{one, three, u"mms://直播"_s}));
    EXPECT_EQ(sim.station->queue().current(), 0);
    // The skipped path is reported under the name of task 甲.
    EXPECT_TRUE(sim.station->queue().pathErrors().startsWith(u"甲定时任务的音乐路径错误！"_s));
}

// The running task is found by its name, so a sort that moves it keeps its mark, and a second
// task with the same start text is never marked in its place.
TEST_F(TaskTableTest, theRunningTaskKeepsItsMarkThroughASort)
{
    // 甲 and 丙 both start at 09:00:00, but only 甲 has a playable file, so only it can run; 乙 at
    // 10:00 comes first in the file.
    TaskTableRows& table = start(section(1, u"乙"_s, u"每天"_s, u"开"_s, u"10:00:00"_s)
                                 + section(2, u"甲"_s, u"每天"_s, u"开"_s, u"09:00:00"_s)
                                 + section(3, u"丙"_s, u"每天"_s, u"开"_s, u"09:00:00"_s),
                                 {u"甲"_s});
    // Before 09:00 nothing runs, so no row is marked.
    EXPECT_EQ(table.runningRow(), -1);
    sim.clock.runUntil(QDateTime(kWednesday, QTime(9, 0, 2)));
    ASSERT_EQ(sim.station->running().taskName, u"甲"_s);
    // 甲 is row 1, its place in the file.
    EXPECT_EQ(table.runningRow(), 1);

    // The sort asks a question, and yes lets it go ahead.
    sim.dialogs.queueAnswer(true);
    table.sort();

    ASSERT_EQ(table.rows()[0].task.name, u"甲"_s);
    // After the sort by time, 甲 is row 0, ahead of 丙 with the same start, and the mark follows it
    // there.
    EXPECT_EQ(table.runningRow(), 0);
    sim.clock.runUntil(QDateTime(kWednesday, QTime(23, 0, 3)));
    EXPECT_EQ(table.runningRow(), -1) << "the mark goes with the task's end";
}

} // namespace
} // namespace tov::test
