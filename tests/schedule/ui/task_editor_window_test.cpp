/*
 * Drives the main window and its task dialog the way an operator would, on a simulated station
 * day, and checks the task table, the task files on disk and a later simulated run of the folder.
 * The fixture builds a Station on the simulated platform and data folder, wraps it in a
 * MainWindow, starts the station and advances the clock by the splash delay, so each test begins
 * with the main window loaded. The helpers find widgets by object name and find open task dialogs
 * among the visible top-level widgets named FormAddTask. File choices and answers to questions
 * come from sim.dialogs, which a test fills before the click that asks for them.
 */
#include "app/simulation.h"
#include "app/station.h"
#include "app/ui/main_window.h"
#include "store/ini_file.h"
#include "tests/schedule/station_day.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace tov {
namespace {

using namespace Qt::StringLiterals;
using testing::StationDay;

// The day every test runs on. The first test's task keeps Wednesday (三) among its weekdays, so the
// simulated run on this day plays it.
const QDate kWednesday{2026, 12, 16};

class TaskEditorWindowTest : public ::testing::Test {
protected:
    // The window takes the station by reference, so the station is built first. Advancing by
    // Splash::kLoadMainAfterMs lets everything timed to that delay run before a test starts
    // clicking.
    TaskEditorWindowTest()
    {
        sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
        window = std::make_unique<MainWindow>(*sim.station);
        sim.station->start();
        sim.clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    // Looks up a named child widget. A null parent or a missing child records a non-fatal failure
    // and returns nullptr, so the test goes on and the name of the missing widget shows in the
    // report.
    template <typename T>
    static T* in(QWidget* parent, const QString& name)
    {
        T* widget = parent ? parent->findChild<T*>(name) : nullptr;
        if (!widget)
            ADD_FAILURE() << "no " << name.toStdString();
        return widget;
    }
    void click(QWidget* parent, const QString& button) const
    {
        if (auto* b = in<QAbstractButton>(parent, button))
            b->click();
    }
    // Returns the first visible task dialog or nullptr. The tests use it only while at most one
    // dialog is open.
    static QDialog* editor()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FormAddTask"_s && w->isVisible())
                return qobject_cast<QDialog*>(w);
        return nullptr;
    }
    // The open task dialogs, by the name in their name field.
    static QMap<QString, QDialog*> editors()
    {
        QMap<QString, QDialog*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FormAddTask"_s && w->isVisible())
                open.insert(w->findChild<QLineEdit*>(u"TxtTaskName"_s)->text(), qobject_cast<QDialog*>(w));
        return open;
    }
    // Counts every visible task dialog, including two open on the same name. Each bool adds 0 or
    // 1.
    static int openDialogs()
    {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += w->objectName() == u"FormAddTask"_s && w->isVisible();
        return open;
    }
    void closeEditors() const
    {
        for (QDialog* dialog : editors())
            dialog->close();
    }
    // MSHFlexGrid1 is the main window's task table that every command works on.
    QTableWidget* table() const { return in<QTableWidget>(window.get(), u"MSHFlexGrid1"_s); }
    // The operator's command on a row: the row clicked, then the button above the table.
    void onRow(int row, const QString& button)
    {
        // Selecting the row makes it the current row, which is the row the button then acts on.
        table()->selectRow(row);
        click(window.get(), button);
    }
    // Reads one key of section FileInfo<section> from the song table in the data folder. A fresh
    // IniFile is opened on each call, so the value is what is on disk at that moment.
    QString stored(int section, const QString& key) const
    {
        IniFile ini;
        ini.setPath(sim.file(u"【SONG】.ini"_s));
        return ini.readString(u"FileInfo%1"_s.arg(section), key);
    }
    // A cell with no item reads as an empty string, so the list always has one entry per row.
    QStringList tableColumn(int column) const
    {
        auto* table = in<QTableWidget>(window.get(), u"MSHFlexGrid1"_s);
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r)
            out << (table->item(r, column) ? table->item(r, column)->text() : QString());
        return out;
    }

    // Declared before window, so it is destroyed after it. The window holds a reference to
    // sim.station, and that reference stays valid for the window's whole life. The day starts at
    // 08:00, before the 09:00 task.
    StationDay sim{QDateTime(kWednesday, QTime(8, 0))};
    std::unique_ptr<MainWindow> window;
};

