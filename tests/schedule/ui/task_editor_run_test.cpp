#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"
#include "station/splash.h"
#include "store/ini_file.h"
#include "tests/sim_station.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/probe_console.h"
#include "tests/schedule/ui/morning_task.h"

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

const QString kEditTitle = u" 编辑定时播放任务"_s;
const QString kNewTitle = u" 新建定时播放任务"_s;

struct Layout {
    QPoint firstRow; // on the console
    QPoint edit;
    QPoint create;
    QPoint name; // on the editor
    QPoint save;
};

// The same windows built here over the same table lay out as in the real program.
Layout probeLayout(const QString& item)
{
    ProbeConsole probe([&item](const QString& folder) { writeMorningTask(folder, item); });
    MainWindow& console = probe.console();
    Layout layout{};
    auto* table = console.findChild<QTableWidget*>(u"MSHFlexGrid1"_s);
    if (!table || !table->item(0, 1)) {
        ADD_FAILURE() << "the task table shows no first row";
        return layout;
    }
    layout.firstRow = table->viewport()->mapTo(&console, table->visualItemRect(table->item(0, 1)).center());
    layout.edit = centreOf(console, "cmd_mainModiOK");
    layout.create = centreOf(console, "cmdNewAddTaskOK");
    table->selectRow(0);
    console.findChild<QPushButton*>(u"cmd_mainModiOK"_s)->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FormAddTask"_s && w->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            layout.name = centreOf(*w, "TxtTaskName");
            layout.save = centreOf(*w, "cmd_ModiOK");
            w->close();
        }
    return layout;
}

void typeKeys(Display* display, std::initializer_list<KeySym> keys)
{
    for (const KeySym key : keys)
        pressKey(display, key);
}

void selectAll(Display* display)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    pressKey(display, XK_a);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
}

QString rowName(const QString& folder)
{
    IniFile table;
    table.setPath(folder + u"/【SONG】.ini"_s);
    return table.readWhole(u"FileInfo1"_s, u"Name"_s);
}

// The real program on an X server of its own, over a folder with one task, its console shown;
// where to click is learnt from the same console built here.
class TaskEditorRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(data));
        {
            QFile media(item);
            ASSERT_TRUE(media.open(QIODevice::WriteOnly));
        }
        writeMorningTask(data, item);
        layout = probeLayout(item);
        ASSERT_TRUE(server.display()) << "no X server of its own";
        display = server.display();
        const Window console = launchStation(station, server, stationEnvironment(server, home), data);
        ASSERT_NE(console, 0u) << "the console never showed";
        at = screenOrigin(display, console);
    }
    void TearDown() override
    {
        station.kill();
        station.waitForFinished();
    }

    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString item = home.filePath(u"one.mp3"_s);
    Layout layout{};
    OwnXServer server;
    QProcess station;
    Display* display = nullptr;
    QPoint at; // the console's top-left corner on the screen
};

// The real program on an X server of its own: "编辑" opens the selected task, a new name saved
// with "保存设置" renames the task in the table and moves its own file, and "新建" opens an
// empty editor that Esc closes without writing anything.
TEST_F(TaskEditorRun, theConsoleEditsARenamedTaskAndClosesANewOne)
{
    click(display, at.x() + layout.firstRow.x(), at.y() + layout.firstRow.y());
    QTest::qWait(300);
    click(display, at.x() + layout.edit.x(), at.y() + layout.edit.y());
    const Window editor = waitForWindow(display, kEditTitle, 10000);
    ASSERT_NE(editor, 0u) << "编辑 did not open the editor";

    const QPoint e = screenOrigin(display, editor);
    click(display, e.x() + layout.name.x(), e.y() + layout.name.y());
    QTest::qWait(500); // keys sent before the field has the keyboard are lost
    selectAll(display);
    typeKeys(display, {XK_e, XK_v, XK_e, XK_n, XK_i, XK_n, XK_g});
    QTest::qWait(300);
    click(display, e.x() + layout.save.x(), e.y() + layout.save.y());
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(data + u"/evening.ini"_s); }, 10000))
        << "保存设置 wrote no file under the new name";
    EXPECT_FALSE(QFile::exists(data + u"/Morning.ini"_s)) << "the file under the old name stayed";
    EXPECT_EQ(rowName(data), u"evening"_s);
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, editor); }, 5000)) << "保存设置 left the editor open";

    click(display, at.x() + layout.create.x(), at.y() + layout.create.y());
    const Window fresh = waitForWindow(display, kNewTitle, 10000);
    ASSERT_NE(fresh, 0u) << "新建 did not open the editor";
    const QPoint f = screenOrigin(display, fresh);
    click(display, f.x() + layout.name.x(), f.y() + layout.name.y()); // takes the keyboard
    QTest::qWait(300);
    pressKey(display, XK_Escape);
    EXPECT_TRUE(waitUntil([&] { return !viewable(display, fresh); }, 5000)) << "Esc left the new editor open";
    IniFile table;
    table.setPath(data + u"/【SONG】.ini"_s);
    QStringList rows;
    table.sectionNames(rows);
    EXPECT_EQ(rows, QStringList{u"FileInfo1"_s}) << "closing a new editor wrote a row";
    EXPECT_EQ(station.state(), QProcess::Running);
}

// The real program right after its start: "编辑" opens row 1 without a click on the table,
// and Enter in the editor's name field opens no file chooser ("打开多个文件").
TEST_F(TaskEditorRun, editOpensRowOneAtOnceAndEnterOpensNoFileChooser)
{
    click(display, at.x() + layout.edit.x(), at.y() + layout.edit.y());
    const Window editor = waitForWindow(display, kEditTitle, 10000);
    ASSERT_NE(editor, 0u) << "编辑 right after the start opened no editor";

    const QPoint e = screenOrigin(display, editor);
    click(display, e.x() + layout.name.x(), e.y() + layout.name.y());
    QTest::qWait(500); // keys sent before the field has the keyboard are lost
    pressKey(display, XK_Return);
    EXPECT_EQ(waitForWindow(display, u"打开多个文件"_s, 3000), 0u) << "Enter opened the file chooser";
    EXPECT_TRUE(viewable(display, editor));
    EXPECT_EQ(station.state(), QProcess::Running);
}

} // namespace
} // namespace tov::test
