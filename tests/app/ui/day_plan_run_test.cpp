/*
 * Runs the real station program on its own X server and works it only through synthetic X clicks
 * and keys. SetUp writes an empty media file and one task. It then builds the same console in this
 * process to measure where tabs, table, buttons and editor fields lie, and launches the station.
 * The test opens the plan page and copies the whole plan with Ctrl+A and Ctrl+C, then reads the
 * clipboard as a separate X client would. It renames the task through its editor, checks /proc
 * that no child started with --plan appears while the page is hidden, and reads the plan again.
 */
#include "app/station.h"
#include "app/ui/main_window.h"
#include "station/program_info.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/probe_console.h"
#include "tests/schedule/ui/morning_task.h"

#include "tests/own_x_server.h"

namespace tov::test {
namespace {

using namespace Qt::StringLiterals;

// The first five points are relative to the console's top-left corner, the last two to the
// editor's; clickAt and renameTask add the matching screen origin.
struct Layout {
    QPoint taskTab; // on the console
    QPoint planTab;
    QPoint planTable;
    QPoint firstTask;
    QPoint edit;
    QPoint name; // on the editor
    QPoint save;
};

// The same console built here over the same folder lays out as the real program's; the plan's
// page is never shown here, where the program is not the station.
Layout probeLayout(const QString& item)
{
    // The probe writes the same task into its own folder, so its table has the same first row that
    // the launched station will show.
    ProbeConsole probe([&item](const QString& folder) { writeMorningTask(folder, item); });
    MainWindow& console = probe.console();
    Layout layout{};
    auto* tabs = console.findChild<QTabWidget*>(u"TabMain"_s);
    auto* table = console.findChild<QTableWidget*>(u"MSHFlexGrid1"_s);
    // On failure the points stay at zero, so later clicks land on the window's corner; ADD_FAILURE
    // reports why.
    if (!tabs || !table || !table->item(0, 1)) {
        ADD_FAILURE() << "no tabs or no first task row";
        return layout;
    }
    // Finds a tab by its text and maps the centre of its rectangle from tab-bar coordinates into
    // console coordinates.
    const auto tabCentre = [&](const QString& text) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == text)
                return tabs->tabBar()->mapTo(&console, tabs->tabBar()->tabRect(i).center());
        ADD_FAILURE() << "no tab " << text.toStdString();
        return QPoint();
    };
    layout.taskTab = tabCentre(u"影音任务"_s);
    layout.planTab = tabCentre(u"节目单"_s);
    // The centre of the tab widget's area is where the plan table lies once the plan tab is
    // current.
    layout.planTable = tabs->mapTo(&console, tabs->rect().center());
    layout.firstTask = table->viewport()->mapTo(&console, table->visualItemRect(table->item(0, 1)).center());
    layout.edit = centreOf(console, "cmd_mainModiOK");
    // Opens the editor on the first row only to measure its name field and save button, then
    // closes it.
    table->selectRow(0);
    console.findChild<QPushButton*>(u"cmd_mainModiOK"_s)->click();
    // The editor is its own top-level window, not a child of the console, so it is searched among
    // all top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"FormAddTask"_s && w->isVisible()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            layout.name = centreOf(*w, "TxtTaskName");
            layout.save = centreOf(*w, "cmd_ModiOK");
            w->close();
        }
    return layout;
}

// Holds left Control through XTest around the key; XSync makes sure the server has the events
// before the caller waits.
void pressWithControl(Display* display, KeySym key)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    pressKey(display, key);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XSync(display, False);
}

// What the program put on the clipboard, asked as any other program pasting would.
QString clipboardText(Display* display)
{
    // A 1×1 window that is never mapped exists only to receive the converted selection, and is
    // destroyed before returning.
    const Window requestor = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "TOV_PASTE", False);
    // Asks the CLIPBOARD owner for UTF8_STRING text in the TOV_PASTE property of the requestor;
    // the owner answers with SelectionNotify.
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      property, requestor, CurrentTime);
    XFlush(display);
    XEvent event;
    bool answered = false;
    QDeadlineTimer deadline(5000);
    // Polls for the answer every 50 ms for up to 5 s; qWait keeps this process's own event loop
    // running meanwhile.
    while (!(answered = XCheckTypedWindowEvent(display, requestor, SelectionNotify, &event)) && !deadline.hasExpired())
        QTest::qWait(50);
    QString text;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    // A None property means the owner refused. The read asks for up to 1 << 20 32-bit units and
    // deletes the property afterwards. An empty string comes back when there was no answer, a
    // refusal or no data.
    if (answered && event.xselection.property != None
        && XGetWindowProperty(display, requestor, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                              &rest, &data)
               == Success
        && data) {
        // For 8-bit data such as UTF-8, count is the number of bytes read.
        text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    XDestroyWindow(display, requestor);
    return text;
}