// The operator fills the dialog on an empty folder and saves; the table shows the task, and a
// simulated run of the folder plays it at its time.
TEST_F(TaskEditorWindowTest, aTaskMadeInTheDialogShowsInTheTableAndPlaysAtItsTime)
{
    // Two media files, each given a length of 60. Their order is the order the dialog's list and
    // the run will use.
    const QString one = sim.media(u"一.mp3"_s, 60);
    const QString two = sim.media(u"二.mp3"_s, 60);
    // In a new-task dialog the edit-save button cmd_ModiOK is hidden; only CmdOK saves.
    click(window.get(), u"cmdNewAddTaskOK"_s);
    QDialog* dialog = editor();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u" 新建定时播放任务"_s);
    EXPECT_FALSE(in<QPushButton>(dialog, u"cmd_ModiOK"_s)->isVisibleTo(dialog));

    in<QLineEdit>(dialog, u"TxtTaskName"_s)->setText(u"早间音乐"_s);
    in<QTimeEdit>(dialog, u"DTPaddStarTime"_s)->setTime(QTime(9, 0));
    in<QTimeEdit>(dialog, u"DTPaddEndTime"_s)->setTime(QTime(9, 30));
    // Weekly mode starts with 一 to 五 checked, so clicking Thursday leaves 一二三五, the text the
    // table's column 5 shows after saving.
    click(dialog, u"OptWeek"_s);
    EXPECT_TRUE(in<QCheckBox>(dialog, u"ChkFriday"_s)->isChecked()) << "a new task's weekdays start as 一 to 五";
    click(dialog, u"ChkThursday"_s);
    // The chooser opened by CmdAddOK takes the queued files, so the queue must be filled before
    // the click.
    sim.dialogs.queueFiles({one, two});
    click(dialog, u"CmdAddOK"_s);
    EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 2);
    // 101 is out of range. The save is refused with one message, the volume falls back to 50, and
    // the dialog stays open, so the second CmdOK below saves with volume 50.
    in<QComboBox>(dialog, u"CboSelectVolume"_s)->setCurrentText(u"101"_s);
    click(dialog, u"CmdOK"_s);
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{u"音量设置不正确！"_s});
    EXPECT_EQ(in<QComboBox>(dialog, u"CboSelectVolume"_s)->currentText(), u"50"_s);
    ASSERT_EQ(editor(), dialog) << "a refused save keeps the dialog open";

    click(dialog, u"CmdOK"_s);

    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(tableColumn(1), QStringList{u"早间音乐"_s});
    EXPECT_EQ(tableColumn(5), QStringList{u"一二三五"_s});

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Runs the folder from 08:59 to 09:01 and writes one JSON event per line. The duration
    // callback reports 60 seconds for every file, so the first play of the 09:00 task must be
    // 一.mp3, the first file in its list.
    SimulationRequest run{QDateTime(kWednesday, QTime(8, 59)), QDateTime(kWednesday, QTime(9, 1)), sim.dir.path(), false,
                          [](const QString&) { return 60.0; }};
    ASSERT_EQ(runSimulation(run, out), 0);
    QStringList played;
    for (const QByteArray& line : out.data().split('\n')) {
        // A line that is not JSON, such as the empty one after the last newline, gives an empty
        // object and is skipped by the kind check.
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(u"kind"_s).toString() == u"play"_s)
            played << event.value(u"t"_s).toString() + u" "_s + event.value(u"url"_s).toString();
    }
    ASSERT_FALSE(played.isEmpty()) << out.data().constData();
    EXPECT_TRUE(played.first().contains(u"09:00:0"_s)) << played.first().toStdString();
    EXPECT_TRUE(played.first().endsWith(u"一.mp3"_s)) << played.first().toStdString();
}

TEST_F(TaskEditorWindowTest, aDoubleClickOpensTheTaskReadOnly)
{
    // addTask writes the task to the folder, and load(false) reads the table again, so that row 0
    // is 早间.
    sim.addTask({u"早间"_s, u"09:00:00"_s, u"09:30:00"_s, {u"一.mp3"_s}});
    sim.station->schedule().tasks.load(false);
    auto* table = in<QTableWidget>(window.get(), u"MSHFlexGrid1"_s);
    table->selectRow(0);

    // The signal is emitted directly, the way a real double-click on the row's name cell would
    // emit it.
    emit table->cellDoubleClicked(0, 1);

    QDialog* dialog = editor();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u" 编辑定时播放任务"_s);
    EXPECT_EQ(in<QLineEdit>(dialog, u"TxtTaskName"_s)->text(), u"早间"_s);
    EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 1);
    // The read-only view disables both save buttons. Only its fields are shown.
    EXPECT_FALSE(in<QPushButton>(dialog, u"cmd_ModiOK"_s)->isEnabled());
    EXPECT_FALSE(in<QPushButton>(dialog, u"CmdOK"_s)->isEnabled());
    dialog->close();
}

