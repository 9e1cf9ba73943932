/*
 * Drives the real main window and its task dialog over a simulated station and checks what the
 * operator sees. The fixture builds a Station on the StationDay folder, puts a MainWindow on it,
 * starts the station and moves the simulated clock past the splash delay, so each test begins at
 * the loaded main window at 08:00 on the Wednesday. Widgets are found by object name through in
 * and click, and the dialog through editor. The first test saves a task, then runs runSimulation
 * over the same folder to check that the saved task plays at its time.
 */
#include "app/simulation.h"
#include "app/station.h"
#include "app/ui/main_window.h"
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

const QDate kWednesday{2026, 12, 16};

class TaskEditorWindowTest : public ::testing::Test {
protected:
    // The window is built before the station starts, so it exists when the station starts.
    // Advancing by Splash::kLoadMainAfterMs runs the splash timer so the main window is loaded
    // before any test touches it.
    TaskEditorWindowTest()
    {
        sim.station = std::make_unique<Station>(sim.platform, DataFolder(sim.dir.path()), false);
        window = std::make_unique<MainWindow>(*sim.station);
        sim.station->start();
        sim.clock.advanceBy(Splash::kLoadMainAfterMs);
    }

    // Looks up a child by object name. A null parent or a missing name records a non-fatal failure
    // naming the widget and returns null, so the report says which widget was not found.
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
        // Clicks only when the button was found; a missing button has already been reported by in.
        if (auto* b = in<QAbstractButton>(parent, button))
            b->click();
    }
    // Only a visible top-level widget named FormAddTask counts, so a closed dialog reads as null.
    // Tests rely on this to check that a save closed the dialog or that a refusal kept it open.
    static QDialog* editor()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"FormAddTask"_s && w->isVisible())
                return qobject_cast<QDialog*>(w);
        return nullptr;
    }
    QStringList tableColumn(int column) const
    {
        auto* table = in<QTableWidget>(window.get(), u"MSHFlexGrid1"_s);
        QStringList out;
        // Rows without an item give an empty string, so the list keeps one entry per row.
        for (int r = 0; r < table->rowCount(); ++r)
            out << (table->item(r, column) ? table->item(r, column)->text() : QString());
        return out;
    }

    StationDay sim{QDateTime(kWednesday, QTime(8, 0))};
    std::unique_ptr<MainWindow> window;
};

// The operator fills the dialog on an empty folder and saves; the table shows the task, and a
// simulated run of the folder plays it at its time.
TEST_F(TaskEditorWindowTest, aTaskMadeInTheDialogShowsInTheTableAndPlaysAtItsTime)
{
    const QString one = sim.media(u"一.mp3"_s, 60);
    const QString two = sim.media(u"二.mp3"_s, 60);
    click(window.get(), u"cmdNewAddTaskOK"_s);
    QDialog* dialog = editor();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u" 新建定时播放任务"_s);
    // A new task hides the modify button. The double-click test shows the edit case.
    EXPECT_FALSE(in<QPushButton>(dialog, u"cmd_ModiOK"_s)->isVisibleTo(dialog));

    in<QLineEdit>(dialog, u"TxtTaskName"_s)->setText(u"早间音乐"_s);
    in<QTimeEdit>(dialog, u"DTPaddStarTime"_s)->setTime(QTime(9, 0));
    in<QTimeEdit>(dialog, u"DTPaddEndTime"_s)->setTime(QTime(9, 30));
    // Choosing weekly days starts with 一 to 五 ticked. Clicking Thursday unticks 四, which leaves
    // 一二三五, the text checked in column 5.
    click(dialog, u"OptWeek"_s);
    EXPECT_TRUE(in<QCheckBox>(dialog, u"ChkFriday"_s)->isChecked()) << "a new task's weekdays start as 一 to 五";
    click(dialog, u"ChkThursday"_s);
    // The next file dialog is answered with both paths, so one click on CmdAddOK adds two list
    // entries.
    sim.dialogs.queueFiles({one, two});
    click(dialog, u"CmdAddOK"_s);
    EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 2);
    // 101 is refused on save with one message, and the combo falls back to 50. The dialog stays
    // open, and the second CmdOK saves with 50.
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
    // Runs 08:59 to 09:01 over the folder the dialog wrote. The lambda gives 60.0 for any path.
    SimulationRequest run{QDateTime(kWednesday, QTime(8, 59)), QDateTime(kWednesday, QTime(9, 1)), sim.dir.path(), false,
                          [](const QString&) { return 60.0; }};
    ASSERT_EQ(runSimulation(run, out), 0);
    QStringList played;
    // Each output line is one JSON event; only "play" events are kept, as "t url".
    for (const QByteArray& line : out.data().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(u"kind"_s).toString() == u"play"_s)
            played << event.value(u"t"_s).toString() + u" "_s + event.value(u"url"_s).toString();
    }
    ASSERT_FALSE(played.isEmpty()) << out.data().constData();
    // "09:00:0" accepts any start from 09:00:00 to 09:00:09.
    EXPECT_TRUE(played.first().contains(u"09:00:0"_s)) << played.first().toStdString();
    EXPECT_TRUE(played.first().endsWith(u"一.mp3"_s)) << played.first().toStdString();
}

TEST_F(TaskEditorWindowTest, aDoubleClickOpensTheTaskReadOnly)
{
    sim.addTask({u"早间"_s, u"09:00:00"_s, u"09:30:00"_s, {u"一.mp3"_s}});
    // Reloads the station's songs after the task is written, so row 0 exists for the selection
    // below.
    sim.station->songs().load(false);
    auto* table = in<QTableWidget>(window.get(), u"MSHFlexGrid1"_s);
    table->selectRow(0);

    // The signal is emitted directly, with no mouse event, so the test works without a real
    // pointer.
    emit table->cellDoubleClicked(0, 1);

    QDialog* dialog = editor();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u" 编辑定时播放任务"_s);
    EXPECT_EQ(in<QLineEdit>(dialog, u"TxtTaskName"_s)->text(), u"早间"_s);
    EXPECT_EQ(in<QListWidget>(dialog, u"ListPlayAdd"_s)->count(), 1);
    // Both save buttons disabled is what makes the opened task read-only.
    EXPECT_FALSE(in<QPushButton>(dialog, u"cmd_ModiOK"_s)->isEnabled());
    EXPECT_FALSE(in<QPushButton>(dialog, u"CmdOK"_s)->isEnabled());
    dialog->close();
}

} // namespace
} // namespace tov