// The plan's processes the station runs now.
int planChildren(qint64 station)
{
    // Entries of /proc that are not processes fail to open and are skipped.
    int found = 0;
    for (const QString& entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        QFile status(u"/proc/"_s + entry + u"/stat"_s);
        QFile command(u"/proc/"_s + entry + u"/cmdline"_s);
        if (!status.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // Text after the ')' that closes the command name starts with a space, so splitting on
        // spaces gives an empty field, then the state, then the parent pid at index 2.
        const QList<QByteArray> fields = status.readAll().split(')').value(1).split(' ');
        if (fields.value(2).toLongLong() == station && command.readAll().contains("--plan"))
            ++found;
    }
    return found;
}

// The real program on an X server of its own over a folder with one task, its console shown.
class DayPlanRun : public ::testing::Test {
protected:
    // Order matters: the media file and task exist before the probe and the launch read the
    // folder. The empty file is the item that later shows as failed.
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
    // Killing and waiting for the station ends it before the X server and temporary folder members
    // are destroyed.
    void TearDown() override
    {
        station.kill();
        station.waitForFinished();
    }

    void clickAt(const QPoint& p) { click(display, at.x() + p.x(), at.y() + p.y()); }

    // The whole plan as the table copies it.
    QString copiedPlan()
    {
        // Clicking the table gives it keyboard focus, so Ctrl+A selects all its rows before Ctrl+C
        // copies them; the waits give the station time to react.
        clickAt(layout.planTable);
        QTest::qWait(200);
        pressWithControl(display, XK_a);
        pressWithControl(display, XK_c);
        QTest::qWait(200);
        return clipboardText(display);
    }

    // "编辑" on the first task, the name typed anew and saved.
    void renameTask(std::initializer_list<KeySym> name, const QString& file)
    {
        // Task tab, first row, then edit, each followed by a wait; the editor is found by its
        // window title, and its field points are offsets from its own origin.
        clickAt(layout.taskTab);
        QTest::qWait(300);
        clickAt(layout.firstTask);
        QTest::qWait(300);
        clickAt(layout.edit);
        const Window editor = waitForWindow(display, u" 编辑定时播放任务"_s, 10000);
        ASSERT_NE(editor, 0u) << "编辑 did not open the editor";
        const QPoint e = screenOrigin(display, editor);
        click(display, e.x() + layout.name.x(), e.y() + layout.name.y());
        QTest::qWait(500); // keys sent before the field has the keyboard are lost
        // Ctrl+A selects the old name, so the typed keys replace it instead of appending.
        pressWithControl(display, XK_a);
        for (const KeySym key : name)
            pressKey(display, key);
        QTest::qWait(300);
        click(display, e.x() + layout.save.x(), e.y() + layout.save.y());
        // Saving writes a file named after the new name into the data folder, e.g. evening.ini for
        // "evening"; the test then waits for the editor to close.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(data + u"/"_s + file); }, 10000)) << "the task was not saved";
        ASSERT_TRUE(waitUntil([&] { return !viewable(display, editor); }, 5000));
    }

    // home is declared first so that data and item, initialised from it, have a folder to use.
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_s);
    const QString item = home.filePath(u"one.mp3"_s);
    Layout layout{};
    OwnXServer server;
    QProcess station;
    Display* display = nullptr;
    QPoint at; // the console's top-left corner on the screen
};

// "节目单" shows the day's plan with the task's item; a task renamed in its editor shows
// under its new name when the page is opened again, and a page left makes no plans.
TEST_F(DayPlanRun, showsTheDayAndFollowsARenamedTask)
{
    clickAt(layout.planTab);
    QString plan;
    // Each try copies the plan anew, for up to 30 s, because the page fills in its rows some time
    // after it is shown.
    EXPECT_TRUE(waitUntil([&] { return (plan = copiedPlan()).contains(u"\tMorning\t"_s); }, 30000))
        << "the plan shows no task: " << plan.toStdString();
    // The first row is the working period, spanning the whole day.
    EXPECT_TRUE(plan.startsWith(u"00:00:00\t23:59:59\t工作时段\t24小时"_s)) << plan.toStdString();
    // The task's start at 09:00:01 and its empty media file give a row with equal start and end,
    // marked as a failure.
    EXPECT_TRUE(plan.contains(u"09:00:01\t09:00:01\t影音任务\tMorning\t"_s + item + u"\t失败 文件无法播放\t\n"_s))
        << plan.toStdString();

    renameTask({XK_e, XK_v, XK_e, XK_n, XK_i, XK_n, XK_g}, u"evening.ini"_s);
    // Passes only when no --plan child of the station appears within 3 s while the task page is in
    // front.
    EXPECT_FALSE(waitUntil([&] { return planChildren(station.processId()) > 0; }, 3000)) << "a page out of sight planned";

    clickAt(layout.planTab);
    EXPECT_TRUE(waitUntil([&] { return (plan = copiedPlan()).contains(u"\tevening\t"_s); }, 30000))
        << "the plan did not follow the edit: " << plan.toStdString();
    // The renamed task must replace the old one, not sit beside it.
    EXPECT_FALSE(plan.contains(u"Morning"_s)) << plan.toStdString();
    clickAt(layout.taskTab);
    // The station is still running after the page is left again.
    EXPECT_EQ(station.state(), QProcess::Running);
}

} // namespace
} // namespace tov::test