// Each dialog holds its own task: a view opened last on a third task leaves the edits' saves
// working, and a second 编辑 of a task already open brings its dialog forward instead of a copy.
TEST_F(TaskEditorWindowTest, twoOpenDialogsEachSaveTheirOwnTask)
{
    sim.addTask({u"早间"_s, u"07:00:00"_s, u"07:30:00"_s, {u"一.mp3"_s}});
    sim.addTask({u"午间"_s, u"12:00:00"_s, u"12:30:00"_s, {u"二.mp3"_s}});
    sim.addTask({u"晚间"_s, u"18:00:00"_s, u"18:30:00"_s, {u"三.mp3"_s}});
    sim.station->schedule().tasks.load(false);
    // Rows follow the stored order, 早间, 午间 and 晚间. 编辑 on row 2 twice must bring the one 晚间 dialog
    // forward instead of opening a second one.
    onRow(0, u"cmd_mainModiOK"_s);
    onRow(2, u"cmd_mainModiOK"_s);
    onRow(2, u"cmd_mainModiOK"_s);
    EXPECT_EQ(openDialogs(), 2) << "a second 编辑 of 晚间 opened another dialog";
    // The 查看 dialog is opened last, after both edits, so it is the most recent dialog when the
    // edits are saved.
    onRow(1, u"cmdView"_s); // opened last: the edits' saves must still work
    ASSERT_EQ(editors().keys(), (QStringList{u"午间"_s, u"早间"_s, u"晚间"_s}));

    QDialog* morning = editors().value(u"早间"_s);
    QDialog* evening = editors().value(u"晚间"_s);
    // A rename changes the task's file name too: 朝.ini must exist and 早间.ini must be gone. The 晚间
    // dialog, saved next with volume 70, must keep its own 晚间.ini.
    in<QLineEdit>(morning, u"TxtTaskName"_s)->setText(u"朝"_s);
    click(morning, u"cmd_ModiOK"_s);
    in<QComboBox>(evening, u"CboSelectVolume"_s)->setCurrentText(u"70"_s);
    click(evening, u"cmd_ModiOK"_s);

    EXPECT_TRUE(sim.dialogs.messageTexts().isEmpty()) << sim.dialogs.messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(tableColumn(1), (QStringList{u"朝"_s, u"午间"_s, u"晚间"_s}));
    // Column 4 is the volume, so only 晚间 shows 70.
    EXPECT_EQ(tableColumn(4), (QStringList{u"60"_s, u"60"_s, u"70"_s}));
    EXPECT_TRUE(QFile::exists(sim.file(u"朝.ini"_s)));
    EXPECT_FALSE(QFile::exists(sim.file(u"早间.ini"_s)));
    EXPECT_TRUE(QFile::exists(sim.file(u"晚间.ini"_s))) << "the other task's own file was deleted";
    // The saved dialogs close and only the view of 午间 remains. closeEditors then closes it, so no
    // dialog carries over.
    EXPECT_EQ(editors().keys(), QStringList{u"午间"_s}) << "the saved dialogs close, the view stays";
    closeEditors();
}

// The dialog opened first is renamed and saved while a second one is open on another task:
// the second task keeps its row and its own file.
TEST_F(TaskEditorWindowTest, renamingATaskWhileAnotherIsOpenLeavesTheOtherAlone)
{
    sim.addTask({u"早间"_s, u"07:00:00"_s, u"07:30:00"_s, {u"一.mp3"_s}});
    sim.addTask({u"晚间"_s, u"18:00:00"_s, u"18:30:00"_s, {u"三.mp3"_s}});
    sim.station->schedule().tasks.load(false);
    onRow(0, u"cmd_mainModiOK"_s);
    onRow(1, u"cmd_mainModiOK"_s);
    QDialog* morning = editors().value(u"早间"_s);
    QDialog* evening = editors().value(u"晚间"_s);
    ASSERT_TRUE(morning && evening);

    in<QLineEdit>(morning, u"TxtTaskName"_s)->setText(u"朝"_s);
    click(morning, u"cmd_ModiOK"_s);
    click(evening, u"cmd_ModiOK"_s);

    EXPECT_EQ(tableColumn(1), (QStringList{u"朝"_s, u"晚间"_s}));
    EXPECT_TRUE(QFile::exists(sim.file(u"晚间.ini"_s))) << "the other task's own file was deleted";
    EXPECT_FALSE(QFile::exists(sim.file(u"早间.ini"_s)));
    EXPECT_EQ(openDialogs(), 0);
    closeEditors();
}

// After the table is filled (at start and after a save) row 1 is the current row, so the
// commands above the table work on it; with no task at all 查看, 删除 and 开关 say so, and
// 编辑 starts the table with the sample task.
TEST_F(TaskEditorWindowTest, theCommandsFindRowOneAfterEveryFillAndSayWhenThereIsNoTask)
{
    // Each of the three commands on an empty table gives the same one message and opens no dialog.
    const QStringList commands{u"cmdView"_s, u"cmdDelPlayListOK"_s, u"cmdTaskSwitch"_s};
    for (const QString& command : commands)
        click(window.get(), command);
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList(commands.size(), u"任务列表中没有任务"_s));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(sim.station->schedule().tasks.rows().isEmpty()) << "a command on the empty table wrote a task";

    sim.dialogs.clear();
    // 编辑 on an empty table fills the table with the sample task instead of opening a dialog.
    click(window.get(), u"cmd_mainModiOK"_s);
    EXPECT_EQ(sim.dialogs.messageTexts(), QStringList{u"任务标题为空，开始初始化列表内容！"_s});
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(tableColumn(1), QStringList{u"服务厅大屏视频演示"_s});

    sim.addTask({u"早间"_s, u"07:00:00"_s, u"07:30:00"_s, {u"一.mp3"_s}});
    sim.addTask({u"晚间"_s, u"18:00:00"_s, u"18:30:00"_s, {u"三.mp3"_s}});
    sim.station->schedule().tasks.load(false);
    sim.dialogs.clear();
    // With the two new tasks loaded, 编辑 must find row 0, 早间, without a row having been clicked.
    click(window.get(), u"cmd_mainModiOK"_s);
    QDialog* dialog = editor();
    ASSERT_TRUE(dialog) << sim.dialogs.messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(in<QLineEdit>(dialog, u"TxtTaskName"_s)->text(), u"早间"_s);
    click(dialog, u"cmd_ModiOK"_s);
    ASSERT_EQ(editor(), nullptr);

    // The queued yes confirms the switch. Remind of FileInfo1 turning 关 shows that the refill
    // after the save made row 1 current again.
    sim.dialogs.queueAnswer(true);
    click(window.get(), u"cmdTaskSwitch"_s);
    EXPECT_EQ(stored(1, u"Remind"_s), u"关"_s) << "开关 after a save found no row";
    sim.dialogs.queueAnswer(true);
    // The confirmation must name 早间, the first row, and afterwards only 晚间 remains.
    click(window.get(), u"cmdDelPlayListOK"_s);
    ASSERT_FALSE(sim.dialogs.shown().isEmpty());
    EXPECT_EQ(sim.dialogs.shown().last().text, u"确定要删除“早间”这个任务吗？"_s);
    EXPECT_EQ(tableColumn(1), QStringList{u"晚间"_s});
    // Neither message of the empty-title path may appear anywhere in this sequence.
    const QStringList wrong{u"任务标题为空，现在尝试删除该任务！"_s, u"任务标题为空，开始初始化列表内容！"_s};
    for (const QString& text : sim.dialogs.messageTexts())
        EXPECT_FALSE(wrong.contains(text)) << text.toStdString();
}

// Enter in a field of the editor presses no button: the file chooser opens only on a click
// of 添加 (the chooser's answer is queued; an Enter that opened it would take it).
TEST_F(TaskEditorWindowTest, enterInAFieldNeverOpensTheFileChooser)
{
    const QString one = sim.media(u"一.mp3"_s, 60);
    click(window.get(), u"cmdNewAddTaskOK"_s);
    QDialog* dialog = editor();
    ASSERT_TRUE(dialog);
    // The dialog is made the active window, so the simulated key presses reach the focused field.
    dialog->activateWindow();
    // Queued before any Enter: if an Enter opened the chooser, it would take this file and the
    // list would no longer be empty.
    sim.dialogs.queueFiles({one});
    for (const char* field : {"TxtTaskName", "DTPaddStarTime", "CboSelectVolume", "cboSongsCtrlStop"}) {
        SCOPED_TRACE(field);
        auto* widget = in<QWidget>(dialog, QString::fromLatin1(field));
        widget->setFocus();
        // Return and keypad Enter are different keys, and both are tried in each field.
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter);
        EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 0);
        EXPECT_EQ(editor(), dialog);
    }
    // The queued file is still waiting, so this click takes it and adds one row.
    click(dialog, u"CmdAddOK"_s);
    EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 1);
    dialog->close();
}

} // namespace
} // namespace tov
